/*
 * Keeps every move listener in one program-wide filter object, installed as an application event
 * filter only while its list is non-empty. AddListener and RemoveListener edit the list and then
 * let Update install or remove the filter. Move and Resize events of top-level widgets reach each
 * listener in list order, and the event still goes on to its target.
 */
#include "platform/controls/WindowMoveWatch.h"

#include "platform/controls/Controls.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

#include <utility>
#include <vector>

namespace platform {

namespace {

class TMoveFilter : public QObject {
public:
    std::vector<std::pair<const void *, std::function<void(QWidget *)>>> Listeners;
    bool Installed = false;

    void Update()
    {
        const bool want = !Listeners.empty() && qApp;
        // Acting only on a change means the filter is never installed twice; without an
        // application nothing is installed, and the next adding of a new key or removal retries.
        if (want == Installed)
            return;
        Installed = want;
        if (want)
            qApp->installEventFilter(this);
        else if (qApp)
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Move && event->type() != QEvent::Resize)
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow())
            return false;
        // A copy: a listener may leave while it runs.
        const auto listeners = Listeners;
        for (const auto &entry : listeners) {
            const void *key = entry.first;
            // Checked against the live list, so a listener removed earlier in this round is
            // skipped.
            const bool stillThere =
                std::any_of(Listeners.begin(), Listeners.end(), [key](const auto &l) { return l.first == key; });
            if (stillThere)
                Dispatch([&] { entry.second(window); });
        }
        return false;
    }
};

TMoveFilter &Filter()
{
    // Created on first use and never deleted, so it lives until the program ends.
    static auto *filter = new TMoveFilter;
    return *filter;
}

} // namespace

void TWindowMoveWatch::AddListener(const void *key, std::function<void(QWidget *)> listener)
{
    TMoveFilter &f = Filter();
    // A key already present keeps its place in the order and only takes the new function.
    for (auto &l : f.Listeners)
        if (l.first == key) {
            l.second = std::move(listener);
            return;
        }
    f.Listeners.emplace_back(key, std::move(listener));
    f.Update();
}

void TWindowMoveWatch::RemoveListener(const void *key)
{
    TMoveFilter &f = Filter();
    std::erase_if(f.Listeners, [key](const auto &l) { return l.first == key; });
    f.Update();
}

int TWindowMoveWatch::ListenerCount() { return static_cast<int>(Filter().Listeners.size()); }

} // namespace platform
