#pragma once
// Popup menus: a QMenu that pops up at a screen point without waiting.

#include <QMenu>

namespace platform {

class TPopupMenu : public QMenu {
public:
    explicit TPopupMenu(QWidget *parent = nullptr) : QMenu(parent) {}

    // Shows the menu with its top-left at the screen point (x, y) and
    // returns at once; the chosen item's action fires later.
    void Popup(int x, int y) { popup(QPoint(x, y)); }
};

} // namespace platform
