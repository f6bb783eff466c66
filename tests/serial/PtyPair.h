#pragma once
// A pseudo-terminal pair for the serial tests: the component opens the slave
// by its path, the test plays the device on the master side.

#include <QByteArray>
#include <QString>

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool Ok() const { return m_master >= 0 && m_slave >= 0; }
    QString SlavePath() const { return m_path; }
    int Master() const { return m_master; }
    int Slave() const { return m_slave; }

    // The device sends bytes (they arrive at the slave's input).
    void DeviceSends(const QByteArray &bytes);
    // Reads what the component sent until size bytes came or timeoutMs passed.
    QByteArray DeviceReceives(int size, int timeoutMs = 300);
    // Bytes the line discipline holds for the slave's reader.
    int SlaveInputCount() const;
    // The device hangs up (the master side closes).
    void HangUp();
    // Closes the test's own slave descriptor (the component keeps its own).
    void CloseSlave();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};
