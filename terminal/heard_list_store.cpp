#include "terminal/heard_list_store.h"

#include "link/service_tick.h"
#include "setup/user_setting_keys.h"
#include "station/station.h"

void LoadHeardList(Station& s) {
    s.heard.list.Load(s.userSettings().Get(user_keys::kHeardList, user_keys::kStations, ""));
}

void SaveHeardList(Station& s) {
    s.userSettings().Save(user_keys::kHeardList, user_keys::kStations, s.heard.list.SavedText());
    s.heard.savedAt = s.clock().Seconds();
}

void SaveHeardListWhenDue(Station& s) {
    const auto& at = s.heard.savedAt;
    if (at && ElapsedSeconds(*at, s.clock().Seconds()) < HeardListState::kSaveSeconds) return;
    SaveHeardList(s);
}
