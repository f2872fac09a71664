// The remote mailbox service over a connected station: callers reach N0CALL-3,
// every reply is checked as the I-frames carry it, and the caller acknowledges
// each one the way a remote station would.
#include <gtest/gtest.h>

#include <algorithm>

#include "link/connection.h"
#include "mailbox/mailbox_link.h"
#include "mailbox/message_store.h"
#include "setup/mailbox_limits.h"
#include "setup/yapp_receive_settings.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/temp_folder.h"
#include "support/test_station.h"

namespace {

// These tests drive a TestStation by feeding it AX.25 frames with Receive and reading what it
// transmits with Sent, acting as a remote station calling the mailbox callsign. The fixture
// remembers the caller and the caller's own N(S), so Say can build I-frames that acknowledge
// everything the station has sent. Replies pumps the station with RunFor and answers each I-frame
// with RR until nothing more goes out, keeping other frames in control. Call must come before Say
// or Replies, since both use the caller it sets. Table tests reuse one station and end each row
// with a DISC so the next Call meets an idle link.
constexpr auto Cmd = Marking::Command;
constexpr auto Rsp = Marking::Response;
const std::string kMailbox = "N0CALL-3";
const std::string kGreeting =
    "\r\n*** N0CALL-3 PERSONAL MAILBOX ***\r\n\r\nOwner: N0CALL\r\n\r\nCommands:- T,B,?\r\n"
    "Command: ";
// The menu prompt sent after each finished command; the greeting ends with this same text after
// its header.
const std::string kPrompt = "\r\nCommands:- T,B,?\r\nCommand: ";
// The reply to T; its closing "> " is the same echo each accepted message line gets.
const std::string kEntry =
    "\r\nEnter your message.\r\nEnter /EX on a new line when finished.\r\n\r\n> ";

class MailboxService : public testing::Test {
  protected:
    // Declared before t because members are built in declaration order, and t is built from this
    // folder's path.
    TempFolder folder;
    TestStation t{"N0CALL", folder.path()};
    std::string caller;
    // The N(S) the caller's next I-frame carries, counted modulo 8 and reset to 0 by Call.
    int callerNs = 0;
    // Replies only appends here; tests clear it when only the frames after some point matter.
    std::vector<std::string> control;  // hex of the frames other than I-frames, in order

    // Enabling the mailbox and setting its callsign before any frame arrives lets SABMs to
    // N0CALL-3 reach it.
    void SetUp() override {
        t.s.mailbox.PersonalMailboxEnabled = true;
        t.s.mailbox.MailboxCallsign = kMailbox;
    }
    // A new link starts both sequence counts at 0, so callerNs is reset. Calling the same station
    // again is the repeated SABM that CallingAgainKeepsTheDialogue tests.
    void Call(const std::string& who = "Q1AB") {
        caller = who;
        callerNs = 0;
        t.Receive(Ax25(kMailbox, who, Cmd, kSABM | kPollFinal));
    }
    // One I-frame from the caller, acknowledging all we sent.
    void Say(const std::string& text) {
        // IControl takes N(R) first, then N(S). Using the link's SendSeq as N(R) acknowledges
        // every I-frame sent so far. 0xF0 is the AX.25 PID for no layer 3.
        t.Receive(Ax25(kMailbox, caller, Cmd, IControl(t.s.link(0).SendSeq, callerNs), 0xF0, text));
        // Modulo 8 wraps the count, so after 7 the next frame carries 0.
        callerNs = (callerNs + 1) % 8;
    }
    // The text of every I-frame the mailbox sends until it falls silent, each
    // acknowledged by the caller with RR; other frames are kept in `control`.
    std::string Replies() {
        std::string text;
        // Each round takes all the frames sent, handles them, then runs 0.1 s so timers fire and
        // queued frames go out. The loop ends on the first round that sends nothing.
        for (auto frames = t.Sent(); !frames.empty(); t.RunFor(0.1), frames = t.Sent())
            for (const auto& hex : frames) {
                const Bytes f = Hex(hex);
                Ax25Frame p;
                // UA, RR, DISC and anything that does not parse are not text, so they go to
                // control.
                if (!ParseAx25Frame(f, p) || p.kind != FrameClass::I) {
                    control.push_back(hex);
                    continue;
                }
                text += ToText(f, p.InfoAt());
                // N(R) = N(S)+1 acknowledges this frame and all before it, for example N(S) 7
                // gives N(R) 0. It is marked as a response, as an acknowledgement to a command is.
                t.Receive(Ax25(kMailbox, caller, Rsp, SControl(kRR, (p.ns + 1) % 8)));
            }
        return text;
    }
    std::string Exchange(const std::string& line) {
        Say(line);
        return Replies();
    }
    // A whole call: the message's lines after T, then /EX and a DISC; the
    // replies from the first line of the message to the prompt after /EX.
    std::string Leave(const std::vector<std::string>& lines) {
        Call();
        // Drains the UA and the greeting, and the reply to T is dropped, so the returned text
        // starts with the first message line's echo.
        Replies();
        Exchange("T");
        std::string replies;
        for (const auto& line : lines) replies += Exchange(line);
        replies += Exchange("/EX");
        // The DISC and the Replies after it close the link, so the next table row's Call starts a
        // new session.
        t.Receive(Ax25(kMailbox, caller, Cmd, kDISC | kPollFinal));
        Replies();
        return replies;
    }
    // Counts every entry in the folder, whatever its name. With an error_code, a missing folder
    // leaves the iterator at its end, so the count is 0 and nothing throws.
    std::size_t MessagesStored() {
        std::size_t n = 0;
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator(folder.path() / "PersonalMailbox", ec)) {
            (void)entry;
            ++n;
        }
        return n;
    }
};

