#pragma once
// The column grid's column settings in the toolkit's binary component
// format ("TPF0": a TExtColumnGridIO holding one Items collection, one item
// per column), without a widget: the column grid converts its column items
// to and from TColumnSettings.
//
// - ColumnSettingsToStream: an item's properties in their stream order;
//   texts and lists only when not empty, the print switches only when off,
//   the popup menu only when it has a name.
// - ReadColumnSettings: stream properties applied onto settings (what the
//   stream names changes, the rest stays); a menu or an edit link is a
//   reference to a component of the form that a stream alone cannot
//   resolve, so it is read and left alone. EReadError for an unknown
//   property or a value of the wrong kind, and Settings is then unchanged.
// - ColumnsToBytes / ColumnsFromBytes: the whole stream. Reading is all or
//   nothing: EReadError for a truncated or malformed stream, another class,
//   child components or an unknown property. Each item read starts from
//   Start.

#include "platform/core/BinaryComponentStream.h"
#include "platform/core/Colors.h"
#include "platform/core/DrawingTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace grid {

// A font as the stream keeps it (style: the bits of bold, italic,
// underline, strike-out).
struct TFontValues {
    QString Name = QStringLiteral("Tahoma");
    int Size = 8;
    unsigned Style = 0;
    platform::TColor Color = platform::clWindowText;
    friend bool operator==(const TFontValues &, const TFontValues &) = default;
};

// A pen (style 0 solid, 1 clear).
struct TPenValues {
    platform::TColor Color = platform::clBlack;
    int Width = 1;
    int Style = 0;
    friend bool operator==(const TPenValues &, const TPenValues &) = default;
};

// One column item. Enumerations by their ordinal values (alignment, popup
// type, editor kind, sort style); border sets as bits (top, left, right,
// bottom).
struct TColumnSettings {
    int AutoMinSize = 0;
    int AutoMaxSize = 0;
    int Alignment = 0;
    unsigned Borders = 0;
    TPenValues BorderPen{0xC0C0C0, 1, 0};
    QString CheckFalse = QStringLiteral("N");
    QString CheckTrue = QStringLiteral("Y");
    platform::TColor Color = 0;
    // Written when not empty; never read into the column.
    QString ColumnPopup;
    int ColumnPopupType = 0;
    QStringList ComboItems;
    int DropDownCount = 8;
    int EditLength = 0;
    QString EditMask;
    int Editor = 0;
    QStringList Filter;
    bool FilterCaseSensitive = false;
    bool Fixed = false;
    QString FloatFormat;
    TFontValues Font;
    QString Header;
    int HeaderAlignment = 0;
    TFontValues HeaderFont;
    int MinSize = 0;
    int MaxSize = 0;
    QString Name;
    bool Password = false;
    bool PrintBorderCustom = true;
    unsigned PrintBorders = 0xF;
    TPenValues PrintBorderPen;
    platform::TColor PrintColor = platform::clWhite;
    bool PrintFontCustom = true;
    TFontValues PrintFont;
    bool ReadOnly = false;
    bool ShowBands = false;
    int SortStyle = 0;
    QString SortPrefix;
    QString SortSuffix;
    int SpinMax = 0;
    int SpinMin = 0;
    int SpinStep = 1;
    int Tag = 0;
    int Width = 50;
    friend bool operator==(const TColumnSettings &, const TColumnSettings &) = default;
};

platform::TStreamItem ColumnSettingsToStream(const TColumnSettings &settings);
void ReadColumnSettings(const platform::TStreamItem &properties, TColumnSettings &settings);

QByteArray ColumnsToBytes(const std::vector<TColumnSettings> &columns);
std::vector<TColumnSettings> ColumnsFromBytes(const QByteArray &bytes, const TColumnSettings &start);

} // namespace grid
