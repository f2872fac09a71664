// A fresh station starts in the state the program starts in.
#include "station/station.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

TEST(Station, StartsIdleWithDefaultColours) {
    Station s;
    EXPECT_FALSE(s.link(0).SessionActive);
    EXPECT_EQ(s.link(0).MaxOutstanding, 1);
    EXPECT_EQ(s.display.ConverseReceiveColor, 16711680u);
    EXPECT_EQ(s.links.transport, Transport::None);
    // Unset services are harmless.
    s.out().AppendMonitorLine("x");
    s.carrier().KISS_SendBytes({1, 2});
}
