/*
 * Implements the spin editor's three controls, which hand work down a chain. A left press on a
 * TExtTimerSpeedButton asks its TEsgSpinButton to move the focus and starts the repeat timer. Each
 * click goes through TEsgSpinButton::Click to OnUpClick or OnDownClick, which the edit wires to
 * UpClick and DownClick, then SpinUp or SpinDown, then Step. Step passes the text and caret to
 * SpinStep and writes back the text it returns. Layout flows from the edit's Resize, which
 * enforces MinHeight and then LayoutButton, to the spin's AdjustSize, which splits its rectangle
 * between the two buttons. Every SpinRules call reads the shared m_settings.
 */
#include "grid/editing/EsgSpin.h"

#include "grid/markup/draw/ThemeBinding.h"

#include "platform/controls/Beeper.h"
#include "platform/controls/InputState.h"
#include "platform/core/FormatSettings.h"
#include "platform/graphics/FrameControl.h"

#include <QApplication>
#include <QFontMetrics>

namespace grid {

using namespace platform;

namespace {

constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 100;

// The small arrow of a spin button, L and T its client rectangle's corner.
std::vector<TPoint> Arrow(TButtonDirection direction, int l, int t)
{
    // Up and down triangles span 5 columns and 3 rows; left and right ones span 3 columns and 5
    // rows.
    switch (direction) {
    case bdLeft: return {TPoint(l + 5, t + 5), TPoint(l + 3, t + 7), TPoint(l + 5, t + 9)};
    case bdRight: return {TPoint(l + 3, t + 5), TPoint(l + 5, t + 7), TPoint(l + 3, t + 9)};
    case bdUp: return {TPoint(l + 4, t + 4), TPoint(l + 8, t + 4), TPoint(l + 6, t + 2)};
    case bdDown: return {TPoint(l + 4, t + 2), TPoint(l + 8, t + 2), TPoint(l + 6, t + 4)};
    }
    // Reached by no enumerator of TButtonDirection; an empty polygon draws nothing.
    return {};
}

} // namespace

// ---- TExtTimerSpeedButton

TExtTimerSpeedButton::TExtTimerSpeedButton(QWidget *parent) : TSpeedButton(parent) { setMouseTracking(true); }

// Null when the parent is not a spin button, so every caller checks it before use.
TEsgSpinButton *TExtTimerSpeedButton::Owner() const { return dynamic_cast<TEsgSpinButton *>(parentWidget()); }

void TExtTimerSpeedButton::SetButtonDirection(TButtonDirection value)
{
    if (value == m_direction)
        return;
    m_direction = value;
    Invalidate();
}

// The base handling runs first; then only a left press moves the focus and, on an enabled button
// allowing the timer, schedules the first repeat.
void TExtTimerSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TSpeedButton::MouseDown(button, shift, x, y);
    if (button == mbLeft)
        if (TEsgSpinButton *owner = Owner())
            owner->ButtonPressed(this);
    if (button == mbLeft && isEnabled() && TimeBtnState.Contains(tbAllowTimer))
        m_repeat.Schedule(kFirstRepeatMs, [this] { TimerExpired(); });
    // The parent is repainted because the stacked faces share a row.
    if (parentWidget())
        parentWidget()->update();
}

// The timer keeps rescheduling while the pointer is off the button. It clicks only while State is
// down, so repeats resume if the pointer returns before release.
void TExtTimerSpeedButton::TimerExpired()
{
    // The next repeat is due before the click runs: a click that raises
    // stops the repeating and its error goes on.
    m_repeat.Schedule(kRepeatMs, [this] { TimerExpired(); });
    if (State() != bsDown)
        return;
    try {
        if (OnClick)
            OnClick(this);
    } catch (...) {
        m_repeat.Cancel();
        throw;
    }
}

void TExtTimerSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TSpeedButton::MouseUp(button, shift, x, y);
    // Any button's release stops the repeating.
    m_repeat.Cancel();
    if (parentWidget())
        parentWidget()->update();
}

void TExtTimerSpeedButton::MouseEnter()
{
    m_hasMouse = true;
    Invalidate();
}

void TExtTimerSpeedButton::MouseLeave()
{
    m_hasMouse = false;
    Invalidate();
}

