#pragma once
// Cursors: the toolkit's cursor numbers, their names as saved settings
// write them, and the screen cursor that overrides every window's own.

#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>

namespace platform {

using TCursor = std::int16_t;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

// The shape Qt shows for a cursor; crDefault and unknown numbers show the arrow.
Qt::CursorShape CursorShape(TCursor cursor);

// "crHandPoint" for -21; nothing for a number without a name.
std::optional<QString> CursorToIdent(TCursor cursor);
// The number of a name, letter case ignored.
std::optional<TCursor> IdentToCursor(const QString &ident);

// The cursor shown over every window; crDefault lets each window show its
// own again. UI thread only.
TCursor ScreenCursor();
void SetScreenCursor(TCursor cursor);

} // namespace platform
