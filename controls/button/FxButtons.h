#pragma once
// Shared types of the styled push button: styles, colour presets, kinds,
// the face painter and what drives the fading highlight.
//
// The face is painted from a plain state value (TFxFaceState) by
// DrawFxButton, so tests can paint any state on a recording canvas without
// a widget.

#include "platform/controls/CustomControl.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// Stored as one byte holding the ordinal.
enum TFxButtonStyle : std::uint8_t { bsNormal, bsEncarta, bsModern, bsOld, bsShape, bsQuicken };
enum TFxColorStyle : std::uint8_t {
    lcsCustom,
    lcsGold,
    lcsSleek,
    lcsBlue,
    lcsRed,
    lcsUltraFlat1,
    lcsUltraFlat2,
    lcsUltraFlatXP,
    lcsAqua,
    lcsDefault,
    lcsQuicken,
};
enum TFxButtonKind : std::uint8_t { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TFxButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Transparent colour of the button's own bitmaps and of the transparent
// styles' background.
constexpr platform::TColor FxMagenta = 0xFF00FF;

// The colours, flatness and style a colour preset sets.
struct TFxColorPreset {
    platform::TColor Color;
    platform::TColor LightColor;
    platform::TColor ShadowColor;
    platform::TColor ColorWhenDown;
    platform::TColor HotTrackColor;
    bool Flat;
    TFxButtonStyle Style;
    platform::TColor FontColor;
};

// The preset of a colour style other than lcsCustom (lcsCustom answers the
// lcsDefault row; the button never applies it).
const TFxColorPreset &FxColorPreset(TFxColorStyle style);

// What a kind other than bkCustom brings: its bitmap resource, caption and
// modal result.
struct TFxKindInfo {
    const char *Resource;
    const char *Caption;
    int ModalResult;
};
const TFxKindInfo &FxKindInfo(TFxButtonKind kind);

// Loads one of the button's bitmaps by resource name ("LBOK" ... "LBALL":
// two 18 x 18 images side by side, 18 x 19 for "LBALL"; "LBARROW": the
// 5 x 3 drop-down arrow). False for an unknown name.
bool LoadFxButtonBitmap(const QString &name, platform::TBitmap &bitmap);

// Everything the face painter reads.
struct TFxFaceState {
    int Width = 0;
    int Height = 0;
    TFxButtonStyle Style = bsNormal;
    bool Enabled = true;
    bool Pressed = false; // pressed look (only while enabled)
    bool Hot = false;     // mouse over the button, or focused
    bool Flat = false;
    bool WordWrap = false;
    bool HasPopupMenu = false;
    platform::TColor Color = platform::clBtnFace;
    platform::TColor LightColor = platform::clWhite;
    platform::TColor ShadowColor = platform::clGray;
    platform::TColor ColorWhenDown = platform::clNone;
    platform::TColor HotTrackColor = platform::clNone;
    int HotTrackStep = 0; // 0..8 eighths of HotTrackColor mixed in
    platform::TFont Font; // the working font (hot-track font already chosen)
    QString Caption;
    platform::TAlignment Alignment = platform::taCenter;
    TFxButtonLayout Layout = blGlyphLeft;
    const platform::TBitmap *Glyph = nullptr;
    int NumGlyphs = 0;
};

// Face colour: Color mixed with HotTrackColor by HotTrackStep, or
// ColorWhenDown while pressed (as a plain $00BBGGRR value).
platform::TColor FxFaceColor(const TFxFaceState &state);

// Which image of the glyph strip the face shows (1 normal, 2 disabled,
// 3 pressed, 4 hot).
int FxGlyphImage(const TFxFaceState &state);

// Where text and glyph go: computed once, used by painting and tests.
struct TFxContentLayout {
    QString Text;           // the caption, cut to fit unless word-wrapped
    int MaxWidth = 0;       // room for the text
    int TextWidth = 0;      // measured, word-broken in MaxWidth
    int TextHeight = 0;
    platform::TRect TextRect;
    platform::TPoint GlyphPos;
    int GlyphWidth = 0;
    int GlyphHeight = 0;
};
// The canvas's font must be the face's font (bold for a pressed bsEncarta).
TFxContentLayout FxContentLayout(platform::TCanvas &canvas, const TFxFaceState &state);

// Paints the face of a button of state.Width x state.Height on canvas.
void DrawFxButton(platform::TCanvas &canvas, const TFxFaceState &state);

// Paints a whole button as it appears on screen: the face in an
// off-screen bitmap (transparent for bsModern, bsShape and bsQuicken), the
// focus frame of the old style, the bitmap, then the focus rectangle.
void PaintFxButton(platform::TCanvas &target, TFxFaceState state, bool focused);

// What steps the fading highlight: it calls the step it was made with,
// every 30 ms on the UI thread, from Resume until Suspend. Stop ends it for
// good.
class TFxFadeTimer {
public:
    virtual ~TFxFadeTimer() = default;
    virtual void Resume() = 0;
    virtual void Suspend() = 0;
    virtual bool Suspended() const = 0;
    virtual void Stop() = 0;
};

using TFxFadeTimerFactory = std::function<std::unique_ptr<TFxFadeTimer>(std::function<void()> step)>;

// Makes the fade timer of a new button: one on the platform's timer service
// unless a test installed another factory. An empty factory restores it.
std::unique_ptr<TFxFadeTimer> CreateFxFadeTimer(std::function<void()> step);
TFxFadeTimerFactory SetFxFadeTimerFactory(TFxFadeTimerFactory factory);
