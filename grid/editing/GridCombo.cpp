/*
 * Implements a self-painted combo box and the grid's in-cell combo editor built on it.
 * TEsgCustomCombo paints over the native combo only when OwnLook finds a look setting that needs
 * it: Paint draws the drop button, then the border, and a flat combo with no frame colour gets
 * PaintFlatFrame and PaintButtonSurround. MouseMove keeps m_buttonHover, which picks the button's
 * colours and theme state. TGridCombo sends keys through its editor wrapper and the grid: KeyDown
 * commits, cancels, tabs or leaves the cell, and KeyUp runs the typed-prefix completion in
 * DoChange. DoExit writes the value into the current cell unless the focus only moved into the
 * combo's own list or the edit was cancelled.
 */
#include "grid/editing/GridCombo.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditSession.h"
#include "grid/markup/draw/ThemeBinding.h"

#include "platform/controls/InputState.h"
#include "platform/core/Property.h"
#include "platform/graphics/FrameControl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace grid {

using namespace platform;

// w is updated inside the loop, so each later item is tested against the widened width. Example:
// comboWidth 100, widths {90, 120}, scrolled: 90 > 75 gives 115, then 120 > 90 gives 145; not
// scrolled: 90 passes and 120 > 95 gives 128.
int DropDownWidthFor(int comboWidth, const std::vector<int> &itemWidths, int dropDownCount)
{
    int w = comboWidth;
    // Exactly dropDownCount items counts as not scrolled.
    const bool scrolled = static_cast<int>(itemWidths.size()) > dropDownCount;
    for (int tw : itemWidths) {
        // Room for the list's scroll bar, or a small margin.
        if (scrolled && tw > w - 25)
            w = tw + 25;
        else if (!scrolled && tw > w - 5)
            w = tw + 8;
    }
    return w;
}

// The order of the tests decides the result. Disabled beats everything, and a held button with the
// list open is pressed. A held button with the list closed is normal, even when the pointer is
// over the button.
TComboButtonState ComboButtonState(bool enabled, bool mouseDown, bool dropped, bool hover)
{
    if (!enabled)
        return cbsDisabled;
    if (mouseDown && dropped)
        return cbsPressed;
    if (mouseDown || !hover || dropped)
        return cbsNormal;
    return cbsHot;
}

// ---- TEsgCustomCombo

TEsgCustomCombo::TEsgCustomCombo(QWidget *parent) : TCustomComboBox(parent)
{
    SetPaintOverNative(true);
    setMouseTracking(true);
}

// With IsVista and no ButtonColor the platform paints everything, even when flat or border colours
// are set.
bool TEsgCustomCombo::OwnLook() const
{
    if (m_isVista && ButtonColor == clNone)
        return false;
    return m_flat || ButtonColor != clNone || m_borderColor != clNone ||
           (m_focusBorderColor != clNone && hasFocus()) || (!isEnabled() && !m_disabledBorder && Themed());
}

void TEsgCustomCombo::Paint()
{
    if (!OwnLook())
        return;
    TCanvas &canvas = Canvas();
    // The border is drawn after the button, so the frame stays on top where the two meet.
    PaintButton(canvas);
    PaintBorder(canvas);
}

bool TEsgCustomCombo::Themed() const
{
    TThemeBinding &theme = ExtXPVS();
    // The binding's function pointers are checked before IsThemeActive is called through one of
    // them.
    return m_isWinXP && theme.Loaded() && theme.OpenThemeData && theme.IsThemeActive && theme.IsThemeActive();
}

bool TEsgCustomCombo::Hot() const { return underMouse() || hasFocus(); }

