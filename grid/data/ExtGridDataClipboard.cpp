// The string grid's clipboard: copying and cutting cells as text, as the
// grid's own cell stream, as rich text and as an HTML table; the selection
// as one text; pasting the clipboard's best format at a cell or into the
// selection, and filling the rest of the selection from what was pasted.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/UndoRedo.h"
#include "grid/data/CellStreamCodec.h"
#include "grid/data/GridFileAccess.h"
#include "grid/data/GridFileCommon.h"
#include "grid/core/model/TextBlock.h"
#include "grid/markup/ClipboardHtml.h"
#include "grid/markup/NumberText.h"
#include "grid/markup/TextUtils.h"

#include "platform/controls/Clipboard.h"
#include "platform/controls/MimeFormats.h"
#include "platform/core/DateText.h"
#include "platform/core/DateUtils.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/NumberParse.h"
#include "platform/core/RichTextReader.h"
#include "platform/graphics/RichText.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace grid {

using platform::TGridRect;
using platform::TPoint;
using platform::TRect;

namespace {

// What the grid takes from the clipboard at most, per format.
constexpr qsizetype kMaxClipboardBytes = qsizetype(kMaxGridFileBytes);
constexpr qsizetype kMaxClipboardChars = kMaxClipboardBytes / 2;

// Runs the closing step of a bracket however the work in it ends.
template <class F> class TFinally {
public:
    explicit TFinally(F f) : m_f(std::move(f)) {}
    ~TFinally() { m_f(); }
    TFinally(const TFinally &) = delete;
    TFinally &operator=(const TFinally &) = delete;

private:
    F m_f;
};

// A rich-text cell as clipboard bytes: read and written again by the
// program's own rich text writer, which gives 7-bit RTF (characters beyond
// ASCII as escapes). Empty when the cell does not read as rich text.
QByteArray RtfClipboardBytes(const QString &cell)
{
    QTextDocument document;
    if (!platform::ReadRichText(platform::RichTextBytesFromCell(cell), document))
        return QByteArray();
    return platform::WriteRichText(document);
}

// Clipboard rich text up to a NUL, as a cell keeps it; empty when it does
// not read as rich text.
QString RtfClipboardCell(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray rtf = nul < 0 ? bytes : bytes.left(nul);
    platform::TRichTextContent content;
    if (!platform::ParseRichText(rtf, content))
        return QString();
    return platform::RichTextCellFromBytes(rtf);
}

// The folder the HTML copy writes its pictures into: the program's own,
// made once per run and removed when the program ends.
QString ClipboardPictureFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/grid-clipboard-XXXXXX"));
    if (!folder.isValid())
        throw platform::EInOutError(QStringLiteral("Cannot create a folder for the clipboard's pictures"));
    return folder.path() + u'/';
}

} // namespace

// ---- copy and cut

void TExtStringGrid::ExpandSelectionToMergedCells()
{
    TGridRect sel = Selection();
    bool changed = false;
    if (IsMergedCell(RealColIndex(sel.Left), sel.Top)) {
        const TPoint base = BaseCell(RealColIndex(sel.Left), sel.Top);
        const int baseCol = Model().DisplColIndex(base.X);
        if (baseCol < sel.Left) {
            sel.Left = baseCol;
            changed = true;
        }
        if (base.Y < sel.Top) {
            sel.Top = base.Y;
            changed = true;
        }
    }
    if (IsMergedCell(RealColIndex(sel.Right), sel.Bottom)) {
        const TPoint base = BaseCell(RealColIndex(sel.Right), sel.Bottom);
        const TPoint span = CellSpan(base.X, base.Y);
        // The span counts real columns, hidden ones too: the block's last
        // displayed column is the last shown one up to its right edge.
        const int lastCol = Model().DisplColIndex(base.X + span.X + 1) - 1;
        const int lastRow = base.Y + span.Y;
        if (lastCol > sel.Right) {
            sel.Right = lastCol;
            changed = true;
        }
        if (lastRow > sel.Bottom) {
            sel.Bottom = lastRow;
            changed = true;
        }
    }
    if (changed)
        SetSelection(sel);
}

