/*
 * Builds the clipboard HTML envelope. latin1Fragment turns every character above U+00FF into a
 * decimal reference, so the text holds one byte per character. The offsets are then computed from
 * the fixed lengths of the header and of the page around the fragment. numberLine writes them as
 * header lines in front of the page.
 */
#include "ClipboardHtml.h"

namespace grid {

namespace {

QString numberLine(const char *label, qsizetype number)
{
    // Eight zero-padded digits give each header line a fixed length, so the header's size is known
    // before the offsets are.
    return QLatin1String(label) + QStringLiteral("%1").arg(number, 8, 10, QChar(u'0')) + QLatin1String("\r\n");
}

QString latin1Fragment(const QString &fragment)
{
    QString out;
    out.reserve(fragment.size());
    for (qsizetype i = 0; i < fragment.size(); ++i) {
        const QChar c = fragment.at(i);
        if (c.unicode() <= 0xFF) {
            out += c;
            continue;
        }
        char32_t code = c.unicode();
        // A surrogate pair becomes one reference for the whole code point: U+1F600 as a pair
        // writes "&#128512;" and skips the low half.
        if (c.isHighSurrogate() && i + 1 < fragment.size() && fragment.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, fragment.at(i + 1));
            ++i;
        } else if (c.isSurrogate()) {
            code = 0xFFFD; // a lone half of a pair stands for no character
        }
        out += QStringLiteral("&#%1;").arg(static_cast<uint>(code));
    }
    return out;
}

} // namespace

void MakeClipboardHTML(QString &text)
{
    static const QLatin1String kDocType("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">");
    static const QLatin1String kPageStart(
        "<html><head><META http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\"></head>"
        "<body><!--StartFragment-->");
    static const QLatin1String kPageEnd("<!--EndFragment--></body></html>");

    const QString fragment = latin1Fragment(text);
    const qsizetype n = fragment.size();
    const qsizetype startHtml = 97;
    const qsizetype startFragment = startHtml + kDocType.size() + kPageStart.size(); // 274
    const qsizetype endFragment = startFragment + n;
    const qsizetype endHtml = endFragment + kPageEnd.size(); // 306 + n

    QString out = QLatin1String("Version:1.0\r\n");
    out += numberLine("StartHTML:", startHtml);
    out += numberLine("EndHTML:", endHtml);
    out += numberLine("StartFragment:", startFragment);
    out += numberLine("EndFragment:", endFragment);
    out += kDocType;
    out += kPageStart;
    out += fragment;
    out += kPageEnd;
    text = out;
}

} // namespace grid
