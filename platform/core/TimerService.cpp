/*
 * Sends every timer tick through one replaceable service. By default, the event-loop service
 * lazily creates a QObject child of the application object and starts one Qt timer per tick,
 * killing each timer at its first event so that every tick runs once. A list of live services lets
 * TScheduledTick skip cancelling on a service that has since been destroyed. TManualTimerService
 * installs itself, and optionally its clock as the tick source, keeps its ticks in a vector, and
 * runs them in due order only inside Advance or RunDue.
 */
#include "TimerService.h"

#include "ExceptionBoundary.h"
#include "TickCount.h"

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimerEvent>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

std::vector<TTimerService *> &LiveServices()
{
    // Constructors add each service here and destructors remove it.
    static std::vector<TTimerService *> services;
    return services;
}

bool IsLive(TTimerService *service)
{
    const auto &live = LiveServices();
    return std::find(live.begin(), live.end(), service) != live.end();
}

// The event loop's timers: one Qt timer per pending tick, on an object that
// lives with the application object.
class TEventLoopTimers : public QObject {
public:
    TTimerService::TTimerId Add(int delayMs, std::function<void()> tick, TTimerService::TTimerId id)
    {
        // Qt returns 0 when it cannot start a timer. The hash is keyed by the Qt id, and the
        // service's own id is kept in the entry.
        const int qtId = startTimer(std::max(delayMs, 0), Qt::PreciseTimer);
        if (qtId == 0)
            return 0; // no event loop to run it
        m_ticks.insert(qtId, Entry{id, std::move(tick)});
        return id;
    }

    void Remove(TTimerService::TTimerId id)
    {
        // A linear search is needed because the hash is keyed by Qt ids; an unknown id matches
        // nothing and is ignored.
        for (auto it = m_ticks.begin(); it != m_ticks.end(); ++it) {
            if (it->id == id) {
                killTimer(it.key());
                m_ticks.erase(it);
                return;
            }
        }
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        const auto it = m_ticks.find(event->timerId());
        // The timer is killed first, so each Qt timer fires once even when it has no entry.
        killTimer(event->timerId());
        if (it == m_ticks.end())
            return;
        // The tick is moved out and its entry erased before it runs, so the tick can schedule or
        // cancel others without touching a stale iterator.
        const std::function<void()> tick = std::move(it->tick);
        m_ticks.erase(it);
        RunGuarded(tick);
    }

private:
    struct Entry {
        TTimerService::TTimerId id;
        std::function<void()> tick;
    };
    QHash<int, Entry> m_ticks;
};

class TEventLoopTimerService final : public TTimerService {
public:
    TTimerId Schedule(int delayMs, std::function<void()> tick) override
    {
        TEventLoopTimers *timers = Timers();
        // Ids start at 1, which keeps 0 meaning none. A failed Add still uses up an id and returns
        // 0.
        return timers ? timers->Add(delayMs, std::move(tick), ++m_lastId) : 0;
    }

    void Cancel(TTimerId id) override
    {
        // If the timer object was never created, or went away with the application, nothing is
        // left to drop.
        if (id != 0 && m_timers)
            m_timers->Remove(id);
    }

private:
    TEventLoopTimers *Timers()
    {
        if (!m_timers) {
            QCoreApplication *app = QCoreApplication::instance();
            if (!app)
                return nullptr;
            m_timers = new TEventLoopTimers;
            // The QPointer becomes null when the application deletes the object, and a later
            // Schedule then creates a new one if an application exists.
            m_timers->setParent(app); // gone with the application object
        }
        return m_timers;
    }

    QPointer<TEventLoopTimers> m_timers;
    TTimerId m_lastId = 0;
};

TEventLoopTimerService &EventLoopService()
{
    static TEventLoopTimerService service;
    return service;
}

TTimerService *&Installed()
{
    static TTimerService *service = nullptr;
    return service;
}

} // namespace

TTimerService::TTimerService()
{
    LiveServices().push_back(this);
}

