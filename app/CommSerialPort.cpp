/*
 * Forwards each ISerialPort call unchanged to the referenced serial::TComm, converting between
 * QByteArray and the raw buffer and count that TComm takes.
 */
#include "app/CommSerialPort.h"

#include "serial/CommInt.h"

void TCommSerialPort::SetDeviceName(const QString &name)
{
    m_comm.SetDeviceName(name);
}

void TCommSerialPort::Open()
{
    m_comm.Open();
}

void TCommSerialPort::Close()
{
    m_comm.Close();
}

void TCommSerialPort::PurgeIn()
{
    m_comm.PurgeIn();
}

void TCommSerialPort::PurgeOut()
{
    m_comm.PurgeOut();
}

int TCommSerialPort::Write(const QByteArray &bytes)
{
    return m_comm.Write(bytes.constData(), static_cast<int>(bytes.size()));
}

int TCommSerialPort::InQueCount()
{
    return m_comm.InQueCount();
}

QByteArray TCommSerialPort::Read(int maxCount)
{
    QByteArray bytes(maxCount, '\0');
    const int got = m_comm.Read(bytes.data(), maxCount);
    // A read of zero or less leaves an empty array; otherwise the array is cut to the bytes
    // actually read.
    bytes.resize(got > 0 ? got : 0);
    return bytes;
}
