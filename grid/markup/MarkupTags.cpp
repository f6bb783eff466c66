/*
 * Turns raw cell text into what the markup renderer reads. PrepareMarkupText decodes the
 * whole-text entities in one pass, then applies the hash-tag and line-break rules.
 * DecodeMarkupRunEntities handles three entities of a single run. ReadMarkupTag classifies the tag
 * at a "<" by its first one or two letters after an optional "/". The attribute readers then
 * search the tag text that ReadMarkupTag returns. Letter comparisons fold ASCII letters only,
 * except where AnsiUpperCase is applied to a whole tag text or value.
 */
#include "MarkupTags.h"

#include "MarkupLanguage.h"

#include "platform/core/TextCase.h"

#include <algorithm>

namespace grid {

namespace {

// entity is compared in any ASCII case by startsWithNoCase; text is the UTF-16 replacement that
// takes its place.
struct Replacement {
    const char *entity; // lower case
    const char16_t *text;
};

// Entities the engine knows in a whole text, in the order they are tried.
constexpr Replacement kTextEntities[] = {
    {"&amp;", u"&&"},     {"&quot;", u"\""},     {"&sect;", u"\u00A7"}, {"&permil;", u"\u2030"},
    {"&reg;", u"\u00AE"}, {"&copy;", u"\u00A9"}, {"&para;", u"\u00B6"}, {"&trade;", u"\u2122"},
    {"&euro;", u"\u20AC"},
};

char16_t upperAscii(QChar c)
{
    const char16_t u = c.unicode();
    // Only a..z shift; every other character, non-ASCII letters included, compares as it stands.
    return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
}

// Whether text at index at starts with `lower`, ASCII letters in any case.
bool startsWithNoCase(const QString &text, qsizetype at, const char *lower)
{
    qsizetype i = at;
    for (const char *p = lower; *p; ++p, ++i) {
        if (i >= text.size())
            return false;
        // The pattern is lower-case ASCII, so folding both sides lets "&AMP;" match "&amp;".
        if (upperAscii(text.at(i)) != upperAscii(QChar(char16_t(*p))))
            return false;
    }
    return true;
}

} // namespace

QString PrepareMarkupText(const QString &text)
{
    QString decoded;
    if (text.contains(u'&')) {
        // One pass: "&amp;quot;" shows "&quot;", not a double quote.
        decoded.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            bool replaced = false;
            if (text.at(i) == u'&') {
                // The first entry that matches at this "&" wins; an "&" that starts no entry is
                // copied as it stands.
                for (const Replacement &r : kTextEntities) {
                    if (startsWithNoCase(text, i, r.entity)) {
                        decoded += QString::fromUtf16(r.text);
                        // Jumps to the entity's last character; the loop's ++i then resumes right
                        // after its ";".
                        i += qsizetype(qstrlen(r.entity)) - 1;
                        replaced = true;
                        break;
                    }
                }
            }
            if (!replaced)
                decoded += text.at(i);
        }
    } else {
        decoded = text;
    }
    // "&lt;" and "&gt;" are not in kTextEntities, so they stay entities here until
    // DecodeMarkupRunEntities handles a run.
    return LineBreaksToMarkup(UnwrapHashTags(decoded), true);
}

QString DecodeMarkupRunEntities(const QString &run)
{
    if (!run.contains(u'&'))
        return run;
    QString out;
    out.reserve(run.size());
    const QStringView view(run);
    for (qsizetype i = 0; i < run.size(); ++i) {
        // i advances by the entity length minus one, and the loop adds the last step: "a&lt;b"
        // becomes "a<b".
        const QStringView rest = view.mid(i);
        if (rest.startsWith(QLatin1String("&nbsp;"))) {
            out += u' ';
            i += 5;
        } else if (rest.startsWith(QLatin1String("&lt;"))) {
            out += u'<';
            i += 3;
        } else if (rest.startsWith(QLatin1String("&gt;"))) {
            out += u'>';
            i += 3;
        } else {
            out += run.at(i);
        }
    }
    return out;
}

