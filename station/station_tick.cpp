/*
 * Runs one service pass in a fixed order: the serial device watch, any waiting KISS bytes, the
 * link tick, then each channel's mailbox idle check and address-book call tick, then ping expiry
 * and the modem watch.
 */
#include "station/station_tick.h"

#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "mailbox/mailbox_link.h"
#include "station/station.h"
#include "terminal/address_book_call.h"
#include "terminal/link_check.h"
#include "terminal/modem_watch.h"
#include "transport/serial_device_watch.h"

namespace {

// A serial TNC outside KISS mode speaks text, which the terminal reads elsewhere.
void ReadSerialKiss(Station& s) {
    if (s.links.transport != Transport::Serial || !s.carrier().IsSerialOpen()) return;
    // In NORMAL mode the bytes are TNC text, left for the terminal; when nothing is waiting, no
    // read is made.
    if (s.serialLink.Mode == "NORMAL" || s.carrier().SerialBytesWaiting() < 1) return;
    AppendKissBytes(s.links, s.carrier().ReadSerialBytes());
}

}  // namespace

void ServiceTick(Station& s) {
    WatchSerialDevice(s);
    ReadSerialKiss(s);
    // Bytes read just above reach the link layer in this same tick.
    LinkTick(s.links);
    for (int ch = 0; ch < s.links.Count; ++ch) {
        EndIdleMailboxCaller(s, ch);
        AddressCallTick(s, ch);
    }
    ExpirePings(s);
    WatchModem(s);
}
