// The strip's answers to the user: the input hooks of its dispatcher, hover and
// pressed states, clicks, double clicks, the wheel, hints and the built-in
// popup menu. Dragging tabs lives in SleekTabsDrag.cpp.

#include "controls/tabs/SleekTabs.h"
#include "controls/tabs/SleekTabsGuards.h"
#include "controls/tabs/SleekTabsUtils.h"

#include <QActionGroup>
#include <QMenu>
#include <QWindow>

#include <cstdlib>

namespace sleektabs {

// ---- keys ---------------------------------------------------------------------------------

void TCustomSleekTabs::KeyDown(quint16 &key, platform::TShiftState)
{
    if (key != platform::VK_ESCAPE || !HasState(stsDragging))
        return;
    // Escape ends the drag as a release of the left button at (0, 0) would,
    // marked as cancelled.
    FDragCancelled = true;
    MouseUp(platform::mbLeft, {}, 0, 0);
    key = 0;
}

// ---- mouse ------------------------------------------------------------------------------

void TCustomSleekTabs::StartMoveFormByMouse()
{
    if (QWindow *handle = window()->windowHandle())
        handle->startSystemMove();
}

namespace {

platform::TShiftStateFlag HeldFlag(platform::TMouseButton button)
{
    switch (button) {
    case platform::mbRight: return platform::ssRight;
    case platform::mbMiddle: return platform::ssMiddle;
    case platform::mbLeft: break;
    }
    return platform::ssLeft;
}

} // namespace

bool TCustomSleekTabs::PressOutlived(platform::TShiftState shift, const platform::TMouseButton *pressed) const
{
    // A window that opens modally while the button is down (the message box
    // of a handler that refuses a tab change) takes the release, and the
    // strip never sees it. The buttons every later event reports tell: the
    // press is over once its button is up, or once that same button goes
    // down again.
    return HasState(stsMouseDown) && !HasState(stsDragging) &&
           (!shift.Contains(HeldFlag(FMouseButton)) || (pressed && *pressed == FMouseButton));
}

void TCustomSleekTabs::ForgetPress()
{
    // Ends the press as its release would, clicking nothing.
    FScrollTimer->SetEnabled(false);
    RemoveState(stsMouseDown);
    UpdateDrawStates(true);
}

void TCustomSleekTabs::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y)
{
    if (PressOutlived(shift, &button))
        ForgetPress();
    if (HasState(stsMouseDown))
        return;
    FMouseDownHitTest = HitTest(TPoint{x, y}, false);
    FMouseButton = button;
    FMouseDownPoint = TPoint{x, y};
    FLastMouseX = x;
    FLastMouseY = y;
    // The empty background moves the window, as its caption would; only the
    // left button moves a window.
    if (FOptions->Behaviour()->BackgroundDragMovesForm() && button == platform::mbLeft &&
        FMouseDownHitTest.HitTestArea == htBackground && window() != this) {
        StartMoveFormByMouse();
        return;
    }
    AddState(stsMouseDown);
    UpdateDrawStates(true);
    if (FMouseDownHitTest.HitTestArea == htScrollButtonLeft) {
        ScrollTabs(mdsLeft, true);
        return;
    }
    if (FMouseDownHitTest.HitTestArea == htScrollButtonRight) {
        ScrollTabs(mdsRight, true);
        return;
    }
    UpdateGuard update(*this);
    if (focusPolicy() != Qt::NoFocus && isEnabled() && isVisible())
        setFocus(Qt::MouseFocusReason);
    if (button == platform::mbLeft ||
        (button == platform::mbRight && FOptions->Behaviour()->TabRightClickSelect())) {
        const THitTestResult &hit = FMouseDownHitTest;
        const bool onTab =
            hit.HitTestArea == htTab || (hit.HitTestArea == htCloseButton && button == platform::mbRight);
        if (onTab && hit.TabIndex >= 0 && hit.TabIndex < FTabs->Count() && !Tab(hit.TabIndex)->Active())
            Tab(hit.TabIndex)->SetActive(true);
    }
}

