#pragma once
// Popup menus.
//
// TPopupMenu: a QMenu that pops up at a screen point without waiting.
//
// TrackPopupMenu: a menu of items shown at a screen point until the user
// chooses one or closes it; answers the chosen item's index (from 0), -1
// without a choice. It goes through the installed menu runner: production
// runs a QMenu there and waits; tests install a runner that records the
// items and the point and answers at once.

#include <QMenu>
#include <QPoint>
#include <QStringList>

#include <functional>

namespace platform {

class TPopupMenu : public QMenu {
public:
    explicit TPopupMenu(QWidget *parent = nullptr) : QMenu(parent) {}

    // Shows the menu with its top-left at the screen point (x, y) and
    // returns at once; the chosen item's action fires later.
    void Popup(int x, int y) { popup(QPoint(x, y)); }

    // A number the owner keeps with the menu (a header's drop-down menu
    // takes the column it opened for).
    int Tag() const { return m_tag; }
    void SetTag(int value) { m_tag = value; }

private:
    int m_tag = 0;
};

using TMenuRunner = std::function<int(QWidget *owner, const QStringList &items, const QPoint &screenPos)>;

// Owner: the widget the menu belongs to (its parent while shown).
int TrackPopupMenu(QWidget *owner, const QStringList &items, const QPoint &screenPos);

// Installs a runner; an empty one restores the QMenu runner. Answers the
// runner installed before.
TMenuRunner SetMenuRunner(TMenuRunner runner);

class ScopedMenuRunner {
public:
    explicit ScopedMenuRunner(TMenuRunner runner) : m_previous(SetMenuRunner(std::move(runner))) {}
    ~ScopedMenuRunner() { SetMenuRunner(m_previous); }
    ScopedMenuRunner(const ScopedMenuRunner &) = delete;
    ScopedMenuRunner &operator=(const ScopedMenuRunner &) = delete;

private:
    TMenuRunner m_previous;
};

} // namespace platform
