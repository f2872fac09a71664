// Fills unset platform services with ones that do nothing.
#include "station/station.h"

namespace {
NullOutput nullOutput;
SystemClock systemClock;
NullCarrier nullCarrier;
NullProgressView nullProgress;
NullDialogs nullDialogs;
NullUserSettings nullUserSettings;
NullProcesses nullProcesses;
NullEventLoop nullEventLoop;
NullSerialPort nullSerial;
NullOtherWindows nullWindows;
NullFileChooser nullFiles;
NullAttention nullAttention;
}  // namespace

Station::Station(Platform platform, std::filesystem::path programFolder)
    : platform_(platform), programFolder_(std::move(programFolder)) {
    if (!platform_.output) platform_.output = &nullOutput;
    if (!platform_.clock) platform_.clock = &systemClock;
    if (!platform_.carrier) platform_.carrier = &nullCarrier;
    if (!platform_.progress) platform_.progress = &nullProgress;
    if (!platform_.dialogs) platform_.dialogs = &nullDialogs;
    if (!platform_.userSettings) platform_.userSettings = &nullUserSettings;
    if (!platform_.processes) platform_.processes = &nullProcesses;
    if (!platform_.eventLoop) platform_.eventLoop = &nullEventLoop;
    if (!platform_.serial) platform_.serial = &nullSerial;
    if (!platform_.windows) platform_.windows = &nullWindows;
    if (!platform_.files) platform_.files = &nullFiles;
    if (!platform_.attention) platform_.attention = &nullAttention;
}