QString TExtStringGrid::RectToText(const TRect &rect, bool disjunct)
{
    FClipTopLeft = TPoint(rect.Left, rect.Top);
    ExportNotification(esExportStart, -1);
    const bool rowDisjunct = MouseActions().DisjunctRowSelect() && disjunct && !MouseActions().DisjunctColSelect();
    const bool colDisjunct = MouseActions().DisjunctColSelect() && disjunct;
    const auto rowTakesPart = [&](int r) { return !rowDisjunct || GetRowSelect(r); };
    std::vector<int> cols;
    for (int c = rect.Left; c <= rect.Right; ++c)
        if (!colDisjunct || GetColSelect(c))
            cols.push_back(c);

    // Rows are announced once while the text is sized and once while it is
    // written, as the grid's other exports do.
    const bool partial = rect.Top > FixedRows() || rect.Bottom < RowCount() - FixedFooters() - 1;
    for (int r = rect.Top; r <= rect.Bottom; ++r)
        if (rowTakesPart(r))
            ExportNotification(partial ? esExportSelRow : esExportNewRow, r);

    const bool stripMarkup = !Navigation().CopyHTMLTagsToClipboard();
    const bool spreadsheet = FExcelClipboardFormat && FMultilineCells;
    const QLatin1String lineEnd("\r\n");
    QString text;
    for (int r = rect.Top; r <= rect.Bottom; ++r) {
        if (!rowTakesPart(r))
            continue;
        ExportNotification(esExportNewRow, r);
        for (size_t i = 0; i < cols.size(); ++i) {
            const int real = RealColIndex(cols[i]);
            QString s;
            SaveCell(real, r, s);
            if (s.startsWith(QLatin1String("|\\")))
                s = DecodeWideCellText(s);
            if (stripMarkup && s.contains(QLatin1String("</")))
                s = StrippedCells(real, r);
            else if (s.contains(QLatin1String("{\\")))
                s = RichCellToText(real, r);
            text += TextBlockField(s, spreadsheet);
            if (cols[i] < rect.Right)
                text += u'\t';
        }
        if (rect.Top < rect.Bottom)
            text += lineEnd;
    }
    ExportNotification(esExportDone, -1);
    return text;
}

void TExtStringGrid::CopyRectToClipboard(const TRect &rect, bool disjunct)
{
    platform::TClipboardContent content;
    content.SetText(RectToText(rect, disjunct));
    if (Navigation().AllowRTFClipboard()) {
        const QString rich = Cells(RealColIndex(rect.Left), rect.Top);
        if (rich.contains(QLatin1String("{\\")))
            if (const QByteArray bytes = RtfClipboardBytes(rich); !bytes.isEmpty())
                content.Add(platform::MimeRichText, bytes);
    }
    if (Navigation().AllowFmtClipboard()) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        SaveRectToBinStream(rect, &buffer);
        content.Add(platform::MimeGridCells, buffer.data());
    }
    platform::Clipboard().SetContent(content);
}

void TExtStringGrid::CopyToClipBoard()
{
    CopyRectToClipboard(TRect(SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()), false);
    FClipLastOp = coCopy;
}

void TExtStringGrid::CopySelectionToClipboard()
{
    ExpandSelectionToMergedCells();
    const bool own = Navigation().AllowFmtClipboard();
    if (MouseActions().DisjunctRowSelect() && !own) {
        CopyRectToClipboard(TRect(FixedCols(), SaveStartRow(), ColCount() - FixedRightCols() - 1, SaveEndRow()), true);
    } else if (MouseActions().DisjunctColSelect() && !own) {
        CopyRectToClipboard(TRect(SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()), true);
    } else {
        const TGridRect sel = Selection();
        CopyRectToClipboard(TRect(sel.Left, sel.Top, sel.Right, sel.Bottom), false);
    }
    FClipLastOp = coCopy;
}

