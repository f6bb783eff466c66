#pragma once
// Readers of the grid suite's HTML-like markup: colour names and values,
// numbers in attribute values, case-insensitive search, the "<#" literal rule
// and line breaks, and the unit-wide colours of highlighted text.

#include "ColorMath.h"

#include <QString>

namespace grid {

// The colour of a lower-case colour name ("clred", "clbtnface", ...): the
// sixteen plain colours first, then the system colour names; black (0) for
// any other name.
TColorValue ColorNameToColor(const QString &name);

// "#RRGGBB" (red, green, blue) into a colour value red + green * 256 + blue *
// 65536; each channel read by HexByteValue and kept to 8 bits.
TColorValue HexToColor(const QString &text);

// 16 * value of the first character + value of the second, where a
// character below "A" counts as its code - 48 and any other as its code - 55
// ("0".."9", "A".."F" give 0..15); 0 for a text shorter than 2 characters.
int HexByteValue(const QString &text);

// The integer at the start of the text: blanks, a sign, decimal digits, or
// hexadecimal digits after "$", "x" or "0x"; it stops at the first other
// character. 0 when there is no digit; saturates at the 32-bit limits.
int LeadingInt(const QString &text);

// 1-based position of search in text, both upper-cased (ASCII letters only);
// 0 when absent.
int PosNoCase(const QString &search, const QString &text);

// Replaces the first occurrence of search (found as by PosNoCase) by
// replacement; true when one was found.
bool ReplaceFirstNoCase(const QString &search, const QString &replacement, QString &text);

// Every "<#" loses its "<" and the first ">" after it is deleted, so "<#"
// starts literal text.
QString UnwrapHashTags(const QString &text);

// Carriage returns become "<BR>" (dropped instead when toBreakTags is off);
// line feeds are removed.
QString LineBreaksToMarkup(const QString &text, bool toBreakTags);

// The unit-wide background and text colours of highlighted (HI) text; at
// start the system highlight ($FF00000D) and highlight-text ($FF00000E)
// colours. UI thread only.
void SetMarkupHighlightColors(TColorValue background, TColorValue textColor);
TColorValue MarkupHighlightColor();
TColorValue MarkupHighlightTextColor();

} // namespace grid
