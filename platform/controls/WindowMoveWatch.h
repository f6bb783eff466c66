#pragma once
// Tells listeners when any top-level window of the program moves (or is
// resized), so that a window floating over a control (a frame around an
// edited cell) can follow it when the form is dragged.
//
// One watch for the whole program: an event filter on the application,
// installed while at least one listener is registered. A listener joins and
// leaves by its key (one listener per key; joining again replaces it); it
// must leave before its key's object goes. Listeners are called in joining
// order with the window that moved; a listener may leave (or let others
// leave) while being called.

#include <QObject>

#include <functional>

class QWidget;

namespace platform {

class TWindowMoveWatch {
public:
    static void AddListener(const void *key, std::function<void(QWidget *window)> listener);
    static void RemoveListener(const void *key);
    static int ListenerCount();
};

} // namespace platform
