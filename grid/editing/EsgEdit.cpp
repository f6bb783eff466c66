/*
 * Provides an edit with a drop button inside its right edge, and a variant that shows a unit name
 * beside the button and picks units from a popup menu. TEsgEditBtn owns a TEsgEditButton, which
 * owns a TExtSpeedButton filling it. Releasing the left mouse button over the speed button fires
 * the holder's OnClick, which the edit turns into OnClickBtn, and F4 without Ctrl or Alt does the
 * same. The speed button paints in its holder's colours when ButtonColor is set, and otherwise
 * through the theme binding or its plain face. The edit reserves a right text margin for the
 * button and the unit, and TEsgUnitEditBtn draws the unit into that margin.
 */
#include "grid/editing/EsgEdit.h"

#include "grid/editing/EditBtnRules.h"
#include "grid/editing/EsgSpin.h"
#include "grid/markup/draw/ThemeBinding.h"

#include "platform/controls/InputState.h"
#include "platform/controls/Menus.h"

namespace grid {

using namespace platform;

// ---- TExtSpeedButton

TExtSpeedButton::TExtSpeedButton(QWidget *parent) : TSpeedButton(parent) { setMouseTracking(true); }

// The result is null when the parent is not an edit button, and Paint then falls back to the
// default drawing.
TEsgEditButton *TExtSpeedButton::Owner() const { return dynamic_cast<TEsgEditButton *>(parentWidget()); }

void TExtSpeedButton::MouseEnter()
{
    m_hot = true;
    Invalidate();
}

void TExtSpeedButton::MouseLeave()
{
    m_hot = false;
    Invalidate();
}

void TExtSpeedButton::Paint()
{
    TCanvas &c = Canvas();
    const TEsgEditButton *owner = Owner();
    // With no owner or no ButtonColor, the theme is tried first and then the plain face.
    if (!owner || owner->ButtonColor == clNone) {
        if (!PaintThemed(c))
            PaintFace(c);
        return;
    }
    // The down colours win over the hot ones. Each colour falls back on its own to the base face
    // or text colour when its variant is clNone.
    const bool down = State() == bsDown || State() == bsExclusive;
    TColor face = owner->ButtonColor;
    TColor text = owner->ButtonTextColor;
    if (down) {
        if (owner->ButtonColorDown != clNone)
            face = owner->ButtonColorDown;
        if (owner->ButtonTextColorDown != clNone)
            text = owner->ButtonTextColorDown;
    } else if (m_hot) {
        if (owner->ButtonColorHot != clNone)
            face = owner->ButtonColorHot;
        if (owner->ButtonTextColorHot != clNone)
            text = owner->ButtonTextColorHot;
    }
    const TRect r(0, 0, width(), height());
    c.Brush = TBrush{face, bsSolid};
    c.FillRect(r);
    if (owner->ButtonBorderColor != clNone) {
        c.Brush = TBrush{owner->ButtonBorderColor, bsSolid};
        c.FrameRect(r);
    }
    // While down, the caption moves 1 px right and down.
    const int shift = down ? 1 : 0;
    TFont font = Font();
    // With no text colour set, the caption is black.
    font.SetColor(text == clNone ? clBlack : text);
    c.Font = font;
    c.Brush.Style = bsClear;
    TRect textRect(shift, shift, r.Right + shift, r.Bottom + shift);
    c.DrawText(Caption(), textRect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    c.Brush.Style = bsSolid;
}

bool TExtSpeedButton::PaintThemed(TCanvas &c)
{
    TThemeBinding &theme = ExtXPVS();
    // The theme is used only with m_isWinXP and a loaded, active theme. Any missing piece answers
    // false, and the caller paints the plain face.
    if (!m_isWinXP || !theme.Loaded() || !theme.OpenThemeData || !theme.IsThemeActive || !theme.IsThemeActive())
        return false;
    QWidget *window = parentWidget() ? parentWidget() : this;
    const platform::HTHEME button = theme.OpenThemeData(window, QStringLiteral("button"));
    if (!button)
        return false;
    const bool down = State() == bsDown || State() == bsExclusive;
    const TRect r(0, 0, width(), height());
    // Part 1 is drawn, in state 3 while down, 2 while hot and 1 otherwise.
    theme.DrawThemeBackground(button, c, 1, down ? 3 : m_hot ? 2 : 1, r, nullptr);
    theme.CloseThemeData(button);
    // The caption in black over the theme's face, one pixel on while down.
    const int shift = down ? 1 : 0;
    TFont font = Font();
    font.SetColor(clBlack);
    c.Font = font;
    c.Brush.Style = bsClear;
    TRect textRect(shift, shift, r.Right + shift, r.Bottom + shift);
    c.DrawText(Caption(), textRect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    c.Brush.Style = bsSolid;
    return true;
}

// ---- TEsgEditButton

TEsgEditButton::TEsgEditButton(QWidget *parent) : TCustomControl(parent)
{
    // The holder never takes the focus; a click hands it to the focus control.
    setFocusPolicy(Qt::NoFocus);
    m_button = new TExtSpeedButton(this);
    m_button->OnMouseUp = [this](TObject *, TMouseButton button, TShiftState, int x, int y) {
        Released(button, x, y);
    };
    // After the default size is set, Resize makes the speed button fill the holder.
    resize(20, 25);
    Resize();
}

void TEsgEditButton::Resize() { m_button->setGeometry(0, 0, width(), height()); }

void TEsgEditButton::Released(TMouseButton button, int x, int y)
{
    // Only a left release inside the speed button counts, so a press dragged off the button fires
    // nothing.
    if (button != mbLeft || !m_button->rect().contains(x, y))
        return;
    if (OnClick)
        OnClick(this);
    QWidget *target = m_focusControl ? m_focusControl.data() : this;
    // Without a focus control the target is the holder, whose NoFocus policy means no focus moves.
    if (target->focusPolicy() != Qt::NoFocus && target->isEnabled() && target->isVisible() && !target->hasFocus())
        target->setFocus(Qt::MouseFocusReason);
}

// ---- TEsgEditBtn

TEsgEditBtn::TEsgEditBtn(QWidget *parent) : TCustomMaskEdit(parent)
{
    m_button = new TEsgEditButton(this);
    m_button->resize(18, 18);
    m_button->SetFocusControl(this);
    m_button->OnClick = [this](TObject *sender) { ButtonClick(sender); };
    SetText(QStringLiteral("0"));
    LayoutButton();
}

void TEsgEditBtn::LayoutButton()
{
    // The button stays at the right edge at full height and keeps its width.
    m_button->setGeometry(width() - m_button->width(), 0, m_button->width(), height());
    // Three pixels more between the text and a unit.
    const int unit = m_unitSize > 0 ? m_unitSize + 3 : 0;
    // The right margin is the button, plus the unit and 3 px when there is a unit, plus 2. With a
    // button of 18 and a unit of 20, that is 18 + 23 + 2 = 43.
    setTextMargins(0, 0, m_button->width() + unit + 2, 0);
}

void TEsgEditBtn::Resize()
{
    TCustomMaskEdit::Resize();
    // Lower than the text needs: raised (the next resize lays it out).
    if (const int least = MinHeight(); height() < least) {
        resize(width(), least);
        return;
    }
    LayoutButton();
}

int TEsgEditBtn::MinHeight() const { return EditFontMinHeight(font()); }

// A bigger font may need more height than the edit has.
void TEsgEditBtn::FontChanged()
{
    TCustomMaskEdit::FontChanged();
    if (height() < MinHeight())
        resize(width(), MinHeight());
}

void TEsgEditBtn::SetButtonWidth(int value)
{
    m_button->resize(value, m_button->height());
    LayoutButton();
}

void TEsgEditBtn::SetUnitSize(int value)
{
    m_unitSize = value;
    LayoutButton();
    update();
}

void TEsgEditBtn::SetRightAlign(bool value)
{
    m_rightAlign = value;
    setAlignment((value ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TEsgEditBtn::ButtonClick(TObject *sender)
{
    Q_UNUSED(sender)
    if (OnClickBtn)
        OnClickBtn(this);
}

void TEsgEditBtn::KeyDown(quint16 &key, TShiftState shift)
{
    TCustomMaskEdit::KeyDown(key, shift);
    if (key == VK_F4) {
        // F4 opens the button only when neither the event's shift state nor the live keyboard has
        // Ctrl or Alt.
        const TShiftState live = InputState().KeyboardShift();
        if (!live.Contains(ssCtrl) && !live.Contains(ssAlt) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt))
            ButtonClick(this);
    }
}

void TEsgEditBtn::WMChar(QChar &ch)
{
    // With the editor disabled, typed characters are dropped, while the button still works.
    if (!m_editorEnabled) {
        ch = QChar();
        return;
    }
    TCustomMaskEdit::WMChar(ch);
}

void TEsgEditBtn::CutToClipboard()
{
    // Cut and paste need an enabled editor that is not read-only.
    if (m_editorEnabled && !ReadOnly())
        TCustomMaskEdit::CutToClipboard();
}

void TEsgEditBtn::PasteFromClipboard()
{
    if (m_editorEnabled && !ReadOnly())
        TCustomMaskEdit::PasteFromClipboard();
}

// ---- TEsgUnitEditBtn

TEsgUnitEditBtn::TEsgUnitEditBtn(QWidget *parent) : TEsgEditBtn(parent)
{
    SetPaintOverNative(true);
    SetUnitSize(20);
    SetRightAlign(true);
}

void TEsgUnitEditBtn::SetUnitID(const QString &value)
{
    m_unitID = value;
    update();
}

void TEsgUnitEditBtn::SetTextAndUnit(const QString &value)
{
    QString number;
    QString unit;
    // A value that does not split against m_units leaves both the text and the unit unchanged.
    if (!SplitUnit(value, m_units, number, unit))
        return;
    SetText(number);
    SetUnitID(unit);
}

void TEsgUnitEditBtn::ButtonClick(TObject *sender)
{
    TEsgEditBtn::ButtonClick(sender);
    // OnClickBtn fires first; the menu appears only when there are units.
    if (m_units.isEmpty())
        return;
    // Under the button, from the edit's client point (width - 15, height).
    const QPoint at = mapToGlobal(QPoint(width() - 15, height()));
    UnitChosen(TrackPopupMenu(this, m_units, at));
}

void TEsgUnitEditBtn::UnitChosen(int index)
{
    // An index outside the list, such as a negative one, changes nothing.
    if (index < 0 || index >= m_units.size())
        return;
    // The unit is always set and repainted, but OnUnitChanged fires only for a different unit.
    const bool changed = m_unitID != m_units[index];
    SetUnitID(m_units[index]);
    if (changed && OnUnitChanged)
        OnUnitChanged(this, m_unitID);
}

void TEsgUnitEditBtn::Paint()
{
    TCanvas &c = Canvas();
    // The unit is drawn in a UnitSize-wide box that ends ButtonWidth + 3 px from the right, inside
    // the reserved margin. With width 100 and a button of 18, the box spans 59 to 79.
    const int right = width() - (ButtonWidth() + 3);
    TFont font = Font();
    font.SetColor(clWindowText);
    c.Font = font;
    c.Brush.Style = bsClear;
    TRect unitRect(right - UnitSize(), 2, right, height());
    c.DrawText(m_unitID, unitRect, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
    c.Brush.Style = bsSolid;
}

} // namespace grid
