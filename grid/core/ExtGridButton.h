#pragma once
// The grid suite's own button (TExtGridButton): a caption, up to four glyphs
// (normal, hot, down, disabled) and a drop shadow for a hot glyph, flat
// colour or gradient faces for the normal, hot, pressed and checked states,
// optional rounded corners, an optional drop-down part, push or check
// behaviour, grouping like radio buttons, and seven colour looks. The
// search bar under a grid is built of them.
//
// The face is painted from a state value (TExtGridButtonFace) by
// PaintExtGridButton; the placement of glyph and caption is
// LayoutGlyphAndCaption. Both need no widget, so tests can check them on a
// bitmap.
//
// Defaults: 22 x 23, flat, clBtnFace face, hot $CAC7C7, pressed $D8D3D2,
// checked $808080, spacing 4, margin -1 (centred), shaded, caption shown,
// push style, no group. Glyphs are owned copies.

#include "platform/controls/CustomControl.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <QString>

#include <cstdint>

namespace platform {
class TPopupMenu;
}

namespace grid {

enum TExtGridButtonStyle : std::uint8_t { tasButton, tasCheck };
enum TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState : std::uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

// Where glyph and caption go in a content area of W x H.
struct TGlyphCaptionLayout {
    platform::TPoint Glyph;
    platform::TPoint Text;
};
// Glyph Gw x Gh (0 x 0 without one), caption Tw x Th (0 x 0 when empty);
// Margin -1 centres, Spacing -1 spreads evenly; right to left swaps the
// left and right layouts.
TGlyphCaptionLayout LayoutGlyphAndCaption(int w, int h, int gw, int gh, int tw, int th, TButtonLayout layout,
                                          int margin, int spacing, bool rightToLeft);

// The grey copy a glyph gets as its disabled glyph: each pixel's mean
// g = round((R + G + B) / 3) becomes the grey g / 2 + 96.
void MakeDisabledGlyph(const platform::TBitmap &glyph, platform::TBitmap &disabled);
// The glyph's silhouette: every pixel other than the transparent colour
// (the bottom-left pixel) becomes $808080.
void MakeGlyphShade(const platform::TBitmap &glyph, platform::TBitmap &shade);

// The colours of a button face.
struct TExtGridButtonColors {
    platform::TColor Color = platform::clBtnFace;
    platform::TColor ColorTo = platform::clNone;
    platform::TColor ColorHot = 0xCAC7C7;
    platform::TColor ColorHotTo = platform::clNone;
    platform::TColor ColorDown = 0xD8D3D2;
    platform::TColor ColorDownTo = platform::clNone;
    platform::TColor ColorChecked = 0x808080;
    platform::TColor ColorCheckedTo = platform::clNone;
    platform::TColor BorderColor = platform::clNone;
    platform::TColor BorderDownColor = platform::clNone;
    platform::TColor BorderHotColor = platform::clNone;
};

// The colours a look sets (0 .. 6), and whether it is rounded; false for
// another value.
bool ExtGridButtonLook(int look, TExtGridButtonColors &colors, bool &rounded);

// Everything one paint of the face needs.
struct TExtGridButtonFace {
    platform::TRect Client;
    TExtGridButtonColors Colors;
    TButtonState State = bsUp;
    bool Hot = false;
    bool Flat = true;
    bool Rounded = false;
    bool CheckStyle = false;
    bool Down = false;
    bool Grouped = false;
    bool Shaded = true;
    bool DropDownButton = false;
    bool ShowCaption = true;
    bool RightToLeft = false;
    TButtonLayout Layout = blGlyphLeft;
    int Margin = -1;
    int Spacing = 4;
    QString Caption;
    platform::TFont Font;
    const platform::TBitmap *Glyph = nullptr; // the one to draw, or null
    const platform::TBitmap *Shade = nullptr;
};

// Paints the face: background (flat faces, or the themed push-button frame
// through Style), drop-down part, glyph with its shadow, caption (embossed
// when disabled).
void PaintExtGridButton(platform::TCanvas &canvas, const TExtGridButtonFace &face, QWidget *styleWidget = nullptr);

// The 16-band vertical gradient of a face, framed in Border unless clNone.
void DrawButtonGradient(platform::TCanvas &canvas, platform::TColor from, platform::TColor to,
                        platform::TColor border, const platform::TRect &rect);

class TExtGridButton : public platform::TCustomControl {
public:
    explicit TExtGridButton(QWidget *parent = nullptr);
    ~TExtGridButton() override;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);

    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool value);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int value);
    // A push button outside a group is never down; a check button stores;
    // a grouped one raises the others of its group when it goes down.
    bool Down() const { return m_down; }
    void SetDown(bool value);
    TExtGridButtonStyle Style() const { return m_style; }
    void SetStyle(TExtGridButtonStyle value);

    bool Flat() const { return m_face.Flat; }
    void SetFlat(bool value);
    bool Rounded() const { return m_face.Rounded; }
    void SetRounded(bool value);
    bool Shaded() const { return m_face.Shaded; }
    void SetShaded(bool value);
    bool ShowCaption() const { return m_face.ShowCaption; }
    void SetShowCaption(bool value);
    bool DropDownButton() const { return m_face.DropDownButton; }
    void SetDropDownButton(bool value);
    platform::TPopupMenu *DropDownMenu() const { return m_dropDownMenu; }
    void SetDropDownMenu(platform::TPopupMenu *menu) { m_dropDownMenu = menu; }
    TButtonLayout Layout() const { return m_face.Layout; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return m_face.Margin; }
    // Values below -1 are ignored.
    void SetMargin(int value);
    int Spacing() const { return m_face.Spacing; }
    void SetSpacing(int value);
    bool AutoXPStyle() const { return m_autoXPStyle; }
    void SetAutoXPStyle(bool value) { m_autoXPStyle = value; }
    bool AutoThemeAdapt() const { return m_autoThemeAdapt; }
    // True applies the look of the desktop's colour scheme at once.
    void SetAutoThemeAdapt(bool value);
    bool RightToLeft() const { return m_face.RightToLeft; }
    void SetRightToLeft(bool value);

    // The colours: setters of ColorTo, ColorChecked(To) and BorderColor
    // repaint; the others store.
    const TExtGridButtonColors &Colors() const { return m_face.Colors; }
    void SetColor(platform::TColor value) override;
    void SetColorTo(platform::TColor value);
    void SetColorHot(platform::TColor value) { m_face.Colors.ColorHot = value; }
    void SetColorHotTo(platform::TColor value) { m_face.Colors.ColorHotTo = value; }
    void SetColorDown(platform::TColor value) { m_face.Colors.ColorDown = value; }
    void SetColorDownTo(platform::TColor value) { m_face.Colors.ColorDownTo = value; }
    void SetColorChecked(platform::TColor value);
    void SetColorCheckedTo(platform::TColor value);
    void SetBorderColor(platform::TColor value);
    void SetBorderDownColor(platform::TColor value) { m_face.Colors.BorderDownColor = value; }
    void SetBorderHotColor(platform::TColor value) { m_face.Colors.BorderHotColor = value; }
    // The look last applied (-1 none); 0 .. 6 set their colours.
    int Look() const { return m_look; }
    void SetLook(int value);

    // Each glyph is copied. A glyph without a disabled glyph gets a grey
    // copy as its disabled glyph.
    const platform::TBitmap &Glyph() const { return m_glyph; }
    void SetGlyph(const platform::TBitmap &value);
    const platform::TBitmap &GlyphHot() const { return m_glyphHot; }
    void SetGlyphHot(const platform::TBitmap &value);
    const platform::TBitmap &GlyphDown() const { return m_glyphDown; }
    void SetGlyphDown(const platform::TBitmap &value);
    const platform::TBitmap &GlyphDisabled() const { return m_glyphDisabled; }
    void SetGlyphDisabled(const platform::TBitmap &value);
    const platform::TBitmap &GlyphShade() const { return m_glyphShade; }

    // The state painting shows now, and whether the pointer is over it.
    TButtonState State() const { return m_state; }
    bool Hot() const { return m_hot; }
    // Presses the button as a click would (the click event).
    void Click();

    platform::TNotifyEvent OnDropDown;
    platform::TNotifyEvent OnDblClick;

protected:
    void Paint() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void DblClick(int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool DialogChar(QChar ch, platform::TShiftState shift) override;
    void EnabledChanged() override;

private:
    // Another button of the group went down.
    void GroupButtonPressed(TExtGridButton *other);
    void NotifyGroup();
    void SetHot(bool value);
    void Changed() { update(); }

    QString m_caption;
    TExtGridButtonFace m_face;
    TButtonState m_state = bsUp;
    TExtGridButtonStyle m_style = tasButton;
    bool m_down = false;
    bool m_allowAllUp = false;
    int m_groupIndex = 0;
    bool m_hot = false;
    bool m_dragging = false;
    bool m_autoXPStyle = false;
    bool m_autoThemeAdapt = false;
    int m_look = -1;
    platform::TPopupMenu *m_dropDownMenu = nullptr;
    platform::TBitmap m_glyph;
    platform::TBitmap m_glyphHot;
    platform::TBitmap m_glyphDown;
    platform::TBitmap m_glyphDisabled;
    platform::TBitmap m_glyphShade;
};

} // namespace grid
