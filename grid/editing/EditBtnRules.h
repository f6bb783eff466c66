#pragma once
// The rules of the edit-with-button editors that need no widget: the
// filter of typed characters by editor kind, and how a text ending in a
// unit splits into the number and the unit.

#include "grid/core/GridTypes.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace grid {

enum TCharVerdict : std::uint8_t { cvAccept, cvBeep, cvDrop };

// A typed character in an edit-with-button editor of Kind (the numeric and
// float rules also serve the unit kinds). Enter and Tab type nothing in
// any kind (dropped); kinds without a rule take every character (the plain
// and mask kinds) or none (others).
// - numeric: Backspace, Escape, digits, and "-" only first and only once;
//   anything else beeps.
// - float: Backspace, Escape, digits, ",", "." and "-"; a second decimal
//   separator (outside the selection) and the thousand separator are
//   dropped silently; "-" beeps unless it goes first into a text without
//   one, or over a selected "-"; other characters beep unless Ctrl is held.
TCharVerdict EditBtnCharVerdict(TEditorType kind, QChar ch, const QString &text, int selStart, int selLength,
                                bool ctrl);

// A text that ends in one of Units: the first unit (in list order) whose
// first occurrence ends the text. Number and Unit are set only on a match.
bool SplitUnit(const QString &text, const QStringList &units, QString &number, QString &unit);

} // namespace grid
