/*
 * Checks MakeClipboardHTML, which wraps a markup fragment, in place, in a clipboard HTML envelope.
 * The envelope is a header of labelled offsets, then a document with the fragment between comment
 * markers. readHeader parses that header back so each test can check that every offset points
 * where the header says it does.
 */
#include "grid/markup/ClipboardHtml.h"

#include "tests/support/QtPrinters.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace grid;

namespace {

// A field left at -1 shows that its label never appeared in the header.
struct Offsets {
    int startHtml = -1, endHtml = -1, startFragment = -1, endFragment = -1;
};

// Reads the header lines back as a clipboard reader would.
Offsets readHeader(const QString &envelope)
{
    Offsets o;
    for (const QString &line : envelope.split(QStringLiteral("\r\n"))) {
        const qsizetype colon = line.indexOf(u':');
        // The header ends at the first line without a colon, or at the line where the document's
        // '<' starts.
        if (colon < 0 || line.startsWith(u'<'))
            break;
        const QString label = line.left(colon);
        const QString digits = line.mid(colon + 1);
        if (label != QLatin1String("Version")) {
            // Each offset label must carry exactly eight zero-padded digits; only Version is
            // written in another form.
            EXPECT_EQ(digits.size(), 8) << line.toStdString();
        }
        const int value = digits.toInt();
        if (label == QLatin1String("StartHTML")) o.startHtml = value;
        if (label == QLatin1String("EndHTML")) o.endHtml = value;
        if (label == QLatin1String("StartFragment")) o.startFragment = value;
        if (label == QLatin1String("EndFragment")) o.endFragment = value;
    }
    return o;
}

} // namespace

TEST(MakeClipboardHTML, OffsetsOfAnEmptyAndATenCharacterFragment)
{
    QString empty;
    MakeClipboardHTML(empty);
    // An empty fragment gives the fixed frame: 97 header characters, fragment start and end both
    // at 274, and 306 characters in all.
    EXPECT_EQ(empty.size(), 306);
    EXPECT_TRUE(empty.startsWith(QStringLiteral("Version:1.0\r\nStartHTML:00000097\r\nEndHTML:00000306\r\n"
                                                 "StartFragment:00000274\r\nEndFragment:00000274\r\n")));
    EXPECT_TRUE(empty.mid(97).startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC")));
    EXPECT_TRUE(empty.endsWith(QStringLiteral("<!--EndFragment--></body></html>")));

    QString ten = QStringLiteral("<td>x</td>");
    MakeClipboardHTML(ten);
    const Offsets o = readHeader(ten);
    EXPECT_EQ(o.startHtml, 97);
    // Ten fragment characters move only the end values, each by ten: 274 to 284 and 306 to 316.
    EXPECT_EQ(o.endHtml, 316);
    EXPECT_EQ(o.startFragment, 274);
    EXPECT_EQ(o.endFragment, 284);
    EXPECT_EQ(ten.size(), 316);
    EXPECT_EQ(ten.mid(o.startFragment, o.endFragment - o.startFragment), QStringLiteral("<td>x</td>"));
    EXPECT_TRUE(ten.left(o.startFragment).endsWith(QStringLiteral("<!--StartFragment-->")));
}

TEST(MakeClipboardHTML, CharactersBeyondLatin1BecomeReferences)
{
    QString html = QString::fromUtf8("<td>\xE2\x82\xAC \xC3\xA9 \xF0\x9F\x98\x80</td>");
    MakeClipboardHTML(html);
    const Offsets o = readHeader(html);
    // Every character fits one byte, so byte offsets equal character offsets.
    EXPECT_EQ(QString::fromLatin1(html.toLatin1()), html);
    EXPECT_EQ(html.mid(o.startFragment, o.endFragment - o.startFragment),
              QString::fromUtf8("<td>&#8364; \xC3\xA9 &#128512;</td>"));
    EXPECT_EQ(o.endHtml, html.size());
}
