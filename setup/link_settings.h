// The link parameters in the per-user store (section "Link"). A missing value,
// or one that is not a number, reads as its default; a number out of range is
// brought to the nearest limit, the window and fields to those of the version.
#pragma once

#include <string_view>

#include "link/link_parameters.h"
#include "platform/user_settings.h"

class Station;

// The stored texts of the AX.25 versions, "2.0" for anything else.
std::string_view Ax25VersionText(Ax25Version version);
Ax25Version ParseAx25Version(std::string_view text);

LinkParameters ReadLinkParameters(UserSettings& settings);
void SaveLinkParameters(UserSettings& settings, const LinkParameters& parameters);
// Gives the station the stored parameters, which each connection takes as it
// starts: at start and whenever the setup window changes them.
void LoadLinkParameters(Station& s);
