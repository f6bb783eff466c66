/*
 * Tests the rich text reader, the writer and the byte-per-character cell helpers. Describe
 * flattens a document into one comparable string per paragraph, holding each run's text, first
 * font family, point size, style flags, colours and the offset property. Read runs ReadRichText
 * and returns either that string or the error message after "error: ". The tables feed
 * hand-written and word-processor-shaped RTF through Read, failing input through both ReadRichText
 * and RichTextPlainText, and a built document through a write, a read and a second write.
 */
#include "platform/graphics/RichText.h"

#include "tests/support/TestApp.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// One run of a document as text: "[text|family|size|flags|fg|bg|offset]",
// runs of a paragraph after "<align>", paragraphs separated by " / ".
QString Describe(const QTextDocument &doc)
{
    QStringList paragraphs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // Only the horizontal bits are tested, in the order centre, right, justify; anything else,
        // including no alignment at all, reads as <l>.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        QString p = a & Qt::AlignHCenter ? QStringLiteral("<c>")
                    : a & Qt::AlignRight ? QStringLiteral("<r>")
                    : a & Qt::AlignJustify ? QStringLiteral("<j>")
                                           : QStringLiteral("<l>");
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList families = f.fontFamilies().toStringList();
            QString flags;
            // Weights from Bold upward count as bold, so a lighter weight shows no b; the flags
            // always appear in the order b, i, u, s, as in "ius".
            if (f.fontWeight() >= QFont::Bold)
                flags += u'b';
            if (f.fontItalic())
                flags += u'i';
            if (f.fontUnderline())
                flags += u'u';
            if (f.fontStrikeOut())
                flags += u's';
            // Gives an empty field when the property is absent, so a run whose colour was reset by
            // \cf0 differs from one set to black.
            const auto color = [](const QTextCharFormat &cf, QTextFormat::Property prop) {
                return cf.hasProperty(prop) ? cf.brushProperty(prop).color().name() : QString();
            };
            // Each arg call fills the lowest remaining placeholders: first text and family, then
            // size (0 when unset), then flags and the two colours, then the offset, which
            // intProperty reports as 0 when absent.
            p += QStringLiteral("[%1|%2|%3|%4|%5|%6|%7]")
                     .arg(it.fragment().text(), families.isEmpty() ? QString() : families.first())
                     .arg(f.fontPointSize())
                     .arg(flags, color(f, QTextFormat::ForegroundBrush), color(f, QTextFormat::BackgroundBrush))
                     .arg(f.intProperty(kRichTextOffsetProperty));
        }
        // Empty blocks are kept, so a document ending in \par ends with " / <l>".
        paragraphs << p;
    }
    return paragraphs.join(QStringLiteral(" / "));
}

QString Read(const QByteArray &rtf)
{
    QTextDocument doc;
    QString error;
    if (!ReadRichText(rtf, doc, &error))
        return QStringLiteral("error: ") + error;
    return Describe(doc);
}

} // namespace

TEST(RichText, ReadsHandWrittenSubset)
{
    testsupport::App();
    struct Row { const char *rtf; const char *expected; };
    const Row rows[] = {
        {"{\\rtf1 plain}", "<l>[plain||0||||0]"},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}}\\f1\\fs20 x\\f0 y}",
         "<l>[x|Times New Roman|10||||0][y|Arial|10||||0]"},
        // Without \f the table's default font applies.
        {"{\\rtf1\\deff1{\\fonttbl\\f0 A;\\f1 B;}z}", "<l>[z|B|0||||0]"},
        {"{\\rtf1 \\b b\\b0 n\\i i\\i0\\ul u\\ulnone\\strike s\\strike0 .}",
         "<l>[b||0|b|||0][n||0||||0][i||0|i|||0][u||0|u|||0][s||0|s|||0][.||0||||0]"},
        // Colour 0 is automatic; \cf0 sets no colour.
        {"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf1 r\\cf0 a\\highlight2 h}",
         "<l>[r||0||#ff0000||0][a||0||||0][h||0|||#0000ff|0]"},
        // Group-scoped formatting ends with its group.
        {"{\\rtf1 a{\\b b}c}", "<l>[a||0||||0][b||0|b|||0][c||0||||0]"},
        {"{\\rtf1\\pard\\qc one\\par\\pard\\qr two\\par\\pard\\qj three\\par\\pard four}",
         "<c>[one||0||||0] / <r>[two||0||||0] / <j>[three||0||||0] / <l>[four||0||||0]"},
        // The ±40 twip offsets of super- and subscript are \up4 and \dn4.
        {"{\\rtf1 H\\dn4 2\\up0 O x\\up4 2\\up0}", "<l>[H||0||||0][2||0||||-40][O x||0||||0][2||0||||40]"},
        {"{\\rtf1 a\\super b\\nosupersub c\\sub d}", "<l>[a||0||||0][b||0||||40][c||0||||0][d||0||||-40]"},
        // \uN and its fallback; \uc2 drops two fallback characters; a negative N.
        {"{\\rtf1 \\u8364?x\\uc2\\u8364\\'80\\'80y\\u-4064?}", "<l>[\u20acx\u20acy\uf020||0||||0]"},
        // \'hh is Windows-1252: 0x80 is the euro sign, 0xE9 e-acute.
        {"{\\rtf1 caf\\'e9 \\'80}", "<l>[caf\u00e9 \u20ac||0||||0]"},
        {"{\\rtf1 a\\{b\\}c\\\\d\\~e\\tab f\\line g}", "<l>[a{b}c\\d\u00a0e\tf\u2028g||0||||0]"},
        // Unknown words are ignored, \* destinations and text-free groups skipped.
        {"{\\rtf1\\unknownword42 a{\\*\\generator Fancy 1.0;}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}b}",
         "<l>[ab||0||||0]"},
        // \bin bytes are skipped whole, braces among them.
        {"{\\rtf1 a{\\*\\blipuid x}{\\pict\\bin3 }{x}b}", "<l>[ab||0||||0]"},
        // Bytes after the outer group are ignored.
        {"{\\rtf1 a}\r\n\0", "<l>[a||0||||0]"},
        {"{\\rtf1 a\\par}", "<l>[a||0||||0] / <l>"},
    };
    // A QByteArray built from a char pointer stops at the first NUL, so in the trailing-bytes row
    // only the carriage return and line feed follow the group.
    for (const Row &row : rows)
        EXPECT_EQ(Read(QByteArray(row.rtf)), QString::fromUtf8(row.expected)) << row.rtf;
}