void TEsgCustomCombo::PaintButton(TCanvas &canvas)
{
    const TShiftState buttons = InputState().MouseButtons();
    if (ButtonColor == clNone && Themed()) {
        TThemeBinding &theme = ExtXPVS();
        // The themed button starts 3 pixels inside the button width and keeps the 1-pixel frame.
        const TRect r(width() - m_buttonWidth + 3, 1, width() - 1, height() - 1);
        const platform::HTHEME combo = theme.OpenThemeData(this, QStringLiteral("combobox"));
        // If the theme data cannot be opened, painting falls through to the classic or coloured
        // button below.
        if (combo) {
            // Here either mouse button counts as down; the coloured path below counts only the
            // left button, or an open list.
            const bool mouseDown = buttons.Contains(ssLeft) || buttons.Contains(ssRight);
            theme.DrawThemeBackground(combo, canvas, 1,
                                      ComboButtonState(isEnabled(), mouseDown, DroppedDown(), m_buttonHover), r,
                                      nullptr);
            theme.CloseThemeData(combo);
            return;
        }
    }
    TRect r(width() - m_buttonWidth, 1, width() - 1, height() - 1);
    if (ButtonColor == clNone) {
        // The classic flat combo button, greyed when disabled.
        r.Top += 1;
        r.Bottom -= 1;
        DrawFrameControl(canvas, r, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (isEnabled() ? unsigned(DFCS_FLAT) : unsigned(DFCS_INACTIVE)));
        return;
    }
    const bool down = buttons.Contains(ssLeft) || DroppedDown();
    TColor face = ButtonColor;
    TColor text = down && ButtonTextColorDown != clNone ? ButtonTextColorDown : ButtonTextColor;
    // The face changes only while the pointer is over the button, and the down colour wins over
    // the hot colour.
    if (m_buttonHover) {
        if (down && ButtonColorDown != clNone)
            face = ButtonColorDown;
        else if (ButtonColorHot != clNone)
            face = ButtonColorHot;
    }
    if (text == clNone)
        text = clBlack;
    canvas.Brush = TBrush{face, platform::bsSolid};
    canvas.FillRect(r);
    if (ButtonBorderColor != clNone) {
        canvas.Pen = TPen{ButtonBorderColor, 1, platform::psSolid};
        canvas.MoveTo(r.Left, r.Top);
        canvas.LineTo(r.Left, r.Bottom);
    }
    // Centres a 7 by 4 arrow in the button. Example: width 100, height 20, button 18 gives r =
    // (82,1)-(99,19), x = 82 + 5 = 87, y = 1 + 7 = 8, and the triangle (87,8), (93,8), (90,11).
    const int x = r.Left + (r.Right - r.Left - 7) / 2;
    const int y = r.Top + (r.Bottom - r.Top - 4) / 2;
    canvas.Pen = TPen{text, 1, platform::psSolid};
    canvas.Brush = TBrush{text, platform::bsSolid};
    canvas.Polygon({TPoint(x, y), TPoint(x + 6, y), TPoint(x + 3, y + 3)});
}

void TEsgCustomCombo::SetDisabledBorder(bool value)
{
    if (platform::SetIfChanged(m_disabledBorder, value))
        update();
}

void TEsgCustomCombo::PaintBorder(TCanvas &canvas)
{
    // This case returns before any border or focus colour is looked at.
    if (!isEnabled() && !m_disabledBorder && Themed()) {
        canvas.Brush = TBrush{0xB99D7F, platform::bsSolid};
        canvas.FrameRect(TRect(0, 0, width(), height()));
        return;
    }
    TColor frame = m_borderColor;
    // With only a focus colour set, an unfocused combo draws no frame. A focused combo with a
    // focus colour uses it over the border colour. With neither colour set, frame stays clNone and
    // the flat path below runs.
    if (frame == clNone || (hasFocus() && m_focusBorderColor != clNone)) {
        // The focus border colour frames a focused combo only.
        if (m_focusBorderColor != clNone && !hasFocus())
            return;
        frame = m_focusBorderColor;
    }
    if (frame != clNone) {
        canvas.Brush = TBrush{frame, platform::bsSolid};
        canvas.FrameRect(TRect(0, 0, width(), height()));
        // The flat line runs along the bottom edge and stops short of the drop button.
        if (m_flat && m_flatLineColor != clNone) {
            canvas.Pen = TPen{m_flatLineColor, 1, platform::psSolid};
            canvas.MoveTo(0, height() - 1);
            canvas.LineTo(width() - m_buttonWidth - 1, height() - 1);
        }
        return;
    }
    // A combo that is not flat and has no frame colour keeps the native frame.
    if (!m_flat)
        return;
    PaintFlatFrame(canvas);
    PaintButtonSurround(canvas);
}

