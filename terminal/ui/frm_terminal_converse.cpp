// Typing in the converse pane: every key first sets the insertion style, so the
// operator's text shows in the transmit colour during a session; Enter is
// consumed before the pane sees it and its line goes to the typed-line rules;
// Ctrl+Up and Ctrl+Down bring back earlier typed lines.
#include <QKeyEvent>

#include "link/connection.h"
#include "platform/qt/bgr_color.h"
#include "station/qt/qt_station.h"
#include "terminal/address_book_call.h"
#include "terminal/converse_input.h"
#include "terminal/font_size.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"

namespace {
ConversePane::Style TypingStyle(const Station& s) {
    const DisplayState& d = s.display;
    const int shown = s.channels.Shown;
    const bool transmitting = !s.localView(shown).LocalMailboxMode && s.link(shown).SessionActive;
    return {FromBgr(transmitting ? d.ConverseTransmitColor : d.ConverseTextColor),
            UsableFontSize(d.TerminalFontSize)};
}
}  // namespace

bool FrmTerminal::TxtConverse_KeyPress(QKeyEvent* key) {
    const ConversePane::Style style = TypingStyle(m_s);
    TxtConverse->SetInsertionStyle(style);
    const bool control = (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (control && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        const auto line = RecallTypedLine(m_s, TxtConverse->LastLine(), key->key() == Qt::Key_Up);
        if (line) TxtConverse->ReplaceLastLine(*line, style);
        return true;
    }
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    EnterConverseLines();
    return true;
}

// Lines pasted together are entered one by one, in order, each typed back
// after what the one before it wrote, as if the operator had typed them.
void FrmTerminal::EnterConverseLines() {
    const QStringList pasted = TxtConverse->TakePastedLines();
    ConverseEnter(m_s, m_s.channels.Shown, TxtConverse->LastLine());
    for (const QString& line : pasted) {
        TxtConverse->TypeAtEnd(line, TypingStyle(m_s));
        ConverseEnter(m_s, m_s.channels.Shown, TxtConverse->LastLine());
    }
}

void FrmTerminal::Command3_Click() {
    CancelAddressCall(m_s, m_s.channels.Shown, "Manual Disconnect");
    DisconnectTerminal(m_s.links, m_s.link(m_s.channels.Shown));
}
