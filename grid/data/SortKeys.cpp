#include "grid/data/SortKeys.h"

#include "grid/data/RowSort.h"
#include "grid/data/SortValues.h"

#include "platform/core/TextCase.h"

#include <QStringView>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory_resource>

namespace grid {

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

template <typename T> int Order(T a, T b) { return (a > b) - (a < b); }

// Blank bits of a cell: its text is empty as the text styles see it (the
// stripped text for ssHTML), or as the numeric styles see it (prefix,
// suffix and separators removed).
enum : quint8 { bText = 1, bNumber = 2 };

// How an automatic column's cell decides the style of a pair when it comes
// first (the second cell matters only for dates and times).
enum TAutomaticKind : quint8 { akCheckBox, akNumber, akDate, akTime, akText };

TAutomaticKind AutomaticKind(bool checkBox, quint8 textClass)
{
    if (checkBox)
        return akCheckBox;
    if (textClass & tcNumber)
        return akNumber;
    if (textClass & tcDate)
        return akDate;
    if (textClass & tcDatePlaced)
        return akText;
    if (textClass & tcTime)
        return akTime;
    return akText;
}

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A text of one to fifteen ASCII digits and nothing else, and its value.
// Where no separator of the regional settings is a digit, such a text is
// an integer to the classification, holds no date or time separator, and
// (without prefix or suffix) reads as exactly that number, so the general
// classifying and reading can be skipped; fifteen digits stay exact in a
// double.
bool PlainDigits(const QString &text, double &value)
{
    const qsizetype n = text.size();
    if (n == 0 || n > 15)
        return false;
    const QChar *p = text.constData();
    qint64 v = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (!IsAsciiDigit(p[i]))
            return false;
        v = v * 10 + (p[i].unicode() - u'0');
    }
    value = static_cast<double>(v);
    return true;
}

bool IsOrdinalTextStyle(TSortStyle style)
{
    return style == ssAlphabetic || style == ssAlphaCase || style == ssAlphaNoCase || style == ssHTML;
}

bool IsTextStyle(TSortStyle style)
{
    return IsOrdinalTextStyle(style) || style == ssAnsiAlphaCase || style == ssAnsiAlphaNoCase;
}

// A row carried through the merge with its key.
struct TValueItem {
    double Value;
    int Row;
    bool Blank;
};

// A row carried with one integer key that orders it (ValueKeys).
struct TKeyItem {
    quint64 Key;
    int Row;
};

struct TTextItem {
    // The first eight UTF-16 units after the column's common beginning, in
    // order of significance (0 past the end): most pairs differ there.
    quint64 Head[2];
    int Row;
    int Size; // units after the common beginning, at most kHeadUnits + 1
    bool Blank;
};

constexpr qsizetype kHeadUnits = 8;

// What one thread keeps of its last sort's scratch memory for the next:
// a small sort then works in memory it already holds, instead of taking
// fresh pages from the system (and faulting them in) each time. Larger
// sorts take their memory afresh and give it back.
struct TKeptScratch {
    static constexpr size_t kMaxKept = size_t(4) << 20;
    std::unique_ptr<std::byte[]> Data;
    size_t Size = 0;
    bool InUse = false;
};

thread_local TKeptScratch keptScratch;

// Counts what a sort asked beyond the kept memory, to size what is kept.
class TCountingResource : public std::pmr::memory_resource {
public:
    size_t Taken = 0;

private:
    void *do_allocate(size_t bytes, size_t alignment) override
    {
        Taken += bytes;
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void *p, size_t bytes, size_t alignment) override
    {
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource &other) const noexcept override { return this == &other; }
};

} // namespace

