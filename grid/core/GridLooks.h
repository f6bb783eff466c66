#pragma once
// Settings groups of the string grid that hold fonts and pictures: the
// print settings, the control look (in-cell controls and fixed cells) and
// the background picture or gradient, with the enumerations of the grid's
// colour sets.
//
// Each is created by the grid and freed with it; the grid binds OnChange
// where it repaints.

#include "grid/core/PrintTypes.h"
#include "grid/dropdown/DropDownAppearance.h"

#include "platform/core/Colors.h"
#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "platform/core/Property.h"
#include "platform/core/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"

#include <QString>

#include <array>
#include <functional>

namespace grid {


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

// The sixteen colour sets of SetStyle, in the order of the suite's
// component styles (TQLXStyle), and the five older schemes of SetTheme.
enum TExtGridStyle {
    gsOffice2003Blue,
    gsOffice2003Silver,
    gsOffice2003Olive,
    gsOffice2003Classic,
    gsOffice2007Luna,
    gsOffice2007Obsidian,
    gsWindowsXP,
    gsWhidbey,
    gsCustom,
    gsOffice2007Silver,
    gsWindowsVista,
    gsWindows7,
    gsTerminal,
    gsOffice2010Blue,
    gsOffice2010Silver,
    gsOffice2010Black,
};
enum TXPColorScheme { xpNone, xpBlue, xpGreen, xpGray, vistaAero };

// The fourteen colours of fixed cells, by role: the plain gradient with its
// mirrored lower half, the hover look and the pressed look (each with a
// frame). The grid keeps one set (QLXGradient...), the control look another.
enum TFixedGradientRole {
    fgFrom,
    fgTo,
    fgMirrorFrom,
    fgMirrorTo,
    fgHoverFrom,
    fgHoverTo,
    fgHoverMirrorFrom,
    fgHoverMirrorTo,
    fgHoverBorder,
    fgDownFrom,
    fgDownTo,
    fgDownMirrorFrom,
    fgDownMirrorTo,
    fgDownBorder,
    fgRoleCount,
};
using TFixedGradientColors = std::array<platform::TColor, fgRoleCount>;
// The control look's start values of the fourteen colours.
const TFixedGradientColors &DefaultFixedGradientColors();

// The look of in-cell controls and fixed cells. Every setter stores and,
// when the value changed, fires OnChange (the grid repaints); the glyph
// setters copy the picture. DropDownHeader and DropDownFooter are copied
// into each drop-down editor; their setters copy without a report.
//
// The fixed-cell colours are kept in step with the grid's own set: each
// write also goes to OnFixedGradient (the grid stores it), the mirror
// colours always, the others only when the new value is not clNone.
class TControlLook : public TReportingSettings {
public:
    TControlLook();
    ~TControlLook() override;

