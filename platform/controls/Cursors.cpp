/*
 * Maps cursor numbers to Qt shapes and names through a fixed table, and keeps two function-local
 * stores: cursors the program registers by number and cursor images registered by name. CursorOf
 * looks in the registered cursors before falling back to the table's shape. The screen cursor is
 * held as a Qt application override, and SetScreenCursor keeps at most one override of its own
 * pushed at a time.
 */
#include "platform/controls/Cursors.h"

#include "platform/graphics/Resources.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QPixmap>

#include <array>
#include <map>

namespace platform {

namespace {

struct CursorEntry {
    TCursor value;
    const char *name;
    Qt::CursorShape shape;
};

// Searched linearly. Several numbers share a shape (crHourGlass and crSQLWait both show
// WaitCursor), so a shape does not identify a number. Each name is unique, so the first match in a
// name search is the only one.
constexpr std::array<CursorEntry, 22> cursors{{
    {crDefault, "crDefault", Qt::ArrowCursor},       {crNone, "crNone", Qt::BlankCursor},
    {crArrow, "crArrow", Qt::ArrowCursor},           {crCross, "crCross", Qt::CrossCursor},
    {crIBeam, "crIBeam", Qt::IBeamCursor},           {crSizeNESW, "crSizeNESW", Qt::SizeBDiagCursor},
    {crSizeNS, "crSizeNS", Qt::SizeVerCursor},       {crSizeNWSE, "crSizeNWSE", Qt::SizeFDiagCursor},
    {crSizeWE, "crSizeWE", Qt::SizeHorCursor},       {crUpArrow, "crUpArrow", Qt::UpArrowCursor},
    {crHourGlass, "crHourGlass", Qt::WaitCursor},    {crDrag, "crDrag", Qt::DragMoveCursor},
    {crNoDrop, "crNoDrop", Qt::ForbiddenCursor},     {crHSplit, "crHSplit", Qt::SplitHCursor},
    {crVSplit, "crVSplit", Qt::SplitVCursor},        {crMultiDrag, "crMultiDrag", Qt::DragCopyCursor},
    {crSQLWait, "crSQLWait", Qt::WaitCursor},        {crNo, "crNo", Qt::ForbiddenCursor},
    {crAppStart, "crAppStart", Qt::BusyCursor},      {crHelp, "crHelp", Qt::WhatsThisCursor},
    {crHandPoint, "crHandPoint", Qt::PointingHandCursor}, {crSizeAll, "crSizeAll", Qt::SizeAllCursor},
}};

// While this is crDefault, no override from this file is pushed.
TCursor ScreenCursorValue = crDefault;

std::map<TCursor, QCursor> &CustomCursors()
{
    static std::map<TCursor, QCursor> cursors;
    return cursors;
}

struct CursorResource {
    QImage image;
    QPoint hotSpot;
};

QHash<QString, CursorResource> &CursorResources()
{
    static QHash<QString, CursorResource> resources;
    return resources;
}

} // namespace

QCursor CursorOf(TCursor cursor)
{
    const auto &custom = CustomCursors();
    const auto it = custom.find(cursor);
    // A registered cursor wins over the table: after RegisterCursor(crHandPoint, c), CursorOf(-21)
    // returns c instead of the pointing hand.
    return it != custom.end() ? it->second : QCursor(CursorShape(cursor));
}

void RegisterCursor(TCursor number, const QCursor &cursor)
{
    // Registering a number again replaces its cursor.
    CustomCursors()[number] = cursor;
}

void RegisterCursorResource(const QString &name, const QImage &image, const QPoint &hotSpot)
{
    // Names are stored upper-cased, so "Grab" and "GRAB" reach the same entry, and a later
    // registration replaces it.
    CursorResources().insert(name.toUpper(), CursorResource{image, hotSpot});
}

bool HasCursorResource(const QString &name)
{
    return CursorResources().contains(name.toUpper());
}

QCursor LoadCursorResource(const QString &name)
{
    const auto it = CursorResources().constFind(name.toUpper());
    if (it == CursorResources().constEnd())
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name));
    return QCursor(QPixmap::fromImage(it->image), it->hotSpot.x(), it->hotSpot.y());
}

Qt::CursorShape CursorShape(TCursor cursor)
{
    for (const CursorEntry &entry : cursors)
        if (entry.value == cursor)
            return entry.shape;
    return Qt::ArrowCursor;
}

std::optional<QString> CursorToIdent(TCursor cursor)
{
    for (const CursorEntry &entry : cursors)
        if (entry.value == cursor)
            return QString::fromLatin1(entry.name);
    return std::nullopt;
}

std::optional<TCursor> IdentToCursor(const QString &ident)
{
    for (const CursorEntry &entry : cursors)
        if (ident.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;
    return std::nullopt;
}

TCursor ScreenCursor()
{
    return ScreenCursorValue;
}

void SetScreenCursor(TCursor cursor)
{
    // Without this early return, setting the same cursor twice would push a second override that
    // one later restore could not undo.
    if (cursor == ScreenCursorValue)
        return;
    // The previous override is popped before the new one is pushed. Going from crHourGlass to
    // crDefault restores once and pushes nothing.
    if (ScreenCursorValue != crDefault)
        QGuiApplication::restoreOverrideCursor();
    ScreenCursorValue = cursor;
    if (cursor != crDefault)
        QGuiApplication::setOverrideCursor(CursorOf(cursor));
}

} // namespace platform
