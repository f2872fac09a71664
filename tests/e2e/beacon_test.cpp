// The beacon over a real radio channel: the station's KISS bytes go to Dire
// Wolf instance A over TCP, and the remote station on instance B hears the UI
// frame to CQ with the four lines exactly as built.
#include "terminal/beacon.h"

#include <gtest/gtest.h>

#include "harness/agw_client.h"
#include "harness/frame_description.h"
#include "harness/radio_channel.h"
#include "harness/tcp_connection.h"
#include "link/connection.h"
#include "link/service_tick.h"
#include "station/station.h"
#include "station/station_tick.h"
#include "support/ax25_frames.h"
#include "support/fakes.h"
#include "support/hex.h"

namespace {
using namespace std::chrono_literals;

// The TCP carrier reduced to what the beacon needs: bytes written unchanged.
class TcpCarrier : public KissCarrier {
  public:
    explicit TcpCarrier(std::uint16_t port) : tcp_(port, [](const Bytes&) {}) {}
    bool IsTcpConnected() const override { return tcp_.IsOpen(); }
    bool IsSerialOpen() const override { return false; }
    void KISS_SendBytes(const Bytes& bytes) override { tcp_.Send(bytes); }
    int SerialBytesWaiting() const override { return 0; }
    Bytes ReadSerialBytes() override { return {}; }
    void WriteSerialText(const std::string&) override {}

  private:
    TcpConnection tcp_;
};

TEST(BeaconOverRadio, RemoteHearsTheUiFrameToCqWithTheFourLines) {
    RadioChannel channel;
    AgwClient remote(channel.AgwPortB());
    remote.ToggleRawFrames();
    TcpCarrier carrier(channel.KissPortA());
    FakeClock clock;
    clock.now = 12 * 3600;
    Station s(Platform{.clock = &clock, .carrier = &carrier});
    InitLinks(s.links);
    s.links.MyCallsign = "N0CALL-7";
    s.links.transport = Transport::Tcp;

    ASSERT_EQ(ToggleBeacon(s, "1"), "Beacon ON");
    clock.Advance(0.1f);
    ServiceTick(s);
    BeaconTick(s);

    Bytes expected = Hex("86 A2 40 40 40 40 60 9C 60 86 82 98 98 6F 03 F0");
    const std::string lines =
        "N0CALL Packet Terminal\r\n"
        "Connect: N0CALL-7\r\n"
        "If Not Available Connect to QD4KZB-11 Packet Mail Server to leave a packet mail or text "
        "message\r\n"
        "If you connect but I don't answer Please leave a Packet Mail here or a text message "
        "at :N0CALL-3\r\n";
    expected.insert(expected.end(), lines.begin(), lines.end());
    EXPECT_TRUE(remote.WaitFrame(
        'K', [&](const AgwFrame& f) { return Bytes(f.data.begin() + 1, f.data.end()) == expected; },
        15s))
        << DescribeFrames(remote.RawFrames()) << channel.Logs();
}

}  // namespace
