/*
 * Implements three list types for the grid. TIntList is an integer list tied to a cell (col, row);
 * it reports changes through OnChange and counts its live instances. TSortIndexList stores sort
 * keys in it, each entry packing a column in the low 31 bits and a descending flag in the top bit,
 * and converts them to and from text. TFileStringList reads and writes its strings line by line
 * like a text file.
 */
#include "grid/core/GridLists.h"

#include "platform/core/Collections.h"
#include "platform/core/NumberParse.h"

#include <algorithm>

namespace grid {

namespace {
// Raised in every constructor and lowered in the destructor, so LiveCount gives how many TIntList
// objects exist at the moment.
int g_liveIntLists = 0;
} // namespace

TIntList::TIntList(int col, int row) : FCol(col), FRow(row) { ++g_liveIntLists; }

TIntList::~TIntList() { --g_liveIntLists; }

int TIntList::LiveCount() { return g_liveIntLists; }


namespace {

constexpr int DescendingBit = static_cast<int>(0x80000000u);
constexpr int ColumnBits = 0x7FFFFFFF;

} // namespace

void TIntList::Changed()
{
    if (OnChange)
        OnChange(this, FCol, FRow);
}

int TIntList::GetInteger(int index) const
{
    if (index < 0 || index >= Count())
        platform::ListIndexError(index);
    return m_items[index];
}

void TIntList::SetInteger(int index, int value)
{
    if (index < 0 || index >= Count())
        platform::ListIndexError(index);
    m_items[index] = value;
    Changed();
}

int TIntList::Add(int value)
{
    m_items.push_back(value);
    Changed();
    return Count() - 1;
}

void TIntList::Insert(int index, int value)
{
    if (index < 0 || index > Count())
        platform::ListIndexError(index);
    m_items.insert(m_items.begin() + index, value);
}

void TIntList::Delete(int index)
{
    if (index < 0 || index >= Count())
        platform::ListIndexError(index);
    m_items.erase(m_items.begin() + index);
    Changed();
}

bool TIntList::HasValue(int value) const { return std::find(m_items.begin(), m_items.end(), value) != m_items.end(); }

void TIntList::DeleteValue(int value)
{
    const auto it = std::find(m_items.begin(), m_items.end(), value);
    if (it != m_items.end())
        Delete(static_cast<int>(it - m_items.begin()));
}

QString TIntList::StrValue() const
{
    QString text;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0)
            text += u',';
        text += QString::number(m_items[i]);
    }
    return text;
}

void TIntList::SetStrValue(const QString &text)
{
    platform::TStringList fields;
    fields.SetCommaText(text);
    // Clear runs first so the list ends up holding only the parsed values. Each Add then fires
    // OnChange once, so a text of three numbers signals three changes.
    Clear();
    for (int i = 0; i < fields.Count(); ++i)
        Add(platform::StrToInt(fields[i]));
}

void TSortIndexList::AddIndex(int columnIndex, bool ascending)
{
    // Descending entries get the top bit set: column 3 descending is stored as 0x80000003,
    // ascending as plain 3.
    Add(ascending ? columnIndex : (columnIndex | DescendingBit));
}

int TSortIndexList::FindIndex(int columnIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if ((GetInteger(i) & ColumnBits) == columnIndex)
            return i;
    return -1;
}

void TSortIndexList::ToggleIndex(int columnIndex)
{
    const int i = FindIndex(columnIndex);
    if (i >= 0)
        SetInteger(i, GetInteger(i) ^ DescendingBit);
}

int TSortIndexList::SortColumns(int index) const { return GetInteger(index) & ColumnBits; }

void TSortIndexList::SetSortColumns(int index, int column)
{
    SetInteger(index, (GetInteger(index) & DescendingBit) | (column & ColumnBits));
}

bool TSortIndexList::SortDirections(int index) const { return (GetInteger(index) & DescendingBit) == 0; }

void TSortIndexList::SetSortDirections(int index, bool ascending)
{
    const int column = GetInteger(index) & ColumnBits;
    SetInteger(index, ascending ? column : (column | DescendingBit));
}

QString TSortIndexList::SaveToString() const
{
    QString text;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0)
            text += u';';
        // Each entry is written as u or d followed by the column, with entries joined by
        // semicolons. For example, column 2 ascending then column 5 descending gives "u2;d5".
        text += SortDirections(i) ? u'u' : u'd';
        text += QString::number(SortColumns(i) & 0xFFFF);
    }
    return text;
}

void TSortIndexList::LoadFromString(const QString &text)
{
    Clear();
    for (const QString &token : text.split(u';')) {
        // Tokens shorter than two characters, such as the empty piece after a trailing semicolon
        // or a lone letter, carry no column and are skipped. Any first letter other than u loads
        // as descending.
        if (token.size() < 2)
            continue;
        int column = 0;
        // A column that is no number, or negative, would set the direction
        // bit or nonsense; such a token is dropped like a short one.
        if (!platform::TryStrToInt(token.mid(1), column) || column < 0)
            continue;
        AddIndex(column, token[0] == u'u');
    }
}

void TFileStringList::Reset()
{
    m_fp = 0;
    m_cache.clear();
}

void TFileStringList::ReadLn(QString &line)
{
    // m_fp is the read position. Each call returns the string at it and moves it on by one, and
    // Reset puts it back to the first line.
    line = Strings(m_fp);
    ++m_fp;
}

void TFileStringList::WriteLn(const QString &text)
{
    // Text held in m_cache is put in front of the line, and the cache is emptied so the next line
    // starts fresh.
    Add(m_cache + text);
    m_cache.clear();
}

} // namespace grid
