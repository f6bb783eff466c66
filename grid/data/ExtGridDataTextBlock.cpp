// Text blocks: tab-separated fields in CR LF-separated lines, measured and
// written into the grid from a cell on (what a drop of text writes).

#include "grid/core/ExtStringGrid.h"
#include "grid/markup/TextUtils.h"

#include <algorithm>

namespace grid {

namespace {

// The lines of a text: split at CR, an LF right after it belonging to the
// line end. Ended: whether a line end follows the line.
struct TTextLine {
    QString Text;
    bool Ended = false;
};

std::vector<TTextLine> TextLines(const QString &text)
{
    std::vector<TTextLine> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r')
            continue;
        lines.push_back({text.mid(start, i - start), true});
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.push_back({text.mid(start), false});
    return lines;
}

// A field holding a line feed came quoted: the quotes go, and vertical
// tabs stand for the line breaks inside it.
QString FieldValue(QString field)
{
    if (field.contains(u'\n')) {
        if (field.startsWith(u'"'))
            field.remove(0, 1);
        if (field.endsWith(u'"'))
            field.chop(1);
    }
    VTToLineBreaks(field);
    return field;
}

} // namespace

void TExtStringGrid::GetTextBlockSize(const QString &Text, QPoint &Size) const
{
    int fields = 0;
    int rows = 0;
    for (const TTextLine &line : TextLines(Text)) {
        fields = std::max(fields, int(line.Text.count(u'\t')) + 1);
        if (line.Ended)
            ++rows;
        if (line.Text.isEmpty())
            --rows;
    }
    Size = QPoint(fields, rows);
}

int TExtStringGrid::PasteTextBlock(int ACol, int ARow, const QString &Text, int &Fields, int &Lines)
{
    Fields = 0;
    Lines = 0;
    if (ACol < 0 || ARow < 0)
        return 0;
    if (!Options().Contains(platform::goEditing) && !Navigation().AllowClipboardAlways() &&
        !MouseActions().RangeSelectAndEdit())
        return 0;
    int count = 0;
    int row = ARow;
    int maxCol = -1;
    int maxRow = -1;
    const std::vector<TTextLine> lines = TextLines(Text);
    for (size_t l = 0; l < lines.size(); ++l) {
        const TTextLine &line = lines[l];
        const bool last = l + 1 == lines.size();
        // The empty rest after the last line end is no line.
        if (last && line.Text.isEmpty() && l > 0)
            break;
        ++Lines;
        Fields = 1;
        int col = ACol;
        const QStringList parts = line.Text.split(u'\t');
        for (qsizetype f = 0; f < parts.size(); ++f) {
            const bool beforeTab = f + 1 < parts.size();
            if (beforeTab)
                ++Fields;
            if (col < ColCount() && row < RowCount() &&
                (IsEditable(RealColIndex(col), row) || Navigation().AllowClipboardAlways())) {
                PasteCell(RealColIndex(col), row, FieldValue(parts[f]));
                maxCol = std::max(maxCol, col);
                maxRow = std::max(maxRow, row);
            }
            ++col;
            ++count;
        }
        if (!last)
            ++row;
    }
    if (maxCol >= 0)
        NotifyCellsChanged(platform::TRect(RealColIndex(ACol), ARow, RealColIndex(maxCol), maxRow));
    return count;
}

} // namespace grid
