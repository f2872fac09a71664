// The YAPP receive limits in the per-user store: defaults, stored texts read
// within their limits, and a round trip through saving.
#include "setup/yapp_receive_settings.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace {

TEST(YappReceiveSettings, StoredTextsReadWithinTheLimits) {
    const struct {
        const char* largest;  // nullptr: nothing stored
        const char* kept;
        std::int32_t largestKB, keptMB;
    } rows[] = {
        {nullptr, nullptr, 0, 50},  // no limit but the disk, 50 MB kept
        {" 64 ", "0", 64, 0},      {"-5", "x", 0, 50},
        {"2.5", "", 0, 50},        {"99999999", "99999999", 2097151, 1000000},
    };
    for (const auto& row : rows) {
        InMemoryUserSettings store;
        if (row.largest) store.Save("Yapp", "LargestFileKB", row.largest);
        if (row.kept) store.Save("Yapp", "FreeSpaceKeptMB", row.kept);
        const YappReceiveLimits limits = ReadYappReceiveLimits(store);
        EXPECT_EQ(limits.largestFileKB, row.largestKB) << (row.largest ? row.largest : "none");
        EXPECT_EQ(limits.freeSpaceKeptMB, row.keptMB) << (row.kept ? row.kept : "none");
    }
}

TEST(YappReceiveSettings, SavedLimitsReadBack) {
    InMemoryUserSettings store;
    SaveYappReceiveLimits(store, {300, 10});
    const YappReceiveLimits limits = ReadYappReceiveLimits(store);
    EXPECT_EQ(limits.largestFileKB, 300);
    EXPECT_EQ(limits.freeSpaceKeptMB, 10);
}

}  // namespace