TTimerService::~TTimerService()
{
    auto &live = LiveServices();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TTimerService &TimerService()
{
    return Installed() ? *Installed() : EventLoopService();
}

TTimerService *SetTimerService(TTimerService *service)
{
    TTimerService *previous = Installed();
    // The service is not owned. The previous one is returned so the caller can install it again.
    Installed() = service;
    return previous;
}

// ---- TScheduledTick

void TScheduledTick::Schedule(int delayMs, std::function<void()> tick)
{
    Cancel();
    m_service = &TimerService();
    // The id is cleared before the tick runs, so the tick may schedule the
    // next one; a destroyed handle has cancelled its tick, so `this` is live.
    m_id = m_service->Schedule(delayMs, [this, tick = std::move(tick)] {
        m_id = 0;
        tick();
    });
}

void TScheduledTick::Cancel()
{
    // A service that a test has taken away already dropped its ticks.
    if (m_id != 0 && IsLive(m_service))
        m_service->Cancel(m_id);
    m_id = 0;
    m_service = nullptr;
}

// ---- TManualTimerService

struct TManualTimerService::Data {
    struct Entry {
        TTimerId id;
        quint32 due;
        std::function<void()> tick;
    };
    bool ownClock;
    quint32 now;
    std::vector<Entry> pending; // in scheduling order
    TTimerId lastId = 0;
    bool running = false;
    TTimerService *previous = nullptr;
    std::unique_ptr<ScopedTickSource> clock;

    // The pending entry due first at or before Limit (ties: scheduled first).
    std::vector<Entry>::iterator NextDue(quint32 limit)
    {
        auto best = pending.end();
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (TickReached(limit, it->due) && (best == pending.end() || static_cast<qint32>(it->due - best->due) < 0))
                best = it;
        return best;
    }
};

TManualTimerService::TManualTimerService(bool ownClock, quint32 start) : m(std::make_unique<Data>())
{
    m->ownClock = ownClock;
    m->now = start;
    if (ownClock)
        m->clock = std::make_unique<ScopedTickSource>([data = m.get()] { return data->now; });
    // The destructor installs the remembered service again, so nested services must be destroyed
    // in the reverse order of their creation.
    m->previous = SetTimerService(this);
}

TManualTimerService::~TManualTimerService()
{
    SetTimerService(m->previous);
}

quint32 TManualTimerService::Now() const
{
    return m->ownClock ? m->now : GetTickCount();
}

void TManualTimerService::Advance(quint32 ms)
{
    Q_ASSERT(m->ownClock);
    // Called from inside a tick, Advance only moves the clock; the outer Advance loop then runs
    // whatever that makes due.
    if (m->running) {
        m->now += ms;
        return;
    }
    const quint32 end = m->now + ms;
    for (;;) {
        // A tick that took longer than the span pushes the end along.
        const quint32 limit = TickReached(m->now, end) ? m->now : end;
        const auto next = m->NextDue(limit);
        if (next == m->pending.end())
            break;
        // The clock never moves backwards, so a tick that is already overdue runs at the current
        // time.
        if (!TickReached(m->now, next->due))
            m->now = next->due;
        const std::function<void()> tick = std::move(next->tick);
        m->pending.erase(next);
        m->running = true;
        RunGuarded(tick);
        m->running = false;
    }
    // The clock ends at end, unless ticks have already carried it past that point.
    if (!TickReached(m->now, end))
        m->now = end;
}

void TManualTimerService::RunDue()
{
    // A nested call does nothing; the outer RunDue loop picks up anything that is due.
    if (m->running)
        return;
    for (;;) {
        // Now() is read again on every round, so ticks that fall due during the loop, including
        // new ticks with delay 0, run in the same call.
        const auto next = m->NextDue(Now());
        if (next == m->pending.end())
            break;
        const std::function<void()> tick = std::move(next->tick);
        m->pending.erase(next);
        m->running = true;
        RunGuarded(tick);
        m->running = false;
    }
}

int TManualTimerService::Pending() const
{
    return static_cast<int>(m->pending.size());
}

TTimerService::TTimerId TManualTimerService::Schedule(int delayMs, std::function<void()> tick)
{
    // The due time counts from Now(), which is the test's own clock or the installed tick source;
    // negative delays become 0.
    m->pending.push_back(Data::Entry{++m->lastId, Now() + quint32(std::max(delayMs, 0)), std::move(tick)});
    return m->lastId;
}

void TManualTimerService::Cancel(TTimerId id)
{
    auto &p = m->pending;
    p.erase(std::remove_if(p.begin(), p.end(), [id](const Data::Entry &e) { return e.id == id; }), p.end());
}

} // namespace platform