void TCustomSleekTabs::MouseMove(platform::TShiftState shift, int x, int y)
{
    if (x == FLastMouseX && y == FLastMouseY)
        return;
    FLastMouseX = x;
    FLastMouseY = y;
    UpdateGuard update(*this);
    // A press whose release went elsewhere neither shows a button pressed
    // nor starts a drag on a plain hover.
    if (PressOutlived(shift, nullptr))
        ForgetPress();
    const THitTestResult hit = HitTest(TPoint{x, y}, false);
    TSleekTabsDragOptions *drag = FOptions->DragDrop();
    const TSleekTabDragType dragType = drag->DragType();

    if (!FDragTabObject && !HasState(stsDragging) && (dragType == dtWithinContainer || dragType == dtBetweenContainers) &&
        HasState(stsMouseDown) && FMouseButton == platform::mbLeft && FMouseDownHitTest.HitTestArea == htTab &&
        hit.TabIndex >= 0 && hit.TabIndex < FTabs->Count() &&
        (std::abs(x - FMouseDownPoint.X) >= drag->DragStartPixels() ||
         std::abs(y - FMouseDownPoint.Y) >= drag->DragStartPixels())) {
        bool allow = true;
        DoBeginTabDrag(Tab(hit.TabIndex), allow);
        if (allow)
            BeginDrag(FMouseDownPoint.X, FMouseDownPoint.Y);
    }

    if (!FDragTabObject) {
        UpdateDrawStates(false);
        if (FOptions->Display()->TabMouseGlow()->Visible() &&
            (hit.HitTestArea == htTab || hit.HitTestArea == htCloseButton))
            Redraw(); // the glow follows the mouse
        return;
    }

    DragMove(x, y);
    RemoveState(stsDragStarted);
}

void TCustomSleekTabs::MouseUp(platform::TMouseButton button, platform::TShiftState, int x, int y)
{
    // The context menu that follows a right-button release is not shown
    // when the release ended a drag.
    FReleaseEndedDrag = HasState(stsDragging);
    UpdateGuard update(*this);
    FScrollTimer->SetEnabled(false);
    // A release without its press (the press moved the window, or Escape
    // already ended the drag) clicks nothing.
    const bool wasDown = RemoveState(stsMouseDown);
    const THitTestResult hit = HitTest(TPoint{x, y}, false);
    if (HasState(stsDragging))
        EndDrag(x, y, FDragCancelled);
    if (wasDown && FMouseDownHitTest.HitTestArea == htAddButton && hit.HitTestArea == htAddButton) {
        DoButtonAddClick();
        AddState(stsControlPositionsInvalidated);
    } else if (wasDown && FMouseButton == platform::mbLeft && button == platform::mbLeft &&
               FMouseDownHitTest.HitTestArea == htCloseButton && hit.HitTestArea == htCloseButton &&
               hit.TabIndex == FMouseDownHitTest.TabIndex && hit.TabIndex >= 0 && hit.TabIndex < FTabs->Count()) {
        TSleekTab *tab = Tab(hit.TabIndex);
        bool close = true;
        DoButtonCloseTabClick(tab, close);
        const int index = FTabs->IndexOf(tab);
        if (close && index >= 0) {
            if (!tab->Pinned()) {
                ClearTabDeletingStates();
                AddState(stsDeletingUnPinnedTabs);
                FClosedTabRect = GetTabControl(index)->EndRect();
                FClosedTabIndex = index;
            }
            FTabs->DeleteTab(index, ComponentState().Contains(csDesigning));
            AddState(stsControlPositionsInvalidated);
        }
    }
    UpdateDrawStates(true);
    Redraw();
}