void TExtStringGrid::CopyToClipBoardAsHTML()
{
    QString html = SaveToHTMLString(ClipboardPictureFolder());
    platform::TClipboardContent content;
    // Programs that take plain text get the cells, not the markup.
    content.SetText(RectToText(TRect(0, 0, ColCount() - 1, RowCount() - 1), false));
    content.Add(platform::MimeHtml, html.toUtf8());
    platform::Clipboard().SetContent(content);
}

void TExtStringGrid::CutToClipboard()
{
    const TRect range(SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow());
    CopyRectToClipboard(range, false);
    const bool always = Navigation().AllowClipboardAlways();
    for (int r = range.Top; r <= range.Bottom; ++r)
        for (int c = range.Left; c <= range.Right; ++c) {
            const int real = RealColIndex(c);
            if (always || IsEditable(real, r))
                SetCells(real, r, QString());
        }
    if (ShowModified().Enabled())
        for (int r = range.Top; r <= range.Bottom; ++r)
            SetRowModified(RealRowIndex(r), true);
    FClipLastOp = coCut;
    // The window that shows the data hears of the cut as of any change.
    NotifyCellsChanged(TRect(RealColIndex(range.Left), range.Top, RealColIndex(range.Right), range.Bottom));
}

void TExtStringGrid::CutSelectionToClipboard()
{
    const TGridRect sel = Selection();
    CopySelectionToClipboard();
    if (MouseActions().DisjunctRowSelect()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (GetRowSelect(r)) {
                ClearRows(r, 1);
                if (ShowModified().Enabled())
                    SetRowModified(RealRowIndex(r), true);
            }
    } else if (MouseActions().DisjunctColSelect()) {
        for (int c = FixedCols(); c < ColCount(); ++c)
            if (GetColSelect(c))
                ClearCols(RealColIndex(c), 1);
    } else {
        TExtGridUndoRedo *undo = UndoRedo();
        if (undo)
            undo->StartSequence();
        const bool always = Navigation().AllowClipboardAlways();
        for (int c = sel.Left; c <= sel.Right; ++c) {
            const int real = RealColIndex(c);
            for (int r = sel.Top; r <= sel.Bottom; ++r)
                if (always || IsEditable(real, r)) {
                    if (undo)
                        undo->RegisterChange(real, r, Cells(real, r), QString());
                    SetCells(real, r, QString());
                }
        }
        if (ShowModified().Enabled())
            for (int r = sel.Top; r <= sel.Bottom; ++r)
                SetRowModified(RealRowIndex(r), true);
        if (undo)
            undo->StopSequence();
        if (Navigation().AllowFmtClipboard())
            FreeCellPropertiesRect(RealColIndex(sel.Left), sel.Top, RealColIndex(sel.Right), sel.Bottom);
    }
    FClipLastOp = coCut;
    NotifyCellsChanged(TRect(RealColIndex(sel.Left), sel.Top, RealColIndex(sel.Right), sel.Bottom));
    if (NumHiddenColumns() > 0)
        Invalidate();
}

QString TExtStringGrid::GetSelectionAsText()
{
    const TGridRect sel = Selection();
    return RectToText(TRect(sel.Left, sel.Top, sel.Right, sel.Bottom), false);
}

void TExtStringGrid::SetSelectionAsText(const QString &Value)
{
    const TGridRect sel = Selection();
    int c = sel.Left;
    int r = sel.Top;
    int lastCol = sel.Left;
    int lastRow = sel.Top;
    TTextBlockReader reader(Value);
    TTextBlockField f;
    while (reader.Next(f)) {
        if (f.End == TFieldEnd::TextEnd && f.Blank && (c > sel.Left || !Value.isEmpty()))
            break; // the empty rest after the last tab or line end
        if (ColCount() < c + 1)
            SetColCount(c + 1);
        SetGridCells(RealColIndex(c), r, f.Text);
        lastCol = std::max(lastCol, c);
        lastRow = r;
        ++c;
        if (f.End != TFieldEnd::LineEnd)
            continue;
        c = sel.Left;
        if (reader.AtEnd())
            break;
        ++r;
        const int limit = RowCount() - (FloatingFooter().IsFixedLastRow() ? 1 : 0);
        if (r >= limit)
            SetRowCount(RowCount() + 1);
    }
    NotifyCellsChanged(TRect(RealColIndex(sel.Left), sel.Top, RealColIndex(lastCol), lastRow));
}

