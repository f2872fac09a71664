// A serial device vanishing under the open carrier and coming back, on a fake
// port and clock: told once, sessions on every channel reported lost, the port
// closed; with the reopen switch, looked for each second and opened again
// with the settings of its first opening.
#include "transport/serial_device_watch.h"

#include <gtest/gtest.h>

#include "setup/com_port_devices.h"
#include "setup/serial_reopen_setting.h"
#include "station/station.h"
#include "support/fake_serial_port.h"
#include "support/fakes.h"
#include "support/temp_folder.h"
#include "transport/serial_link.h"

namespace {

// Fixture: a station switched onto the fake port as COM7, with three channels of which 0 and 2
// carry sessions, so each test starts from an open carrier with something to lose.
class SerialDeviceWatchTest : public testing::Test {
  protected:
    void SetUp() override {
        // These are the files the switch-on reads; the reopening test later checks that COM7, 9600
        // and no flow control are used again.
        dir.Write("PortNumber.txt", "COM7\r\n");
        dir.Write("BaudNumber.txt", "9600\r\n");
        dir.Write("HandshakeNumber.txt", "NONE\r\n");
        // The stored device for COM7 is why the gone and back lines name /dev/rfcomm0.
        SaveComPortDevice(settings, 7, "/dev/rfcomm0");
        // Channel 1 is left without a session, so the tests can show it gets no line at all.
        s.links.Count = 3;
        // An ASSERT in SetUp ends the test here if switching on fails, rather than running the
        // tests against a closed port.
        ASSERT_TRUE(SwitchSerialOn(s, "N0CALL"));
        for (int ch : {0, 2}) {
            s.link(ch).SessionActive = true;
            s.link(ch).RemoteCallsign = ch == 0 ? "Q1AB" : "Q2CD";
        }
        // Output from the opening is dropped, so the tests compare only what follows the
        // vanishing.
        output.Clear();
    }
    // Ticks for the seconds given, ten a second.
    void Run(float seconds) {
        // The count is truncated: Run(5.5f) gives 55 ticks. The clock moves before each watch
        // call, so the first call already sees 0.1 s gone.
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            clock.Advance(0.1f);
            WatchSerialDevice(s);
        }
    }
    // Detection happens on one watch call with no time passing, so a test can check the state
    // right after the device is found gone.
    void Vanish() {
        port.lost = true;
        port.available = false;
        WatchSerialDevice(s);
    }

    TempFolder dir;
    RecordingOutput output;
    RecordingDialogs dialogs;
    InMemoryUserSettings settings;
    FakeSerialPort port;
    FakeClock clock;
    Station s{Platform{.output = &output,
                       .clock = &clock,
                       .dialogs = &dialogs,
                       .userSettings = &settings,
                       .serial = &port},
              dir.path()};
};

// Expected on channels 0 and 2, which had sessions; channel 1 gets none.
constexpr const char* kGone = "\r\n*** Serial device /dev/rfcomm0 is gone\r\n";

TEST_F(SerialDeviceWatchTest, GoneIsToldOnceSessionsLostAndTheCarrierOff) {
    // Probes from the opening in SetUp are counted first, so the later check sees only probes made
    // after the device vanished.
    const std::size_t probes = port.probed.size();
    Vanish();
    Run(3);
    EXPECT_FALSE(port.open);
    EXPECT_FALSE(s.serialLink.On);
    EXPECT_EQ(s.links.transport, Transport::None);
    for (int ch = 0; ch < 3; ++ch) EXPECT_FALSE(s.link(ch).SessionActive) << ch;
    // Only channel 0's output ends with the prompt; channel 2 gets the same two lines without it.
    EXPECT_EQ(output.AllOn("converse", 0),
              std::string(kGone) + "*** Session with Q1AB lost: link reset\r\n\r\ncmd:");
    EXPECT_EQ(output.AllOn("converse", 1), "");
    EXPECT_EQ(output.AllOn("converse", 2),
              std::string(kGone) + "*** Session with Q2CD lost: link reset\r\n");
    EXPECT_EQ(output.LastStatus(), "Ready");
    // Off means off: the device coming back is not looked for.
    port.available = true;
    Run(3);
    // Neither the probe count nor the open count moves: after switching off nothing is looked for,
    // and the one opening is still the one from SetUp.
    EXPECT_EQ(port.probed.size(), probes);
    EXPECT_EQ(port.opened.size(), 1u);
}

TEST_F(SerialDeviceWatchTest, WithReopenTheDeviceIsLookedForEachSecondAndOpenedAsBefore) {
    SaveSerialReopen(settings, true);
    const std::size_t probesBefore = port.probed.size();
    Vanish();
    // With reopen, the carrier stays On but waits, and while it waits no transport is in use.
    EXPECT_TRUE(s.serialLink.On);
    EXPECT_TRUE(s.serialLink.AwaitingDevice);
    EXPECT_EQ(s.links.transport, Transport::None);
    EXPECT_EQ(output.LastStatus(), "Waiting for /dev/rfcomm0");
    Run(5.5f);
    // One probe for each full second: 55 ticks make 5 probes, and an absent device is never
    // opened.
    EXPECT_EQ(port.probed.size() - probesBefore, 5u);
    EXPECT_EQ(port.opened.size(), 1u);

    // A device that shows up but will not open yet is tried again a second later.
    port.available = true;
    // The device now shows up but fails to open; the attempt still counts as an opening, so the
    // count goes from 1 to 2 and waiting goes on.
    port.openError = {5, "Input/output error"};
    Run(1);
    EXPECT_EQ(port.opened.size(), 2u);
    EXPECT_TRUE(s.serialLink.AwaitingDevice);
    port.openError = {};
    Run(1);
    // The retry a second later succeeds and is the third opening.
    ASSERT_EQ(port.opened.size(), 3u);
    EXPECT_TRUE(port.open);
    EXPECT_FALSE(s.serialLink.AwaitingDevice);
    EXPECT_EQ(s.links.transport, Transport::Serial);
    // The reopening uses the settings from the first opening.
    const SerialSettings& again = port.opened.back();
    EXPECT_EQ(again.device, "/dev/rfcomm0");
    EXPECT_EQ(again.baud, "9600");
    EXPECT_EQ(again.flow, FlowControl::None);
    EXPECT_EQ(output.LastStatus(), "Serial COM7 @ 9600 Open");
    const std::string shown = output.AllOn("converse", 0);
    EXPECT_TRUE(shown.ends_with("\r\n*** Serial device /dev/rfcomm0 is back\r\n\r\ncmd:"))
        << shown;
    // find and rfind agree only if the gone line appears once, so waiting and reopening do not
    // repeat it.
    EXPECT_EQ(shown.find(kGone), shown.rfind(kGone));
}

TEST_F(SerialDeviceWatchTest, SwitchingOffWhileWaitingStopsTheLooking) {
    SaveSerialReopen(settings, true);
    Vanish();
    // Switching off works while waiting, and it clears the waiting flag.
    EXPECT_TRUE(SwitchSerialOff(s));
    EXPECT_FALSE(s.serialLink.AwaitingDevice);
    port.available = true;
    Run(3);
    EXPECT_EQ(port.opened.size(), 1u);
    EXPECT_FALSE(port.open);
}

// With no vanishing, ticks on a present device change nothing and print nothing.
TEST_F(SerialDeviceWatchTest, ADeviceThatStaysIsLeftAlone) {
    Run(3);
    EXPECT_TRUE(port.open);
    EXPECT_TRUE(s.link(0).SessionActive);
    EXPECT_EQ(output.All("converse"), "");
}

}  // namespace
