// Fuzz target: a caller of the personal mailbox saying anything. The input
// opens with the mailbox's limits (small: a message of 1 to 4 KB, a few
// messages, minutes of idling, a disk nearly full), then is a script of steps:
// lines of any bytes (or the dialogue's own commands) in I-frames that
// acknowledge what the mailbox sent, other frames from the caller, ticks and
// new calls. The mailbox writes only numbered message files in its folder,
// never more or larger than its limits allow, and every saved message names
// the caller and the owner, whatever the caller typed into it; a file the
// caller sends by YAPP lands in the receive folder and nowhere else.
#include <cstdint>
#include <filesystem>
#include <regex>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "link/ax25_codec.h"
#include "mailbox/message_store.h"
#include "setup/mailbox_limits.h"
#include "support/ax25_frames.h"
#include "support/temp_folder.h"
#include "support/test_station.h"
#include "yapp/yapp_save.h"

namespace fs = std::filesystem;

namespace {

const std::string kMailbox = "N0CALL-3";
const std::string kCaller = "Q1AB";

struct Caller {
    TestStation& t;
    int ns = 0;

    void Call() {
        ns = 0;
        t.Receive(Ax25(kMailbox, kCaller, Marking::Command, kSABM | kPollFinal));
    }
    void Say(const std::string& text) {
        const int nr = t.s.link(0).SendSeq;
        t.Receive(Ax25(kMailbox, kCaller, Marking::Command, IControl(nr, ns), 0xF0, text));
        ns = (ns + 1) % 8;
    }
};

std::string DialogueWord(std::uint8_t pick) {
    static const char* const kWords[] = {"T\r", "/EX\r", "B\r", "?\r", "\r", ">/ex\r"};
    return kWords[pick % std::size(kWords)];
}

void Step(Caller& caller, FuzzInput& in) {
    TestStation& t = caller.t;
    switch (in.Byte() % 5) {
        case 0:
            caller.Say(in.Text());
            break;
        case 1:
            caller.Say(DialogueWord(in.Byte()));
            break;
        case 2: {  // any control byte, acknowledging or not
            const Marking marking = in.Byte() & 1 ? Marking::Command : Marking::Response;
            t.Receive(Ax25(kMailbox, kCaller, marking, in.Byte()));
            break;
        }
        case 3:
            t.RunFor(in.Byte() / 10.0);
            t.log.clear();
            break;
        case 4:
            caller.Call();
            break;
    }
}

// Small limits, so that a short script meets them.
MailboxLimits SmallLimits(FuzzInput& in, TestStation& t) {
    const MailboxLimits limits{.idleMinutes = in.Byte() % 3,
                               .largestMessageKB = 1 + in.Byte() % 4,
                               .mostMessages = in.Byte() % 4,
                               .largestFolderMB = 0};
    SaveMailboxLimits(t.settings, limits);
    t.settings.Save("Yapp", "FreeSpaceKeptMB", "0");
    t.disk.available = std::uintmax_t{in.Byte()} * 64;
    return limits;
}

// Only "PersonalMailbox", holding only message files whose header the mailbox
// wrote, no more and none larger than allowed, and the receive folder (a
// caller may send a file by YAPP) in the program folder.
void CheckFolder(const TempFolder& dir, Station& s, const MailboxLimits& limits) {
    static const std::regex kMessageName("MSG[0-9]{4,}\\.MSG");
    const fs::path received = YappReceiveFolder(s);
    for (const auto& entry : fs::directory_iterator(dir.path()))
        FUZZ_CHECK(entry.path() == MailboxFolder(s) || entry.path() == received);
    if (fs::exists(received))
        for (const auto& entry : fs::directory_iterator(received))
            FUZZ_CHECK(entry.is_regular_file());
    if (!fs::exists(MailboxFolder(s))) return;
    for (const auto& entry : fs::directory_iterator(MailboxFolder(s)))
        FUZZ_CHECK(std::regex_match(entry.path().filename().string(), kMessageName));
    const auto messages = ListMailboxMessages(s);
    if (limits.mostMessages > 0)
        FUZZ_CHECK(messages.size() <= static_cast<std::size_t>(limits.mostMessages));
    for (const MailboxMessage& m : messages) {
        FUZZ_CHECK(m.From == kCaller && m.To == "N0CALL");
        const auto stored = ReadMailboxMessage(s, std::stoi(m.Number));
        FUZZ_CHECK(stored && stored->Body.size() <= limits.largestMessageKB * 1024u);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempFolder dir;
    fs::remove_all(dir / "PersonalMailbox");
    fs::remove_all(dir / "Received");
    FuzzInput in(data, size);
    TestStation t("N0CALL", dir.path());
    t.s.mailbox.PersonalMailboxEnabled = true;
    t.s.mailbox.MailboxCallsign = kMailbox;
    const MailboxLimits limits = SmallLimits(in, t);
    Caller caller{t};
    caller.Call();
    for (int steps = 0; !in.Done() && steps < 256; ++steps) {
        Step(caller, in);
        FUZZ_CHECK(t.s.mailboxSession(0).MailboxMessageText.size() <=
                   limits.largestMessageKB * 1024u);
        t.carrier.written.clear();
        t.out.Clear();
    }
    CheckFolder(dir, t.s, limits);
    return 0;
}
