// The mailbox's start-up: the switch from the per-user store and the callsign
// it answers to, derived once from the station callsign.
#include "link/callsign_text.h"
#include "mailbox/mailbox_link.h"
#include "setup/typed_settings.h"
#include "station/station.h"

void LoadMailboxSettings(Station& s, const std::string& stationCallsignText) {
    s.mailbox.PersonalMailboxEnabled = PersonalMailboxEnabled(s.userSettings());
    const CallsignCheck station = CheckCallsign(stationCallsignText);
    s.mailbox.MailboxCallsign =
        station.fault == CallsignFault::None ? BaseCallsign(station.canonical) + "-3" : "";
}
