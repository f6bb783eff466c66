#include "grid/core/EditLink.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditDispatch.h"

#include "platform/controls/CustomControl.h"
#include "platform/controls/Keys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace grid {

using platform::TShiftState;

// The popup a link shows its control in: a frameless tool window that stays
// over the grid's window and belongs to it, so that it is placed against
// that window even where a window cannot be put anywhere on the screen.
// Losing the activation runs the link's FormExit.
class TEditLinkPopup : public QWidget {
public:
    TEditLinkPopup(TEditLink &link, QWidget *window)
        : QWidget(window, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_link(link)
    {
        setObjectName(QStringLiteral("EditLinkPopup"));
    }

protected:
    bool event(QEvent *event) override
    {
        const bool result = QWidget::event(event);
        if (event->type() == QEvent::WindowDeactivate && isVisible())
            platform::Dispatch([this] { m_link.FormExit(&m_link); });
        return result;
    }

private:
    TEditLink &m_link;
};

// The key hook of an in-place control: with goTabs in the grid's options
// the control's Tab and arrows that would leave it come to the link's
// EditKeyDown before the control or the window's focus step see them.
class TEditLinkKeyHook : public QObject {
public:
    TEditLinkKeyHook(TEditLink &link, QObject *parent) : QObject(parent), m_link(link) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        TExtStringGrid *grid = m_link.Grid();
        if (!grid || !grid->Options().Contains(platform::goTabs))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        quint16 code = 0;
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: code = platform::VK_TAB; break;
        case Qt::Key_Left: code = platform::VK_LEFT; break;
        case Qt::Key_Right: code = platform::VK_RIGHT; break;
        case Qt::Key_Up: code = platform::VK_UP; break;
        case Qt::Key_Down: code = platform::VK_DOWN; break;
        default: return false;
        }
        TShiftState shift;
        if (key->modifiers() & Qt::ShiftModifier || key->key() == Qt::Key_Backtab)
            shift.Include(platform::ssShift);
        if (key->modifiers() & Qt::ControlModifier)
            shift.Include(platform::ssCtrl);
        if (key->modifiers() & Qt::AltModifier)
            shift.Include(platform::ssAlt);
        if (!m_link.IsLeavingKey(code, shift))
            return false;
        // Claimed: the key is the link's, not the window's.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        platform::Dispatch([&] { m_link.EditKeyDown(&m_link, code, shift); });
        Q_UNUSED(watched)
        return true;
    }

private:
    TEditLink &m_link;
};

namespace {

TEditSession *SessionOf(TExtStringGrid &grid)
{
    auto *dispatch = dynamic_cast<TGridEditDispatch *>(&grid.EditingPart());
    return dispatch ? &dispatch->Session() : nullptr;
}

} // namespace

TEditLink::TEditLink(platform::TComponent *owner) : platform::TComponent(owner) {}

TEditLink::~TEditLink()
{
    Destroying();
    // The link's popup is its own: it goes with the link, never with
    // another link.
    delete m_popup.data();
    delete m_keyHook.data();
}

void TEditLink::Notification(platform::TComponent *component, platform::TOperation operation)
{
    platform::TComponent::Notification(component, operation);
    if (operation == platform::opRemove && component == m_grid)
        m_grid = nullptr;
}

// ---- what a descendant supplies

QWidget *TEditLink::GetEditControl() { return nullptr; }

void TEditLink::CreateEditor(QWidget *parent) { Q_UNUSED(parent) }

void TEditLink::DestroyEditor() {}

void TEditLink::SetProperties() {}

void TEditLink::SetCellProps(platform::TColor color, const platform::TFont &font)
{
    Q_UNUSED(color)
    Q_UNUSED(font)
}

QString TEditLink::GetEditorValue() { return QString(); }

void TEditLink::SetEditorValue(const QString &s) { Q_UNUSED(s) }

void TEditLink::SetRect(const platform::TRect &r)
{
    QWidget *control = GetEditControl();
    if (!control)
        return;
    const int line = m_grid ? m_grid->GridLineWidth() : 0;
    control->setGeometry(r.Left - line, r.Top - line, r.Right - r.Left - line, r.Bottom - r.Top - line);
}

void TEditLink::SetVisible(bool value)
{
    if (QWidget *control = GetEditControl())
        control->setVisible(value);
}

void TEditLink::SetFocus(bool value)
{
    QWidget *control = GetEditControl();
    if (value && control) {
        control->setVisible(true);
        control->setEnabled(true);
        if (m_editStyle == esInplace && !m_subClassed) {
            auto *hook = new TEditLinkKeyHook(*this, control);
            control->installEventFilter(hook);
            m_keyHook = hook;
            m_subClassed = true;
        }
    }
    if (value && control)
        control->setFocus(Qt::OtherFocusReason);
    else if (m_grid)
        m_grid->setFocus(Qt::OtherFocusReason);
}

// ---- the grid's side

void TEditLink::RestoreWinProc()
{
    if (m_editStyle != esInplace)
        return;
    QWidget *control = GetEditControl();
    if (!control)
        return;
    delete m_keyHook.data();
    m_subClassed = false;
    control->hide();
}

QString TEditLink::GetCellValue() { return m_grid ? m_grid->Cells(m_grid->RealCol(), m_grid->Row()) : QString(); }

void TEditLink::SetCellValue(const QString &s)
{
    if (m_grid)
        m_grid->SetCellEditValue(m_grid->RealCol(), m_grid->Row(), s);
}

