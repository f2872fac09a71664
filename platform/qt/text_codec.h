// The one conversion between the program's text (Windows-1252 bytes in a
// std::string) and Qt's Unicode strings. Every window and Qt service converts
// through this pair, so a byte read from the wire shows as the same character
// everywhere and goes back out as the same byte. A session's text may be
// UTF-8 instead; its pair converts in the encoding chosen.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

QString FromCp1252(std::string_view bytes);
// Characters that Windows-1252 cannot hold become "?".
std::string ToCp1252(const QString& text);

// UTF-8 is read line by line, a line that is not UTF-8 as Windows-1252.
QString FromSessionText(std::string_view bytes, TextEncoding encoding);
std::string ToSessionText(const QString& text, TextEncoding encoding);
