#pragma once
// The toolkit's small drawing enumerations, QtCore-only so that data cores
// (cell properties, settings objects) can hold them without the graphics
// layer. The canvas and the controls use these same types.

namespace platform {

enum TBrushStyle { bsSolid, bsClear };

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
// Bits of TFontStyle.
using TFontStyles = unsigned;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

} // namespace platform