// One sort's memory: handed out in order and given back all at once when
// the sort ends. The thread's kept memory comes first, unless a sort
// already works in it. A sort too big for the kept memory takes its
// arrays from the heap one by one, so that one it is done with (the
// texts read) makes room for the next.
class TSortKeyOrder::TScratch {
public:
    explicit TScratch(int rows)
        : m_direct(size_t(std::max(rows, 0)) * kBytesPerRow > TKeptScratch::kMaxKept),
          m_kept(!m_direct && !keptScratch.InUse),
          m_memory(m_kept ? keptScratch.Data.get() : nullptr, m_kept ? keptScratch.Size : 0, &m_more)
    {
        if (m_kept)
            keptScratch.InUse = true;
    }
    ~TScratch()
    {
        m_memory.release();
        if (!m_kept)
            return;
        keptScratch.InUse = false;
        const size_t wanted = keptScratch.Size + m_more.Taken;
        if (m_more.Taken > 0 && wanted <= TKeptScratch::kMaxKept) {
            keptScratch.Data.reset();
            keptScratch.Data.reset(new std::byte[wanted]);
            keptScratch.Size = wanted;
        }
    }
    TScratch(const TScratch &) = delete;
    TScratch &operator=(const TScratch &) = delete;
    std::pmr::memory_resource *Memory()
    {
        return m_direct ? std::pmr::new_delete_resource() : static_cast<std::pmr::memory_resource *>(&m_memory);
    }

private:
    // About what one column's keys and the merge take per row.
    static constexpr size_t kBytesPerRow = 96;
    bool m_direct;
    bool m_kept;
    TCountingResource m_more;
    std::pmr::monotonic_buffer_resource m_memory;
};

// The keys of one column: the style its pairs compare in and, per cell,
// what that style compares.
class TSortKeyOrder::TColumnKeys {
public:
    enum TUniform { uNone, uValues, uTexts };

    TColumnKeys(ISortCellSource &source, const TSortSettings &settings, const platform::TFormatSettings &fs,
                int col, int first, int count, std::pmr::memory_resource *memory);

    // CompareSortCells of the offsets A and B.
    int Compare(int a, int b, TSortDirection direction) const;
    int BlankResult(bool firstBlank, TSortDirection direction) const
    {
        int blank = firstBlank ? -1 : 1;
        if (m_blankLast)
            blank = -blank;
        return direction == sdDescending ? -blank : blank;
    }
    bool IgnoreBlanks() const { return m_ignoreBlanks; }
    bool BlanksLast() const { return m_blankLast; }

    // How every pair of the column compares when all compare alike: by
    // UniformValues (blank bit UniformBlank), or by Texts in UTF-16 order.
    TUniform Uniform = uNone;
    const std::pmr::vector<double> *UniformValues = nullptr;
    quint8 UniformBlank = bText;
    std::pmr::vector<QString> Texts;
    std::pmr::vector<quint8> Blanks;

private:
    const std::pmr::vector<double> *ValuesOf(TSortStyle style, quint8 &blankBit) const;

    TSortStyle m_style = ssAlphabetic;
    TSortStyle m_textStyle = ssAlphabetic;
    bool m_automatic = false;
    bool m_alphaNumeric = false;
    bool m_ignoreBlanks = false;
    bool m_blankLast = false;
    std::pmr::vector<quint8> m_classes;       // automatic and alphanumeric columns
    std::pmr::vector<TAutomaticKind> m_kinds; // automatic columns
    std::pmr::vector<double> m_numbers;       // numeric and financial
    std::pmr::vector<double> m_dates;         // date, date and time
    std::pmr::vector<double> m_times;
    std::pmr::vector<double> m_values; // check box, image key, short date
};

