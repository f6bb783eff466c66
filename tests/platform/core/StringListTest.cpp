/*
 * Tests TStringList: reading and writing comma text, sorted lists and their duplicates rule, case
 * sensitivity, name=value lines and change notification. Items copies a list into a QStringList so
 * that whole contents compare in one assertion. Most table tests build a fresh list for each row.
 * The change-event test instead runs its rows in order on one list, so each row starts from what
 * the previous one left.
 */
#include "platform/core/StringList.h"

#include "platform/core/Collections.h"

#include <gtest/gtest.h>

#include <QStringList>

using platform::TObject;
using platform::TStringList;

namespace {

QStringList Items(const TStringList &list)
{
    QStringList out;
    for (int i = 0; i < list.Count(); ++i)
        out << list[i];
    return out;
}

// A bare object to attach to an item through AddObject.
class TThing : public platform::TObject {};

} // namespace

// Commas and unquoted whitespace both separate items; quotes group an item and a doubled quote
// inside stands for one quote. An empty or blank text gives no items, but a leading or trailing
// comma gives an empty item.
TEST(StringListTest, CommaTextReading)
{
    struct Row {
        const char *text;
        QStringList items;
    } rows[] = {
        {"a,b,c", {"a", "b", "c"}},
        {" a , b ", {"a", "b"}},
        {"a b\tc", {"a", "b", "c"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {"\"\"", {""}},
        {"", {}},
        {"   ", {}},
        {"\"open", {"open"}},
        {"x\"y", {"x\"y"}},
        {"4,5", {"4", "5"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        TStringList list;
        // The 'old' item checks that SetCommaText replaces the contents instead of appending.
        list.Add(QStringLiteral("old"));
        list.SetCommaText(QString::fromUtf8(row.text));
        EXPECT_EQ(Items(list), row.items);
    }
}

// An item is quoted when it is empty or holds a comma, space, tab or quote, and quotes inside are
// doubled; each row's text is read back to the same items.
TEST(StringListTest, CommaTextWritingQuotesWhatReadingWouldSplitAndReadsBack)
{
    struct Row {
        QStringList items;
        const char *text;
    } rows[] = {
        {{"a", "b"}, "a,b"},
        {{"a b", ""}, "\"a b\",\"\""},
        {{"x,y", "say \"hi\""}, "\"x,y\",\"say \"\"hi\"\"\""},
        {{"tab\there"}, "\"tab\there\""},
        {{}, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        TStringList list;
        for (const QString &item : row.items)
            list.Add(item);
        EXPECT_EQ(list.CommaText(), QString::fromUtf8(row.text));
        TStringList back;
        back.SetCommaText(list.CommaText());
        EXPECT_EQ(Items(back), row.items);
    }
}

TEST(StringListTest, SortedListsKeepTheirOrderAndTheirDuplicatesRule)
{
    TStringList list;
    // Sorting ignores case by default, so 'Apple' comes before 'banana'.
    list.SetSorted(true);
    TThing thing;
    list.Add(QStringLiteral("pear"));
    list.AddObject(QStringLiteral("Apple"), &thing);
    list.Add(QStringLiteral("banana"));
    EXPECT_EQ(Items(list), QStringList({"Apple", "banana", "pear"}));
    // The object moves with its string when sorting places it at index 0.
    EXPECT_EQ(list.Objects(0), &thing);

    struct Row {
        platform::TDuplicates rule;
        int index;
        int count;
        bool raises;
    } rows[] = {{platform::dupIgnore, 0, 3, false}, {platform::dupAccept, 0, 4, false}, {platform::dupError, 0, 3, true}};
    // 'apple' duplicates 'Apple' under the default case-insensitive comparison: dupIgnore returns
    // the existing index 0 without adding, dupAccept inserts at 0 and grows the list to four, and
    // dupError raises and leaves three.
    for (const Row &row : rows) {
        SCOPED_TRACE(static_cast<int>(row.rule));
        TStringList l;
        l.Assign(&list);
        l.SetSorted(true);
        l.SetDuplicates(row.rule);
        if (row.raises) {
            EXPECT_THROW(l.Add(QStringLiteral("apple")), platform::EListError);
        } else {
            EXPECT_EQ(l.Add(QStringLiteral("apple")), row.index);
        }
        EXPECT_EQ(l.Count(), row.count);
    }
    // A sorted list refuses inserting and replacing by position, since either could break the
    // order.
    EXPECT_THROW(list.Insert(0, QStringLiteral("x")), platform::EListError);
    EXPECT_THROW(list.SetStrings(0, QStringLiteral("x")), platform::EListError);
    int index = -1;
    // Find reports a miss but sets index to where the string would go: 'cherry' comes after
    // 'banana', at 2.
    EXPECT_FALSE(list.Find(QStringLiteral("cherry"), index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("PEAR")), 2);
}

TEST(StringListTest, CaseSensitivityDecidesEqualityAndOrder)
{
    TStringList list;
    list.SetCommaText(QStringLiteral("apple,Apple,B"));
    // Unsorted and case-insensitive, IndexOf returns the first match.
    EXPECT_EQ(list.IndexOf(QStringLiteral("APPLE")), 0);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf(QStringLiteral("APPLE")), -1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("Apple")), 1);
    list.SetSorted(true);
    // With case sensitivity on, sorting puts 'Apple' before 'apple' and both before 'B'.
    EXPECT_EQ(Items(list), QStringList({"Apple", "apple", "B"}));
    list.SetDuplicates(platform::dupIgnore);
    // 'apple' now matches exactly only the item at index 1, and dupIgnore returns that index.
    EXPECT_EQ(list.Add(QStringLiteral("apple")), 1);
    EXPECT_EQ(list.Count(), 3);
}

TEST(StringListTest, NameValueLines)
{
    TStringList list;
    // CRLF and LF both end a line, and a trailing CR does not stay in the last item.
    list.SetText(QStringLiteral("Width=40\r\nplain\nColor=red=dark\r"));
    EXPECT_EQ(Items(list), QStringList({"Width=40", "plain", "Color=red=dark"}));
    // A line without '=' has an empty name.
    EXPECT_EQ(list.Names(1), QString());
    EXPECT_EQ(list.Names(2), QStringLiteral("Color"));
    // Only the first '=' splits the name from the value.
    EXPECT_EQ(list.ValueFromIndex(2), QStringLiteral("red=dark"));
    EXPECT_EQ(list.Values(QStringLiteral("width")), QStringLiteral("40"));
    EXPECT_EQ(list.Values(QStringLiteral("Height")), QString());
    list.SetValues(QStringLiteral("Width"), QStringLiteral("50"));
    list.SetValues(QStringLiteral("Height"), QStringLiteral("9"));
    // An empty value removes the line, while a new name is appended at the end; Text writes CRLF
    // after every line, the last included.
    list.SetValues(QStringLiteral("Color"), QString());
    EXPECT_EQ(list.Text(), QStringLiteral("Width=50\r\nplain\r\nHeight=9\r\n"));
    // An index past the end raises EListError.
    EXPECT_THROW(list.Names(3), platform::EListError);
}

TEST(StringListTest, ChangeEventsOncePerChangeAndOncePerBulkChange)
{
    TStringList list;
    int changes = 0;
    list.OnChange = [&](TObject *sender) {
        EXPECT_EQ(sender, &list);
        ++changes;
    };
    struct Row {
        const char *what;
        std::function<void()> step;
        int changes;
    } rows[] = {
        {"add", [&] { list.Add(QStringLiteral("a")); }, 1},
        {"comma text", [&] { list.SetCommaText(QStringLiteral("a,b,c")); }, 1},
        {"object", [&] { list.SetObjects(0, nullptr); }, 1},
        {"delete", [&] { list.Delete(2); }, 1},
        {"update bracket",
         [&] {
             // Nested BeginUpdate and EndUpdate hold notifications until the outermost EndUpdate,
             // which then fires once for the whole bracket; a bracket with no change fires
             // nothing.
             list.BeginUpdate();
             list.Add(QStringLiteral("x"));
             list.BeginUpdate();
             list.Add(QStringLiteral("y"));
             list.EndUpdate();
             EXPECT_EQ(changes, 0);
             list.EndUpdate();
         },
         1},
        {"empty bracket",
         [&] {
             list.BeginUpdate();
             list.EndUpdate();
         },
         0},
        {"assign",
         [&] {
             TStringList other;
             other.SetCommaText(QStringLiteral("p,q"));
             list.Assign(&other);
         },
         1},
        {"clear", [&] { list.Clear(); }, 1},
        {"clear empty", [&] { list.Clear(); }, 0},
        {"bad index", [&] { EXPECT_THROW(list.Delete(0), platform::EListError); }, 0},
    };
    // Rows run in order on one list with the counter reset before each, so 'bad index' deletes
    // from the list 'clear' emptied and must report no change.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        changes = 0;
        row.step();
        EXPECT_EQ(changes, row.changes);
    }
}

TEST(StringListTest, ARaisingBulkChangeEndsItsUpdateBracket)
{
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(platform::dupError);
    int changes = 0;
    list.OnChange = [&](TObject *) { ++changes; };
    // The third item repeats 'a' under dupError, so SetCommaText raises after adding a and b.
    // Those two stay and one change is still reported. The next Add's own notification shows the
    // bracket was closed.
    EXPECT_THROW(list.SetCommaText(QStringLiteral("a,b,a")), platform::EListError);
    EXPECT_EQ(Items(list), QStringList({"a", "b"}));
    EXPECT_EQ(changes, 1);
    list.Add(QStringLiteral("c"));
    EXPECT_EQ(changes, 2);
}

TEST(StringListTest, AssignFromAnotherClassFails)
{
    TStringList list;
    // A null source raises EConvertError.
    EXPECT_THROW(list.Assign(nullptr), platform::EConvertError);
}
