// "Set TNC to KISS" on a fake port and window sharing one trace: each TNC's
// commands byte for byte with the pauses between them, the receive side quiet
// throughout and restored on every way out, and the refusals.
#include "transport/tnc_kiss_setup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "station/station.h"
#include "station/station_tick.h"
#include "support/fake_serial_port.h"
#include "support/fakes.h"

namespace {

// The window puts its tick and pause entries into the same trace as the port, so a test sees their
// order.
class TraceWindow : public TncSetupWindow {
  public:
    explicit TraceWindow(std::vector<std::string>& trace) : m_trace(trace) {}
    void StopServiceTick() override { m_trace.push_back("stop tick"); }
    void StartServiceTick() override { m_trace.push_back("start tick"); }
    bool WaitMilliseconds(std::int32_t ms) override {
        m_trace.push_back("wait " + std::to_string(ms));
        // The hook runs inside the pause, so a test can close the port or unload the window
        // partway through the sequence.
        if (duringWait) duringWait();
        // A false return tells the setup that the window is gone.
        return !gone;
    }
    std::function<void()> duringWait;
    bool gone = false;  // the window unloaded during the pauses

  private:
    std::vector<std::string>& m_trace;
};

class TncSetupTest : public testing::Test {
  protected:
    TncSetupTest() {
        // Sharing the trace makes the port's clears, thresholds and writes fall among the window's
        // entries. The port starts open, because setup refuses a closed port.
        port.trace = &trace;
        port.open = true;
    }
    std::vector<std::string> trace;
    RecordingOutput output;
    RecordingDialogs dialogs;
    FakeSerialPort port;
    TraceWindow window{trace};
    Station s{Platform{.output = &output, .dialogs = &dialogs, .serial = &port}};
};

// The expected trace for a known TNC: the tick is stopped, receive events are turned off at
// threshold 0, and both buffers are cleared. The receive buffer is cleared again before each
// command and after the last pause. The pauses are 500, 500 and 1500 ms, and only the second and
// third commands differ between TNCs.
std::vector<std::string> Sequence(const std::string& second, const std::string& third) {
    return {"stop tick",
            "threshold 0",
            "clear receive",
            "clear transmit",
            "write MYCALL N0CALL-7\r",
            "wait 500",
            "clear receive",
            "write " + second + "\r",
            "wait 500",
            "clear receive",
            "write " + third + "\r",
            "wait 1500",
            "clear receive",
            "threshold 1",
            "start tick"};
}

TEST_F(TncSetupTest, EachTncGetsItsCommandsAndMessage) {
    const struct {
        const char* tnc;
        const char* second;
        const char* third;
        const char* message;
    } rows[] = {
        {"Kenwood TH-D7 Portable", "KISS ON", "RESTART", "*** TH-D7 KISS setup sequence sent"},
        {"Kenwood TM-D700", "KISS ON", "RESTART", "*** Kenwood TM-D700 switched to KISS mode"},
        {"Kantronics KPC Series", "INTFACE KISS", "RESET",
         "*** Kantronics KPC Series switched to KISS mode"},
        {"MFJ-1270C / 1274C", "KISS ON", "RESTART", "*** MFJ-1270C / 1274C switched to KISS mode"},
    };
    for (const auto& row : rows) {
        trace.clear();
        output.Clear();
        // The callsign box text is trimmed and capitalised, both for the MYCALL command and for
        // the stored callsign.
        SetTncToKiss(s, window, row.tnc, " n0call-7 ");
        EXPECT_EQ(trace, Sequence(row.second, row.third)) << row.tnc;
        EXPECT_EQ(output.All("converse"), std::string("\r\n") + row.message + "\r\n\r\ncmd:");
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_EQ(s.links.MyCallsign, "N0CALL-7");
    }
}

// The checks run in order: a closed port is reported even when the TNC and callsign are empty,
// then the TNC choice, then the callsign. Each refusal shows a warning box and leaves the trace
// empty.
TEST_F(TncSetupTest, RefusalsTouchNeitherTickNorPort) {
    const struct {
        bool open;
        const char* tnc;
        const char* callsign;
        const char* message;
    } rows[] = {{false, "Kenwood TM-D700", "N0CALL", "Open the serial port first."},
                {false, "", "", "Open the serial port first."},
                {true, "", "N0CALL", "Select a TNC first."},
                {true, "Kenwood TM-D700", "  ", "Enter your callsign first."},
                {true, "Kenwood TM-D700", "Enter Station Call", "Enter your callsign first."},
                {true, "Kenwood TM-D700", "Q1ABCDEFG",
                 "Invalid callsign Q1ABCDEFG: more than six letters or digits before the SSID."}};
    for (const auto& row : rows) {
        trace.clear();
        dialogs.boxes.clear();
        port.open = row.open;
        SetTncToKiss(s, window, row.tnc, row.callsign);
        EXPECT_TRUE(trace.empty()) << row.message;
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, row.message);
        EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Warning);
    }
}

// An unknown TNC is found only after receiving is quieted. Receiving is then restored, with
// threshold 1 and the tick restarted, without any write.
TEST_F(TncSetupTest, UnknownTncRestoresReceiving) {
    SetTncToKiss(s, window, "Some Other TNC", "N0CALL");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Unknown TNC type.");
    EXPECT_EQ(trace, (std::vector<std::string>{"stop tick", "threshold 0", "clear receive",
                                               "clear transmit", "threshold 1", "start tick"}));
}

TEST_F(TncSetupTest, PortClosedDuringAPauseTakesTheFailurePath) {
    s.links.kiss.KissRxCount = 3;
    // Closing during the first pause makes the next write fail.
    window.duringWait = [&] { port.Close(); };
    SetTncToKiss(s, window, "Kenwood TM-D700", "N0CALL");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text,
              "Unable to set TNC into KISS mode.\r\n\r\nError 13: The serial port is not open.");
    EXPECT_EQ(dialogs.boxes[0].icon, MessageIcon::Error);
    // The failure path still restores threshold 1 and the tick, writes nothing to the pane, and
    // keeps the KISS count preset to 3.
    EXPECT_EQ(port.threshold, 1);
    EXPECT_EQ(trace.back(), "start tick");
    EXPECT_TRUE(output.calls.empty());
    EXPECT_EQ(s.links.kiss.KissRxCount, 3);
}

TEST_F(TncSetupTest, WindowGoneDuringAPauseEndsTheSetupQuietly) {
    // The window is unloaded during the first pause, so the setup stops after that pause.
    window.duringWait = [&] {
        port.Close();
        window.gone = true;
    };
    SetTncToKiss(s, window, "Kenwood TM-D700", "N0CALL");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(output.calls.empty());
    // No box, no output and no tick restart; only the first command is written, yet the threshold
    // is back at 1.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "start tick"), 0);
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& t) { return t.starts_with("write"); }),
              1);
    EXPECT_EQ(port.threshold, 1);
}

}  // namespace
