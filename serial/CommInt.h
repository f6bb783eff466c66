#pragma once
// TComm: a serial port as a non-visual component. It opens a terminal device
// by its path for this process alone, keeps it in raw mode, applies line
// settings and time-outs, reads and writes, reports and purges the queues,
// drives and reads the modem lines, and runs one event thread per open port
// whose line events reach the component's handlers on the UI thread.

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/core/Sets.h"
#include "platform/core/SysUtils.h"
#include "platform/serial/SerialDevice.h"
#include "serial/CommObjs.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>

namespace serial {

// The component's error. ErrorCode is the system's errno of the failed step,
// or -1 for a failure the component found itself. The message is the text
// followed by " (Error: <code>) ".
class ECommError : public platform::Exception {
public:
    ECommError(const QString &text, int errorCode);
    int ErrorCode() const noexcept { return m_errorCode; }

private:
    int m_errorCode;
};

using platform::TNotifyEvent;
using platform::TObject;
using platform::TSet;

enum TBaudrate {
    br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400,
    br56000, br57600, br115200, br128000, br256000, br1500000, br3000000
};
enum TParity { paNone, paOdd, paEven, paMark, paSpace };
enum TStopbits { sb10, sb15, sb20 };
enum TDatabits { da4, da5, da6, da7, da8 };
enum TCommEventType { evBreak, evCts, evDsr, evError, evRing, evRlsd, evRxChar, evRxFlag, evTxEmpty };
using TCommEventTypes = TSet<TCommEventType>;
enum TCommOption { coParityCheck, coDsrSensitivity, coIgnoreXOff, coErrorChar, coNullStrip };
using TCommOptions = TSet<TCommOption>;
enum TFlowControl { fcNone, fcCTS, fcDTR, fcSoftware, fcDefault };

// The baud rate a TBaudrate names (br9600 -> 9600).
std::uint32_t BaudRateValue(TBaudrate rate);

// Bit of an event type in the Status mask an event thread reports.
constexpr unsigned CommEventBit(TCommEventType t) { return 1u << static_cast<int>(t); }

// Error bits handed to OnError (the customary communication-error values,
// so callers that test them keep working).
enum : int {
    ceRxOver = 0x0001,   // the driver's receive buffer overflowed
    ceOverrun = 0x0002,  // the UART lost a byte
    ceRxParity = 0x0004,
    ceFrame = 0x0008,
    ceBreak = 0x0010,
    ceIOError = 0x0400,  // the line hung up or the device failed
};

class TCustomComm;
class TCommEventThread;

using TCommErrorEvent = std::function<void(TObject *Sender, int Errors)>;
using TCommRxCharEvent = std::function<void(TObject *Sender, int Count)>;
using TCommEvent = std::function<void(TCommEventThread *Sender, unsigned Status)>;

// The special characters of a line. Created by and for one owner component;
// setting a character re-applies the owner's line settings when it is open
// (and keeps the old character if the port refuses the new one).
class TCommEventChars {
public:
    explicit TCommEventChars(TCustomComm *Owner);

    char XonChar() const { return FXonChar; }
    char XoffChar() const { return FXoffChar; }
    char ErrorChar() const { return FErrorChar; }
    char EofChar() const { return FEofChar; }
    char EvtChar() const { return FEvtChar; }
    void SetXonChar(char Value) { SetChar(FXonChar, Value); }
    void SetXoffChar(char Value) { SetChar(FXoffChar, Value); }
    void SetErrorChar(char Value) { SetChar(FErrorChar, Value); }
    void SetEofChar(char Value) { SetChar(FEofChar, Value); }
    void SetEvtChar(char Value) { SetChar(FEvtChar, Value); }

    // Copies the five characters, then re-applies the owner's settings once.
    void Assign(const TCommEventChars &Source);

private:
    void SetChar(char &field, char value);

