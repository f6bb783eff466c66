#include "FilterMatch.h"

#include "IntText.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/NumberParse.h"
#include "platform/core/TextCase.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <array>

namespace grid {

namespace {

bool isOperatorChar(QChar c)
{
    return c == u'(' || c == u'&' || c == u';' || c == u'^' || c == u'|';
}

QChar findOperator(QStringView text, qsizetype &index)
{
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && isOperatorChar(c)) {
            index = i;
            return c;
        }
    }
    index = -1;
    return QChar(0);
}

qsizetype findClosing(QStringView text)
{
    int open = 0;
    int close = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'(')
            ++open;
        else if (text.at(i) == u')') {
            ++close;
            if (open == close)
                return i;
        }
    }
    return -1;
}

bool combine(bool result, bool d, QChar pending)
{
    if (pending == QChar(0))
        return d;
    if (pending == u'&')
        return result && d;
    if (pending == u'(')
        return result;
    return result || d; // ";", "^", "|"
}

// A real with "." as the decimal separator, blanks around it allowed.
bool tryParseReal(const QString &text, double &value)
{
    static const platform::TFormatSettings dot = platform::FormatSettingsWithDecimal(u'.');
    return platform::TryStrToFloat(text.trimmed(), value, dot);
}

// What a comparison learns about one of its sides: the number it reads as
// and the date it reads as (a date is never also a number).
struct TSide {
    bool Numeric = false;
    double Number = 0;
    bool IsDate = false;
    platform::TDateTime Date = 0;
};

// value > operand (greater) or value < operand, inclusive when asked, both
// sides read already: numbers as numbers, dates as dates, anything else as
// text.
bool compareSides(const QString &value, const TSide &v, const QString &operand, const TSide &o, bool inclusive,
                  bool greater)
{
    int order = 0; // sign of value - operand
    if (!v.Numeric || !o.Numeric) {
        if (v.IsDate && o.IsDate) {
            order = v.Date > o.Date ? 1 : (v.Date < o.Date ? -1 : 0);
        } else {
            // Text: code unit by code unit over at most 255 characters.
            const QStringView a = QStringView(value).left(255);
            const QStringView b = QStringView(operand).left(255);
            const auto ua = reinterpret_cast<const char16_t *>(a.utf16());
            const auto ub = reinterpret_cast<const char16_t *>(b.utf16());
            if (std::lexicographical_compare(ua, ua + a.size(), ub, ub + b.size()))
                order = -1;
            else if (std::lexicographical_compare(ub, ub + b.size(), ua, ua + a.size()))
                order = 1;
        }
    } else {
        order = v.Number > o.Number ? 1 : (v.Number < o.Number ? -1 : 0);
    }
    if (greater)
        return order > 0 || (inclusive && order == 0);
    return order < 0 || (inclusive && order == 0);
}

// compareValue's reading of one side, in the user's regional settings.
TSide readSide(const QString &text)
{
    TSide side;
    side.Numeric = tryParseReal(NormalizeLocaleNumber(text), side.Number);
    side.IsDate = ParseLocaleDateTime(text, side.Date);
    if (side.IsDate)
        side.Numeric = false;
    return side;
}

bool compareValue(const QString &value, const QString &operand, bool inclusive, bool greater)
{
    return compareSides(value, readSide(value), operand, readSide(operand), inclusive, greater);
}

// The operand after a comparison sign at index start: "=" makes it
// inclusive; it ends at a blank, the end, or "&"/"|" outside double quotes;
// one enclosing pair of double quotes is dropped.
QString readOperand(QStringView term, qsizetype start, bool &inclusive)
{
    inclusive = start < term.size() && term.at(start) == u'=';
    if (inclusive)
        ++start;
    while (start < term.size() && term.at(start) == u' ')
        ++start;
    qsizetype end = start;
    bool quoted = false;
    for (; end < term.size(); ++end) {
        const QChar c = term.at(end);
        if (c == u' ')
            break;
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'&' || c == u'|'))
            break;
    }
    QStringView operand = term.mid(start, end - start);
    if (operand.startsWith(u'"'))
        operand = operand.mid(1);
    if (operand.endsWith(u'"'))
        operand.chop(1);
    return operand.toString();
}

