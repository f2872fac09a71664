// The "Heard List" button: one heard list window for the main window, brought
// forward again on each press.
#include "station/qt/qt_station.h"
#include "terminal/ui/frm_heard_list.h"
#include "terminal/ui/frm_terminal.h"

void FrmTerminal::CmdHeardList_Click() {
    if (!m_heardList) m_heardList = new FrmHeardList(m_s.heard.list, this);
    m_heardList->show();
    m_heardList->raise();
    m_heardList->activateWindow();
}
