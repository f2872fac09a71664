// Typing in the converse pane: every key first sets the insertion style, so the
// operator's text shows in the transmit colour during a session; Enter is
// consumed before the pane sees it and its line goes to the typed-line rules;
// Ctrl+Up and Ctrl+Down bring back earlier typed lines.
#include <QKeyEvent>

#include "link/connection.h"
#include "platform/qt/bgr_color.h"
#include "station/qt/qt_station.h"
#include "terminal/converse_input.h"
#include "terminal/font_size.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"

bool FrmTerminal::TxtConverse_KeyPress(QKeyEvent* key) {
    const DisplayState& d = m_s.display;
    const bool transmitting = !d.LocalMailboxMode && m_s.conn.SessionActive;
    const ConversePane::Style style{
        FromBgr(transmitting ? d.ConverseTransmitColor : d.ConverseTextColor),
        UsableFontSize(d.TerminalFontSize)};
    TxtConverse->SetInsertionStyle(style);
    const bool control = (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (control && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        const auto line = RecallTypedLine(m_s, TxtConverse->LastLine(), key->key() == Qt::Key_Up);
        if (line) TxtConverse->ReplaceLastLine(*line, style);
        return true;
    }
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    ConverseEnter(m_s, TxtConverse->LastLine());
    return true;
}

void FrmTerminal::Command3_Click() { DisconnectTerminal(m_s); }
