// Typing in the converse pane: every key first sets the insertion style, so the
// operator's text shows in the transmit colour during a session; Enter is
// consumed before the pane sees it and its line goes to the typed-line rules;
// Ctrl+Up and Ctrl+Down bring back earlier typed lines. Lines pasted together,
// or sent from the compose box, are typed into the pane and entered one by one.
#include <QKeyEvent>

#include "link/connection.h"
#include "platform/qt/bgr_color.h"
#include "platform/qt/text_codec.h"
#include "station/qt/qt_station.h"
#include "terminal/address_book_call.h"
#include "terminal/converse_input.h"
#include "terminal/font_size.h"
#include "terminal/typed_lines.h"
#include "terminal/ui/compose_box.h"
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

// The end of the pane shown, where typed text goes in the typing style of the moment.
class PaneInputLine final : public InputLine {
  public:
    PaneInputLine(ConversePane& pane, const Station& s) : m_pane(pane), m_s(s) {}
    void TypeAtEnd(const std::string& text) override {
        m_pane.TypeAtEnd(FromSessionText(text, m_pane.Encoding()), TypingStyle(m_s));
    }
    std::string LastLine() const override { return m_pane.LastLine(); }

  private:
    ConversePane& m_pane;
    const Station& m_s;
};

std::vector<std::string> InPaneText(const QStringList& lines, TextEncoding encoding) {
    std::vector<std::string> out;
    for (const QString& line : lines) out.push_back(ToSessionText(line, encoding));
    return out;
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
    PaneInputLine input(*TxtConverse, m_s);
    EnterTypedLines(m_s, m_s.channels.Shown, input, InPaneText(pasted, TxtConverse->Encoding()));
}

void FrmTerminal::ComposeBox_TextSent(const QString& text) {
    PaneInputLine input(*TxtConverse, m_s);
    EnterTypedLines(m_s, m_s.channels.Shown, input,
                    ComposedLines(ToSessionText(text, TxtConverse->Encoding())));
}

void FrmTerminal::Command3_Click() {
    CancelAddressCall(m_s, m_s.channels.Shown, "Manual Disconnect");
    DisconnectTerminal(m_s.links, m_s.link(m_s.channels.Shown));
}