    TCustomComm *FOwner;
    char FXonChar = 17;
    char FXoffChar = 19;
    char FErrorChar = 0;
    char FEofChar = 0;
    char FEvtChar = 0;
};

// The port's control block as last applied: the settings the terminal driver
// keeps, plus the flow-control thresholds (kept for callers; the driver uses
// fixed ones of its own).
struct TCommControlBlock {
    platform::SerialLine Line;
    int XonLim = 0;
    int XoffLim = 0;
};

// Queue count the event thread last saw, shared with the reads and purges of
// the UI thread so that "characters received" means the queue has grown.
struct TRxTracker {
    std::mutex Lock;
    int Seen = 0;
};

// The event thread of one open port. It waits on the port and on its own
// event, never blocks on the UI thread and never spins: a hang-up or a failed
// wait is reported once (as an error) and ends it. OnSignal runs on the event
// thread and must only hand the mask over. The thread is joined by
// Terminate or by the destructor.
class TCommEventThread {
public:
    TCommEventThread(int Handle, TCommEventTypes Events, TCommEvent OnSignal, TRxTracker &Rx);
    ~TCommEventThread();
    TCommEventThread(const TCommEventThread &) = delete;
    TCommEventThread &operator=(const TCommEventThread &) = delete;

    // Asks the thread to end, wakes it and waits for it.
    void Terminate();
    // A write was queued: look for the transmit queue running empty.
    void NoteWritten();
    // Error bits the thread found itself since the last call (ceIOError).
    int TakeErrors() { return m_errors.exchange(0); }

private:
    void Execute();

    int FCommHandle;
    TSimpleEvent FEvent;
    std::atomic<unsigned> FEventMask{0};
    TCommEvent OnSignal;
    TCommEventTypes m_events;
    TRxTracker &m_rx;
    std::atomic<bool> m_terminated{false};
    std::atomic<bool> m_written{false};
    std::atomic<int> m_errors{0};
    std::thread m_thread;
};

// The serial port component. Lives on the UI thread; an owner given at
// creation (its QObject parent) frees it. Destroying it closes the port.
// A component without a component owner, the sender of its events.
class TCustomComm : public QObject, public platform::TComponent {
    Q_OBJECT

public:
    explicit TCustomComm(QObject *AOwner = nullptr);
    ~TCustomComm() override;

    // Opens DeviceName and configures it. On any failure the port is left
    // closed (no thread, no handle) and ECommError is raised.
    void Open();
    // Stops the event thread, then closes the handle. Nothing when closed.
    void Close();
    bool Enabled() const { return FHandle >= 0; }

    // Bytes written, or -1 when they were not all taken within WriteTimeout.
    int Write(const void *Buf, int Count);
    // Bytes read from what has arrived (0 when nothing has), without waiting.
    int Read(void *Buf, int Count);
    // Bytes waiting; -1 when closed or when the count cannot be read.
    int InQueCount();
    int OutQueCount();
    void PurgeIn();
    void PurgeOut();
    void SetDTRState(bool State);
    void SetRTSState(bool State);
    void SetBREAKState(bool State);
    void SetXONState(bool State);

    int Handle() const { return FHandle; }
    bool CTS() const;
    bool DSR() const;
    bool RING() const;
    bool RLSD() const;
    bool CtsHold() const;
    bool DsrHold() const;
    bool RlsdHold() const;
    bool XoffHold() const;
    bool XOffSent() const;

    QString DeviceName() const { return FDeviceName; }
    void SetDeviceName(const QString &Value);
    int ReadTimeout() const { return FReadTimeout; }
    void SetReadTimeout(int Value) { FReadTimeout = Value; }
    int WriteTimeout() const { return FWriteTimeout; }
    void SetWriteTimeout(int Value) { FWriteTimeout = Value; }
    int ReadBufSize() const { return FReadBufSize; }
    void SetReadBufSize(int Value);
    int WriteBufSize() const { return FWriteBufSize; }
    void SetWriteBufSize(int Value);
    TCommEventTypes MonitorEvents() const { return FMonitorEvents; }
    void SetMonitorEvents(TCommEventTypes Value);
    TBaudrate BaudRate() const { return FBaudRate; }
    void SetBaudRate(TBaudrate Value) { SetLineProperty(FBaudRate, Value); }
    TParity Parity() const { return FParity; }
    void SetParity(TParity Value) { SetLineProperty(FParity, Value); }
    TStopbits Stopbits() const { return FStopbits; }
    void SetStopbits(TStopbits Value) { SetLineProperty(FStopbits, Value); }
    TDatabits Databits() const { return FDatabits; }
    void SetDatabits(TDatabits Value) { SetLineProperty(FDatabits, Value); }
    TCommEventChars *EventChars() const { return FEventChars.get(); }
    void SetEventChars(const TCommEventChars &Value) { FEventChars->Assign(Value); }
    TCommOptions Options() const { return FOptions; }
    void SetOptions(TCommOptions Value) { SetLineProperty(FOptions, Value); }
    TFlowControl FlowControl() const { return FFlowControl; }
    void SetFlowControl(TFlowControl Value) { SetLineProperty(FFlowControl, Value); }

