/*
 * One scan finds whether any character needs a mark; when none does, the text comes back
 * unchanged, else it is rebuilt character by character.
 */
#include "terminal/ui/visible_controls.h"

#include <algorithm>

namespace {
constexpr char16_t kControlPictures = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;

bool NeedsMark(QChar ch, KeptControls kept) {
    const char16_t c = ch.unicode();
    if (kept == KeptControls::LineEndsAndTab && (c == '\t' || c == '\r' || c == '\n')) return false;
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

QString MarkOf(char16_t c) {
    // A C0 control n becomes U+2400 + n, so 0x07 shows as U+2407.
    if (c < 0x20) return QChar(kControlPictures + c);
    if (c == 0x7F) return QChar(kDeletePicture);
    // Left for the C1 range: 0x9B becomes "<0x9B>", its hex in upper case.
    return QStringLiteral("<0x") + QString::number(c, 16).toUpper() + QLatin1Char('>');
}
}  // namespace

QString WithVisibleControls(const QString& text, KeptControls kept) {
    const auto needsMark = [kept](QChar ch) { return NeedsMark(ch, kept); };
    if (std::none_of(text.begin(), text.end(), needsMark)) return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (const QChar ch : text) {
        if (needsMark(ch))
            shown += MarkOf(ch.unicode());
        else
            shown += ch;
    }
    return shown;
}
