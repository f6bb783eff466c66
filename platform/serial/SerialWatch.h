#pragma once
// Waits, on a port's event thread, for news from the port or for a wake-up.

namespace platform {

// Watches a port descriptor and a wake descriptor (an eventfd) together.
// Arrival of input is reported once per arrival (edge-triggered), so data
// that sits unread does not keep the waiter busy. Hang-up and device errors
// are reported as they are. Owns only its own epoll descriptor.
class SerialWatch {
public:
    enum What : unsigned {
        swInput = 0x01,    // input arrived (or the driver woke its readers)
        swHangUp = 0x02,   // the line hung up or the device failed
        swWoken = 0x04,    // the wake descriptor is readable
        swTimedOut = 0x08, // nothing within the time-out
    };

    SerialWatch(int portFd, int wakeFd);
    ~SerialWatch();
    SerialWatch(const SerialWatch &) = delete;
    SerialWatch &operator=(const SerialWatch &) = delete;

    // 0, or the errno of setting the watch up.
    int Error() const { return m_error; }

    // Blocks up to timeoutMs (< 0: without limit). Returns 0 and the What
    // bits in what, or the errno of a failed wait.
    int Wait(int timeoutMs, unsigned &what);

private:
    int m_epoll = -1;
    int m_wakeFd;
    int m_error = 0;
};

} // namespace platform
