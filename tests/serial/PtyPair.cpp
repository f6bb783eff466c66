/*
 * Opens a pseudo-terminal pair: the component under test opens the slave by its path, and the test
 * plays the device through the master. Sends wait until the slave's input queue holds the bytes,
 * and receives poll the master against a single deadline. The destructor closes the master, then
 * the slave, and each close method sets its descriptor to -1, so calling it again does nothing.
 */
#include "PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

PtyPair::PtyPair()
{
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        // On failure both descriptors stay -1, so Ok() is false and the destructor closes nothing.
        m_master = m_slave = -1;
        return;
    }
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_path = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair()
{
    HangUp();
    CloseSlave();
}

void PtyPair::DeviceSends(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    // Let the line discipline take the bytes before the test looks.
    ::tcdrain(m_master);
    // Waits at most about 200 ms, in 1 ms steps, and skips the wait once the slave is closed.
    for (int i = 0; m_slave >= 0 && i < 200 && SlaveInputCount() < bytes.size(); ++i)
        ::usleep(1000);
}

QByteArray PtyPair::DeviceReceives(int size, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    QByteArray got;
    // One read can take up to 4096 bytes, so the result may be longer than size; a timeout, a poll
    // error or a failed read ends the loop early with what has arrived.
    while (got.size() < size) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.append(buffer, n);
    }
    return got;
}

int PtyPair::SlaveInputCount() const
{
    int count = 0;
    if (m_slave >= 0)
        ::ioctl(m_slave, FIONREAD, &count);
    return count;
}

void PtyPair::HangUp()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

void PtyPair::CloseSlave()
{
    if (m_slave >= 0)
        ::close(m_slave);
    m_slave = -1;
}
