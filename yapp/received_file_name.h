// The name a received file is saved under. The name comes from the remote
// station's header, so it may only ever name a file inside the receive folder.
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* kYappDefaultFileName = "YAPP.DAT";

// The bare file name: spaces trimmed, everything up to the last "/" or "\", a
// drive prefix and leading dots dropped, characters file systems refuse
// replaced by "_"; "YAPP.DAT" when nothing usable is left.
std::string SafeReceivedFileName(std::string_view headerName);
