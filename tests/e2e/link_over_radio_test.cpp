// The link layer against a real AX.25 peer: a headless station on Dire Wolf
// A's KISS port and a remote station scripted over Dire Wolf B's AGW port,
// joined by a real radio channel. Connect either way, text both ways complete
// and in order, polls answered, bit errors survived, a 2.2 peer's SABME, and
// the remote's link to a third station on the same channel left alone.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <regex>

#include "harness/agw_client.h"
#include "harness/frame_description.h"
#include "harness/headless_station.h"
#include "harness/kiss_client.h"
#include "harness/radio_channel.h"
#include "harness/wait_until.h"
#include "support/ax25_frames.h"
#include "support/row_name.h"

namespace {
using namespace std::chrono_literals;

constexpr const char* kStation = "N0CALL-1";
constexpr const char* kRemote = "Q1AB";
constexpr const char* kThird = "Q3XY";
// Well beyond Dire Wolf's PACLEN and within what one AGW frame may carry.
constexpr std::size_t kSegmentedPiece = 1000;

// Numbered lines ending in CR, about `bytes` long, so that a loss, a repeat
// or a swap shows at once.
std::string Lines(const std::string& who, std::size_t bytes) {
    std::string text;
    for (int n = 1; text.size() < bytes; ++n)
        text +=
            who + " line " + std::to_string(n) + ": the quick brown fox jumps over the lazy dog\r";
    return text;
}

enum class Side { Station, Remote };

class LinkOverRadio : public ::testing::Test {
  protected:
    void Start(const RadioChannelOptions& options) {
        channel_ = std::make_unique<RadioChannel>(options);
        remote_ = std::make_unique<AgwClient>(channel_->AgwPortB());
        remote_->Register(kRemote);
        station_ = std::make_unique<HeadlessStation>(channel_->KissPortA(), kStation);
    }

    void TearDown() override {
        if (HasFailure() && station_)
            std::cout << station_->FailureReport() << channel_->Logs();
        station_.reset();
        remote_.reset();
        channel_.reset();
    }

    void Connect(Side caller) {
        if (caller == Side::Station)
            station_->Call(kRemote);
        else
            remote_->Connect(kRemote, kStation);
        ASSERT_TRUE(station_->WaitConnected(20s));
        ASSERT_TRUE(remote_->WaitConnectNotices(1, 10s));
        EXPECT_NE(station_->ConverseText().find(std::string("*** Connected to ") + kRemote),
                  std::string::npos);
    }

    void Disconnect(Side by) {
        if (by == Side::Station)
            station_->Disconnect();
        else
            remote_->Disconnect(kRemote, kStation);
        EXPECT_TRUE(station_->WaitDisconnected(20s));
        EXPECT_TRUE(remote_->WaitDisconnectNotices(1, 10s));
        EXPECT_NE(station_->ConverseText().find(std::string("*** Disconnected from ") + kRemote),
                  std::string::npos);
    }

    struct Exchange {
        std::string toRemote, toStation;
        std::size_t remoteHad, stationHad;
    };

    // Sends `bytes` of text each way at once.
    Exchange StartExchange(std::size_t bytes) {
        Exchange x{Lines(kStation, bytes), Lines(kRemote, bytes),
                   remote_->ReceivedText(kStation).size(), station_->ReceivedText().size()};
        station_->Send(x.toRemote);
        remote_->SendData(kRemote, kStation, x.toStation);
        return x;
    }

    // Checks that both sides got exactly what the other sent.
    void FinishExchange(const Exchange& x, std::chrono::seconds within) {
        EXPECT_TRUE(remote_->WaitReceivedText(x.remoteHad + x.toRemote.size(), within, kStation));
        EXPECT_TRUE(station_->WaitReceivedText(x.stationHad + AsShown(x.toStation).size(), within));
        EXPECT_EQ(remote_->ReceivedText(kStation).substr(x.remoteHad), x.toRemote);
        EXPECT_EQ(station_->ReceivedText().substr(x.stationHad), AsShown(x.toStation));
    }

