/*
 * Turns cell texts into tab-and-line-end text blocks and reads them back. TextBlockField writes
 * one cell and quotes it only when it needs quotes. TTextBlockReader walks a block from one
 * position, m_pos: NextSpan finds where each field stands and how it ends, ClosingQuote decides
 * whether a leading quote really opens a quoted field, and Next makes the field's text through
 * Unquoted. TextBlockSize runs the reader over a whole block to count its fields and lines.
 */
#include "grid/core/model/TextBlock.h"

namespace grid {

namespace {

constexpr QChar kTab = u'\t';
constexpr QChar kCR = u'\r';
constexpr QChar kLF = u'\n';
// Vertical tab, written for a line break inside a quoted field in the spreadsheet form.
constexpr QChar kVT = QChar(11);
constexpr QChar kQuote = u'"';

bool IsSeparator(QChar c) { return c == kTab || c == kCR || c == kLF; }

} // namespace

QString TextBlockField(const QString &text, bool spreadsheet)
{
    bool breaks = false;
    // A leading quote must be quoted, or the reader would take the field as quoted; a quote
    // anywhere else can stay as it is.
    bool needsQuotes = text.startsWith(kQuote);
    for (QChar c : text) {
        if (c == kCR || c == kLF)
            breaks = true;
        else if (c == kTab)
            needsQuotes = true;
    }
    // Most cells pass unchanged; for example a<CR><LF>b becomes "a<LF>b" with its enclosing
    // quotes, and a leading quote "x becomes """x".
    if (!breaks && !needsQuotes)
        return text;
    const QChar lineBreak = spreadsheet ? kVT : kLF;
    QString out;
    out.reserve(text.size() + 8);
    out += kQuote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == kQuote) {
            out += kQuote;
            out += kQuote;
        } else if (c == kCR) {
            // CR LF is one line break, not two.
            if (i + 1 < text.size() && text[i + 1] == kLF)
                ++i;
            out += lineBreak;
        } else if (c == kLF) {
            out += lineBreak;
        } else {
            out += c;
        }
    }
    out += kQuote;
    return out;
}

qsizetype TTextBlockReader::ClosingQuote() const
{
    const qsizetype n = m_text.size();
    // Starts past the opening quote and steps over each doubled quote as one literal quote, so for
    // "a""b"<tab> it skips indexes 2 and 3 and returns 5.
    qsizetype i = m_pos + 1;
    while (i < n) {
        const QChar c = m_text[i];
        if (c == kQuote) {
            if (i + 1 < n && m_text[i + 1] == kQuote) {
                i += 2;
                continue;
            }
            if (i + 1 < n && !IsSeparator(m_text[i + 1]))
                return -1; // text after the closing quote: not a quoted field
            return i;
        }
        ++i;
    }
    return -1; // never closed
}

QString TTextBlockReader::Unquoted(QStringView inner)
{
    const qsizetype n = inner.size();
    QString out;
    out.reserve(n + 8);
    // Runs of ordinary characters are copied whole.
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = inner[i];
        if (c == kQuote) {
            // The first of a doubled quote stays, the second is skipped.
            out.append(inner.mid(run, i + 1 - run));
            // Skips the partner quote; in text that ClosingQuote accepted, inner quotes come in
            // pairs.
            ++i;
            run = i + 1;
        } else if (c == kCR || c == kLF || c == kVT) {
            out.append(inner.mid(run, i - run));
            if (c == kCR && i + 1 < n && inner[i + 1] == kLF)
                ++i;
            // Every kind of break comes back as CR LF, so an inner a<LF>b gives a<CR><LF>b.
            out += kCR;
            out += kLF;
            run = i + 1;
        }
    }
    out.append(inner.mid(run));
    return out;
}

bool TTextBlockReader::NextSpan(TTextBlockSpan &span)
{
    if (m_done)
        return false;
    const qsizetype n = m_text.size();
    span.Quoted = false;
    span.From = m_pos;
    span.Length = 0;
    span.Blank = m_pos >= n;
    if (m_pos < n) {
        // Only a leading quote that ClosingQuote accepts makes a quoted field; otherwise the quote
        // is read as an ordinary character of a plain field.
        const qsizetype closing = m_text[m_pos] == kQuote ? ClosingQuote() : -1;
        if (closing >= 0) {
            span.Quoted = true;
            span.From = m_pos + 1;
            // From and Length cover only the characters between the quotes: for "ab" at position 0
            // the closing quote is at 3, so From is 1 and Length is 2.
            span.Length = closing - m_pos - 1;
            span.Blank = false;
            m_pos = closing + 1;
        } else {
            qsizetype end = m_pos;
            while (end < n && !IsSeparator(m_text[end]))
                ++end;
            span.Length = end - m_pos;
            // Blank only when a separator follows at once, so two tabs in a row give a blank field
            // between them.
            span.Blank = end == m_pos;
            m_pos = end;
        }
    }
    // Reaching the end sets m_done, so the following call returns false. A text that ends in a
    // separator leaves m_pos at the end without m_done, and the next call yields the blank TextEnd
    // rest.
    if (m_pos >= n) {
        span.End = TFieldEnd::TextEnd;
        m_done = true;
        return true;
    }
    const QChar sep = m_text[m_pos++];
    if (sep == kTab) {
        span.End = TFieldEnd::Tab;
    } else {
        // CR LF is consumed as one line end; a lone CR or LF ends the line by itself.
        if (sep == kCR && m_pos < n && m_text[m_pos] == kLF)
            ++m_pos;
        span.End = TFieldEnd::LineEnd;
    }
    return true;
}

bool TTextBlockReader::Next(TTextBlockField &field)
{
    TTextBlockSpan span;
    if (!NextSpan(span))
        return false;
    const QStringView chars = m_text.mid(span.From, span.Length);
    field.Text = span.Quoted ? Unquoted(chars) : chars.toString();
    field.End = span.End;
    field.Blank = span.Blank;
    return true;
}

QPoint TextBlockSize(QStringView text)
{
    int widest = 0;
    int rows = 0;
    int fields = 0;
    bool lineBlank = true;
    TTextBlockReader reader(text);
    TTextBlockField f;
    while (reader.Next(f)) {
        // The empty rest after a final separator counts as a field only after other fields on its
        // line: "a<tab>" has two fields, while the rest after "a<LF>" adds none.
        const bool rest = f.End == TFieldEnd::TextEnd && f.Blank;
        if (!rest || fields > 0)
            ++fields;
        // A line is blank only when its one field (or none) is blank; a line holding just a tab
        // has two fields and is not blank.
        lineBlank = lineBlank && f.Blank && fields <= 1;
        if (f.End == TFieldEnd::Tab)
            continue;
        widest = std::max(widest, fields);
        if (f.End == TFieldEnd::LineEnd)
            ++rows;
        // A blank line takes back its own line end, and an empty rest takes off one more, so
        // "a<LF>" gives (1, 0) and "a<tab>b<CR><LF>c" gives (2, 1), while an empty text stays at
        // (0, 0).
        if (lineBlank && (f.End == TFieldEnd::LineEnd || !text.isEmpty()))
            --rows;
        fields = 0;
        lineBlank = true;
    }
    return QPoint(widest, rows);
}

} // namespace grid
