// The station callsign taken from the callsign box: its canonical form, or the
// box that refuses it; and a station callsign typed with "-0" answers calls to
// the callsign alone.
#include "transport/station_callsign.h"

#include <gtest/gtest.h>

#include "link/frame_dispatcher.h"
#include "station/station.h"
#include "support/ax25_frames.h"
#include "support/fakes.h"
#include "support/row_name.h"

namespace {

// A callsign box row: what was typed, the callsign after, and the refusal text.
struct BoxRow {
    std::string name;
    std::string box;
    std::string myCallsign;  // empty when refused
    std::string message;     // empty when taken
};

// The \xD6 literal is split because "\xD6CALL" would read C and A as more hex digits. The refusal
// message quotes the text in capitals.
const BoxRow kRows[] = {
    {"taken in capitals", " n0call-7 ", "N0CALL-7", ""},
    {"SSID 0 dropped", "N0CALL-0", "N0CALL", ""},
    {"empty", "   ", "", "Enter your callsign first."},
    {"placeholder", "Enter Station Call", "", "Enter your callsign first."},
    {"too long", "n0callx", "",
     "Invalid callsign N0CALLX: more than six letters or digits before the SSID."},
    {"SSID 16", "N0CALL-16", "", "Invalid callsign N0CALL-16: the SSID after - must be 0 to 15."},
    {"letter outside A-Z",
     "N\xD6"
     "CALL",
     "",
     "Invalid callsign N\xD6"
     "CALL: only letters A-Z and digits 0-9 can be sent."},
};

class StationCallsign : public testing::TestWithParam<BoxRow> {
  protected:
    RecordingDialogs dialogs;
    FakeClock clock;
    FakeCarrier carrier;
    RecordingOutput out;
    Station s{Platform{.output = &out, .clock = &clock, .carrier = &carrier, .dialogs = &dialogs}};
};

TEST_P(StationCallsign, TakenOrRefusedInABox) {
    const BoxRow& row = GetParam();
    // "OLD" shows that a refusal empties MyCallsign instead of keeping the earlier one.
    s.links.MyCallsign = "OLD";
    // It returns true exactly when the callsign is taken, and the icon given goes into the refusal
    // box.
    EXPECT_EQ(TakeStationCallsign(s, row.box, MessageIcon::Warning), row.message.empty());
    EXPECT_EQ(s.links.MyCallsign, row.myCallsign);
    if (row.message.empty()) {
        EXPECT_TRUE(dialogs.boxes.empty());
        return;
    }
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, row.message);
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Warning);
}

INSTANTIATE_TEST_SUITE_P(Rows, StationCallsign, testing::ValuesIn(kRows),
                         RowName<testing::TestParamInfo<BoxRow>>);

TEST_F(StationCallsign, SsidZeroAnswersCallsToTheCallsignAlone) {
    // With a TCP transport, the reply goes to the fake carrier.
    s.links.transport = Transport::Tcp;
    ASSERT_TRUE(TakeStationCallsign(s, "n0call-0", MessageIcon::None));
    // A frame to N0CALL must open a session on channel 0, even though the box said N0CALL-0.
    ProcessAx25Frame(s.links, Ax25("N0CALL", "Q1AB", Marking::Command, 0x3F));
    EXPECT_TRUE(s.link(0).SessionActive);
    ASSERT_EQ(carrier.written.size(), 1u);
    // The single reply, unwrapped by Unkiss, swaps the addresses and is marked as a response.
    EXPECT_EQ(Unkiss(carrier.written[0]), Ax25("Q1AB", "N0CALL", Marking::Response, 0x73));
}

}  // namespace
