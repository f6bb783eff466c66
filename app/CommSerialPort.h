/*
 * Adapts a serial::TComm held by reference to ISerialPort so the device requests can drive it; the
 * TComm must outlive the adapter.
 */
#pragma once
// The serial port component seen through the requests' ISerialPort.

#include "app/DeviceLink.h"

namespace serial {
class TComm;
}

class TCommSerialPort : public ISerialPort {
public:
    explicit TCommSerialPort(serial::TComm &comm) : m_comm(comm) {}

    void SetDeviceName(const QString &name) override;
    void Open() override;
    void Close() override;
    void PurgeIn() override;
    void PurgeOut() override;
    int Write(const QByteArray &bytes) override;
    int InQueCount() override;
    QByteArray Read(int maxCount) override;

private:
    serial::TComm &m_comm;
};
