#include "support/ui/terminal_fixture.h"

#include <filesystem>

TerminalFixture::TerminalFixture(ClockKind clockKind) {
    std::filesystem::create_directories(ProgramFolder());
    Clock* c = clockKind == ClockKind::Fake ? static_cast<Clock*>(&clock) : &systemClock;
    qs = std::make_unique<QtStation>(
        ProgramFolder(),
        QtStationServices{
            .clock = c, .dialogs = &dialogs, .userSettings = &settings, .progress = &progress});
    progress.Watch(qs->progress);
    frm = std::make_unique<FrmTerminal>(*qs);
    s = &qs->station;
}

TerminalFixture::~TerminalFixture() {
    frm.reset();
    qs.reset();
}

void TerminalFixture::WriteInProgramFolder(const std::string& name,
                                           const std::string& content) const {
    folder.Write(std::filesystem::path("prog") / name, content);
}

void TerminalFixture::WriteBesideProgramFolder(const std::string& name,
                                               const std::string& content) const {
    folder.Write("prog" + name, content);
}

void TerminalFixture::Load() { frm->EnsureLoaded(); }
