#include "grid/core/GridLists.h"

#include "platform/core/Collections.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

using grid::TFileStringList;
using grid::TIntList;
using grid::TSortIndexList;

namespace {

std::vector<int> Values(const TIntList &list)
{
    std::vector<int> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]);
    return out;
}

} // namespace

TEST(GridListsTest, IntListChangeEventsCarryTheListsCell)
{
    TIntList list(3, 7);
    QStringList log;
    list.OnChange = [&](platform::TObject *sender, int col, int row) {
        EXPECT_EQ(sender, &list);
        log << QStringLiteral("%1,%2").arg(col).arg(row);
    };
    struct Row {
        const char *what;
        std::function<void()> step;
        int events;
    } rows[] = {
        {"add", [&] { list.Add(5); }, 1},
        {"insert", [&] { list.Insert(0, 9); }, 0},
        {"set", [&] { list.SetInteger(1, 6); }, 1},
        {"delete", [&] { list.Delete(0); }, 1},
        {"delete value", [&] { list.DeleteValue(6); }, 1},
        {"delete missing value", [&] { list.DeleteValue(42); }, 0},
        {"assign text", [&] { list.SetStrValue(QStringLiteral("4,5")); }, 2},
        {"clear", [&] { list.Clear(); }, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        log.clear();
        row.step();
        EXPECT_EQ(log.size(), row.events);
        for (const QString &cell : log)
            EXPECT_EQ(cell, QStringLiteral("3,7"));
    }
}

TEST(GridListsTest, IntListText)
{
    TIntList list;
    for (int v : {1, -2, 30})
        list.Add(v);
    EXPECT_TRUE(list.HasValue(-2));
    EXPECT_FALSE(list.HasValue(2));
    EXPECT_EQ(list.StrValue(), QStringLiteral("1,-2,30"));
    list.SetStrValue(QStringLiteral("4,5"));
    EXPECT_EQ(Values(list), std::vector<int>({4, 5}));
    list.SetStrValue(QStringLiteral(" 7 , \"8\" 9"));
    EXPECT_EQ(Values(list), std::vector<int>({7, 8, 9}));
    list.SetStrValue(QString());
    EXPECT_EQ(list.StrValue(), QString());
    // A field that is no integer raises after the earlier fields went in.
    EXPECT_THROW(list.SetStrValue(QStringLiteral("1,x,3")), platform::EConvertError);
    EXPECT_EQ(Values(list), std::vector<int>({1}));
    EXPECT_THROW(list.SetStrValue(QStringLiteral("2,,3")), platform::EConvertError);
    EXPECT_THROW(list.GetInteger(1), platform::EListError);
    EXPECT_THROW(list.Insert(3, 0), platform::EListError);
}

TEST(GridListsTest, SortIndexEntries)
{
    TSortIndexList list;
    int changes = 0;
    list.OnChange = [&](platform::TObject *, int, int) { ++changes; };
    list.AddIndex(3, false);
    EXPECT_EQ(static_cast<unsigned>(list[0]), 0x80000003u);
    EXPECT_EQ(list.SortColumns(0), 3);
    EXPECT_FALSE(list.SortDirections(0));
    EXPECT_EQ(list.SaveToString(), QStringLiteral("d3"));
    list.AddIndex(5, true);
    list.AddIndex(3, true);
    EXPECT_EQ(list.FindIndex(3), 0);
    EXPECT_EQ(list.FindIndex(4), -1);
    changes = 0;
    list.ToggleIndex(3); // the first entry for column 3 only
    EXPECT_TRUE(list.SortDirections(0));
    EXPECT_TRUE(list.SortDirections(2));
    list.ToggleIndex(4);
    list.SetSortColumns(1, 8);
    list.SetSortDirections(1, false);
    EXPECT_EQ(list.SaveToString(), QStringLiteral("u3;d8;u3"));
    EXPECT_EQ(changes, 3);
    TSortIndexList big;
    big.AddIndex(65537, true);
    EXPECT_EQ(big.SaveToString(), QStringLiteral("u1"));
}

TEST(GridListsTest, SortIndexTextFromSavedSettings)
{
    struct Row {
        const char *text;
        QString saved; // what the list holds, written back
    } rows[] = {
        {"u1;x;D4;d", "u1;d4"},
        {"u2;d5", "u2;d5"},
        {"", ""},
        {";;u7;", "u7"},
        {"uX;d5", "d5"},             // a column that is no number
        {"u-3;u4", "u4"},            // nor a negative one
        {"u99999999999;u1", "u1"},   // beyond the integer range
        {"U6", "d6"},                // only "u" means ascending
        {"u 5;d+6", "d6"},           // no blanks; a sign is part of a number
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        TSortIndexList list;
        list.AddIndex(1, true);
        EXPECT_NO_THROW(list.LoadFromString(QString::fromUtf8(row.text)));
        EXPECT_EQ(list.SaveToString(), row.saved);
    }
}

TEST(GridListsTest, FileStringListWritesAndReadsLineByLine)
{
    TFileStringList list;
    list.Write(QStringLiteral("a"));
    list.WriteLn(QStringLiteral("b"));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], QStringLiteral("ab"));
    list.Reset();
    QString line;
    EXPECT_FALSE(list.Eof());
    list.ReadLn(line);
    EXPECT_EQ(line, QStringLiteral("ab"));
    EXPECT_TRUE(list.Eof());
    EXPECT_THROW(list.ReadLn(line), platform::EListError);
    // Reset also drops text not yet written out.
    list.Write(QStringLiteral("lost"));
    list.Reset();
    list.WriteLn(QStringLiteral("c"));
    EXPECT_EQ(list[1], QStringLiteral("c"));
}
