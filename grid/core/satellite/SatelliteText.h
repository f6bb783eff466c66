#pragma once
// The texts the grid's satellite windows show, free of widgets: the
// footer template filled from the current row, and the text and title of
// a cell's balloon.

#include <QString>

#include <functional>

namespace grid {

// Copies Template, replacing each tag "<#n>" by CellText(n) for a decimal
// column number n below ColCount (a number outside the grid inserts
// nothing, a tag that is no number is dropped). A "<#" with no ">" after it
// ends the expansion: it and the rest are dropped.
QString ExpandFooterTemplate(const QString &tmpl, int colCount, const std::function<QString(int col)> &cellText);

// The most a balloon shows of a cell's text, and of its title.
inline constexpr int BalloonTextLimit = 2048;
inline constexpr int BalloonTitleLimit = 100;

// A cell's text as its balloon shows it: every tab a blank, the leading
// line breaks, tabs and blanks left out; a text longer than 2048
// characters cut to its first 2045 and "..." (never inside a surrogate
// pair: the cut moves one character back).
QString BalloonText(const QString &text);
// A title longer than 100 characters: its first 97 and "..." (as above).
QString BalloonTitle(const QString &title);

} // namespace grid