// ">", "<", "!", "^", "&": where each stands last in a term (-1 nowhere).
using TLastMarks = std::array<qsizetype, 5>;

int markIndex(QChar c)
{
    switch (c.unicode()) {
    case u'>': return 0;
    case u'<': return 1;
    case u'!': return 2;
    case u'^': return 3;
    default: return 4;
    }
}

TLastMarks lastMarks(const QString &term)
{
    TLastMarks last{};
    for (QChar c : {QChar(u'>'), QChar(u'<'), QChar(u'!'), QChar(u'^'), QChar(u'&')})
        last[static_cast<size_t>(markIndex(c))] = term.lastIndexOf(c);
    return last;
}

// What the comparisons of a term decide, once the value has been compared
// with the operand after ">" (at gt, -1 for none; g true when there is none)
// and after "<" (at lt, l likewise). "!" counts as both sides being there;
// "^" joins the two with or, "&" with and; otherwise a comparison that holds
// answers yes. False when nothing is decided (the wildcards then tell).
bool decideComparison(qsizetype gt, bool g, qsizetype lt, bool l, bool bang, bool caret, bool amp, int &decided)
{
    const bool hasGreater = gt >= 0 || bang;
    const bool hasLess = lt >= 0 || bang;
    if (caret && (hasGreater || hasLess)) {
        decided = g || l;
        return true;
    }
    if (amp && hasGreater && hasLess) {
        decided = g && l;
        return true;
    }
    if ((gt >= 0 && g) || (lt >= 0 && l)) {
        decided = 1;
        return true;
    }
    return false;
}

// One term walked over one value; find and the prepared filter both match
// through it, so the two can never disagree. Where the rest of the term
// holds ">", "<" or "!", its comparison may decide (Compare (ts, vs,
// decided) of TCompare: the term from ts on against the value from vs on);
// otherwise the wildcards are followed: "!" negates, double quotes are
// skipped, "?" takes one character and "*" tries the value's rest from the
// longest down, memoised so that many stars stay polynomial.
template <class TCompare>
class TTermWalk {
public:
    TTermWalk(const QString &term, const QString &value, const TLastMarks &last, TCompare &compare)
        : m_term(term), m_value(value), m_last(last), m_compare(compare)
    {
    }

    bool Match()
    {
        const bool result = match(0, 0, 0);
        return result && !m_tooDeep;
    }

private:
    // Whether the term from ts on contains c.
    bool has(QChar c, qsizetype ts) const { return m_last[static_cast<size_t>(markIndex(c))] >= ts; }

    bool match(qsizetype ts, qsizetype vs, int depth)
    {
        if (m_tooDeep)
            return false;
        if (depth > kMaxFilterNesting) {
            m_tooDeep = true;
            return false;
        }
        if (has(u'>', ts) || has(u'<', ts) || has(u'!', ts)) {
            int decided = -1;
            if (m_compare.Compare(ts, vs, decided))
                return decided == 1;
        }
        return wildcard(ts, vs, depth);
    }

    bool wildcard(qsizetype ti, qsizetype vj, int depth)
    {
        const qsizetype tn = m_term.size();
        const qsizetype vn = m_value.size();
        bool ok = true;
        bool negate = false;
        bool done = ti >= tn && vj >= vn;
        while (!done && ok) {
            if (ti >= tn) {
                ok = false; // value left over
                break;
            }
            const QChar c = m_term.at(ti);
            if (c == u'!') {
                negate = true;
                ++ti;
            } else if (c == u'"') {
                ++ti;
            } else if (c == u'*') {
                while (ti < tn && m_term.at(ti) == u'*')
                    ++ti;
                ok = false;
                for (qsizetype k = vn; k >= vj && !ok; --k)
                    ok = memoMatch(ti, k, depth + 1);
                if (ok) {
                    ti = tn;
                    vj = vn;
                }
            } else if (c == u'?') {
                ok = vj < vn;
                if (ok) {
                    ++ti;
                    ++vj;
                }
            } else {
                ok = vj < vn && m_value.at(vj) == c;
                if (ok) {
                    ++ti;
                    ++vj;
                }
            }
            done = ti >= tn && vj >= vn;
        }
        return ok != negate;
    }

