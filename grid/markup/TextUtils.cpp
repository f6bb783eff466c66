/*
 * Small text helpers of the grid. They classify cell text and code it for the grid file, with wide
 * text as byte pairs and line breaks as control characters. They convert between CR, LF, CRLF,
 * vertical tab, tilde and escaped forms, count quoted and unpaired characters, apply mixed case,
 * run 1-based searches, clamp values, read R1C1 addresses and build URL links. Positions handed
 * back are 1-based with 0 for not found, through pos1. Most coders come in pairs, each decode
 * reading what its encode writes, and the only state they share is the CR, LF and CRLF constants.
 */
#include "TextUtils.h"

#include "IntText.h"

#include "platform/core/CodePage.h"
#include "platform/core/RichTextReader.h"
#include "platform/core/TextCase.h"

namespace grid {

namespace {

constexpr QChar kCR = u'\r';
constexpr QChar kLF = u'\n';
const QString kCRLF = QStringLiteral("\r\n");

int pos1(qsizetype index)
{
    // Maps a 0-based index to a 1-based position, so -1 (not found) becomes 0.
    return index < 0 ? 0 : static_cast<int>(index + 1);
}

bool isWordBreak(QChar c)
{
    // Characters after which ToMixedCase starts a capital; these characters themselves are kept
    // unchanged.
    return c == u' ' || c == u'\'' || c == u',' || c == u'-' || c == u'.';
}

bool isUrlChar(QChar c)
{
    // Only ASCII letters, digits and the listed punctuation belong to a URL; "&", ";", blanks and
    // anything beyond 127 end it, so the "&lt;" that MakeUrlLink writes cuts a link.
    const char16_t u = c.unicode();
    if (u > 127)
        return false;
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    return QStringView(u"@%()-./:\\_{}").contains(c);
}

} // namespace

// Runs for every cell a file saves or a painter draws: no copy of the text
// and one pass for the markup tags.
quint8 ClassifyCellText(const QString &text, bool markupEnabled)
{
    const qsizetype n = text.size();
    if (n == 0)
        return ctkPlain;
    const QChar *data = text.constData();
    // A leading "=" is tested before anything else, so "=<B>" is a formula, not markup.
    if (data[0] == u'=')
        return ctkFormula;
    if (n >= 2 && data[0] == u'|' && data[1] == u'\\') {
        // The escaped text starts with "=": its first unit's low byte is '='
        // and the next unit's high byte is 0.
        if (n > 4 && data[3] == u'=' && data[4] == QChar(0))
            return ctkFormula;
        // Any other text starting with "|\" is wide text as EncodeWideCellText writes it.
        return ctkWideText;
    }
    // A text opening with "{\" is taken as rich text, the way RTF begins.
    if (n >= 2 && data[0] == u'{' && data[1] == u'\\')
        return ctkRichText;
    if (markupEnabled) {
        // "</", "<B", "<I" or "<C" anywhere.
        for (qsizetype i = 0; i + 1 < n; ++i) {
            if (data[i] != u'<')
                continue;
            const char16_t next = data[i + 1].unicode();
            if (next == u'/' || next == u'B' || next == u'I' || next == u'C')
                return ctkMarkup;
        }
    }
    return ctkPlain;
}

QString EncodeWideCellText(const QString &wideText)
{
    // Each character becomes two, its high byte then its low byte, each below 256: "A" (0x41)
    // gives 0x00, 0x41.
    QString out = QStringLiteral("|\\");
    out.reserve(2 + 2 * wideText.size());
    for (QChar c : wideText) {
        out += QChar(char16_t(c.unicode() >> 8));
        out += QChar(char16_t(c.unicode() & 0xFF));
    }
    return out;
}

QString DecodeWideCellText(const QString &text)
{
    if (!text.startsWith(QLatin1String("|\\")))
        return text;
    QString out;
    out.reserve((text.size() - 2) / 2);
    // Pairs are read from index 2, after "|\"; an odd last unit is dropped.
    for (qsizetype i = 2; i + 1 < text.size(); i += 2) {
        // Each character stands for one byte; keep only the byte.
        const char16_t high = text.at(i).unicode() & 0xFF;
        const char16_t low = text.at(i + 1).unicode() & 0xFF;
        out += QChar(char16_t(high << 8 | low));
    }
    return out;
}

QString EncodeCellLineBreaks(const QString &text)
{
    // A lone LF would end the line of the grid file just as a CR does.
    if (!text.contains(kCR) && !text.contains(kLF))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    // CR becomes #9, LF #8 and NUL #1, so the written text holds none of them: "a\r\nb" gives a,
    // #9, #8, b.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == kCR) {
            out += QChar(9);
            // The reader decodes only a text holding a #8: a lone CR goes as
            // CRLF, the same line break to the grid, so it is not lost.
            if (i + 1 >= text.size() || text.at(i + 1) != kLF)
                out += QChar(8);
        } else if (c == kLF) {
            out += QChar(8);
        } else if (c == QChar(0)) {
            out += QChar(1);
        } else {
            out += c;
        }
    }
    return out;
}

