/*
 * Builds an HTML or XHTML document holding one table from cells that the caller passes in.
 * BeginRow, Cell and EndRow append lines to m_lines in call order. Each cell's CSS declarations
 * are joined into a single string, and StyleIndex turns that string into a class number. Result
 * then writes the header, a style block listing every class gathered so far, the table element and
 * the stored lines. So Result reflects only the cells written before it is called.
 */
#include "grid/data/HtmlExport.h"

#include "grid/markup/ColorMath.h"
#include "grid/markup/MarkupText.h"

namespace grid {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

bool IsNoColor(platform::TColor color) { return color == platform::clNone || color == 0x7FFFFFFF; }

QString Hex(platform::TColor color) { return ColorToHTMLHex(platform::ColorToRGB(color)); }

// The address a link is made of, with its label; false for any other text.
bool LinkOf(const QString &text, bool full, QString &label)
{
    static const char *const kSchemes[] = {"http://", "https://", "ftp://"};
    // Text holding a closing tag is never taken as a link.
    if (text.contains(QLatin1String("</")))
        return false;
    // The size check means a bare scheme with nothing after it, such as "mailto:", is not a link.
    if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) && text.size() > 7) {
        label = full ? text : text.mid(7);
        return true;
    }
    for (const char *scheme : kSchemes) {
        const QLatin1String s(scheme);
        if (text.startsWith(s, Qt::CaseInsensitive) && text.size() > s.size()) {
            label = full ? text : text.mid(s.size(), 255);
            return true;
        }
    }
    return false;
}

} // namespace

QString HtmlAsciiOnly(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Characters below 0x80 are copied as they are; every other character becomes a decimal
    // reference. A valid surrogate pair is combined into one reference for its code point, so
    // U+1F600 gives "&#128512;". A lone surrogate gets a reference to its own unit value.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            ++i;
        }
        out += QStringLiteral("&#%1;").arg(quint32(code));
    }
    return out;
}

THtmlTableWriter::THtmlTableWriter(const THtmlOptions &options) : m_options(options) {}

QString THtmlTableWriter::Encode(const QString &text) const
{
    if (!m_options.XHTML)
        return EncodeHTMLEntities(text, m_options.ConvertSpecialChars);
    // The entities every XML parser knows; the rest as numbers.
    const QString basic = EncodeHTMLEntities(text, false);
    return m_options.ConvertSpecialChars ? HtmlAsciiOnly(basic) : basic;
}

QString THtmlTableWriter::Content(const THtmlCell &cell, bool header) const
{
    // XML predefines no nbsp entity, so XHTML output uses the numeric form.
    const QString nbsp = m_options.XHTML ? QStringLiteral("&#160;") : QStringLiteral("&nbsp;");
    const QString br = m_options.XHTML ? QStringLiteral("<br />") : QStringLiteral("<br>");
    QString text;
    if (cell.ShowText) {
        QString label;
        // Markup cells never become links. Both the href and the label pass through Encode.
        if (m_options.URLShow && !cell.IsMarkup && LinkOf(cell.Text, m_options.URLFull, label)) {
            text = QStringLiteral("<a href=\"") + Encode(cell.Text) + QStringLiteral("\">") + Encode(label) +
                   QStringLiteral("</a>");
        } else {
            // Markup text is inserted unencoded. Spaces are replaced only after encoding, so the
            // inserted entity is not escaped a second time; header cells keep their spaces.
            text = cell.IsMarkup ? cell.Text : Encode(cell.Text);
            if (!header && !cell.IsMarkup && m_options.NonBreakingText)
                text.replace(u' ', nbsp);
            // Only CR becomes a line break; LF is left in the text.
            text.replace(QLatin1String("\r"), br);
        }
        text = cell.TextPrefix + text;
        // The prefix counts toward emptiness. A data cell whose text is blank or whitespace-only
        // gets nbsp; a header cell gets it only when its text is fully empty. When ShowText is
        // false the text stays empty and the content is just the images.
        if (text.isEmpty() || (!header && text.trimmed().isEmpty()))
            text = nbsp;
    }
    QString content;
    const auto image = [&](const QString &path) {
        return m_options.XHTML ? QStringLiteral("<img src= \"file://") + Encode(path) + QStringLiteral("\" alt=\"\" />")
                               : QStringLiteral("<img src= \"file://") + Encode(path) + QStringLiteral("\">");
    };
    for (const QString &path : cell.ImagesBefore)
        content += image(path);
    content += text;
    for (const QString &path : cell.ImagesAfter)
        content += image(path);
    return content;
}

// Uses a linear search, so identical declaration strings share one class. The returned position in
// m_styles is the N that Result writes as .cN.
int THtmlTableWriter::StyleIndex(const QString &style)
{
    const qsizetype i = m_styles.indexOf(style);
    if (i >= 0)
        return int(i);
    m_styles << style;
    return int(m_styles.size() - 1);
}

void THtmlTableWriter::BeginRow() { m_lines << (m_options.XHTML ? QStringLiteral("<tr>") : QStringLiteral("<TR>")); }

void THtmlTableWriter::EndRow() { m_lines << (m_options.XHTML ? QStringLiteral("</tr>") : QStringLiteral("</TR>")); }