TEST(RichText, UnreadableInputFailsAndLeavesTheDocument)
{
    testsupport::App();
    // Counting the outer group, deep nests kMaxRichTextDepth + 1 groups and deepEnough nests
    // kMaxRichTextDepth - 1, so the limit is tested from both sides.
    const QByteArray deep = "{\\rtf1 " + QByteArray(kMaxRichTextDepth, '{') + "x" + QByteArray(kMaxRichTextDepth, '}') + "}";
    const QByteArray deepEnough = "{\\rtf1 " + QByteArray(kMaxRichTextDepth - 2, '{') + "x"
                                  + QByteArray(kMaxRichTextDepth - 2, '}') + "}";
    // Each reason only has to be a substring of the message; \bin99 asks for more bytes than
    // remain, and \bin-1 gives a negative count.
    struct Row { QByteArray rtf; const char *reason; };
    const Row rows[] = {
        {"plain text", "does not start"},
        {"{\\b bold}", "does not start"},
        {"{\\rtf1 open", "ends inside a group"},
        {"{\\rtf1 {\\b x}", "ends inside a group"},
        {"{\\rtf1 x\\", "lone backslash"},
        {"{\\rtf1 x\\'4", "\\' escape"},
        {"{\\rtf1 x\\'zz}", "two hex digits"},
        {"{\\rtf1 x\\'4}", "two hex digits"},
        {"{\\rtf1 {\\pict\\bin99 ab}}", "\\bin"},
        {"{\\rtf1 {\\pict\\bin-1 ab}}", "\\bin"},
        {deep, "deeper"},
    };
    for (const Row &row : rows) {
        QTextDocument doc;
        // A document that already has content shows that a failed read leaves it untouched rather
        // than half filled.
        doc.setPlainText(QStringLiteral("kept"));
        QString error;
        EXPECT_FALSE(ReadRichText(row.rtf, doc, &error)) << row.rtf.left(40).constData();
        EXPECT_TRUE(error.contains(QString::fromUtf8(row.reason))) << error.toStdString();
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("kept"));
        // The plain-text reader must refuse the same inputs, returning no value instead of partial
        // text.
        EXPECT_FALSE(RichTextPlainText(row.rtf).has_value());
    }
    EXPECT_EQ(RichTextPlainText(deepEnough), QStringLiteral("x"));
}

