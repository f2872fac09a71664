#include "terminal/modem_watch.h"

#include "link/service_tick.h"
#include "station/station.h"

namespace {

std::string AgoText(float seconds) {
    const long whole = static_cast<long>(seconds);
    if (whole < 60) return std::to_string(whole) + " s";
    if (whole < 3600) return std::to_string(whole / 60) + " min";
    return std::to_string(whole / 3600) + " h " + std::to_string(whole / 60 % 60) + " min";
}

// A serial TNC outside KISS mode speaks text: it brings no frames to count.
bool CarrierOpen(Station& s) {
    switch (s.links.transport) {
        case Transport::Tcp:
            return s.carrier().IsTcpConnected();
        case Transport::Serial:
            return s.carrier().IsSerialOpen() && s.serialLink.Mode != "NORMAL";
        case Transport::None:
            break;
    }
    return false;
}

void TellSilence(Station& s, ModemWatchState& w, const CarrierTraffic& t, float now) {
    const int minutes = s.links.parameters.silentModemMinutes;
    const float since = t.HeardAny ? t.LastHeard : t.OpenedAt;
    if (w.silenceTold && t.HeardAny && ElapsedSeconds(t.LastHeard, now) < 60.0f * minutes)
        w.silenceTold = false;
    if (minutes <= 0 || w.silenceTold || ElapsedSeconds(since, now) < 60.0f * minutes) return;
    w.silenceTold = true;
    s.out(s.channels.Shown)
        .AppendConverseText("\r\n*** Nothing heard from the modem for " + std::to_string(minutes) +
                            " minutes - check the modem and the radio\r\n");
}

void TellEcho(Station& s, ModemWatchState& w, const CarrierTraffic& t) {
    if (w.echoTold || t.EchoesHeard == 0) return;
    w.echoTold = true;
    s.out(s.channels.Shown)
        .AppendConverseText(
            "\r\n*** The modem sends our own frames back: they are counted and not acted on\r\n");
}

}  // namespace

std::string CarrierTrafficText(const CarrierTraffic& t, float now) {
    std::string text =
        "RX " + std::to_string(t.FramesReceived) + "  TX " + std::to_string(t.FramesSent) + "  ";
    text += t.HeardAny ? "heard " + AgoText(ElapsedSeconds(t.LastHeard, now)) + " ago"
                       : std::string("heard nothing");
    if (t.EchoesHeard > 0) text += "  echoed " + std::to_string(t.EchoesHeard);
    return text;
}

void WatchModem(Station& s) {
    const CarrierTraffic& t = s.links.traffic;
    if (!t.Opened || !CarrierOpen(s)) return;
    ModemWatchState& w = s.modemWatch;
    if (w.carrierOpenedAt != t.OpenedAt) w = ModemWatchState{.carrierOpenedAt = t.OpenedAt};
    const float now = s.clock().Seconds();
    TellSilence(s, w, t, now);
    TellEcho(s, w, t);
}
