// Windows-1252 at the Qt boundary: every byte survives a round trip, the
// typographic range 0x80..0x9F maps to its proper characters, and what the
// code page cannot hold becomes one "?". Session text in either encoding.
#include "platform/qt/text_codec.h"

#include <gtest/gtest.h>

TEST(TextCodec, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const QString text = FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
}

TEST(TextCodec, TypographicRangeAndLatin1) {
    EXPECT_EQ(FromCp1252("\x80\x93\x94\xE9"), QString::fromUtf8("€“”é"));
    EXPECT_EQ(ToCp1252(QString::fromUtf8("€ Ÿ é")), "\x80 \x9F \xE9");
}

TEST(TextCodec, CharactersOutsideTheCodePageBecomeOneQuestionMark) {
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a日b😀c")), "a?b?c");
}

TEST(TextCodec, SessionTextInEitherEncoding) {
    const QString eAcute = QString::fromUtf8("é");
    EXPECT_EQ(ToSessionText(eAcute, TextEncoding::Windows1252), "\xE9");
    EXPECT_EQ(ToSessionText(eAcute, TextEncoding::Utf8), "\xC3\xA9");
    EXPECT_EQ(FromSessionText("\xC3\xA9", TextEncoding::Windows1252), QString::fromUtf8("Ã©"));
    EXPECT_EQ(FromSessionText("\xC3\xA9\r\xE9", TextEncoding::Utf8), QString::fromUtf8("é\ré"));
    const QString beyondTheCodePage = QString::fromUtf8("€ 日 😀 é");
    EXPECT_EQ(
        FromSessionText(ToSessionText(beyondTheCodePage, TextEncoding::Utf8), TextEncoding::Utf8),
        beyondTheCodePage);
}