    bool memoMatch(qsizetype ts, qsizetype vs, int depth)
    {
        const quint64 key = (quint64(ts) << 32) | quint64(vs);
        const auto it = m_memo.constFind(key);
        if (it != m_memo.constEnd())
            return it.value();
        const bool result = match(ts, vs, depth);
        m_memo.insert(key, result);
        return result;
    }

    const QString &m_term;
    const QString &m_value;
    const TLastMarks &m_last;
    TCompare &m_compare;
    QHash<quint64, bool> m_memo;
    bool m_tooDeep = false;
};

// Find's matcher: each comparison is read from the term when the walk
// reaches it.
class PatternMatcher {
public:
    PatternMatcher(const QString &term, const QString &value) : m_term(term), m_value(value), m_last(lastMarks(term))
    {
    }

    bool Match() { return TTermWalk<PatternMatcher>(m_term, m_value, m_last, *this).Match(); }

    // True when the comparison decides the answer (stored in decided).
    bool Compare(qsizetype ts, qsizetype vs, int &decided) const
    {
        const QStringView term = QStringView(m_term).mid(ts);
        const QString value = m_value.mid(vs);
        bool g = true;
        bool l = true;
        const qsizetype gt = term.indexOf(u'>');
        const qsizetype lt = term.indexOf(u'<');
        bool inclusive = false;
        if (gt >= 0) {
            const QString operand = readOperand(term, gt + 1, inclusive);
            g = compareValue(value, operand, inclusive, true);
        }
        if (lt >= 0) {
            const QString operand = readOperand(term, lt + 1, inclusive);
            l = compareValue(value, operand, inclusive, false);
        }
        return decideComparison(gt, g, lt, l, term.contains(u'!'), term.contains(u'^'), term.contains(u'&'),
                                decided);
    }

private:
    const QString &m_term;
    const QString &m_value;
    TLastMarks m_last;
};

class ExpressionMatcher {
public:
    ExpressionMatcher(const QString &value, bool caseSensitive) : m_value(value), m_caseSensitive(caseSensitive) {}

    bool Match(QStringView condition)
    {
        const bool result = evaluate(condition, 0);
        return result && !m_tooDeep;
    }

private:
    bool evaluate(QStringView condition, int depth)
    {
        if (m_tooDeep)
            return false;
        if (depth > kMaxFilterNesting) {
            m_tooDeep = true;
            return false;
        }
        bool result = true;
        QChar pending(0);
        qsizetype p = -1;
        QChar c;
        while ((c = findOperator(condition, p)) != QChar(0)) {
            bool d = false;
            if (condition.startsWith(u'(')) {
                const qsizetype q = findClosing(condition);
                if (q < 0) {
                    // Never closed: the group runs to the end of the condition.
                    d = evaluate(condition.mid(1), depth + 1);
                    condition = QStringView();
                } else {
                    d = evaluate(condition.mid(1, q - 1), depth + 1);
                    condition = condition.mid(q + 1);
                }
            } else {
                d = MatchFilterTerm(condition.left(p).toString(), m_value, m_caseSensitive);
                condition = condition.mid(p + 1);
            }
            if (m_tooDeep)
                return false;
            result = combine(result, d, pending);
            pending = c;
        }
        const bool d = MatchFilterTerm(condition.toString(), m_value, m_caseSensitive);
        return combine(result, d, pending);
    }

    const QString &m_value;
    bool m_caseSensitive;
    bool m_tooDeep = false;
};

} // namespace

bool MatchFilterExpression(const QString &condition, const QString &value, bool caseSensitive)
{
    QString cond = RemoveUnquotedBlanks(condition.trimmed());
    if (cond.startsWith(u'='))
        cond.remove(0, 1);
    return ExpressionMatcher(value, caseSensitive).Match(cond);
}