TSortKeyOrder::TColumnKeys::TColumnKeys(ISortCellSource &source, const TSortSettings &settings,
                                        const platform::TFormatSettings &fs, int col, int first, int count,
                                        std::pmr::memory_resource *memory)
    : Texts(memory), Blanks(memory), m_ignoreBlanks(settings.IgnoreBlanks()),
      m_blankLast(settings.BlankPos() == blLast), m_classes(memory), m_kinds(memory), m_numbers(memory),
      m_dates(memory), m_times(memory), m_values(memory)
{
    const bool ignoreCase = settings.IgnoreCase();
    int style = settings.AutoFormat() ? ssAutomatic : ignoreCase ? ssAlphaNoCase : ssAlphabetic;
    QString prefix, suffix;
    source.ColumnFormat(col, style, prefix, suffix);
    if (style < ssAutomatic || style > ssAlphaNumericNoCase)
        style = ssAlphabetic;
    m_style = static_cast<TSortStyle>(style);
    m_automatic = m_style == ssAutomatic;
    m_alphaNumeric = m_style == ssAlphaNumeric || m_style == ssAlphaNumericNoCase;
    if (m_automatic)
        m_textStyle = ignoreCase ? ssAlphaNoCase : ssAlphabetic;
    else if (m_alphaNumeric)
        m_textStyle = m_style == ssAlphaNumeric ? ssAlphabetic : ssAlphaNoCase;
    else
        m_textStyle = m_style;

    const size_t n = static_cast<size_t>(std::max(count, 0));
    std::pmr::vector<QString> raw(n, memory);
    for (size_t i = 0; i < n; ++i)
        raw[i] = source.SortText(col, first + static_cast<int>(i));

    const bool digitsPlain = !IsAsciiDigit(fs.DateSeparator) && !IsAsciiDigit(fs.TimeSeparator) &&
                             !IsAsciiDigit(fs.ThousandSeparator) && !IsAsciiDigit(fs.DecimalSeparator);
    const bool digitsRead = digitsPlain && prefix.isEmpty() && suffix.isEmpty();
    double digitsValue = 0;

    // Which kinds of pairs the column can hold.
    bool anyCheckBox = false, anyNumber = false, anyDate = false, anyTime = false, anyText = false;
    if (m_automatic || m_alphaNumeric) {
        m_classes.resize(n);
        for (size_t i = 0; i < n; ++i)
            m_classes[i] =
                digitsPlain && PlainDigits(raw[i], digitsValue) ? quint8(tcNumber) : SortTextClass(raw[i], fs);
    }
    if (m_automatic) {
        m_kinds.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const TAutomaticKind kind =
                AutomaticKind(source.IsCheckBoxCell(col, first + static_cast<int>(i)), m_classes[i]);
            m_kinds[i] = kind;
            anyCheckBox |= kind == akCheckBox;
            anyNumber |= kind == akNumber;
            anyDate |= kind == akDate;
            anyTime |= kind == akTime;
            // A date or time first cell compares as text beside a cell
            // without the separator.
            anyText |= kind == akText || kind == akDate || kind == akTime;
        }
    } else if (m_alphaNumeric) {
        for (size_t i = 0; i < n; ++i) {
            const bool number = m_classes[i] & tcNumber;
            anyNumber |= number;
            anyText |= !number;
        }
    } else {
        anyCheckBox = m_style == ssCheckBox;
        anyNumber = m_style == ssNumeric || m_style == ssFinancial;
        anyDate = m_style == ssDate || m_style == ssDateTime;
        anyTime = m_style == ssTime;
        anyText = IsTextStyle(m_style);
    }

    Blanks.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const int row = first + static_cast<int>(i);
        quint8 blank = 0;
        if (anyText) {
            QString text;
            switch (m_textStyle) {
            case ssAlphaNoCase: text = platform::UpperCaseAscii(raw[i]); break;
            case ssAnsiAlphaNoCase: text = platform::AnsiUpperCase(raw[i]); break;
            case ssHTML: text = source.StrippedText(col, row); break;
            default: text = raw[i]; break;
            }
            if (Texts.empty())
                Texts.resize(n);
            Texts[i] = text;
        }
        if (m_textStyle == ssHTML ? Texts[i].isEmpty() : raw[i].isEmpty())
            blank |= bText;
        if (anyNumber) {
            if (m_numbers.empty())
                m_numbers.resize(n);
            // Whether an empty cell counts as a number changes no order: a
            // text that is no number counts 0 either way.
            if (digitsRead && PlainDigits(raw[i], digitsValue)) {
                m_numbers[i] = digitsValue;
            } else {
                QString prepared = raw[i];
                bool ok = false;
                m_numbers[i] = SortNumberValue(prepared, prefix, suffix, m_style == ssFinancial, false, ok, fs);
                if (prepared.isEmpty())
                    blank |= bNumber;
            }
        }
        Blanks[i] = blank;
    }
    if (anyDate) {
        m_dates.resize(n);
        for (size_t i = 0; i < n; ++i)
            m_dates[i] = SortDateTimeValue(raw[i], fs);
    }
    if (anyTime) {
        m_times.resize(n);
        for (size_t i = 0; i < n; ++i)
            m_times[i] = SortTimeValue(raw[i], fs);
    }
    if (anyCheckBox || m_style == ssImages || m_style == ssShortDateEU || m_style == ssShortDateUS) {
        m_values.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const int row = first + static_cast<int>(i);
            if (m_style == ssImages)
                m_values[i] = source.ImageKey(col, row);
            else if (m_style == ssShortDateEU || m_style == ssShortDateUS)
                m_values[i] = SortShortDateValue(raw[i], m_style == ssShortDateEU);
            else
                m_values[i] = source.IsChecked(col, row) ? 1 : 0;
        }
    }

    // Columns whose pairs all compare in one style.
    TSortStyle uniform = m_style;
    bool alike = !m_automatic && !m_alphaNumeric;
    if (m_automatic && n > 0) {
        const TAutomaticKind kind = m_kinds[0];
        alike = std::all_of(m_kinds.begin(), m_kinds.end(), [kind](TAutomaticKind k) { return k == kind; });
        // A date (time) first cell compares as a date (time) beside any
        // other, since every such cell holds the separator.
        const TSortStyle styles[] = {ssCheckBox, ssNumeric, ssDate, ssTime, m_textStyle};
        uniform = styles[kind];
    } else if (m_alphaNumeric) {
        alike = !(anyNumber && anyText);
        uniform = anyNumber ? ssNumeric : m_textStyle;
    }
    if (alike) {
        if (IsOrdinalTextStyle(uniform)) {
            Uniform = uTexts;
            if (Texts.size() != n)
                Texts.resize(n);
        } else if (const std::pmr::vector<double> *values = ValuesOf(uniform, UniformBlank)) {
            Uniform = uValues;
            UniformValues = values;
        }
    }
}