    // The start values of Color, CommentColor, ProgressBorderColor and the
    // fourteen fixed-cell colours; the four hover and pressed mirror
    // colours go through their setters (so the grid's are cleared too).
    void Init();
    // From another control look: every property but ProgressXP, FlatButton,
    // the disabled-look switches and FixedDropDownButton; the fixed-cell
    // colours through their setters.
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY_REPORTED(int, CheckSize, Changed) = 15;
    PLATFORM_PROPERTY_REPORTED(int, RadioSize, Changed) = 10;
    PLATFORM_PROPERTY_REPORTED(TControlStyle, ControlStyle, Changed) = csTheme;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, Color, Changed) = platform::clBlack;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, CommentColor, Changed) = 0x0000FF;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, ProgressBorderColor, Changed) = 0x808080;
    PLATFORM_PROPERTY_REPORTED(int, ProgressMarginX, Changed) = 2;
    PLATFORM_PROPERTY_REPORTED(int, ProgressMarginY, Changed) = 2;
    PLATFORM_PROPERTY_REPORTED(bool, ProgressXP, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(bool, FlatButton, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(bool, DropDownAlwaysVisible, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(bool, SpinButtonsAlwaysVisible, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(bool, NoDisabledCheckRadioLook, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(bool, NoDisabledButtonLook, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(bool, CheckAlwaysActive, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(bool, RadioAlwaysActive, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(bool, FixedDropDownButton, Changed) = false;
    PLATFORM_PROPERTY_REPORTED(int, DropDownCount, Changed) = 8;
    PLATFORM_PROPERTY_REPORTED(int, HintMaxWidth, Changed) = 0;

public:
    platform::TBitmap &CheckedGlyph() { return m_checkedGlyph; }
    platform::TBitmap &UnCheckedGlyph() { return m_unCheckedGlyph; }
    platform::TBitmap &RadioOnGlyph() { return m_radioOnGlyph; }
    platform::TBitmap &RadioOffGlyph() { return m_radioOffGlyph; }
    void SetCheckedGlyph(const platform::TBitmap &value);
    void SetUnCheckedGlyph(const platform::TBitmap &value);
    void SetRadioOnGlyph(const platform::TBitmap &value);
    void SetRadioOffGlyph(const platform::TBitmap &value);

    THeaderAppearance &DropDownHeader() { return m_dropDownHeader; }
    TFooterAppearance &DropDownFooter() { return m_dropDownFooter; }
    void SetDropDownHeader(const THeaderAppearance &value) { m_dropDownHeader.Assign(&value); }
    void SetDropDownFooter(const TFooterAppearance &value) { m_dropDownFooter.Assign(&value); }

    platform::TColor FixedGradient(TFixedGradientRole role) const { return m_fixed[role]; }
    void SetFixedGradient(TFixedGradientRole role, platform::TColor value);

    platform::TColor FixedGradientFrom() const { return m_fixed[fgFrom]; }
    void SetFixedGradientFrom(platform::TColor value) { SetFixedGradient(fgFrom, value); }
    platform::TColor FixedGradientTo() const { return m_fixed[fgTo]; }
    void SetFixedGradientTo(platform::TColor value) { SetFixedGradient(fgTo, value); }
    platform::TColor FixedGradientMirrorFrom() const { return m_fixed[fgMirrorFrom]; }
    void SetFixedGradientMirrorFrom(platform::TColor value) { SetFixedGradient(fgMirrorFrom, value); }
    platform::TColor FixedGradientMirrorTo() const { return m_fixed[fgMirrorTo]; }
    void SetFixedGradientMirrorTo(platform::TColor value) { SetFixedGradient(fgMirrorTo, value); }
    platform::TColor FixedGradientHoverFrom() const { return m_fixed[fgHoverFrom]; }
    void SetFixedGradientHoverFrom(platform::TColor value) { SetFixedGradient(fgHoverFrom, value); }
    platform::TColor FixedGradientHoverTo() const { return m_fixed[fgHoverTo]; }
    void SetFixedGradientHoverTo(platform::TColor value) { SetFixedGradient(fgHoverTo, value); }
    platform::TColor FixedGradientHoverMirrorFrom() const { return m_fixed[fgHoverMirrorFrom]; }
    void SetFixedGradientHoverMirrorFrom(platform::TColor value) { SetFixedGradient(fgHoverMirrorFrom, value); }
    platform::TColor FixedGradientHoverMirrorTo() const { return m_fixed[fgHoverMirrorTo]; }
    void SetFixedGradientHoverMirrorTo(platform::TColor value) { SetFixedGradient(fgHoverMirrorTo, value); }
    platform::TColor FixedGradientHoverBorder() const { return m_fixed[fgHoverBorder]; }
    void SetFixedGradientHoverBorder(platform::TColor value) { SetFixedGradient(fgHoverBorder, value); }
    platform::TColor FixedGradientDownFrom() const { return m_fixed[fgDownFrom]; }
    void SetFixedGradientDownFrom(platform::TColor value) { SetFixedGradient(fgDownFrom, value); }
    platform::TColor FixedGradientDownTo() const { return m_fixed[fgDownTo]; }
    void SetFixedGradientDownTo(platform::TColor value) { SetFixedGradient(fgDownTo, value); }
    platform::TColor FixedGradientDownMirrorFrom() const { return m_fixed[fgDownMirrorFrom]; }
    void SetFixedGradientDownMirrorFrom(platform::TColor value) { SetFixedGradient(fgDownMirrorFrom, value); }
    platform::TColor FixedGradientDownMirrorTo() const { return m_fixed[fgDownMirrorTo]; }
    void SetFixedGradientDownMirrorTo(platform::TColor value) { SetFixedGradient(fgDownMirrorTo, value); }
    platform::TColor FixedGradientDownBorder() const { return m_fixed[fgDownBorder]; }
    void SetFixedGradientDownBorder(platform::TColor value) { SetFixedGradient(fgDownBorder, value); }

    // The grid's colour of the role takes the value.
    std::function<void(TFixedGradientRole role, platform::TColor value)> OnFixedGradient;

private:
    TFixedGradientColors m_fixed = DefaultFixedGradientColors();
    platform::TBitmap m_checkedGlyph;
    platform::TBitmap m_unCheckedGlyph;
    platform::TBitmap m_radioOnGlyph;
    platform::TBitmap m_radioOffGlyph;
    THeaderAppearance m_dropDownHeader{this};
    TFooterAppearance m_dropDownFooter{this};
};

enum TBackGroundDisplay { bdTile, bdFixed, bdGradientHorz, bdGradientVert };
enum TBackGroundCells { bcNormal, bcFixed, bcAll };

// The grid's background picture or gradient; every change fires OnChange.
// Bitmap is owned; SetBitmap copies.
class TBackGround : public TReportingSettings {
public:
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY_REPORTED(TBackGroundDisplay, Display, Changed) = bdTile;
    PLATFORM_PROPERTY_REPORTED(TBackGroundCells, Cells, Changed) = bcNormal;
    PLATFORM_PROPERTY_REPORTED(int, Left, Changed) = 0;
    PLATFORM_PROPERTY_REPORTED(int, Top, Changed) = 0;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, Color, Changed) = platform::clWindow;
    PLATFORM_PROPERTY_REPORTED(platform::TColor, ColorTo, Changed) = platform::clBtnFace;

public:
    const platform::TBitmap &Bitmap() const { return m_bitmap; }
    void SetBitmap(const platform::TBitmap &value);
    bool IsGradient() const { return FDisplay == bdGradientHorz || FDisplay == bdGradientVert; }

private:
    platform::TBitmap m_bitmap;
};

} // namespace grid