QString DecodeCellLineBreaks(const QString &text, bool multiLine)
{
    QString out = text;
    // Without a #8 the text was not encoded and is left as it is.
    if (out.contains(QChar(8))) {
        for (QChar &c : out) {
            if (c == QChar(9))
                c = kCR;
            else if (c == QChar(8))
                c = kLF;
            else if (c == QChar(1))
                c = QChar(0);
        }
    }
    // A single-line cell keeps only the text before its first CR.
    if (!multiLine)
        return ExtractFirstLine(out, false);
    return out;
}

QString ExtractFirstLine(QString &text, bool keepRest)
{
    // Only a CR ends a line; a lone LF stays inside it.
    const qsizetype cr = text.indexOf(kCR);
    if (cr < 0) {
        const QString line = text;
        text.clear();
        return line;
    }
    const QString line = text.left(cr);
    if (keepRest) {
        qsizetype restStart = cr + 1;
        // An LF right after the CR belongs to the break: "a\r\nb" gives "a" and leaves "b".
        if (restStart < text.size() && text.at(restStart) == kLF)
            ++restStart;
        text = text.mid(restStart);
    } else {
        text.clear();
    }
    return line;
}

int CountTextLines(const QString &text, bool multiLine)
{
    // Lines are counted by CRs, so "a\nb" counts as 1 line.
    return multiLine ? 1 + static_cast<int>(text.count(kCR)) : 1;
}

void QuoteMultiLineText(QString &text)
{
    // CRLF pairs become vertical tabs so the quoted field holds one line, and VTToLineBreaks turns
    // them back; lone CR or LF stay, and quotes inside are not doubled here.
    text.replace(kCRLF, QString(QChar(11)));
    text = u'"' + text + u'"';
}

void VTToLineBreaks(QString &text)
{
    text.replace(QChar(11), kCRLF);
}

void CRLFToLF(QString &text)
{
    text.replace(kCRLF, QString(kLF));
}

QString RichTextToPlainText(const QString &text)
{
    // Text that does not read as rich text is its own plain text.
    return platform::RichTextPlainText(platform::RichTextBytesFromCell(text)).value_or(text);
}

QString StripCR(const QString &text)
{
    QString out = text;
    out.remove(kCR);
    return out;
}

QString CRToLF(const QString &text)
{
    QString out = text;
    out.replace(kCR, kLF);
    return out;
}

void LineBreaksToTilde(QString &text)
{
    // LF goes first so that a CRLF becomes one "~"; TildeToLineBreaks turns each "~" into CRLF and
    // reads a lone "^" as the empty text.
    text.remove(kLF);
    text.replace(kCR, u'~');
}

void TildeToLineBreaks(QString &text)
{
    if (text == QLatin1String("^")) {
        text.clear();
        return;
    }
    text.replace(u'~', kCRLF);
}

QString EscapeLineBreaks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // CR becomes the two characters backslash and n, and LF is dropped; UnescapeLineBreaks gives
    // back only CR, so "a\r\nb" returns as "a\rb".
    for (QChar c : text) {
        if (c == kCR)
            out += QLatin1String("\\n");
        else if (c != kLF)
            out += c;
    }
    return out;
}

QString UnescapeLineBreaks(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\\n"), QString(kCR));
    return out;
}

