// The setup window's statement of the program folder in use: it depends on
// where the program lies and whether it may write there, so the operator is
// told which folder holds (and neighbours) the settings files.
#pragma once

#include <filesystem>

class QGroupBox;

QGroupBox* ProgramFolderBox(const std::filesystem::path& folder);
