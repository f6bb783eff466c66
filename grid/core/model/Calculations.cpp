/*
 * Computes column and row aggregates by walking a range of rows or columns of the cell model. Each
 * cell's markup-stripped text becomes a number through CellNumber, and cells that hold none are
 * skipped. Column sums and extremes use TRowReader to choose between displayed and real rows and
 * to skip covered cells and group rows, while distinct counts and the standard deviation read
 * every row of the range. Each column aggregate brackets its loop with start, next-row and done
 * notifications to the grid's host. ColumnAvg runs ColumnSum, and ColumnStdDev runs ColumnAvg, so
 * each of them also sends the notification run of the call it makes.
 */
#include "grid/core/model/Calculations.h"

#include "grid/core/GridTypes.h"

#include "grid/markup/MarkupText.h"
#include "grid/markup/NumberText.h"

#include "platform/core/NumberParse.h"

#include <QSet>

#include <cmath>
#include <optional>

namespace grid {

namespace {

// The range a column aggregate works on: every normal row for -1.
void DefaultRange(const TExtGridCells &cells, int &fromRow, int &toRow)
{
    // Either bound at -1 replaces both: with 1 fixed row, 10 rows and 1 footer row the range
    // becomes 1 .. 8.
    if (fromRow == -1 || toRow == -1) {
        fromRow = cells.FixedRows();
        toRow = cells.RowCount() - cells.FixedFooters() - 1;
    }
}

// Whether the range reaches past the displayed data rows, so real rows
// (hidden ones included) are read.
bool RealRowMode(const TExtGridCells &cells, int toRow)
{
    // With 10 rows and the floating footer shown the last displayed data row is 8, so a ToRow of 9
    // switches the reader to real rows.
    const int lastShown = cells.RowCount() - (cells.FloatingFooter().Visible() ? 2 : 1);
    return toRow > lastShown;
}

bool IsGroupRowGraphic(const TCellGraphic *g)
{
    return g && (g->CellType() == ctNode || g->CellType() == ctSummary);
}

// The number a cell's markup-stripped text holds, read as Floats reads it:
// an empty text or "-" is 0; a text in which no number is found (a word,
// a group's caption) holds none.
std::optional<double> CellNumber(const QString &stripped)
{
    const QString trimmed = stripped.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-"))
        return 0.0;
    // An empty result means no number was found: the aggregates skip such a cell and NumberOrRaise
    // turns it into an error.
    const QString text = ExtractNumberText(trimmed);
    if (text.isEmpty())
        return std::nullopt;
    if (text == QLatin1String("-"))
        return 0.0;
    double value = 0;
    // Parsed with '.' as the decimal separator; a text the parser rejects also counts as holding
    // no number.
    if (!platform::TryStrToFloat(QStringView(text), value, u'.'))
        return std::nullopt;
    return value;
}

double NumberOrRaise(const QString &stripped)
{
    const std::optional<double> v = CellNumber(stripped);
    if (!v)
        throw EExtGridError(QStringLiteral("Cell does not contain a float value"));
    return *v;
}

// One row of a column aggregate's range, read by displayed or real row.
struct TRowReader {
    const TExtGridCells &cells;
    int col;
    bool real;

    bool Eligible(int row) const
    {
        // Real rows are bounds-checked against all rows, hidden included, because ToRow may pass
        // the displayed count; a row with no cell properties counts as a base cell.
        if (real) {
            if (row < 0 || row >= cells.AllRowCount())
                return false;
            // The group test reads the graphic of column 0 of the real row, whatever column is
            // being aggregated.
            if (cells.GroupColumn() != -1 && IsGroupRowGraphic(cells.AllCellGraphic(0, row)))
                return false;
            const TCellProperties *p = cells.AllCellProperties(col, row);
            return !p || p->IsBaseCell();
        }
        if (cells.GroupColumn() != -1 && (cells.IsNode(row) || cells.IsSummary(row)))
            return false;
        return cells.IsBaseCell(col, row);
    }

    // The number, or nothing when the cell holds none.
    std::optional<double> Value(int row) const
    {
        return CellNumber(real ? MarkupToPlainText(cells.AllCells(col, row)) : cells.StrippedCells(col, row));
    }
};

void Notify(const TExtGridCells &cells, TGridExportState state, int row)
{
    cells.ExtHost().ExportNotification(state, row);
}

} // namespace

// A surrogate pair is folded as one code point, so letters outside the basic plane also compare
// without case; any other unit, a lone surrogate included, is folded on its own.
QString CaseInsensitiveKey(const QString &text)
{
    QString key;
    key.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, text.at(i + 1)));
            key += QString::fromUcs4(&folded, 1);
            ++i;
        } else {
            key += QChar(static_cast<char16_t>(QChar::toCaseFolded(char32_t(c.unicode()))));
        }
    }
    return key;
}

double TColumnCalculator::ColumnSum(const TExtGridCells &cells, int col, int fromRow, int toRow) const
{
    DefaultRange(cells, fromRow, toRow);
    const TRowReader reader{cells, col, RealRowMode(cells, toRow)};
    Notify(cells, esExportStart, fromRow);
    double sum = 0;
    for (int r = fromRow; r <= toRow; ++r) {
        if (!reader.Eligible(r))
            continue;
        // Only eligible rows are reported as next rows; skipped rows send nothing.
        Notify(cells, esExportNextRow, r);
        if (const std::optional<double> v = reader.Value(r))
            sum += *v;
    }
    Notify(cells, esExportDone, -1);
    return sum;
}