    void ExchangeText(std::size_t bytes, std::chrono::seconds within) {
        FinishExchange(StartExchange(bytes), within);
    }

    std::unique_ptr<RadioChannel> channel_;
    std::unique_ptr<AgwClient> remote_;
    std::unique_ptr<HeadlessStation> station_;
};

struct SessionCase {
    const char* name;
    Side caller;
    Side hangsUp;
};

void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

class Session : public LinkOverRadio, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(Session, TwoKilobytesEachWayArriveCompleteAndInOrder) {
    Start(RadioChannelOptions{});
    Connect(GetParam().caller);
    ExchangeText(2048, 60s);
    Disconnect(GetParam().hangsUp);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, Session,
    ::testing::Values(SessionCase{"station_calls_remote_hangs_up", Side::Station, Side::Remote},
                      SessionCase{"remote_calls_station_hangs_up", Side::Remote, Side::Station}),
    RowName<::testing::TestParamInfo<SessionCase>>);

struct LostAcknowledgementCase {
    const char* name;
    RadioPath lost;      // the path on which the acknowledgement goes missing
    Side sender;         // who sent the I-frame and waits for it
    const char* poll;    // what the sender's T1 expiry brings
    const char* answer;  // and what keeps the link
};

void PrintTo(const LostAcknowledgementCase& c, std::ostream* os) { *os << c.name; }

class LostAcknowledgement : public LinkOverRadio,
                            public ::testing::WithParamInterface<LostAcknowledgementCase> {};

TEST_P(LostAcknowledgement, PollIsAnsweredTextIsNotRepeatedAndLinkStaysUp) {
    const auto& c = GetParam();
    RadioChannelOptions options;
    options.remote.frack = 1;
    options.remote.retry = 3;
    Start(options);
    Connect(Side::Remote);

    const std::string first = "are you there?\r";
    channel_->relay().LoseNextTransmissions(c.lost, 1);
    if (c.sender == Side::Station)
        station_->Send(first);
    else
        remote_->SendData(kRemote, kStation, first);
    ASSERT_TRUE(WaitUntil([&] { return channel_->relay().PendingLosses(c.lost) == 0; }, 10s));
    ASSERT_TRUE(WaitUntil([&] { return station_->CountFrames(c.poll) > 0; }, 20s));
    EXPECT_TRUE(WaitUntil([&] { return station_->CountFrames(c.answer) > 0; }, 10s));
    EXPECT_TRUE(WaitUntil([&] { return remote_->Outstanding(kRemote, kStation) == 0; }, 10s));

    ExchangeText(300, 30s);
    EXPECT_TRUE(station_->Connected());
    EXPECT_EQ(remote_->DisconnectNotices(), 0);
    const bool fromStation = c.sender == Side::Station;
    EXPECT_EQ(remote_->ReceivedText(), (fromStation ? first : "") + Lines(kStation, 300));
    EXPECT_EQ(station_->ReceivedText(), AsShown((fromStation ? "" : first) + Lines(kRemote, 300)));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LostAcknowledgement,
    ::testing::Values(LostAcknowledgementCase{"remote_polls_station_answers", RadioPath::AtoB,
                                              Side::Remote, "< Q1AB>N0CALL-1 cmd RR R0 P/F",
                                              "> N0CALL-1>Q1AB res RR R1 P/F"},
                      LostAcknowledgementCase{"station_polls_remote_answers", RadioPath::BtoA,
                                              Side::Station, "> N0CALL-1>Q1AB cmd RR R0 P/F",
                                              "< Q1AB>N0CALL-1 res RR R1 P/F"}),
    RowName<::testing::TestParamInfo<LostAcknowledgementCase>>);

TEST_F(LinkOverRadio, BitErrorsOnBothReceiversLoseNoTextAndRepeatNone) {
    // Interop: Dire Wolf 1.6 injects bit errors only in its 1200 baud
    // demodulator; at 9600 -e has no effect.
    RadioChannelOptions options;
    options.baud = 1200;
    options.bitErrorRateA = 1e-4;
    options.bitErrorRateB = 1e-4;
    Start(options);
    Connect(Side::Station);
    ExchangeText(2048, 240s);
    EXPECT_EQ(remote_->DisconnectNotices(), 0);
    // The errors did cost frames: one side or the other had to recover.
    const int recoveries = station_->CountFrames("[<>] \\S+ res REJ") +
                           station_->CountFrames("[<>] \\S+ cmd RR R\\d P/F");
    EXPECT_GT(recoveries, 0);
}

TEST_F(LinkOverRadio, SabmeIsRefusedSoA22PeerConnectsAtItsFirstSabm) {
    RadioChannelOptions options;
    options.remote.maxv22 = 2;
    Start(options);
    Connect(Side::Remote);
    EXPECT_EQ(station_->CountFrames("< Q1AB>N0CALL-1 cmd SABME P/F"), 1);
    EXPECT_EQ(station_->CountFrames("> N0CALL-1>Q1AB res DM P/F"), 1);
    EXPECT_EQ(station_->CountFrames("< Q1AB>N0CALL-1 cmd SABM P/F"), 1);
    EXPECT_EQ(station_->CountFrames("> N0CALL-1>Q1AB res UA P/F"), 1);
}

struct ExtendedCase {
    const char* name;
    Side caller;
    Ax25Version version;
    const char* sabme;  // in the transcript's words
    const char* ua;
    const char* xidAnswer;  // the caller's XID answered
};

void PrintTo(const ExtendedCase& c, std::ostream* os) { *os << c.name; }

class ExtendedLinkOverRadio : public LinkOverRadio,
                              public ::testing::WithParamInterface<ExtendedCase> {};

// "2.2 when called" answers Dire Wolf's SABME with UA; "2.2 first" calls it
// with SABME. Either way the session runs modulo 128 with a window of 7, its
// parameters agreed by the caller's XID.
TEST_P(ExtendedLinkOverRadio, SessionRunsInModulo128) {
    const auto& c = GetParam();
    RadioChannelOptions options;
    options.remote.maxv22 = 2;
    options.remote.maxframe = 7;
    Start(options);
    station_->With([&](Station& s) {
        s.links.parameters.version = c.version;
        s.links.parameters.window = 7;
    });
    Connect(c.caller);
    EXPECT_EQ(station_->CountFrames(c.sabme), 1);
    EXPECT_EQ(station_->CountFrames(c.ua), 1);
    EXPECT_EQ(station_->CountFrames("[<>] \\S+ cmd SABM P/F"), 0);
    bool extended = false;
    station_->With([&](Station& s) { extended = s.link(0).modulo == Modulo::OneTwentyEight; });
    EXPECT_TRUE(extended);
    // Interop: Dire Wolf segments (PID 08) what exceeds its PACLEN (256) on a
    // 2.2 link, so these pieces reach us as segments to put back together.
    const std::string toRemote = Lines(kStation, 2048), toStation = Lines(kRemote, 2048);
    station_->Send(toRemote);
    for (std::size_t at = 0; at < toStation.size(); at += kSegmentedPiece)
        remote_->SendData(kRemote, kStation, toStation.substr(at, kSegmentedPiece));
    EXPECT_TRUE(remote_->WaitReceivedText(toRemote.size(), 240s, kStation));
    EXPECT_TRUE(station_->WaitReceivedText(AsShown(toStation).size(), 240s));
    EXPECT_EQ(remote_->ReceivedText(kStation), toRemote);
    EXPECT_EQ(station_->ReceivedText(), AsShown(toStation));
    EXPECT_EQ(remote_->DisconnectNotices(), 0);
    EXPECT_EQ(station_->CountFrames(c.xidAnswer), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Callers, ExtendedLinkOverRadio,
    ::testing::Values(ExtendedCase{"remote_calls", Side::Remote, Ax25Version::V22WhenCalled,
                                   "< Q1AB>N0CALL-1 cmd SABME P/F", "> N0CALL-1>Q1AB res UA P/F",
                                   "> N0CALL-1>Q1AB res XID P/F"},
                      ExtendedCase{"station_calls", Side::Station, Ax25Version::V22First,
                                   "> N0CALL-1>Q1AB cmd SABME P/F", "< Q1AB>N0CALL-1 res UA P/F",
                                   "< Q1AB>N0CALL-1 res XID P/F"}),
    RowName<::testing::TestParamInfo<ExtendedCase>>);

// A second user of the remote on our side of the channel, scripted frame by
// frame on Dire Wolf A's KISS port beside our station: it hears what the
// remote sends, and only the remote hears what it sends.
class ScriptedStation {
  public:
    ScriptedStation(std::uint16_t kissPort, std::string call)
        : kiss_(kissPort), call_(std::move(call)) {}

    void Send(Marking marking, std::uint8_t control) {
        kiss_.SendData(Ax25(kRemote, call_, marking, control));
    }
    void SendI(int nr, int ns, const std::string& text) {
        kiss_.SendData(Ax25(kRemote, call_, Marking::Command, IControl(nr, ns), 0xF0, text));
    }
    // Waits for a frame heard that begins as described, in the transcript's words.
    bool WaitHeard(const std::string& description, std::chrono::milliseconds timeout) {
        const std::regex described(description);
        return kiss_.WaitForDataFrame(
            [&](const Bytes& f) {
                return std::regex_search(DescribeFrame(f), described,
                                         std::regex_constants::match_continuous);
            },
            timeout);
    }

  private:
    KissClient kiss_;
    std::string call_;
};

// The remote is a node holding a second link, to Q3XY. While our text goes
// both ways, the remote's I-frames, REJ, poll and RRs to Q3XY are on the air
// from the same callsign as its frames to us; none of them may touch our link
// or draw an answer from our station.
TEST_F(LinkOverRadio, RemotesLinkToAThirdStationLeavesOursAlone) {
    RadioChannelOptions options;
    options.remote.frack = 1;  // its poll to Q3XY comes while our text is still moving
    Start(options);
    Connect(Side::Station);
    ScriptedStation third(channel_->KissPortA(), kThird);
    third.Send(Marking::Command, kSABM | kPollFinal);
    ASSERT_TRUE(third.WaitHeard("Q1AB>Q3XY res UA", 20s));
    ASSERT_TRUE(remote_->WaitConnectNotices(2, 10s));

    const Exchange exchange = StartExchange(2048);
    remote_->SendData(kRemote, kThird, "news for Q3XY\r");
    ASSERT_TRUE(third.WaitHeard("Q1AB>Q3XY cmd I R0 S0", 20s));
    third.SendI(0, 1, "ahead of its turn\r");  // N(S) 1 before 0 draws a REJ
    ASSERT_TRUE(third.WaitHeard("Q1AB>Q3XY \\S+ REJ R0", 20s));
    // Its I-frame still unacknowledged, the remote polls Q3XY after T1.
    ASSERT_TRUE(third.WaitHeard("Q1AB>Q3XY cmd RR R0 P/F", 30s));
    third.Send(Marking::Response, SControl(kRR, 1, true));
    third.SendI(1, 0, "first\r");
    third.SendI(1, 1, "second\r");
    ASSERT_TRUE(third.WaitHeard("Q1AB>Q3XY \\S+ RR R2", 20s));
    FinishExchange(exchange, 90s);
    EXPECT_EQ(remote_->ReceivedText(kThird), "first\rsecond\r");

    for (const char* heard : {"< Q1AB>Q3XY cmd I", "< Q1AB>Q3XY \\S+ REJ",
                              "< Q1AB>Q3XY cmd RR R0 P/F", "< Q1AB>Q3XY \\S+ RR R2"})
        EXPECT_GT(station_->CountFrames(heard), 0) << heard;
    // Every answer with F set went to a poll addressed to us.
    EXPECT_EQ(station_->CountFrames("> N0CALL-1>Q1AB res RR R\\d P/F"),
              station_->CountFrames("< Q1AB>N0CALL-1 cmd .*P/F"));
    EXPECT_EQ(remote_->DisconnectNotices(), 0);
    Disconnect(Side::Station);
}

}  // namespace

// A caller that vanishes mid-session holds the only channel no longer than
// T3 + N2 x T1: our polls go unanswered, the link fails, and the next caller,
// refused while it was held, gets in. The vanishing caller is scripted frame by
// frame on Dire Wolf B's KISS port, so that nothing answers for it.
TEST_F(LinkOverRadio, ACallerThatVanishesIsGoneWithinT3AndN2PollsAndTheNextGetsIn) {
    constexpr float kT3 = 10, kT1 = 2;
    constexpr int kN2 = 2;
    constexpr const char* kVanishing = "Q9VAN";
    Start(RadioChannelOptions{});
    station_->With([&](Station& s) {
        s.links.parameters.t3Seconds = kT3;
        s.links.parameters.t1Seconds = kT1;
        s.links.parameters.n2 = kN2;
    });
    KissClient caller(channel_->KissPortB());
    const auto heard = [&](const std::string& description) {
        const std::regex described(description);
        return caller.WaitForDataFrame(
            [&](const Bytes& f) {
                return std::regex_search(DescribeFrame(f), described,
                                         std::regex_constants::match_continuous);
            },
            20s);
    };
    caller.SendData(Ax25(kStation, kVanishing, Marking::Command, kSABM | kPollFinal));
    ASSERT_TRUE(heard("N0CALL-1>Q9VAN res UA"));
    const auto lastWord = std::chrono::steady_clock::now();
    caller.SendData(Ax25(kStation, kVanishing, Marking::Command, IControl(0, 0), 0xF0, "bye\r"));
    ASSERT_TRUE(heard("N0CALL-1>Q9VAN \\S+ RR R1"));

    remote_->Connect(kRemote, kStation);
    ASSERT_TRUE(remote_->WaitDisconnectNotices(1, 20s)) << "refused while the channel is held";
    // Interop: Dire Wolf calls with SABME first and falls back to SABM at once;
    // that SABM, within the second of the SABME's DM, is answered at its retry.
    EXPECT_GE(station_->CountFrames("> N0CALL-1>Q1AB res DM"), 1);
    EXPECT_EQ(station_->CountFrames("> N0CALL-1>Q1AB res UA"), 0);

    const std::string failed = "*** Link failed - no answer from Q9VAN";
    ASSERT_TRUE(station_->WaitUntil(
        [&](const Station&, const RecordingOutput& out) {
            return out.All("converse").find(failed) != std::string::npos;
        },
        60s));
    const std::chrono::duration<double> held = std::chrono::steady_clock::now() - lastWord;
    // Ticks of 100 ms and the frames' air time at 9600 baud are within the margin.
    EXPECT_LE(held.count(), kT3 + kN2 * kT1 + 2.0);
    EXPECT_GE(held.count(), kT3 + kN2 * kT1 - 0.5);
    EXPECT_EQ(station_->CountFrames("> N0CALL-1>Q9VAN cmd RR R1 P/F"), kN2);

    remote_->Connect(kRemote, kStation);
    ASSERT_TRUE(station_->WaitConnected(20s));
    ASSERT_TRUE(remote_->WaitConnectNotices(1, 10s));
    ExchangeText(300, 30s);
    Disconnect(Side::Station);
}
