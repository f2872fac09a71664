// What the operator types and what a mailbox caller writes lose their outer
// spaces only: a tab there is text, sent, stored and recalled as it stands, and
// no letter of a callsign or of a command. Each row drives one place through
// the station.
#include <gtest/gtest.h>

#include <functional>

#include "mailbox/mailbox_link.h"
#include "support/ax25_frames.h"
#include "support/row_name.h"
#include "support/sent_frames.h"
#include "support/temp_folder.h"
#include "support/test_station.h"
#include "terminal/converse_input.h"

namespace {

struct TabRow {
    std::string name;
    // What the row's place made of the text; the folder is the program folder.
    std::function<std::string(TestStation&, const TempFolder&)> run;
    std::string made;
};

std::string LastInformation(TestStation& t) {
    const std::vector<SentFrame> frames = DecodeKissFrames(t.carrier.written);
    return frames.empty() ? "" : ToText(frames.back().info);
}

const TabRow kRows[] = {
    {"typed line in a session",
     [](TestStation& t, const TempFolder&) {
         t.Connect("Q1AB");
         ConverseEnter(t.s, 0, "cmd: \tindented\t ");
         return LastInformation(t);
     },
     "\tindented\t\r"},
    {"typed line for the serial TNC",
     [](TestStation& t, const TempFolder&) {
         t.s.serialLink.Mode = "NORMAL";
         t.s.links.transport = Transport::Serial;
         t.carrier.serial = true;
         ConverseEnter(t.s, 0, "cmd: \tMYCALL N0CALL\t ");
         return t.carrier.serialText.back();
     },
     "\tMYCALL N0CALL\t\r"},
    {"recalled typed line",
     [](TestStation& t, const TempFolder&) {
         ConverseEnter(t.s, 0, "cmd: \tindented\t ");
         return RecallTypedLine(t.s, "cmd:", true).value_or("");
     },
     "cmd:\tindented\t"},
    {"callsign to connect to",
     [](TestStation& t, const TempFolder&) {
         ConverseEnter(t.s, 0, "cmd:c q1ab\t");
         return t.out.All("converse");
     },
     "\r\n*** Invalid callsign Q1AB\t: only letters A-Z and digits 0-9 can be sent\r\n\r\ncmd:"},
    {"command in the local mailbox view",
     [](TestStation& t, const TempFolder&) {
         t.s.localView(0).LocalMailboxMode = true;
         ConverseEnter(t.s, 0, "COMMAND: \tB");
         return t.out.All("line");
     },
     "Unknown mailbox command: \tB"},
    {"mailbox caller's message line",
     [](TestStation& t, const TempFolder& folder) {
         t.s.mailbox.PersonalMailboxEnabled = true;
         t.s.mailbox.MailboxCallsign = "N0CALL-3";
         t.Receive(Ax25("N0CALL-3", "Q1AB", Marking::Command, kSABM | kPollFinal));
         for (const char* line : {"t\r", " \tindented\t \r", "/ex\r"})
             HandleMailboxInput(t.s, 0, line);
         return folder.Read("PersonalMailbox/MSG0001.MSG");
     },
     "NUMBER=1\r\nFROM=Q1AB\r\nTO=N0CALL\r\nDATE=2024-05-01\r\nTIME=18:02:09\r\n"
     "MESSAGE-BEGIN\r\n\tindented\t\r\nMESSAGE-END\r\n"},
};

class OuterSpaces : public testing::TestWithParam<TabRow> {
  protected:
    TempFolder folder;
    TestStation t{"N0CALL", folder.path()};
};

TEST_P(OuterSpaces, TabsStayText) { EXPECT_EQ(GetParam().run(t, folder), GetParam().made); }

INSTANTIATE_TEST_SUITE_P(Rows, OuterSpaces, testing::ValuesIn(kRows),
                         RowName<testing::TestParamInfo<TabRow>>);

}  // namespace
