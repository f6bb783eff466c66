/*
 * Converts between markup and plain text, highlights search hits, and reads and edits CONTROL
 * tags. Plain-text conversion turns "<BR>" and "<HR>" into CR LF and drops each span from "<" to
 * ">". Highlighting finds hits in the tag-free text, maps them back to raw positions with
 * VisibleToRawIndex and wraps them in a named tag that UnHiLightMarkup removes. CONTROL tags are
 * found in an ASCII upper-cased copy and parsed by ParseControlTag into TMarkupControl.
 * rewriteControlTag writes them back whole, entity-encoding VALUE and PROP, which ParseControlTag
 * decodes on the next read.
 */
#include "MarkupText.h"

#include "MarkupLanguage.h"

#include "platform/core/TextCase.h"

#include <QHash>

#include <array>

namespace grid {

namespace {

// name is matched case-sensitively, so "&Eacute;" and "&eacute;" are separate entries with
// separate characters.
struct Entity {
    const char *name;
    char16_t ch;
};

// Named entities besides the four basic ones, in table order.
constexpr std::array<Entity, 51> kEntities = {{
    {"&eacute;", 0xE9}, {"&egrave;", 0xE8}, {"&euml;", 0xEB}, {"&ecirc;", 0xEA},
    {"&oacute;", 0xF3}, {"&ograve;", 0xF2}, {"&ouml;", 0xF6}, {"&ocirc;", 0xF4},
    {"&iacute;", 0xED}, {"&igrave;", 0xEC}, {"&iuml;", 0xEF}, {"&icirc;", 0xEE},
    {"&uacute;", 0xFA}, {"&ugrave;", 0xF9}, {"&uuml;", 0xFC}, {"&ucirc;", 0xFB},
    {"&aacute;", 0xE1}, {"&agrave;", 0xE0}, {"&auml;", 0xE4}, {"&acirc;", 0xE2},
    {"&Eacute;", 0xC9}, {"&Egrave;", 0xC8}, {"&Euml;", 0xCB}, {"&Ecirc;", 0xCA},
    {"&Oacute;", 0xD3}, {"&Ograve;", 0xD2}, {"&Ouml;", 0xD6}, {"&Ocirc;", 0xD4},
    {"&Iacute;", 0xCD}, {"&Igrave;", 0xCC}, {"&Iuml;", 0xCF}, {"&Icirc;", 0xCE},
    {"&Uacute;", 0xDA}, {"&Ugrave;", 0xD9}, {"&Uuml;", 0xDC}, {"&Ucirc;", 0xDB},
    {"&Aacute;", 0xC1}, {"&Agrave;", 0xC0}, {"&Auml;", 0xC4}, {"&Acirc;", 0xC2},
    {"&ccedil;", 0xE7}, {"&Ccedil;", 0xC7}, {"&oslash;", 0xF8}, {"&Oslash;", 0xD8},
    {"&aring;", 0xE5},  {"&Aring;", 0xC5},  {"&copy;", 0xA9},   {"&reg;", 0xAE},
    {"&euro;", 0x20AC}, {"&laquo;", 0xAB},  {"&raquo;", 0xBB},
}};

constexpr std::array<Entity, 4> kBasicEntities = {{
    {"&lt;", u'<'}, {"&gt;", u'>'}, {"&amp;", u'&'}, {"&quot;", u'"'},
}};

const QHash<char16_t, QLatin1String> &entityOfChar()
{
    // Built once, on first use, from kEntities; EncodeHTMLEntities uses it to map a character back
    // to its entity name.
    static const QHash<char16_t, QLatin1String> table = [] {
        QHash<char16_t, QLatin1String> t;
        for (const Entity &e : kEntities)
            t.insert(e.ch, QLatin1String(e.name));
        return t;
    }();
    return table;
}

bool startsWithAt(const QString &text, qsizetype at, QLatin1String what)
{
    return QStringView(text).mid(at).startsWith(what);
}

// "<BR>" and "<HR>" in any letter case, ASCII only.
bool isBreakTagAt(const QString &text, qsizetype at)
{
    // The length check comes first so the reads at at + 1 to at + 3 stay inside the text.
    if (at + 4 > text.size() || text.at(at) != u'<' || text.at(at + 3) != u'>')
        return false;
    const QChar a = text.at(at + 1);
    const QChar b = text.at(at + 2);
    return (a == u'B' || a == u'b' || a == u'H' || a == u'h') && (b == u'R' || b == u'r');
}

QString escapeAngles(const QString &text)
{
    QString out = text;
    // "<" is replaced first; the replacement texts hold no angle bracket, so the second pass does
    // not touch the first one's output.
    out.replace(u'<', QLatin1String("&lt;"));
    out.replace(u'>', QLatin1String("&gt;"));
    return out;
}

// One CONTROL tag found in a markup text.
struct ControlTag {
    qsizetype start = -1; // index of its "<"
    qsizetype end = -1;   // one past its ">" (or the text's end)
    TMarkupControl attrs;
};

// The blank after the name is part of the match, so a CONTROL tag is found here only when a space
// follows its name.
const QLatin1String kControlOpen("<CONTROL ");

// The next CONTROL tag whose "<" lies at or after from; start -1 when none.
ControlTag findControlTag(const QString &text, const QString &upper, qsizetype from)
{
    ControlTag tag;
    // Found in the upper-cased copy, whose indices match text because only ASCII letters change.
    // The ">" and the attributes are read from text itself, so values keep their case.
    const qsizetype at = upper.indexOf(kControlOpen, from);
    if (at < 0)
        return tag;
    const qsizetype bodyStart = at + kControlOpen.size();
    const qsizetype gt = text.indexOf(u'>', bodyStart);
    tag.start = at;
    // Without a ">" the tag runs to the end of the text.
    tag.end = gt < 0 ? text.size() : gt + 1;
    // The body leaves out "<CONTROL " but keeps the closing ">"; ParseControlTag ends unquoted
    // values at that ">".
    tag.attrs = ParseControlTag(text.mid(bodyStart, tag.end - bodyStart));
    return tag;
}

template<typename Visit>
void forEachControlTag(const QString &text, Visit visit)
{
    // Upper-cased once per walk. UncheckMarkupRadios changes the text between tags, so it redoes
    // this copy at each step instead of using this walk.
    const QString upper = platform::UpperCaseAscii(text);
    qsizetype from = 0;
    for (;;) {
        const ControlTag tag = findControlTag(text, upper, from);
        // The visitor returns false to stop. from = start + 1 moves past this tag's "<" so the
        // same tag is not found again.
        if (tag.start < 0 || !visit(tag))
            return;
        from = tag.start + 1;
    }
}

ControlTag findControlById(const QString &text, const QString &id)
{
    ControlTag found;
    forEachControlTag(text, [&](const ControlTag &tag) {
        // IDs compare case-sensitively and the first tag with the ID wins; start stays -1 when no
        // tag has it.
        if (tag.attrs.ID != id)
            return true;
        found = tag;
        return false;
    });
    return found;
}

QString quoted(const QString &value)
{
    return u'"' + value + u'"';
}

QString rewriteControlTag(const TMarkupControl &attrs, const QString &value)
{
    // The tag is rebuilt from its parsed attributes in the fixed order ID, VALUE, WIDTH, HEIGHT,
    // TYPE, PROP, MAXLEN. TYPE is written as ParseControlTag upper-cased it, and attributes
    // outside these names are not written.
    QString out = QLatin1String("<CONTROL ID=") + quoted(attrs.ID);
    // The value is encoded with all entities, so a quote or bracket in it cannot end the attribute
    // or the tag; ParseControlTag decodes it back.
    out += QLatin1String(" VALUE=") + quoted(EncodeHTMLEntities(value, true));
    out += QLatin1String(" WIDTH=") + quoted(attrs.Width);
    // Kept so a control taller than the default keeps its size.
    if (!attrs.Height.isEmpty())
        out += QLatin1String(" HEIGHT=") + quoted(attrs.Height);
    out += QLatin1String(" TYPE=") + quoted(attrs.Type);
    if (!attrs.Prop.isEmpty())
        out += QLatin1String(" PROP=") + quoted(EncodeHTMLEntities(attrs.Prop, true));
    if (!attrs.MaxLen.isEmpty())
        out += QLatin1String(" MAXLEN=") + quoted(attrs.MaxLen);
    out += u'>';
    return out;
}

bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

} // namespace

QString MarkupToPlainText(const QString &text)
{
    QString broken;
    broken.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isBreakTagAt(text, i)) {
            // Breaks become CR LF before the second pass strips tags, so they survive it.
            broken += QLatin1String("\r\n");
            i += 3;
        } else {
            broken += text.at(i);
        }
    }
    QString out;
    out.reserve(broken.size());
    for (qsizetype i = 0; i < broken.size(); ++i) {
        if (broken.at(i) != u'<') {
            out += broken.at(i);
            continue;
        }
        const qsizetype gt = broken.indexOf(u'>', i + 1);
        if (gt < 0) {
            // An unclosed "<" and everything after it are kept as text.
            out += QStringView(broken).mid(i);
            break;
        }
        // Jumps to the ">"; the loop's ++i resumes after it, so "a<b>c" gives "ac".
        i = gt;
    }
    return out;
}