    // The control block as last applied to the open port.
    const TCommControlBlock &ControlBlock() const { return FDCB; }

    const TNotifyEvent &OnBreak() const { return FOnBreak; }
    void SetOnBreak(TNotifyEvent Value) { FOnBreak = std::move(Value); }
    const TNotifyEvent &OnCts() const { return FOnCts; }
    void SetOnCts(TNotifyEvent Value) { FOnCts = std::move(Value); }
    const TNotifyEvent &OnDsr() const { return FOnDsr; }
    void SetOnDsr(TNotifyEvent Value) { FOnDsr = std::move(Value); }
    const TCommErrorEvent &OnError() const { return FOnError; }
    void SetOnError(TCommErrorEvent Value) { FOnError = std::move(Value); }
    const TNotifyEvent &OnRing() const { return FOnRing; }
    void SetOnRing(TNotifyEvent Value) { FOnRing = std::move(Value); }
    const TNotifyEvent &OnRlsd() const { return FOnRlsd; }
    void SetOnRlsd(TNotifyEvent Value) { FOnRlsd = std::move(Value); }
    const TCommRxCharEvent &OnRxChar() const { return FOnRxChar; }
    void SetOnRxChar(TCommRxCharEvent Value) { FOnRxChar = std::move(Value); }
    const TNotifyEvent &OnRxFlag() const { return FOnRxFlag; }
    void SetOnRxFlag(TNotifyEvent Value) { FOnRxFlag = std::move(Value); }
    const TNotifyEvent &OnTxEmpty() const { return FOnTxEmpty; }
    void SetOnTxEmpty(TNotifyEvent Value) { FOnTxEmpty = std::move(Value); }

protected:
    // Opens DeviceName and returns its descriptor: a terminal, held by this
    // process alone. Raises ECommError with nothing left open.
    virtual int OpenDeviceHandle();

    // Dispatches one event mask from the event thread to the handlers, in
    // the fixed order break, CTS, DSR, error, ring, RLSD, received
    // characters, event character, transmit queue empty. Stops as soon as a
    // handler closed or destroyed the component.
    void CommEvent(unsigned Status);

    void customEvent(QEvent *event) override;

private:
    friend class TCommEventChars;

    template <typename T>
    void SetLineProperty(T &field, T value)
    {
        if (field == value)
            return;
        const T old = field;
        field = value;
        try {
            UpdateCommState();
        } catch (...) {
            field = old;  // the port kept its old settings: so does the property
            throw;
        }
    }
    void RaiseIfOpen() const;
    void RaiseIfClosed() const;
    // Applies the line settings when open.
    void UpdateCommState();
    // Reads and clears the error state: error bits since the last call.
    int TakeCommErrors();
    void ShutDown();

    int FHandle = -1;
    TCommControlBlock FDCB;
    QString FDeviceName = QStringLiteral("Com2");
    TCriticalSection FCriticalSection;
    int FReadTimeout = 1000;
    int FWriteTimeout = 1000;
    int FReadBufSize = 4096;
    int FWriteBufSize = 2048;
    TCommEventTypes FMonitorEvents{evBreak, evCts, evDsr, evError, evRing, evRlsd, evRxChar, evRxFlag, evTxEmpty};
    TBaudrate FBaudRate = br9600;
    TParity FParity = paNone;
    TStopbits FStopbits = sb10;
    TDatabits FDatabits = da8;
    TRxTracker m_rx;  // outlives the event thread, which refers to it
    std::unique_ptr<TCommEventThread> FEventThread;
    std::unique_ptr<TCommEventChars> FEventChars;
    TCommOptions FOptions;
    TFlowControl FFlowControl = fcDefault;
    TNotifyEvent FOnBreak, FOnCts, FOnDsr, FOnRing, FOnRlsd, FOnRxFlag, FOnTxEmpty;
    TCommErrorEvent FOnError;
    TCommRxCharEvent FOnRxChar;

    std::uint64_t m_generation = 0;  // bumped at every Open and Close; stale events are dropped
    platform::SerialCounters m_errorCounters;
    bool m_haveErrorCounters = false;
};

// The published component.
class TComm : public TCustomComm {
    Q_OBJECT

public:
    using TCustomComm::TCustomComm;
};

} // namespace serial