void TExtTimerSpeedButton::Paint()
{
    TCanvas &c = Canvas();
    const TRect r(0, 0, width(), height());
    const TEsgSpinButton *owner = Owner();
    const bool down = State() == bsDown;
    // A pressed face takes ButtonColorDown. If that is clNone it falls to ButtonColorHot when the
    // pointer is over it, then to ButtonColor.
    if (owner && owner->ButtonColor != clNone) {
        TColor face = owner->ButtonColor;
        if (down && owner->ButtonColorDown != clNone)
            face = owner->ButtonColorDown;
        else if (m_hasMouse && owner->ButtonColorHot != clNone)
            face = owner->ButtonColorHot;
        c.Brush = TBrush{face, bsSolid};
        // The pen matches the brush, so the rectangle has no outline.
        c.Pen = TPen{face, 1, psSolid};
        c.Rectangle(r);
    } else if (PaintThemed(c, r, down)) {
        return;
    } else if (m_direction == bdLeft || m_direction == bdRight) {
        // Side by side, the buttons are the desktop's scroll arrows.
        TRect face = r;
        // The frame control draws its own arrow, hence the return before the polygon.
        DrawFrameControl(c, face, DFC_SCROLL,
                         (m_direction == bdLeft ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT) | (down ? DFCS_PUSHED : 0u) |
                             (Flat() ? DFCS_FLAT : 0u));
        return;
    } else {
        PaintClassic(c, r, down);
    }
    // The arrow, centred on a face of any size.
    const int l = (r.Width() - 12) / 2 + (down ? 1 : 0);
    const int t = (r.Height() - (m_direction == bdUp || m_direction == bdDown ? 6 : 14)) / 2 + (down ? 1 : 0);
    // A disabled button's arrow is grey.
    const TColor arrow = isEnabled() ? clBlack : clGrayText;
    c.Brush = TBrush{arrow, bsSolid};
    c.Pen = TPen{arrow, 1, psSolid};
    c.Polygon(Arrow(m_direction, l, t));
}

void TExtTimerSpeedButton::SetTransparent(bool value)
{
    if (value == m_transparent)
        return;
    m_transparent = value;
    Invalidate();
}

bool TExtTimerSpeedButton::PaintThemed(TCanvas &canvas, const TRect &r, bool down)
{
    TThemeBinding &theme = ExtXPVS();
    // Every entry point it tests must be bound and a theme active; otherwise the caller falls back
    // to colours, scroll arrows or the classic face.
    if (!m_isWinXP || !theme.Loaded() || !theme.OpenThemeData || !theme.IsThemeActive || !theme.IsThemeActive())
        return false;
    // The theme data belongs to the spin button when there is one, else to this button.
    QWidget *window = Owner() ? static_cast<QWidget *>(Owner()) : this;
    const platform::HTHEME spin = theme.OpenThemeData(window, QStringLiteral("spin"));
    if (!spin)
        return false;
    int part = 1;
    switch (m_direction) {
    case bdUp: part = 1; break;
    case bdDown: part = 2; break;
    case bdRight: part = 3; break;
    case bdLeft: part = 4; break;
    }
    // Pressed wins over hot: a held button under the pointer uses state 3.
    const int state = down ? 3 : m_hasMouse ? 2 : 1;
    theme.DrawThemeBackground(spin, canvas, part, state, r, nullptr);
    // The handle is opened and closed on every paint.
    theme.CloseThemeData(spin);
    return true;
}

void TExtTimerSpeedButton::PaintClassic(TCanvas &canvas, const TRect &r, bool down)
{
    // An opaque button paints the speed button's own face.
    if (!m_transparent) {
        PaintFace(canvas);
        return;
    }
    // No face: the edit's background stays; held down, a sunken frame.
    if (down) {
        TRect frame = r;
        DrawEdge(canvas, frame, BDR_SUNKENOUTER, BF_RECT);
    }
}

// ---- TEsgSpinButton

TEsgSpinButton::TEsgSpinButton(QWidget *parent) : TCustomControl(parent)
{
    // By default the container takes no focus, so a press hands it to FocusControl instead.
    setFocusPolicy(Qt::NoFocus);
    m_up = new TExtTimerSpeedButton(this);
    m_down = new TExtTimerSpeedButton(this);
    m_up->SetButtonDirection(bdUp);
    m_down->SetButtonDirection(bdDown);
    for (TExtTimerSpeedButton *b : {m_up, m_down}) {
        b->TimeBtnState = {tbAllowTimer};
        // Each lambda captures its button, so Click can tell up from down by comparing with m_up.
        b->OnClick = [this, b](TObject *) { Click(b); };
    }
    // m_focused is never null; KeyDown and the focus handlers use it unchecked.
    m_focused = m_up;
    resize(15, 25);
    AdjustSize();
}

void TEsgSpinButton::SetBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
    AdjustSize();
}

