// The string grid's text-block paste: cells written from tab- and
// line-separated text (the clipboard's text and dropped text), one pasted
// value, and the size of a block before it is written.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/UndoRedo.h"
#include "grid/core/model/TextBlock.h"
#include "grid/markup/TextUtils.h"

#include "platform/core/TextBlock.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

namespace {

bool IsWideField(const QString &text) { return text.startsWith(QStringLiteral("|\\")); }

// Holds an undo sequence open for the scope of a paste.
class TUndoSequence {
public:
    explicit TUndoSequence(TExtGridUndoRedo *undo) : m_undo(undo)
    {
        if (m_undo)
            m_undo->StartSequence();
    }
    ~TUndoSequence()
    {
        if (m_undo)
            m_undo->StopSequence();
    }
    TUndoSequence(const TUndoSequence &) = delete;
    TUndoSequence &operator=(const TUndoSequence &) = delete;

private:
    TExtGridUndoRedo *m_undo;
};

} // namespace

void TExtStringGrid::PasteCell(int col, int row, const QString &value)
{
    const int real = RealColIndex(col);
    if (TExtGridUndoRedo *undo = UndoRedo())
        undo->RegisterChange(real, row, Cells(real, row), value);
    if (HasCheckBox(real, row)) {
        QString checkTrue = CheckTrue();
        GetCheckTrue(real, row, checkTrue);
        ChangeCheckBoxState(real, row, value == checkTrue);
    } else {
        SetCells(real, row, value);
    }
}

void TExtStringGrid::CellsPasted(const TPoint &topLeft, const TRect &range, TClipOperation lastOp)
{
    Q_UNUSED(topLeft)
    Q_UNUSED(lastOp)
    if (!ShowModified().Enabled())
        return;
    for (int r = std::max(0, range.Top); r <= range.Bottom && r < RowCount(); ++r)
        SetRowModified(RealRowIndex(r), true);
}

int TExtStringGrid::PasteTextBlock(int ACol, int ARow, const QString &Text)
{
    int fields = 0;
    int lines = 0;
    return PasteTextBlock(ACol, ARow, Text, fields, lines);
}

int TExtStringGrid::PasteTextBlock(int ACol, int ARow, const QString &Text, int &Fields, int &Lines)
{
    Lines = 0;
    Fields = 0;
    const bool always = Navigation().AllowClipboardAlways();
    if (ACol < 0 || ARow < 0)
        return 0;
    if (!Options().Contains(platform::goEditing) && !always && !MouseActions().RangeSelectAndEdit())
        return 0;

    TUndoSequence sequence(UndoRedo());
    const bool insert = Navigation().ClipboardPasteAction() == paInsert;
    const bool rowGrow = Navigation().AllowClipboardRowGrow();
    const int fixedLast = FloatingFooter().IsFixedLastRow() ? 1 : 0;
    // The fields are cut from one copy of the text, and a pasted cell
    // shares its characters instead of owning a copy of its own (see
    // platform::TTextBlock). A slice overwrites the character after it,
    // the separator the reader has passed already.
    platform::TTextBlock block{QString(Text)};
    const QStringView chars(block.constData(), block.size());

    // The rows the paste will need are added at once. One at a time, the
    // grid grows a row at a time while the paste reaches its end, each
    // time laid out anew: the result is the same. A visible footer moves
    // with every added row, so with one the rows still come one at a time.
    if (!insert && rowGrow && !FloatingFooter().Visible()) {
        int last = ARow;
        int fields = 0;
        int widest = 0;
        bool inLine = false;
        TTextBlockReader counter(chars);
        TTextBlockSpan f;
        while (counter.NextSpan(f)) {
            if (!inLine && f.End == TFieldEnd::TextEnd && f.Blank)
                break;
            inLine = f.End != TFieldEnd::LineEnd;
            widest = std::max(widest, ++fields);
            if (!inLine)
                fields = 0;
            if (f.End == TFieldEnd::LineEnd && !counter.AtEnd())
                ++last;
        }
        const int limit = RowCount() - fixedLast;
        if (ARow < limit && last >= limit)
            SetRowCount(RowCount() + (last - limit + 1));
        // The rows the fields will go to are made together, as wide as the
        // widest line reaches (hidden columns may lie in between), so that
        // the writes below only fill them.
        const int reach = Navigation().AllowClipboardColGrow() ? ACol + widest : std::min(ColCount(), ACol + widest);
        Model().Store().ReserveRows(ARow, last - ARow + 1, reach + NumHiddenColumns());
    }

    int count = 0;
    int r = ARow;
    int c = ACol;
    int maxCol = -1;
    int maxRow = -1;
    bool inLine = false;
    TTextBlockReader reader(chars);
    TTextBlockSpan f;
    while (reader.NextSpan(f)) {
        const bool rest = f.End == TFieldEnd::TextEnd && f.Blank;
        if (!inLine) {
            if (rest) {
                // The empty rest after a last line end is no line of its own.
                if (!Text.isEmpty())
                    ++count;
                break;
            }
            inLine = true;
            ++Lines;
            ImportNotification(FPasteAll ? isImportNewRow : isImportSelRow, r);
            // An empty line inserts nothing: the rows below keep their place.
            if (insert && !(f.Blank && f.End == TFieldEnd::LineEnd))
                InsertRows(r, 1);
            Fields = 1;
            c = ACol;
        }
        ++count;
        if (f.End == TFieldEnd::Tab)
            ++Fields;
        if (!rest && c + 1 > ColCount() && Navigation().AllowClipboardColGrow())
            SetColCount(c + 1);
        bool written = false;
        if (!rest && c < ColCount() && r < RowCount() && (always || IsEditable(RealColIndex(c), r))) {
            bool allow = true;
            QString value = f.Quoted ? TTextBlockReader::Unquoted(chars.mid(f.From, f.Length))
                                     : f.Length > 0 ? block.Slice(f.From, f.Length) : QString();
            const bool wide = IsWideField(value);
            if (wide) {
                QString decoded = DecodeWideCellText(value);
                if (OnClipboardBeforePasteWideCell)
                    OnClipboardBeforePasteWideCell(this, c, r, decoded, allow);
                value = EncodeWideCellText(decoded);
            } else if (OnClipboardBeforePasteCell) {
                OnClipboardBeforePasteCell(this, c, r, value, allow);
            }
            if (allow) {
                PasteCell(c, r, value);
                written = true;
                maxCol = std::max(maxCol, c);
                maxRow = std::max(maxRow, r);
                if (wide) {
                    if (OnClipboardAfterPasteWideCell)
                        OnClipboardAfterPasteWideCell(this, c, r, DecodeWideCellText(value));
                } else if (OnClipboardAfterPasteCell) {
                    OnClipboardAfterPasteCell(this, c, r, value);
                }
            }
        }
        if (f.End == TFieldEnd::Tab || written)
            ++c;
        if (f.End == TFieldEnd::LineEnd) {
            inLine = false;
            if (!reader.AtEnd()) {
                ++r;
                const int limit = RowCount() - fixedLast;
                if (r == limit && rowGrow)
                    SetRowCount(RowCount() + 1);
            }
        }
    }

    if (maxCol >= 0) {
        const TRect range(ACol, ARow, maxCol, maxRow);
        CellsPasted(FClipTopLeft, range, FClipLastOp);
        NotifyCellsChanged(TRect(RealColIndex(ACol), ARow, RealColIndex(maxCol), maxRow));
    }
    return count;
}

void TExtStringGrid::GetTextBlockSize(const QString &Text, QPoint &Size) const { Size = TextBlockSize(Text); }

} // namespace grid