void TCustomSleekTabs::MouseEnter()
{
    FCancelTabSmartResizeTimer->SetEnabled(false);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TCustomSleekTabs::MouseLeave()
{
    FLastMouseX = -1;
    FLastMouseY = -1;
    UpdateDrawStates(false);
    FCancelTabSmartResizeTimer->SetEnabled(true);
    Redraw();
    DoMouseLeave();
}

bool TCustomSleekTabs::DoMouseWheel(platform::TShiftState, int delta, const TPoint &)
{
    TSleekTabsScrollOptions *scrolling = FOptions->Scrolling();
    if (!scrolling->Enabled() || !scrolling->MouseWheelScroll() || !isVisible() || delta == 0)
        return false;
    SetScrollOffset(FScrollOffset + delta);
    return true;
}

void TCustomSleekTabs::DblClick(int x, int y)
{
    if (!(FOptions->Behaviour()->IgnoreDoubleClicksWhileAnimatingMovement() && HasState(stsAnimatingMovement))) {
        const THitTestResult hit = HitTest(TPoint{x, y}, false);
        if (hit.TabIndex >= 0 && hit.TabIndex < FTabs->Count())
            DoTabDblClick(Tab(hit.TabIndex));
        if (FOptions->Behaviour()->BackgroundDblClickMaximiseRestoreForm() && hit.HitTestArea == htBackground) {
            QWidget *form = window();
            if (form != this) {
                const Qt::WindowStates state = form->windowState();
                if (state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
                    form->setWindowState(state & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
                else
                    form->setWindowState(state | Qt::WindowMaximized);
            }
        }
    }
    if (OnDblClick)
        OnDblClick(this);
}

// ---- hints and the context menu -----------------------------------------------------------

bool TCustomSleekTabs::HintShow(platform::THintInfo &info)
{
    if (HasState(stsDragging))
        return false;
    const THitTestResult hit = HitTest(info.CursorPos, false);
    QString text = GetTabDescription(hit.TabIndex);
    int timeout = 5000;
    DoShowHint(hit, text, timeout);
    if (text.isEmpty())
        return false; // the control's own hint, if any
    info.HintStr = text;
    info.HideTimeout = timeout;
    if (TSleekTabControl *control = GetTabControl(hit.TabIndex); control && hit.TabIndex < FTabs->Count())
        info.CursorRect = ScrollRect(control->BiDiControlRect());
    return true;
}

void TCustomSleekTabs::DoContextPopup(const TPoint &mousePos)
{
    const bool fromMouse = mousePos.X != -1 || mousePos.Y != -1;
    if (fromMouse && FReleaseEndedDrag)
        return;
    ContextMenu();
}

void TCustomSleekTabs::ContextMenu()
{
    const QPoint screen = mapToGlobal(QPoint(FLastMouseX, FLastMouseY));
    if (FPopupMenu)
        FPopupMenu->popup(screen);
    else if (FOptions->Behaviour()->UseBuiltInPopupMenu() && !HasState(stsDragging))
        ShowTabPopupMenu(this, screen);
}

void TCustomSleekTabs::ShowTabPopupMenu(TObject *, const QPoint &screenPoint)
{
    FTabPopupMenu.reset();
    FTabPopupMenu = std::make_unique<QMenu>(this);
    QMenu *menu = FTabPopupMenu.get();
    auto *radioItems = new QActionGroup(menu);
    const int checkedTag = ActiveTabIndex() + 10;
    auto add = [&](const QString &caption, int tag) {
        if (tag == -1) {
            menu->addSeparator();
            return;
        }
        QAction *item = menu->addAction(caption);
        item->setData(tag);
        const bool checked = tag == checkedTag;
        item->setCheckable(checked);
        item->setChecked(checked);
        if (tag < 95)
            radioItems->addAction(item);
        QObject::connect(item, &QAction::triggered, this,
                         [this, item] { platform::Dispatch([this, item] { TabPopupMenuItemClick(item); }); });
    };

    // The tab the menu is opened for; one being deleted is no longer offered.
    const int downIndex = FMouseDownHitTest.TabIndex;
    TSleekTab *popupTab = downIndex >= 0 && downIndex < FTabs->Count() && !Tab(downIndex)->MarkedForDeletion()
                              ? Tab(downIndex)
                              : nullptr;
    FPopupTabID = popupTab ? popupTab->ID() : -1;
    add(QStringLiteral("New tab"), 3);
    add(QStringLiteral("-"), -1);
    if (popupTab) {
        add(QStringLiteral("Delete Tab"), 2);
        add(QStringLiteral("-"), -1);
        if (popupTab->Pinned())
            add(QStringLiteral("Unpin this tab"), 1);
        else
            add(QStringLiteral("Pin this tab"), 0);
        add(QStringLiteral("-"), -1);
    }
    // Hidden tabs and tabs on their way out are not offered.
    FPopupItemTabIDs.assign(size_t(FTabs->Count()), -1);
    for (int i = 0; i < FTabs->Count(); ++i) {
        TSleekTab *tab = Tab(i);
        if (!tab->Visible() || tab->MarkedForDeletion())
            continue;
        FPopupItemTabIDs[size_t(i)] = tab->ID();
        add(GetTabDescription(i), 10 + i);
    }
    menu->popup(screenPoint);
}

TSleekTab *TCustomSleekTabs::ListedTab(int id) const
{
    if (id < 0)
        return nullptr;
    for (int i = 0; i < FTabs->Count(); ++i)
        if (Tab(i)->ID() == id && !Tab(i)->MarkedForDeletion())
            return Tab(i);
    return nullptr;
}

void TCustomSleekTabs::TabPopupMenuItemClick(QObject *sender)
{
    auto *item = qobject_cast<QAction *>(sender);
    if (!item)
        return;
    const int tag = item->data().toInt();
    // The menu acts only on tabs that are still in the list.
    TSleekTab *tab = ListedTab(FPopupTabID);
    switch (tag) {
    case 0:
        if (tab)
            tab->SetPinned(true);
        break;
    case 1:
        if (tab)
            tab->SetPinned(false);
        break;
    case 2:
        if (tab)
            FTabs->DeleteTab(tab->Index(), ComponentState().Contains(csDesigning));
        break;
    case 3: DoButtonAddClick(); break;
    default:
        if (tag > 9 && size_t(tag - 10) < FPopupItemTabIDs.size())
            if (TSleekTab *target = ListedTab(FPopupItemTabIDs[size_t(tag - 10)]))
                FTabs->SetActiveTab(target);
        break;
    }
    Redraw();
}


} // namespace sleektabs
