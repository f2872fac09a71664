// The compose box's place in the main window: its shown state is the
// operator's, kept per user, and its counts follow the channel shown, at every
// tick and as the tabs change.
#include <QPlainTextEdit>

#include "link/send_backlog.h"
#include "setup/converse_settings.h"
#include "station/qt/qt_station.h"
#include "terminal/ui/compose_box.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"

void FrmTerminal::WireComposeBox() {
    connect(m_compose, &ComposeBox::TextSent, this, &FrmTerminal::ComposeBox_TextSent);
    connect(m_compose, &ComposeBox::EditorToggled, this, &FrmTerminal::ComposeBox_Toggled);
}

void FrmTerminal::ShowComposeBoxAsStored() {
    m_compose->SetEditorShown(ReadConverseSettings(m_s.userSettings()).composeBox);
}

// Hidden, the box gives the keyboard back to the converse pane.
void FrmTerminal::ComposeBox_Toggled(bool shown) {
    ConverseSettings converse = ReadConverseSettings(m_s.userSettings());
    converse.composeBox = shown;
    SaveConverseSettings(m_s.userSettings(), converse);
    if (!shown) TxtConverse->setFocus();
}

void FrmTerminal::ShowSendBacklog() {
    m_compose->ShowBacklog(SendBacklogOf(m_s.link(m_s.channels.Shown)));
}
