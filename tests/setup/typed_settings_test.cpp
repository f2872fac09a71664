// The typed readers: serial mode, colours, text size and the mailbox switch
// with their defaults and the values they refuse.
#include "setup/typed_settings.h"

#include <gtest/gtest.h>

#include "setup/settings_store.h"
#include "setup/user_setting_keys.h"
#include "support/fakes.h"
#include "support/non_finite_texts.h"
#include "support/temp_folder.h"

namespace {

TEST(SerialModeSetting, OnlyNormalIsNormal) {
    const struct {
        const char* content;  // nullptr: no file
        const char* mode;
    } rows[] = {
        {nullptr, "KISS"},          {"", "KISS"},
        {" normal \r\n", "NORMAL"}, {"NORMAL\r\n", "NORMAL"},
        {"Terminal\r\n", "KISS"},   {"TERMINAL\r\n", "KISS"},
        {"ascii\r\n", "KISS"},      {"kiss\r\n", "KISS"},
    };
    for (const auto& row : rows) {
        TempFolder dir;
        if (row.content) dir.Write("serialmode.TXT", row.content);
        EXPECT_EQ(ReadSerialModeSetting(dir.path()), row.mode)
            << (row.content ? row.content : "none");
    }
}

TEST(ColorSetting, StoredValueOrDefault) {
    InMemoryUserSettings store;
    EXPECT_EQ(ReadColorSetting(store, user_keys::kBackColor, user_defaults::kBackColor), 0xFFFFFFu);
    EXPECT_EQ(ReadColorSetting(store, user_keys::kReceiveColor, user_defaults::kReceiveColor),
              0xFF0000u);
    EXPECT_EQ(ReadColorSetting(store, user_keys::kTransmitColor, user_defaults::kTransmitColor),
              0x008000u);
    SaveColorSetting(store, user_keys::kTextColor, 255);
    EXPECT_EQ(store.Get("TerminalColors", "TextColor", ""), "255");
    EXPECT_EQ(ReadColorSetting(store, user_keys::kTextColor, user_defaults::kTextColor), 255u);
    for (const char* bad : {"blue", "", "-1", "16777216", "12x"}) {
        store.Save("TerminalColors", "TextColor", bad);
        EXPECT_EQ(ReadColorSetting(store, user_keys::kTextColor, user_defaults::kTextColor), 0u)
            << bad;
    }
}

TEST(FontSizeSetting, NotAboveZeroOrNotANumberIsTwelve) {
    InMemoryUserSettings store;
    EXPECT_EQ(ReadFontSizeSetting(store), 12.0f);
    const struct {
        const char* text;
        float size;
    } rows[] = {{"14", 14}, {"0", 12}, {"-3", 12}, {"big", 12}, {"10.5", 10.5f}};
    for (const auto& row : rows) {
        store.Save("TerminalColors", "FontSize", row.text);
        EXPECT_EQ(ReadFontSizeSetting(store), row.size) << row.text;
    }
    SaveFontSizeSetting(store, 24);
    EXPECT_EQ(store.Get("TerminalColors", "FontSize", ""), "24");
}

TEST(NumberSettings, NonFiniteTextsReadAsTheDefault) {
    for (const char* text : kNonFiniteTexts) {
        InMemoryUserSettings store;
        store.Save("TerminalColors", "FontSize", text);
        store.Save("TerminalColors", "BackColor", text);
        EXPECT_EQ(ReadFontSizeSetting(store), 12.0f) << text;
        EXPECT_EQ(ReadColorSetting(store, user_keys::kBackColor, user_defaults::kBackColor),
                  0xFFFFFFu)
            << text;
    }
}

TEST(MailboxSetting, YesInAnyCaseEnables) {
    InMemoryUserSettings store;
    EXPECT_FALSE(PersonalMailboxEnabled(store));
    const struct {
        const char* value;
        bool enabled;
    } rows[] = {{"Yes", true}, {"yES", true}, {"No", false}, {"Y", false}};
    for (const auto& row : rows) {
        store.Save("PersonalMailbox", "Enabled", row.value);
        EXPECT_EQ(PersonalMailboxEnabled(store), row.enabled) << row.value;
    }
}

TEST(NullUserSettings, GivesDefaultsAndKeepsNothing) {
    NullUserSettings store;
    store.Save("PersonalMailbox", "Enabled", "Yes");
    EXPECT_FALSE(PersonalMailboxEnabled(store));
    EXPECT_EQ(ReadFontSizeSetting(store), 12.0f);
}

}  // namespace
