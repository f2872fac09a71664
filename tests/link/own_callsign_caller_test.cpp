// A call from the station's own callsign or its mailbox's is refused with DM,
// so that no caller poses as the operator; the owner's other SSIDs stay welcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/ax25_codec.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/row_name.h"
#include "support/test_station.h"

namespace {

struct CallerRow {
    const char* name;
    const char* from;
    const char* to;
    bool taken;
};

const CallerRow kCallerRows[] = {
    {"a_stranger_calls_the_station", "Q1AB", "N0CALL", true},
    {"another_ssid_of_ours_calls_the_station", "N0CALL-7", "N0CALL", true},
    {"another_ssid_of_ours_calls_the_mailbox", "N0CALL-7", "N0CALL-3", true},
    {"our_own_callsign_calls_the_station", "N0CALL", "N0CALL", false},
    {"our_own_callsign_calls_the_mailbox", "N0CALL", "N0CALL-3", false},
    {"the_mailbox_callsign_calls_the_station", "N0CALL-3", "N0CALL", false},
    {"the_mailbox_callsign_calls_the_mailbox", "N0CALL-3", "N0CALL-3", false},
};

class OwnCallsignCaller : public testing::TestWithParam<CallerRow> {};

TEST_P(OwnCallsignCaller, IsRefusedWithDm) {
    const CallerRow& row = GetParam();
    TestStation t;
    t.s.mailbox.PersonalMailboxEnabled = true;
    t.s.mailbox.MailboxCallsign = "N0CALL-3";
    t.Receive(Ax25(row.to, row.from, Marking::Command, kSABM | kPollFinal));
    const std::uint8_t answer = (row.taken ? kUA : kDM) | kPollFinal;
    const std::vector<std::string> sent = t.Sent();  // a mailbox caller is greeted after the UA
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), ToHex(Ax25(row.from, row.to, Marking::Response, answer)));
    if (!row.taken) EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(t.s.link(0).SessionActive, row.taken);
    if (!row.taken) EXPECT_EQ(t.out.All("converse"), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, OwnCallsignCaller, testing::ValuesIn(kCallerRows),
                         RowName<testing::TestParamInfo<CallerRow>>);

}  // namespace
