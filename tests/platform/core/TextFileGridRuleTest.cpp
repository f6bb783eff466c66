// The grid's text-file rule (a mark, else UTF-8 when valid, else
// Windows-1252) and the encodings files are written in.

#include "platform/core/TextFile.h"

#include "platform/core/SysUtils.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(TextFileGridRule, DecodesByMarkThenUtf8ThenWindows1252)
{
    // One Latin-1 letter, one symbol above Latin-1 and one character outside the Basic
    // Multilingual Plane, which takes a surrogate pair in UTF-16 and four bytes in UTF-8.
    const QString text = QStringLiteral("caf\u00E9 \u20AC \U0001F600");
    QByteArray le("\xFF\xFE", 2);
    QByteArray be("\xFE\xFF", 2);
    // Iterating QChars walks UTF-16 code units, so the surrogate pair is written as two units,
    // each split low byte first for LE and high byte first for BE, after the two-byte mark.
    for (const QChar c : text) {
        le += char(c.unicode() & 0xFF);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xFF);
    }
    const struct {
        const char *name;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"utf-8 mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), text},
        {"utf-16 le mark", le, text},
        {"utf-16 be mark", be, text},
        {"valid utf-8", text.toUtf8(), text},
        {"not utf-8: windows-1252", QByteArray("caf\xE9 \x80"), QStringLiteral("caf\u00E9 \u20AC")},
        {"ascii", QByteArray("plain"), QStringLiteral("plain")},
        {"empty", QByteArray(), QString()},
    };
    // Windows-1252 is used only when the bytes fail UTF-8 validation: the lone 0xE9 and 0x80 bytes
    // there decode to é and the euro sign, and empty input gives an empty string.
    for (const auto &c : cases)
        EXPECT_EQ(DecodeTextFileBytes(c.bytes), c.expected) << c.name;
    EXPECT_TRUE(HasByteOrderMark(le));
    EXPECT_FALSE(HasByteOrderMark(text.toUtf8()));
    // Translation files keep their own rule: no mark is Windows-1252.
    EXPECT_EQ(DecodeTextBytes(QByteArray("\xC3\xA9")), QStringLiteral("\u00C3\u00A9"));
}

TEST(TextFileGridRule, EncodesTheFourWays)
{
    const QString text = QStringLiteral("\u00E9\r\n");
    // System writes UTF-8 without a mark, and Oem writes é as the single byte 0x82; every encoding
    // keeps the CR LF exactly as given.
    EXPECT_EQ(EncodeTextFile(text, TTextWriteEncoding::System), QByteArray("\xC3\xA9\r\n"));
    EXPECT_EQ(EncodeTextFile(text, TTextWriteEncoding::Utf8Mark), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n"));
    EXPECT_EQ(EncodeTextFile(text, TTextWriteEncoding::Utf16LEMark), QByteArray("\xFF\xFE\xE9\x00\r\x00\n\x00", 8));
    EXPECT_EQ(EncodeTextFile(text, TTextWriteEncoding::Oem), QByteArray("\x82\r\n"));
    // EncodeTextFileLines ends every line with CR LF, the last line included.
    EXPECT_EQ(EncodeTextFileLines({QStringLiteral("a"), QStringLiteral("b")}, TTextWriteEncoding::System),
              QByteArray("a\r\nb\r\n"));
    // Each of these three encodings must decode back unchanged through the grid rule, the non-BMP
    // character included; Oem is not part of this round trip.
    for (const TTextWriteEncoding e : {TTextWriteEncoding::System, TTextWriteEncoding::Utf8Mark, TTextWriteEncoding::Utf16LEMark})
        EXPECT_EQ(DecodeTextFileBytes(EncodeTextFile(QStringLiteral("\u20AC\U0001F600"), e)), QStringLiteral("\u20AC\U0001F600"));
}

TEST(TextFileGridRule, ReadsFilesAndRaisesForMissingOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("caf\xE9");
    f.close();
    // The file holds the invalid UTF-8 byte 0xE9, so the read falls back to Windows-1252. A limit
    // of 3 is below the file's four bytes and raises EInOutError, just as a missing file does.
    EXPECT_EQ(ReadTextFile(path, 100), QStringLiteral("caf\u00E9"));
    EXPECT_THROW(ReadTextFile(dir.filePath(QStringLiteral("none.txt")), 100), EInOutError);
    EXPECT_THROW(ReadTextFile(path, 3), EInOutError) << "larger than the limit";
}

} // namespace
