// The link parameters in the per-user store (section "Link"). A missing value,
// or one that is not a number, reads as its default; a number out of range is
// brought to the nearest limit.
#pragma once

#include "link/link_parameters.h"
#include "platform/user_settings.h"

class Station;

LinkParameters ReadLinkParameters(UserSettings& settings);
void SaveLinkParameters(UserSettings& settings, const LinkParameters& parameters);
// Gives the station the stored parameters, which each connection takes as it
// starts: at start and whenever the setup window changes them.
void LoadLinkParameters(Station& s);
