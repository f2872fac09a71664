// The program folder the station keeps its settings files in and beside.
// A program unpacked into a folder of its own uses the folder of its
// executable; an installed program, whose folder belongs to the system, uses a
// per-user station folder instead, so that both placements of the settings
// files land in places the operator owns.
#pragma once

#include <filesystem>

struct ProgramFolderPlaces {
    std::filesystem::path executableFolder;  // where the running program lies
    std::filesystem::path installedFolder;   // where the package installs it
    std::filesystem::path userDataFolder;    // the operator's data folder
};

// The executable's folder, unless it is the installed folder or the program
// cannot write it; then <userDataFolder>/QD4KZB Terminal/station, created when
// missing. A folder above that cannot be written keeps only the files kept
// beside the program folder from being written.
std::filesystem::path ChooseProgramFolder(const ProgramFolderPlaces& places);

// The choice for the running program.
std::filesystem::path ChooseProgramFolder();