const std::pmr::vector<double> *TSortKeyOrder::TColumnKeys::ValuesOf(TSortStyle style, quint8 &blankBit) const
{
    blankBit = bText;
    switch (style) {
    case ssNumeric:
    case ssFinancial:
        blankBit = bNumber;
        return &m_numbers;
    case ssDate:
    case ssDateTime:
        return &m_dates;
    case ssTime:
        return &m_times;
    case ssCheckBox:
    case ssImages:
    case ssShortDateEU:
    case ssShortDateUS:
        return &m_values;
    default:
        return nullptr;
    }
}

int TSortKeyOrder::TColumnKeys::Compare(int a, int b, TSortDirection direction) const
{
    TSortStyle style = m_style;
    if (m_automatic) {
        switch (m_kinds[a]) {
        case akCheckBox: style = ssCheckBox; break;
        case akNumber: style = ssNumeric; break;
        case akDate:
            style = (m_classes[b] & tcHasDateSep) ? ((m_classes[a] & tcHasTimeSep) ? ssDateTime : ssDate)
                                                  : m_textStyle;
            break;
        case akTime: style = (m_classes[b] & tcHasTimeSep) ? ssTime : m_textStyle; break;
        case akText: style = m_textStyle; break;
        }
    } else if (m_alphaNumeric) {
        style = (m_classes[a] & tcNumber) && (m_classes[b] & tcNumber) ? ssNumeric : m_textStyle;
    }
    int result = 0;
    quint8 blankBit = bText;
    switch (style) {
    case ssAlphabetic:
    case ssAlphaCase:
    case ssAlphaNoCase:
    case ssHTML:
        result = Sign(QStringView(Texts[a]).compare(QStringView(Texts[b])));
        break;
    case ssAnsiAlphaCase:
    case ssAnsiAlphaNoCase:
        result = Sign(QString::localeAwareCompare(Texts[a], Texts[b]));
        break;
    default:
        if (const std::pmr::vector<double> *values = ValuesOf(style, blankBit))
            result = Order((*values)[a], (*values)[b]);
        break; // ssCustom, ssRaw: no handler, all equal
    }
    if (m_ignoreBlanks) {
        const bool blankA = Blanks[a] & blankBit;
        if (blankA != bool(Blanks[b] & blankBit))
            result = BlankResult(blankA, direction);
    }
    return result;
}

