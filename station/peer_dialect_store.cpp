/*
 * Stores a peer's refused steps as space-separated words under its normalized callsign, and reads
 * them back into flags.
 */
#include "station/peer_dialect_store.h"

#include <sstream>

#include "link/callsign_text.h"
#include "setup/user_setting_keys.h"

namespace {
constexpr std::string_view kSabme = "SABME";
constexpr std::string_view kXid = "XID";
}  // namespace

PeerDialect LoadPeerDialect(UserSettings& settings, const std::string& callsign) {
    std::istringstream steps(settings.Get(user_keys::kPeerDialects, NormalizeCallsign(callsign), ""));
    PeerDialect dialect;
    // Words are split on whitespace, unknown words are skipped and repeats set the same flag, so
    // an empty or missing entry leaves the dialect default-built.
    for (std::string step; steps >> step;) {
        if (step == kSabme) dialect.refusesSabme = true;
        if (step == kXid) dialect.refusesXid = true;
    }
    return dialect;
}

void SavePeerDialect(UserSettings& settings, const std::string& callsign,
                     const PeerDialect& dialect) {
    std::string steps;
    if (dialect.refusesSabme) steps += kSabme;
    // The space goes in only after SABME: both refused gives "SABME XID", XID alone gives "XID",
    // and neither saves an empty value.
    if (dialect.refusesXid) (steps += steps.empty() ? "" : " ") += kXid;
    settings.Save(user_keys::kPeerDialects, NormalizeCallsign(callsign), steps);
}