double TColumnCalculator::ColumnAvg(const TExtGridCells &cells, int col, int fromRow, int toRow) const
{
    DefaultRange(cells, fromRow, toRow);
    if (toRow < fromRow)
        return 0;
    // The divisor is the length of the range, with skipped and non-numeric rows counted: rows 1 ..
    // 4 holding 3, 7, a word and an empty text give 10 / 4 = 2.5.
    return ColumnSum(cells, col, fromRow, toRow) / (toRow - fromRow + 1);
}

double TColumnCalculator::ColumnExtreme(const TExtGridCells &cells, int col, int fromRow, int toRow,
                                        TExtreme which) const
{
    DefaultRange(cells, fromRow, toRow);
    const TRowReader reader{cells, col, RealRowMode(cells, toRow)};
    Notify(cells, esExportStart, fromRow);
    std::optional<double> extreme;
    for (int r = fromRow; r <= toRow; ++r) {
        if (!reader.Eligible(r))
            continue;
        Notify(cells, esExportNextRow, r);
        const std::optional<double> v = reader.Value(r);
        if (!v)
            continue;
        // The first number found seeds the extreme, so a column of negatives has a negative
        // maximum; 0 comes back only when no row holds a number.
        if (!extreme || (which == exMin ? *v < *extreme : *v > *extreme))
            extreme = v;
    }
    Notify(cells, esExportDone, -1);
    return extreme.value_or(0);
}

double TColumnCalculator::ColumnMin(const TExtGridCells &cells, int col, int fromRow, int toRow) const
{
    return ColumnExtreme(cells, col, fromRow, toRow, exMin);
}

double TColumnCalculator::ColumnMax(const TExtGridCells &cells, int col, int fromRow, int toRow) const
{
    return ColumnExtreme(cells, col, fromRow, toRow, exMax);
}

double TColumnCalculator::ColumnStdDev(const TExtGridCells &cells, int col, int fromRow, int toRow) const
{
    DefaultRange(cells, fromRow, toRow);
    if (toRow < fromRow)
        return 0;
    // ColumnAvg sends a complete start, next-row, done run of its own before this loop starts its
    // run.
    const double avg = ColumnAvg(cells, col, fromRow, toRow);
    Notify(cells, esExportStart, fromRow);
    double sum = 0;
    for (int r = fromRow; r <= toRow; ++r) {
        Notify(cells, esExportNextRow, r);
        // Every row is read by displayed index, with no eligibility test, and a non-number raises;
        // values 2 and 4 give mean 3, squares 1 + 1, and sqrt(2 / 2) = 1.
        const double d = NumberOrRaise(cells.StrippedCells(col, r)) - avg;
        sum += d * d;
    }
    Notify(cells, esExportDone, -1);
    return std::sqrt(sum / (toRow - fromRow + 1));
}

double TColumnCalculator::ColumnDistinct(const TExtGridCells &cells, int col, int fromRow, int toRow) const
{
    DefaultRange(cells, fromRow, toRow);
    Notify(cells, esExportStart, fromRow);
    QSet<QString> seen;
    for (int r = fromRow; r <= toRow; ++r) {
        Notify(cells, esExportNextRow, r);
        // Every row of the range adds its key, so any number of empty cells adds the empty key
        // once.
        seen.insert(CaseInsensitiveKey(cells.GetCellEx(col, r)));
    }
    Notify(cells, esExportDone, -1);
    return seen.size();
}

// Row aggregates send no notifications and read the displayed row directly, with no switch to real
// rows.
double TColumnCalculator::RowSum(const TExtGridCells &cells, int row, int fromCol, int toCol) const
{
    double sum = 0;
    for (int c = fromCol; c <= toCol; ++c) {
        if (!cells.IsBaseCell(c, row))
            continue;
        if (const std::optional<double> v = CellNumber(cells.StrippedCells(c, row)))
            sum += *v;
    }
    return sum;
}

double TColumnCalculator::RowAvg(const TExtGridCells &cells, int row, int fromCol, int toCol) const
{
    if (toCol < fromCol)
        return 0;
    // As in ColumnAvg, the divisor counts every column of FromCol .. ToCol, covered cells
    // included.
    return RowSum(cells, row, fromCol, toCol) / (toCol - fromCol + 1);
}

double TColumnCalculator::RowExtreme(const TExtGridCells &cells, int row, int fromCol, int toCol,
                                     TExtreme which) const
{
    std::optional<double> extreme;
    for (int c = fromCol; c <= toCol; ++c) {
        if (!cells.IsBaseCell(c, row))
            continue;
        const std::optional<double> v = CellNumber(cells.StrippedCells(c, row));
        if (!v)
            continue;
        if (!extreme || (which == exMin ? *v < *extreme : *v > *extreme))
            extreme = v;
    }
    return extreme.value_or(0);
}

double TColumnCalculator::RowMin(const TExtGridCells &cells, int row, int fromCol, int toCol) const
{
    return RowExtreme(cells, row, fromCol, toCol, exMin);
}

double TColumnCalculator::RowMax(const TExtGridCells &cells, int row, int fromCol, int toCol) const
{
    return RowExtreme(cells, row, fromCol, toCol, exMax);
}

} // namespace grid