QString LineBreaksToHTML(const QString &text)
{
    if (!text.contains(kCR))
        return text;
    QString out = text;
    // Only CR is replaced; an LF after it stays behind the "<br>".
    out.replace(kCR, QLatin1String("<br>"));
    return out;
}

QString DoubleQuoteChars(const QString &text)
{
    QString out = text;
    out.replace(u'"', QLatin1String("\"\""));
    return out;
}

QString CollapseDoubledChar(QChar ch, const QString &text)
{
    if (text.isEmpty() || !text.contains(ch))
        return text;
    QString out = text;
    // replace works left to right without overlap, so a run of three becomes two and a run of four
    // also becomes two: "aaa" gives "aa".
    out.replace(QString(2, ch), QString(ch));
    return out;
}

namespace {

// One past the end of the first run of ch at or after From that has odd
// length or ends the text; 0 when there is none.
qsizetype NextUnpairedRunEnd(QChar ch, const QString &text, qsizetype from)
{
    const qsizetype n = text.size();
    qsizetype i = from;
    while (i < n) {
        if (text.at(i) != ch) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && text.at(end) == ch)
            ++end;
        // An even run not at the end is a doubled pair and is skipped, while a run ending the text
        // counts whatever its length. For a""b"c with the quote, the pair is skipped and the
        // single quote gives 5. A run holds at least one character, so a found end is never 0.
        if (end == n || (end - i) % 2 == 1)
            return end;
        i = end;
    }
    return 0;
}

} // namespace

int FindUnpairedChar(QChar ch, const QString &text, int &position)
{
    // The run's end is one past its last character: that character's
    // 1-based position.
    position = static_cast<int>(NextUnpairedRunEnd(ch, text, 0));
    return position;
}

int CountUnpairedChars(QChar ch, const QString &text)
{
    // FindUnpairedChar on the rest after each match, in one pass over the
    // text (a long line must not cost a copy per match).
    int count = 0;
    // Each search starts at the end of the last run found, so every run is counted once.
    for (qsizetype end = NextUnpairedRunEnd(ch, text, 0); end > 0; end = NextUnpairedRunEnd(ch, text, end))
        ++count;
    return count;
}

int CountChar(QChar ch, const QString &text)
{
    return static_cast<int>(text.count(ch));
}

void FillTextWithChar(QString &text, QChar ch)
{
    // The text keeps its length; only its characters change.
    text.fill(ch);
}

void ConvertToOem(QString &text)
{
    text = platform::StringFromAnsi(platform::OemFromString(text));
}

void ConvertFromOem(QString &text)
{
    text = platform::StringFromOem(platform::AnsiFromString(text));
}

QString ToMixedCase(const QString &text)
{
    QString s = text;
    const qsizetype n = s.size();
    bool capitalise = true;
    // Each character is handled first; the checks below then decide whether the next one starts a
    // capital.
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = k + 1; // 1-based position
        const QChar c = s.at(k);
        if (isWordBreak(c)) {
            capitalise = true;
        } else if (capitalise) {
            s[k] = platform::AnsiUpperCase(QString(c)).at(0);
            capitalise = false;
        } else {
            s[k] = platform::AnsiLowerCase(QString(c)).at(0);
        }
        // The letter after "Mc" starts a new capital (McDonald).
        if (i == 2 && s.left(2) == QLatin1String("Mc"))
            capitalise = true;
        // The search sees the text as rewritten so far: for "old mcdonald", " Mc" is at index 3,
        // so i == 6, the "c", makes "d" a capital and gives "Old McDonald".
        const qsizetype mc = s.indexOf(QLatin1String(" Mc"));
        if (i > 2 && mc >= 0 && i == mc + 1 + 2)
            capitalise = true;
        // Roman numerals at the end stay capitals (Henry III).
        if (i > n - 3) {
            if (i >= 2 && s.mid(i - 2, 2) == QLatin1String(" I"))
                capitalise = true;
            if (i >= 3 && s.mid(i - 3, 3) == QLatin1String(" II"))
                capitalise = true;
        }
    }
    return s;
}

int CharPos(QChar ch, const QString &text)
{
    return pos1(text.indexOf(ch));
}