const std::string kSaved = "\r\n*** Message saved ***\r\n" + kPrompt;

// The replies to n lines of a message taken.
std::string Echoes(int n) {
    std::string echoes;
    for (int i = 0; i < n; ++i) echoes += "> ";
    return echoes;
}

TEST_F(MailboxService, CallerIsGreetedFromTheMailboxCallsign) {
    Call();
    // The UA goes out as a response, then the greeting as a command I-frame with N(R) 0 and N(S)
    // 0. Both come from the mailbox callsign, not the station's N0CALL.
    EXPECT_EQ(t.Sent(), (std::vector<std::string>{
                            ToHex(Ax25("Q1AB", kMailbox, Rsp, kUA | kPollFinal)),
                            ToHex(Ax25("Q1AB", kMailbox, Cmd, IControl(0, 0), 0xF0, kGreeting)),
                        }));
    // The operator is told of the call on the converse pane.
    EXPECT_EQ(t.out.All("converse"), "\r\n*** Personal Mailbox connection from Q1AB\r\n");
    EXPECT_EQ(t.out.LastStatus(), "Personal Mailbox: Q1AB");
    EXPECT_TRUE(t.s.mailboxSession(0).PersonalMailboxSession);
}

TEST_F(MailboxService, MessageIsStoredLineByLine) {
    Call();
    Replies();
    EXPECT_EQ(Exchange("t"), kEntry);
    // The caller's echoed "> " is stripped from the line, so the body starts with "Hello".
    EXPECT_EQ(Exchange("> Hello\r"), "> ");
    EXPECT_EQ(Exchange("World\r"), "> ");
    // /EX is taken in any case.
    EXPECT_EQ(Exchange("/ex\r"), "\r\n*** Message saved ***\r\n" + kPrompt);
    // FROM is the caller and TO is the station callsign N0CALL, not the mailbox's SSID.
    EXPECT_EQ(folder.Read("PersonalMailbox/MSG0001.MSG"),
              "NUMBER=1\r\nFROM=Q1AB\r\nTO=N0CALL\r\nDATE=2024-05-01\r\nTIME=18:02:09\r\n"
              "MESSAGE-BEGIN\r\nHello\r\nWorld\r\nMESSAGE-END\r\n");
    // The dialogue with the caller never shows on the received pane.
    EXPECT_EQ(t.out.All("received"), "") << "the dialogue stays off the converse pane";
}