// Shaped like what common word processors save: a system editor with its
// generator group, \viewkind and a closing \par; an office suite with a
// style sheet, \rtlch/\ltrch pairs, \loch/\hich runs and unicode escapes.
TEST(RichText, ReadsWordProcessorFiles)
{
    testsupport::App();
    const QByteArray editor =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
        "{\\f1\\fnil\\fcharset0 Courier New;}}\r\n"
        "{\\colortbl ;\\red192\\green0\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\b\\f0\\fs22\\lang9 Title\\par\r\n"
        "\\pard\\sa200\\sl276\\slmult1\\cf0\\b0 x\\up4 2\\up0  + \\f1 H\\dn4 2\\dn0 O caf\\'e9\\par\r\n"
        "}\r\n";
    EXPECT_EQ(Read(editor), QStringLiteral("<c>[Title|Calibri|11|b|#c00000||0] / "
                                           "<l>[x|Calibri|11||||0][2|Calibri|11||||40][ + |Calibri|11||||0]"
                                           "[H|Courier New|11||||0][2|Courier New|11||||-40]"
                                           "[O caf\u00e9|Courier New|11||||0] / <l>"));
    // Paragraphs are joined with a carriage return, with none after the final \par.
    EXPECT_EQ(RichTextPlainText(editor), QStringLiteral("Title\rx2 + H2O caf\u00e9"));

    const QByteArray office =
        "{\\rtf1\\ansi\\deff3\\adeflang1025\n"
        "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f3\\fswiss\\fprq2\\fcharset0 Liberation Sans;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue0;}\n"
        "{\\stylesheet{\\s0\\snext0\\hich\\af3\\loch\\f3\\fs24 Normal;}}\n"
        "{\\*\\generator Office/7.0}{\\info{\\creatim\\yr2024\\mo1\\dy31}}\n"
        "\\formshade\\paperh15840\\paperw12240\\margl1134\n"
        "\\pgndec\\pard\\plain \\s0\\ql\\rtlch\\af3\\afs24\\ltrch\\hich\\af3\\loch\\f3\\fs24{\\rtlch \\ltrch\\loch "
        "Stra\\u223\\'dfe }{\\rtlch \\ltrch\\loch\\highlight2\\i stra\\'dfe}\n"
        "\\par }";
    EXPECT_EQ(Read(office), QStringLiteral("<l>[Stra\u00dfe |Liberation Sans|12||||0]"
                                           "[stra\u00dfe|Liberation Sans|12|i||#ffff00|0] / <l>"));
}

// Writing then reading gives the same document, and writing that again
// gives the same bytes; the bytes are 7-bit.
TEST(RichText, WrittenDocumentsReadBack)
{
    testsupport::App();
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("DejaVu Serif")});
    f.setFontPointSize(14);
    f.setFontWeight(QFont::Bold);
    // The text mixes RTF's special characters with Latin-1, non-Latin-1 and astral characters and
    // a tab; the 7-bit check below means all of them must be written as escapes.
    c.insertText(QStringLiteral("Head {1} \\ \u20ac \u0141\u00f3d\u017a \U0001F600\t"), f);
    c.insertBlock(QTextBlockFormat());
    QTextCharFormat g;
    g.setFontItalic(true);
    g.setFontUnderline(true);
    g.setFontStrikeOut(true);
    g.setForeground(QColor(0, 128, 0));
    g.setBackground(QColor(255, 255, 0));
    c.insertText(QStringLiteral("x"), g);
    QTextCharFormat sup;
    sup.setProperty(kRichTextOffsetProperty, kRichTextSuperscriptOffset);
    sup.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText(QStringLiteral("2"), sup);
    QTextCharFormat sub;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript); // Qt's own, no offset given
    // Expected to read back with offset -40, the same as an explicit subscript, although no offset
    // property was set.
    c.insertText(QStringLiteral("i"), sub);
    c.insertBlock(QTextBlockFormat());

    const QByteArray rtf = WriteRichText(doc);
    for (const char byte : rtf)
        ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << rtf.constData();

    QTextDocument back;
    QString error;
    ASSERT_TRUE(ReadRichText(rtf, back, &error)) << error.toStdString() << rtf.constData();
    // Runs of the second paragraph name no family, so after the round trip they carry the
    // document's default family, which is substituted for %1 below.
    const QString family = doc.defaultFont().family();
    EXPECT_EQ(Describe(back),
              QStringLiteral("<c>[Head {1} \\ \u20ac \u0141\u00f3d\u017a \U0001F600\t|DejaVu Serif|14|b|||0] / "
                             "<l>[x|%1|0|ius|#008000|#ffff00|0][2|%1|0||||40][i|%1|0||||-40] / <l>")
                  .arg(family));
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    // A second write of the read document must match the first byte for byte.
    EXPECT_EQ(WriteRichText(back), rtf);
}

TEST(RichText, CellTextKeepsOneCharacterPerByte)
{
    QByteArray all(256, 0);
    for (int k = 0; k < 256; ++k)
        all[k] = char(k);
    // Every byte from 0 to 255 maps to a single character, so the cell has 256 units and converts
    // back unchanged.
    const QString cell = RichTextCellFromBytes(all);
    EXPECT_EQ(cell.size(), 256);
    EXPECT_EQ(RichTextBytesFromCell(cell), all);
    // Units above 255 keep their low byte, as a byte stream of the cell would.
    EXPECT_EQ(RichTextBytesFromCell(QStringLiteral("\u0141{")), QByteArray("\x41{"));
}
