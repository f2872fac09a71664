// The unproto chat: its UI frame byte for byte, the lines it refuses to send
// and why, and which UI frames heard show in its pane while the monitor
// still shows them all.
#include "terminal/unproto_chat.h"

#include <gtest/gtest.h>

#include "setup/user_setting_keys.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"
#include "transport/serial_link.h"

namespace {

// Checks the unproto chat logic on a TestStation with no window: what BuildUnprotoFrame returns,
// compared byte for byte as hex; the frames and notices SendUnprotoLine produces; and which
// received UI frames reach "chat heard". kHiViaWide1Relay is the expected frame for one line
// through a two-hop path. It is used both for the builder and for what SetUnprotoAddress followed
// by SendUnprotoLine transmits. TestStation records sent frames and output lines by kind, and the
// tests assert on those lists.
const char* const kHiViaWide1Relay =
    "86 A2 40 40 40 40 E0  9C 60 86 82 98 98 6E  AE 92 88 8A 62 40 62  A4 8A 98 82 B2 40 61  "
    "03 F0 48 69 0D";

// SetUnprotoAddress takes lower case and a path padded with spaces and commas, and sends the same
// bytes the builder gives for clean upper-case calls. The setting keeps the path exactly as typed.
TEST(UnprotoChat, LineGoesOutAsUiCommandThroughThePathWithHBitsClear) {
    EXPECT_EQ(ToHex(BuildUnprotoFrame("CQ", "N0CALL-7", {"WIDE1-1", "RELAY"}, "Hi")),
              ToHex(Hex(kHiViaWide1Relay)));

    TestStation t("N0CALL-7");
    SetUnprotoAddress(t.s, "cq", " wide1-1, relay ");
    SendUnprotoLine(t.s, "Hi");
    EXPECT_EQ(t.Sent(), std::vector<std::string>{ToHex(Hex(kHiViaWide1Relay))});
    EXPECT_EQ(t.out.Of("chat own"), std::vector<std::string>{"18:02:09 N0CALL-7: Hi"});
    EXPECT_EQ(t.settings.Get(user_keys::kUnproto, user_keys::kUnprotoPath, ""), " wide1-1, relay ");
}

// With nothing stored, LoadUnprotoChat's destination gives a frame with no digipeaters, just the
// destination and source addresses.
TEST(UnprotoChat, DirectLineToTheDefaultDestinationHasTwoAddresses) {
    TestStation t;
    LoadUnprotoChat(t.s);
    EXPECT_TRUE(SendUnprotoLine(t.s, "a"));
    EXPECT_EQ(t.Sent(),
              std::vector<std::string>{"86 A2 40 40 40 40 E0 9C 60 86 82 98 98 61 03 F0 61 0D"});
}

TEST(UnprotoChat, LineThatCannotGoOutIsRefusedWithANotice) {
    struct Case {
        const char* destination;
        const char* path;
        bool carrier;
        const char* notice;
    } cases[] = {
        {"CQ", "", false, "*** Open TCP or Serial first"},
        {"CQ-16", "", true, "*** Invalid callsign CQ-16: the SSID after - must be 0 to 15"},
        {"CQ", "WIDE1-1 TOOLONGCALL", true, "*** Invalid digipeater callsign TOOLONGCALL"},
        {"CQ", "A B C D E F G H I", true, "*** Too many digipeaters - at most 8"},
    };
    // Each case gets a fresh station; setting the transport to None removes the carrier. Every
    // refusal returns false, sends nothing, writes no own line and writes exactly one notice.
    for (const Case& c : cases) {
        TestStation t;
        if (!c.carrier) t.s.links.transport = Transport::None;
        SetUnprotoAddress(t.s, c.destination, c.path);
        EXPECT_FALSE(SendUnprotoLine(t.s, "hello"));
        EXPECT_TRUE(t.Sent().empty()) << c.notice;
        EXPECT_TRUE(t.out.Of("chat own").empty()) << c.notice;
        EXPECT_EQ(t.out.Of("chat notice"), std::vector<std::string>{c.notice});
    }
}

TEST(UnprotoChat, UiTextToTheDestinationShowsWithSenderAndTimeTheMonitorShowsAll) {
    TestStation t;
    SetUnprotoAddress(t.s, "QST", "");
    const auto ui = [](const char* dest, const char* src, const std::string& text) {
        return Ax25(dest, src, Marking::Command, kUI, kPidNoLayer3, text);
    };
    // Only UI frames to QST from another station reach the chat. The other destination, our own
    // echo and the I-frame are left out, CR and CR LF split a text into lines, and the starred
    // digipeater copy is not shown again. The monitor still gets one entry per frame.
    const Bytes frames[] = {
        ui("QST", "Q1AB", "one\r"),
        ui("CQ", "Q1AB", "to another destination\r"),
        ui("QST", "N0CALL", "our own, echoed\r"),
        Via(ui("QST", "Q2CD", "two\rlines\r\n"), {"DIGI1"}),
        Via(ui("QST", "Q2CD", "two\rlines\r\n"), {"DIGI1*"}),  // the digipeater's copy
        Ax25("QST", "Q1AB", Marking::Command, IControl(0, 0), kPidNoLayer3, "an I-frame\r"),
    };
    for (const Bytes& f : frames) t.Receive(f);
    EXPECT_EQ(t.out.Of("chat heard"),
              (std::vector<std::string>{"18:02:09 Q1AB: one", "18:02:09 Q2CD: two",
                                        "18:02:09 Q2CD: lines"}));
    EXPECT_EQ(t.out.Of("monitor").size(), std::size(frames));

    // The same text again after the copies' half minute is a new line.
    t.SetTime(t.Time() + 31);
    // Advancing 31 seconds lets the repeat through, so the heard count goes from 3 to 4.
    t.Receive(ui("QST", "Q1AB", "one\r"));
    EXPECT_EQ(t.out.Of("chat heard").size(), 4u);
}

}  // namespace
