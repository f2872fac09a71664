// The heard list kept in the per-user store so that it survives a restart.
// Each save rewrites the store, so a busy channel saves at most once a
// kSaveSeconds; the main window saves once more as it closes.
#pragma once

#include <optional>

#include "terminal/heard_list.h"

class Station;

struct HeardListState {
    static constexpr float kSaveSeconds = 60;

    HeardList list;
    std::optional<float> savedAt;  // the clock's seconds at the last save
};

void LoadHeardList(Station& s);
void SaveHeardList(Station& s);
// Saves unless the last save is less than kSaveSeconds old.
void SaveHeardListWhenDue(Station& s);