QString StripMarkupTags(const QString &text)
{
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype lt = text.indexOf(u'<', from);
        const qsizetype gt = text.indexOf(u'>', from);
        // A ">" ahead of the next "<", or a missing bracket, ends the stripping and copies the
        // rest as it stands, so "a>b<c>d" stays whole.
        if (lt < 0 || gt < 0 || gt < lt) {
            out += QStringView(text).mid(from);
            return out;
        }
        out += QStringView(text).mid(from, lt - from);
        // The span between brackets is dropped: "x<b>y</b>" gives "x", then "y", then the empty
        // rest, so "xy".
        from = gt + 1;
    }
}

// Maps a 1-based visible position n to a 1-based raw index. n may be one past the last visible
// character, as HiLightMarkup passes for the end of a hit.
int VisibleToRawIndex(const QString &text, int n)
{
    if (n < 1)
        return 0;
    // Position 1 maps to raw index 1, ahead of any leading tag, so a highlight at the start opens
    // before those tags.
    if (n == 1)
        return 1;
    int visible = 0;
    bool inTag = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inTag) {
            if (c == u'>')
                inTag = false;
            continue;
        }
        if (c == u'<') {
            inTag = true;
            continue;
        }
        ++visible;
        // Counting stops at the visible character before position n, and the answer is the raw
        // index just after it: in "ab<i>c", n = 3 gives 3, the "<" of "<i>", so a tag inserted
        // there goes before "<i>".
        if (visible == n - 1) {
            // The last visible character: tags after it belong before the end.
            bool more = false;
            bool scanTag = false;
            for (qsizetype k = i + 1; k < text.size() && !more; ++k) {
                const QChar d = text.at(k);
                if (scanTag)
                    scanTag = d != u'>';
                else if (d == u'<')
                    scanTag = true;
                else
                    more = true;
            }
            // When only tags follow the last visible character, the answer is the text's end plus
            // one, so a closing tag lands after those tags.
            return more ? static_cast<int>(i + 2) : static_cast<int>(text.size() + 1);
        }
    }
    // An n beyond the visible length plus one maps to 0.
    return 0;
}

