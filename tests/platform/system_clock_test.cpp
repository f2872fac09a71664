// Time-outs follow the machine's monotonic clock: a wall clock set an hour on
// (daylight saving, the operator) moves the date and time shown and fires no
// time-out.
#include <gtest/gtest.h>

#include <chrono>

#include "link/connection.h"
#include "platform/clock.h"
#include "station/station.h"
#include "station/station_tick.h"
#include "support/fakes.h"

namespace {

using namespace std::chrono;

struct MovableClocks {
    steady_clock::time_point steady{hours(100)};
    system_clock::time_point wall{sys_days{year{2026} / 3 / 29} + hours(0) + minutes(59)};
    SystemClock clock{[this] { return steady; }, [this] { return wall; }};
};

TEST(SystemClock, AWallClockJumpMovesTheTimeShownAndNotTheSeconds) {
    MovableClocks c;
    const float before = c.clock.Seconds();
    const int hourBefore = c.clock.Now().hour;
    c.wall += hours(1);
    c.steady += milliseconds(500);
    EXPECT_NEAR(c.clock.Seconds() - before, 0.5f, 0.01f);
    EXPECT_EQ((c.clock.Now().hour - hourBefore + 24) % 24, 1);
}

TEST(SystemClock, AWallClockJumpFiresNoTimeOut) {
    MovableClocks c;
    FakeCarrier carrier;
    Station s(Platform{.clock = &c.clock, .carrier = &carrier});
    s.links.MyCallsign = "N0CALL";
    s.links.transport = Transport::Tcp;
    InitLinks(s.links);
    ConnectToRemote(s.links, s.link(0), "Q1AB", {});
    ASSERT_EQ(carrier.written.size(), 1u);

    for (auto jump : {hours(1), -hours(2), hours(24)}) {
        c.wall += jump;
        c.steady += milliseconds(100);
        ServiceTick(s);
    }
    EXPECT_EQ(carrier.written.size(), 1u) << "no SABM repeated for a jump of the wall clock";
    c.steady += seconds(3);
    ServiceTick(s);
    EXPECT_EQ(carrier.written.size(), 2u) << "the SABM is repeated 3 s on, by the monotonic clock";
}

}  // namespace
