#pragma once
// A device behind the master side of a pseudo-terminal, on its own thread.
// Each request (bytes up to a CR) is logged and answered with the next
// scripted reply, written in chunks with a pause before each.

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class PtyDevice {
public:
    struct Chunk {
        int delayMs;
        QByteArray bytes;
    };
    using Reply = std::vector<Chunk>;

    PtyDevice();
    ~PtyDevice();
    PtyDevice(const PtyDevice &) = delete;
    PtyDevice &operator=(const PtyDevice &) = delete;

    void script(std::vector<Reply> replies);
    QList<QByteArray> requests();

    QString path; // the slave side: the port's device name

private:
    void run();

    int m_master = -1;
    int m_slave = -1; // held open so the pair stays up between requests
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<Reply> m_replies;
    QList<QByteArray> m_requests;
    std::thread m_thread;
};
