// Every settings file the program keeps, with its one spelling and its placement.
// Names match without regard to letter case, so a reader that once spelled a
// name differently ("Callsign.txt", "soundmodempacket.dat") still finds these.
#pragma once

#include <string_view>

enum class Placement {
    InProgramFolder,      // <program folder>/<name>
    BesideProgramFolder,  // <program folder><name>: a file in the folder above
};

struct SettingsFile {
    std::string_view name;
    Placement placement;
};

namespace settings_files {
inline constexpr SettingsFile kStationCall{"stationc.txt", Placement::InProgramFolder};
inline constexpr SettingsFile kCallSignList{"CallSign.txt", Placement::BesideProgramFolder};
inline constexpr SettingsFile kSendLocation{"SENDterminal.DAT", Placement::BesideProgramFolder};
inline constexpr SettingsFile kReceiveLocation{"Terminal", Placement::BesideProgramFolder};
inline constexpr SettingsFile kSoundModemProgram{"soundmodempacket.DAT",
                                                 Placement::InProgramFolder};
inline constexpr SettingsFile kTerminalProgram{"Terminalprogram.DAT", Placement::InProgramFolder};
inline constexpr SettingsFile kPortNumber{"PortNumber.txt", Placement::InProgramFolder};
inline constexpr SettingsFile kBaudNumber{"BaudNumber.txt", Placement::InProgramFolder};
inline constexpr SettingsFile kHandshakeNumber{"HandshakeNumber.txt", Placement::InProgramFolder};
inline constexpr SettingsFile kSerialMode{"SerialMode.txt", Placement::InProgramFolder};
inline constexpr SettingsFile kButtonStates{"buttonstates.dat", Placement::BesideProgramFolder};
// Records of the setup window's folder lists; written, never read back.
inline constexpr SettingsFile kSendFolderRecord{"Terminalsave.dat", Placement::BesideProgramFolder};
inline constexpr SettingsFile kSoundModemFolderRecord{"soundmodempacket.dat",
                                                      Placement::BesideProgramFolder};
inline constexpr SettingsFile kTerminalProgramFolderRecord{"terminalprogram.dat",
                                                           Placement::BesideProgramFolder};

inline constexpr SettingsFile kAll[] = {
    kStationCall,
    kCallSignList,
    kSendLocation,
    kReceiveLocation,
    kSoundModemProgram,
    kTerminalProgram,
    kPortNumber,
    kBaudNumber,
    kHandshakeNumber,
    kSerialMode,
    kButtonStates,
    kSendFolderRecord,
    kSoundModemFolderRecord,
    kTerminalProgramFolderRecord,
};
}  // namespace settings_files
