#pragma once
// Cursors: the toolkit's cursor numbers, their names as saved settings
// write them, and the screen cursor that overrides every window's own.

#include <QCursor>
#include <QImage>
#include <QPoint>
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

// The cursor a number stands for: one the program registered under it,
// else the shape of CursorShape.
QCursor CursorOf(TCursor cursor);
// Gives a number (one of the toolkit's or a new one) a cursor of the
// program's own; controls and the screen cursor show it from then on.
void RegisterCursor(TCursor number, const QCursor &cursor);

// Cursors the program carries with it, looked up by name (letter case
// ignored) as components load their cursor resources: an image (its
// transparent pixels show what lies beneath) and the hot spot.
void RegisterCursorResource(const QString &name, const QImage &image, const QPoint &hotSpot);
bool HasCursorResource(const QString &name);
// Raises EResNotFound "Resource <name> not found" for a name the store does
// not hold.
QCursor LoadCursorResource(const QString &name);

// The cursor shown over every window; crDefault lets each window show its
// own again. UI thread only.
TCursor ScreenCursor();
void SetScreenCursor(TCursor cursor);

} // namespace platform