// ---- the orders

TSortKeyOrder::TSortKeyOrder(ISortCellSource &source, const TSortSettings &settings, int first, int last)
    : m_source(source), m_settings(settings), m_format(platform::FormatSettings()), m_first(first),
      m_count(std::max(0, last - first + 1)), m_cols(source.ColCount()), m_scratch(std::make_unique<TScratch>(m_count))
{
    m_ignored.assign(static_cast<size_t>(std::max(m_cols, 0)), -1);
    m_keys.resize(static_cast<size_t>(std::max(m_cols, 0)));
}

TSortKeyOrder::~TSortKeyOrder() = default;

const TSortKeyOrder::TColumnKeys &TSortKeyOrder::Keys(int col)
{
    // A column the source does not count is read as the source answers.
    std::unique_ptr<TColumnKeys> &keys =
        col >= 0 && col < m_cols ? m_keys[static_cast<size_t>(col)] : m_outside[col];
    if (!keys)
        keys = std::make_unique<TColumnKeys>(m_source, m_settings, m_format, col, m_first, m_count,
                                             m_scratch->Memory());
    return *keys;
}

bool TSortKeyOrder::Ignored(int col)
{
    if (col < 0 || col >= m_cols)
        return m_source.IsIgnoredColumn(col);
    signed char &known = m_ignored[static_cast<size_t>(col)];
    if (known < 0)
        known = m_source.IsIgnoredColumn(col) ? 1 : 0;
    return known != 0;
}

int TSortKeyOrder::CompareCells(int col, int a, int b, TSortDirection direction)
{
    if (Ignored(col))
        return 0;
    ++Compares;
    return Keys(col).Compare(a, b, direction);
}

int TSortKeyOrder::CompareRowsFrom(int col, int a, int b)
{
    const int last = m_cols - 1;
    for (;; ++col) {
        const int result = CompareCells(col, a, b, m_settings.Direction());
        if (result != 0 || !m_settings.Full() || col >= last)
            return result;
    }
}

int TSortKeyOrder::CompareIndexedFrom(const TSortIndexList &indexes, int index, int a, int b)
{
    for (; index < indexes.Count(); ++index) {
        const unsigned entry = static_cast<unsigned>(indexes[index]);
        const int col = static_cast<int>(entry & 0x7FFFFFFFu);
        const bool descending = (entry & 0x80000000u) != 0;
        const int result = CompareCells(col, a, b, descending ? sdDescending : sdAscending);
        if (result == 0 && m_settings.Full() && index < indexes.Count() - 1)
            continue;
        return descending ? -result : result;
    }
    return 0;
}

std::vector<int> TSortKeyOrder::ToRows(const std::vector<int> &offsets) const
{
    std::vector<int> rows(offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i)
        rows[i] = m_first + offsets[i];
    return rows;
}

