/*
 * Plain-text table layout from cell texts. CellTextLines and LongestLineLength break a text at CR
 * (a following LF dropped). WriteAlignedText uses them to size each column from all its cells,
 * then lays out each row, putting any further lines of multi-line cells on continuation lines.
 * FixedWidthLine and SplitFixedWidthLine write and read lines whose columns have fixed widths or
 * start positions.
 */
#include "grid/data/PlainTextCodec.h"

#include <algorithm>

namespace grid {

QStringList CellTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Only CR breaks a line; a lone LF stays in the text. "a\r\nb\rc" gives a, b, c.
        if (text[i] != u'\r')
            continue;
        lines << text.mid(start, i - start);
        if (i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The tail is always appended, so an empty text gives one empty line and a trailing CR gives a
    // final empty line.
    lines << text.mid(start);
    return lines;
}

int LongestLineLength(const QString &text, bool multiLine)
{
    int longest = 0;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // The loop runs to i == n so that the last line is measured too. "ab\r\ncde" measures 2, then
    // 3 (the LF is skipped by start).
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != u'\r')
            continue;
        longest = std::max(longest, int(i - start));
        if (!multiLine)
            break;
        if (i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return longest;
}

namespace {

QString Aligned(QString s, int width, TTextAlign align)
{
    if (align == TTextAlign::Right) {
        if (s.size() < width)
            s.prepend(QString(width - s.size(), u' '));
    } else if (align == TTextAlign::Center) {
        // Growing by two each step can overshoot by one. For width 4, "ab" becomes " ab " but "a"
        // becomes "  a  ".
        while (s.size() < width)
            s = u' ' + s + u' ';
    }
    // The fill pads to width + 1: " ab " gets one blank, "  a  " gets none.
    const qsizetype fill = width - s.size() + 1;
    if (fill > 0)
        s += QString(fill, u' ');
    return s;
}

} // namespace

QStringList WriteAlignedText(int cols, const std::vector<QString> &texts, const std::vector<TTextAlign> &aligns,
                             bool multiLine)
{
    QStringList out;
    if (cols <= 0)
        return out;
    std::vector<int> widths(static_cast<size_t>(cols), 0);
    for (size_t i = 0; i < texts.size(); ++i) {
        int &w = widths[i % static_cast<size_t>(cols)];
        w = std::max(w, LongestLineLength(texts[i], multiLine));
    }
    // Only whole rows are written, and aligns is indexed like texts.
    const size_t rows = texts.size() / static_cast<size_t>(cols);
    for (size_t r = 0; r < rows; ++r) {
        QString main;
        QStringList continued;
        int start = 0;
        for (int c = 0; c < cols; ++c) {
            const size_t i = r * static_cast<size_t>(cols) + static_cast<size_t>(c);
            const int width = widths[static_cast<size_t>(c)];
            const QStringList lines = CellTextLines(texts[i]);
            main += Aligned(lines.front(), width, aligns[i]);
            if (multiLine) {
                for (qsizetype k = 1; k < lines.size(); ++k) {
                    // continued[k - 1] collects line k + 1 of every cell in the row, so a row has
                    // as many continuation lines as its tallest cell.
                    if (continued.size() < k)
                        continued << QString();
                    QString &line = continued[k - 1];
                    // A cell with fewer lines leaves a gap; blanks up to this column's start keep
                    // a later column aligned.
                    if (line.size() < start)
                        line += QString(start - line.size(), u' ');
                    line += Aligned(lines[k], width, aligns[i]);
                }
            }
            // Each column takes width + 1 characters, the piece plus its separating blank.
            start += width + 1;
        }
        out << main;
        out << continued;
    }
    return out;
}

QString FixedWidthLine(const std::vector<QString> &texts, const std::vector<int> &widths)
{
    QString line;
    for (size_t i = 0; i < texts.size() && i < widths.size(); ++i) {
        // Pairs are taken up to the shorter list; a negative width counts as 0 and drops the text.
        // "abc" at width 2 gives "ab", "a" at width 3 gives "a  ".
        const int w = std::max(0, widths[i]);
        const QString &s = texts[i];
        if (s.size() >= w) {
            line += QStringView(s).left(w);
        } else {
            line += s;
            line += QString(w - s.size(), u' ');
        }
    }
    return line;
}

std::vector<QString> SplitFixedWidthLine(QStringView line, const std::vector<int> &positions, bool trim)
{
    std::vector<QString> fields;
    for (size_t k = 1; k < positions.size(); ++k) {
        // Positions below 1 are clamped to 1 and turned into 0-based offsets.
        const qsizetype from = std::max(1, positions[k - 1]) - 1;
        const qsizetype to = std::max(1, positions[k]) - 1;
        // The end is clipped to the line; a start past the line or a non-ascending pair yields an
        // empty field. With positions {1, 4, 6}, "abcde" gives "abc" and "de", and "ab" gives "ab"
        // and "".
        QStringView field = from < line.size() && to > from ? line.mid(from, std::min(to, line.size()) - from) : QStringView();
        if (trim)
            field = field.trimmed();
        fields.push_back(field.toString());
    }
    return fields;
}

} // namespace grid