void TEsgCustomCombo::PaintFlatFrame(TCanvas &canvas)
{
    // Without frame colours the frame is drawn in the colours around it:
    // the parent's and the combo's own, so that a flat combo sits level in
    // its parent; the focus frame sinks it while it is hot.
    const bool focusFrame = m_focusBorder && Hot();
    const QWidget *parent = parentWidget();
    const TColor outer = focusFrame ? clBtnFace
                         : parent   ? QColorToColor(parent->palette().color(parent->backgroundRole()))
                                    : clBtnFace;
    const TColor inner = QColorToColor(palette().color(QPalette::Base));
    const auto frameIn = [&canvas](const TRect &r, TColor colour) {
        canvas.Brush = TBrush{colour, platform::bsSolid};
        canvas.FrameRect(r);
    };
    TRect r(0, 0, width(), height());
    if (focusFrame) {
        // With BF_ADJUST, DrawEdge returns the rectangle shrunk inside the sunken edge, so the
        // next frames nest within it.
        r = DrawEdge(canvas, r, BDR_SUNKENOUTER, BF_RECT | platform::BF_ADJUST);
        frameIn(r, outer);
        r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        frameIn(r, inner);
    } else {
        frameIn(r, outer);
        // The text part framed on its own: the button keeps its own edges.
        r = TRect(r.Left + 1, r.Top + 1, r.Right - 1 - m_buttonWidth, r.Bottom - 1);
        frameIn(r, outer);
        r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        frameIn(r, inner);
    }
    if (m_flatLineColor != clNone) {
        canvas.Pen = TPen{m_flatLineColor, 1, platform::psSolid};
        canvas.MoveTo(0, height() - 1);
        canvas.LineTo(width() - m_buttonWidth - 1, height() - 1);
    }
}

void TEsgCustomCombo::PaintButtonSurround(TCanvas &canvas)
{
    // The theme draws its own button; the classic one stands in a face
    // coloured ring while the combo is not hot, so that it looks flat.
    if ((m_isWinXP && Themed()) || Hot())
        return;
    const int w = width();
    const int h = height();
    // ring is the band around the button and keep is the area 4 pixels in. The four fills paint
    // the top, bottom, left and right strips between them and leave keep untouched.
    const TRect ring(w - m_buttonWidth, 3, w - 3, h - 3);
    const TRect keep(w - m_buttonWidth + 4, 4, w - 4, h - 4);
    canvas.Brush = TBrush{clBtnFace, platform::bsSolid};
    canvas.FillRect(TRect(ring.Left, ring.Top, ring.Right, keep.Top));
    canvas.FillRect(TRect(ring.Left, keep.Bottom, ring.Right, ring.Bottom));
    canvas.FillRect(TRect(ring.Left, keep.Top, keep.Left, keep.Bottom));
    canvas.FillRect(TRect(keep.Right, keep.Top, ring.Right, keep.Bottom));
}

void TEsgCustomCombo::MouseMove(TShiftState shift, int x, int y)
{
    TCustomComboBox::MouseMove(shift, x, y);
    // The test is strict, so the column at width() - m_buttonWidth is not part of the button.
    const bool hover = x > width() - m_buttonWidth && x < width();
    // Repaints only when the hover state flips, not on every move.
    if (hover != m_buttonHover) {
        m_buttonHover = hover;
        update();
    }
}

void TEsgCustomCombo::MouseEnter()
{
    TCustomComboBox::MouseEnter();
    if (!isEnabled())
        return;
    // A combo with no window also takes the focus.
    if (m_autoFocus && (!window() || window()->isActiveWindow()))
        setFocus(Qt::MouseFocusReason);
    // The hot look (focus frame, themed button) follows the pointer.
    update();
}

void TEsgCustomCombo::MouseLeave()
{
    TCustomComboBox::MouseLeave();
    m_buttonHover = false;
    update();
}

// m_label is a QPointer, so it is null if the parent deleted the label first, and deleting null
// does nothing.
TEsgCustomCombo::~TEsgCustomCombo() { delete m_label; }

