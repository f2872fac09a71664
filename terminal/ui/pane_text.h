// A pane's widget text read as the program's logical text: each line break of
// the widget (between blocks, or a line separator inside one) is CR LF, and
// embedded objects are not text. Characters become bytes in the encoding given.
#pragma once

#include <QString>
#include <string>

#include "platform/text_encoding.h"

class QTextDocument;

std::string LogicalLine(QString blockText, TextEncoding encoding);
std::string LogicalText(const QTextDocument& document, TextEncoding encoding);
