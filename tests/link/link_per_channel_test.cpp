// Two links of one link layer driven side by side, with no station around
// them: each keeps its own state, answers its own remote, and every report
// names its own channel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/ax25_codec.h"
#include "link/connection.h"
#include "link/frame_dispatcher.h"
#include "link/information_transfer.h"
#include "link/link_layer.h"
#include "support/ax25_frames.h"
#include "support/fakes.h"
#include "support/hex.h"

namespace {

// Drives a LinkLayer of two channels directly, feeding received frames through ProcessAx25Frame
// and outgoing text through QueueTxText and ServiceTxQueue. Q1AB's SABM takes channel 0 and Q1CD's
// takes channel 1. The test checks that each report names its own channel, lists the frames
// written to the fake carrier once their KISS framing is removed, and checks each link's session
// and receive sequence.
constexpr auto Cmd = Marking::Command;
constexpr auto Rsp = Marking::Response;

// Keeps connection, text, queued-text and end events as "channel: what" lines and answers every
// other event with a fixed value; Called treats only N0CALL as the station, so a frame to any
// other destination is called by nobody.
struct Reports final : LinkEvents {
    std::vector<std::string> said;

    void FrameHeard(HeardFrame&&) override {}
    CalledParty Called(int, const std::string& destination, const std::string&) override {
        return destination == "N0CALL" ? CalledParty::Station : CalledParty::Nobody;
    }
    int ChannelInView() override { return 0; }
    void Connected(int channel, LinkOpening) override { Say(channel, "connected"); }
    void TextReceived(int channel, const std::string& text) override { Say(channel, text); }
    void TextQueued(int channel, const std::string& text) override {
        Say(channel, "queued " + text);
    }
    bool Acknowledged(int) override { return false; }
    void Ended(int channel) override { Say(channel, "ended"); }
    void Reset(int) override {}
    PeerDialect KnownDialect(const std::string&) override { return {}; }
    void DialectLearned(const std::string&, const PeerDialect&) override {}
    void TestAnswered(const std::string&, const Bytes&) override {}
    bool TransferRunning(int) override { return false; }
    bool TransferTakesInformation(int, const Bytes&) override { return false; }
    void TransferAcknowledged(int, bool) override {}
    bool TransferTakesReject(int) override { return false; }

  private:
    void Say(int channel, const std::string& what) {
        said.push_back(std::to_string(channel) + ": " + what);
    }
};

TEST(LinkPerChannel, TwoLinksSideBySideEachWithItsOwnEvents) {
    FakeClock time;
    HeldClock clock(time);
    FakeCarrier carrier;
    RecordingOutput out;
    Reports reports;
    LinkLayer layer(clock, carrier, out, reports);
    layer.Count = 2;
    layer.MyCallsign = "N0CALL";
    // With Transport::None nothing reaches carrier.written, so a transport must be set for the
    // sent frames to be checked.
    layer.transport = Transport::Tcp;
    InitLinks(layer);

    ProcessAx25Frame(layer, Ax25("N0CALL", "Q1AB", Cmd, kSABM | kPollFinal));
    ProcessAx25Frame(layer, Ax25("N0CALL", "Q1CD", Cmd, kSABM | kPollFinal));
    // Channel 1's first I-frame (N(S) 0) is reported with its CR shown as CR LF and answered with
    // RR N(R) 1.
    ProcessAx25Frame(layer, Ax25("N0CALL", "Q1CD", Cmd, IControl(0, 0), 0xF0, "for two\r"));
    QueueTxText(layer, layer[0], "for one\r");
    // Queueing reports the text at once; servicing then sends it as I-frame N(S) 0 on channel 0
    // only.
    ServiceTxQueue(layer, layer[0]);
    // The DISC is answered with UA and ends channel 0, leaving channel 1 connected.
    ProcessAx25Frame(layer, Ax25("N0CALL", "Q1AB", Cmd, kDISC | kPollFinal));

    EXPECT_EQ(reports.said,
              (std::vector<std::string>{"0: connected", "1: connected", "1: for two\r\n",
                                        "0: queued for one\r", "0: ended"}));
    std::vector<std::string> sent;
    // Unkiss removes the KISS framing so each written frame compares as plain AX.25.
    for (const Bytes& kiss : carrier.written) sent.push_back(ToHex(Unkiss(kiss)));
    EXPECT_EQ(sent, (std::vector<std::string>{
                        ToHex(Ax25("Q1AB", "N0CALL", Rsp, kUA | kPollFinal)),
                        ToHex(Ax25("Q1CD", "N0CALL", Rsp, kUA | kPollFinal)),
                        ToHex(Ax25("Q1CD", "N0CALL", Cmd, SControl(kRR, 1))),
                        ToHex(Ax25("Q1AB", "N0CALL", Cmd, IControl(0, 0), 0xF0, "for one\r")),
                        ToHex(Ax25("Q1AB", "N0CALL", Rsp, kUA | kPollFinal))}));
    EXPECT_FALSE(layer[0].SessionActive);
    EXPECT_TRUE(layer[1].SessionActive);
    // Channel 1 took one I-frame, so its V(R) is 1; channel 0 received none and stays at 0.
    EXPECT_EQ(layer[1].RecvSeq, 1);
    EXPECT_EQ(layer[0].RecvSeq, 0);
    EXPECT_NE(out.AllOn("converse", 0).find("*** Disconnected from Q1AB"), std::string::npos);
    EXPECT_EQ(out.AllOn("converse", 1), "\r\n*** Connected to Q1CD\r\n");
}

}  // namespace