int FindVisibleText(const QString &search, const QString &visibleText, int skip, bool caseSensitive, int &position)
{
    position = 0;
    // position is reset first, so every early return leaves it 0; skip counts the visible
    // characters already searched.
    if (search.isEmpty() || skip < 0 || skip >= visibleText.size())
        return 0;
    const QString rest = visibleText.mid(skip);
    const qsizetype at = caseSensitive ? rest.indexOf(search)
                                       : platform::AnsiUpperCase(rest).indexOf(platform::AnsiUpperCase(search));
    if (at < 0)
        return 0;
    // The hit is made 1-based and counted from the start of visibleText: skip 3 and a hit at index
    // 2 of the rest give 6.
    position = skip + static_cast<int>(at) + 1;
    return position;
}

QString HiLightMarkup(const QString &text, const QString &search, const QString &tagName, bool caseSensitive)
{
    if (search.isEmpty())
        return text;
    QString result = text;
    QString visible = StripMarkupTags(text);
    QString needle = search;
    // Escaping applies only when the search text occurs in the raw text and the visible text holds
    // an angle bracket. result then starts from the escaped visible text, so the original tags are
    // not carried over.
    if (text.contains(search) && (visible.contains(u'<') || visible.contains(u'>'))) {
        // Angle brackets that are text would pass for tags: work on the
        // escaped visible text instead.
        visible = escapeAngles(visible);
        result = visible;
        needle = escapeAngles(search);
    }
    const QString openTag = u'<' + tagName + u'>';
    const QString closeTag = QLatin1String("</") + tagName + u'>';
    int skip = 0;
    int p = 0;
    while (FindVisibleText(needle, visible, skip, caseSensitive, p) > 0) {
        // skip moves past the hit, so hits never overlap and the loop ends when none is left.
        skip = p + static_cast<int>(needle.size());
        const int open = VisibleToRawIndex(result, p);
        // Both ends are mapped in the text as highlighted so far; VisibleToRawIndex skips the tags
        // already inserted, so earlier hits leave later visible positions unchanged.
        const int close = VisibleToRawIndex(result, skip);
        if (open == 0 || close == 0)
            continue; // the hit does not map into the markup text
        // The closing tag goes in first, so inserting the opening tag earlier in the text does not
        // move its position.
        result.insert(close - 1, closeTag);
        result.insert(open - 1, openTag);
    }
    return result;
}

