// The device is looked for with the probe, so a returning device that some
// other program took first is not opened under it.
#include "transport/serial_device_watch.h"

#include "link/channel_routing.h"
#include "link/connection.h"
#include "link/service_tick.h"
#include "setup/serial_reopen_setting.h"
#include "station/station.h"
#include "transport/carrier_switch.h"
#include "transport/serial_link.h"

namespace {

// Each channel that held a session hears of the loss on its own pane, as a
// dropped modem connection reports it.
void ReportSessionsLost(Station& s, const std::string& gone) {
    for (int ch = 0; ch < s.links.Count; ++ch) {
        Link& c = s.link(ch);
        const bool engaged = ChannelEngaged(c);
        if (ch != s.channels.Shown && !engaged) continue;
        std::string lines = gone;
        if (c.SessionActive)
            lines += "*** Session with " + c.RemoteCallsign + " lost: link reset\r\n";
        if (engaged) ResetSession(s.links, c);
        s.out(ch).AppendConverseText(lines);
    }
}

void DeviceGone(Station& s) {
    SerialLinkState& l = s.serialLink;
    s.serial().Close();
    ReportSessionsLost(s, "\r\n*** Serial device " + l.Device.device + " is gone\r\n");
    CarrierClosed(s);
    if (ReadSerialReopen(s.userSettings())) {
        l.AwaitingDevice = true;
        l.LastLook = s.clock().Seconds();
        s.out(s.channels.Shown).ShowStatus("Waiting for " + l.Device.device);
    } else {
        l.On = false;
        s.out(s.channels.Shown).ShowStatus("Ready");
    }
    AppendPrompt(s.links, s.link(s.channels.Shown));
}

void LookForDevice(Station& s) {
    SerialLinkState& l = s.serialLink;
    const float now = s.clock().Seconds();
    if (ElapsedSeconds(l.LastLook, now) < kSerialLookSeconds) return;
    l.LastLook = now;
    if (!s.serial().Probe(l.Device.device) || s.serial().Open(l.Device)) return;
    SerialCarrierStarted(s);
    s.out(s.channels.Shown).ShowStatus("Serial " + l.Opened + " Open");
    s.out(s.channels.Shown)
        .AppendConverseText("\r\n*** Serial device " + l.Device.device + " is back\r\n");
    AppendPrompt(s.links, s.link(s.channels.Shown));
}

}  // namespace

void WatchSerialDevice(Station& s) {
    if (!s.serialLink.On) return;
    if (s.serialLink.AwaitingDevice) return LookForDevice(s);
    if (s.links.transport == Transport::Serial && s.serial().IsOpen() && s.serial().Lost())
        DeviceGone(s);
}