void TEsgCustomCombo::SetFlat(bool value)
{
    if (m_flat == value)
        return;
    m_flat = value;
    // A flat combo turns off Qt's native frame and draws its own.
    setFrame(!value);
    update();
}

void TEsgCustomCombo::SetEtched(bool value)
{
    if (platform::SetIfChanged(m_etched, value))
        update();
}

void TEsgCustomCombo::SetButtonWidth(int value)
{
    // Values out of range are dropped without a repaint.
    if (value < 14 || value > 32)
        return;
    m_buttonWidth = value;
    update();
}

void TEsgCustomCombo::SetBorderColor(TColor value)
{
    if (m_borderColor == value)
        return;
    m_borderColor = value;
    update();
}

void TEsgCustomCombo::SetFocusBorderColor(TColor value)
{
    if (platform::SetIfChanged(m_focusBorderColor, value))
        update();
}

void TEsgCustomCombo::SetFlatLineColor(TColor value)
{
    if (platform::SetIfChanged(m_flatLineColor, value))
        update();
}

void TEsgCustomCombo::SetColor(TColor value)
{
    // m_color is kept so that DoExit and re-enabling a flat combo can restore it after a focus or
    // parent colour.
    m_color = value;
    ApplyColor(value);
}

void TEsgCustomCombo::ApplyColor(TColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, ColorToQColor(color));
    p.setColor(QPalette::Button, ColorToQColor(color));
    setPalette(p);
}

void TEsgCustomCombo::SelectItem(const QString &text)
{
    const int index = IndexOf(text);
    if (index >= 0)
        SetItemIndex(index);
}

QString TEsgCustomCombo::LabelCaption() const { return m_label ? m_label->text() : QString(); }

void TEsgCustomCombo::SetLabelCaption(const QString &value)
{
    if (!m_label) {
        // Created on first use and parented to the combo's parent, so the label can sit outside
        // the combo.
        m_label = new QLabel(parentWidget());
        m_label->setBuddy(this);
    }
    m_label->setText(value);
    m_label->adjustSize();
    UpdateLabel();
}

void TEsgCustomCombo::SetLabelPosition(TLabelPosition value)
{
    m_labelPosition = value;
    UpdateLabel();
}

void TEsgCustomCombo::SetLabelMargin(int value)
{
    m_labelMargin = value;
    UpdateLabel();
}

void TEsgCustomCombo::UpdateLabel()
{
    if (!m_label)
        return;
    const int tw = QFontMetrics(m_label->font()).horizontalAdvance(m_label->text());
    const QRect g = geometry();
    // QRect's right and bottom are inclusive while TRect's are exclusive, hence the +1.
    const TPoint at = LabelOrigin(m_labelPosition, m_labelMargin, TRect(g.left(), g.top(), g.right() + 1, g.bottom() + 1),
                                  m_label->width(), m_label->height(), tw);
    m_label->move(at.X, at.Y);
    // The label follows the combo's visibility each time it is placed.
    m_label->setVisible(isVisible());
}

void TEsgCustomCombo::CloseUp()
{
    update();
    if (OnDropUp)
        OnDropUp(this);
}

void TEsgCustomCombo::DoEnter()
{
    if (m_focusColor != clNone)
        ApplyColor(m_focusColor);
    SetLabelBold(m_focusLabel);
    update();
}

void TEsgCustomCombo::DoExit()
{
    if (m_focusColor != clNone)
        ApplyColor(m_color);
    SetLabelBold(false);
    update();
}

void TEsgCustomCombo::SetLabelBold(bool value)
{
    if (!m_label)
        return;
    QFont f = m_label->font();
    // Returns if the weight is unchanged; otherwise adjustSize runs, because bold text changes the
    // label's width and so its position.
    if (f.bold() == value)
        return;
    f.setBold(value);
    m_label->setFont(f);
    m_label->adjustSize();
    UpdateLabel();
}

void TEsgCustomCombo::SetIsWinXP(bool value)
{
    if (platform::SetIfChanged(m_isWinXP, value))
        update();
}

