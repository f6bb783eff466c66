#pragma once
// TFxButton: the styled push button.
//
// A windowed control that paints its own face in one of six styles
// (FxButtons.h), with a caption, an optional glyph from an image strip, a
// highlight while the mouse is over it (faded out over 240 ms after the
// mouse leaves when SlowDecease is on; the fade timer ticks only then), a
// pressed look, default and cancel keys, accelerator
// characters, a modal result and an optional drop-down popup menu.
//
// Defaults: 100 x 23, clBtnFace, bsNormal, centred caption, glyph left,
// light edges white, shadow edges grey, no hot-track or pressed colour,
// tab stop on. The button owns its glyph, hot-track font and fade timer;
// the popup menu is only referenced.
//
// Clicks: a left press and a release anywhere; Enter or Space pressed and
// released on the focused button; its accelerator; Enter when Default is
// set (unless another push button has the focus) or Escape when Cancel is
// set; a window without a focused control leaves these keys to its default
// and cancel buttons. A click fires OnClick, then hands a non-zero
// ModalResult to the button's window when that is a form, then pops up the
// popup menu under the button.

#include "controls/button/FxButtons.h"

#include "platform/controls/CustomControl.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Bitmap.h"

#include <QPointer>

#include <memory>

class TFxButton : public platform::TCustomControl {
    Q_OBJECT
public:
    explicit TFxButton(QWidget *parent = nullptr);
    ~TFxButton() override;

    platform::TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(platform::TAlignment value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    void SetColor(platform::TColor value) override;
    // Until a font is set the button shows its parent's (the font and text
    // colour the widget inherits).
    void SetFont(const platform::TFont &font) override;
    bool ParentFont() const { return m_parentFont; }
    platform::TFont EffectiveFont() const;
    // Always lcsCustom: a preset is applied, not kept.
    TFxColorStyle ColorStyle() const { return lcsCustom; }
    void SetColorStyle(TFxColorStyle value);
    platform::TColor ColorWhenDown() const { return m_colorWhenDown; }
    void SetColorWhenDown(platform::TColor value) { m_colorWhenDown = value; }
    bool Default() const { return m_default; }
    void SetDefault(bool value) { m_default = value; }
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool value) { m_cancel = value; }
    bool Flat() const { return m_flat; }
    void SetFlat(bool value);
    const platform::TBitmap &Glyph() const { return m_glyph; }
    // Copies the bitmap; NumGlyphs becomes its width div its height (0 for
    // an empty one) and Kind becomes bkCustom.
    void SetGlyph(const platform::TBitmap &value);
    platform::TColor HotTrackColor() const { return m_hotTrackColor; }
    void SetHotTrackColor(platform::TColor value) { m_hotTrackColor = value; }
    const platform::TFont &HotTrackFont() const { return m_hotTrackFont; }
    void SetHotTrackFont(const platform::TFont &value) { m_hotTrackFont = value; }
    bool UseHotTrackFont() const { return m_useHotTrackFont; }
    void SetUseHotTrackFont(bool value) { m_useHotTrackFont = value; }
    TFxButtonKind Kind() const { return m_kind; }
    // Any kind but bkCustom loads its glyph, caption and modal result.
    void SetKind(TFxButtonKind value);
    TFxButtonLayout Layout() const { return m_layout; }
    void SetLayout(TFxButtonLayout value);
    platform::TColor LightColor() const { return m_lightColor; }
    void SetLightColor(platform::TColor value);
    platform::TColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(platform::TColor value);
    int ModalResult() const { return m_modalResult; }
    // Also turns Kind back to bkCustom (glyph and caption stay).
    void SetModalResult(int value);
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int value);
    bool SlowDecease() const { return m_slowDecease; }
    void SetSlowDecease(bool value);
    TFxButtonStyle Style() const { return m_style; }
    void SetStyle(TFxButtonStyle value);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);
    platform::TPopupMenu *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(platform::TPopupMenu *menu);
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    void SetTabStop(bool value) { setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus); }

    // Presses and clicks the button as a user would.
    void Click();

    // Fired when the mouse leaves the button (OnMouseEnter when it enters).
    platform::TNotifyEvent OnMouseExit;

    // State, for tests and painting.
    bool IsDown() const { return m_down; }
    bool IsCursorOnButton() const { return m_cursorOnButton; }
    int HotTrackStep() const { return m_hotTrackStep; }
    bool FadeRunning() const { return m_fade && !m_fade->Suspended(); }
    // The state the face is painted from right now.
    TFxFaceState FaceState() const;

protected:
    void Paint() override;
    platform::TWantedKeys WantedKeys() const override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void KeyUp(quint16 &key, platform::TShiftState shift) override;
    bool DialogKey(quint16 key, platform::TShiftState shift) override;
    bool DialogChar(QChar ch, platform::TShiftState shift) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void DoEnter() override;
    void DoExit() override;
    void EnabledChanged() override;

private:
    void DoClick();
    void FadeStep();
    void StopFade();
    bool CanAct() const;
    bool IsHot() const;

    QString m_caption;
    platform::TAlignment m_alignment = platform::taCenter;
    platform::TColor m_colorWhenDown = platform::clNone;
    platform::TColor m_hotTrackColor = platform::clNone;
    platform::TColor m_lightColor = platform::clWhite;
    platform::TColor m_shadowColor = platform::clGray;
    platform::TFont m_hotTrackFont;
    platform::TBitmap m_glyph;
    bool m_default = false;
    bool m_cancel = false;
    bool m_flat = false;
    bool m_useHotTrackFont = false;
    bool m_wordWrap = false;
    bool m_slowDecease = false;
    bool m_parentFont = true;
    TFxButtonKind m_kind = bkCustom;
    TFxButtonLayout m_layout = blGlyphLeft;
    TFxButtonStyle m_style = bsNormal;
    int m_modalResult = 0;
    int m_numGlyphs = 0;
    QPointer<platform::TPopupMenu> m_popupMenu;

    bool m_down = false;           // pressed look and pending click
    bool m_keyDown = false;        // Enter or Space went down on this button
    bool m_cursorOnButton = false;
    int m_hotTrackStep = 0;        // 0..8
    bool m_styleApplied = false; // the window attribute of the first style is set
    bool m_destroying = false;
    bool m_stoppingFade = false;
    std::unique_ptr<TFxFadeTimer> m_fade;
    int m_shortcutId = 0;
};
