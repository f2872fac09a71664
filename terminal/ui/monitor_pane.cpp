// Lines go in through a cursor at the end rather than by rewriting the whole
// text. Each insertion lays out and scrolls, which is why a pass's lines go in
// together. Dropping lines from the top one edit at a time costs more than
// writing the pane afresh, so the old lines go all at once, past kTrimAt.
#include "terminal/ui/monitor_pane.h"

#include <QScrollBar>
#include <QTextBlock>

#include "platform/qt/text_codec.h"
#include "terminal/ui/pane_text.h"
#include "terminal/ui/visible_controls.h"

namespace {
// Lines as the pane holds them, each ended by CR LF.
QString Joined(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
}  // namespace

MonitorPane::MonitorPane(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Nobody can undo in a read-only pane; the history would only hold every
    // insertion, and the text it covers, until the next trim.
    setUndoRedoEnabled(false);
}

void MonitorPane::AppendLine(const std::string& line) {
    // A frame's own CR or LF does not break its monitor line, as in a plain
    // text box where only CR LF does; it shows as a space.
    QString text = FromCp1252(line);
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text = WithVisibleControls(text);
    if (m_batchDepth == 0) return Show(Joined({text}));
    m_held.append(text);
    if (m_held.size() > kMaxLines) m_held.removeFirst();
}

void MonitorPane::Show(const QString& lines) {
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.insertText(lines);
    // The empty line after the last CR LF is a block of its own.
    if (document()->blockCount() > kTrimAt + 1) {
        KeepNewestLines();
        c = QTextCursor(document());
        c.movePosition(QTextCursor::End);
    }
    setTextCursor(c);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void MonitorPane::KeepNewestLines() {
    QStringList newest;
    QTextBlock b = document()->lastBlock().previous();
    for (int i = 0; i < kMaxLines && b.isValid(); ++i, b = b.previous()) newest.prepend(b.text());
    clear();
    QTextCursor c(document());
    c.insertText(Joined(newest));
}

MonitorPane::Batch::Batch(MonitorPane& pane) : m_pane(pane) { ++m_pane.m_batchDepth; }

MonitorPane::Batch::~Batch() {
    if (--m_pane.m_batchDepth > 0 || m_pane.m_held.isEmpty()) return;
    m_pane.Show(Joined(m_pane.m_held));
    m_pane.m_held.clear();
}

std::string MonitorPane::Text() const {
    return LogicalText(*document(), TextEncoding::Windows1252);
}
