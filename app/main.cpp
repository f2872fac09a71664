// The QD4KZB packet terminal: builds the station with the Qt forms of its
// services, the main window (loaded on the first "ENTER") and the start window,
// which is the first window shown.
#include <QApplication>
#include <cstdlib>

#include "platform/qt/program_folder.h"
#include "setup/ui/frm_terminal_start.h"
#include "station/qt/qt_station.h"
#include "terminal/ui/frm_terminal.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QD4KZB Terminal"));
    QtStation qs(ChooseProgramFolder());
    FrmTerminal terminal(qs);
    // "EXIT" ends the program on the spot once the station has left the air:
    // no window's close handling runs.
    FrmTerminalStart start(qs.station, terminal, [&terminal] {
        terminal.Unload();
        std::_Exit(0);
    });
    terminal.SetStartWindow(&start);
    start.show();
    return QApplication::exec();
}