TEST_F(MailboxService, DialogueReplies) {
    const struct {
        const char* name;
        // Only the last line's reply is checked, so the earlier lines just put the dialogue in the
        // state under test.
        std::vector<std::string> lines;  // the last one's reply is checked
        std::string reply;
    } rows[] = {
        {"empty message is not saved",
         {"T", "/EX"},
         "\r\n*** Message was empty - not saved ***\r\n" + kPrompt},
        {"blank lines make an empty message",
         {"T", "   ", "\r", "/EX"},
         "\r\n*** Message was empty - not saved ***\r\n" + kPrompt},
        {"echoed prompt before a command", {"Command: T"}, kEntry},
        {"unknown input echoed as typed", {"x"}, "\r\nUnknown command: x\r\n" + kPrompt},
        {"empty line at the menu", {"\r"}, "\r\nCommand: "},
        {"help",
         {"?"},
         "\r\nPERSONAL MAILBOX COMMANDS\r\n-------------------------\r\nT - Leave a text "
         "message\r\nB - Bye / Disconnect\r\n? - Show command help\r\n\r\nPress ENTER to return "
         "to menu.\r\n"},
        {"help waits for an empty line", {"?", "T"}, "\r\nPress ENTER to return to menu.\r\n"},
        {"empty line leaves help", {"?", "\r"}, kPrompt},
        {"one Enter leaves help after a line ended by CR", {"?\r", "\r"}, kPrompt},
        {"one Enter leaves help after a line ended by CR LF", {"?\r\n", "\r\n"}, kPrompt},
    };
    // Every row is a whole call on the same station, ended by the caller's DISC.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Call();
        Replies();
        std::string reply;
        for (const auto& line : row.lines) reply = Exchange(line);
        EXPECT_EQ(reply, row.reply);
        t.Receive(Ax25(kMailbox, caller, Cmd, kDISC | kPollFinal));
        Replies();
    }
    // No row saves a message, and the folder is only created by a save, so it never appears.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "PersonalMailbox"));
}

// Each Enter of the caller's arrives in a frame of its own.
TEST_F(MailboxService, BlankLinesOfAMessageAreStored) {
    Call();
    Replies();
    for (const char* line : {"T\r", "Hello\r", "\r", "World\r", "\r", "\r", "again\r"})
        EXPECT_EQ(Exchange(line), line[0] == 'T' ? kEntry : "> ") << line;
    Exchange("/EX\r");
    const auto m = ReadMailboxMessage(t.s, 1);
    ASSERT_TRUE(m.has_value());
    // Each line's CR is dropped and the lines are joined with CR LF, blank ones included.
    EXPECT_EQ(m->Body, "Hello\r\n\r\nWorld\r\n\r\n\r\nagain");
}

TEST_F(MailboxService, LinesInOneFrameBecomeOneBodyLine) {
    Call();
    Replies();
    Exchange("T");
    Exchange("line one\rline two\r");
    Exchange("/EX");
    const auto m = ReadMailboxMessage(t.s, 1);
    ASSERT_TRUE(m.has_value());
    // A CR inside one frame does not split the line. The CRs are dropped, so the two parts run
    // together.
    EXPECT_EQ(m->Body, "line oneline two");
}

TEST_F(MailboxService, ByeDisconnectsOnceTheGoodbyeIsAcknowledged) {
    Call();
    Replies();
    Say("b");
    // The station acknowledges the caller's "b" with RR N(R) 1. The goodbye goes as I-frame N(S)
    // 1, following the greeting's 0.
    EXPECT_EQ(t.Sent(), (std::vector<std::string>{
                            ToHex(Ax25("Q1AB", kMailbox, Cmd, SControl(kRR, 1))),
                            ToHex(Ax25("Q1AB", kMailbox, Cmd, IControl(1, 1), 0xF0,
                                       "\r\n73 from N0CALL-3\r\nDisconnecting...\r\n")),
                        }));
    // RR 1 acknowledges only the greeting. The goodbye is still outstanding, so even a second
    // later no DISC follows.
    t.Receive(Ax25(kMailbox, caller, Rsp, SControl(kRR, 1)));
    t.RunFor(1);
    EXPECT_TRUE(t.Sent().empty()) << "no DISC before the goodbye is acknowledged";
    // RR 2 acknowledges the goodbye, and the DISC goes out at once.
    t.Receive(Ax25(kMailbox, caller, Rsp, SControl(kRR, 2)));
    EXPECT_EQ(t.Sent(),
              std::vector<std::string>{ToHex(Ax25("Q1AB", kMailbox, Cmd, kDISC | kPollFinal))});
    // The dialogue is already back at MENU while the DISC waits for its UA.
    EXPECT_EQ(t.s.mailboxSession(0).PersonalMailboxState, MailboxDialogue::MENU);
    // The caller's UA closes the link and ends the mailbox session.
    t.Receive(Ax25(kMailbox, caller, Rsp, kUA | kPollFinal));
    EXPECT_FALSE(t.s.link(0).SessionActive);
    EXPECT_FALSE(t.s.mailboxSession(0).PersonalMailboxSession);
}

