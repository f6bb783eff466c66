#include "grid/data/CsvCodec.h"

#include "grid/data/GridFileCommon.h"
#include "platform/core/HugePages.h"

#include "grid/markup/TextUtils.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace grid {

namespace {

constexpr char16_t kVT = 11;

bool IsLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// The first place from Pos on (N when none) holding D, CR, LF or Mark.
// Most fields are a few characters long: eight are looked at in one step.
qsizetype FindFieldStop(const QChar *data, qsizetype pos, qsizetype n, char16_t d, char16_t mark)
{
    const char16_t *text = reinterpret_cast<const char16_t *>(data);
#ifdef __SSE2__
    const __m128i vd = _mm_set1_epi16(short(d));
    const __m128i vcr = _mm_set1_epi16(short(u'\r'));
    const __m128i vlf = _mm_set1_epi16(short(u'\n'));
    const __m128i vmark = _mm_set1_epi16(short(mark));
    for (; pos + 8 <= n; pos += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + pos));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, vd), _mm_cmpeq_epi16(v, vcr)),
                                         _mm_or_si128(_mm_cmpeq_epi16(v, vlf), _mm_cmpeq_epi16(v, vmark)));
        if (const int mask = _mm_movemask_epi8(hit))
            return pos + (__builtin_ctz(unsigned(mask)) >> 1);
    }
#endif
    for (; pos < n; ++pos) {
        const char16_t c = text[pos];
        if (c == d || c == u'\r' || c == u'\n' || c == mark)
            return pos;
    }
    return n;
}

// Doubled quotes become one.
QString Collapse(QStringView field)
{
    if (!field.contains(u'"'))
        return field.toString();
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        out += field[i];
        if (field[i] == u'"' && i + 1 < field.size() && field[i + 1] == u'"')
            ++i;
    }
    return out;
}

void RestoreLineBreaks(QString &field, bool javaCsv)
{
    if (javaCsv) {
        if (field.contains(u'~') || field == QLatin1String("^"))
            TildeToLineBreaks(field);
    } else if (field.contains(QChar(kVT))) {
        VTToLineBreaks(field);
    }
}

} // namespace

char *AppendCsvFieldUtf8(char *out, QStringView text, const TCsvWriteOptions &options)
{
    const char16_t d = options.Delimiter.unicode();
    if (text.isEmpty() || d >= 0x80)
        return nullptr;
    // One pass with every quote doubled (a quote always makes the field
    // quoted); the opening quote goes in front of what is written once the
    // first reason for it shows, which most fields never have.
    bool quoted = options.AlwaysQuotes || text.front() == u' ';
    char *at = out;
    if (quoted)
        *at++ = '"';
    const auto openQuote = [&] {
        if (quoted)
            return;
        std::memmove(out + 1, out, size_t(at - out));
        *out = '"';
        ++at;
        quoted = true;
    };
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
#ifdef __SSE2__
    // Runs of eight plain ASCII characters (no quote, delimiter or line
    // break) go out in one step; the rest, one by one below.
    {
        const __m128i high = _mm_set1_epi16(short(0xFF80));
        const __m128i vquote = _mm_set1_epi16(short(u'"'));
        const __m128i vd = _mm_set1_epi16(short(d));
        const __m128i vcr = _mm_set1_epi16(short(u'\r'));
        const __m128i vlf = _mm_set1_epi16(short(u'\n'));
        for (; end - p >= 8; p += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const __m128i stop =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, vquote), _mm_cmpeq_epi16(v, vd)),
                             _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, vcr), _mm_cmpeq_epi16(v, vlf)),
                                          _mm_xor_si128(_mm_cmpeq_epi16(_mm_and_si128(v, high), _mm_setzero_si128()),
                                                        _mm_set1_epi16(-1))));
            if (_mm_movemask_epi8(stop))
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(at), _mm_packus_epi16(v, v));
            at += 8;
        }
    }
#endif
    for (; p < end; ++p) {
        const QChar ch(*p);
        const char16_t c = *p;
        if (c < 0x80) {
            if (c == u'\r' || c == u'\n')
                return nullptr;
            if (c == u'"') {
                openQuote();
                *at++ = '"';
            } else if (c == d) {
                openQuote();
            }
            *at++ = char(c);
        } else if (c < 0x800) {
            *at++ = char(0xC0 | (c >> 6));
            *at++ = char(0x80 | (c & 0x3F));
        } else if (ch.isSurrogate()) {
            return nullptr;
        } else {
            *at++ = char(0xE0 | (c >> 12));
            *at++ = char(0x80 | ((c >> 6) & 0x3F));
            *at++ = char(0x80 | (c & 0x3F));
        }
    }
    if (quoted)
        *at++ = '"';
    return at;
}

