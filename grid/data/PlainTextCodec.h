#pragma once
// Plain text tables, widget-free: the aligned export (every column padded
// to its longest line, multi-line cells continued on the lines below) and
// fixed-width lines (each column cut or padded to a given width, or read
// from given start positions).

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace grid {

enum class TTextAlign { Left, Right, Center };

// The lines of a cell text: split at CR, an LF right after a CR dropped.
QStringList CellTextLines(const QString &text);
// The characters of the longest line (only the first with MultiLine off).
int LongestLineLength(const QString &text, bool multiLine);

// The aligned export of a table of Cols columns: Texts and Aligns row by
// row (Cols entries per row). Column widths come from the longest lines.
// Right-aligned texts get blanks in front until they reach the width,
// centred ones a blank on each side until they do; each piece is followed
// by width - length + 1 blanks (none when it is longer). With MultiLine the
// further lines of a cell go to continuation lines below its row, padded
// to the column's start.
QStringList WriteAlignedText(int cols, const std::vector<QString> &texts, const std::vector<TTextAlign> &aligns,
                             bool multiLine);

// Texts joined, each cut to its width or padded with blanks to it.
QString FixedWidthLine(const std::vector<QString> &texts, const std::vector<int> &widths);

// The fields of a line between 1-based start positions (ascending; the
// last one is just after the last column): characters from position k-1
// up to, not including, position k. Trim: blanks at both ends removed.
std::vector<QString> SplitFixedWidthLine(QStringView line, const std::vector<int> &positions, bool trim);

} // namespace grid
