// One station, a bounded share: a base callsign holds at most its share of the
// incoming channels (the Link setting CallerChannels, 2 by default) and a
// further call from it gets DM. The station is N0CALL with four channels and
// its mailbox N0CALL-3 open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/ax25_codec.h"
#include "link/connection.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/row_name.h"
#include "support/test_station.h"

namespace {

struct Call {
    const char* from;  // "-" + remote: the operator's own call to that remote
    const char* to;
    char answer;  // 'U' taken, 'D' refused
};

struct ShareRow {
    const char* name;
    int share;
    std::vector<Call> calls;
};

const ShareRow kShareRows[] = {
    {"a_third_call_from_one_base_gets_dm",
     2,
     {{"Q1AB", "N0CALL", 'U'}, {"Q1AB-1", "N0CALL-3", 'U'}, {"Q1AB-2", "N0CALL", 'D'}}},
    {"another_base_still_gets_in",
     2,
     {{"Q1AB", "N0CALL", 'U'}, {"Q1AB-1", "N0CALL", 'U'}, {"Q2CD", "N0CALL", 'U'}}},
    {"a_session_called_afresh_is_no_further_channel",
     2,
     {{"Q1AB", "N0CALL", 'U'}, {"Q1AB-1", "N0CALL", 'U'}, {"Q1AB-1", "N0CALL", 'U'}}},
    {"the_operators_own_call_does_not_count",
     2,
     {{"-Q1AB", "", '-'},
      {"Q1AB-1", "N0CALL", 'U'},
      {"Q1AB-2", "N0CALL-3", 'U'},
      {"Q1AB-3", "N0CALL", 'D'}}},
    {"a_share_of_one", 1, {{"Q1AB", "N0CALL", 'U'}, {"Q1AB-1", "N0CALL-3", 'D'}}},
    {"a_share_of_every_channel",
     8,
     {{"Q1AB", "N0CALL", 'U'},
      {"Q1AB-1", "N0CALL", 'U'},
      {"Q1AB-2", "N0CALL", 'U'},
      {"Q1AB-3", "N0CALL-3", 'U'}}},
};

class CallerShare : public testing::TestWithParam<ShareRow> {};

TEST_P(CallerShare, FurtherCallsFromTheBaseGetDm) {
    const ShareRow& row = GetParam();
    TestStation t;
    t.s.links.Count = 4;
    t.s.links.parameters.callerChannels = row.share;
    t.s.mailbox.PersonalMailboxEnabled = true;
    t.s.mailbox.MailboxCallsign = "N0CALL-3";
    for (const Call& call : row.calls) {
        const std::string from = call.from;
        SCOPED_TRACE(from + " > " + call.to);
        if (from.front() == '-') {
            t.Connect(from.substr(1));
            continue;
        }
        t.RunFor(1.0);  // each call after the last one's DM may be answered
        t.Sent();
        t.Receive(Ax25(call.to, from, Marking::Command, kSABM | kPollFinal));
        const std::vector<std::string> sent = t.Sent();
        const std::uint8_t answer = (call.answer == 'U' ? kUA : kDM) | kPollFinal;
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), ToHex(Ax25(from, call.to, Marking::Response, answer)));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CallerShare, testing::ValuesIn(kShareRows),
                         RowName<testing::TestParamInfo<ShareRow>>);

// A refused call leaves every channel as it was, and once a channel of the
// base is free again its next call is taken.
TEST(CallerShare, AFreedChannelTakesTheBaseAgain) {
    TestStation t;
    t.s.links.Count = 4;
    for (const char* from : {"Q1AB", "Q1AB-1", "Q1AB-2"})
        t.Receive(Ax25("N0CALL", from, Marking::Command, kSABM | kPollFinal));
    EXPECT_TRUE(t.s.link(0).SessionActive);
    EXPECT_TRUE(t.s.link(1).SessionActive);
    EXPECT_FALSE(t.s.link(2).SessionActive);
    EXPECT_EQ(t.out.All("converse"),
              "\r\n*** Connected to Q1AB\r\n\r\n*** Connected to Q1AB-1\r\n");

    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, kDISC | kPollFinal));
    t.Receive(Ax25("N0CALL", "Q1AB-2", Marking::Command, kSABM | kPollFinal));
    EXPECT_EQ(t.s.link(0).RemoteCallsign, "Q1AB-2");
    EXPECT_TRUE(t.s.link(0).SessionActive);
}

}  // namespace
