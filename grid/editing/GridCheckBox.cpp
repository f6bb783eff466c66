#include "grid/editing/GridCheckBox.h"

#include "grid/core/ExtStringGrid.h"

namespace grid {

using namespace platform;

namespace {

bool IsArrow(quint16 key) { return key >= VK_LEFT && key <= VK_DOWN; }

} // namespace

// ---- TGridCheckBox

TGridCheckBox::TGridCheckBox(TExtStringGrid *grid, TEditSession &session)
    : TInputWidget<QCheckBox>(grid), m_wrapper(grid, session, wkCheckBox, this)
{
    SetNativeInput(true);
    // As every check box of the program: a change of Checked, by the user
    // or the program, is the click.
    m_clickFromMouse = false;
    connect(this, &QAbstractButton::toggled, this, [this] { FireClick(); });
    hide();
}

bool TGridCheckBox::WantSpecialKey(quint16 key, TShiftState shift)
{
    // The keys that close the box are its own before the window's dialog
    // handling (a default button does not take Enter from it); Qt's
    // shortcuts still win over them, as the box claims nothing.
    return InKeys(m_wrapper.Rules().Handled, key) || TInputWidget<QCheckBox>::WantSpecialKey(key, shift);
}

void TGridCheckBox::KeyDown(quint16 &key, TShiftState shift)
{
    if (key == VK_SPACE) {
        // Once, as the key goes down; Qt's own toggle at the release is
        // not wanted.
        if (!m_spaceHeld)
            toggle();
        m_spaceHeld = true;
        key = 0;
        return;
    }
    if (!InKeys(m_wrapper.Rules().Handled, key)) {
        TInputWidget<QCheckBox>::KeyDown(key, shift);
        return;
    }
    TExtStringGrid *grid = Grid();
    grid->HideInplaceEdit();
    grid->setFocus(Qt::OtherFocusReason);
    if (key == VK_RETURN) {
        if (grid->Navigation().AdvanceOnEnter())
            grid->EnterAdvance(grid->Col(), grid->Row(), false, true, true, true);
    } else if (key == VK_UP || key == VK_DOWN) {
        grid->GridKeyDown(key, shift);
    }
    key = 0;
}

void TGridCheckBox::KeyPress(QChar &key)
{
    // Space toggled at its key-down: Qt must not press the box with it.
    if (key == u' ') {
        key = QChar();
        return;
    }
    TInputWidget<QCheckBox>::KeyPress(key);
}

void TGridCheckBox::KeyUp(quint16 &key, TShiftState shift)
{
    if (key == VK_SPACE) {
        m_spaceHeld = false;
        key = 0;
        return;
    }
    TInputWidget<QCheckBox>::KeyUp(key, shift);
}

void TGridCheckBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // One toggle per click, at the press (the second press of a double
    // click is a press like the first).
    if (button == mbLeft)
        toggle();
    TInputWidget<QCheckBox>::MouseDown(button, shift, x, y);
}

void TGridCheckBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // The box toggled at the press: let it up before Qt's release, which
    // would toggle it again.
    if (button == mbLeft)
        setDown(false);
    TInputWidget<QCheckBox>::MouseUp(button, shift, x, y);
}

void TGridCheckBox::DoExit()
{
    m_spaceHeld = false;
    TInputWidget<QCheckBox>::DoExit();
    m_wrapper.Exit();
}

// ---- TGridButton

TGridButton::TGridButton(TExtStringGrid *grid, TEditSession &session)
    : TInputWidget<QPushButton>(grid), m_wrapper(grid, session, wkButton, this)
{
    SetNativeInput(true);
    // As every push button of the program: OnClick follows Qt's click.
    m_clickFromMouse = false;
    connect(this, &QAbstractButton::clicked, this, [this] { FireClick(); });
    hide();
    setAutoDefault(false);
}

bool TGridButton::ClaimsKey(quint16 key, TShiftState) const
{
    // Escape and the arrows are the button's own: neither the window's
    // dialog handling nor its shortcuts take them first.
    return m_wrapper.Claim(key);
}

void TGridButton::KeyDown(quint16 &key, TShiftState shift)
{
    if (!InKeys(m_wrapper.Rules().Handled, key)) {
        TInputWidget<QPushButton>::KeyDown(key, shift);
        return;
    }
    if (key == VK_ESCAPE) {
        m_wrapper.Cancel(key, shift);
        key = 0;
        return;
    }
    if (!IsArrow(key)) {
        key = 0;
        return;
    }
    // The button goes, then the grid moves as the arrow says.
    TExtStringGrid *grid = Grid();
    grid->HideInplaceEdit();
    hide();
    setEnabled(false);
    grid->setFocus(Qt::OtherFocusReason);
    grid->GridKeyDown(key, shift);
    key = 0;
}

void TGridButton::KeyUp(quint16 &key, TShiftState)
{
    // Space released runs the action only; the button's own OnKeyUp and
    // Qt's click stay out, for every key.
    if (key == VK_SPACE) {
        setDown(false);
        ButtonAction();
        setFocus(Qt::OtherFocusReason);
        update();
    }
    key = 0;
}

void TGridButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Before Qt's release, which then clicks.
    if (button == mbLeft && isDown() && rect().contains(QPoint(x, y)))
        ButtonAction();
    TInputWidget<QPushButton>::MouseUp(button, shift, x, y);
}

void TGridButton::ButtonAction()
{
    TExtStringGrid *grid = Grid();
    if (!grid)
        return;
    QString caption = Caption();
    grid->EllipsClick(Caption(), caption);
    SetCaption(caption);
    grid->SetCurrentCell(caption);
}

void TGridButton::DoExit()
{
    TInputWidget<QPushButton>::DoExit();
    m_wrapper.Exit();
}

} // namespace grid
