/*
 * LogicalText converts each block alone through LogicalLine and puts CR LF only between blocks, so
 * nothing follows the last block and an empty last block leaves the text ending in CR LF.
 */
#include "terminal/ui/pane_text.h"

#include <QTextBlock>
#include <QTextDocument>

#include "platform/qt/text_codec.h"

std::string LogicalLine(QString blockText, TextEncoding encoding) {
    blockText.remove(QChar::ObjectReplacementCharacter);
    blockText.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return ToSessionText(blockText, encoding);
}

std::string LogicalText(const QTextDocument& document, TextEncoding encoding) {
    std::string text;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b != document.begin()) text += "\r\n";
        text += LogicalLine(b.text(), encoding);
    }
    return text;
}
