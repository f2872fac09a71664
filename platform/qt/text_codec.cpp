// Qt strings to and from the program's code page (platform/windows1252.h).
#include "platform/qt/text_codec.h"

#include "platform/windows1252.h"

QString FromCp1252(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (unsigned char b : bytes) *out++ = QChar(windows1252::ToUnicode(b));
    return text;
}

std::string ToCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A character outside the basic plane is one "?", not two.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        bytes += windows1252::FromUnicode(ch.unicode());
    }
    return bytes;
}

QString FromSessionText(std::string_view bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Windows1252) return FromCp1252(bytes);
    return QString::fromStdString(ReceivedTextAsUtf8(bytes));
}

std::string ToSessionText(const QString& text, TextEncoding encoding) {
    return encoding == TextEncoding::Windows1252 ? ToCp1252(text) : text.toStdString();
}
