// Macros: variables filled in, stored lines turned into what the remote reads,
// a function key's text sent in a session (and refused outside one), and the
// greeting of a station that calls the operator, off until switched on.
#include "terminal/macros.h"

#include <gtest/gtest.h>

#include "setup/macro_settings.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"

namespace {

// Checks ExpandMacro variable filling, MacroWireText's change of stored lines into CR-ended wire
// text, SendMacro in and out of a session, and the optional greeting sent after a caller's SABM.
// Settings are written with SaveMacroSettings before the station acts, so the macro code reads
// them back from the test settings store.
struct ExpandCase {
    const char* text;
    const char* expanded;
};

TEST(Macros, VariablesAreFilledIn) {
    const MacroVariables v{.call = "Q1AB-7",
                           .myCall = "N0CALL",
                           .date = "2024-05-01",
                           .time = "18:02:09",
                           .channel = "2"};
    // Substitution is case-sensitive and does not prefer a longer name: $call stays, and $CALLSIGN
    // becomes the call followed by SIGN. A $ not followed by a name is kept, and variables can sit
    // back to back.
    const ExpandCase cases[] = {
        {"Hello $CALL de $MYCALL", "Hello Q1AB-7 de N0CALL"},
        {"$DATE $TIME ch $CHANNEL", "2024-05-01 18:02:09 ch 2"},
        {"$CALL$CHANNEL$MYCALL", "Q1AB-72N0CALL"},
        {"$ 5 and $call and $CALLSIGN", "$ 5 and $call and Q1AB-7SIGN"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandMacro(c.text, v), c.expanded) << c.text;
}

TEST(Macros, StoredLinesEndInCrOnTheWire) {
    // Each LF or CR LF becomes CR, and a last line without one gets a CR. A final LF is not
    // doubled, an empty line keeps its CR, and empty text stays empty.
    const ExpandCase cases[] = {
        {"one", "one\r"},
        {"one\ntwo", "one\rtwo\r"},
        {"one\r\ntwo\n", "one\rtwo\r"},
        {"one\n\ntwo", "one\r\rtwo\r"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MacroWireText(c.text), c.expanded) << c.text;
}

class MacroKey : public testing::Test {
  protected:
    void SetUp() override {
        MacroSettings m;
        // Index 2 is the key reported as F3, and index 0 as F1; F1 is given no text here.
        m.texts[2] = "Hi $CALL\nde $MYCALL ch $CHANNEL";
        SaveMacroSettings(t.settings, m);
    }
    TestStation t;
};

TEST_F(MacroKey, SendsItsTextInASession) {
    t.Connect("Q1AB");
    // On channel index 0, $CHANNEL is 1. The newline becomes CR on the wire and the text goes out
    // as one I-frame with control 0x00, while the pane shows each CR as CR LF.
    SendMacro(t.s, 0, 2);
    EXPECT_EQ(t.Sent(),
              std::vector<std::string>{ToHex(Ax25("Q1AB", "N0CALL", Marking::Command, 0x00, 0xF0,
                                                  "Hi Q1AB\rde N0CALL ch 1\r"))});
    EXPECT_EQ(t.out.All("converse"), "Hi Q1AB\r\nde N0CALL ch 1\r\n");
}

TEST_F(MacroKey, OutsideASessionOrWithoutTextNothingIsSent) {
    // Key 2 outside a session and the empty key 0 each print their own message and redraw the
    // prompt; nothing goes on the air.
    SendMacro(t.s, 0, 2);
    SendMacro(t.s, 0, 0);
    EXPECT_TRUE(t.Sent().empty());
    EXPECT_EQ(t.out.All("converse"),
              "\r\n*** Not connected - F3 sends in a session\r\n\r\ncmd:"
              "\r\n*** F1 has no text - set it in the Macros window\r\n\r\ncmd:");
}

TEST(Greeting, SentToACallerOnlyWhenSwitchedOn) {
    // Each pass uses a fresh station, where the greeting starts switched off.
    for (const bool on : {false, true}) {
        TestStation t;
        MacroSettings m = ReadMacroSettings(t.settings);
        EXPECT_FALSE(m.greetCallers);
        m.greetCallers = on;
        SaveMacroSettings(t.settings, m);
        t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, 0x3F));  // SABM P
        // The 0.2 s wait gives the station time to answer. The response to the SABM is sent either
        // way; the greeting, naming the caller and the own callsign, follows as an I-frame only
        // when switched on.
        t.RunFor(0.2);
        std::vector<std::string> expected{ToHex(Ax25("Q1AB", "N0CALL", Marking::Response, 0x73))};
        if (on)
            expected.push_back(ToHex(Ax25("Q1AB", "N0CALL", Marking::Command, 0x00, 0xF0,
                                          "Hello Q1AB, this is N0CALL.\r")));
        EXPECT_EQ(t.Sent(), expected) << on;
    }
}

}  // namespace
