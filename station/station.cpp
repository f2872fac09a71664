// Fills unset platform services with ones that do nothing, but for the
// machine's clock and disk space.
#include "station/station.h"

namespace {
// These namespace-scope services are shared by every Station built without its own, and they live
// for the whole program.
NullOutput nullOutput;
SystemClock systemClock;
NullCarrier nullCarrier;
NullProgressView nullProgress;
NullDialogs nullDialogs;
NullUserSettings nullUserSettings;
NullProcesses nullProcesses;
NullEventLoop nullEventLoop;
NullSerialPort nullSerial;
NullTcpClient nullTcp;
NullOtherWindows nullWindows;
NullFileChooser nullFiles;
NullAttention nullAttention;
SystemDiskSpace systemDiskSpace;

// The platform is taken by value and each null pointer is filled, so a caller's own service is
// kept and no member of the result is null. Disk space, like the clock, falls to the machine's.
Platform WithDefaults(Platform p) {
    if (!p.output) p.output = &nullOutput;
    if (!p.clock) p.clock = &systemClock;
    if (!p.carrier) p.carrier = &nullCarrier;
    if (!p.progress) p.progress = &nullProgress;
    if (!p.dialogs) p.dialogs = &nullDialogs;
    if (!p.userSettings) p.userSettings = &nullUserSettings;
    if (!p.processes) p.processes = &nullProcesses;
    if (!p.eventLoop) p.eventLoop = &nullEventLoop;
    if (!p.serial) p.serial = &nullSerial;
    if (!p.tcp) p.tcp = &nullTcp;
    if (!p.windows) p.windows = &nullWindows;
    if (!p.files) p.files = &nullFiles;
    if (!p.attention) p.attention = &nullAttention;
    if (!p.diskSpace) p.diskSpace = &systemDiskSpace;
    return p;
}
}  // namespace

// Members are built in declaration order, so platform_ is filled before clock_ reads its clock,
// and links, declared last, sees the filled carrier and output.
Station::Station(Platform platform, std::filesystem::path programFolder)
    : platform_(WithDefaults(platform)),
      programFolder_(std::move(programFolder)),
      clock_(*platform_.clock) {}
