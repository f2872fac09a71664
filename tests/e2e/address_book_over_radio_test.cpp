// A call from the address book through a node on the air: a headless station
// on Dire Wolf A calls an entry whose script leads on to a BBS, and a node
// scripted over Dire Wolf B's AGW port answers "C BBS" as a two-hop node
// would. The script reaches the BBS on every try despite bit errors, and a
// node's "Failure with BBS" stops it at once.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "harness/agw_client.h"
#include "harness/headless_station.h"
#include "harness/radio_channel.h"
#include "harness/wait_until.h"
#include "station/station.h"
#include "terminal/converse_input.h"

namespace {
using namespace std::chrono_literals;

constexpr const char* kStation = "N0CALL-1";
constexpr const char* kNode = "NODE1";

class AddressBookOverRadio : public ::testing::Test {
  protected:
    void SetUp() override {
        // Interop: Dire Wolf 1.6 injects bit errors only in its 1200 baud demodulator.
        RadioChannelOptions options;
        options.baud = 1200;
        options.bitErrorRateA = 1e-4;
        options.bitErrorRateB = 1e-4;
        channel_ = std::make_unique<RadioChannel>(options);
        node_ = std::make_unique<AgwClient>(channel_->AgwPortB());
        node_->Register(kNode);
        station_ = std::make_unique<HeadlessStation>(channel_->KissPortA(), kStation);
        station_->With([](Station& s) {
            s.addressBook.Put({.name = "bbs",
                               .callsign = kNode,
                               .script = "send C BBS\nwait for Connected to BBS (30)\n"
                                         "wait for BBS> (30)\nsend L"});
        });
    }

    void TearDown() override {
        if (HasFailure() && station_)
            std::cout << station_->FailureReport() << channel_->Logs();
        station_.reset();
        node_.reset();
        channel_.reset();
    }

    // The node's received text holds `text` after what it had before this call.
    bool NodeHears(const std::string& text, std::size_t from) {
        return WaitUntil(
            [&] { return node_->ReceivedText(kStation).find(text, from) != std::string::npos; },
            60s);
    }

    // The converse pane holds the line `times` times.
    bool StationShows(const std::string& line, std::chrono::milliseconds within = 60s,
                      int times = 1) {
        return station_->WaitUntil(
            [&](const Station&, const RecordingOutput& out) {
                const std::string shown = out.All("converse");
                int found = 0;
                for (auto at = shown.find(line); at != std::string::npos;
                     at = shown.find(line, at + 1))
                    ++found;
                return found >= times;
            },
            within);
    }

    void CallEntry() {
        station_->With([](Station& s) { HandleLocalCommand(s, 0, "C bbs"); });
        ASSERT_TRUE(station_->WaitConnected(30s));
    }

    std::unique_ptr<RadioChannel> channel_;
    std::unique_ptr<AgwClient> node_;
    std::unique_ptr<HeadlessStation> station_;
};

TEST_F(AddressBookOverRadio, ScriptReachesTheBbsOnEveryTry) {
    constexpr int kTries = 10;
    for (int n = 1; n <= kTries; ++n) {
        SCOPED_TRACE("try " + std::to_string(n));
        const std::size_t heard = node_->ReceivedText(kStation).size();
        CallEntry();
        ASSERT_TRUE(NodeHears("C BBS\r", heard));
        node_->SendData(kNode, kStation, "Connected to BBS\r");
        node_->SendData(kNode, kStation, "Welcome\rBBS>\r");
        ASSERT_TRUE(NodeHears("L\r", heard));
        ASSERT_TRUE(StationShows("*** Script step 4: send L\r\n*** Script done", 60s, n));
        station_->Disconnect();
        ASSERT_TRUE(station_->WaitDisconnected(30s));
        ASSERT_TRUE(node_->WaitDisconnectNotices(n, 30s));
        station_->With(
            [](Station& s) { EXPECT_EQ(s.addressBook.Find("bbs")->lastResult, "Connected"); });
    }
}

TEST_F(AddressBookOverRadio, FailureFromTheNodeStopsTheScriptAtOnce) {
    CallEntry();
    ASSERT_TRUE(NodeHears("C BBS\r", 0));
    node_->SendData(kNode, kStation, "Failure with BBS\r");
    ASSERT_TRUE(station_->WaitUntil(
        [](const Station&, const RecordingOutput& out) {
            return out.All("received").find("Failure with BBS") != std::string::npos;
        },
        30s));
    // Heard and stopped within a second, long before the wait's 30 s run out.
    EXPECT_TRUE(
        StationShows("*** Script stopped at step 2 (wait for Connected to BBS (30 s)): "
                     "Failure received",
                     1s));
    station_->With([](Station& s) {
        EXPECT_EQ(s.addressBook.Find("bbs")->lastResult, "Script stopped at step 2");
    });
    EXPECT_TRUE(station_->Connected());
    EXPECT_EQ(node_->ReceivedText(kStation).find("L\r"), std::string::npos);
}

}  // namespace
