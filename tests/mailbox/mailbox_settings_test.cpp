// The mailbox switch and callsign read at start-up.
#include <gtest/gtest.h>

#include "mailbox/mailbox_link.h"
#include "station/station.h"
#include "support/fakes.h"

namespace {

// LoadMailboxSettings reads the Enabled switch of the PersonalMailbox settings in any case, with a
// missing value counting as off. It derives the mailbox callsign from the station callsign text:
// trimmed and upper-cased, with SSID 3 in place of any given one. The callsign is empty when the
// text is blank, the placeholder or not usable on the air.
TEST(MailboxSettings, MailboxCallsignAndSwitch) {
    const struct {
        const char* name;
        const char* stored;  // nullptr: no value stored
        std::string callsignText;
        bool enabled;
        std::string mailboxCallsign;
    } rows[] = {
        {"yes in any case", "yEs", " n0call-1 ", true, "N0CALL-3"},
        {"no", "No", "N0CALL", false, "N0CALL-3"},
        {"missing switch reads as no", nullptr, "N0CALL-15", false, "N0CALL-3"},
        {"no station callsign", "YES", "  ", true, ""},
        {"station SSID 0", "YES", "n0call-0", true, "N0CALL-3"},
        {"placeholder is no callsign", "YES", "Enter Station Call", true, ""},
        {"callsign that cannot go on the air", "YES", "N0CALLXY-1", true, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        InMemoryUserSettings settings;
        // Only rows with a value store one, so a nullptr row tests a switch that was never saved.
        if (row.stored) settings.Save("PersonalMailbox", "Enabled", row.stored);
        // The station reads its settings from this in-memory store instead of the real one.
        Station s(Platform{.userSettings = &settings});
        LoadMailboxSettings(s, row.callsignText);
        EXPECT_EQ(s.mailbox.PersonalMailboxEnabled, row.enabled);
        EXPECT_EQ(s.mailbox.MailboxCallsign, row.mailboxCallsign);
    }
}

}  // namespace