void AppendCsvField(QString &out, const QString &text, const TCsvWriteOptions &options)
{
    const QChar d = options.Delimiter;
    if (text.isEmpty()) {
        if (options.AlwaysQuotes || (!options.JavaCSV && options.QuoteEmptyCells))
            out += QLatin1String("\"\"");
        else if (options.JavaCSV)
            out += u'^';
        return;
    }
    bool quote = options.AlwaysQuotes || text.front() == u' ';
    bool lineBreaks = false;
    bool quotes = false;
    for (const QChar c : text) {
        if (c == u'"')
            quotes = true;
        else if (c == d)
            quote = true;
        else if (IsLineBreak(c))
            lineBreaks = true;
    }
    quote = quote || quotes || (lineBreaks && !options.JavaCSV);
    if (!quote && !lineBreaks) {
        out += text;
        return;
    }
    QString s = quotes ? DoubleQuoteChars(text) : text;
    if (lineBreaks) {
        if (options.JavaCSV)
            LineBreaksToTilde(s);
        else
            s.replace(QLatin1String("\r\n"), QString(QChar(kVT)));
    }
    if (quote) {
        out += u'"';
        out += s;
        out += u'"';
    } else {
        out += s;
    }
}

void FirstTwoLines(QStringView text, QStringView &line1, QStringView &line2)
{
    const auto next = [&](qsizetype &pos) {
        const qsizetype start = pos;
        while (pos < text.size() && !IsLineBreak(text[pos]))
            ++pos;
        const QStringView line = text.mid(start, pos - start);
        if (pos < text.size() && text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n')
            ++pos;
        if (pos < text.size())
            ++pos;
        return line;
    };
    qsizetype pos = 0;
    line1 = next(pos);
    line2 = pos < text.size() ? next(pos) : QStringView();
}

QChar GuessCsvDelimiter(QStringView line1, QStringView line2)
{
    static constexpr std::array<char16_t, 10> kCandidates = {u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};
    const QString a = line1.toString();
    const QString b = line2.toString();
    QChar chosen;
    int best = 0;
    for (char16_t c : kCandidates) {
        const int n = CountUnpairedChars(QChar(c), a);
        if (n == CountUnpairedChars(QChar(c), b) && n > best) {
            best = n;
            chosen = QChar(c);
        }
    }
    if (!chosen.isNull())
        return chosen;
    for (char16_t c : kCandidates) {
        const int n = CountChar(QChar(c), a);
        if (n == CountChar(QChar(c), b) && n > best) {
            best = n;
            chosen = QChar(c);
        }
    }
    if (!chosen.isNull())
        return chosen;
    for (char16_t c : kCandidates) {
        const int n1 = CountChar(QChar(c), a);
        const int n2 = CountChar(QChar(c), b);
        if (n1 > best || n2 > best) {
            best = std::max(n1, n2);
            chosen = QChar(c);
        }
    }
    return chosen;
}

TCsvTable ReadCsv(QStringView text, QChar delimiter, bool javaCsv, bool skipFirst, int maxRows)
{
    TCsvTable table;
    const qsizetype n = text.size();
    if (n > kMaxCsvTextSize)
        throw std::length_error("CSV text too long");
    const QChar *data = text.data();
    const bool hasDelimiter = !delimiter.isNull();
    qsizetype pos = 0;
    // Where the current physical line ends (the blank rule looks at it).
    qsizetype lineEnd = -1;
    const auto endOfLine = [&](qsizetype from) {
        if (lineEnd < from) {
            lineEnd = from;
            while (lineEnd < n && !IsLineBreak(data[lineEnd]))
                ++lineEnd;
        }
        return lineEnd;
    };
    // From here on every maximal run of quotes has even length (a search
    // for a closing quote found none): later searches look at their own run.
    qsizetype evenRunsFrom = n + 1;
    // The closing quote of a field whose opening quote is at Open - 1; -1
    // when none follows.
    const auto findClose = [&](qsizetype open) -> qsizetype {
        qsizetype i = open;
        if (i >= evenRunsFrom) {
            qsizetype end = i;
            while (end < n && data[end] == u'"')
                ++end;
            return (end - i) % 2 == 1 ? end - 1 : -1;
        }
        while (i < n) {
            if (data[i] != u'"') {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < n && data[end] == u'"')
                ++end;
            if ((end - i) % 2 == 1)
                return end - 1;
            i = end;
        }
        evenRunsFrom = open;
        return -1;
    };
    const auto skipLineBreak = [&] {
        if (pos < n && data[pos] == u'\r') {
            ++pos;
            if (pos < n && data[pos] == u'\n')
                ++pos;
        } else if (pos < n && data[pos] == u'\n') {
            ++pos;
        }
    };

    table.m_text = text;
    QString own;
    // A field as read from Count characters at From: a stretch of the text,
    // or, when doubled quotes (Quoted) or line-break marks change it, its
    // changed form in the table's own buffer.
    const char16_t mark = javaCsv ? u'~' : kVT;
    // Marks: whether the field holds a line-break mark (an unquoted field's
    // scan notes it on the way; a quoted field is looked at here).
    const auto add = [&](qsizetype from, qsizetype count, bool quoted, bool marks) {
        bool changes = marks || (javaCsv && count == 1 && data[from] == u'^');
        for (qsizetype i = from; quoted && i < from + count && !changes; ++i) {
            const char16_t c = data[i].unicode();
            changes = c == mark || c == u'"';
        }
        if (!changes) {
            table.m_fields.push_back({qint32(from), qint32(count)});
            return;
        }
        const QStringView raw = text.mid(from, count);
        QString field = quoted ? Collapse(raw) : raw.toString();
        RestoreLineBreaks(field, javaCsv);
        table.m_fields.push_back({qint32(~own.size()), qint32(field.size())});
        own += field;
        own += QChar(0);
    };
    // Fields of a few characters: the list of fields allocated about once.
    table.m_fields.reserve(size_t(n / 6 + 1));
    platform::AdviseHugePages(table.m_fields.data(), table.m_fields.capacity() * sizeof(TCsvTable::TSpan));
    bool first = true;
    while (pos < n) {
        if (!first && maxRows > 0 && table.RowCount() >= maxRows)
            break;
        // Past what any grid holds the rest cannot load: the table stops
        // one row, one field in a row or one field in all beyond the limits
        // (which the loader then refuses), so a file of endless empty lines
        // or delimiters costs no more than that.
        if (table.RowCount() > kMaxFileRows || table.m_maxFields > kMaxFileColumns
            || qint64(table.m_fields.size()) > kMaxFileCells)
            break;
        const bool keep = !(first && skipFirst);
        first = false;
        if (keep)
            table.m_rowStart.push_back(static_cast<int>(table.m_fields.size()));
        int fields = 0;
        if (IsLineBreak(data[pos])) {
            // An empty line: a row without fields.
            skipLineBreak();
            continue;
        }
        for (;;) {
            if (pos < n && data[pos] == u' ') {
                const qsizetype eol = endOfLine(pos);
                while (pos < n && data[pos] == u' ' && eol - pos >= 2)
                    ++pos;
            }
            qsizetype from = pos;
            qsizetype count = 0;
            bool quoted = false;
            bool marks = false;
            if (pos < n && data[pos] == u'"') {
                const qsizetype open = pos + 1;
                const qsizetype close = findClose(open);
                quoted = true;
                from = open;
                if (close >= 0) {
                    count = close - open;
                    pos = close + 1;
                    // Whatever stands between the closing quote and the
                    // next delimiter is dropped.
                    while (pos < n && !IsLineBreak(data[pos]) && !(hasDelimiter && data[pos] == delimiter))
                        ++pos;
                } else {
                    const qsizetype end = endOfLine(open);
                    count = end - open;
                    pos = end;
                }
            } else {
                // One look at each character: where the field ends, and
                // whether it holds a mark.
                const char16_t d = hasDelimiter ? delimiter.unicode() : u'\r';
                for (;;) {
                    pos = FindFieldStop(data, pos, n, d, mark);
                    if (pos == n || data[pos] == d || IsLineBreak(data[pos]))
                        break;
                    marks = true;
                    ++pos;
                }
                count = pos - from;
            }
            if (keep) {
                add(from, count, quoted, marks);
                ++fields;
                if (fields > kMaxFileColumns)
                    break;
            }
            if (pos < n && hasDelimiter && data[pos] == delimiter) {
                ++pos;
                continue;
            }
            break;
        }
        skipLineBreak();
        if (keep)
            table.m_maxFields = std::max(table.m_maxFields, fields);
    }
    table.m_own = platform::TTextBlock(std::move(own));
    return table;
}

} // namespace grid
