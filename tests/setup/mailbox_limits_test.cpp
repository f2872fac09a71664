// The mailbox limits in the per-user store: defaults, stored texts read within
// their limits, and a round trip through saving.
#include "setup/mailbox_limits.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace {

TEST(MailboxLimits, StoredTextsReadWithinTheLimits) {
    const struct {
        const char* name;
        const char* stored;  // the same text under every key; nullptr: nothing stored
        MailboxLimits read;
    } rows[] = {
        {"defaults", nullptr, {10, 32, 200, 10}},
        {"numbers with blanks", " 5 ", {5, 5, 5, 5}},
        {"zero: never, no limit; a message keeps one", "0", {0, 1, 0, 0}},
        {"negative", "-5", {0, 1, 0, 0}},
        {"not a number", "x", {10, 32, 200, 10}},
        {"not whole", "2.5", {10, 32, 200, 10}},
        {"not finite", "inf", {10, 32, 200, 10}},
        {"too large", "99999999", {720, 65536, 100000, 1000000}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        InMemoryUserSettings store;
        if (row.stored)
            for (const char* key :
                 {"IdleMinutes", "LargestMessageKB", "MostMessages", "LargestFolderMB"})
                store.Save("PersonalMailbox", key, row.stored);
        const MailboxLimits limits = ReadMailboxLimits(store);
        EXPECT_EQ(limits.idleMinutes, row.read.idleMinutes);
        EXPECT_EQ(limits.largestMessageKB, row.read.largestMessageKB);
        EXPECT_EQ(limits.mostMessages, row.read.mostMessages);
        EXPECT_EQ(limits.largestFolderMB, row.read.largestFolderMB);
    }
}

TEST(MailboxLimits, SavedLimitsReadBack) {
    InMemoryUserSettings store;
    SaveMailboxLimits(store, {3, 64, 50, 2});
    EXPECT_EQ(store.Get("PersonalMailbox", "IdleMinutes", ""), "3");
    const MailboxLimits limits = ReadMailboxLimits(store);
    EXPECT_EQ(limits.idleMinutes, 3);
    EXPECT_EQ(limits.largestMessageKB, 64);
    EXPECT_EQ(limits.mostMessages, 50);
    EXPECT_EQ(limits.largestFolderMB, 2);
}

}  // namespace