bool MatchFilterTerm(const QString &term, const QString &value, bool caseSensitive)
{
    if (caseSensitive)
        return MatchFilterPattern(term, value);
    return MatchFilterPattern(platform::AnsiUpperCase(term), platform::AnsiUpperCase(value));
}

bool MatchFilterPattern(const QString &term, const QString &value)
{
    return PatternMatcher(term, value).Match();
}

QChar FindFilterOperator(const QString &text, int &position)
{
    qsizetype index = -1;
    const QChar c = findOperator(text, index);
    position = static_cast<int>(index + 1);
    return c;
}

int FindClosingParenthesis(const QString &text)
{
    return static_cast<int>(findClosing(text) + 1);
}

QString RemoveUnquotedBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        if (c != u' ' || quoted)
            out += c;
    }
    return out;
}

QString NormalizeLocaleNumber(const QString &text)
{
    return NormalizeLocaleNumber(text, platform::FormatSettings());
}

QString NormalizeLocaleNumber(const QString &text, const platform::TFormatSettings &fs)
{
    QString out;
    out.reserve(text.size());
    // Thousand separators go first: with "," as decimal and "." as thousand
    // separator, "1,5" must become "1.5", not lose its new ".".
    for (QChar c : text) {
        if (c == fs.ThousandSeparator)
            continue;
        out += c == fs.DecimalSeparator ? QChar(u'.') : c;
    }
    return out;
}

bool ParseLocaleDateTime(const QString &text, platform::TDateTime &dateTime)
{
    return ParseLocaleDateTime(text, dateTime, platform::FormatSettings());
}

namespace {

// "h:n" or "h:n:s" in the time separator (blanks around the numbers
// allowed); false for anything else.
bool ReadLocaleTimeFields(const QString &timeText, QChar ts, int &hour, int &minute, int &second)
{
    hour = minute = second = 0;
    const qsizetype t1 = timeText.indexOf(ts);
    if (t1 < 0)
        return false;
    if (!TryReadInt(timeText.left(t1), hour) || hour > 23)
        return false;
    const qsizetype t2 = timeText.indexOf(ts, t1 + 1);
    if (t2 >= 0) {
        if (!TryReadInt(timeText.mid(t1 + 1, t2 - t1 - 1), minute) || !TryReadInt(timeText.mid(t2 + 1), second) ||
            second > 60)
            return false;
    } else if (!TryReadInt(timeText.mid(t1 + 1), minute)) {
        return false;
    }
    return minute < 60;
}

} // namespace

bool ParseLocaleTime(const QString &text, platform::TDateTime &time, const platform::TFormatSettings &fs)
{
    int hour = 0, minute = 0, second = 0;
    if (!ReadLocaleTimeFields(text.trimmed(), fs.TimeSeparator, hour, minute, second))
        return false;
    return platform::TryEncodeTime(hour, minute, std::min(second, 59), 0, time);
}

TDateFieldOrder DateFieldOrder(const platform::TFormatSettings &fs)
{
    const QString format = platform::AnsiUpperCase(fs.ShortDateFormat);
    // Order of day, month and year as the short date format gives it; a
    // letter the format lacks counts as coming last.
    struct Field { QChar letter; qsizetype position; };
    std::array<Field, 3> order{{{u'D', format.indexOf(u'D')}, {u'M', format.indexOf(u'M')}, {u'Y', format.indexOf(u'Y')}}};
    for (Field &f : order)
        if (f.position < 0)
            f.position = format.size();
    std::stable_sort(order.begin(), order.end(), [](const Field &a, const Field &b) { return a.position < b.position; });
    return TDateFieldOrder{{order[0].letter, order[1].letter, order[2].letter}};
}

bool ParseLocaleDateTime(const QString &text, platform::TDateTime &dateTime, const platform::TFormatSettings &fs)
{
    return ParseLocaleDateTime(text, dateTime, fs, DateFieldOrder(fs));
}

