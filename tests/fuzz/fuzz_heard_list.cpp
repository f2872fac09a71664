// Fuzz target: the heard list as the per-user store gives it back at start-up,
// over arbitrary bytes. What loads is bounded, holds only callsigns in their
// canonical form heard at least once, and saves to a text that loads back to
// the same list; a station heard after the load goes on top.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "link/callsign_text.h"
#include "support/test_station.h"
#include "terminal/heard_list_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TestStation t;
    t.settings.Save("HeardList", "Stations",
                    std::string(reinterpret_cast<const char*>(data), size));
    LoadHeardList(t.s);
    const HeardList& list = t.s.heard.list;
    FUZZ_CHECK(list.Stations().size() <= HeardList::kMaxStations);
    for (const HeardStation& h : list.Stations()) {
        FUZZ_CHECK(IsCanonicalCallsign(h.callsign));
        FUZZ_CHECK(h.frames > 0);
    }

    HeardList again;
    again.Load(list.SavedText());
    FUZZ_CHECK(again.SavedText() == list.SavedText());

    t.s.heard.list.Record({.source = "Q1AB", .destination = "CQ"}, t.clock.Now());
    FUZZ_CHECK(list.Stations().front().callsign == "Q1AB");
    FUZZ_CHECK(list.Stations().size() <= HeardList::kMaxStations);
    return 0;
}