void TEsgSpinButton::AdjustSize()
{
    // m_adjusting stops the re-entry that resize at the end would cause through Resize.
    if (m_adjusting || !m_up || !m_down)
        return;
    m_adjusting = true;
    int w = width();
    const int h = height();
    if (m_direction == spVertical) {
        w = std::max(w, 15);
        // Example with height 25: the up button takes rows 0..11 and the down button rows 11..24.
        const int upHeight = h / 2;
        m_up->setGeometry(0, 0, w, upHeight);
        // One pixel of overlap: the two faces share their middle line.
        m_down->setGeometry(0, upHeight - 1, w, h - upHeight + 1);
    } else {
        // Example with width 20: the down button gets columns 0..9 and the up button starts at
        // column 11.
        w = std::max(w, 20);
        m_down->setGeometry(0, 0, w / 2, h);
        m_up->setGeometry(w / 2 + 1, 0, w / 2, h);
    }
    // Resizing only when widened keeps AdjustSize from looping.
    if (w != width())
        resize(w, h);
    m_adjusting = false;
}

void TEsgSpinButton::SetDirection(TSpinDirection value)
{
    if (value == m_direction)
        return;
    m_direction = value;
    if (value == spHorizontal) {
        m_up->SetButtonDirection(bdRight);
        m_down->SetButtonDirection(bdLeft);
        // The width resets to the new direction's minimum; the height is kept.
        resize(20, height());
    } else {
        m_up->SetButtonDirection(bdUp);
        m_down->SetButtonDirection(bdDown);
        resize(15, height());
    }
    AdjustSize();
}

void TEsgSpinButton::SetIsWinXP(bool value)
{
    m_up->SetIsWinXP(value);
    m_down->SetIsWinXP(value);
}

void TEsgSpinButton::Click(TExtTimerSpeedButton *button)
{
    // Any button other than m_up counts as down; an unset event does nothing.
    const TNotifyEvent &event = button == m_up ? OnUpClick : OnDownClick;
    if (event)
        event(this);
}

void TEsgSpinButton::ButtonPressed(TExtTimerSpeedButton *button)
{
    SetFocusedButton(button);
    QWidget *target = m_focusControl ? m_focusControl.data() : this;
    // The focus moves only to a visible, enabled, focusable target that lacks it.
    if (target->focusPolicy() != Qt::NoFocus && target->isEnabled() && target->isVisible() && !target->hasFocus())
        target->setFocus(Qt::MouseFocusReason);
}

void TEsgSpinButton::SetFocusedButton(TExtTimerSpeedButton *button)
{
    // Without focusability, or for the same button, only the choice is recorded and no focus
    // rectangle is moved.
    if (focusPolicy() == Qt::NoFocus || button == m_focused) {
        m_focused = button;
        return;
    }
    m_focused->TimeBtnState.Exclude(tbFocusRect);
    m_focused = button;
    if (hasFocus()) {
        m_focused->TimeBtnState.Include(tbFocusRect);
        update();
    }
}

// Up and Down pick a button and click once, without repeating; Space clicks the button last
// chosen.
void TEsgSpinButton::KeyDown(quint16 &key, TShiftState shift)
{
    Q_UNUSED(shift)
    if (key == VK_UP) {
        SetFocusedButton(m_up);
        Click(m_up);
    } else if (key == VK_DOWN) {
        SetFocusedButton(m_down);
        Click(m_down);
    } else if (key == VK_SPACE) {
        Click(m_focused);
    }
}

void TEsgSpinButton::WMSetFocus()
{
    TCustomControl::WMSetFocus();
    // Only the focused button carries tbFocusRect, and only while the spin button has the focus.
    m_focused->TimeBtnState.Include(tbFocusRect);
    m_focused->update();
}

void TEsgSpinButton::WMKillFocus()
{
    TCustomControl::WMKillFocus();
    m_focused->TimeBtnState.Exclude(tbFocusRect);
    m_focused->update();
}

// ---- TEsgSpinEdit

TEsgSpinEdit::TEsgSpinEdit(QWidget *parent) : TCustomMaskEdit(parent)
{
    m_button = new TEsgSpinButton(this);
    m_button->resize(15, 17);
    // A press returns the focus to the edit, which keeps its caret for Step.
    m_button->SetFocusControl(this);
    m_button->OnUpClick = [this](TObject *sender) { UpClick(sender); };
    m_button->OnDownClick = [this](TObject *sender) { DownClick(sender); };
    // Starts from a text every spin type can read.
    SetText(QStringLiteral("0"));
    LayoutButton();
}