bool ParseLocaleDateTime(const QString &text, platform::TDateTime &dateTime, const platform::TFormatSettings &fs,
                         const TDateFieldOrder &order)
{
    const QChar ds = fs.DateSeparator;
    const qsizetype first = text.indexOf(ds);
    if (first < 0)
        return false;
    const qsizetype second = text.indexOf(ds, first + 1);
    if (second < 0)
        return false;
    const QString rest = text.mid(second + 1).trimmed();
    QString third = rest;
    QString timeText;
    const qsizetype blank = rest.indexOf(u' ');
    if (blank >= 0) {
        third = rest.left(blank);
        timeText = rest.mid(blank);
    }
    const QString fields[3] = {text.left(first), text.mid(first + 1, second - first - 1), third};
    int day = 0;
    int month = 0;
    int year = 0;
    for (int k = 0; k < 3; ++k) {
        int v = 0;
        if (!TryReadInt(fields[k], v))
            return false;
        if (order.Letters[k] == u'D')
            day = v;
        else if (order.Letters[k] == u'M')
            month = v;
        else
            year = v;
    }
    if (day > 31 || month > 12)
        return false;

    int hour = 0;
    int minute = 0;
    int second_ = 0;
    bool timeOk = true;
    if (!timeText.isEmpty()) {
        if (timeText.indexOf(fs.TimeSeparator) < 0)
            timeOk = false;
        else if (!ReadLocaleTimeFields(timeText, fs.TimeSeparator, hour, minute, second_))
            return false;
    }
    platform::TDateTime date = 0;
    if (!platform::TryEncodeDate(year, month, day, date))
        return false;
    platform::TDateTime time = 0;
    if (timeOk && !platform::TryEncodeTime(hour, minute, second_, 0, time))
        return false;
    dateTime = date + time;
    return timeOk;
}

// ---- conditions read once

namespace {

// The regional settings a prepared condition reads numbers and dates with.
struct TLocaleReading {
    platform::TFormatSettings Settings;
    TDateFieldOrder Order;
};

// The plain form of readLocaleNumber: blanks around, a sign, at most 15
// digits with digits on both sides of a decimal separator, thousand
// separators anywhere. Such a number is exact as the quotient of its
// digits and a power of ten, both exact doubles, so the division gives the
// correctly rounded value from_chars gives. False (nothing decided) for
// any other text.
bool readPlainNumber(QStringView text, const TLocaleReading &loc, double &value)
{
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const QChar thousand = loc.Settings.ThousandSeparator;
    const QChar decimal = loc.Settings.DecimalSeparator;
    // A separator that is also a blank, a sign or a digit reads otherwise in
    // the general form; leave such settings to it.
    const auto ordinary = [](QChar c) { return !c.isSpace() && c != u'+' && c != u'-' && !(c >= u'0' && c <= u'9'); };
    if (!ordinary(decimal) || !ordinary(thousand))
        return false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipThousands = [&] {
        while (i < n && text[i] == thousand)
            ++i;
    };
    // Blanks first (thousand separators between them vanish as well).
    for (skipThousands(); i < n && text[i].isSpace(); skipThousands())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 mantissa = 0;
    int digits = 0;
    int fraction = -1;
    for (skipThousands(); i < n; ++i, skipThousands()) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++digits > 15)
                return false;
            mantissa = mantissa * 10 + (c - u'0');
            if (fraction >= 0)
                ++fraction;
        } else if (text[i] == decimal && fraction < 0 && digits > 0) {
            fraction = 0;
        } else {
            break;
        }
    }
    if (digits == 0 || fraction == 0)
        return false;
    for (skipThousands(); i < n && text[i].isSpace(); skipThousands())
        ++i;
    if (i != n)
        return false;
    const double magnitude = fraction > 0 ? double(mantissa) / kPow10[fraction] : double(mantissa);
    value = negative ? -magnitude : magnitude;
    return true;
}

