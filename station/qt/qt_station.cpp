/*
 * Builds the Station on the Qt services held as members, taking each service set in
 * QtStationServices in place of its Qt form. The clock has no Qt form and passes through as given,
 * so an unset clock falls to the Station's own default.
 */
#include "station/qt/qt_station.h"

// station is the last member, so every service it is handed is constructed before it.
QtStation::QtStation(std::filesystem::path programFolder, QtStationServices services)
    : station(
          Platform{.output = &output,
                   .clock = services.clock,
                   .carrier = &carrier,
                   .progress = services.progress ? services.progress : &progress,
                   .dialogs = services.dialogs ? services.dialogs : &dialogs,
                   .userSettings = services.userSettings ? services.userSettings : &userSettings,
                   .processes = services.processes ? services.processes : &processes,
                   .eventLoop = &eventLoop,
                   .serial = &carrier.MSComm1,
                   .tcp = &carrier,
                   .windows = services.windows ? services.windows : &windows,
                   .files = services.files ? services.files : &files,
                   .attention = &attention},
          std::move(programFolder)) {
    // These run in the body because attaching needs the station, and its links, already built.
    carrier.Attach(station.links.transport);
    progress.Attach(station);
    // A failed settings write is reported in the converse pane of whichever channel is shown at
    // that moment.
    userSettings.OnSaveFailure([this](const std::string& file) {
        station.out(station.channels.Shown)
            .AppendConverseText("*** Settings could not be written: " + file + "\r\n");
    });
}