void TEsgCustomCombo::SetIsVista(bool value)
{
    if (platform::SetIfChanged(m_isVista, value))
        update();
}

void TEsgCustomCombo::changeEvent(QEvent *event)
{
    TCustomComboBox::changeEvent(event);
    // Only enabled changes of flat combos are handled.
    if (event->type() != QEvent::EnabledChange || !m_flat)
        return;
    // A disabled flat combo takes its parent's colour and gets its own back
    // when enabled again.
    if (isEnabled()) {
        ApplyColor(m_color);
    } else {
        const QWidget *parent = parentWidget();
        const QColor back = parent ? parent->palette().color(parent->backgroundRole()) : palette().color(QPalette::Window);
        ApplyColor(QColorToColor(back));
    }
}

// ---- TGridCombo

TGridCombo::TGridCombo(TExtStringGrid *grid, TEditSession &session)
    : TEsgComboBox(grid), m_wrapper(grid, session, wkCombo, this)
{
    // 16 is inside the 14 to 32 range that SetButtonWidth accepts.
    SetButtonWidth(16);
    // The main road's style from the start: no edit field to lose.
    SetStyle(csDropDownList);
    setFocusPolicy(Qt::StrongFocus);
    hide();
    // The grid shows and enables the combo when an edit starts.
    setEnabled(false);
}

void TGridCombo::SetWrapperText(const QString &text)
{
    // In list style, text with no matching item leaves the selection as it was.
    if (Style() == csDropDownList)
        SelectItem(text);
    else
        SetText(text);
}

void TGridCombo::SizeDropDownWidth()
{
    const QFontMetrics metrics(Grid()->font());
    std::vector<int> widths;
    for (int i = 0; i < ItemCount(); ++i)
        widths.push_back(metrics.horizontalAdvance(Item(i)));
    SetDropWidth(DropDownWidthFor(width(), widths, DropDownCount()));
}

bool TGridCombo::ClaimsKey(quint16 key, TShiftState shift) const
{
    return m_wrapper.Claim(key) || TEsgComboBox::ClaimsKey(key, shift);
}

void TGridCombo::KeyDown(quint16 &key, TShiftState shift)
{
    TExtStringGrid *grid = Grid();
    // In list style or with the list open, the wrapper's ListKeys set is used instead of Handled.
    const bool listLike = Style() == csDropDownList || DroppedDown();
    bool nav = InKeys(listLike ? m_wrapper.Rules().ListKeys : m_wrapper.Rules().Handled, key);
    // Back and Delete clear work mode, so DoChange at key-up does not complete the text again and
    // refill the characters just removed.
    m_workMode = key != VK_BACK && key != VK_DELETE;
    // Applies only while the grid gives Up and Down to itself and the list is closed.
    if ((key == VK_UP || key == VK_DOWN) && !grid->Navigation().ComboGetUpDown() && !DroppedDown()) {
        // The arrows are the grid's: the value goes in, the cell moves.
        grid->SetCurrentCell(Text());
        // An invalid value puts the grid's NewCellText back into the combo, and the cell stays.
        if (!grid->ValidateCell(Text())) {
            SetWrapperText(grid->NewCellText());
            key = 0;
            return;
        }
        grid->DoneInplaceEdit(key, shift);
        key = 0;
        return;
    }
    // Alt+Down goes to the base combo, where it opens the list.
    if (shift.Contains(ssAlt) && key == VK_DOWN)
        nav = false;
    if (!nav)
        return TEsgComboBox::KeyDown(key, shift);
    if (key == VK_ESCAPE) {
        m_wrapper.Cancel(key, shift);
        return;
    }
    // Enter always commits. Up and Down commit only in edit style with the list closed. A failed
    // commit ends the key here.
    if (key == VK_RETURN || ((key == VK_UP || key == VK_DOWN) && !listLike)) {
        if (!m_wrapper.Commit(key))
            return;
    }
    // Without EditorWantsTab, Tab returns here untouched.
    if (key == VK_TAB) {
        if (grid->EditorWantsTab())
            m_wrapper.Tab(key, shift);
        return;
    }
    // In edit style, End moves the caret in the text instead of leaving.
    if (!listLike && key == VK_END)
        return TEsgComboBox::KeyDown(key, shift);
    if (key == VK_LEFT || key == VK_RIGHT) {
        // The value goes in unvalidated only when unchanged.
        grid->SetCurrentCell(Text());
        if (!grid->ValidateCell(Text())) {
            SetWrapperText(grid->NewCellText());
            key = 0;
            return;
        }
    }
    // Any navigation key still here leaves the cell through the wrapper.
    m_wrapper.Leave(key, shift);
}

