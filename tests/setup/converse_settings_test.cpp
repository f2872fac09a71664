// The converse pane's settings as stored per user: Windows-1252 unless UTF-8
// is stored, the channel count, the compose box, and what each choice saves.
#include "setup/converse_settings.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace {

TEST(ConverseSettings, StoredTextsAsRead) {
    const struct {
        const char* text;
        TextEncoding expected;
    } rows[] = {
        {"UTF-8", TextEncoding::Utf8},
        {" utf-8 ", TextEncoding::Utf8},
        {"Windows-1252", TextEncoding::Windows1252},
        {"UTF8", TextEncoding::Windows1252},
        {"", TextEncoding::Windows1252},
    };
    for (const auto& row : rows) {
        InMemoryUserSettings store;
        store.Save("Converse", "Encoding", row.text);
        EXPECT_EQ(ReadConverseSettings(store).encoding, row.expected) << "'" << row.text << "'";
    }
    InMemoryUserSettings nothingStored;
    EXPECT_EQ(ReadConverseSettings(nothingStored).encoding, TextEncoding::Windows1252);
}

TEST(ConverseSettings, ChannelCountIsAWholeNumberFromOneToEight) {
    const struct {
        const char* text;
        int expected;
    } rows[] = {{"1", 1}, {"3", 3}, {" 8 ", 8}, {"0", 1}, {"9", 1}, {"12", 1}, {"-2", 1},
                {"x", 1}, {"", 1}};
    for (const auto& row : rows) {
        InMemoryUserSettings store;
        store.Save("Converse", "Channels", row.text);
        EXPECT_EQ(ReadConverseSettings(store).channels, row.expected) << "'" << row.text << "'";
    }
    InMemoryUserSettings store;
    SaveConverseSettings(store, {.channels = 5});
    EXPECT_EQ(store.Get("Converse", "Channels", ""), "5");
}

// Hidden unless "Yes" is stored, so a station that never shows it looks as before.
TEST(ConverseSettings, ComposeBoxShowsOnlyWithYes) {
    const struct {
        const char* text;
        bool expected;
    } rows[] = {{"Yes", true}, {" yes ", true}, {"No", false}, {"1", false}, {"", false}};
    for (const auto& row : rows) {
        InMemoryUserSettings store;
        store.Save("Converse", "ComposeBox", row.text);
        EXPECT_EQ(ReadConverseSettings(store).composeBox, row.expected) << "'" << row.text << "'";
    }
    InMemoryUserSettings store;
    EXPECT_FALSE(ReadConverseSettings(store).composeBox);
    SaveConverseSettings(store, {.composeBox = true});
    EXPECT_EQ(store.Get("Converse", "ComposeBox", ""), "Yes");
    SaveConverseSettings(store, {});
    EXPECT_EQ(store.Get("Converse", "ComposeBox", ""), "No");
}

TEST(ConverseSettings, EachChoiceSavesItsName) {
    InMemoryUserSettings store;
    SaveConverseSettings(store, {.encoding = TextEncoding::Utf8});
    EXPECT_EQ(store.Get("Converse", "Encoding", ""), "UTF-8");
    SaveConverseSettings(store, {});
    EXPECT_EQ(store.Get("Converse", "Encoding", ""), "Windows-1252");
}
}  // namespace
