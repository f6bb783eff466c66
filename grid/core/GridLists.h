#pragma once
// Small lists the grid uses everywhere: integers with a change event, the
// sort columns with their directions and their saved text, and a string
// list read and written line by line for the grid's text files.

#include "platform/core/Persistent.h"
#include "platform/core/StringList.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

namespace grid {

// Sender, and the cell the list belongs to.
using TImageChangeEvent = std::function<void(platform::TObject *Sender, int ACol, int ARow)>;

// Integers for one cell (or for none: -1, -1). OnChange fires after
// SetInteger, Add and Delete (also through DeleteValue and StrValue, once
// per value added), never for Insert or Clear. Indexes out of range raise
// EListError.
// A set of cells by (column, row), each asked in constant time: the cells
// picked one by one in a disjunct cell selection.
class TCellSet {
public:
    bool Contains(int col, int row) const { return m_cells.count(Key(col, row)) != 0; }
    void Include(int col, int row) { m_cells.insert(Key(col, row)); }
    void Exclude(int col, int row) { m_cells.erase(Key(col, row)); }
    void Clear() { m_cells.clear(); }
    int Count() const { return static_cast<int>(m_cells.size()); }

private:
    static std::uint64_t Key(int col, int row)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) | static_cast<std::uint32_t>(col);
    }
    std::unordered_set<std::uint64_t> m_cells;
};

class TIntList : public platform::TObject {
public:
    explicit TIntList(int col = -1, int row = -1);
    ~TIntList() override;
    // The lists alive in the process (tests check what an owner freed).
    static int LiveCount();

    int Col() const { return FCol; }
    int Row() const { return FRow; }
    int Count() const { return static_cast<int>(m_items.size()); }

    int GetInteger(int index) const;
    int operator[](int index) const { return GetInteger(index); }
    void SetInteger(int index, int value);
    int Add(int value);
    // Index may be Count (append).
    void Insert(int index, int value);
    void Delete(int index);
    void Clear() { m_items.clear(); }

    bool HasValue(int value) const;
    // The first entry equal to Value; nothing when there is none.
    void DeleteValue(int value);

    // The values in decimal joined by "," ("" for an empty list).
    QString StrValue() const;
    // The comma text's fields (platform comma-text rules), each through
    // StrToInt: the list is cleared first, and a field that is no integer
    // raises EConvertError with the earlier fields added.
    void SetStrValue(const QString &text);

    TImageChangeEvent OnChange;

protected:
    void Changed();

private:
    int FCol;
    int FRow;
    std::vector<int> m_items;
};

// Sort columns in priority order: bits 0-30 of an entry hold the column,
// bit 31 set means descending.
class TSortIndexList : public TIntList {
public:
    TSortIndexList() = default;

    void AddIndex(int columnIndex, bool ascending);
    // Position of the first entry for that column, or -1.
    int FindIndex(int columnIndex) const;
    // Flips the direction of the first entry for that column (OnChange).
    void ToggleIndex(int columnIndex);

    int SortColumns(int index) const;
    // Replaces the column, keeping the direction (OnChange).
    void SetSortColumns(int index, int column);
    // True when ascending.
    bool SortDirections(int index) const;
    void SetSortDirections(int index, bool ascending);

    // "u" (ascending) or "d" (descending) and the column's low 16 bits in
    // decimal, per entry, joined by ";"; "u2;d5" for column 2 up, 5 down.
    QString SaveToString() const;
    // Clears the list, then adds one entry per ";"-separated token (the
    // last one needs no ";"): a first character "u" means ascending, any
    // other descending; the rest is the column in decimal. Tokens shorter
    // than two characters, and tokens whose rest is not a column number
    // (not an integer, or negative), are skipped: saved settings never raise.
    void LoadFromString(const QString &text);
};

// A string list written and read one line at a time. Write collects text
// until WriteLn completes the line; ReadLn reads the line at the read
// position and advances it (EListError at the end).
class TFileStringList : public platform::TStringList {
public:
    // Read position 0, nothing pending.
    void Reset();
    bool Eof() const { return m_fp >= Count(); }
    void ReadLn(QString &line);
    void Write(const QString &text) { m_cache += text; }
    void WriteLn(const QString &text);

private:
    int m_fp = 0;
    QString m_cache;
};

} // namespace grid