TMarkupTag ReadMarkupTag(const QString &text, qsizetype at)
{
    TMarkupTag tag;
    const qsizetype remaining = text.size() - at;
    // A "<" followed by at most one character cannot hold a key letter and a ">". The tag takes
    // what is left, which is 0 when at lies past the end.
    if (remaining <= 2) {
        tag.DropsRest = true;
        tag.Length = std::max<qsizetype>(remaining, 0);
        return tag;
    }
    // Positions past the end read as 0, so key and next need no bounds checks; upper-casing makes
    // tags match in any letter case.
    auto charAt = [&](qsizetype i) { return at + i < text.size() ? upperAscii(text.at(at + i)) : char16_t(0); };
    // "</" counts as closing only with at least four characters left. So "</x" at the end reads as
    // an opening tag with key "/" and stays Unknown.
    tag.Closing = charAt(1) == u'/' && remaining > 3;
    const qsizetype keyIndex = tag.Closing ? 2 : 1;
    const char16_t key = charAt(keyIndex);
    const char16_t next = charAt(keyIndex + 1);

    // The tag ends at the first ">" after the "<", whatever quotes lie between.
    const qsizetype gt = text.indexOf(u'>', at + 1);
    if (gt < 0) {
        tag.DropsRest = true;
        tag.Length = remaining;
        // Without a ">", the attribute text runs to the end and Length takes all that is left.
        tag.Text = text.mid(at + keyIndex + 1);
    } else {
        tag.Length = gt - at + 1;
        // Text starts after the key letter: for "<FONT SIZE=3>" it is "ONT SIZE=3", which is why
        // attribute names are searched for rather than parsed. The max guards "<>", whose ">" lies
        // before that start.
        tag.Text = text.mid(at + keyIndex + 1, std::max<qsizetype>(gt - (at + keyIndex + 1), 0));
    }

    using K = TMarkupTagKind;
    if (tag.Closing) {
        switch (key) {
        case u'A': tag.Kind = K::Anchor; break;
        // Only "</B>" (length 4) closes bold; longer closing B tags such as "</BODY>" or
        // "</BLINK>" share BlinkOrBody.
        case u'B': tag.Kind = tag.Length == 4 ? K::Bold : K::BlinkOrBody; break;
        case u'E': tag.Kind = K::ErrorMark; break;
        case u'F': tag.Kind = K::Font; break;
        case u'H': tag.Kind = K::Highlight; break;
        case u'I': tag.Kind = K::Italic; break;
        case u'L': tag.Kind = K::ListItem; break;
        case u'P': tag.Kind = K::Paragraph; break;
        case u'R': tag.Kind = K::Rotate; break;
        // "</SU" closes subscript, "</SH" closes shadow, and any other closing S tag closes
        // strike-out.
        case u'S': tag.Kind = next == u'U' ? K::Subscript : next == u'H' ? K::Shadow : K::StrikeOut; break;
        case u'U':
            tag.Kind = K::Underline;
            tag.ExactUnderline = tag.Length == 4;
            break;
        case u'Z': tag.Kind = K::Hidden; break;
        default: break;
        }
        return tag;
    }
    switch (key) {
    case u'B':
        // The second letter decides: "<B>" bold, "<BR" break, "<BL" blink, "<BO" body; "<BIG>" is
        // Unknown.
        tag.Kind = next == u'>' ? K::Bold : next == u'R' ? K::LineBreak : next == u'L' ? K::Blink
                 : next == u'O' ? K::Body : K::Unknown;
        break;
    case u'H': tag.Kind = next == u'I' ? K::Highlight : next == u'R' ? K::HorizontalRule : K::Unknown; break;
    case u'I':
        tag.Kind = next == u'>' ? K::Italic : next == u'N' ? K::Indent : next == u'M' ? K::Image : K::Unknown;
        break;
    case u'S':
        if (next == u'>')
            tag.Kind = K::StrikeOut;
        else if (next == u'H')
            tag.Kind = K::Shadow;
        else if (startsWithNoCase(text, at, "<sub>"))
            tag.Kind = K::Subscript;
        else if (startsWithNoCase(text, at, "<sup>"))
            tag.Kind = K::Superscript;
        break;
    // Any U tag other than "<U>" is a list, so "<UL>" and "<UX>" both read as List.
    case u'U': tag.Kind = next == u'>' ? K::Underline : K::List; break;
    case u'A': tag.Kind = K::Anchor; break;
    case u'C': tag.Kind = K::Control; break;
    case u'E': tag.Kind = K::ErrorMark; break;
    case u'F': tag.Kind = K::Font; break;
    case u'L': tag.Kind = K::ListItem; break;
    case u'P': tag.Kind = K::Paragraph; break;
    case u'R': tag.Kind = K::Rotate; break;
    case u'Z': tag.Kind = K::Hidden; break;
    default: break;
    }
    return tag;
}