void TEsgSpinEdit::LayoutButton()
{
    // Matches the spin button's minimum widths, so AdjustSize does not widen it.
    const int bw = m_button->Direction() == spVertical ? 15 : 20;
    // The buttons sit one pixel clear of the right and bottom edges, inside
    // the edit's own border when it has one (the border is drawn inside
    // the widget here, two pixels wide).
    if (hasFrame())
        m_button->SetBounds(width() - bw - 3, 2, bw, height() - 5);
    else
        m_button->SetBounds(width() - bw - 1, 0, bw, height() - 1);
    // Example: an edit 100 wide with a frame and a vertical spin puts the spin at x 82; the right
    // margin is 100 − 82 + 2 = 20.
    setTextMargins(0, 0, width() - m_button->x() + 2, 0);
}

void TEsgSpinEdit::Resize()
{
    TCustomMaskEdit::Resize();
    // Lower than the text needs: raised (the next resize lays it out).
    if (const int least = MinHeight(); height() < least) {
        resize(width(), least);
        return;
    }
    LayoutButton();
}

// A bigger font may need more height than the edit has.
void TEsgSpinEdit::FontChanged()
{
    // Only raises the height; a smaller font leaves it as it is.
    TCustomMaskEdit::FontChanged();
    if (height() < MinHeight())
        resize(width(), MinHeight());
}

int EditFontMinHeight(const QFont &font)
{
    const int h = QFontMetrics(font).height();
    const int program = QFontMetrics(QApplication::font()).height();
    // Example: line height 16 and program font 13 give 16 + 13 / 4 = 19.
    return h + std::min(h, program) / 4;
}

// Example: 19 from the font gives 25 with a frame, 21 without.
int TEsgSpinEdit::MinHeight() const
{
    // The frame counts four one-pixel borders.
    return EditFontMinHeight(font()) + (hasFrame() ? 4 * 1 + 2 : 2);
}

// Both buttons are set alike, so the getters can read the up button alone.
void TEsgSpinEdit::SetSpinTransparent(bool value)
{
    m_button->UpButton()->SetTransparent(value);
    m_button->DownButton()->SetTransparent(value);
    LayoutButton();
}

void TEsgSpinEdit::SetDirection(TSpinDirection value)
{
    m_button->SetDirection(value);
    LayoutButton();
}

void TEsgSpinEdit::SetSpinFlat(bool value)
{
    m_button->UpButton()->SetFlat(value);
    m_button->DownButton()->SetFlat(value);
}

void TEsgSpinEdit::SetEditAlign(TEditAlign value)
{
    m_editAlign = value;
    // Vertical centring is kept whatever the horizontal choice.
    setAlignment(value == eaRight ? Qt::AlignRight | Qt::AlignVCenter
                 : value == eaCenter ? Qt::AlignHCenter | Qt::AlignVCenter
                                     : Qt::AlignLeft | Qt::AlignVCenter);
}

void TEsgSpinEdit::SetSpinType(TEsgSpinType value)
{
    m_settings.SpinType = value;
    SetText(SpinNormalize(m_settings, Text()));
}

void TEsgSpinEdit::SetPrecision(int value)
{
    // Other spin types keep their text until the next write.
    m_settings.Precision = value;
    if (m_settings.SpinType == sptFloat)
        SetText(SpinNormalize(m_settings, Text()));
}

void TEsgSpinEdit::SetValue(int value)
{
    SetText(SpinWriteInt(m_settings, value));
    // With the editor disabled the whole value stays selected, as after each step.
    if (!m_settings.EditorEnabled)
        SelectAll();
}

void TEsgSpinEdit::SetFloatValue(double value) { SetText(SpinWriteFloat(m_settings, value)); }

void TEsgSpinEdit::SetTextKeepCaret(const QString &text)
{
    const int caret = SelStart();
    SetText(text);
    // The caret is read first, then clamped to the new text: caret 8 in a 5-character text ends at
    // 5.
    SetSelStart(std::min<int>(caret, static_cast<int>(text.size())));
}

void TEsgSpinEdit::SetDateValue(TDateTime value) { SetTextKeepCaret(SpinWriteDate(m_settings, value)); }

void TEsgSpinEdit::SetTimeValue(TDateTime value) { SetTextKeepCaret(SpinWriteTime(m_settings, value)); }

void TEsgSpinEdit::Step(bool up, bool page)
{
    // A read-only edit only beeps.
    if (ReadOnly()) {
        MessageBeep();
        return;
    }
    const QString next = SpinStep(m_settings, Text(), SelStart(), up, page);
    // Dates and times keep the caret, which Step passes to SpinStep again on the next step.
    if (m_settings.SpinType == sptDate || m_settings.SpinType == sptTime) {
        SetTextKeepCaret(next);
    } else {
        SetText(next);
        if (!m_settings.EditorEnabled)
            SelectAll();
    }
}