// ---- paste

int TExtStringGrid::PasteClipboardAt(int ACol, int ARow, int &Fields, int &Lines)
{
    platform::TClipboard &clipboard = platform::Clipboard();
    if (UseFmtClipboard() && clipboard.HasFormat(platform::MimeGridCells)) {
        BeginPaste();
        TFinally end([this] { EndPaste(); });
        const QByteArray bytes = clipboard.Read(platform::MimeGridCells, kMaxClipboardBytes);
        // The whole block is read and checked before the grid grows or
        // changes; a block that was a whole grid is placed like any other:
        // a paste never clears the grid it goes into.
        TCellStreamHeader header;
        files::LoadCellStreamBlock(*this, TPoint(ACol, ARow), bytes, [&](const TCellStreamHeader &h) {
            header = h;
            TNavigation &nav = Navigation();
            if (header.ColCount + ACol >= ColCount() && nav.AllowClipboardColGrow())
                SetColCount(header.ColCount + ACol);
            if (header.RowCount + ARow >= RowCount() && nav.AllowClipboardRowGrow())
                SetRowCount(header.RowCount + ARow);
            if (nav.ClipboardPasteAction() == paInsert)
                InsertRows(ARow, header.RowCount);
        });
        Fields = header.ColCount;
        Lines = header.RowCount;
        const TRect range(ACol, ARow, ACol + header.ColCount - 1, ARow + header.RowCount - 1);
        // A block counts as this grid's own only while the clipboard still
        // holds what this process put there.
        const bool own = header.ID == GridID() && clipboard.OwnsContent();
        CellsPasted(own ? FClipTopLeft : TPoint(-1, -1), range, FClipLastOp);
        NotifyCellsChanged(TRect(RealColIndex(ACol), ARow, RealColIndex(std::min(range.Right, ColCount() - 1)),
                                 std::min(range.Bottom, RowCount() - 1)));
        return header.ColCount * header.RowCount;
    }
    // Rich text that does not read as such leaves the plain text to paste.
    QString rich;
    if (Navigation().AllowRTFClipboard() && clipboard.HasFormat(platform::MimeRichText))
        rich = RtfClipboardCell(clipboard.Read(platform::MimeRichText, kMaxClipboardBytes));
    if (!rich.isEmpty()) {
        if (ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount() && IsEditable(RealColIndex(ACol), ARow)) {
            PasteCell(ACol, ARow, rich);
            NotifyCellsChanged(TRect(RealColIndex(ACol), ARow, RealColIndex(ACol), ARow));
        }
        Fields = 1;
        Lines = 1;
        return 0;
    }
    if (clipboard.HasText())
        return PasteTextBlock(ACol, ARow, clipboard.ReadText(kMaxClipboardChars), Fields, Lines);
    Fields = 0;
    Lines = 0;
    return 0;
}

void TExtStringGrid::PasteFromClipboard()
{
    ImportNotification(isImportStart, -1);
    FPasteAll = true;
    try {
        TFinally reset([this] { FPasteAll = false; });
        int fields = 0;
        int lines = 0;
        PasteClipboardAt(SaveStartCol(), SaveStartRow(), fields, lines);
    } catch (...) {
        ImportNotification(isImportFail, -1);
        throw;
    }
    ImportNotification(isImportDone, -1);
    CellsLoaded();
}

namespace {

// The cells of a one-row or one-column selection in order, written where
// the grid lets the paste write.
class TSeriesWriter {
public:
    TSeriesWriter(TExtStringGrid &grid, const TGridRect &sel) : m_grid(grid), m_sel(sel) {}

