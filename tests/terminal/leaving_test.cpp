// Leaving the air tells every connected remote before the carrier closes: a
// running YAPP transfer gets CN, every session DISC; the heard list is saved.
#include "terminal/leaving.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/ax25_codec.h"
#include "setup/user_setting_keys.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"
#include "yapp/yapp_packets.h"

namespace {

constexpr auto Cmd = Marking::Command;

TEST(LeavingTheAir, EveryConnectedRemoteIsToldAndTheHeardListSaved) {
    TestStation t;
    t.s.links.Count = 3;
    t.Connect("Q1AB");
    t.Receive(Ax25("N0CALL", "Q1CD", Cmd, kSABM | kPollFinal));
    t.s.yapp(1).YappMode = 2;  // a transfer runs on channel 2; channel 3 is idle
    t.Sent();

    LeaveTheAir(t.s);

    const Bytes cancel = BuildYappCancel("Station closing");
    EXPECT_EQ(t.Sent(),
              (std::vector<std::string>{ToHex(Ax25("Q1AB", "N0CALL", Cmd, kDISC | kPollFinal)),
                                        ToHex(Ax25("Q1CD", "N0CALL", Cmd, IControl(0, 0), 0xF0,
                                                   std::string(cancel.begin(), cancel.end()))),
                                        ToHex(Ax25("Q1CD", "N0CALL", Cmd, kDISC | kPollFinal))}));
    EXPECT_NE(t.settings.Get(user_keys::kHeardList, user_keys::kStations, "").find("Q1CD"),
              std::string::npos);
}

}  // namespace
