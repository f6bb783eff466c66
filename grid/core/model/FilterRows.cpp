/*
 * Evaluates a grid's row filter against a row source. TRowFilter copies the filter's items once,
 * compiling expression conditions, and Match folds each item's result by its operation, one row at
 * a time. TModelRowSource supplies cell and whole-row texts from the cell model and passes
 * prefetch hints to its store. An item's cell text is trimmed and decoded when needed and stripped
 * of its prefix and suffix, then compared literally or by the compiled condition.
 */
#include "grid/core/model/FilterRows.h"

#include "grid/core/ExtGridCells.h"

#include "grid/markup/TextUtils.h"

#include <QStringList>

#include <exception>

namespace grid {

// Returns either the store's text in place or a text written into Holder, so Holder must outlive
// the returned reference; fcVirtual, fcRow and fcCalculated without a callback fall back to the
// plain cell text, then to GetCellEx.
const QString &TModelRowSource::FilterCellText(TFilterCells kind, int col, int row, QString &holder)
{
    switch (kind) {
    case fcNormal: return m_cells.Store().Text(col, row);
    case fcStripHTML: holder = m_cells.StrippedCells(col, row); return holder;
    case fcCalculated:
        if (m_calculated) {
            holder = m_calculated(col, row);
            return holder;
        }
        break;
    case fcVirtual:
    case fcRow: break;
    }
    if (const QString *text = m_cells.PlainCellText(col, row))
        return *text;
    holder = m_cells.GetCellEx(col, row);
    return holder;
}

void TModelRowSource::Prefetch(int col, int row, int stage)
{
    m_cells.Store().PrefetchText(col, row, stage);
}

QString TModelRowSource::FilterRowText(int row)
{
    QStringList texts;
    for (int c = 0; c < m_cells.TotalColCount(); ++c)
        texts << m_cells.GetCellEx(c, row);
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
        item.Empty = data.Condition().isEmpty();
        // Row conditions are upper-cased because MatchItem upper-cases the row text, so a row
        // search ignores case whatever CaseSensitive says.
        if (item.Data == fcRow)
            item.Condition = data.Condition().toUpper();
        else
            item.Condition = data.Condition();
        // Only non-empty expression items on cells get a compiled condition; literal and row items
        // use the stored Condition directly.
        if (item.Data != fcRow && !item.Empty && item.Method == fmExpression)
            item.Prepared = TFilterCondition(data.Condition(), data.CaseSensitive(), fs);
        item.Source = data.Condition();
        item.CaseSensitive = data.CaseSensitive();
        m_items.push_back(std::move(item));
    }
}

bool TRowFilter::MadeFrom(const TFilter &filter) const
{
    // Compared against the untouched condition text, so a filter built earlier counts as made from
    // this one only when every field matches.
    if (filter.Count() != Count())
        return false;
    for (int i = 0; i < filter.Count(); ++i) {
        const TFilterData &data = *filter.Items(i);
        const TItem &item = m_items[static_cast<size_t>(i)];
        if (item.Column != data.Column() || item.Data != data.Data() || item.Method != data.Method() ||
            item.Operation != data.Operation() || item.CaseSensitive != data.CaseSensitive() ||
            item.Prefix != data.Prefix() || item.Suffix != data.Suffix() || item.Source != data.Condition())
            return false;
    }
    return true;
}

namespace {

// Whether the conditions see the text otherwise than it stands: blanks to
// trim, an escaped wide text to decode.
bool NeedsPreparing(const QString &text)
{
    const qsizetype n = text.size();
    if (n == 0)
        return false;
    // Mirrors Prepared: true when trimming or decoding could change the text, so an unchanged text
    // is used without a copy.
    if (text.front().isSpace() || text.back().isSpace())
        return true;
    // The wide-text mark "|\\": cell texts are short, and a plain loop
    // costs less than a call into the general search.
    const QChar *data = text.constData();
    for (qsizetype i = 0; i + 1 < n; ++i)
        if (data[i] == u'|' && data[i + 1] == u'\\')
            return true;
    return false;
}

QString Prepared(const QString &text)
{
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
            if (!rowRead) {
                // The row text is built once per row and shared by every row item through RowRead.
                rowText = Prepared(source.FilterRowText(row)).toUpper();
                rowRead = true;
            }
            return rowText.contains(item.Condition);
        }
        // The cell's text is read in place; a copy is made only when the
        // value differs from it.
        QString holder;
        const QString &text = source.FilterCellText(item.Data, item.Column, row, holder);
        QString work;
        const QString *value = &text;
        if (NeedsPreparing(text)) {
            work = Prepared(text);
            value = &work;
        }
        if (!item.Prefix.isEmpty() && value->startsWith(item.Prefix)) {
            work = value->mid(item.Prefix.size());
            value = &work;
        }
        if (!item.Suffix.isEmpty()) {
            // The suffix is removed only when its first occurrence ends the text: with suffix "
            // kg", "5 kg" becomes "5" but "5 kg kg" stays.
            const qsizetype at = value->indexOf(item.Suffix);
            if (at >= 0 && at == value->size() - item.Suffix.size()) {
                work = value->left(at);
                value = &work;
            }
        }
        // An empty condition matches once the text has been read; an exception at any step counts
        // as no match.
        if (item.Empty)
            return true;
        if (item.Method == fmLiteral)
            return item.Condition == *value;
        return item.Prepared.Match(*value);
    } catch (const std::exception &) {
        return false;
    }
}

void TRowFilter::PrefetchAhead(IFilterRowSource &source, int row) const
{
    // Each stage reads what the one before fetched some rows earlier. The
    // distances are short on purpose: fetching 8 to 24 rows ahead measured
    // up to twice as slow as 2 to 5 rows (grid_filter_bench).
    for (size_t i = 0; i < m_items.size() && i < 2; ++i) {
        if (m_items[i].Data == fcRow)
            continue;
        source.Prefetch(m_items[i].Column, row + 5, 0);
        source.Prefetch(m_items[i].Column, row + 2, 1);
    }
}

bool TRowFilter::Match(IFilterRowSource &source, int row) const
{
    // Prefetching runs only while rows arrive one after another; after a jump only the expected
    // next row is reset.
    if (row == m_nextRow)
        PrefetchAhead(source, row);
    m_nextRow = row + 1;
    bool result = true;
    QString rowText;
    bool rowRead = false;
    for (const TItem &item : m_items) {
        const bool match = MatchItem(item, source, row, rowText, rowRead);
        // NONE and SHORT replace the running result and the others fold into it: items true NONE,
        // false OR, false AND give true, true, false; a failing SHORT item stops the loop with
        // false.
        switch (item.Operation) {
        case foSHORT:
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
