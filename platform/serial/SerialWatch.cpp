/*
 * Puts the port and the wake eventfd into one epoll set and turns each wait into What bits. The
 * port is edge-triggered and the wake descriptor level-triggered, so an unread wake-up is reported
 * on every Wait.
 */
#include "SerialWatch.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

// A setup failure is kept in m_error and returned by every Wait; the second registration is
// skipped when the first fails.
SerialWatch::SerialWatch(int portFd, int wakeFd) : m_wakeFd(wakeFd)
{
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    if (m_epoll < 0) {
        m_error = errno;
        return;
    }
    epoll_event port{};
    port.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    port.data.fd = portFd;
    epoll_event wake{};
    wake.events = EPOLLIN;  // level-triggered: a wake-up stays until it is taken
    wake.data.fd = wakeFd;
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, portFd, &port) != 0
        || ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, wakeFd, &wake) != 0)
        m_error = errno;
}

SerialWatch::~SerialWatch()
{
    if (m_epoll >= 0)
        ::close(m_epoll);
}

int SerialWatch::Wait(int timeoutMs, unsigned &what)
{
    what = 0;
    if (m_error)
        return m_error;
    epoll_event events[2];
    // Two slots suffice: epoll reports each of the two descriptors at most once per wait.
    const int n = ::epoll_wait(m_epoll, events, 2, timeoutMs < 0 ? -1 : timeoutMs);
    if (n < 0)
        return errno == EINTR ? 0 : errno;  // a signal: nothing to report, the caller goes round again
    if (n == 0) {
        what = swTimedOut;
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        // The wake descriptor is not read here; the caller must drain it or swWoken comes back at
        // once.
        if (events[i].data.fd == m_wakeFd) {
            what |= swWoken;
            continue;
        }
        if (events[i].events & (EPOLLHUP | EPOLLERR | EPOLLRDHUP))
            what |= swHangUp;
        if (events[i].events & EPOLLIN)
            what |= swInput;
    }
    return 0;
}

} // namespace platform
