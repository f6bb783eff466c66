/*
 * TrackPopupMenu calls the installed runner when one is set, otherwise a QMenu built for the call.
 * The runner lives in one function-local static that SetMenuRunner swaps.
 */
#include "platform/controls/Menus.h"

#include <QPointer>

namespace platform {

namespace {

int RunQMenu(QWidget *owner, const QStringList &items, const QPoint &screenPos)
{
    QMenu menu(owner);
    for (const QString &item : items)
        menu.addAction(item);
    QAction *chosen = menu.exec(screenPos);
    // The index is the chosen action's position in the menu; closing gives -1.
    return chosen ? static_cast<int>(menu.actions().indexOf(chosen)) : -1;
}

TMenuRunner &Runner()
{
    static TMenuRunner runner;
    return runner;
}

} // namespace

int TrackPopupMenu(QWidget *owner, const QStringList &items, const QPoint &screenPos)
{
    const TMenuRunner &runner = Runner();
    // An empty runner tests false, so the QMenu path is used.
    return runner ? runner(owner, items, screenPos) : RunQMenu(owner, items, screenPos);
}

TMenuRunner SetMenuRunner(TMenuRunner runner)
{
    TMenuRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}

} // namespace platform
