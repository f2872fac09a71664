// Connections through a digipeater on the real radio channel: our station on
// Dire Wolf A's KISS port, the digipeater RELAY and the remote station Q1AB
// behind it on B's KISS port. The remote hears our frames directly and
// repeated; we hear its frames directly and repeated. Each frame must act
// once, in its repeated copy: text arrives exactly once and in order.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "harness/headless_station.h"
#include "harness/radio_channel.h"
#include "harness/scripted_digipeater.h"
#include "harness/wait_until.h"
#include "support/row_name.h"
#include "terminal/converse_input.h"

namespace {
using namespace std::chrono_literals;

constexpr const char* kStation = "N0CALL-1";
constexpr const char* kRemote = "Q1AB";

struct CallCase {
    const char* name;
    bool stationCalls;
    const char* command;  // the caller's C command
};

void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }

class DigipeaterOverRadio : public ::testing::TestWithParam<CallCase> {
  protected:
    void SetUp() override {
        channel_ = std::make_unique<RadioChannel>();
        // At 9600 baud a frame of this test is on the air within about 0.2 s.
        digipeater_ = std::make_unique<ScriptedDigipeater>(channel_->KissPortB(), "RELAY", 400ms);
        remote_ = std::make_unique<HeadlessStation>(digipeater_->Port(), kRemote);
        station_ = std::make_unique<HeadlessStation>(channel_->KissPortA(), kStation);
    }

    void TearDown() override {
        if (HasFailure())
            std::cout << "Frames at the station (> sent, < heard):\n"
                      << station_->Transcript() << "Frames at the remote:\n"
                      << remote_->Transcript() << "Station's converse pane:\n"
                      << station_->ConverseText() << "\n"
                      << channel_->Logs();
        station_.reset();
        remote_.reset();
        digipeater_.reset();
        channel_.reset();
    }

    std::unique_ptr<RadioChannel> channel_;
    std::unique_ptr<ScriptedDigipeater> digipeater_;
    std::unique_ptr<HeadlessStation> remote_, station_;
};

TEST_P(DigipeaterOverRadio, CallThroughTheDigipeaterAndTalkBothWays) {
    const auto& c = GetParam();
    HeadlessStation& caller = c.stationCalls ? *station_ : *remote_;
    caller.With([&](Station& s) { HandleLocalCommand(s, 0, c.command); });
    ASSERT_TRUE(station_->WaitConnected(20s));
    ASSERT_TRUE(remote_->WaitConnected(10s));

    const std::string toRemote = "hello from N0CALL-1\rthrough the digipeater\r";
    const std::string toStation = "hello from Q1AB\rthe way back\r";
    station_->Send(toRemote);
    remote_->Send(toStation);
    EXPECT_TRUE(remote_->WaitReceivedText(AsShown(toRemote).size(), 30s));
    EXPECT_TRUE(station_->WaitReceivedText(AsShown(toStation).size(), 30s));
    station_->Disconnect();
    EXPECT_TRUE(station_->WaitDisconnected(20s));
    EXPECT_TRUE(remote_->WaitDisconnected(10s));

    EXPECT_EQ(remote_->ReceivedText(), AsShown(toRemote));
    EXPECT_EQ(station_->ReceivedText(), AsShown(toStation));
    // Every frame of ours went through RELAY; we heard the remote's frames
    // both before and after RELAY repeated them.
    EXPECT_EQ(station_->CountFrames("> \\S+ "),
              station_->CountFrames("> N0CALL-1>Q1AB via RELAY "));
    EXPECT_GT(station_->CountFrames("< Q1AB>N0CALL-1 via RELAY cmd I "), 0);
    EXPECT_GT(station_->CountFrames("< Q1AB>N0CALL-1 via RELAY\\* cmd I "), 0);
    EXPECT_GT(digipeater_->RepeatedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Callers, DigipeaterOverRadio,
                         ::testing::Values(CallCase{"station_calls_remote", true, "C Q1AB V RELAY"},
                                           CallCase{"remote_calls_station", false,
                                                    "c n0call-1 via relay"}),
                         RowName<::testing::TestParamInfo<CallCase>>);

}  // namespace
