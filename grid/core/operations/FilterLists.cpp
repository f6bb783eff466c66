/*
 * Two popup lists and a borderless window for the grid. TDropList reports the current entry
 * through OnSelect when Return or Enter is pressed or the mouse is released over the list.
 * TDropCheckList reports each check change made by the user through OnSelect with index -1. Both
 * hide and call OnCancel when activation moves to a widget they don't own, and both pass their
 * callbacks through Dispatch. TNoActiveForm is a framed, stay-on-top window that takes no focus
 * and no mouse input.
 */
#include "grid/core/operations/FilterLists.h"

#include <QKeyEvent>
#include <QPainter>

namespace grid {

using platform::Dispatch;

namespace {

// Resizing the popup keeps its list covering it exactly.
void fillParent(QWidget *child, const QWidget *parent) { child->setGeometry(0, 0, parent->width(), parent->height()); }

} // namespace

// ---- TDropList

TDropList::TDropList(QWidget *owner) : TPopupWindow(owner)
{
    m_list = new platform::TListBox(this);
    m_list->setFrameShape(QFrame::Box);
    // The list gets the key presses and the viewport gets the mouse releases.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    setFocusProxy(m_list);
}

void TDropList::SetItems(const QStringList &items)
{
    m_list->clear();
    m_list->addItems(items);
}

void TDropList::Popup(const QRect &bounds)
{
    setGeometry(bounds);
    Show();
    m_list->setFocus();
}

void TDropList::Select()
{
    // The index is read before the list hides.
    const int index = ItemIndex();
    Hide();
    if (OnSelect)
        Dispatch([&] { OnSelect(this, index); });
}

void TDropList::Deactivated(QWidget *activated)
{
    // Activation moving into the popup's own widgets does not close it.
    if (Owns(activated))
        return;
    Hide();
    if (OnCancel)
        Dispatch([&] { OnCancel(this); });
}

bool TDropList::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_list)
        return TPopupWindow::eventFilter(watched, event);
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Select();
            return true;
        }
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease && isVisible()) {
        // The press has made the entry under the mouse current.
        Select();
        return true;
    }
    return TPopupWindow::eventFilter(watched, event);
}

void TDropList::resizeEvent(QResizeEvent *event)
{
    TPopupWindow::resizeEvent(event);
    if (m_list)
        fillParent(m_list, this);
}

// ---- TDropCheckList

TDropCheckList::TDropCheckList(QWidget *owner) : TPopupWindow(owner)
{
    m_list = new platform::TListBox(this);
    m_list->setFrameShape(QFrame::Box);
    setFocusProxy(m_list);
    // M_filling is set while the program fills or checks items, so only the user's changes reach
    // OnSelect.
    QObject::connect(m_list, &QListWidget::itemChanged, m_list, [this](QListWidgetItem *) {
        if (m_filling || !OnSelect)
            return;
        Dispatch([&] { OnSelect(this, -1); });
    });
}

void TDropCheckList::SetItems(const QStringList &items, const std::vector<bool> &checked)
{
    m_filling = true;
    m_list->clear();
    for (int i = 0; i < items.size(); ++i) {
        auto *item = new QListWidgetItem(items[i], m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Items past the end of checked start unchecked.
        const bool on = static_cast<size_t>(i) < checked.size() && checked[static_cast<size_t>(i)];
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
}

bool TDropCheckList::Checked(int index) const
{
    const QListWidgetItem *item = m_list->item(index);
    // An index out of range gives no item and reads as unchecked; SetChecked ignores it.
    return item && item->checkState() == Qt::Checked;
}

void TDropCheckList::SetChecked(int index, bool value)
{
    if (QListWidgetItem *item = m_list->item(index)) {
        m_filling = true;
        item->setCheckState(value ? Qt::Checked : Qt::Unchecked);
        m_filling = false;
    }
}

void TDropCheckList::Popup(const QRect &bounds)
{
    setGeometry(bounds);
    Show();
    m_list->setFocus();
}

void TDropCheckList::Deactivated(QWidget *activated)
{
    if (Owns(activated))
        return;
    Hide();
    if (OnCancel)
        Dispatch([&] { OnCancel(this); });
}

void TDropCheckList::resizeEvent(QResizeEvent *event)
{
    TPopupWindow::resizeEvent(event);
    if (m_list)
        fillParent(m_list, this);
}

// ---- TNoActiveForm

TNoActiveForm::TNoActiveForm(QWidget *parent) : TForm(parent)
{
    // A tool tip kind of window: window systems never hand it the
    // activation (a tool window may be activated when it shows).
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint);
    // Shown without taking activation, and mouse events pass through to what lies below.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void TNoActiveForm::Show() { show(); }

void TNoActiveForm::paintEvent(QPaintEvent *event)
{
    TForm::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // A one-pixel frame in the window text colour. The -1 adjustment keeps the right and bottom
    // edges inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace grid
