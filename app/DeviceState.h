#pragma once
// The state the device requests and the update share with the window.

// The window's fields for the device requests and the echo test (the window
// inherits them, so they keep their names there).
struct TDeviceState {
    int ping_res = 0;               // last echo: 0 none yet, 1 answered, 2 not answered
    bool En_Get_Data_Time = false;  // a date-and-time reply is awaited
    bool En_Get_status = false;     // a status reply is awaited
    bool Enable_Timer_Ser = false;  // the serial poll timer re-arms itself
    int NumByteLast = 0;            // receive-queue count at the previous poll tick
};

// Marks the window busy with a device request or an update for its
// lifetime; a second click while busy is ignored. Copying is not allowed.
class TDeviceActivity {
public:
    bool Busy() const { return m_busy; }

    class Scope {
    public:
        explicit Scope(TDeviceActivity &activity) : m_activity(activity), m_entered(!activity.m_busy)
        {
            if (m_entered)
                m_activity.m_busy = true;
        }
        ~Scope()
        {
            if (m_entered)
                m_activity.m_busy = false;
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
        // False when the activity was already busy: the caller must return.
        bool Entered() const { return m_entered; }

    private:
        TDeviceActivity &m_activity;
        bool m_entered;
    };

private:
    bool m_busy = false;
};
