// Styled runs at the end of the converse pane, and its logical text through
// pane_text.h.
#include "terminal/ui/converse_pane.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/qt/text_codec.h"
#include "terminal/ui/pane_text.h"
#include "terminal/ui/visible_controls.h"

namespace {
constexpr int kReceivedRun = QTextFormat::UserProperty;

QTextCharFormat RunFormat(const ConversePane::Style& style) {
    QTextCharFormat f;
    f.setForeground(style.color);
    f.setFontPointSize(style.pointSize);
    f.setFontWeight(QFont::Bold);
    if (style.received) f.setProperty(kReceivedRun, true);
    return f;
}

QTextCharFormat Unmarked(QTextCharFormat format) {
    format.clearProperty(kReceivedRun);
    return format;
}

// The keys the editor turns into text; control keys (copying, selecting) never do.
bool TypesText(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty() || key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    return text.at(0).isPrint() || text.at(0) == QLatin1Char('\t');
}
}  // namespace

ConversePane::ConversePane(QWidget* parent) : QPlainTextEdit(parent) {
    document()->setMaximumBlockCount(kMaxLines);
}

void ConversePane::ReadEncodingFrom(std::function<TextEncoding()> current) {
    m_encoding = std::move(current);
}

std::string ConversePane::Text() const { return LogicalText(*document(), Encoding()); }

std::string ConversePane::LastLine() const {
    const QString last = document()->lastBlock().text();
    return LogicalLine(last.mid(last.lastIndexOf(QChar::LineSeparator) + 1), Encoding());
}

bool ConversePane::IsEmpty() const { return document()->isEmpty(); }

bool ConversePane::EndsWithLineBreak() const {
    const QString last = document()->lastBlock().text();
    if (last.endsWith(QChar::LineSeparator)) return true;
    return last.isEmpty() && document()->blockCount() > 1;
}

bool ConversePane::EndsInReceivedText() const {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    return !end.atStart() && end.charFormat().boolProperty(kReceivedRun);
}

void ConversePane::AppendRun(const std::string& text, const Style& style) {
    TypeAtEnd(WithVisibleControls(FromSessionText(text, Encoding())), style);
    // What the operator types next is never taken for received text.
    if (style.received) setCurrentCharFormat(Unmarked(currentCharFormat()));
}

QStringList ConversePane::TakePastedLines() {
    const QTextBlock last = document()->lastBlock();
    QStringList lines = last.text().split(QChar::LineSeparator);
    if (lines.size() < 2) return {};
    QTextCursor rest(document());
    rest.setPosition(last.position() + static_cast<int>(lines.front().size()));
    rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    rest.removeSelectedText();
    setTextCursor(rest);
    lines.removeFirst();
    return lines;
}

void ConversePane::TypeAtEnd(const QString& text, const Style& style) {
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.insertText(text, RunFormat(style));
    setTextCursor(c);
}

void ConversePane::ReplaceLastLine(const std::string& text, const Style& style) {
    const QTextBlock last = document()->lastBlock();
    QTextCursor c(document());
    c.setPosition(last.position() + last.text().lastIndexOf(QChar::LineSeparator) + 1);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.insertText(FromSessionText(text, Encoding()), RunFormat(style));
    setTextCursor(c);
}

void ConversePane::MoveToEnd() {
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::End);
    setTextCursor(c);
}

// The editor would give a selection the new style: it waits for the selection to go.
void ConversePane::SetInsertionStyle(const Style& style) {
    m_insertion = RunFormat(style);
    if (!textCursor().hasSelection()) setCurrentCharFormat(m_insertion);
}

void ConversePane::SetSizeOfAll(qreal pointSize) {
    QTextCharFormat size;
    size.setFontPointSize(pointSize);
    MergeIntoAll(size);
}

void ConversePane::SetColorOfAll(const QColor& color) {
    QTextCharFormat colour;
    colour.setForeground(color);
    MergeIntoAll(colour);
}

void ConversePane::MergeIntoAll(const QTextCharFormat& format) {
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
}

void ConversePane::keyPressEvent(QKeyEvent* event) {
    if (TypesText(*event) && textCursor().hasSelection()) {
        textCursor().removeSelectedText();
        setCurrentCharFormat(m_insertion);
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ConversePane::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator)
        .replace(QLatin1Char('\n'), QChar::LineSeparator);
    textCursor().insertText(text, Unmarked(m_insertion));
}
