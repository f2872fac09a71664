// The modem's host, port and reconnect switch as stored per user: the defaults
// of a station that never set them, and the stored texts that read as defaults.
#include "setup/modem_settings.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/non_finite_texts.h"

namespace {

TEST(ModemSettings, NothingStoredIsTheModemOnThisMachineWithoutReconnecting) {
    InMemoryUserSettings store;
    const ModemSettings modem = ReadModemSettings(store);
    EXPECT_EQ(modem.host, "127.0.0.1");
    EXPECT_EQ(modem.port, 8100);
    EXPECT_FALSE(modem.reconnect);
}

TEST(ModemSettings, SavedValuesReadBack) {
    InMemoryUserSettings store;
    SaveModemSettings(store, {.host = "radio-pi.local", .port = 8001, .reconnect = true});
    EXPECT_EQ(store.Get("Modem", "Host", ""), "radio-pi.local");
    EXPECT_EQ(store.Get("Modem", "Port", ""), "8001");
    EXPECT_EQ(store.Get("Modem", "Reconnect", ""), "Yes");
    const ModemSettings modem = ReadModemSettings(store);
    EXPECT_EQ(modem.host, "radio-pi.local");
    EXPECT_EQ(modem.port, 8001);
    EXPECT_TRUE(modem.reconnect);
}

TEST(ModemSettings, StoredTextsAsRead) {
    const struct {
        const char* key;
        const char* text;
        ModemSettings expected;
    } rows[] = {
        {"Host", " 192.168.1.20 ", {.host = "192.168.1.20"}},
        {"Host", "", {}},
        {"Host", "   ", {}},
        {"Port", " 8001 ", {.port = 8001}},
        {"Port", "65535", {.port = 65535}},
        {"Port", "0", {}},
        {"Port", "65536", {}},
        {"Port", "-1", {}},
        {"Port", "81OO", {}},
        {"Reconnect", "yes", {.reconnect = true}},
        {"Reconnect", "No", {}},
        {"Reconnect", "1", {}},
    };
    for (const auto& row : rows) {
        InMemoryUserSettings store;
        store.Save("Modem", row.key, row.text);
        const ModemSettings modem = ReadModemSettings(store);
        EXPECT_EQ(modem.host, row.expected.host) << row.key << " '" << row.text << "'";
        EXPECT_EQ(modem.port, row.expected.port) << row.key << " '" << row.text << "'";
        EXPECT_EQ(modem.reconnect, row.expected.reconnect) << row.key << " '" << row.text << "'";
    }
}

TEST(ModemSettings, NonFiniteTextsReadAsTheDefaultPort) {
    for (const char* text : kNonFiniteTexts) {
        InMemoryUserSettings store;
        store.Save("Modem", "Port", text);
        EXPECT_EQ(ReadModemSettings(store).port, 8100) << text;
    }
}
}  // namespace