namespace {

// The rows (First + offset) in the order of Items, as the merge left them.
template <typename Items> std::vector<int> RowsOf(const Items &items, int first)
{
    std::vector<int> rows(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        rows[i] = first + items[i].Row;
    return rows;
}

// A double as an unsigned integer in the same order, 0 and -0 alike: the
// sign bit set for the positive half, every bit flipped for the negative
// half. A NaN has no place in that order.
quint64 OrderedBits(double value)
{
    if (value == 0)
        value = 0;
    const quint64 bits = std::bit_cast<quint64>(value);
    return (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
}

// The rows of a column of values as one integer key each, when the key
// can say all that a pair's comparison says: the direction is in the key
// (flipped for descending), and so is the blank rule: a blank row is 0
// (blanks first) or all bits set (blanks last), which no value takes
// (those are NaN patterns). That holds when no value is NaN and, with
// blanks set apart, every blank holds the same value (they then compare
// equal among themselves, as blank cells whose values are alike do).
// Answers false, leaving Items unspecified, otherwise.
bool ValueKeys(const TSortKeyOrder::TColumnKeys &keys, int count, bool descending,
               std::pmr::vector<TKeyItem> &items)
{
    const std::pmr::vector<double> &values = *keys.UniformValues;
    const bool blanks = keys.IgnoreBlanks();
    const quint64 flip = descending ? ~quint64(0) : 0;
    const quint64 blankKey = keys.BlanksLast() ? ~quint64(0) : 0;
    bool anyBlank = false;
    quint64 blankBits = 0;
    items.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double value = values[i];
        if (value != value)
            return false;
        const quint64 bits = OrderedBits(value);
        TKeyItem &item = items[i];
        item.Row = i;
        if (blanks && (keys.Blanks[i] & keys.UniformBlank)) {
            if (anyBlank && bits != blankBits)
                return false;
            anyBlank = true;
            blankBits = bits;
            item.Key = blankKey;
        } else {
            item.Key = bits ^ flip;
        }
    }
    return true;
}

// Sorts the column's rows carried with their keys in Direction; Tie(a, b)
// answers the rows' result when the column compares them equal (ties
// passed on to the following columns), and is called only with Ties.
// Answers the rows (First + offset) in order.
template <typename Tie>
std::vector<int> SortCarried(const TSortKeyOrder::TColumnKeys &keys, int first, int count, TSortDirection direction,
                             bool ties, std::pmr::memory_resource *memory, int &compares, Tie &&tie)
{
    const bool blanks = keys.IgnoreBlanks();
    const int dir = direction == sdDescending ? -1 : 1;
    // A blank beside a non-blank goes first or last whatever the direction:
    // the result of a pair whose first row is the blank one.
    const int blankResult = keys.BlanksLast() ? 1 : -1;
    const auto finish = [&](int result, int a, int b) {
        if (result == 0 && ties)
            result = tie(a, b);
        return result > 0;
    };
    if (keys.Uniform == TSortKeyOrder::TColumnKeys::uValues) {
        {
            std::pmr::vector<TKeyItem> keyed(memory);
            if (ValueKeys(keys, count, direction == sdDescending, keyed)) {
                // One integer comparison a pair.
                if (ties)
                    StableMergeSortCounted(
                        keyed,
                        [&](const TKeyItem &x, const TKeyItem &y) {
                            return x.Key > y.Key || (x.Key == y.Key && tie(x.Row, y.Row) > 0);
                        },
                        compares);
                else
                    StableMergeSortCounted(
                        keyed, [](const TKeyItem &x, const TKeyItem &y) { return x.Key > y.Key; }, compares);
                return RowsOf(keyed, first);
            }
        }
        const std::pmr::vector<double> &values = *keys.UniformValues;
        std::pmr::vector<TValueItem> items(memory);
        items.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            items.push_back(TValueItem{values[i], i, bool(keys.Blanks[i] & keys.UniformBlank)});
        StableMergeSortCounted(
            items,
            [&](const TValueItem &x, const TValueItem &y) {
                const int result = blanks && x.Blank != y.Blank ? (x.Blank ? blankResult : -blankResult)
                                                                 : Order(x.Value, y.Value) * dir;
                return finish(result, x.Row, y.Row);
            },
            compares);
        return RowsOf(items, first);
    }
    // Texts: the beginning every text shares is skipped, and the next eight
    // units decide most pairs without reading the texts.
    const std::pmr::vector<QString> &texts = keys.Texts;
    qsizetype common = count > 0 ? texts[0].size() : 0;
    for (int i = 1; i < count && common > 0; ++i) {
        const QString &t = texts[i];
        common = std::min(common, t.size());
        qsizetype k = 0;
        while (k < common && t[k] == texts[0][k])
            ++k;
        common = k;
    }
    std::pmr::vector<TTextItem> items(static_cast<size_t>(count), memory);
    for (int i = 0; i < count; ++i) {
        const QString &t = texts[i];
        TTextItem &item = items[i];
        item.Head[0] = item.Head[1] = 0;
        for (qsizetype k = 0; k < kHeadUnits; ++k) {
            const qsizetype at = common + k;
            quint64 &head = item.Head[k / 4];
            head = (head << 16) | (at < t.size() ? t[at].unicode() : 0u);
        }
        item.Row = i;
        item.Size = static_cast<int>(std::min(t.size() - common, kHeadUnits + 1));
        item.Blank = keys.Blanks[i] & bText;
    }
    StableMergeSortCounted(
        items,
        [&](const TTextItem &x, const TTextItem &y) {
            int result = 0;
            if (blanks && x.Blank != y.Blank)
                return x.Blank ? blankResult > 0 : blankResult < 0;
            if (x.Head[0] != y.Head[0])
                result = x.Head[0] < y.Head[0] ? -1 : 1;
            else if (x.Head[1] != y.Head[1])
                result = x.Head[1] < y.Head[1] ? -1 : 1;
            else if (x.Size != y.Size || x.Size > kHeadUnits) // a 0 unit looks like the end in a head
                result = Sign(QStringView(texts[x.Row]).compare(QStringView(texts[y.Row])));
            return finish(result * dir, x.Row, y.Row);
        },
        compares);
    return RowsOf(items, first);
}

} // namespace

std::vector<int> TSortKeyOrder::PlainOrder(int col)
{
    if (m_count <= 0)
        return {};
    const TSortDirection direction = m_settings.Direction();
    const int dir = direction == sdDescending ? -1 : 1;
    if (!Ignored(col)) {
        const TColumnKeys &keys = Keys(col);
        if (keys.Uniform != TColumnKeys::uNone) {
            const bool tieBreak = m_settings.Full() && col < m_cols - 1;
            return SortCarried(keys, m_first, m_count, direction, tieBreak, m_scratch->Memory(), Compares,
                               [&](int a, int b) { return CompareRowsFrom(col + 1, a, b) * dir; });
        }
    }
    return ToRows(SortedRowOrder(0, m_count - 1, [&](int a, int b) { return CompareRowsFrom(col, a, b) * dir; }));
}

std::vector<int> TSortKeyOrder::IndexedOrder(const TSortIndexList &indexes)
{
    if (m_count <= 0)
        return {};
    if (indexes.Count() > 0) {
        const unsigned entry = static_cast<unsigned>(indexes[0]);
        const int col = static_cast<int>(entry & 0x7FFFFFFFu);
        const bool descending = (entry & 0x80000000u) != 0;
        if (!Ignored(col)) {
            const TColumnKeys &keys = Keys(col);
            if (keys.Uniform != TColumnKeys::uNone) {
                const bool more = m_settings.Full() && indexes.Count() > 1;
                return SortCarried(keys, m_first, m_count, descending ? sdDescending : sdAscending, more,
                                   m_scratch->Memory(), Compares,
                                   [&](int a, int b) { return CompareIndexedFrom(indexes, 1, a, b); });
            }
        }
    }
    return ToRows(
        SortedRowOrder(0, m_count - 1, [&](int a, int b) { return CompareIndexedFrom(indexes, 0, a, b); }));
}

} // namespace grid
