#pragma once
// The flat push button that has no focus of its own (a speed button):
// up, held down by the mouse, disabled, or latched down (exclusive), with
// an optional glyph and caption.
//
// Its own painting (PaintFace): a raised three-dimensional frame, sunken
// while down (unless Flat, where only a down button shows a frame); the
// glyph and the caption centred, the glyph before the caption; both move
// one pixel right and down while down; disabled, the caption is greyed and
// the glyph's disabled image (the second of NumGlyphs, else a grey copy)
// is shown.
//
// Mouse: a left press shows it down; moving off shows it up again, moving
// back down; a left release over it fires OnClick. OnMouseUp hears every
// release (any button, anywhere) after the button's own handling.

#include "platform/controls/CustomControl.h"
#include "platform/graphics/Bitmap.h"

#include <functional>

namespace platform {

enum TButtonState : std::uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

using TMouseEvent = std::function<void(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

class TSpeedButton : public TCustomControl {
public:
    explicit TSpeedButton(QWidget *parent = nullptr);

    TButtonState State() const { return m_state; }
    bool Flat() const { return m_flat; }
    void SetFlat(bool value);
    TBitmap &Glyph() { return m_glyph; }
    const TBitmap &Glyph() const { return m_glyph; }
    void SetGlyph(const TBitmap &value);
    // How many images the glyph holds side by side (1 to 4: up, disabled,
    // down, latched).
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);

    TMouseEvent OnMouseUp;

protected:
    void Paint() override;
    // The default face (see above) over the client rectangle.
    void PaintFace(TCanvas &canvas);
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void EnabledChanged() override;

    TButtonState m_state = bsUp;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    bool m_flat = false;
    bool m_dragging = false;
    TBitmap m_glyph;
    int m_numGlyphs = 1;
    QString m_caption;
};

} // namespace platform