void THtmlTableWriter::Cell(const THtmlCell &cell, bool header)
{
    QStringList parts;
    // Both the clNone value and the other value tested in IsNoColor leave out the color
    // declaration.
    if (m_options.SaveColor && !IsNoColor(cell.Background))
        parts << QStringLiteral("background-color: #") + Hex(cell.Background);
    if (m_options.SaveColor && !IsNoColor(cell.FontColor))
        parts << QStringLiteral("color: #") + Hex(cell.FontColor);
    // The font size, font family and vertical alignment are always written. Left horizontal
    // alignment adds no declaration.
    parts << QStringLiteral("font-size:%1pt").arg(cell.FontSize);
    if (cell.Italic)
        parts << QStringLiteral("font-style: italic");
    if (cell.Bold)
        parts << QStringLiteral("font-weight: bold");
    parts << QStringLiteral("font-family: ") + cell.FontName;
    if (cell.HAlign == TTextAlign::Right)
        parts << QStringLiteral("text-align: right");
    else if (cell.HAlign == TTextAlign::Center)
        parts << QStringLiteral("text-align: center");
    parts << (cell.VAlign == vtaTop      ? QStringLiteral("vertical-align: top")
              : cell.VAlign == vtaCenter ? QStringLiteral("vertical-align: middle")
                                         : QStringLiteral("vertical-align: bottom"));
    // For example, two cells with the same font, colors and alignment both get class "c0" when
    // they are the first style seen.
    const int cls = StyleIndex(parts.join(u';'));

    QString element;
    if (m_options.XHTML) {
        element = QStringLiteral("<td class=\"c%1\"").arg(cls);
        if (cell.ColSpan > 1)
            element += QStringLiteral(" colspan=\"%1\"").arg(cell.ColSpan);
        if (cell.RowSpan > 1)
            element += QStringLiteral(" rowspan=\"%1\"").arg(cell.RowSpan);
        if (!cell.WordWrap)
            element += QStringLiteral(" nowrap=\"nowrap\"");
        // A negative width adds no width attribute.
        if (cell.Width >= 0)
            element += QStringLiteral(" width=\"%1\"").arg(cell.Width);
    } else {
        element = QStringLiteral("<TD class=\"c%1\"").arg(cls);
        if (cell.ColSpan > 1)
            element += QStringLiteral(" COLSPAN=\"%1\"").arg(cell.ColSpan);
        if (cell.RowSpan > 1)
            element += QStringLiteral(" ROWSPAN=\"%1\"").arg(cell.RowSpan);
        if (!cell.WordWrap)
            element += QStringLiteral(" nowrap");
        // In HTML mode, header cells write the width attribute in upper case and data cells in
        // lower case, both without quotes.
        if (cell.Width >= 0)
            element += (header ? QStringLiteral(" WIDTH=%1") : QStringLiteral(" width=%1")).arg(cell.Width);
    }
    element += u'>';
    element += Content(cell, header);
    element += QStringLiteral("</td>");
    m_lines << element;
}

QString THtmlTableWriter::Result() const
{
    const QChar q = u'"';
    QString out;
    if (m_options.XHTML) {
        out += QStringLiteral("<?xml version=\"1.0\" encoding=\"") + m_options.Encoding + QStringLiteral("\"?>") + kCRLF;
        out += QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"") + kCRLF;
        out += QStringLiteral("\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">") + kCRLF;
        out += QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">") + kCRLF;
    }
    if (!m_options.PrefixTag.isEmpty())
        out += m_options.PrefixTag + kCRLF;
    // The style block comes before the table, so it lists every class that Cell created before
    // this call.
    out += QStringLiteral("<style>") + kCRLF;
    for (qsizetype i = 0; i < m_styles.size(); ++i)
        out += QStringLiteral(".c%1 {").arg(i) + (m_options.XHTML ? Encode(m_styles[i]) : m_styles[i]) + u'}' + kCRLF;
    out += QStringLiteral("</style>") + kCRLF;

    QString table;
    if (m_options.XHTML) {
        table = QStringLiteral("<table border=\"%1\" cellspacing=\"%2\" cellpadding=\"%3\"")
                    .arg(m_options.BorderSize)
                    .arg(m_options.CellSpacing)
                    .arg(m_options.CellPadding);
        if (!m_options.Summary.isEmpty())
            table += QStringLiteral(" summary=\"") + Encode(m_options.Summary) + q;
        if (!m_options.TableStyle.isEmpty())
            table += u' ' + m_options.TableStyle;
        // Width is written as a percentage of the page.
        table += QStringLiteral(" width=\"%1%\">").arg(m_options.Width);
    } else {
        table = QStringLiteral("<TABLE BORDER=\"%1\" CELLSPACING=\"%2\" CELLPADDING=\"%3\" ")
                    .arg(m_options.BorderSize)
                    .arg(m_options.CellSpacing)
                    .arg(m_options.CellPadding);
        if (!m_options.Summary.isEmpty())
            table += QStringLiteral("SUMMARY=\"") + Encode(m_options.Summary) + QStringLiteral("\" ");
        if (!m_options.TableStyle.isEmpty())
            table += u' ' + m_options.TableStyle + u' ';
        table += QStringLiteral(" WIDTH=\"%1%\">").arg(m_options.Width);
    }
    out += table + kCRLF;
    // Rows and cells appear in the order they were added; nothing checks that BeginRow and EndRow
    // are balanced.
    for (const QString &line : m_lines)
        out += line + kCRLF;
    out += (m_options.XHTML ? QStringLiteral("</table>") : QStringLiteral("</TABLE>")) + kCRLF;
    if (!m_options.SuffixTag.isEmpty())
        out += m_options.SuffixTag + kCRLF;
    if (m_options.XHTML)
        out += QStringLiteral("</html>") + kCRLF;
    return out;
}

} // namespace grid
