/*
 * Decides whether a grid row passes a filter. TRowFilter copies each filter item once when it is
 * built, upper-casing whole-row conditions and preparing expression conditions, and Match then
 * runs the items in order against a row source. TModelRowSource gives the text of a cell by the
 * item's data kind, or the joined text of a whole row. The item results are combined left to right
 * by each item's operation, and an foSHORT item that fails stops the run.
 */
#include "grid/data/FilterRows.h"

#include "grid/core/ExtGridCells.h"

#include "grid/markup/TextUtils.h"

#include <QStringList>

#include <exception>

namespace grid {

QString TModelRowSource::FilterCellText(TFilterCells kind, int col, int row)
{
    switch (kind) {
    case fcNormal: return m_cells.GetGridCell(col, row);
    case fcStripHTML: return m_cells.StrippedCells(col, row);
    // A calculated item uses the callback when there is one, else the cell's extended text.
    case fcCalculated: return m_calculated ? m_calculated(col, row) : m_cells.GetCellEx(col, row);
    case fcVirtual:
    case fcRow: break;
    }
    return m_cells.GetCellEx(col, row);
}

QString TModelRowSource::FilterRowText(int row)
{
    QStringList texts;
    for (int c = 0; c < m_cells.TotalColCount(); ++c)
        texts << m_cells.GetCellEx(c, row);
    // The whole row is joined with CR LF, so a whole-row condition can match within any one cell
    // but never across two.
    return texts.join(QStringLiteral("\r\n"));
}

TRowFilter::TRowFilter(const TFilter &filter, const platform::TFormatSettings &fs)
{
    m_items.reserve(static_cast<size_t>(filter.Count()));
    for (int i = 0; i < filter.Count(); ++i) {
        const TFilterData &data = *filter.Items(i);
        TItem item;
        item.Column = data.Column();
        item.Data = data.Data();
        item.Method = data.Method();
        item.Operation = data.Operation();
        item.Prefix = data.Prefix();
        item.Suffix = data.Suffix();
        // Emptiness is taken from the condition as given, before any upper-casing.
        item.Empty = data.Condition().isEmpty();
        if (item.Data == fcRow)
            item.Condition = data.Condition().toUpper();
        else
            item.Condition = data.Condition();
        // Only expression items get a prepared condition; a literal one is compared as given, with
        // case.
        if (item.Data != fcRow && !item.Empty && item.Method == fmExpression)
            item.Prepared = TFilterCondition(data.Condition(), data.CaseSensitive(), fs);
        m_items.push_back(std::move(item));
    }
}

namespace {

// The value as the conditions see it: trimmed, an escaped wide text decoded.
QString prepareValue(const QString &text)
{
    // The text is trimmed before the wide-text check, so a value with leading spaces is still
    // decoded.
    QString value = text.trimmed();
    if (value.contains(QLatin1String("|\\")))
        value = DecodeWideCellText(value);
    return value;
}

} // namespace

bool TRowFilter::MatchItem(const TItem &item, IFilterRowSource &source, int row, QString &rowText, bool &rowRead) const
{
    try {
        if (item.Data == fcRow) {
            // The row text is read at most once per Match and shared by every whole-row item in
            // it.
            if (!rowRead) {
                rowText = prepareValue(source.FilterRowText(row)).toUpper();
                rowRead = true;
            }
            return rowText.contains(item.Condition);
        }
        QString value = prepareValue(source.FilterCellText(item.Data, item.Column, row));
        if (!item.Prefix.isEmpty() && value.startsWith(item.Prefix))
            value.remove(0, item.Prefix.size());
        if (!item.Suffix.isEmpty()) {
            const qsizetype at = value.indexOf(item.Suffix);
            // The suffix goes only when its first occurrence ends the value: for "5 kg kg" and "
            // kg" the first match is at 1, not 4, so nothing is removed.
            if (at >= 0 && at == value.size() - item.Suffix.size())
                value.chop(item.Suffix.size());
        }
        // An empty condition passes any row.
        if (item.Empty)
            return true;
        if (item.Method == fmLiteral)
            return item.Condition == value;
        return item.Prepared.Match(value);
    } catch (const std::exception &) {
        return false;
    }
}

bool TRowFilter::Match(IFilterRowSource &source, int row) const
{
    bool result = true;
    QString rowText;
    bool rowRead = false;
    for (const TItem &item : m_items) {
        const bool match = MatchItem(item, source, row, rowText, rowRead);
        switch (item.Operation) {
        case foSHORT:
        // NONE and SHORT replace the running result: items true (NONE), false (AND), true (OR)
        // give true, false, true, so the row passes.
        case foNONE: result = match; break;
        case foAND: result = result && match; break;
        case foXOR: result = result != match; break;
        case foOR: result = result || match; break;
        }
        if (item.Operation == foSHORT && !match)
            break;
    }
    return result;
}

} // namespace grid
