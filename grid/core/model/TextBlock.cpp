#include "grid/core/model/TextBlock.h"

namespace grid {

namespace {

constexpr QChar kTab = u'\t';
constexpr QChar kCR = u'\r';
constexpr QChar kLF = u'\n';
constexpr QChar kVT = QChar(11);
constexpr QChar kQuote = u'"';

bool IsSeparator(QChar c) { return c == kTab || c == kCR || c == kLF; }

} // namespace

QString TextBlockField(const QString &text, bool spreadsheet)
{
    bool breaks = false;
    bool needsQuotes = text.startsWith(kQuote);
    for (QChar c : text) {
        if (c == kCR || c == kLF)
            breaks = true;
        else if (c == kTab)
            needsQuotes = true;
    }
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

bool TTextBlockReader::TryQuoted(TTextBlockField &field)
{
    const qsizetype n = m_text.size();
    QString out;
    qsizetype i = m_pos + 1;
    while (i < n) {
        const QChar c = m_text[i];
        if (c == kQuote) {
            if (i + 1 < n && m_text[i + 1] == kQuote) {
                out += kQuote;
                i += 2;
                continue;
            }
            if (i + 1 < n && !IsSeparator(m_text[i + 1]))
                return false; // text after the closing quote: not a quoted field
            field.Text = std::move(out);
            m_pos = i + 1;
            return true;
        }
        if (c == kCR || c == kLF || c == kVT) {
            if (c == kCR && i + 1 < n && m_text[i + 1] == kLF)
                ++i;
            out += kCR;
            out += kLF;
        } else {
            out += c;
        }
        ++i;
    }
    return false; // never closed
}

bool TTextBlockReader::Next(TTextBlockField &field)
{
    if (m_done)
        return false;
    const qsizetype n = m_text.size();
    field.Text.clear();
    field.Blank = m_pos >= n;
    if (m_pos < n && m_text[m_pos] == kQuote && TryQuoted(field)) {
        field.Blank = false;
    } else if (m_pos < n) {
        qsizetype end = m_pos;
        while (end < n && !IsSeparator(m_text[end]))
            ++end;
        field.Text = m_text.mid(m_pos, end - m_pos).toString();
        field.Blank = end == m_pos;
        m_pos = end;
    }
    if (m_pos >= n) {
        field.End = TFieldEnd::TextEnd;
        m_done = true;
        return true;
    }
    const QChar sep = m_text[m_pos++];
    if (sep == kTab) {
        field.End = TFieldEnd::Tab;
    } else {
        if (sep == kCR && m_pos < n && m_text[m_pos] == kLF)
            ++m_pos;
        field.End = TFieldEnd::LineEnd;
    }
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
        const bool rest = f.End == TFieldEnd::TextEnd && f.Blank;
        if (!rest || fields > 0)
            ++fields;
        lineBlank = lineBlank && f.Blank && fields <= 1;
        if (f.End == TFieldEnd::Tab)
            continue;
        widest = std::max(widest, fields);
        if (f.End == TFieldEnd::LineEnd)
            ++rows;
        if (lineBlank && (f.End == TFieldEnd::LineEnd || !text.isEmpty()))
            --rows;
        fields = 0;
        lineBlank = true;
    }
    return QPoint(widest, rows);
}

} // namespace grid
