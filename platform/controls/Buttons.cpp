/*
 * Implements a speed button that never takes focus. A left-button press starts a drag that shows
 * the button down while the pointer is inside. The face is painted as a push-button frame or a
 * flat fill, with a glyph-strip slice and the caption centred together. State changes only
 * invalidate or repaint.
 */
#include "platform/controls/Buttons.h"

#include "platform/controls/StdCtrls.h"
#include "platform/graphics/FrameControl.h"

#include <algorithm>

namespace platform {

TSpeedButton::TSpeedButton(QWidget *parent) : TCustomControl(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(23, 22);
}

void TSpeedButton::SetFlat(bool value)
{
    if (value == m_flat)
        return;
    m_flat = value;
    Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap &value)
{
    m_glyph.Assign(value);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value)
{
    // Clamped to 1..4 because PaintFace divides the strip width by this count and picks one of
    // four state images.
    value = std::clamp(value, 1, 4);
    if (value == m_numGlyphs)
        return;
    m_numGlyphs = value;
    Invalidate();
}

void TSpeedButton::SetCaption(const QString &value)
{
    if (value == m_caption)
        return;
    m_caption = value;
    Invalidate();
}

void TSpeedButton::EnabledChanged()
{
    m_state = isEnabled() ? bsUp : bsDisabled;
    // Enabling or disabling cancels any drag in progress.
    m_dragging = false;
    Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState, int, int)
{
    if (button != mbLeft || !isEnabled())
        return;
    m_dragging = true;
    m_state = bsDown;
    Repaint();
}

void TSpeedButton::MouseMove(TShiftState, int x, int y)
{
    if (!m_dragging)
        return;
    // During a drag, leaving the button shows it up and coming back shows it down.
    const TButtonState state = Inside(x, y) ? bsDown : bsUp;
    if (state != m_state) {
        m_state = state;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && m_dragging) {
        m_dragging = false;
        m_state = isEnabled() ? bsUp : bsDisabled;
        Invalidate();
    }
    // OnMouseUp fires for any button, with or without a drag.
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TSpeedButton::Paint() { PaintFace(Canvas()); }

void TSpeedButton::PaintFace(TCanvas &c)
{
    TRect r(0, 0, width(), height());
    // bsExclusive (latched) draws as pressed.
    const bool down = m_state == bsDown || m_state == bsExclusive;
    if (!m_flat) {
        TRect face = r;
        DrawFrameControl(c, face, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (down ? unsigned(DFCS_PUSHED) : 0u));
    } else {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clBtnFace;
        c.FillRect(r);
        if (down)
            DrawEdge(c, r, BDR_SUNKENOUTER, BF_RECT);
    }
    const int shift = down ? 1 : 0;
    // The glyph's image for the state: up, disabled, down, latched.
    QImage glyph;
    if (!m_glyph.Empty()) {
        // The strip is split evenly. Example: 64 pixels with 4 glyphs gives 16 each, so down uses
        // x 32..47.
        const int w = m_glyph.Width() / m_numGlyphs;
        int index = 0;
        if (m_state == bsDisabled)
            index = 1;
        else if (m_state == bsDown)
            index = 2;
        else if (m_state == bsExclusive)
            index = 3;
        // States without their own image fall back to the first. Example: with 2 glyphs, bsDown
        // (index 2) uses 0.
        if (index >= m_numGlyphs)
            index = 0;
        glyph = m_glyph.Image().copy(index * w, 0, w, m_glyph.Height());
        // With a single image, a disabled button shows a greyed copy of it.
        if (m_state == bsDisabled && m_numGlyphs < 2)
            glyph = glyph.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32);
    }
    c.Font = Font();
    const int textWidth = m_caption.isEmpty() ? 0 : c.TextWidth(StripAccelerators(m_caption));
    // The 4-pixel gap appears only when both a glyph and text are drawn.
    const int gap = (!glyph.isNull() && textWidth > 0) ? 4 : 0;
    const int total = (glyph.isNull() ? 0 : glyph.width()) + gap + textWidth;
    // Example: width 23, a 16-pixel glyph and no text give x = (23-16)/2 = 3, or 4 when down.
    int x = (r.Width() - total) / 2 + shift;
    if (!glyph.isNull()) {
        c.DrawImage(x, (r.Height() - glyph.height()) / 2 + shift, glyph);
        x += glyph.width() + gap;
    }
    if (textWidth > 0) {
        TRect text(x, shift, x + textWidth, r.Bottom + shift);
        // A clear brush draws the text over the face without filling its background; the brush is
        // set back to solid afterwards.
        c.Brush.Style = bsClear;
        TFont font = Font();
        if (m_state == bsDisabled)
            font.SetColor(clGrayText);
        c.Font = font;
        c.DrawText(m_caption, text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        c.Brush.Style = bsSolid;
    }
}

} // namespace platform
