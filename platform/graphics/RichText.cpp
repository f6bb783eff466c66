/*
 * Converts between RTF bytes and QTextDocument in both directions. Reading hands parsing to
 * ParseRichText, then writes its paragraphs and runs into the document with a cursor, turning each
 * run's indexed font and colour into a QTextCharFormat. Writing walks the document's blocks and
 * fragments and emits each fragment as its own group in a body buffer. Font families and colours
 * are collected into tables as they are met, and the header with both tables is prefixed last,
 * once the body has filled them.
 */
#include "platform/graphics/RichText.h"

#include "platform/core/CodePage.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

// The Unicode line separator, which marks a line break inside a paragraph and is written as \line.
constexpr char16_t kLineSeparator = 0x2028;

// Index 0, an out-of-range index and entries marked Automatic all mean no explicit colour. Then
// valid comes back false and the caller leaves that colour unset in the format.
QColor ColorOf(const std::vector<TRichColor> &colors, int index, bool &valid)
{
    valid = index > 0 && index < int(colors.size()) && !colors[size_t(index)].Automatic;
    if (!valid)
        return QColor();
    const TRichColor &c = colors[size_t(index)];
    return QColor(c.Red, c.Green, c.Blue);
}

QTextCharFormat CharFormatOf(const TRichTextContent &r, const TRichCharState &s)
{
    QTextCharFormat f;
    // A run without its own font (negative index) falls back to the document's default font. An
    // unknown index or an empty family name leaves the family unset.
    const int font = s.Font >= 0 ? s.Font : r.DefaultFont;
    if (font >= 0 && r.Fonts.contains(font) && !r.Fonts.value(font).isEmpty())
        f.setFontFamilies(QStringList{r.Fonts.value(font)});
    if (s.HalfPoints > 0)
        f.setFontPointSize(s.HalfPoints / 2.0);
    if (s.Bold)
        f.setFontWeight(QFont::Bold);
    if (s.Italic)
        f.setFontItalic(true);
    if (s.Underline)
        f.setFontUnderline(true);
    if (s.Strike)
        f.setFontStrikeOut(true);
    bool valid = false;
    QColor color = ColorOf(r.Colors, s.Color, valid);
    if (valid)
        f.setForeground(color);
    color = ColorOf(r.Colors, s.Highlight, valid);
    if (valid)
        f.setBackground(color);
    if (s.Offset != 0) {
        // The exact offset is kept in the custom property; the alignment only tells Qt's layout
        // whether the run is super- or subscript.
        f.setProperty(kRichTextOffsetProperty, s.Offset);
        f.setVerticalAlignment(s.Offset > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
    }
    return f;
}

Qt::Alignment AlignmentOf(TRichAlign a)
{
    switch (a) {
    case TRichAlign::Center: return Qt::AlignHCenter;
    case TRichAlign::Right: return Qt::AlignRight;
    case TRichAlign::Justify: return Qt::AlignJustify;
    case TRichAlign::Left: break;
    }
    // Left, and any value not listed above, fall back to left alignment.
    return Qt::AlignLeft;
}

// --- writing ---

void AppendEscaped(QByteArray &out, const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Backslash and braces are RTF syntax and must be escaped to be read back as text.
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == kLineSeparator) {
            out += "\\line ";
        } else if (u == 0xA0) {
            out += "\\~";
        } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
            // Control characters and embedded objects have no text form here.
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // A non-ASCII character goes out as \'hh only when the ANSI conversion yields one high
            // byte that converts back to the same character. A '?' or a mismatch means the code
            // page cannot hold it.
            const QByteArray ansi = AnsiFromString(QString(c));
            if (ansi.size() == 1 && ansi.at(0) != '?' && static_cast<unsigned char>(ansi.at(0)) >= 0x80
                && StringFromAnsi(ansi) == QString(c)) {
                out += "\\'";
                // Two lower-case hex digits, zero-padded, so byte 0xE9 is written \'e9.
                out += QByteArray::number(static_cast<unsigned char>(ansi.at(0)), 16).rightJustified(2, '0');
            } else {
                out += "\\u";
                out += QByteArray::number(int(std::int16_t(u)));
                out += '?';
            }
        }
    }
}

QString FamilyOf(const QTextCharFormat &f, const QTextDocument &doc)
{
    // An empty family list or an empty first name falls back to the document's default family,
    // which is font 0 in the written table.
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return doc.defaultFont().family();
}

