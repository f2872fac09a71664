// The names of the station's own files: its settings files, the programs it
// runs (itself, the sound modem and the terminal it restarts) and its folders.
// A file received from another station never takes one of these names, so a
// caller cannot replace them when files are received into the program folder.
#pragma once

#include <string_view>

class Station;

// True when the bare name is one of them, in any letter case.
bool IsStationOwnFileName(Station& s, std::string_view name);
