/*
 * A self-drawn check box control. LayoutExtCheckBox places the 14-pixel box and the caption for a
 * size, alignment and vertical layout; Paint uses it to draw the background, the style's check
 * indicator and the caption. Mouse presses and the space key set a pressed flag, and a press
 * completed over the control goes to ClickToggle, which toggles unless read-only and then fires
 * OnClick. State, press and hover changes repaint only the strip that holds the box.
 */
#include "grid/core/ExtCheckBox.h"

#include "platform/controls/Keys.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace grid {

using platform::TRect;

TExtCheckBoxLayout LayoutExtCheckBox(int width, int height, platform::TAlignment alignment, TTextLayout vertAlign)
{
    TExtCheckBoxLayout layout;
    const bool right = alignment == platform::taRightJustify;
    // Right-aligned, the 14-pixel box ends one pixel short of the right edge.
    const int x = right ? width - 15 : 0;
    int y = 4;
    // Example with height 20: top gives y 4, centre 20/2-6 = 4, bottom 20-14 = 6.
    if (vertAlign == tlCenter)
        y = height / 2 - 6;
    else if (vertAlign == tlBottom)
        y = height - 14;
    layout.Box = TRect(x, y, x + 14, y + 14);
    // Example with width 98, left-aligned: caption left 0+9+6 = 15, top 4; right-aligned: left 6,
    // right 89.
    TRect caption(0, 0, width, height);
    if (right)
        caption.Right -= 9;
    else
        caption.Left += 9;
    caption.Top += 4;
    caption.Left += 6;
    layout.Caption = caption;
    return layout;
}

TExtCheckBox::TExtCheckBox(QWidget *parent) : TCustomControl(parent)
{
    setGeometry(0, 0, 98, 20);
    setFocusPolicy(Qt::StrongFocus);
    m_clickFromMouse = false; // clicks come from MouseUp's own rules
}

void TExtCheckBox::SetCaption(const QString &value)
{
    m_caption = value;
    update();
}

void TExtCheckBox::SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }

void TExtCheckBox::SetState(TCheckBoxState value)
{
    // An equal state returns without a repaint.
    if (m_state == value)
        return;
    m_state = value;
    RepaintBox();
}

void TExtCheckBox::RepaintBox()
{
    // Only the strip of the box changes.
    const int x = m_alignment == platform::taRightJustify ? width() - 20 : 0;
    update(QRect(x, 0, 20, height()));
}

void TExtCheckBox::SetAlignment(platform::TAlignment value)
{
    // Every alignment but right, centre included, is stored as left.
    m_alignment = value == platform::taRightJustify ? platform::taRightJustify : platform::taLeftJustify;
    update();
}

void TExtCheckBox::SetButtonVertAlign(TTextLayout value)
{
    m_vertAlign = value;
    update();
}

void TExtCheckBox::SetEllipsis(bool value)
{
    m_ellipsis = value;
    update();
}

void TExtCheckBox::SetTransparent(bool value)
{
    m_transparent = value;
    update();
}

void TExtCheckBox::Toggle()
{
    // Read-only blocks the toggle only; ClickToggle still fires OnClick.
    if (!m_readOnly)
        SetChecked(!Checked());
}

void TExtCheckBox::ClickToggle()
{
    Toggle();
    if (OnClick)
        OnClick(this);
}

