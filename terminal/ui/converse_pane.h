// The converse pane: a rich-text box whose text the rules read as the system's
// logical text, lines joined by CR LF, the typed line after the last CR LF. One
// widget line is one logical line, so what the operator sees and what the rules
// read agree wherever the operator edits. It builds on the plain-text editor,
// whose layout drops the oldest line without laying out the rest again, so an
// append costs the same with the pane full as with it nearly empty.
#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <functional>
#include <string>

#include "platform/text_encoding.h"

class ConversePane : public QPlainTextEdit {
    Q_OBJECT
  public:
    // Lines kept; older ones leave from the top.
    static constexpr int kMaxLines = 10000;

    // Colour and size of a run; every run of the pane is bold.
    struct Style {
        QColor color;
        qreal pointSize;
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

    // Inserts the text at the end in one style and leaves the insertion point
    // there with nothing selected. CR LF, a lone CR and a lone LF each break the line.
    void AppendRun(const std::string& text, const Style& style);
    // Insertion point to the end, nothing selected.
    void MoveToEnd();
    // What the operator types next looks like this.
    void SetInsertionStyle(const Style& style);
    // Gives every character this size; colours stay.
    void SetSizeOfAll(qreal pointSize);
    // Gives every character this colour; sizes stay.
    void SetColorOfAll(const QColor& color);

  protected:
    // Pasted text arrives plain, in the insertion style, like typed text.
    void insertFromMimeData(const QMimeData* source) override;

  private:
    void MergeIntoAll(const QTextCharFormat& format);

    std::function<TextEncoding()> m_encoding = [] { return TextEncoding::Windows1252; };
};