void TGridCombo::KeyPress(QChar &key)
{
    // Checked before the relay, which takes key by reference.
    const bool enter = key == QChar(0x0D);
    m_wrapper.KeyPressRelay(key, this);
    if (enter && OnReturnKey)
        OnReturnKey(this);
    // A typed letter may select an item: Select reports it.
    TEsgComboBox::KeyPress(key);
}

void TGridCombo::KeyUp(quint16 &key, TShiftState shift)
{
    if (Style() == csDropDown)
        m_wrapper.CursorWalk(key, shift);
    Grid()->FNoAutoAdvance = false;
    // Return is not passed on to the base KeyUp; DoChange still runs after each release.
    if (key != VK_RETURN)
        TEsgComboBox::KeyUp(key, shift);
    DoChange();
}

void TGridCombo::DoChange()
{
    TExtStringGrid *grid = Grid();
    // Completion runs only in edit style, with the grid's Lookup on and a key other than Back or
    // Delete.
    if (!m_workMode || !grid->Lookup() || Style() != csDropDown)
        return;
    // The prefix is the text before the caret. Example: "ap|ple" with the caret at 2 gives "ap".
    const int caret = SelStart();
    const QString typed = Text().left(caret);
    if (typed.isEmpty())
        return;
    const Qt::CaseSensitivity cs = grid->LookupCaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto complete = [&](const QString &item) {
        // The user's typed case is kept and the rest comes from the item, at most 255 characters.
        // The added part is selected, so further typing replaces it. Example: "ap" and "Apple"
        // give "apple", with the selection starting at 2 for 3 characters.
        const QString text = typed + item.mid(typed.size(), 255);
        SetText(text);
        SetSelection(static_cast<int>(typed.size()), static_cast<int>(text.size() - typed.size()));
    };
    // The combo's own items are searched before LookupItems, and the first match wins.
    for (int i = 0; i < ItemCount(); ++i)
        if (Item(i).startsWith(typed, cs)) {
            complete(Item(i));
            return;
        }
    const platform::TStringList &items = grid->LookupItems();
    for (int i = 0; i < items.Count(); ++i)
        if (items.Strings(i).startsWith(typed, cs)) {
            complete(items.Strings(i));
            return;
        }
}

bool TGridCombo::DoMouseWheel(TShiftState, int wheelDelta, const TPoint &)
{
    // The wheel is always reported as handled, even when nothing changes.
    if (wheelDelta == 0 || ItemCount() == 0)
        return true;
    // Turning the wheel down (negative delta) moves to the next item, and the index is clamped at
    // both ends. From index -1 turning up gives max(-2, 0) = 0; at the last item turning down
    // stays put but still reports.
    const int index = wheelDelta < 0 ? std::min(ItemIndex() + 1, ItemCount() - 1) : std::max(ItemIndex() - 1, 0);
    SetItemIndex(index);
    TExtStringGrid *grid = Grid();
    if (grid->OnEditChange)
        grid->OnEditChange(grid, grid->RealCol(), grid->Row(), Text());
    FireComboChange();
    return true;
}

void TGridCombo::DoEnter()
{
    TEsgComboBox::DoEnter();
    if (!Grid()->Navigation().EditSelectAll() && Style() == csDropDown)
        CaretToEnd();
    // After a click that started the edit, the caret under the mouse.
    if (QLineEdit *edit = lineEdit()) {
        const platform::TPoint at = InputState().CursorPos();
        const QPoint p = edit->mapFromGlobal(QPoint(at.X, at.Y));
        // -1 when the pointer is outside the edit field; MouseCaret decides whether the caret
        // moves.
        const int index = edit->rect().contains(p) ? edit->cursorPositionAt(p) : -1;
        if (m_wrapper.MouseCaret(index))
            edit->setCursorPosition(index);
    }
}

