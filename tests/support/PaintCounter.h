#pragma once
// Counts the paint events a widget receives while it is installed as the
// widget's event filter: the tests that check a setter repaints only for a
// new value read Paints after running the event loop.

#include <QEvent>
#include <QObject>

namespace testsupport {

struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

} // namespace testsupport
