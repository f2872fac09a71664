// The converse pane: a rich-text box whose text the rules read as the program's
// logical text, lines joined by CR LF, the typed line after the last CR LF. One
// widget line is one logical line, so what the operator sees and what the rules
// read agree wherever the operator edits. It builds on the plain-text editor,
// whose layout drops the oldest line without laying out the rest again, so an
// append costs the same with the pane full as with it nearly empty.
#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>
#include <string>

#include "platform/text_encoding.h"

class ConversePane : public QPlainTextEdit {
    Q_OBJECT
  public:
    // Lines kept; older ones leave from the top.
    static constexpr int kMaxLines = 10000;

    // Colour and size of a run; every run of the pane is bold. Received runs
    // are marked, so that the pane knows whether it ends in received text.
    struct Style {
        QColor color;
        qreal pointSize;
        bool received = false;
    };

    explicit ConversePane(QWidget* parent = nullptr);

    // Where the encoding of the pane's text is read at each conversion, both
    // ways; Windows-1252 until one is given.
    void ReadEncodingFrom(std::function<TextEncoding()> current);
    TextEncoding Encoding() const { return m_encoding(); }

    // The whole text, lines joined by CR LF.
    std::string Text() const;
    // The text after the last CR LF: the whole text when there is none.
    std::string LastLine() const;
    bool IsEmpty() const;
    bool EndsWithLineBreak() const;
    // The last character came from a received run, not from the operator or a message.
    bool EndsInReceivedText() const;

    // Inserts the text at the end in one style and leaves the insertion point
    // there with nothing selected. CR LF, a lone CR and a lone LF each break the
    // line; other control bytes show as visible marks.
    void AppendRun(const std::string& text, const Style& style);
    // Cuts off the lines pasted after the first line of the last line's text and
    // returns them, so that each can be typed back and entered on its own.
    QStringList TakePastedLines();
    // Inserts the text at the end as it stands, as typing it there would.
    void TypeAtEnd(const QString& text, const Style& style);
    // The text after the last line break gives way to this one, in one style;
    // the text is in the pane's encoding, as LastLine gives it.
    void ReplaceLastLine(const std::string& text, const Style& style);
    // Insertion point to the end, nothing selected.
    void MoveToEnd();
    // What the operator types or pastes next looks like this; text already in
    // the pane, a selection included, keeps its style.
    void SetInsertionStyle(const Style& style);
    // Gives every character this size; colours stay.
    void SetSizeOfAll(qreal pointSize);
    // Gives every character this colour; sizes stay.
    void SetColorOfAll(const QColor& color);

  protected:
    // Text typed over a selection replaces it in the insertion style.
    void keyPressEvent(QKeyEvent* event) override;
    // Pasted text arrives plain, in the insertion style, like typed text. Its
    // line breaks stay inside the line it is pasted into, so that Enter can
    // tell the pasted lines from the lines the pane held before.
    void insertFromMimeData(const QMimeData* source) override;

  private:
    void MergeIntoAll(const QTextCharFormat& format);

    QTextCharFormat m_insertion;
    std::function<TextEncoding()> m_encoding = [] { return TextEncoding::Windows1252; };
};