// A long answer still queued when the caller says B: every reply goes out and
// is acknowledged before the DISC.
TEST_F(MailboxService, ByeWaitsForEveryQueuedReply) {
    Call();
    Replies();
    // The reply to this line repeats it, so the reply is longer than the line and still queued
    // when "b" arrives.
    const std::string line(600, 'x');
    Say(line);
    // Both lines are sent before any reply is taken, so "b" arrives behind the long answer.
    Say("b");
    EXPECT_EQ(Replies(), "\r\nUnknown command: " + line + "\r\n" + kPrompt +
                             "\r\n73 from N0CALL-3\r\nDisconnecting...\r\n");
    ASSERT_FALSE(control.empty());
    // The DISC is the last frame other than an I-frame, so it came only after every reply was
    // acknowledged.
    EXPECT_EQ(control.back(), ToHex(Ax25("Q1AB", kMailbox, Cmd, kDISC | kPollFinal)));
}

// A caller that acknowledges nothing while it sends line after line: its
// replies fill the send queue, and the session ends rather than let them pile
// up, with the goodbye when it still fits, with DISC at once when it does not.
TEST_F(MailboxService, CallerThatLetsTheQueueFillIsEnded) {
    const std::string goodbye = "\r\n73 from N0CALL-3\r\nDisconnecting...\r\n";
    const std::string disc = ToHex(Ax25("Q1AB", kMailbox, Cmd, kDISC | kPollFinal));
    const struct {
        const char* name;
        std::size_t lineLength;  // each line's reply and prompt take 50 bytes more
        bool goodbyeQueued;
    } rows[] = {{"room left for the goodbye", 190, true}, {"no room for it", 200, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A station of its own for each row, so each starts with an empty send queue and fresh
        // sequence numbers.
        TestStation station{"N0CALL", folder.path()};
        station.s.mailbox = {.PersonalMailboxEnabled = true, .MailboxCallsign = kMailbox};
        // The send queue holds at most 1024 bytes.
        station.s.links.parameters.sendQueueBytes = 1024;
        station.Receive(Ax25(kMailbox, "Q1AB", Cmd, kSABM | kPollFinal));
        // The greeting goes out at once and is never acknowledged (N(R) 0).
        const std::string line(row.lineLength, 'x');
        // Six lines with N(S) 0 to 5, all with N(R) 0, so nothing the station sends is ever
        // acknowledged.
        for (int ns = 0; ns < 6; ++ns)
            station.Receive(Ax25(kMailbox, "Q1AB", Cmd, IControl(0, ns), 0xF0, line + "\r"));

        const std::vector<std::string> sent = station.Sent();
        // The DISC is sent at once, and exactly once, only when the goodbye did not fit.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), disc), row.goodbyeQueued ? 0 : 1);
        EXPECT_EQ(station.s.link(0).TxQueue.ends_with(goodbye), row.goodbyeQueued);
        // The session ends before the queue grows past its limit.
        EXPECT_LE(station.s.link(0).TxQueue.size(), 1024u);
        const std::string notice =
            "\r\n*** Personal Mailbox session with Q1AB ended - send queue full\r\n";
        const std::string converse = station.out.All("converse");
        EXPECT_NE(converse.find(notice), std::string::npos);
        // The first and last places of the notice are the same only if it appears once.
        EXPECT_EQ(converse.find(notice), converse.rfind(notice)) << "told once";
        if (!row.goodbyeQueued) continue;
        // Once the caller takes it all, the goodbye's acknowledgement brings the DISC.
        for (int nr = 1; !station.s.link(0).DisconnectPending && nr < 16; ++nr) {
            station.Receive(Ax25(kMailbox, "Q1AB", Rsp, SControl(kRR, nr % 8)));
            station.RunFor(0.1);
        }
        const std::vector<std::string> last = station.Sent();
        ASSERT_FALSE(last.empty());
        EXPECT_EQ(last.back(), disc);
    }
}

TEST_F(MailboxService, ThirdStationIsRefusedAndTheDialogueGoesOn) {
    Call();
    Replies();
    Exchange("T");
    t.Receive(Ax25(kMailbox, "Q9XYZ", Cmd, kSABM | kPollFinal));
    // A second station calling while a session is open gets only a DM.
    EXPECT_EQ(t.Sent(),
              std::vector<std::string>{ToHex(Ax25("Q9XYZ", kMailbox, Rsp, kDM | kPollFinal))});
    // The "> " echo shows the first caller is still entering its message.
    EXPECT_EQ(Exchange("still here"), "> ");
    EXPECT_TRUE(t.s.mailboxSession(0).PersonalMailboxSession);
}

TEST_F(MailboxService, NextCallerStartsAtTheMenu) {
    Call();
    Replies();
    Exchange("T");
    Exchange("half a message");
    t.Receive(Ax25(kMailbox, caller, Cmd, kDISC | kPollFinal));
    // The caller's DISC mid-message drops the half-written text.
    Replies();
    Call("Q2CD");
    EXPECT_EQ(Replies(), kGreeting);
    EXPECT_EQ(t.s.mailboxSession(0).PersonalMailboxState, MailboxDialogue::MENU);
    EXPECT_EQ(t.s.mailboxSession(0).MailboxMessageText, "");
    // At the menu /EX is not a command, which shows the message entry was not carried over.
    EXPECT_EQ(Exchange("/EX"), "\r\nUnknown command: /EX\r\n" + kPrompt);
}

TEST_F(MailboxService, AfterTheMailboxTheOperatorsConnectionShowsText) {
    Call();
    Replies();
    Exchange("B");
    // The UA to the mailbox's DISC ends the session, and the link is free for the operator.
    t.Receive(Ax25(kMailbox, caller, Rsp, kUA | kPollFinal));
    t.Connect("Q9XYZ");
    // Text to the station's own callsign on a new link shows in the received pane, as the mailbox
    // dialogue does not.
    t.Receive(Ax25("N0CALL", "Q9XYZ", Cmd, IControl(0, 0), 0xF0, "hi"));
    EXPECT_EQ(t.out.All("received"), "hi");
}

// The mailbox's limits as a caller meets them: the message, the folder, the
// disk. A message of 1024 bytes (five lines of 200, and 14, joined by CR LF)
// is as large as 1 KB allows.
TEST_F(MailboxService, LimitsAnswerTheCallerOnTheAir) {
    constexpr std::uintmax_t kMB = 1024 * 1024;
    const std::vector<std::string> fits(5, std::string(200, 'x'));
    std::vector<std::string> exact = fits, over = fits;
    // 5 lines of 200, 14 bytes and 5 CR LF joins make 1000 + 14 + 10 = 1024 bytes. The over list's
    // 15 bytes make 1025.
    exact.push_back(std::string(14, 'y'));
    over.push_back(std::string(15, 'y'));
    const std::string fiveEchoes = Echoes(5);
    const std::string full = "\r\n*** Mailbox full - message not saved ***\r\n" + kPrompt;
    const std::string notSaved = "\r\n*** Message could not be saved ***\r\n" + kPrompt;
    const struct {
        const char* name;
        MailboxLimits limits;
        // Written as MSG0001.MSG, MSG0002.MSG and so on before the call.
        std::vector<std::uintmax_t> stored;  // sizes of the message files already there
        std::uintmax_t diskFree;
        std::vector<std::string> lines;
        std::string replies;
        std::size_t messagesAfter;
    } rows[] = {
        {"message as large as allowed",
         {.largestMessageKB = 1},
         {},
         1ull << 40,
         exact,
         fiveEchoes + "> " + kSaved,
         1},
        {"message a byte larger, refused as it passes",
         {.largestMessageKB = 1},
         {},
         1ull << 40,
         over,
         fiveEchoes + "\r\n*** Message longer than 1 KB - not saved ***\r\n" + kPrompt,
         0},
        {"default limit is 32 KB",
         {},
         {},
         1ull << 40,
         std::vector<std::string>(170, std::string(200, 'z')),
         Echoes(162) + "\r\n*** Message longer than 32 KB - not saved ***\r\n" + kPrompt,
         0},
        {"folder holds the most messages",
         {.mostMessages = 2},
         {100, 100},
         1ull << 40,
         {"hi"},
         "> " + full,
         2},
        {"one message fewer than the most",
         {.mostMessages = 3},
         {100, 100},
         1ull << 40,
         {"hi"},
         "> " + kSaved,
         3},
        {"no limit on messages",
         {.mostMessages = 0},
         {100, 100, 100},
         1ull << 40,
         {"hi"},
         "> " + kSaved,
         4},
        {"folder bytes would pass the most",
         {.largestFolderMB = 1},
         {kMB - 50},
         1ull << 40,
         {"hi"},
         "> " + full,
         1},
        {"disk would keep less than the reserve",
         {},
         {},
         50 * kMB + 50,
         {"hi"},
         "> " + notSaved,
         0},
        {"disk keeps the reserve", {}, {}, 50 * kMB + 1000, {"hi"}, "> " + kSaved, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty folder, then writes its own stored files.
        std::filesystem::remove_all(folder.path() / "PersonalMailbox");
        int number = 0;
        for (const std::uintmax_t size : row.stored)
            folder.Write("PersonalMailbox/MSG000" + std::to_string(++number) + ".MSG",
                         std::string(size, 'm'));
        SaveMailboxLimits(t.settings, row.limits);
        // The free space the fake disk reports while the message is saved.
        t.disk.available = row.diskFree;
        EXPECT_EQ(Leave(row.lines), row.replies);
        EXPECT_EQ(MessagesStored(), row.messagesAfter);
    }
}

// What a caller still sends of a refused message is dropped unanswered up to
// its /EX, which brings the menu back; the next message is taken as before.
TEST_F(MailboxService, RefusedMessageIsDroppedUpToItsEnd) {
    SaveMailboxLimits(t.settings, {.largestMessageKB = 1});
    Call();
    Replies();
    Exchange("T");
    // Three lines make 900 bytes plus two CR LF joins, within 1 KB. The fourth would pass it and
    // is answered with the refusal alone, no prompt.
    const std::string line(300, 'x');
    EXPECT_EQ(Exchange(line), "> ");
    EXPECT_EQ(Exchange(line), "> ");
    EXPECT_EQ(Exchange(line), "> ");
    EXPECT_EQ(Exchange(line), "\r\n*** Message longer than 1 KB - not saved ***\r\n");
    // Lines after the refusal get no reply at all.
    EXPECT_EQ(Exchange(line), "");
    EXPECT_EQ(Exchange("T"), "") << "a line of the refused message, not a command";
    EXPECT_TRUE(t.s.mailboxSession(0).MailboxMessageText.empty());
    // /EX of a refused message brings only the prompt, with no saved notice.
    EXPECT_EQ(Exchange("/EX"), kPrompt);
    EXPECT_EQ(MessagesStored(), 0u);
    Exchange("T");
    Exchange("short");
    EXPECT_EQ(Exchange("/EX"), kSaved);
    EXPECT_EQ(ReadMailboxMessage(t.s, 1)->Body, "short");
}

// The link's idle poll is off here: these callers answer no polls.
TEST_F(MailboxService, IdleCallerGetsTheGoodbyeThenTheDisc) {
    // A T3 of 0 turns off the idle poll, so only the mailbox's own idle wait can end the call.
    t.s.links.parameters.t3Seconds = 0;
    const std::string goodbye = "\r\n73 from N0CALL-3\r\nDisconnecting...\r\n";
    const struct {
        const char* name;
        MailboxLimits limits;
        double silence;
        bool ended;
    } rows[] = {
        {"ten minutes by default, just short", {}, 599.8, false},
        {"ten minutes by default", {}, 600.2, true},
        {"two minutes", {.idleMinutes = 2}, 120.2, true},
        {"never", {.idleMinutes = 0}, 3600, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SaveMailboxLimits(t.settings, row.limits);
        Call();
        Replies();
        Exchange("T");
        Exchange("half a message");
        t.RunFor(row.silence);
        // Cleared so only frames sent after the silence are checked.
        control.clear();
        EXPECT_EQ(Replies(), row.ended ? goodbye : "");
        if (row.ended) {
            ASSERT_FALSE(control.empty());
            EXPECT_EQ(control.back(), ToHex(Ax25("Q1AB", kMailbox, Cmd, kDISC | kPollFinal)));
            t.Receive(Ax25(kMailbox, caller, Rsp, kUA | kPollFinal));
        } else {
            // When the mailbox did not end the call, the caller does, so the next row starts on a
            // free link.
            t.Receive(Ax25(kMailbox, caller, Cmd, kDISC | kPollFinal));
        }
        Replies();
        EXPECT_FALSE(t.s.link(0).SessionActive);
        // A message left unfinished is never saved, whichever side ends the call.
        EXPECT_EQ(MessagesStored(), 0u);
    }
}

TEST_F(MailboxService, EachLineRestartsTheIdleWait) {
    t.s.links.parameters.t3Seconds = 0;
    Call();
    Replies();
    t.RunFor(500);
    // The line comes 500 s into the call and restarts the wait.
    EXPECT_EQ(Exchange("\r"), "\r\nCommand: ");
    t.RunFor(500);
    // 1000 s into the call but only about 500 s since the line, so nothing is sent.
    EXPECT_EQ(Replies(), "");
    t.RunFor(100.2);
    // About 600.2 s after the line, the goodbye goes out.
    EXPECT_EQ(Replies(), "\r\n73 from N0CALL-3\r\nDisconnecting...\r\n");
}

// A caller's second SABM resets the link as AX.25 asks; the message being
// entered goes on, and neither the operator nor the caller is told again.
TEST_F(MailboxService, CallingAgainKeepsTheDialogue) {
    Call();
    Replies();
    Exchange("T");
    Exchange("first half");
    t.out.Clear();
    // The second SABM resets callerNs to 0, matching the link's reset counts.
    Call();
    // Only a UA answers it, with no second greeting.
    EXPECT_EQ(t.Sent(),
              std::vector<std::string>{ToHex(Ax25("Q1AB", kMailbox, Rsp, kUA | kPollFinal))});
    EXPECT_EQ(t.out.All("converse"), "");
    // The attention call is still the one from the first SABM.
    EXPECT_EQ(t.attention.calls.size(), 1u);
    EXPECT_EQ(Exchange("second half"), "> ");
    EXPECT_EQ(Exchange("/EX"), kSaved);
    // The text from before the second SABM and after it is joined into one body.
    EXPECT_EQ(ReadMailboxMessage(t.s, 1)->Body, "first half\r\nsecond half");
}

TEST_F(MailboxService, MailboxCallsignMatchesTrimmedInAnyCase) {
    // Surrounding spaces and lower case still match N0CALL-3.
    EXPECT_TRUE(MailboxAcceptsConnection(t.s, " n0call-3 "));
    // The bare station callsign is not the mailbox's.
    EXPECT_FALSE(MailboxAcceptsConnection(t.s, "N0CALL"));
}

TEST_F(MailboxService, SabmNotForTheMailboxIsIgnored) {
    const struct {
        const char* name;
        bool enabled;
        std::string mailboxCallsign;
        std::string destination;
    } rows[] = {
        {"mailbox disabled", false, kMailbox, kMailbox},
        {"other SSID", true, kMailbox, "N0CALL-4"},
        {"no station callsign", true, "", "N0CALL-3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        t.s.mailbox.PersonalMailboxEnabled = row.enabled;
        t.s.mailbox.MailboxCallsign = row.mailboxCallsign;
        t.Receive(Ax25(row.destination, "Q1AB", Cmd, kSABM | kPollFinal));
        // No frame at all is sent, not even a DM.
        EXPECT_TRUE(t.Sent().empty());
        EXPECT_FALSE(t.s.link(0).SessionActive);
        EXPECT_FALSE(t.s.mailboxSession(0).PersonalMailboxSession);
    }
}

}  // namespace