QString UnHiLightMarkup(const QString &text, const QString &tagName)
{
    // Tags are matched in any ASCII case against an upper-cased copy of the same length; only the
    // exact "<tag>" and "</tag>" forms are removed.
    const QString open = platform::UpperCaseAscii(u'<' + tagName + u'>');
    const QString close = platform::UpperCaseAscii(QLatin1String("</") + tagName + u'>');
    const QString upper = platform::UpperCaseAscii(text);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (QStringView(upper).mid(i).startsWith(open)) {
            i += open.size();
        } else if (QStringView(upper).mid(i).startsWith(close)) {
            i += close.size();
        } else {
            out += text.at(i);
            ++i;
        }
    }
    // Every "&lt;" and "&gt;" is turned back, including those HiLightMarkup's escaping produced
    // and any the text already held.
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    return out;
}

QString DecodeHTMLEntities(const QString &text, bool allEntities)
{
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'&') {
            out += text.at(i);
            continue;
        }
        const Entity *match = nullptr;
        // The four basic entities are always tried first and the table only with allEntities; an
        // "&" that starts none is kept.
        for (const Entity &e : kBasicEntities)
            if (startsWithAt(text, i, QLatin1String(e.name))) {
                match = &e;
                break;
            }
        if (!match && allEntities)
            for (const Entity &e : kEntities)
                if (startsWithAt(text, i, QLatin1String(e.name))) {
                    match = &e;
                    break;
                }
        if (match) {
            out += QChar(match->ch);
            // Jumps to the entity's last character; the loop's ++i passes its ";".
            i += qsizetype(qstrlen(match->name)) - 1;
        } else {
            out += u'&';
        }
    }
    return out;
}

