// The converse pane's encoding as stored per user: Windows-1252 unless UTF-8
// is stored, and what each choice saves.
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

TEST(ConverseSettings, EachChoiceSavesItsName) {
    InMemoryUserSettings store;
    SaveConverseSettings(store, {.encoding = TextEncoding::Utf8});
    EXPECT_EQ(store.Get("Converse", "Encoding", ""), "UTF-8");
    SaveConverseSettings(store, {});
    EXPECT_EQ(store.Get("Converse", "Encoding", ""), "Windows-1252");
}
}  // namespace