void TEsgSpinEdit::SpinUp(bool page) { Step(true, page); }

void TEsgSpinEdit::SpinDown(bool page) { Step(false, page); }

// SpinValidChar gets the text, caret and selection length; KeyPress refuses whatever it rejects.
bool TEsgSpinEdit::IsValidChar(QChar key) const
{
    return SpinValidChar(m_settings, key, Text(), SelStart(), SelLength());
}

// Buttons step by the small increment; only Page Up and Page Down step a page.
void TEsgSpinEdit::UpClick(TObject *sender)
{
    Q_UNUSED(sender)
    SpinUp(false);
}

void TEsgSpinEdit::DownClick(TObject *sender)
{
    Q_UNUSED(sender)
    SpinDown(false);
}

void TEsgSpinEdit::WMKeyDown(quint16 &key, TShiftState shift)
{
    // The stepping keys are the edit's own: no key handler hears them.
    switch (key) {
    case VK_PRIOR: SpinUp(true); key = 0; return;
    case VK_NEXT: SpinDown(true); key = 0; return;
    case VK_UP: SpinUp(false); key = 0; return;
    case VK_DOWN: SpinDown(false); key = 0; return;
    default: break;
    }
    TCustomMaskEdit::WMKeyDown(key, shift);
}

void TEsgSpinEdit::KeyDown(quint16 &key, TShiftState shift)
{
    // Return becomes Tab for the base handler, and a Tab with the same shift is posted.
    if (key == VK_RETURN && m_returnIsTab) {
        key = VK_TAB;
        PostKeyDown(VK_TAB, shift);
    }
    // Delete is swallowed when typing is off, so the text changes only by stepping.
    if (key == VK_DELETE && !m_settings.EditorEnabled)
        key = 0;
    TCustomMaskEdit::KeyDown(key, shift);
}

void TEsgSpinEdit::WMChar(QChar &ch)
{
    // Only a keypad dot becomes the locale's decimal separator, before the base handler sees it.
    if (m_excelDecimal && ch == u'.' && CharFromKeypad())
        ch = FormatSettings().DecimalSeparator;
    TCustomMaskEdit::WMChar(ch);
}

void TEsgSpinEdit::KeyPress(QChar &key)
{
    // A character already cleared passes to the base handler untested.
    if (!key.isNull() && !IsValidChar(key)) {
        key = QChar();
        MessageBeep();
        return;
    }
    TCustomMaskEdit::KeyPress(key);
}

// Cut and paste work only on an editable, writable edit; copying is untouched.
void TEsgSpinEdit::CutToClipboard()
{
    if (m_settings.EditorEnabled && !ReadOnly())
        TCustomMaskEdit::CutToClipboard();
}

void TEsgSpinEdit::PasteFromClipboard()
{
    if (m_settings.EditorEnabled && !ReadOnly())
        TCustomMaskEdit::PasteFromClipboard();
}

void TEsgSpinEdit::DoEnter()
{
    TCustomMaskEdit::DoEnter();
    // Entering by a left press keeps the clicked caret, unless typing is off; entering any other
    // way selects all.
    if (m_autoSelect && (!InputState().MouseButtons().Contains(ssLeft) || !m_settings.EditorEnabled))
        SelectAll();
}

void TEsgSpinEdit::DoExit()
{
    // A value outside the range goes back into it.
    const QString text = Text();
    QString inRange = text;
    switch (m_settings.SpinType) {
    case sptNormal: {
        const int v = Value();
        if (CheckValue(m_settings, v) != v)
            inRange = SpinWriteInt(m_settings, v);
        break;
    }
    case sptFloat: {
        const double v = FloatValue();
        if (CheckFloatValue(m_settings, v) != v)
            inRange = SpinWriteFloat(m_settings, v);
        break;
    }
    case sptDate: {
        const TDateTime v = DateValue();
        if (CheckDateValue(m_settings, v) != v)
            inRange = SpinWriteDate(m_settings, v);
        break;
    }
    case sptTime: {
        const TDateTime v = TimeValue();
        if (CheckDateValue(m_settings, v) != v)
            inRange = SpinWriteTime(m_settings, v);
        break;
    }
    }
    // The text is rewritten only when it differs, so an in-range value keeps its typed form.
    if (inRange != text)
        SetText(inRange);
    // The base exit runs after the rewrite, so its handlers see the corrected text.
    TCustomMaskEdit::DoExit();
}

} // namespace grid