void TGridCombo::DoExit()
{
    // A grid being destroyed frees its combo: nothing is applied.
    if (Grid()->ComponentState().Contains(platform::csDestroying)) {
        TEsgComboBox::DoExit();
        return;
    }
    // The focus went into the combo's own open list: the edit goes on.
    QWidget *focus = QApplication::focusWidget();
    // An open list, or focus inside the list's popup window, counts as still editing.
    if (DroppedDown() || (focus && view() && view()->window()->isAncestorOf(focus)) ||
        (focus && view() && focus == view()->window()))
        return;
    // The edit field went (a change to the list style) and took the focus
    // with it: the combo keeps it.
    if (!focus && isVisible() && window()->isActiveWindow()) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    TExtStringGrid *grid = Grid();
    // With LookupHistory, edit-style text not already in the items is added before the value is
    // applied.
    if (grid->LookupHistory() && !Text().isEmpty() && IndexOf(Text()) < 0 && Style() == csDropDown)
        AddItem(Text());
    // Leaving the combo applies its value (validated as the cell is left);
    // a cancelled edit has nothing to apply.
    if (grid->EditActive() && !m_wrapper.Session().Cancelled()) {
        grid->SetCurrentCell(Text());
        // The validation result is not used here; the combo is leaving either way.
        grid->ValidateCell(Text());
    }
    // The wrapper exits before the base DoExit restores the colour and the label's weight.
    m_wrapper.Exit();
    TEsgComboBox::DoExit();
}

void TGridCombo::FireComboChange()
{
    TExtStringGrid *grid = Grid();
    const int index = ItemIndex();
    // Uses the selected item's text, or the typed text when no item is selected.
    const QString text = index >= 0 ? Item(index) : Text();
    if (grid->OnComboChange)
        grid->OnComboChange(grid, grid->RealCol(), grid->Row(), index, text);
    if (grid->OnComboObjectChange)
        grid->OnComboObjectChange(grid, grid->RealCol(), grid->Row(), index, text,
                                  index >= 0 ? ItemObject(index) : nullptr);
}

void TGridCombo::Select()
{
    // The events fire only while the grid's EditModeOn is true.
    if (Grid()->EditModeOn())
        FireComboChange();
}

void TGridCombo::EditChange()
{
    if (Grid()->EditModeOn())
        FireComboChange();
}

void TGridCombo::Change()
{
    TEsgComboBox::Change();
    m_wrapper.Change();
}

// The grid's handler is given the row first, then the real column.
void TGridCombo::DropDown() { Grid()->ComboDropDown(Grid()->Row(), Grid()->RealCol()); }

void TGridCombo::showPopup()
{
    TEsgComboBox::showPopup();
    QWidget *list = view() ? view()->window() : nullptr;
    // Nothing is moved without a separate, visible popup window.
    if (!list || list == window() || !list->isVisible())
        return;
    const QPoint top = mapToGlobal(QPoint(0, 0));
    QPoint at = mapToGlobal(QPoint(0, height()));
    const QSize size = list->size();
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Moves above the combo only when the list overflows below and fits above. Example: a
        // 768-high area, list 120 high, combo from y 680 to 700: 820 > 768 and 560 >= 0, so the
        // list goes to y 560.
        if (at.y() + size.height() > area.bottom() + 1 && top.y() - size.height() >= area.top())
            at.setY(top.y() - size.height());
        // Shifts left to keep the right edge on screen, but never past the area's left edge.
        if (at.x() + size.width() > area.right() + 1)
            at.setX(std::max(area.left(), area.right() + 1 - size.width()));
    }
    list->move(at);
}

void TGridCombo::CloseUp()
{
    TEsgComboBox::CloseUp();
    // The grid is told after the base CloseUp has repainted and fired OnDropUp.
    Grid()->ComboCloseUp(Grid()->Row(), Grid()->RealCol());
}

} // namespace grid
