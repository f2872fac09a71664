// The link parameters in the per-user store: defaults, limits, and a round trip
// through saving.
#include "setup/link_settings.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/non_finite_texts.h"

namespace {

TEST(LinkSettings, NothingStoredIsOneFrameAndAFixedFourSecondT1) {
    InMemoryUserSettings store;
    const LinkParameters p = ReadLinkParameters(store);
    EXPECT_EQ(p.window, 1);
    EXPECT_EQ(p.textField, 200u);
    EXPECT_EQ(p.yappField, 128u);
    EXPECT_FLOAT_EQ(p.t1Seconds, 4.0f);
    EXPECT_EQ(p.n2, 10);
    EXPECT_FALSE(p.adaptiveT1);
    EXPECT_EQ(p.sendQueueBytes, 65536u);
    EXPECT_EQ(p.callerChannels, 2);
    EXPECT_EQ(p.channelBitRate, 0);
    EXPECT_EQ(p.version, Ax25Version::V20Only);
}

// The version's text, and the window and fields it allows.
TEST(LinkSettings, TheVersionSetsTheLimitsOfTheWindowAndFields) {
    const struct {
        const char* text;
        Ax25Version version;
        int window;
        std::size_t field;
    } rows[] = {{"2.0", Ax25Version::V20Only, 7, 256},
                {"2.2 when called", Ax25Version::V22WhenCalled, 32, 2048},
                {"2.2 first", Ax25Version::V22First, 32, 2048},
                {"2.2", Ax25Version::V20Only, 7, 256},
                {"", Ax25Version::V20Only, 7, 256}};
    for (const auto& row : rows) {
        InMemoryUserSettings store;
        store.Save("Link", "Version", row.text);
        for (const char* key : {"Window", "TextField", "YappField"})
            store.Save("Link", key, "9999");
        const LinkParameters p = ReadLinkParameters(store);
        EXPECT_EQ(p.version, row.version) << row.text;
        EXPECT_EQ(p.window, row.window) << row.text;
        EXPECT_EQ(p.textField, row.field) << row.text;
        EXPECT_EQ(p.yappField, row.field) << row.text;
        if (row.version == Ax25Version::V20Only) continue;
        SaveLinkParameters(store, p);
        EXPECT_EQ(store.Get("Link", "Version", ""), row.text);
    }
}

// Each stored text and what the window reads from it.
TEST(LinkSettings, StoredTextsReadWithinTheLimits) {
    const struct {
        const char* text;
        int window;
    } rows[] = {{"4", 4}, {" 7 ", 7}, {"0", 1}, {"8", 7}, {"-3", 1}, {"k", 1}, {"", 1}, {"2.5", 1}};
    for (const auto& row : rows) {
        InMemoryUserSettings store;
        store.Save("Link", "Window", row.text);
        EXPECT_EQ(ReadLinkParameters(store).window, row.window) << '"' << row.text << '"';
    }
    InMemoryUserSettings store;
    for (const auto& [key, value] : {std::pair{"TextField", "9999"},
                                     {"YappField", "3"},
                                     {"T1", "0.2"},
                                     {"N2", "99"},
                                     {"AdaptiveT1", "yes"},
                                     {"SendQueueKB", "99999"},
                                     {"CallerChannels", "0"},
                                     {"ChannelBitRate", "-1200"}})
        store.Save("Link", key, value);
    const LinkParameters p = ReadLinkParameters(store);
    EXPECT_EQ(p.callerChannels, 1);
    EXPECT_EQ(p.channelBitRate, 0);
    EXPECT_EQ(p.textField, 256u);
    EXPECT_EQ(p.yappField, 16u);
    EXPECT_FLOAT_EQ(p.t1Seconds, 1.0f);
    EXPECT_EQ(p.n2, 30);
    EXPECT_TRUE(p.adaptiveT1);
    EXPECT_EQ(p.sendQueueBytes, 16384u * 1024);
}

TEST(LinkSettings, NonFiniteTextsReadAsTheDefaults) {
    const LinkParameters d;
    for (const char* text : kNonFiniteTexts) {
        InMemoryUserSettings store;
        for (const char* key : {"Window", "TextField", "YappField", "T1", "N2"})
            store.Save("Link", key, text);
        const LinkParameters p = ReadLinkParameters(store);
        EXPECT_EQ(p.window, d.window) << text;
        EXPECT_EQ(p.textField, d.textField) << text;
        EXPECT_EQ(p.yappField, d.yappField) << text;
        EXPECT_EQ(p.t1Seconds, d.t1Seconds) << text;
        EXPECT_EQ(p.n2, d.n2) << text;
    }
}

TEST(LinkSettings, SavedParametersReadBack) {
    InMemoryUserSettings store;
    const LinkParameters saved{.window = 4,
                               .textField = 256,
                               .yappField = 256,
                               .t1Seconds = 2.5f,
                               .n2 = 6,
                               .adaptiveT1 = true,
                               .channelBitRate = 9600,
                               .sendQueueBytes = 8 * 1024,
                               .callerChannels = 8};
    SaveLinkParameters(store, saved);
    EXPECT_EQ(store.Get("Link", "T1", ""), "2.5");
    EXPECT_EQ(store.Get("Link", "SendQueueKB", ""), "8");
    const LinkParameters read = ReadLinkParameters(store);
    EXPECT_EQ(read.window, 4);
    EXPECT_EQ(read.textField, 256u);
    EXPECT_EQ(read.yappField, 256u);
    EXPECT_FLOAT_EQ(read.t1Seconds, 2.5f);
    EXPECT_EQ(read.n2, 6);
    EXPECT_TRUE(read.adaptiveT1);
    EXPECT_EQ(read.sendQueueBytes, 8u * 1024);
    EXPECT_EQ(read.callerChannels, 8);
    EXPECT_EQ(read.channelBitRate, 9600);
}

}  // namespace