QWidget *TEditLink::GetParent()
{
    if (m_editStyle == esPopup)
        return m_popup;
    return m_grid;
}

QWidget *TEditLink::PopupForm() const { return m_popup; }

void TEditLink::HideEditor()
{
    SetCellValue(GetEditorValue());
    if (m_grid)
        m_grid->HideInplaceEdit();
    RestoreWinProc();
}

void TEditLink::EditExit(platform::TObject *sender)
{
    Q_UNUSED(sender)
    // Once: hiding the popup moves the focus, which tells the control it
    // was left; a control already freed has no value to give.
    if (m_exiting || !GetEditControl())
        return;
    m_exiting = true;
    HideEditor();
    if (m_editStyle == esPopup && m_popup) {
        DestroyEditor();
        m_popup->hide();
    }
    m_exiting = false;
}

void TEditLink::FormExit(platform::TObject *sender)
{
    if (!m_popup || !m_popup->isVisible())
        return;
    if (m_forcedExit) {
        SetCellValue(GetEditorValue());
        return;
    }
    EditExit(sender);
    // The focus the grid gets from the window next is none of its own doing.
    if (m_grid)
        m_grid->SetInvokedFocusChange(true);
}

void TEditLink::BeginShow(TExtStringGrid *grid, platform::TPoint cell)
{
    platform::ReplaceWatched(*this, m_grid, grid);
    m_editCell = cell;
}

QWidget *TEditLink::PreparePopup(const platform::TPoint &screenTopLeft)
{
    if (!m_popup) {
        QWidget *window = m_grid ? m_grid->window() : nullptr;
        m_popup = new TEditLinkPopup(*this, window);
        // The focus in the popup has not left the grid whose cell it edits.
        m_popup->setProperty(platform::PopupOwnerProperty, QVariant::fromValue<QObject *>(m_grid));
    }
    m_popup->move(screenTopLeft.X, screenTopLeft.Y);
    m_popup->resize(0, 0);
    m_popup->show();
    m_popup->move(screenTopLeft.X, screenTopLeft.Y);
    m_popup->resize(std::max(1, m_popupWidth), std::max(1, m_popupHeight));
    m_popup->activateWindow();
    return m_popup;
}

void TEditLink::ForcedGridFocus()
{
    if (!m_grid)
        return;
    m_forcedExit = true;
    m_grid->setFocus(Qt::OtherFocusReason);
    m_forcedExit = false;
}

bool TEditLink::IsLeavingKey(quint16 key, TShiftState shift) const
{
    using namespace platform;
    switch (key) {
    case VK_TAB: return !m_wantTabs;
    case VK_RETURN: return !m_wantReturn;
    case VK_ESCAPE: return !m_wantEscape;
    case VK_PRIOR:
    case VK_NEXT: return !m_wantPriorNext;
    case VK_END:
    case VK_HOME: return !m_wantHomeEnd;
    case VK_LEFT:
    case VK_RIGHT: return !m_wantLeftRight;
    case VK_UP:
    case VK_DOWN: return !m_wantUpDown;
    default: return shift.Contains(ssAlt) && key != VK_MENU && key != VK_SHIFT && key != VK_CONTROL;
    }
}

void TEditLink::EditKeyDown(platform::TObject *sender, quint16 &key, TShiftState shift)
{
    Q_UNUSED(sender)
    using namespace platform;
    if (!m_grid || key == 0 || !IsLeavingKey(key, shift))
        return;
    TExtStringGrid &grid = *m_grid;
    TEditSession *session = SessionOf(grid);
    const quint16 pressed = key;
    if (key == VK_TAB) {
        if (grid.Navigation().TabToNextAtEnd()) {
            ForcedGridFocus();
            grid.ApplyCellEditor(grid.Col(), grid.Row());
            const int col = grid.Col();
            const int row = grid.Row();
            grid.TabAdvance(shift.Contains(ssShift));
            const bool moved = col != grid.Col() || row != grid.Row();
            if (moved && !grid.IsClickableCell(grid.RealCol(), grid.Row()))
                PostKeyMessage(&grid, VK_F2);
            key = 0;
            return;
        }
        key = 0;
    }
    if (pressed == VK_ESCAPE)
        SetEditorValue(grid.CellCache());
    // The value goes into the cell as the grid takes the focus back.
    const QString value = GetEditorValue();
    ForcedGridFocus();
    grid.ApplyCellEditor(grid.Col(), grid.Row());
    if (m_editStyle == esPopup)
        EditExit(this);
    grid.EditingPart().SetEditMode(false);
    // The edit is validated as the current cell is selected again.
    grid.ValidateCell(value);
    grid.Select();
    const bool valid = !session || session->LastValidation();
    if (valid && pressed == VK_RETURN) {
        grid.EnterAdvance(grid.Col(), grid.Row(), false, true, !shift.Contains(ssShift), false);
        key = 0;
        return;
    }
    if (valid) {
        if (pressed == VK_ESCAPE) {
            key = 0;
            return;
        }
        if (key >= VK_LEFT && key <= VK_DOWN) {
            quint16 step = key;
            grid.GridKeyDown(step, shift);
        }
        if (QWidget *control = GetEditControl())
            control->setEnabled(false);
        ForcedGridFocus();
        return;
    }
    // Refused: the link opens again on the cell (unless the refusal has
    // reopened it already).
    if (session)
        session->SetLastValidation(true);
    if (!grid.EditModeOn())
        grid.ShowCellEditor(grid.Col(), grid.Row());
}

} // namespace grid
