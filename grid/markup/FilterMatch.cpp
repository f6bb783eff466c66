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

// value > operand (greater) or value < operand, inclusive when asked; numbers
// as numbers, dates as dates, anything else as text.
bool compareValue(const QString &value, const QString &operand, bool inclusive, bool greater)
{
    double valueNumber = 0;
    double operandNumber = 0;
    bool valueNumeric = tryParseReal(NormalizeLocaleNumber(value), valueNumber);
    bool operandNumeric = tryParseReal(NormalizeLocaleNumber(operand), operandNumber);
    platform::TDateTime valueDate = 0;
    platform::TDateTime operandDate = 0;
    const bool valueIsDate = ParseLocaleDateTime(value, valueDate);
    const bool operandIsDate = ParseLocaleDateTime(operand, operandDate);
    if (valueIsDate)
        valueNumeric = false;
    if (operandIsDate)
        operandNumeric = false;
    int order = 0; // sign of value - operand
    if (!valueNumeric || !operandNumeric) {
        if (valueIsDate && operandIsDate) {
            order = valueDate > operandDate ? 1 : (valueDate < operandDate ? -1 : 0);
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
        order = valueNumber > operandNumber ? 1 : (valueNumber < operandNumber ? -1 : 0);
    }
    if (greater)
        return order > 0 || (inclusive && order == 0);
    return order < 0 || (inclusive && order == 0);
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

class PatternMatcher {
public:
    PatternMatcher(const QString &term, const QString &value) : m_term(term), m_value(value)
    {
        for (QChar c : {QChar(u'>'), QChar(u'<'), QChar(u'!'), QChar(u'^'), QChar(u'&')})
            m_last[indexOf(c)] = term.lastIndexOf(c);
    }

    bool Match()
    {
        const bool result = match(0, 0, 0);
        return result && !m_tooDeep;
    }

private:
    static int indexOf(QChar c)
    {
        switch (c.unicode()) {
        case u'>': return 0;
        case u'<': return 1;
        case u'!': return 2;
        case u'^': return 3;
        default: return 4;
        }
    }

    // Whether the term from ts on contains c.
    bool has(QChar c, qsizetype ts) const { return m_last[indexOf(c)] >= ts; }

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
            if (comparison(ts, vs, decided))
                return decided == 1;
        }
        return wildcard(ts, vs, depth);
    }

    // True when the comparison decides the answer (stored in decided).
    bool comparison(qsizetype ts, qsizetype vs, int &decided)
    {
        const QStringView term = QStringView(m_term).mid(ts);
        const QString value = m_value.mid(vs);
        bool g = true;
        bool l = true;
        bool hasGreater = false;
        bool hasLess = false;
        const qsizetype gt = term.indexOf(u'>');
        const qsizetype lt = term.indexOf(u'<');
        bool inclusive = false;
        if (gt >= 0) {
            const QString operand = readOperand(term, gt + 1, inclusive);
            g = compareValue(value, operand, inclusive, true);
            hasGreater = true;
        }
        if (lt >= 0) {
            const QString operand = readOperand(term, lt + 1, inclusive);
            l = compareValue(value, operand, inclusive, false);
            hasLess = true;
        }
        if (term.contains(u'!')) {
            if (gt < 0)
                hasGreater = true;
            if (lt < 0)
                hasLess = true;
        }
        if (term.contains(u'^') && (hasGreater || hasLess)) {
            decided = g || l;
            return true;
        }
        if (term.contains(u'&') && hasGreater && hasLess) {
            decided = g && l;
            return true;
        }
        if ((gt >= 0 && g) || (lt >= 0 && l)) {
            decided = 1;
            return true;
        }
        return false;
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
    std::array<qsizetype, 5> m_last{};
    QHash<quint64, bool> m_memo;
    bool m_tooDeep = false;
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
    const platform::TFormatSettings fs = platform::FormatSettings();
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

bool ParseLocaleDateTime(const QString &text, platform::TDateTime &dateTime, const platform::TFormatSettings &fs)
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
        if (order[k].letter == u'D')
            day = v;
        else if (order[k].letter == u'M')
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

} // namespace grid