    int Count() const { return (m_sel.Right - m_sel.Left + 1) * (m_sel.Bottom - m_sel.Top + 1); }
    // The i-th cell (columns outer, rows inner).
    TPoint Cell(int i) const
    {
        const int rows = m_sel.Bottom - m_sel.Top + 1;
        return TPoint(m_sel.Left + i / rows, m_sel.Top + i % rows);
    }
    bool Writable(const TPoint &p)
    {
        return m_grid.Navigation().AllowClipboardAlways() || m_grid.IsEditable(m_grid.RealColIndex(p.X), p.Y);
    }
    // Writes one value with the paste events (none at the top-left cell,
    // which holds the pasted value already).
    void Write(const TPoint &p, QString value, const TPoint &clipTopLeft)
    {
        if (!Writable(p))
            return;
        const bool first = p.X == m_sel.Left && p.Y == m_sel.Top;
        bool allow = true;
        if (!first && m_grid.OnClipboardBeforePasteCell)
            m_grid.OnClipboardBeforePasteCell(&m_grid, p.X, p.Y, value, allow);
        if (!allow)
            return;
        m_grid.PasteCell(p.X, p.Y, value);
        m_grid.CellsPasted(clipTopLeft, TRect(p.X, p.Y, p.X, p.Y), coCopy);
        if (!first && m_grid.OnClipboardAfterPasteCell)
            m_grid.OnClipboardAfterPasteCell(&m_grid, p.X, p.Y, value);
    }

private:
    TExtStringGrid &m_grid;
    TGridRect m_sel;
};

bool IsWholeNumber(const QString &text, qint64 &value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

bool TExtStringGrid::SmartFillSeries(const TGridRect &sel)
{
    TSeriesWriter out(*this, sel);
    const bool column = sel.Left == sel.Right;
    const QString first = Cells(RealColIndex(sel.Left), sel.Top);
    const QString second = column ? Cells(RealColIndex(sel.Left), sel.Top + 1) : Cells(RealColIndex(sel.Left + 1), sel.Top);
    const platform::TFormatSettings fs = platform::FormatSettings();
    const auto dateOrTime = [&](const QString &s) { return IsDateLike(s) || s.contains(fs.TimeSeparator); };

    if (dateOrTime(first) && dateOrTime(second)) {
        const bool asDate = first.contains(fs.DateSeparator);
        const auto parse = [&](const QString &s, platform::TDateTime &d) {
            return IsDateLike(s) ? platform::TryStrToDate(s, d) : platform::TryStrToTime(s, d);
        };
        platform::TDateTime d1 = 0, d2 = 0;
        if (parse(first, d1) && parse(second, d2)) {
            int y1, m1, day1, y2, m2, day2;
            platform::DecodeDate(d1, y1, m1, day1);
            platform::DecodeDate(d2, y2, m2, day2);
            const double step = d2 - d1;
            platform::TDateTime d = d1;
            try {
                for (int i = 0; i < out.Count(); ++i) {
                    out.Write(out.Cell(i), asDate ? platform::DateToStr(d) : platform::TimeToStr(d), FClipTopLeft);
                    d = StepDate(qint16(y2 - y1), qint16(m2 - m1), qint16(day2 - day1), step, d);
                }
            } catch (const platform::EConvertError &) {
                // A series that runs out of dates stops; what was written stays.
            }
        }
        return true;
    }
    if (first.contains(fs.DecimalSeparator) || second.contains(fs.DecimalSeparator)) {
        double f1 = 0, f2 = 0;
        if (platform::TryStrToFloat(first, f1, fs) && platform::TryStrToFloat(second, f2, fs)) {
            const double step = f2 - f1;
            for (int i = 0; i < out.Count(); ++i) {
                const double f = f1 + step * i;
                if (!std::isfinite(f))
                    break;
                out.Write(out.Cell(i), platform::Format(FloatFormat(), {f}), FClipTopLeft);
            }
        }
        return true;
    }
    qint64 i1 = 0, i2 = 0;
    if (IsWholeNumber(first, i1) && IsWholeNumber(second, i2)) {
        const qint64 step = i2 - i1;
        qint64 v = i1;
        for (int i = 0; i < out.Count(); ++i) {
            out.Write(out.Cell(i), QString::number(v), FClipTopLeft);
            if (__builtin_add_overflow(v, step, &v))
                break;
        }
        return true;
    }
    return false;
}

void TExtStringGrid::PasteSelectionFromClipboard()
{
    ImportNotification(isImportStart, -1);
    FPasteAll = false;
    ExpandSelectionToMergedCells();
    const TGridRect sel = Selection();
    const int selCols = sel.Right - sel.Left + 1;
    const int selRows = sel.Bottom - sel.Top + 1;
    const int n = selCols * selRows;
    const auto finish = [&](bool changed) {
        ImportNotification(isImportDone, -1);
        if (changed)
            NotifyCellsChanged(TRect(RealColIndex(sel.Left), sel.Top, RealColIndex(sel.Right), sel.Bottom));
        CellsLoaded();
    };

    int fields = 0;
    int lines = 0;
    int p = 0;
    try {
        p = PasteClipboardAt(Options().Contains(platform::goRowSelect) ? FixedCols() : sel.Left, sel.Top, fields, lines);
    } catch (...) {
        ImportNotification(isImportFail, -1);
        throw;
    }
    // Nothing more to fill when the pasted block covers the selection.
    if (!Navigation().AllowSmartClipboard() || p == 0 || (fields >= selCols && lines >= selRows)) {
        finish(false);
        return;
    }

    if (p == 1 && n > 1) {
        BeginPaste();
        TFinally end([this] { EndPaste(); });
        const int realLeft = RealColIndex(sel.Left);
        QString value = Cells(realLeft, sel.Top);
        if (HasCheckBox(realLeft, sel.Top)) {
            bool state = false;
            GetCheckBoxState(realLeft, RealRowIndex(sel.Top), state); // read by real row
            value = state ? CheckTrue() : CheckFalse();
        }
        TSeriesWriter out(*this, sel);
        for (int i = 0; i < out.Count(); ++i)
            out.Write(out.Cell(i), value, FClipTopLeft);
        finish(true);
        return;
    }

    if (p > 1 && (selCols == 1 || selRows == 1)) {
        if (SmartFillSeries(sel)) {
            finish(true);
            return;
        }
        // Text: the pasted values repeat over the rest of the selection.
        TSeriesWriter out(*this, sel);
        const bool column = selCols == 1;
        const int k = std::max(1, column ? lines : fields);
        TRect repeated(-1, -1, -1, -1);
        if (column) {
            const int real = RealColIndex(sel.Left);
            for (int r = sel.Top + k; r <= sel.Bottom; ++r) {
                out.Write(TPoint(sel.Left, r), Cells(real, r - k), FClipTopLeft);
                repeated = TRect(sel.Left, sel.Top + k, sel.Left, r);
            }
        } else {
            for (int c = sel.Left + k; c <= sel.Right; ++c) {
                out.Write(TPoint(c, sel.Top), Cells(RealColIndex(c - k), sel.Top), FClipTopLeft);
                repeated = TRect(sel.Left + k, sel.Top, c, sel.Top);
            }
        }
        if (repeated.Left >= 0)
            CellsPasted(TPoint(sel.Left, sel.Top), repeated, coCopy);
        finish(true);
        return;
    }

    // A block of several rows and columns: one pasted line goes into every
    // row of the selection, one pasted column into every column.
    if (selRows > 1 && selCols > 1) {
        int f = 0;
        int l = 0;
        if (lines == 1)
            for (int r = sel.Top + 1; r <= sel.Bottom; ++r)
                PasteClipboardAt(sel.Left, r, f, l);
        if (fields == 1)
            for (int c = sel.Left + 1; c <= sel.Right; ++c)
                PasteClipboardAt(c, sel.Top, f, l);
        SetSelection(sel);
    }
    finish(true);
}

} // namespace grid
