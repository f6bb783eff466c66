#pragma once
// The grid's row test with its conditions read once.
//
// TRowFilter reads the items of a TFilter collection when it is made: every
// condition becomes a TFilterCondition (grid/markup) under the regional
// settings given, the row-text conditions are upper-cased, and Match then
// tests rows through a row source without reading any condition again. It
// answers as the grid's row test with the items as they were when it was
// made: the items in order, each taking its cell text (trimmed, an escaped
// wide text decoded), cutting off Prefix and Suffix, matching (an empty
// condition always; fmLiteral by equality; fmExpression by the condition;
// fcRow by the upper-cased condition occurring in the upper-cased row),
// combining by its Operation; foSHORT stops at the first item that fails.
// A failure while a row is read or matched counts as no match for that item.

#include "grid/core/SatelliteSettings.h"

#include "grid/markup/FilterMatch.h"

#include "platform/core/FormatSettings.h"

#include <QString>

#include <functional>
#include <vector>

namespace grid {

// What the row test reads of a row.
class IFilterRowSource {
public:
    virtual ~IFilterRowSource() = default;
    // The cell's text of the given kind (fcVirtual, fcNormal, fcStripHTML,
    // fcCalculated), before trimming: a text the source holds (valid until
    // the next call), or Holder filled with it.
    virtual const QString &FilterCellText(TFilterCells kind, int col, int row, QString &holder) = 0;
    // The row's texts joined by line breaks (fcRow).
    virtual QString FilterRowText(int row) = 0;
    // A hint that a cell of a row ahead will be read (stage 0 or 1, see
    // TCellStore::PrefetchText); nothing by default.
    virtual void Prefetch(int col, int row, int stage) { Q_UNUSED(col) Q_UNUSED(row) Q_UNUSED(stage) }
};

class TExtGridCells;

// The rows of a cell model as the row test reads them: Cells, the raw
// text, the markup-stripped text; the calculated text is Cells unless a
// reader is given; the row's texts over every column.
class TModelRowSource : public IFilterRowSource {
public:
    explicit TModelRowSource(const TExtGridCells &cells, std::function<QString(int col, int row)> calculated = {})
        : m_cells(cells), m_calculated(std::move(calculated))
    {
    }
    const QString &FilterCellText(TFilterCells kind, int col, int row, QString &holder) override;
    QString FilterRowText(int row) override;
    void Prefetch(int col, int row, int stage) override;

private:
    const TExtGridCells &m_cells;
    std::function<QString(int col, int row)> m_calculated;
};

class TRowFilter {
public:
    // No items: every row passes.
    TRowFilter() = default;
    TRowFilter(const TFilter &filter, const platform::TFormatSettings &fs);

    bool Match(IFilterRowSource &source, int row) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    // Whether the filter would be made the same from these items now: a
    // filter kept between row tests is made again only when this fails
    // (or when the regional settings changed hands).
    bool MadeFrom(const TFilter &filter) const;

private:
    // While rows are tested one after the other, the cells of the rows
    // ahead are fetched early (a hint only; answers never depend on it).
    void PrefetchAhead(IFilterRowSource &source, int row) const;
    mutable int m_nextRow = -1;
    struct TItem {
        int Column = 0;
        TFilterCells Data = fcVirtual;
        TFilterMethod Method = fmExpression;
        TFilterOperation Operation = foSHORT;
        QString Condition; // fcRow: upper-cased
        QString Prefix;
        QString Suffix;
        bool Empty = true;
        TFilterCondition Prepared;
        // As the item held them (MadeFrom).
        QString Source;
        bool CaseSensitive = true;
    };
    bool MatchItem(const TItem &item, IFilterRowSource &source, int row, QString &rowText, bool &rowRead) const;

    std::vector<TItem> m_items;
};

} // namespace grid
