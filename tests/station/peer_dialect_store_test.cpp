// The steps each station refused, kept per user under its callsign.
#include <gtest/gtest.h>

#include "setup/user_setting_keys.h"
#include "station/peer_dialect_store.h"
#include "support/fakes.h"

namespace {

struct StoredCase {
    PeerDialect dialect;
    const char* text;
};

TEST(PeerDialectStore, KeepsTheRefusedStepsUnderTheCanonicalCallsign) {
    for (const StoredCase& c : {StoredCase{{}, ""},
                                StoredCase{{.refusesSabme = true}, "SABME"},
                                StoredCase{{.refusesXid = true}, "XID"},
                                StoredCase{{.refusesSabme = true, .refusesXid = true}, "SABME XID"}}) {
        InMemoryUserSettings settings;
        SavePeerDialect(settings, "q1ab-0", c.dialect);
        EXPECT_EQ(settings.Get(user_keys::kPeerDialects, "Q1AB", "-"), c.text);
        EXPECT_EQ(LoadPeerDialect(settings, " Q1AB "), c.dialect) << c.text;
    }
}

TEST(PeerDialectStore, AStationNeverCalledOrAnotherSsidIsUnknown) {
    InMemoryUserSettings settings;
    SavePeerDialect(settings, "Q1AB", {.refusesSabme = true, .refusesXid = true});
    EXPECT_EQ(LoadPeerDialect(settings, "Q1AB-7"), PeerDialect{});
    EXPECT_EQ(LoadPeerDialect(settings, "Q1CD"), PeerDialect{});
}

}  // namespace
