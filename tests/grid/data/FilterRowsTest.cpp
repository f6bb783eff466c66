// The row test with its conditions read once, on a fake row source: a
// table of item combinations (each operation, foSHORT stopping at the
// first failing item, fcRow, prefix and suffix, fmLiteral, the empty
// condition, a raising read), and the same answers as reading the
// conditions for every row.

#include "grid/core/model/FilterRows.h"

#include "grid/markup/TextUtils.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>

using namespace grid;

namespace {

// Rows of texts; column 9 raises when read; reads are counted by column.
class TFakeRows : public IFilterRowSource {
public:
    // One entry per row, indexed by the row number passed to Match. A column past a row's end
    // reads as an empty text through QStringList::value, so a row needs only as many texts as its
    // items read.
    std::vector<QStringList> Rows;
    // Counted through operator[], so a column that was never read has no entry at all.
    // ShortStops... tells "not read" from "read" by the key's absence, not by a zero count.
    std::map<int, int> Reads;

    // The text is built in the caller's holder and a reference to it is returned, so the reference
    // lives as long as that holder does.
    const QString &FilterCellText(TFilterCells kind, int col, int row, QString &holder) override
    {
        // Counted before the throw, so a raising read of column 9 is still recorded as a read.
        ++Reads[col];
        // The table's raising-read cases expect Match to treat this exception as a failing item.
        // Alone it gives no match; after an OR with a matching item, the row still matches.
        if (col == 9)
            throw platform::Exception(QStringLiteral("unreadable"));
        // Rows.at throws for a row number the fake does not hold, and value gives an empty text
        // for a missing column.
        holder = Rows.at(static_cast<size_t>(row)).value(col);
        // The kinds differ in what they read: stripped text drops tags.
        if (kind == fcStripHTML)
            holder.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
        return holder;
    }
    // The row text joins the cells with CR LF. This is why the condition "BC\r\nD" matches across
    // the boundary between "abc" and "def" in the fcRow case.
    QString FilterRowText(int row) override { return Rows.at(static_cast<size_t>(row)).join(QStringLiteral("\r\n")); }
};

// One filter item as the table writes it. The defaults let a case give only the column, condition
// and operation, and override the later fields in declaration order.
struct TItemCase {
    int Column;
    const char *Condition;
    TFilterOperation Operation;
    TFilterCells Data = fcVirtual;
    TFilterMethod Method = fmExpression;
    bool CaseSensitive = true;
    const char *Prefix = "";
    const char *Suffix = "";
};

// A named case: the items in order, the single row they are tested on, and the expected answer.
struct TRowCase {
    const char *Name;
    std::vector<TItemCase> Items;
    QStringList Row;
    bool Match;
};

// Clears first, so each call yields exactly the given items. The items are added in table order,
// and that order matters because each item's operation combines it with the result so far.
void fill(TFilter &filter, const std::vector<TItemCase> &items)
{
    filter.Clear();
    for (const TItemCase &entry : items) {
        // The item is created through the base collection's Add, and the cast expects that
        // collection to make TFilterData items.
        TFilterData *item = static_cast<TFilterData *>(filter.platform::TCollection::Add());
        item->SetColumn(entry.Column);
        item->SetCondition(QString::fromUtf8(entry.Condition));
        item->SetOperation(entry.Operation);
        item->SetData(entry.Data);
        item->SetMethod(entry.Method);
        item->SetCaseSensitive(entry.CaseSensitive);
        item->SetPrefix(QString::fromUtf8(entry.Prefix));
        item->SetSuffix(QString::fromUtf8(entry.Suffix));
    }
}

QStringList row(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}

} // namespace