// tryParseReal (NormalizeLocaleNumber (text)), in a buffer on the stack for
// texts of ordinary length.
bool readLocaleNumber(QStringView text, const TLocaleReading &loc, double &value)
{
    if (readPlainNumber(text, loc, value))
        return true;
    constexpr qsizetype kBuffer = 64;
    char16_t buffer[kBuffer];
    qsizetype n = 0;
    const QChar thousand = loc.Settings.ThousandSeparator;
    const QChar decimal = loc.Settings.DecimalSeparator;
    for (QChar c : text) {
        if (c == thousand)
            continue;
        if (n == kBuffer)
            return tryParseReal(NormalizeLocaleNumber(text.toString(), loc.Settings), value);
        buffer[n++] = c == decimal ? u'.' : c.unicode();
    }
    return platform::TryStrToFloat(QStringView(buffer, n).trimmed(), value, u'.');
}

TSide readSide(const QString &text, const TLocaleReading &loc)
{
    TSide side;
    side.Numeric = readLocaleNumber(text, loc, side.Number);
    platform::TDateTime date = 0;
    if (ParseLocaleDateTime(text, date, loc.Settings, loc.Order)) {
        side.IsDate = true;
        side.Date = date;
        side.Numeric = false;
    }
    return side;
}

// What PatternMatcher's comparison reads from the term from one start on.
struct TComparisonAt {
    qsizetype Gt = -1;
    qsizetype Lt = -1;
    QString GtOperand;
    QString LtOperand;
    bool GtInclusive = false;
    bool LtInclusive = false;
    TSide GtSide;
    TSide LtSide;
    bool HasBang = false;
    bool HasCaret = false;
    bool HasAmp = false;
};

// A run of plain characters and "?" between two "*" of a term.
struct TSegment {
    QString Text;
    bool AnyChar = false; // holds "?"
};

struct TTerm {
    QString Text; // as matched: upper-cased without case sensitivity
    // A term without ">", "<" and "!" is a glob: segments between its "*"
    // runs (double quotes dropped), the first anchored at the start and the
    // last at the end of the value.
    bool Glob = false;
    bool HasStar = false;
    std::vector<TSegment> Segments;
    // Any other term takes the term walk, its comparisons read beforehand.
    TLastMarks Last{};
    std::vector<int> ComparisonAt; // by start position: index into Comparisons, -1 none
    std::vector<TComparisonAt> Comparisons;
};

// A term or a group, and the joint before it (QChar(0) for the first).
struct TItem {
    bool Group = false;
    int Index = 0;
    QChar Pending;
};

struct TGroup {
    std::vector<TItem> Items;
};

bool segmentAt(const TSegment &seg, QStringView value, qsizetype at)
{
    const qsizetype n = seg.Text.size();
    if (at < 0 || at + n > value.size())
        return false;
    if (!seg.AnyChar)
        return value.mid(at, n) == QStringView(seg.Text);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = seg.Text.at(i);
        if (c != u'?' && c != value.at(at + i))
            return false;
    }
    return true;
}

// The first place from From on where the segment fits before End; -1 none.
qsizetype findSegment(const TSegment &seg, QStringView value, qsizetype from, qsizetype end)
{
    const qsizetype n = seg.Text.size();
    if (!seg.AnyChar) {
        // Short texts (most cells): a plain loop on the first character
        // costs less than a call into the general search.
        if (end <= 64 && n > 0) {
            const QChar *text = value.data();
            const QChar *needle = seg.Text.constData();
            for (qsizetype at = from; at + n <= end; ++at)
                if (text[at] == needle[0] && std::equal(needle + 1, needle + n, text + at + 1))
                    return at;
            return -1;
        }
        return value.left(end).indexOf(QStringView(seg.Text), from);
    }
    for (qsizetype at = from; at + n <= end; ++at)
        if (segmentAt(seg, value, at))
            return at;
    return -1;
}

bool matchGlob(const TTerm &term, QStringView value)
{
    const std::vector<TSegment> &segs = term.Segments;
    if (!term.HasStar)
        return value.size() == segs.front().Text.size() && segmentAt(segs.front(), value, 0);
    const TSegment &first = segs.front();
    const TSegment &last = segs.back();
    if (value.size() < first.Text.size() + last.Text.size())
        return false;
    if (!segmentAt(first, value, 0) || !segmentAt(last, value, value.size() - last.Text.size()))
        return false;
    qsizetype pos = first.Text.size();
    const qsizetype end = value.size() - last.Text.size();
    for (size_t k = 1; k + 1 < segs.size(); ++k) {
        const qsizetype at = findSegment(segs[k], value, pos, end);
        if (at < 0)
            return false;
        pos = at + segs[k].Text.size();
    }
    return true;
}

