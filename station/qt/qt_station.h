// The station as the program runs it: the Station with the Qt forms of its
// platform services (window panes, TCP socket, message boxes, the per-user
// store). The program builds one; window tests build one with a fake clock,
// recording dialogs or a store of their own.
#pragma once

#include <filesystem>

#include "platform/qt/qt_attention.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_event_loop.h"
#include "platform/qt/qt_file_chooser.h"
#include "platform/qt/qt_kiss_carrier.h"
#include "platform/qt/qt_processes.h"
#include "platform/qt/qt_user_settings.h"
#include "platform/qt/x11_windows.h"
#include "station/station.h"
#include "terminal/ui/pane_output.h"
#include "yapp/ui/yapp_progress_windows.h"

// Services that replace the Qt forms; unset ones keep them.
struct QtStationServices {
    Clock* clock = nullptr;  // the machine's clock
    Dialogs* dialogs = nullptr;
    UserSettings* userSettings = nullptr;
    Processes* processes = nullptr;
    OtherWindows* windows = nullptr;
    FileChooser* files = nullptr;
    ProgressView* progress = nullptr;  // the progress windows
};

class QtStation {
  public:
    explicit QtStation(std::filesystem::path programFolder, QtStationServices services = {});

    PaneOutput output;
    QtKissCarrier carrier;
    QtDialogs dialogs;
    QtUserSettings userSettings;
    QtProcesses processes;
    QtEventLoop eventLoop;
    X11Windows windows;
    YappProgressWindows progress;
    QtFileChooser files;
    QtAttention attention;
    Station station;
};