// "NONE takes the last match": x fails on "q", then y on "y" replaces the result, so the row
// passes. "SHORT stops at a failure": a fails on "x", so the OR on column 1 is never weighed and
// the row fails.
TEST(RowFilter, ItemCombinations)
{
    const TRowCase cases[] = {
        {"no items", {}, row({"a"}), true},
        {"one item matching", {{0, "a*", foSHORT}}, row({"abc"}), true},
        {"one item failing", {{0, "b*", foSHORT}}, row({"abc"}), false},
        {"NONE takes the last match", {{0, "x", foNONE}, {1, "y", foNONE}}, row({"q", "y"}), true},
        {"AND both", {{0, "a", foNONE}, {1, "b", foAND}}, row({"a", "b"}), true},
        {"AND one fails", {{0, "a", foNONE}, {1, "b", foAND}}, row({"a", "c"}), false},
        {"OR one", {{0, "a", foNONE}, {1, "b", foOR}}, row({"x", "b"}), true},
        {"OR none", {{0, "a", foNONE}, {1, "b", foOR}}, row({"x", "y"}), false},
        {"XOR one", {{0, "a", foNONE}, {1, "b", foXOR}}, row({"a", "y"}), true},
        {"XOR both", {{0, "a", foNONE}, {1, "b", foXOR}}, row({"a", "b"}), false},
        {"SHORT stops at a failure", {{0, "a", foSHORT}, {1, "b", foOR}}, row({"x", "b"}), false},
        {"SHORT passes on", {{0, "a", foSHORT}, {1, "b", foSHORT}}, row({"a", "b"}), true},
        {"empty condition", {{0, "", foNONE}}, row({"anything"}), true},
        {"comparison", {{0, ">500", foNONE}}, row({"501"}), true},
        {"comparison fails", {{0, ">500", foNONE}}, row({"499"}), false},
        {"trimmed value", {{0, "12", foNONE}}, row({"  12  "}), true},
        {"literal", {{0, "abc", foNONE, fcVirtual, fmLiteral}}, row({"abc"}), true},
        {"literal is exact", {{0, "abc", foNONE, fcVirtual, fmLiteral}}, row({"ABC"}), false},
        {"literal takes no wildcard", {{0, "a*", foNONE, fcVirtual, fmLiteral}}, row({"abc"}), false},
        {"any case", {{0, "ABC", foNONE, fcVirtual, fmExpression, false}}, row({"abc"}), true},
        {"suffix cut", {{0, "12", foNONE, fcVirtual, fmExpression, true, "", " kg"}}, row({" 12 kg "}), true},
        {"suffix not at the end stays", {{0, "12", foNONE, fcVirtual, fmExpression, true, "", "kg"}}, row({"kg 12 kg"}),
         false},
        {"prefix cut", {{0, ">10", foNONE, fcVirtual, fmExpression, true, "$"}}, row({"$12"}), true},
        {"row text, any case", {{0, "BC\r\nD", foNONE, fcRow}}, row({"abc", "def"}), true},
        {"row text anywhere", {{0, "ef", foNONE, fcRow}}, row({"abc", "def"}), true},
        {"row text missing", {{0, "zz", foNONE, fcRow}}, row({"abc", "def"}), false},
        {"stripped text", {{0, "bold", foNONE, fcStripHTML}}, row({"<b>bold</b>"}), true},
        {"a raising read is no match", {{9, "*", foNONE}}, row({"a"}), false},
        {"a raising read in OR", {{9, "*", foNONE}, {0, "a", foOR}}, row({"a"}), true},
    };
    const platform::TFormatSettings settings;
    for (const TRowCase &c : cases) {
        // A fresh filter and source per case, so nothing carries over between rows of the table.
        TFilter filter;
        fill(filter, c.Items);
        TFakeRows source;
        source.Rows = {c.Row};
        // Built only after fill, because the conditions are read when the TRowFilter is made.
        const TRowFilter test(filter, settings);
        // The case name is streamed so a failing expectation names its row of the table.
        EXPECT_EQ(test.Match(source, 0), c.Match) << c.Name;
    }
}

TEST(RowFilter, AnEscapedWideTextIsDecodedFirst)
{
    TFilter filter;
    fill(filter, {{0, "AB*", foNONE}});
    TFakeRows source;
    // The cell holds only the escaped form of "ABC". "AB*" can match only if Match decodes the
    // text before testing it.
    source.Rows = {QStringList{EncodeWideCellText(QStringLiteral("ABC"))}};
    EXPECT_TRUE(TRowFilter(filter, platform::TFormatSettings()).Match(source, 0));
}

// All three items are foSHORT and column 1 fails ("x" against "b"). Column 2 must then never be
// asked for, which the absent key proves.
TEST(RowFilter, ShortStopsReadingAtTheFirstFailingItem)
{
    TFilter filter;
    fill(filter, {{0, "a", foSHORT}, {1, "b", foSHORT}, {2, "c", foSHORT}});
    TFakeRows source;
    source.Rows = {row({"a", "x", "c"})};
    const TRowFilter test(filter, platform::TFormatSettings());
    EXPECT_FALSE(test.Match(source, 0));
    EXPECT_EQ(source.Reads[0], 1);
    EXPECT_EQ(source.Reads[1], 1);
    EXPECT_EQ(source.Reads.count(2), 0u);
}

// With a comma as the decimal separator, ">1,5" means greater than 1.5. So 2,25 passes and 1,25
// fails; read with a point, both numbers would parse differently.
TEST(RowFilter, ReadsTheRegionalSettingsItWasMadeWith)
{
    TFilter filter;
    fill(filter, {{0, ">1,5", foNONE}});
    TFakeRows source;
    source.Rows = {row({"2,25"}), row({"1,25"})};
    const TRowFilter comma(filter, platform::FormatSettingsWithDecimal(u','));
    EXPECT_TRUE(comma.Match(source, 0));
    EXPECT_FALSE(comma.Match(source, 1));
}

TEST(RowFilter, ChangingTheItemsLaterChangesNothing)
{
    TFilter filter;
    fill(filter, {{0, "a*", foNONE}});
    const TRowFilter test(filter, platform::TFormatSettings());
    // The condition is changed after the TRowFilter was made. The match below still expects "a*"
    // to hold, so the test requires the row filter to keep what it read at construction.
    filter.Items(0)->SetCondition(QStringLiteral("z*"));
    TFakeRows source;
    source.Rows = {row({"abc"})};
    EXPECT_TRUE(test.Match(source, 0));
}