QString EncodeHTMLEntities(const QString &text, bool allEntities)
{
    QString out;
    out.reserve(text.size());
    const auto &table = entityOfChar();
    for (QChar c : text) {
        switch (c.unicode()) {
        // The four basic characters are encoded whatever allEntities says; the table covers the
        // rest only when it is set.
        case u'&': out += QLatin1String("&amp;"); continue;
        case u'"': out += QLatin1String("&quot;"); continue;
        case u'<': out += QLatin1String("&lt;"); continue;
        case u'>': out += QLatin1String("&gt;"); continue;
        default: break;
        }
        if (allEntities) {
            const auto it = table.constFind(c.unicode());
            if (it != table.constEnd()) {
                out += it.value();
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString SpacesToNbsp(const QString &text)
{
    QString out = text;
    out.replace(u' ', QLatin1String("&nbsp;"));
    return out;
}

bool HasMarkupControl(const QString &text)
{
    return platform::UpperCaseAscii(text).contains(QLatin1String("<CONTROL"));
}

TMarkupControl ParseControlTag(const QString &tagText)
{
    TMarkupControl attrs;
    // seen keeps the first value of each name, so a repeated TYPE or ID is ignored.
    bool seen[7] = {};
    const qsizetype n = tagText.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = tagText.at(i);
        if (c == u'"') {
            // A quoted text that belongs to no NAME=: skip it whole.
            const qsizetype close = tagText.indexOf(u'"', i + 1);
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (!isNameChar(c)) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && isNameChar(tagText.at(j)))
            ++j;
        const QString name = platform::UpperCaseAscii(tagText.mid(i, j - i));
        // A name counts only with "=" right after it, with no blank in between; otherwise scanning
        // resumes after the name.
        if (j >= n || tagText.at(j) != u'=') {
            i = j;
            continue;
        }
        ++j; // past "="
        QString value;
        if (j < n && tagText.at(j) == u'"') {
            const qsizetype close = tagText.indexOf(u'"', j + 1);
            if (close < 0) {
                value = tagText.mid(j + 1);
                // An unclosed quote takes the rest of the tag text, less the ">" that
                // findControlTag leaves at its end.
                if (value.endsWith(u'>'))
                    value.chop(1);
                i = n;
            } else {
                value = tagText.mid(j + 1, close - j - 1);
                i = close + 1;
            }
        } else {
            qsizetype k = j;
            // An unquoted value ends at a blank or ">": ID=a1> gives "a1".
            while (k < n && tagText.at(k) != u' ' && tagText.at(k) != u'>')
                ++k;
            value = tagText.mid(j, k - j);
            i = k;
        }
        static const QLatin1String kNames[7] = {
            QLatin1String("TYPE"),   QLatin1String("ID"),   QLatin1String("VALUE"),  QLatin1String("WIDTH"),
            QLatin1String("HEIGHT"), QLatin1String("PROP"), QLatin1String("MAXLEN"),
        };
        QString *fields[7] = {&attrs.Type, &attrs.ID,   &attrs.Value, &attrs.Width,
                              &attrs.Height, &attrs.Prop, &attrs.MaxLen};
        for (int k = 0; k < 7; ++k) {
            if (name == kNames[k] && !seen[k]) {
                seen[k] = true;
                *fields[k] = value;
            }
        }
    }
    // TYPE is upper-cased so the comparisons with "RADIO", "BUTTON" and the like match in any
    // case; VALUE and PROP undo the encoding that rewriteControlTag applies.
    attrs.Type = platform::AnsiUpperCase(attrs.Type);
    attrs.Value = DecodeHTMLEntities(attrs.Value, true);
    attrs.Prop = DecodeHTMLEntities(attrs.Prop, true);
    return attrs;
}

bool GetMarkupControlValue(const QString &text, const QString &id, QString &value)
{
    const ControlTag tag = findControlById(text, id);
    if (tag.start < 0)
        return false;
    value = tag.attrs.Value;
    return true;
}

QString GetMarkupControlProp(const QString &text, const QString &id)
{
    const ControlTag tag = findControlById(text, id);
    return tag.start < 0 ? QString() : tag.attrs.Prop;
}

int GetMarkupControlMaxLen(const QString &text, const QString &id)
{
    const ControlTag tag = findControlById(text, id);
    // MAXLEN is read leniently: a missing control, or a value with no leading digits, gives 0.
    return tag.start < 0 ? 0 : LeadingInt(tag.attrs.MaxLen);
}

QString GetNextMarkupEditControl(const QString &text, const QString &id)
{
    // An empty id asks for the first edit control in the text. Otherwise tags are passed up to the
    // one with that id, and the answer is the first later tag whose TYPE is not BUTTON, CHECK or
    // RADIO; it is empty when there is none.
    bool passed = id.isEmpty();
    QString next;
    forEachControlTag(text, [&](const ControlTag &tag) {
        if (!passed) {
            passed = tag.attrs.ID == id;
            return true;
        }
        const QString &type = tag.attrs.Type;
        if (type == QLatin1String("BUTTON") || type == QLatin1String("CHECK") || type == QLatin1String("RADIO"))
            return true;
        next = tag.attrs.ID;
        return false;
    });
    return next;
}

QString UncheckMarkupRadios(const QString &text)
{
    // Rewritten tag by tag in place, so radios sharing an ID are all reached.
    QString out = text;
    qsizetype from = 0;
    for (;;) {
        // The upper-cased copy is rebuilt at each step because a rewritten tag can differ in
        // length from the old one.
        const ControlTag tag = findControlTag(out, platform::UpperCaseAscii(out), from);
        if (tag.start < 0)
            return out;
        if (tag.attrs.Type == QLatin1String("RADIO")) {
            const QString rewritten = rewriteControlTag(tag.attrs, QStringLiteral("FALSE"));
            out.replace(tag.start, tag.end - tag.start, rewritten);
            // Resumes after the rewritten tag, whose "<" would otherwise be found again.
            from = tag.start + rewritten.size();
        } else {
            from = tag.start + 1;
        }
    }
}

bool SetMarkupControlValue(QString &text, const QString &id, const QString &value)
{
    const ControlTag tag = findControlById(text, id);
    if (tag.start < 0)
        return false;
    // Only the first control with the id is rewritten; its other attributes are written back from
    // the parse.
    text.replace(tag.start, tag.end - tag.start, rewriteControlTag(tag.attrs, value));
    return true;
}

QString PasswordMask(const QString &text)
{
    // One "*" per UTF-16 unit, so a character outside the Basic Multilingual Plane shows as two.
    return QString(text.size(), u'*');
}

} // namespace grid
