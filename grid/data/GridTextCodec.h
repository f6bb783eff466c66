#pragma once
// The grid's own line-oriented text format, widget-free: the text file and
// the text stream.
//
// File: CR LF lines, "the system code page" (UTF-8 without a mark) or
// UTF-16 LE with its mark. A header "cols,rows", width lines "cw c,width",
// then one line "c,r,text" per non-empty cell, the text with its line
// breaks escaped (CR as #9, LF as #8, NUL as #1, only when it holds a CR).
// Integers are read leniently (LenientInteger). Lines end at CR LF; a file
// that holds no CR LF at all (edited by hand) ends its lines at LF or CR.
// So a lone LF in a cell text, which the escape leaves alone, stays inside
// its line.
//
// Stream: the same lines as UTF-16 LE code units, each ended by the units
// CR and LF, without a mark. Integers are read strictly. The block ends at
// the first line that is neither a width line nor a complete cell line
// (column and row tokens present, not empty and integers); what follows
// belongs to the stream's next reader.
//
// Readers parse and check everything first: a Prepare* call either answers
// the complete change for the grid or raises, and the grid applies it only
// then.

#include "grid/data/GridFileCommon.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

namespace platform {
class TTextBlock;
}

namespace grid {

struct TGridTextWidth {
    int Index;
    int Width;
};

struct TGridTextCell {
    int Col;
    int Row;
    QString Text; // decoded (line breaks restored)
};

// What a load changes: the counts (when the data sets them), the widths of
// columns inside the grid and the texts of cells inside it.
struct TGridTextLoad {
    bool SetsCounts = false;
    int ColCount = 0;
    int RowCount = 0;
    std::vector<TGridTextWidth> Widths;
    std::vector<TGridTextCell> Cells;
};

// Builds the text of a file or stream line by line.
class TGridTextWriter {
public:
    TGridTextWriter() = default;
    void Header(int cols, int rows);
    void Width(int index, int width);
    // Nothing for an empty text.
    void Cell(int col, int row, const QString &text);

    const QString &Text() const { return m_text; }
    // The file: UTF-8 without a mark, or UTF-16 LE with its mark.
    QByteArray FileBytes(bool unicode) const;
    // The stream: UTF-16 LE code units, no mark.
    QByteArray StreamBytes() const;

private:
    QString m_text;
};

// A text file's content (decoded) as a load into a grid.
// BaseCol, BaseRow: added to the header's counts. CurCols, CurRows: the
// grid's counts, kept when the first line is empty. ExtraCols: columns past
// the displayed ones that cell lines may address (hidden columns saved with
// the file). MultiLine: restored texts keep all their lines.
// A later line for the same cell replaces the earlier one's text (the
// cell keeps its first place in Cells), so a load holds one entry per cell
// whatever the number of lines. MaxCells bounds the distinct cells.
// Raises EExtGridError CorruptFileMessage(fileName) when the counts come
// to 0 or leave the file limits, and EExtGridError naming the bound when
// the file gives more than MaxCells cells.
TGridTextLoad PrepareGridTextFileLoad(QStringView text, int baseCol, int baseRow, int curCols, int curRows,
                                      int extraCols, bool multiLine, const QString &fileName,
                                      qint64 maxCells = kMaxFileCells);
// The same over a block of the file's text: the cells' texts are slices of
// the block (platform::TTextBlock) instead of copies of their own.
TGridTextLoad PrepareGridTextFileLoad(platform::TTextBlock &text, int baseCol, int baseRow, int curCols, int curRows,
                                      int extraCols, bool multiLine, const QString &fileName,
                                      qint64 maxCells = kMaxFileCells);

// A stream block from the start of Bytes as a load. The header sets
// ColCount = cols + StartCol, RowCount = rows + StartRow; cell lines land
// at (c + StartCol, r + StartRow). Consumed: the bytes of the block (the
// stream's next reader starts there). As in a file, a later line for the
// same cell replaces the earlier one's text. Raises EConvertError for a
// header or width field that is no integer, EExtGridError
// CorruptFileMessage("") for counts beyond the file limits and
// EExtGridError naming the bound past MaxCells distinct cells.
TGridTextLoad PrepareGridTextStreamLoad(QByteArrayView bytes, int startCol, int startRow, int curCols, int curRows,
                                        bool multiLine, qsizetype &consumed, qint64 maxCells = kMaxFileCells);

} // namespace grid