// The prepared filter's matcher: the comparisons of its term were read
// beforehand, and the value is read as a number and a date once.
class TTermMatcher {
public:
    TTermMatcher(const TTerm &term, const QString &value, const TLocaleReading &loc)
        : m_term(term), m_value(value), m_loc(loc)
    {
    }

    bool Match() { return TTermWalk<TTermMatcher>(m_term.Text, m_value, m_term.Last, *this).Match(); }

    // True when the comparison decides the answer (stored in decided).
    bool Compare(qsizetype ts, qsizetype vs, int &decided)
    {
        const TComparisonAt &k = m_term.Comparisons[static_cast<size_t>(m_term.ComparisonAt[static_cast<size_t>(ts)])];
        QString tail;
        const QString *value = &m_value;
        TSide side;
        if (vs == 0) {
            if (!m_sideRead) {
                m_side = readSide(m_value, m_loc);
                m_sideRead = true;
            }
            side = m_side;
        } else {
            tail = m_value.mid(vs);
            value = &tail;
            side = readSide(tail, m_loc);
        }
        bool g = true;
        bool l = true;
        if (k.Gt >= 0)
            g = compareSides(*value, side, k.GtOperand, k.GtSide, k.GtInclusive, true);
        if (k.Lt >= 0)
            l = compareSides(*value, side, k.LtOperand, k.LtSide, k.LtInclusive, false);
        return decideComparison(k.Gt, g, k.Lt, l, k.HasBang, k.HasCaret, k.HasAmp, decided);
    }

private:
    const TTerm &m_term;
    const QString &m_value;
    const TLocaleReading &m_loc;
    TSide m_side;
    bool m_sideRead = false;
};

} // namespace

struct TFilterCondition::TData {
    TLocaleReading Locale;
    bool CaseSensitive = true;
    // Nesting deeper than the matcher allows: nothing matches.
    bool TooDeep = false;
    std::vector<TTerm> Terms;
    std::vector<TGroup> Groups; // Groups[0] is the whole condition

    int AddTerm(const QString &raw)
    {
        TTerm term;
        term.Text = CaseSensitive ? raw : platform::AnsiUpperCase(raw);
        const QString &t = term.Text;
        term.Last = lastMarks(t);
        // The starts PatternMatcher compares from: 0 and the end of each run
        // of "*".
        std::vector<qsizetype> starts{0};
        int runs = 0;
        for (qsizetype i = 0; i < t.size();) {
            if (t.at(i) == u'*') {
                while (i < t.size() && t.at(i) == u'*')
                    ++i;
                starts.push_back(i);
                ++runs;
            } else {
                ++i;
            }
        }
        const bool comparing = term.Last[0] >= 0 || term.Last[1] >= 0 || term.Last[2] >= 0;
        if (!comparing && runs <= kMaxFilterNesting) {
            term.Glob = true;
            TSegment seg;
            for (QChar c : t) {
                if (c == u'"')
                    continue;
                if (c == u'*') {
                    if (!term.HasStar || !seg.Text.isEmpty())
                        term.Segments.push_back(seg);
                    seg = TSegment();
                    term.HasStar = true;
                    continue;
                }
                seg.Text += c;
                seg.AnyChar = seg.AnyChar || c == u'?';
            }
            term.Segments.push_back(seg);
        } else {
            term.ComparisonAt.assign(static_cast<size_t>(t.size() + 1), -1);
            for (qsizetype ts : starts) {
                if (term.ComparisonAt[static_cast<size_t>(ts)] >= 0)
                    continue;
                if (term.Last[0] < ts && term.Last[1] < ts && term.Last[2] < ts)
                    continue;
                const QStringView sub = QStringView(t).mid(ts);
                TComparisonAt k;
                k.Gt = sub.indexOf(u'>');
                k.Lt = sub.indexOf(u'<');
                if (k.Gt >= 0) {
                    k.GtOperand = readOperand(sub, k.Gt + 1, k.GtInclusive);
                    k.GtSide = readSide(k.GtOperand, Locale);
                }
                if (k.Lt >= 0) {
                    k.LtOperand = readOperand(sub, k.Lt + 1, k.LtInclusive);
                    k.LtSide = readSide(k.LtOperand, Locale);
                }
                k.HasBang = sub.contains(u'!');
                k.HasCaret = sub.contains(u'^');
                k.HasAmp = sub.contains(u'&');
                term.ComparisonAt[static_cast<size_t>(ts)] = static_cast<int>(term.Comparisons.size());
                term.Comparisons.push_back(std::move(k));
            }
        }
        Terms.push_back(std::move(term));
        return static_cast<int>(Terms.size()) - 1;
    }

