// Frames the station writes are queued on the server at once; heard frames are
// processed as they arrive, as the terminal's own TCP carrier does.
#include "kiss_source/remote_station.h"

#include "link/connection.h"
#include "link/information_transfer.h"
#include "link/kiss_framing.h"
#include "link/service_tick.h"
#include "station/station_tick.h"

// Sent bytes go onto the server's queue, TCP is connected while the server has a client, and the
// serial side always reports closed and empty.
class RemoteStation::Carrier final : public KissCarrier {
  public:
    explicit Carrier(KissServer& server) : server_(server) {}
    bool IsTcpConnected() const override { return server_.Connected(); }
    bool IsSerialOpen() const override { return false; }
    void KISS_SendBytes(const Bytes& bytes) override { server_.Queue(bytes); }
    int SerialBytesWaiting() const override { return 0; }
    Bytes ReadSerialBytes() override { return {}; }

  private:
    KissServer& server_;
};

// carrier_ is declared before station_, so the carrier exists when the station receives its
// pointer.
RemoteStation::RemoteStation(KissServer& server, const std::string& callsign,
                             const std::filesystem::path& folder, Filter filter)
    : carrier_(std::make_unique<Carrier>(server)),
      station_(Platform{.carrier = carrier_.get()}, folder),
      filter_(std::move(filter)) {
    InitLinks(station_.links);
    station_.links.MyCallsign = callsign;
    station_.links.transport = Transport::Tcp;
    station_.tcpLink.On = true;
}

RemoteStation::~RemoteStation() = default;

void RemoteStation::Hear(const Bytes& kissBytes) {
    // Frames under two bytes, or with a nonzero command nibble (anything but data), are skipped.
    // The filter sees the AX.25 without the KISS type byte. Kept frames are wrapped again, fed to
    // the station's input and processed at once by one KISS pass.
    decoder_.Feed(kissBytes, [&](Bytes frame) {
        if (frame.size() < 2 || (frame[0] & 0x0F) != 0) return;
        const Bytes ax25(frame.begin() + 1, frame.end());
        if (!filter_(ax25)) return;
        AppendKissBytes(station_.links, WrapKissFrame(ax25));
        RunKissPass(station_.links);
    });
}

void RemoteStation::Tick() { ServiceTick(station_); }

void RemoteStation::Call(const std::string& callsign) {
    // Calls, sends and the idle check all work on link 0.
    ConnectToRemote(station_.links, station_.link(0), callsign, {});
}

// Servicing right after queueing sends the text now instead of at the next tick.
void RemoteStation::Send(const std::string& line) {
    QueueTxText(station_.links, station_.link(0), line);
    ServiceTxQueue(station_.links, station_.link(0));
}

bool RemoteStation::Idle() const {
    const auto& c = station_.link(0);
    return c.TxQueue.empty() && c.OutstandingCount == 0 && station_.yapp(0).YappMode == 0;
}
