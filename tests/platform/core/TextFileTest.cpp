/*
 * Checks the translation-file rule: DecodeTextBytes picks UTF-8 or UTF-16 only from a byte-order
 * mark at offset 0 and otherwise reads Windows-1252, even when the bytes are valid UTF-8.
 * SplitTextLines breaks at CR LF, a lone CR and a lone LF. LoadTextFileLines reads, decodes and
 * splits a real temporary file, and raises EInOutError naming the path when the path is missing or
 * is a folder.
 */
#include "platform/core/TextFile.h"

#include "platform/core/SysUtils.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct DecodeCase {
    const char *name;
    QByteArray bytes;
    QString expected;
};

TEST(TextFileTest, DecodeChoosesEncodingByByteOrderMark)
{
    const QString text = QStringLiteral("A\u00F1\u20AC\u00B6\u0416"); // beyond Windows-1252 at the end
    // The LE bytes are the QString's own UTF-16 buffer copied byte for byte after the mark; the BE
    // bytes are built by hand, high byte first for each code unit.
    const QByteArray utf16le = QByteArray("\xFF\xFE", 2)
        + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QByteArray utf16be("\xFE\xFF", 2);
    for (QChar c : text) {
        utf16be.append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() & 0xFF));
    }
    // A mark counts only at offset 0: after 'x' its three bytes read as three Windows-1252
    // characters, and a file holding only a mark decodes to an empty string.
    const DecodeCase cases[] = {
        {"utf8 mark", QByteArray("\xEF\xBB\xBF", 3) + text.toUtf8(), text},
        {"utf16 le mark", utf16le, text},
        {"utf16 be mark", utf16be, text},
        {"no mark is windows-1252", QByteArray("A\xF1\x80\xB6"), QStringLiteral("A\u00F1\u20AC\u00B6")},
        {"utf8 without mark is still windows-1252", QByteArray("\xC3\xA9"), QStringLiteral("\u00C3\u00A9")},
        {"only a utf8 mark", QByteArray("\xEF\xBB\xBF", 3), QString()},
        {"empty", QByteArray(), QString()},
        {"mark not at the start", QByteArray("x\xEF\xBB\xBF", 4), QStringLiteral("x\u00EF\u00BB\u00BF")},
    };
    for (const DecodeCase &c : cases)
        EXPECT_EQ(DecodeTextBytes(c.bytes), c.expected) << c.name;
}

TEST(TextFileTest, SplitAtEveryKindOfLineBreak)
{
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {QStringLiteral("a\r\nb"), {"a", "b"}},
        {QStringLiteral("a\rb"), {"a", "b"}},
        {QStringLiteral("a\nb"), {"a", "b"}},
        {QStringLiteral("a\n"), {"a"}},
        {QStringLiteral("a\r\n\r\nb\n"), {"a", "", "b"}},
        {QStringLiteral("a\n\rb"), {"a", "", "b"}},
        {QStringLiteral("\n"), {""}},
        {QString(), {}},
        {QStringLiteral("no break"), {"no break"}},
    };
    // A trailing break adds no final empty line, so "\n" gives one empty line and an empty text
    // gives none; "\n\r" is two breaks, LF then CR, leaving an empty line between a and b.
    for (const auto &c : cases)
        EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text.toStdString();
}

TEST(TextFileTest, LoadsLinesFromARealFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath("t.txt");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The UTF-8 mark is stripped and decides the decoding of ö, and the CR LF ending the last line
    // adds no empty entry.
    f.write("\xEF\xBB\xBFone\r\ntw\xC3\xB6\r\n");
    f.close();
    EXPECT_EQ(LoadTextFileLines(name, 1024), QStringList({"one", QStringLiteral("tw\u00F6")}));
}

TEST(TextFileTest, MissingFileOrFolderRaisesInOutError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_THROW(LoadTextFileLines(dir.filePath("missing.txt"), 1024), EInOutError);
    try {
        LoadTextFileLines(dir.filePath("missing.txt"), 1024);
    } catch (const EInOutError &e) {
        EXPECT_TRUE(e.Message().contains("missing.txt")) << e.what();
    }
    EXPECT_THROW(LoadTextFileLines(dir.path(), 1024), EInOutError);
}

} // namespace
