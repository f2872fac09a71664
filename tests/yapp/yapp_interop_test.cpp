// YAPP against stations of other programs, played by scripted peers that take
// and answer one packet at a time with a window of 1: our sender at k = 4 to
// such a receiver, and such a sender to our receiver at k = 4. Neither side
// waits for a poll: every I-frame is acknowledged without one, and no station
// has more frames in flight than its window.
#include <gtest/gtest.h>

#include "link/link.h"
#include "link/received_acknowledgement.h"
#include "support/plain_station.h"
#include "support/random_bytes.h"
#include "support/sent_frames.h"
#include "support/sim_channel.h"
#include "support/temp_folder.h"
#include "yapp/yapp_sender.h"

namespace {

void Append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

// Takes the packets of the byte stream one at a time, each answer in an
// I-frame of its own.
class PlainYappReceiver {
  public:
    explicit PlainYappReceiver(PlainStation& station) : station_(station) {
        station.onInfo = [this](const Bytes& info) {
            Append(buffer_, info);
            while (const std::size_t length = PacketLength()) {
                const Bytes packet(buffer_.begin(), buffer_.begin() + length);
                buffer_.erase(buffer_.begin(), buffer_.begin() + length);
                Handle(packet);
            }
        };
    }
    Bytes file;
    bool done = false;

  private:
    // 0 while the packet in front is not complete.
    std::size_t PacketLength() const {
        if (buffer_.size() < 2) return 0;
        std::size_t length = 2;
        if (buffer_[0] == 0x01) length += buffer_[1];
        if (buffer_[0] == 0x02) length += buffer_[1] ? buffer_[1] : 256;
        return buffer_.size() >= length ? length : 0;
    }
    void Handle(const Bytes& packet) {
        switch (packet[0]) {
            case 0x05:  // SI
                return station_.Send({0x06, 0x01});
            case 0x01:  // HD
                return station_.Send({0x06, 0x02});
            case 0x02:  // DT
                return Append(file, Bytes(packet.begin() + 2, packet.end()));
            case 0x03:  // EF
                return station_.Send({0x06, 0x03});
            case 0x04:  // ET
                done = true;
                return station_.Send({0x06, 0x04});
        }
    }
    PlainStation& station_;
    Bytes buffer_;
};

// Sends the file in data packets of 128 bytes, each in an I-frame of its own,
// and EF and ET in frames of their own.
class PlainYappSender {
  public:
    PlainYappSender(PlainStation& station, const std::string& name, const Bytes& file)
        : station_(station), name_(name), file_(file) {
        station.onInfo = [this](const Bytes& info) {
            if (info.size() >= 2 && info[0] == 0x06) Answered(info[1]);
        };
    }
    void Start() { station_.Send({0x05, 0x01}); }
    bool done = false;

  private:
    void Answered(std::uint8_t ack) {
        if (ack == 0x01) {
            const std::string fields = name_ + '\0' + std::to_string(file_.size()) + '\0';
            Bytes header{0x01, static_cast<std::uint8_t>(fields.size())};
            Append(header, ToBytes(fields));
            station_.Send(header);
        } else if (ack == 0x02) {
            for (std::size_t at = 0; at < file_.size(); at += 128) {
                const std::size_t n = std::min<std::size_t>(128, file_.size() - at);
                Bytes packet{0x02, static_cast<std::uint8_t>(n)};
                Append(packet, Bytes(file_.begin() + at, file_.begin() + at + n));
                station_.Send(packet);
            }
            station_.Send({0x03, 0x01});
        } else if (ack == 0x03) {
            station_.Send({0x04, 0x01});
        } else if (ack == 0x04) {
            done = true;
        }
    }
    PlainStation& station_;
    std::string name_;
    Bytes file_;
};

int Polls(const TestStation& t) {
    int polls = 0;
    for (const SentFrame& f : DecodeKissFrames(t.carrier.written))
        polls += f.IsRR() && f.command && f.PF();
    return polls;
}

struct PlainRemote {
    TempFolder temp;
    SimChannel channel{
        "N0CALL", "Q1AB", {.baud = 1200, .stepSeconds = 0.01, .folder = temp.path()}};
    // A station at our defaults but for its window: T1 4 s.
    PlainStation remote{"Q1AB", "N0CALL", 1, 4.0};
    TestStation& ours = channel.a;
    const std::string content = RandomBytes(2000, 9);

    explicit PlainRemote(int k) {
        channel.Replace(channel.b, remote);
        ours.s.links.parameters.window = k;
        // So that T1 waits out a window's own air time at 1200 baud.
        ours.s.links.parameters.adaptiveT1 = true;
        EXPECT_TRUE(channel.Call(ours, "Q1AB"));
    }
};

TEST(YappInterop, OurSenderWithAWindowToAPlainReceiver) {
    PlainRemote run(4);
    PlainYappReceiver receiver(run.remote);
    run.temp.Write("FILE.BIN", run.content);
    YappStartSend(run.ours.s, 0, (run.temp / "FILE.BIN").string());
    ASSERT_TRUE(run.channel.RunUntil([&] { return run.ours.s.yapp(0).YappMode == 0; }, 600))
        << run.ours.out.All("converse");
    run.channel.Run(10);
    EXPECT_TRUE(receiver.done);
    EXPECT_EQ(receiver.file, ToBytes(run.content));
    EXPECT_EQ(run.remote.polls, 0) << "the receiver waited for the acknowledgement of its AF";
    EXPECT_EQ(Polls(run.ours), 0);
}

// Seconds from the send-init to the sender's end.
double ReceiveFromAPlainSender(int k) {
    PlainRemote run(k);
    PlainYappSender sender(run.remote, "FILE.BIN", ToBytes(run.content));
    const double start = run.channel.Elapsed();
    sender.Start();
    EXPECT_TRUE(run.channel.RunUntil([&] { return sender.done; }, 600))
        << run.ours.out.All("converse");
    const double seconds = run.channel.Elapsed() - start;
    EXPECT_EQ(run.remote.polls, 0);
    EXPECT_EQ(Polls(run.ours), 0);
    EXPECT_EQ(run.temp.Read("a/Received/FILE.BIN"), run.content);
    return seconds;
}

// As fast as our receiver at k = 1 but for one wait, the first, before the
// link has seen that the sender stops after every frame.
TEST(YappInterop, APlainSenderToOurReceiverWithAWindow) {
    const double one = ReceiveFromAPlainSender(1);
    EXPECT_LE(ReceiveFromAPlainSender(4), one + AcknowledgementDelay(Link{}) + 0.1);
}

}  // namespace