    // ExpressionMatcher's walk, done once: the items of one group.
    int AddGroup(QStringView condition, int depth)
    {
        if (depth > kMaxFilterNesting) {
            TooDeep = true;
            return -1;
        }
        const int index = static_cast<int>(Groups.size());
        Groups.emplace_back();
        std::vector<TItem> items;
        QChar pending(0);
        qsizetype p = -1;
        QChar c;
        while ((c = findOperator(condition, p)) != QChar(0)) {
            TItem item;
            item.Pending = pending;
            if (condition.startsWith(u'(')) {
                const qsizetype q = findClosing(condition);
                item.Group = true;
                item.Index = AddGroup(q < 0 ? condition.mid(1) : condition.mid(1, q - 1), depth + 1);
                condition = q < 0 ? QStringView() : condition.mid(q + 1);
            } else {
                item.Index = AddTerm(condition.left(p).toString());
                condition = condition.mid(p + 1);
            }
            if (TooDeep)
                return -1;
            items.push_back(item);
            pending = c;
        }
        TItem last;
        last.Pending = pending;
        last.Index = AddTerm(condition.toString());
        items.push_back(last);
        Groups[static_cast<size_t>(index)].Items = std::move(items);
        return index;
    }

    bool MatchTerm(const TTerm &term, const QString &value) const
    {
        if (term.Glob)
            return matchGlob(term, value);
        return TTermMatcher(term, value, Locale).Match();
    }

    bool MatchGroup(const TGroup &group, const QString &value) const
    {
        bool result = true;
        for (const TItem &item : group.Items) {
            // A joint "(" keeps the result as it is; "&" and the others
            // settle once the result is false or true.
            if (item.Pending == u'(')
                continue;
            if (item.Pending == u'&' && !result)
                continue;
            if (item.Pending != QChar(0) && item.Pending != u'&' && result)
                continue;
            const bool d = item.Group ? MatchGroup(Groups[static_cast<size_t>(item.Index)], value)
                                      : MatchTerm(Terms[static_cast<size_t>(item.Index)], value);
            result = combine(result, d, item.Pending);
        }
        return result;
    }
};

TFilterCondition::TFilterCondition() : TFilterCondition(QString(), true, platform::TFormatSettings()) {}

TFilterCondition::TFilterCondition(const QString &condition, bool caseSensitive, const platform::TFormatSettings &fs)
{
    auto data = std::make_shared<TData>();
    data->Locale.Settings = fs;
    data->Locale.Order = DateFieldOrder(fs);
    data->CaseSensitive = caseSensitive;
    QString cond = RemoveUnquotedBlanks(condition.trimmed());
    if (cond.startsWith(u'='))
        cond.remove(0, 1);
    data->AddGroup(cond, 0);
    m_data = std::move(data);
}

TFilterCondition::~TFilterCondition() = default;

bool TFilterCondition::Match(const QString &value) const
{
    const TData &d = *m_data;
    if (d.TooDeep)
        return false;
    if (d.CaseSensitive)
        return d.MatchGroup(d.Groups.front(), value);
    return d.MatchGroup(d.Groups.front(), platform::AnsiUpperCase(value));
}

} // namespace grid