int VarCharPos(QChar ch, const QString &text, int &position)
{
    const int p = CharPos(ch, text);
    // position is changed only when the character is found.
    if (p > 0)
        position = p;
    return p;
}

int VarPos(const QString &subText, const QString &text, int &position)
{
    // Unlike VarCharPos, position is always written: 0 on a miss or for an empty subText.
    position = subText.isEmpty() ? 0 : pos1(text.indexOf(subText));
    return position;
}

int UpperCasePos(const QString &subText, const QString &text)
{
    if (subText.isEmpty())
        return 0;
    // Only text is upper-cased, so subText must already be in upper case to match.
    return pos1(platform::AnsiUpperCase(text).indexOf(subText));
}

int WidePos(const QString &subText, const QString &text)
{
    if (subText.isEmpty())
        return 0;
    return pos1(text.indexOf(subText));
}

QString ExtractToken(QString &text, QChar delimiter)
{
    const qsizetype p = text.indexOf(delimiter);
    // Without the delimiter the result is empty and text keeps its last token: "a,b" with ","
    // gives "a" and leaves "b".
    if (p < 0)
        return QString();
    const QString token = text.left(p);
    text.remove(0, p + 1);
    return token;
}

QString ConcatStrings(const QStringList &strings)
{
    return strings.join(QString());
}

int MaxOf(int a, int b)
{
    return a > b ? a : b;
}

int MinOf(int a, int b)
{
    return a < b ? a : b;
}

int ClampValue(int value, int minimum, int maximum)
{
    // Equal bounds turn clamping off, and a bound of 0 or less disables its side: ClampValue(-5,
    // 0, 10) is -5.
    if (minimum == maximum)
        return value;
    int result = value;
    if (minimum > 0 && value < minimum)
        result = minimum;
    if (maximum > 0 && value > maximum)
        result = maximum;
    return result;
}

bool ParseCellAddress(const QString &text, QPoint &coordinate)
{
    const QString upper = platform::UpperCaseAscii(text);
    // At least four characters are needed, as in "R1C1".
    if (upper.size() <= 3 || upper.at(0) != u'R')
        return false;
    const QString rest = upper.mid(1);
    const qsizetype c = rest.indexOf(u'C');
    if (c < 0)
        return false;
    int row = 0;
    int col = 0;
    // Both parts must read as numbers: "r12c3" gives QPoint(3, 12), with x being the column.
    if (!TryReadInt(rest.left(c), row) || !TryReadInt(rest.mid(c + 1), col))
        return false;
    coordinate = QPoint(col, row);
    return true;
}

bool IsUrlText(const QString &text)
{
    // Both markers match only in the letter case given.
    return text.contains(QLatin1String("://")) || text.contains(QLatin1String("mailto:"));
}

void StripUrlScheme(QString &text)
{
    // Everything up to and including "://" is removed; "mailto:" is looked for only when there is
    // no "://".
    qsizetype p = text.indexOf(QLatin1String("://"));
    if (p >= 0) {
        text.remove(0, p + 3);
        return;
    }
    p = text.indexOf(QLatin1String("mailto:"));
    if (p >= 0)
        text.remove(0, p + 7);
}

bool MakeUrlLink(const QString &text, const QString &prefix, QString &result)
{
    // The prefix is looked up in the upper-cased text, so it must be given in upper case.
    if (prefix.isEmpty() || !platform::AnsiUpperCase(text).contains(prefix))
        return false;
    QString out = text;
    // Angle brackets are escaped before the link is built, so no "<" of the text reaches the
    // result unescaped.
    out.replace(u'<', QLatin1String("&lt;"));
    out.replace(u'>', QLatin1String("&gt;"));
    const qsizetype p = platform::AnsiUpperCase(out).indexOf(prefix);
    if (p < 0)
        return false; // the prefix held "<" or ">" and escaping hid it
    qsizetype end = p;
    while (end < out.size() && isUrlChar(out.at(end)))
        ++end;
    const QString url = out.mid(p, end - p);
    out.insert(end, QLatin1String("</a>"));
    out.insert(p, QLatin1String("<a href=\"") + url + QLatin1String("\">"));
    result = out;
    return true;
}

} // namespace grid