namespace {

// Where Name (ASCII) first stands in the text read in upper case, as
// AnsiUpperCase(text).indexOf(name) finds it, without the upper-case copy:
// the tags of a cell are read on every paint. Upper-casing keeps the
// length, and a surrogate never reads as ASCII, so unit by unit is the
// same; -1 when not found.
qsizetype IndexOfUpperAscii(const QString &text, const QString &name)
{
    const qsizetype n = name.size();
    // last is negative when the name is longer than the text, and then the loop never runs.
    const qsizetype last = text.size() - n;
    for (qsizetype p = 0; p <= last; ++p) {
        qsizetype j = 0;
        // Each text unit is upper-cased and compared with the name unit as given, so the name must
        // already be upper case.
        while (j < n && QChar::toUpper(text.at(p + j).unicode()) == name.at(j).unicode())
            ++j;
        if (j == n)
            return p;
    }
    return -1;
}

bool IsAscii(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

bool MarkupTagAttribute(const QString &tagText, const QString &name, bool keepCase, QString &value)
{
    if (name.isEmpty())
        return false;
    // An ASCII name is found in the tag read in upper case letter by letter,
    // without an upper-case copy of the tag on every paint. A quote is itself
    // in upper case and nothing else turns into one, so the quotes stand
    // where they stand in the upper-case text.
    const bool ascii = IsAscii(name);
    // A non-ASCII name falls back to a full AnsiUpperCase copy searched with indexOf.
    const QString upper = ascii ? QString() : platform::AnsiUpperCase(tagText);
    const QString &read = ascii ? tagText : upper;
    const qsizetype p = ascii ? IndexOfUpperAscii(tagText, name) : upper.indexOf(name);
    if (p < 0)
        return false;
    // The quotes are looked for after the name, not after an "=": in ONT COLOR="red", the name "
    // COLOR" is followed by the quoted red, read as "RED" unless keepCase.
    const qsizetype q1 = read.indexOf(u'"', p + name.size());
    const qsizetype q2 = q1 < 0 ? -1 : read.indexOf(u'"', q1 + 1);
    // A name with fewer than two quotes after it still counts as found, with an empty value.
    if (q2 < 0) {
        value.clear();
        return true;
    }
    if (ascii) {
        const QString raw = tagText.mid(q1 + 1, q2 - q1 - 1);
        // In the ASCII path only the value is upper-cased; the other path cuts the same positions
        // from the tag text or from its upper-cased copy.
        value = keepCase ? raw : platform::AnsiUpperCase(raw);
    } else {
        value = (keepCase ? tagText : upper).mid(q1 + 1, q2 - q1 - 1);
    }
    return true;
}

bool MarkupFontSize(const QString &tagText, int &points)
{
    const QString upper = platform::AnsiUpperCase(tagText);
    const qsizetype p = upper.indexOf(QLatin1String("SIZE"));
    if (p < 0)
        return false;
    const qsizetype eq = upper.indexOf(u'=', p + 4);
    if (eq < 0)
        return false;
    // The quote after "=" is dropped so LeadingInt starts at the digits: SIZE="3" gives 3 and then
    // 12 points.
    QString rest = upper.mid(eq + 1);
    if (rest.startsWith(u'"'))
        rest.remove(0, 1);
    const int size = LeadingInt(rest);
    if (size <= 0)
        return false;
    static constexpr int kHtmlSizes[] = {8, 10, 12, 14, 16};
    // Sizes 1..5 index the table; 6 stays 6 points and 500 is cut to kMaxMarkupFontSize.
    points = size <= 5 ? kHtmlSizes[size - 1] : std::min(size, kMaxMarkupFontSize);
    return true;
}

TColorValue MarkupColorValue(const QString &value)
{
    if (value.startsWith(u'#'))
        return HexToColor(value);
    // Lower-casing fits the table's lower-case names, so "clRed" and "CLRED" both find red.
    return ColorNameToColor(platform::AnsiLowerCase(value));
}

bool MarkupBodyColorValue(const QString &value, TColorValue &color)
{
    // A "#" anywhere counts, and the colour is read from it: "x#00FF00" reads "#00FF00".
    const qsizetype hash = value.indexOf(u'#');
    if (hash >= 0) {
        color = HexToColor(value.mid(hash));
        return true;
    }
    // "CL" anywhere starts the lookup, and an unknown name then still answers true, with black.
    if (platform::UpperCaseAscii(value).contains(QLatin1String("CL"))) {
        color = ColorNameToColor(platform::AnsiLowerCase(value));
        return true;
    }
    return false;
}

} // namespace grid
