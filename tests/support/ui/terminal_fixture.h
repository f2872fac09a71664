// A main window on a station of its own for window tests: program folder in a
// temporary folder, fake clock, recorded message boxes, per-user store in
// memory, the progress windows watched. The window is built but not loaded;
// Load() runs its load handling.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "station/qt/qt_station.h"
#include "support/fakes.h"
#include "support/temp_folder.h"
#include "support/ui/progress_window_watch.h"
#include "support/ui/qt_print.h"
#include "terminal/ui/frm_terminal.h"

class TerminalFixture : public testing::Test {
  protected:
    // With the machine's clock instead of the fake one, for runs against real peers.
    enum class ClockKind { Fake, System };
    explicit TerminalFixture(ClockKind clockKind = ClockKind::Fake);
    ~TerminalFixture() override;

    // The program folder; "beside" files sit next to it in the temporary folder.
    std::filesystem::path ProgramFolder() const { return folder / "prog"; }
    void WriteInProgramFolder(const std::string& name, const std::string& content) const;
    void WriteBesideProgramFolder(const std::string& name, const std::string& content) const;
    void Load();

    TempFolder folder;
    FakeClock clock;
    SystemClock systemClock;
    RecordingDialogs dialogs;
    InMemoryUserSettings settings;
    ProgressWindowWatch progress;
    std::unique_ptr<QtStation> qs;
    std::unique_ptr<FrmTerminal> frm;
    Station* s = nullptr;
};
