#pragma once
// Settings groups of the string grid that hold fonts and pictures: the
// print settings, and the control look and background whose painting
// comes with the grid's looks (they hold here the fields the grid object
// reads and copies).
//
// Each is created by the grid and freed with it; the grid binds OnChange
// where it repaints.

#include "platform/core/Colors.h"
#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "platform/core/Property.h"
#include "platform/core/StringList.h"
#include "platform/graphics/Graphics.h"

#include <QString>

namespace grid {

enum TPrintPosition { ppNone, ppTopLeft, ppTopRight, ppTopCenter, ppBottomLeft, ppBottomRight, ppBottomCenter };
enum TPrintBorders { pbNoborder, pbSingle, pbDouble, pbVertical, pbHorizontal, pbAround, pbAroundVertical, pbAroundHorizontal, pbCustom };
enum TPrintPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TPrinterOrientation { poPortrait, poLandscape };
enum TFitToPage { fpNever, fpGrow, fpShrink, fpAlways, fpCustom };

// How the grid prints. The fonts and title lines are owned; writing one
// copies the given one.
class TPrintSettings : public platform::TPersistent {
public:
    explicit TPrintSettings(platform::TObject *grid = nullptr) : m_grid(grid) {}

    platform::TObject *Grid() const { return m_grid; }

    // Copies every property but FixedCellsAlways (fonts and lines by
    // content). A source of another class is a conversion error.
    void Assign(const platform::TPersistent *source) override;

    const platform::TFont &Font() const { return FFont; }
    void SetFont(const platform::TFont &value) { FFont = value; }
    const platform::TFont &FixedFont() const { return FFixedFont; }
    void SetFixedFont(const platform::TFont &value) { FFixedFont = value; }
    const platform::TFont &HeaderFont() const { return FHeaderFont; }
    void SetHeaderFont(const platform::TFont &value) { FHeaderFont = value; }
    const platform::TFont &FooterFont() const { return FFooterFont; }
    void SetFooterFont(const platform::TFont &value) { FFooterFont = value; }
    platform::TStringList &TitleLines() { return m_titleLines; }
    const platform::TStringList &TitleLines() const { return m_titleLines; }
    void SetTitleLines(const platform::TStringList &value) { m_titleLines.Assign(&value); }

    PLATFORM_PROPERTY(int, FooterSize) = 0;
    PLATFORM_PROPERTY(int, HeaderSize) = 0;
    PLATFORM_PROPERTY(TPrintPosition, Time) = ppNone;
    PLATFORM_PROPERTY(TPrintPosition, Date) = ppNone;
    PLATFORM_PROPERTY(TPrintPosition, PageNr) = ppNone;
    PLATFORM_PROPERTY(TPrintPosition, Title) = ppNone;
    PLATFORM_PROPERTY(QString, DateFormat) = QStringLiteral("dd/mm/yyyy");
    PLATFORM_PROPERTY(QString, TitleText);
    PLATFORM_PROPERTY(TPrintBorders, Borders) = pbSingle;
    PLATFORM_PROPERTY(TPrintPenStyle, BorderStyle) = psSolid;
    PLATFORM_PROPERTY(platform::TColor, BorderColor) = 0;
    PLATFORM_PROPERTY(bool, Centered) = true;
    PLATFORM_PROPERTY(bool, RepeatFixedRows) = false;
    PLATFORM_PROPERTY(bool, RepeatFixedCols) = false;
    PLATFORM_PROPERTY(int, LeftSize) = 0;
    PLATFORM_PROPERTY(int, RightSize) = 0;
    PLATFORM_PROPERTY(int, ColumnSpacing) = 0;
    PLATFORM_PROPERTY(int, RowSpacing) = 0;
    PLATFORM_PROPERTY(int, TitleSpacing) = 0;
    PLATFORM_PROPERTY(TPrinterOrientation, Orientation) = poPortrait;
    PLATFORM_PROPERTY(QString, PagePrefix);
    PLATFORM_PROPERTY(QString, PageSuffix);
    PLATFORM_PROPERTY(QString, PageNumSep) = QStringLiteral("/");
    PLATFORM_PROPERTY(int, PageNumberOffset) = 0;
    PLATFORM_PROPERTY(int, MaxPagesOffset) = 0;
    PLATFORM_PROPERTY(int, FixedWidth) = 0;
    PLATFORM_PROPERTY(int, FixedHeight) = 0;
    PLATFORM_PROPERTY(bool, UseFixedWidth) = false;
    PLATFORM_PROPERTY(bool, UseFixedHeight) = false;
    PLATFORM_PROPERTY(TFitToPage, FitToPage) = fpNever;
    PLATFORM_PROPERTY(bool, NoAutoSize) = false;
    PLATFORM_PROPERTY(bool, NoAutoSizeRow) = false;
    PLATFORM_PROPERTY(bool, PrintGraphics) = false;
    PLATFORM_PROPERTY(QString, JobName);
    PLATFORM_PROPERTY(bool, UseDisplayFont) = true;
    PLATFORM_PROPERTY(bool, UseDefaultOrientation) = false;
    PLATFORM_PROPERTY(bool, FixedCellsAlways) = false;

private:
    platform::TObject *m_grid;
    platform::TFont FFont;
    platform::TFont FFixedFont;
    platform::TFont FHeaderFont;
    platform::TFont FFooterFont;
    platform::TStringList m_titleLines;
};

// A settings group whose every change fires OnChange.
class TReportingSettings : public platform::TPersistent {
public:
    platform::TNotifyEvent OnChange;

protected:
    void Changed()
    {
        if (OnChange)
            OnChange(this);
    }
};

enum TControlStyle { csClassic, csFlat, csWinXP, csKestrin, csQLX, csGlyph, csTheme };

// The look of in-cell controls and fixed cells: every setter stores and,
// when the value changed, fires OnChange (the grid repaints).
class TControlLook : public TReportingSettings {
public:
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY_REPORTED(int, CheckSize, Changed) = 15;
    PLATFORM_PROPERTY_REPORTED(int, RadioSize, Changed) = 10;
    PLATFORM_PROPERTY_REPORTED(TControlStyle, ControlStyle, Changed) = csTheme;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, CommentColor, Changed) = 0x0000FF;
    PLATFORM_PROPERTY_REPORTED(bool, DropDownAlwaysVisible, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(bool, SpinButtonsAlwaysVisible, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, FixedGradientFrom, Changed) = platform::clNone;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, FixedGradientTo, Changed) = platform::clNone;

};

enum TBackGroundDisplay { bdTile, bdFixed, bdGradientHorz, bdGradientVert };
enum TBackGroundCells { bcNormal, bcFixed, bcAll };

// The grid's background picture or gradient; every change fires OnChange.
class TBackGround : public TReportingSettings {
public:
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY_REPORTED(TBackGroundDisplay, Display, Changed) = bdTile;
    PLATFORM_PROPERTY_REPORTED(TBackGroundCells, Cells, Changed) = bcNormal;
    PLATFORM_PROPERTY_REPORTED(int, Left, Changed) = 0;
    PLATFORM_PROPERTY_REPORTED(int, Top, Changed) = 0;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, Color, Changed) = platform::clWindow;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, ColorTo, Changed) = platform::clBtnFace;

};

} // namespace grid
