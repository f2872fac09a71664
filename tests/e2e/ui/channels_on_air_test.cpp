// Several sessions at once on the air: the main window with three channels,
// two stations on Dire Wolf B (Q1AB-1 and Q1CD-1) connected to the operator at
// once while a third leaves a message in the mailbox; each session carries
// 2 kB each way, complete, once, in order and in its own tab; a fourth caller
// finds every channel engaged and gets DM.
#include <QTabBar>

#include "mailbox/message_store.h"
#include "setup/converse_settings.h"
#include "support/ui/pane_runs.h"
#include "terminal/ui/converse_channels.h"
#include "terminal/ui/converse_pane.h"
#include "terminal_on_air_fixture.h"

namespace {
using namespace std::chrono_literals;

constexpr const char* kFirst = "Q1AB-1";
constexpr const char* kSecond = "Q1CD-1";
constexpr const char* kMailCaller = "Q1EF";
constexpr const char* kFourth = "Q1GH";
constexpr const char* kMailbox = "N0CALL-3";

// Numbered lines of over 40 bytes, more than 2 kB in all.
std::vector<std::string> Lines(const std::string& who) {
    std::vector<std::string> lines;
    for (int n = 1; n <= 50; ++n)
        lines.push_back(who + " line " + std::to_string(n) + " the quick brown fox jumps");
    return lines;
}

std::string Joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string joined;
    for (const auto& line : lines) joined += line + end;
    return joined;
}

class ChannelsOnAir : public TerminalOnAirFixture {
  protected:
    std::string PaneText(int channel) const { return frm->Channels()->Pane(channel)->Text(); }
    bool PaneHas(int channel, const std::string& text) const {
        return PaneText(channel).find(text) != std::string::npos;
    }
    void ChooseTab(int channel) { frm->Channels()->Tabs()->setCurrentIndex(channel); }
};

TEST_F(ChannelsOnAir, TwoSessionsAndTheMailboxAtOnceAndAFourthCallerGetsDm) {
    SaveConverseSettings(settings, {.channels = 3});
    StartChannel({});
    for (const char* call : {kFirst, kSecond, kMailCaller, kFourth}) remote->Register(call);
    s->mailbox.PersonalMailboxEnabled = true;
    s->mailbox.MailboxCallsign = kMailbox;
    OpenTcpCarrier();

    // The operator calls the first station on channel 1; the second calls in.
    Type(std::string("c ") + kFirst);
    ASSERT_TRUE(Wait([&] { return PaneHas(0, std::string("*** Connected to ") + kFirst); }, 30s));
    remote->Connect(kSecond, kStation);
    ASSERT_TRUE(Wait([&] { return PaneHas(1, std::string("*** Connected to ") + kSecond); }, 30s));
    remote->Connect(kMailCaller, kMailbox);
    ASSERT_TRUE(Wait([&] { return remote->ConnectNotices() == 3; }, 30s));
    EXPECT_EQ(frm->Channels()->Tabs()->tabText(2), QStringLiteral("3 Q1EF (Mailbox)"));

    remote->Connect(kFourth, kStation);
    ASSERT_TRUE(Wait([&] { return remote->DisconnectNotices() == 1; }, 60s));
    EXPECT_EQ(remote->ConnectNotices(), 3);

    // 2 kB each way on both sessions, the mailbox's caller leaving a message meanwhile.
    for (const auto& line : Lines("from first")) remote->SendData(kFirst, kStation, line + "\r");
    for (const auto& line : Lines("from second")) remote->SendData(kSecond, kStation, line + "\r");
    for (const char* line : {"T", "a message while the operator is busy", "/EX", "B"})
        remote->SendData(kMailCaller, kMailbox, std::string(line) + "\r");
    for (int channel : {0, 1}) {
        ChooseTab(channel);
        for (const auto& line : Lines(channel == 0 ? "to first" : "to second")) Type(line);
    }

    const std::string toFirst = Joined(Lines("to first"), "\r");
    const std::string toSecond = Joined(Lines("to second"), "\r");
    EXPECT_TRUE(Wait(
        [&] {
            return remote->ReceivedText(kStation).size() >= toFirst.size() + toSecond.size() &&
                   PaneHas(0, Lines("from first").back()) &&
                   PaneHas(1, Lines("from second").back());
        },
        300s));
    std::string gotFirst, gotSecond;
    for (const AgwFrame& f : remote->Frames()) {
        if (f.kind != 'D' || f.from != kStation) continue;
        (f.to == kFirst ? gotFirst : gotSecond) += f.Text();
    }
    EXPECT_EQ(gotFirst, toFirst);
    EXPECT_EQ(gotSecond, toSecond);
    // Each station's lines stand once, in order, in its own pane only.
    for (int channel : {0, 1}) {
        std::string received;
        for (const auto& run : PaneRuns(*frm->Channels()->Pane(channel)->document()))
            if (run.color == QColor(0, 0, 255)) received += run.text;
        EXPECT_EQ(received, Joined(Lines(channel == 0 ? "from first" : "from second"), "\r\n"))
            << "channel " << channel + 1;
    }

    ASSERT_TRUE(Wait([&] { return remote->DisconnectNotices() == 2; }, 60s));
    EXPECT_TRUE(PaneHas(2, "*** Disconnected from Q1EF"));
    const std::vector<MailboxMessage> messages = ListMailboxMessages(*s);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(s->link(0).SessionActive);
    EXPECT_TRUE(s->link(1).SessionActive);
}

}  // namespace