void TExtCheckBox::Paint()
{
    platform::TCanvas &canvas = Canvas();
    canvas.Font = Font();
    if (!m_transparent) {
        // clDefault is painted as the button face colour.
        canvas.Brush.Color = Color() == platform::clDefault ? platform::clBtnFace : Color();
        canvas.Brush.Style = platform::bsSolid;
        canvas.FillRect(TRect(0, 0, width(), height()));
    }
    const TExtCheckBoxLayout layout = LayoutExtCheckBox(width(), height(), m_alignment, m_vertAlign);
    // Without a painter the indicator is skipped, but the caption is still drawn.
    if (QPainter *painter = canvas.Handle()) {
        QStyleOptionButton option;
        option.rect = QRect(layout.Box.Left, layout.Box.Top, 14, 14);
        option.state = isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
        option.state |= m_state == cbChecked ? QStyle::State_On
                        : m_state == cbGrayed ? QStyle::State_NoChange
                                              : QStyle::State_Off;
        if (m_down)
            option.state |= QStyle::State_Sunken;
        if (m_hot)
            option.state |= QStyle::State_MouseOver;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);
    }
    TRect caption = layout.Caption;
    unsigned flags = platform::DT_SINGLELINE | platform::DT_LEFT;
    if (m_ellipsis)
        flags |= platform::DT_END_ELLIPSIS;
    canvas.Brush.Style = platform::bsClear;
    // Disabled: the caption is drawn white one pixel down and right, then grey on top, giving an
    // engraved look.
    if (!isEnabled()) {
        TRect light(caption.Left + 1, caption.Top + 1, caption.Right + 1, caption.Bottom + 1);
        canvas.Font.SetColor(platform::clWhite);
        canvas.DrawText(m_caption, light, flags);
        canvas.Font.SetColor(0x808080);
    }
    canvas.DrawText(m_caption, caption, flags);
    if (hasFocus()) {
        TRect extent = caption;
        // DT_CALCRECT only measures the caption into extent, so the focus rectangle hugs the text.
        canvas.DrawText(m_caption, extent, flags | platform::DT_CALCRECT);
        canvas.DrawFocusRect(TRect(extent.Left - 2, extent.Top, extent.Right + 1, extent.Bottom + 1));
    }
    // Leaves the canvas brush solid again after the clear-brush text.
    canvas.Brush.Style = platform::bsSolid;
}

void TExtCheckBox::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y)
{
    Q_UNUSED(shift)
    Q_UNUSED(x)
    Q_UNUSED(y)
    if (button != platform::mbLeft)
        return;
    // A press takes the focus if the control can have it.
    if (!hasFocus() && CanFocus())
        SetFocus();
    m_mouseDown = true;
    m_down = true;
    RepaintBox();
}

void TExtCheckBox::MouseMove(platform::TShiftState shift, int x, int y)
{
    Q_UNUSED(shift)
    if (m_mouseDown) {
        // The bounds are inclusive, so x equal to width still counts as inside.
        const bool inside = x >= 0 && x <= width() && y >= 0 && y <= height();
        if (inside != m_down) {
            m_down = inside;
            RepaintBox();
        }
    }
}

void TExtCheckBox::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y)
{
    Q_UNUSED(shift)
    if (button != platform::mbLeft || !m_mouseDown)
        return;
    // A click needs the press begun here, the pointer still over the control at release and the
    // pressed flag still set.
    m_mouseDown = false;
    const bool pressed = m_down;
    m_down = false;
    const bool inside = x >= 0 && x <= width() && y >= 0 && y <= height();
    if (inside && pressed)
        ClickToggle();
    RepaintBox();
}

void TExtCheckBox::MouseEnter()
{
    m_hot = true;
    RepaintBox();
    // The base handlers still run after the hover state is updated.
    TCustomControl::MouseEnter();
}

void TExtCheckBox::MouseLeave()
{
    m_hot = false;
    RepaintBox();
    TCustomControl::MouseLeave();
}

void TExtCheckBox::KeyDown(quint16 &key, platform::TShiftState shift)
{
    if (key == platform::VK_SPACE) {
        m_down = true;
        RepaintBox();
        // Clearing the key stops it going on; the toggle waits for the key-up.
        key = 0;
        return;
    }
    if (key == platform::VK_RETURN && m_returnIsTab) {
        key = 0;
        // With m_returnIsTab, Enter is swallowed and a Tab is posted in its place.
        PostKeyDown(platform::VK_TAB, shift);
        return;
    }
    TCustomControl::KeyDown(key, shift);
}

void TExtCheckBox::KeyUp(quint16 &key, platform::TShiftState shift)
{
    // Only a space that was pressed while this control set the pressed flag toggles.
    if (key == platform::VK_SPACE && m_down) {
        m_down = false;
        key = 0;
        ClickToggle();
        return;
    }
    TCustomControl::KeyUp(key, shift);
}

bool TExtCheckBox::DialogChar(QChar ch, platform::TShiftState shift)
{
    Q_UNUSED(shift)
    if (!platform::IsAccel(ch, m_caption) || !CanFocus())
        return false;
    // Focus is taken only with tab focus, but the toggle happens either way.
    if (focusPolicy() & Qt::TabFocus)
        SetFocus();
    ClickToggle();
    return true;
}

} // namespace grid