int OffsetOf(const QTextCharFormat &f)
{
    // The stored property wins, so an offset read from RTF is written back unchanged. Formats set
    // only through Qt's vertical alignment get the standard super- or subscript offsets.
    if (f.hasProperty(kRichTextOffsetProperty))
        return f.intProperty(kRichTextOffsetProperty);
    switch (f.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript: return kRichTextSuperscriptOffset;
    case QTextCharFormat::AlignSubScript: return kRichTextSubscriptOffset;
    default: return 0;
    }
}

} // namespace

bool ReadRichText(const QByteArray &rtf, QTextDocument &document, QString *error)
{
    TRichTextContent reader;
    if (!ParseRichText(rtf, reader, error))
        return false;
    // The document is cleared only after parsing succeeds, so a failed read leaves it as it was.
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const TRichParagraph &p : reader.Paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(AlignmentOf(p.Align));
        // The cleared document already holds one empty block, and the first paragraph reuses it.
        // Each later paragraph opens a new block, so no empty leading paragraph appears.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const TRichRun &run : p.Runs)
            cursor.insertText(run.Text, CharFormatOf(reader, run.Format));
    }
    return true;
}

QByteArray WriteRichText(const QTextDocument &document)
{
    // The default family takes index 0, matching \deff0 in the header.
    QStringList fonts{document.defaultFont().family()};
    std::vector<QRgb> colors;
    // Returns the family's index in the font table, appending the family on first sight so that
    // each one is listed once.
    const auto fontIndex = [&](const QString &family) {
        qsizetype k = fonts.indexOf(family);
        if (k < 0) {
            fonts.append(family);
            k = fonts.size() - 1;
        }
        return int(k);
    };
    // Indices are 1-based because the colour table opens with an empty entry (the ';' after
    // \colortbl) that stands for automatic, and alpha is dropped. The first colour met gets 1, and
    // any later brush of the same RGB gets 1 again.
    const auto colorIndex = [&](const QBrush &brush) {
        const QRgb rgb = brush.color().rgb() & 0xFFFFFF;
        auto it = std::find(colors.begin(), colors.end(), rgb);
        if (it == colors.end()) {
            colors.push_back(rgb);
            return int(colors.size());
        }
        return int(it - colors.begin()) + 1;
    };

    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // \par closes the previous paragraph, so it precedes every block except the first and no
        // trailing one is written.
        if (block != document.begin())
            body += "\\par";
        // \pard resets paragraph properties, so left alignment needs no keyword of its own.
        body += "\\pard";
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            body += "\\qc";
        else if (a & Qt::AlignRight)
            body += "\\qr";
        else if (a & Qt::AlignJustify)
            body += "\\qj";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat f = fragment.charFormat();
            // Each fragment goes in its own group with every property restated, so nothing carries
            // over from the previous run.
            body += "{\\f" + QByteArray::number(fontIndex(FamilyOf(f, document)));
            const double points = f.fontPointSize();
            // Points are turned back into half points and rounded: 10.5 pt gives \fs21.
            if (points > 0)
                body += "\\fs" + QByteArray::number(qRound(points * 2));
            if (f.fontWeight() >= QFont::Bold)
                body += "\\b";
            if (f.fontItalic())
                body += "\\i";
            if (f.fontUnderline())
                body += "\\ul";
            if (f.fontStrikeOut())
                body += "\\strike";
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
                body += "\\cf" + QByteArray::number(colorIndex(f.foreground()));
            if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
                body += "\\highlight" + QByteArray::number(colorIndex(f.background()));
            const int offset = OffsetOf(f);
            // Half points in the file; the editor's offsets are whole ones.
            if (offset > 0)
                body += "\\up" + QByteArray::number(offset / 10);
            else if (offset < 0)
                body += "\\dn" + QByteArray::number(-offset / 10);
            // The space ends the last control word, so text that starts with a letter or digit is
            // not read as part of it.
            body += ' ';
            AppendEscaped(body, fragment.text());
            body += '}';
        }
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (qsizetype k = 0; k < fonts.size(); ++k) {
        out += "{\\f" + QByteArray::number(k) + "\\fnil ";
        // A semicolon ends a font-table entry, so semicolons are removed from family names.
        AppendEscaped(out, QString(fonts.at(k)).remove(u';'));
        out += ";}";
    }
    out += "}{\\colortbl ;";
    for (QRgb rgb : colors)
        out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue"
               + QByteArray::number(qBlue(rgb)) + ';';
    out += '}';
    out += body;
    out += '}';
    return out;
}

} // namespace platform
