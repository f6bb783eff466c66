/*
 * A serial port component that opens a terminal device, applies line settings, reads and writes
 * bytes, and runs a background thread that watches the port and reports events back to the
 * component's own thread. Open claims the device and starts a TCommEventThread; that thread waits
 * on the port and a wake event, and builds an event mask from input-queue growth, the driver's
 * modem counters or line states, and the transmit queue draining. The masks travel as posted
 * TCommSignalEvent objects tagged with the opening's generation, and customEvent drops stale ones
 * before CommEvent calls the handlers in a fixed order. The thread and Read share m_rx (the count
 * of input bytes already reported) under its mutex. Device name, buffer sizes and monitored events
 * can only change while the port is closed, and ShutDown joins the thread before the handle is
 * closed.
 */
#include "CommInt.h"

#include "platform/core/ExceptionBoundary.h"
#include "platform/serial/SerialWatch.h"
#include "serial/CommLineEvents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>

// With QtWarningMsg as the default, the debug message written when the event thread ends shows
// only when this category is enabled.
Q_LOGGING_CATEGORY(lcSerial, "sms.serial", QtWarningMsg)

namespace serial {

namespace {

// While modem lines are watched and the driver can report them, the event
// thread looks at them this often (their counters catch short pulses in
// between). While a write drains, it looks at the transmit queue, first
// often, then less and less often when the line is held up.
constexpr int kModemPollMs = 50;
// The drain poll starts here after a write and doubles while bytes stay queued: 10, 20, 40, 80,
// 160, then 200 from there on.
constexpr int kTxPollFirstMs = 10;
constexpr int kTxPollMaxMs = 200;

const QString kPortOpen = QStringLiteral("Port already assigned (open)");
const QString kPortNotOpen = QStringLiteral("Port not open, unable to complete operation");
const QString kEscapeFailure = QStringLiteral("EscapeCommFunction failure");
const QString kDcbFailure = QStringLiteral("Error updating DataControlBlock");

// Only these events need the modem counters or lines; when none of them is monitored, the event
// thread needs no periodic wake-up for them.
constexpr TCommEventTypes kModemEvents{evBreak, evCts, evDsr, evError, evRing, evRlsd};

int SignalEventType()
{
    // Registered once; the same number is used both to post events and to recognise them in
    // customEvent.
    static const int type = QEvent::registerEventType();
    return type;
}

// One event mask handed from an event thread to the component on the UI thread.
class TCommSignalEvent : public QEvent {
public:
    // Generation is the value of m_generation when the posting thread was started, so the receiver
    // can tell which opening of the port sent it.
    TCommSignalEvent(std::uint64_t generation, unsigned status)
        : QEvent(static_cast<QEvent::Type>(SignalEventType())), Generation(generation), Status(status)
    {
    }
    const std::uint64_t Generation;
    const unsigned Status;
};

} // namespace

// ---------------------------------------------------------------------------

ECommError::ECommError(const QString &text, int errorCode)
    : platform::Exception(QStringLiteral("%1 (Error: %2) ").arg(text).arg(errorCode)), m_errorCode(errorCode)
{
}

std::uint32_t BaudRateValue(TBaudrate rate)
{
    // Indexed by the enum's position, with no range check, so rate must be one of the enumerators;
    // for example, position 12 gives 115200.
    static constexpr std::uint32_t values[] = {110,   300,    600,    1200,   2400,   4800,    9600,    14400,  19200,
                                               38400, 56000,  57600,  115200, 128000, 256000, 1500000, 3000000};
    return values[static_cast<int>(rate)];
}

// ---------------------------------------------------------------------------

TCommEventChars::TCommEventChars(TCustomComm *Owner) : FOwner(Owner) {}

// An unchanged value costs no port update; if the update throws, the old character is put back
// before rethrowing, so the field and the port agree. Without an owner, the value is only stored.
void TCommEventChars::SetChar(char &field, char value)
{
    if (field == value)
        return;
    const char old = field;
    field = value;
    try {
        if (FOwner)
            FOwner->UpdateCommState();
    } catch (...) {
        field = old;
        throw;
    }
}

// All five characters change together with a single port update, and all five roll back if that
// update throws.
void TCommEventChars::Assign(const TCommEventChars &Source)
{
    if (&Source == this)
        return;
    const TCommEventChars old = *this;
    FXonChar = Source.FXonChar;
    FXoffChar = Source.FXoffChar;
    FErrorChar = Source.FErrorChar;
    FEofChar = Source.FEofChar;
    FEvtChar = Source.FEvtChar;
    try {
        if (FOwner)
            FOwner->UpdateCommState();
    } catch (...) {
        *this = old;
        throw;
    }
}

// ---------------------------------------------------------------------------

TCommEventThread::TCommEventThread(int Handle, TCommEventTypes Events, TCommEvent OnSignal_, TRxTracker &Rx)
    : FCommHandle(Handle), OnSignal(std::move(OnSignal_)), m_events(Events), m_rx(Rx)
{
    // The wake event is made before the thread starts; a negative handle means it could not be
    // made, and no thread exists yet to clean up.
    if (FEvent.Handle() < 0)
        throw ECommError(QStringLiteral("Error creating the port's event"), FEvent.Error());
    try {
        // Started last, so Execute only runs once every member has been set up.
        m_thread = std::thread([this] { Execute(); });
    } catch (const std::system_error &e) {
        throw ECommError(QStringLiteral("Error starting the port's event thread"), e.code().value());
    }
}

TCommEventThread::~TCommEventThread()
{
    Terminate();
}

// The flag is set before the event is signalled, so the woken Wait is followed by the flag check
// and the loop exits; a second call finds nothing to join.
void TCommEventThread::Terminate()
{
    m_terminated = true;
    FEvent.SetEvent();
    if (m_thread.joinable())
        m_thread.join();
}

// Does nothing unless evTxEmpty is monitored; otherwise it wakes the thread so that it starts
// watching the transmit queue.
void TCommEventThread::NoteWritten()
{
    if (!m_events.Contains(evTxEmpty))
        return;
    m_written = true;
    FEvent.SetEvent();
}

void TCommEventThread::Execute()
{
    platform::SerialWatch watch(FCommHandle, FEvent.Handle());

    // Modem lines and line errors: through the driver's counters where it
    // keeps them, else by comparing the lines; pseudo-terminals have neither.
    const bool watchModem = (m_events.ToBits() & kModemEvents.ToBits()) != 0;
    platform::SerialCounters counters;
    unsigned lines = 0;
    // Counters are preferred; lines are read only when counters are unavailable. With neither,
    // modem events are never raised.
    const bool haveCounters = watchModem && platform::SerialGetCounters(FCommHandle, counters) == 0;
    const bool haveLines = watchModem && !haveCounters && platform::SerialGetModemLines(FCommHandle, lines) == 0;
    bool txPending = false;
    int txPollMs = kTxPollFirstMs;

    while (!m_terminated) {
        // Example: with counters kept and a drain pending at 80 ms, the wait is min(50, 80) = 50;
        // with no modem polling and a drain at 20 ms, it is 20; with neither, it waits without
        // limit.
        int timeout = (haveCounters || haveLines) ? kModemPollMs : -1;
        if (txPending)
            timeout = timeout < 0 ? txPollMs : std::min(timeout, txPollMs);
        unsigned what = 0;
        const int waitError = watch.Wait(timeout, what);
        if (m_terminated)
            break;

        // A failed wait or a hang-up would otherwise return at once on every turn of the loop.
        if (waitError || (what & platform::SerialWatch::swHangUp)) {
            // Reported once; the thread ends so nothing spins on a dead line.
            qCDebug(lcSerial) << "event thread ends:" << (waitError ? "wait failed" : "line hung up") << waitError;
            m_errors |= ceIOError;
            if (m_events.Contains(evError)) {
                FEventMask = CommEventBit(evError);
                OnSignal(this, FEventMask);
            }
            break;
        }
        // Only a wake by the event resets it; a NoteWritten arriving after this sets it again, and
        // m_written carries the request anyway.
        if (what & platform::SerialWatch::swWoken)
            FEvent.ResetEvent();

        unsigned mask = 0;
        if (m_events.Contains(evRxChar)) {
            std::lock_guard<std::mutex> lock(m_rx.Lock);
            int count = 0;
            if (platform::SerialInQueue(FCommHandle, count) == 0) {
                // Seen is the queue length already reported, and Read lowers it by the bytes
                // taken. Example: Seen is 10 and a read takes 4, so Seen becomes 6; a queue of 8
                // then raises evRxChar.
                if (count > m_rx.Seen)
                    mask |= CommEventBit(evRxChar);
                m_rx.Seen = count;
            }
        }
        if (haveCounters) {
            platform::SerialCounters now;
            if (platform::SerialGetCounters(FCommHandle, now) == 0) {
                mask |= CounterEvents(counters, now);
                counters = now;
            }
        } else if (haveLines) {
            unsigned now = 0;
            if (platform::SerialGetModemLines(FCommHandle, now) == 0) {
                mask |= LineEvents(lines, now);
                lines = now;
            }
        }
        // A fresh write restarts the poll at 10 ms; otherwise, while bytes stay queued, the
        // interval doubles up to 200.
        const bool written = m_written.exchange(false);
        if (written || txPending) {
            int out = 0;
            // A failed queue query counts as an empty queue, so evTxEmpty is reported and draining
            // stops.
            if (platform::SerialOutQueue(FCommHandle, out) == 0 && out > 0) {
                txPollMs = (written || !txPending) ? kTxPollFirstMs : std::min(txPollMs * 2, kTxPollMaxMs);
                txPending = true;
            } else {
                txPending = false;
                mask |= CommEventBit(evTxEmpty);
            }
        }
        // Counter and line comparisons can find events that were not asked for; only the monitored
        // ones are passed on.
        mask &= m_events.ToBits();
        if (mask) {
            FEventMask = mask;
            OnSignal(this, mask);
        }
    }
    // Runs however the loop ends, including when Close terminates the thread, so unsent output and
    // unread input are discarded.
    platform::SerialPurge(FCommHandle, true, true);
}

// ---------------------------------------------------------------------------

TCustomComm::TCustomComm(QObject *AOwner)
    : QObject(AOwner), FEventChars(std::make_unique<TCommEventChars>(this))
{
}

// Joins the event thread and closes the device if the port is still open.
TCustomComm::~TCustomComm()
{
    ShutDown();
}

void TCustomComm::RaiseIfOpen() const
{
    if (Enabled())
        throw ECommError(kPortOpen, -1);
}

void TCustomComm::RaiseIfClosed() const
{
    if (!Enabled())
        throw ECommError(kPortNotOpen, -1);
}

// Setting the same value is allowed while open; a different value throws while open. The same
// holds for the other setters below.
void TCustomComm::SetDeviceName(const QString &Value)
{
    if (Value == FDeviceName)
        return;
    RaiseIfOpen();
    FDeviceName = Value;
}

void TCustomComm::SetReadBufSize(int Value)
{
    if (Value == FReadBufSize)
        return;
    RaiseIfOpen();
    FReadBufSize = Value;
}

void TCustomComm::SetWriteBufSize(int Value)
{
    if (Value == FWriteBufSize)
        return;
    RaiseIfOpen();
    FWriteBufSize = Value;
}

void TCustomComm::SetMonitorEvents(TCommEventTypes Value)
{
    if (Value == FMonitorEvents)
        return;
    RaiseIfOpen();
    FMonitorEvents = Value;
}

// Each failure after the device has been opened closes the descriptor before throwing, so no
// handle is left behind.
int TCustomComm::OpenDeviceHandle()
{
    int fd = -1;
    if (const int e = platform::SerialOpen(FDeviceName, fd))
        throw ECommError(QStringLiteral("Error accessing specified device"), e);
    if (!platform::SerialIsTerminal(fd)) {
        platform::SerialClose(fd);
        throw ECommError(QStringLiteral("Invalid device handle, access denied"), -1);
    }
    if (const int e = platform::SerialClaimExclusive(fd)) {
        platform::SerialClose(fd);
        throw ECommError(QStringLiteral("Error accessing specified device"), e);
    }
    return fd;
}

void TCustomComm::Open()
{
    RaiseIfOpen();
    FHandle = OpenDeviceHandle();
    // Incremented before the thread starts, so the posting lambda captures this opening's number.
    const std::uint64_t generation = ++m_generation;
    try {
        m_haveErrorCounters = platform::SerialGetCounters(FHandle, m_errorCounters) == 0;
        {
            // Reset before the thread starts, so bytes left over from an earlier opening are
            // compared against zero.
            std::lock_guard<std::mutex> lock(m_rx.Lock);
            m_rx.Seen = 0;
        }
        // Posting never waits for the UI thread; the generation lets the UI
        // thread drop what an earlier opening of the port still had in flight.
        FEventThread = std::make_unique<TCommEventThread>(
            FHandle, FMonitorEvents,
            [this, generation](TCommEventThread *, unsigned status) {
                // Posting never blocks the event thread; the event is delivered later on the
                // component's thread.
                QCoreApplication::postEvent(this, new TCommSignalEvent(generation, status));
            },
            m_rx);
        // Reads return at once with what has arrived; in raw mode the
        // device's bytes arrive as they were sent (a CR stays a CR).
        if (const int e = platform::SerialSetRaw(FHandle))
            throw ECommError(QStringLiteral("Error updating CommTimeouts"), e);
        UpdateCommState();
        // The driver's queues have fixed sizes: ReadBufSize and WriteBufSize
        // only set the flow-control thresholds, but nonsense sizes still fail.
        if (FReadBufSize <= 0 || FWriteBufSize <= 0)
            throw ECommError(QStringLiteral("Error initializing Read/Write Buffers"), EINVAL);
    } catch (...) {
        // Any failure, including unsupported settings or nonsense buffer sizes, joins the thread
        // and closes the device before rethrowing.
        ShutDown();
        throw;
    }
}

void TCustomComm::ShutDown()
{
    if (FHandle < 0)
        return;
    // Events from this opening that are still queued, and a running CommEvent loop, see the new
    // generation and stop.
    ++m_generation;
    FEventThread.reset();  // wakes and joins the thread before the handle goes
    platform::SerialClose(FHandle);
    FHandle = -1;
}

void TCustomComm::Close()
{
    ShutDown();
}

void TCustomComm::UpdateCommState()
{
    // While closed, the settings are only stored; Open applies them through this method.
    if (!Enabled())
        return;

    // Settings the terminal driver has no counterpart for fail here, before
    // anything reaches the port.
    if (FDatabits == da4)
        throw ECommError(QStringLiteral("4 data bits are not supported on this system"), -1);
    if (FStopbits == sb15 && FDatabits != da5)
        throw ECommError(QStringLiteral("One and a half stop bits need 5 data bits"), -1);
    if (FFlowControl == fcDTR)
        throw ECommError(QStringLiteral("DTR/DSR flow control is not supported on this system"), -1);
    if (FOptions.Contains(coDsrSensitivity))
        throw ECommError(QStringLiteral("DSR sensitivity is not supported on this system"), -1);
    if (FOptions.Contains(coErrorChar))
        throw ECommError(QStringLiteral("Replacing bytes with parity errors by ErrorChar is not supported on this system"), -1);
    if (FOptions.Contains(coNullStrip))
        throw ECommError(QStringLiteral("Discarding null bytes is not supported on this system"), -1);
    if (FEventChars->EvtChar() != 0 && FMonitorEvents.Contains(evRxFlag))
        throw ECommError(QStringLiteral("An event character (EvtChar) is not supported on this system"), -1);

    platform::SerialLine line;
    if (const int e = platform::SerialGetLine(FHandle, line))
        throw ECommError(kDcbFailure, e);
    line.baudRate = BaudRateValue(FBaudRate);
    // Assumes the enumerators run in order of bit count, with position 0 giving 4 bits.
    line.dataBits = 4 + static_cast<int>(FDatabits);
    static constexpr platform::SerialParity parities[] = {platform::SerialParity::None, platform::SerialParity::Odd,
                                                          platform::SerialParity::Even, platform::SerialParity::Mark,
                                                          platform::SerialParity::Space};
    line.parity = parities[static_cast<int>(FParity)];
    // With 5 data bits a UART sends "two" stop bits as one and a half.
    line.twoStopBits = FStopbits != sb10;
    line.xonChar = static_cast<unsigned char>(FEventChars->XonChar());
    line.xoffChar = static_cast<unsigned char>(FEventChars->XoffChar());
    // fcCTS and fcSoftware only switch their own flow control on and leave the other as read from
    // the port; fcDefault keeps all of it as read.
    switch (FFlowControl) {
    case fcNone:
        line.rtsCtsFlow = line.xonXoffOutput = line.xonXoffInput = false;
        break;
    case fcCTS:
        line.rtsCtsFlow = true;
        break;
    case fcSoftware:
        line.xonXoffOutput = line.xonXoffInput = true;
        break;
    case fcDTR:
    case fcDefault:
        break;
    }
    line.parityCheck = FOptions.Contains(coParityCheck);
    if (const int e = platform::SerialSetLine(FHandle, line))
        throw ECommError(kDcbFailure, e);
    FDCB.Line = line;
    // Recorded in FDCB only, not sent to the driver; for example, a ReadBufSize of 4096 gives 1024
    // for both limits.
    FDCB.XonLim = FReadBufSize / 4;
    FDCB.XoffLim = FReadBufSize / 4;
}

// Keeps writing until every byte is taken or the time-out runs out, and returns -1 in the latter
// case even when part was taken. Example: Count 100, 60 taken, deadline passed: the result is -1
// and the 60 bytes stay queued. A time-out of 0 allows a single write attempt.
int TCustomComm::Write(const void *Buf, int Count)
{
    std::lock_guard<TCriticalSection> section(FCriticalSection);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(FWriteTimeout, 0));
    const auto *bytes = static_cast<const char *>(Buf);
    int written = 0;
    int result = -1;
    for (;;) {
        int done = 0;
        const int e = platform::SerialWrite(FHandle, bytes + written, Count - written, done);
        if (e)
            throw ECommError(QStringLiteral("Write error"), e);
        written += done;
        if (written >= Count) {
            result = written;
            break;
        }
        int wait = -1;  // a negative time-out waits without limit
        if (FWriteTimeout >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                break;
            wait = static_cast<int>(left);
        }
        const int w = platform::SerialWaitWritable(FHandle, wait);
        // A wait that times out just loops; the deadline check above then ends the write.
        if (w && w != ETIMEDOUT)
            throw ECommError(QStringLiteral("Write error"), w);
    }
    // What was taken stays queued for sending, as with any driver that
    // accepted part of a request before the time ran out.
    if (written > 0 && FEventThread)
        FEventThread->NoteWritten();
    return result;
}

int TCustomComm::Read(void *Buf, int Count)
{
    std::lock_guard<TCriticalSection> section(FCriticalSection);
    // Taken after the component's section, in the same order as elsewhere; it keeps the event
    // thread from comparing against a Seen value that is being changed.
    std::lock_guard<std::mutex> rx(m_rx.Lock);
    int done = 0;
    if (const int e = platform::SerialRead(FHandle, Buf, Count, done))
        throw ECommError(QStringLiteral("Read error"), e);
    // Clamped at zero, because a purge or a new opening may already have reset Seen below what
    // this read took.
    m_rx.Seen = std::max(0, m_rx.Seen - done);
    return done;
}

int TCustomComm::InQueCount()
{
    int count = 0;
    // -1 tells a closed port or a failed query apart from an empty queue.
    if (!Enabled() || platform::SerialInQueue(FHandle, count) != 0)
        return -1;
    return count;
}

int TCustomComm::OutQueCount()
{
    int count = 0;
    if (!Enabled() || platform::SerialOutQueue(FHandle, count) != 0)
        return -1;
    return count;
}

void TCustomComm::PurgeIn()
{
    if (!Enabled())
        return;
    // Seen is reset under the lock so the event thread does not report the discarded bytes as new.
    std::lock_guard<std::mutex> rx(m_rx.Lock);
    platform::SerialPurge(FHandle, true, false);
    m_rx.Seen = 0;
}

void TCustomComm::PurgeOut()
{
    if (Enabled())
        platform::SerialPurge(FHandle, false, true);
}

void TCustomComm::SetDTRState(bool State)
{
    RaiseIfClosed();
    if (const int e = platform::SerialSetModemLine(FHandle, platform::smlDTR, State))
        throw ECommError(kEscapeFailure, e);
}

void TCustomComm::SetRTSState(bool State)
{
    RaiseIfClosed();
    if (const int e = platform::SerialSetModemLine(FHandle, platform::smlRTS, State))
        throw ECommError(kEscapeFailure, e);
}

void TCustomComm::SetBREAKState(bool State)
{
    RaiseIfClosed();
    if (const int e = platform::SerialSetBreak(FHandle, State))
        throw ECommError(kEscapeFailure, e);
    // Sending a break also discards both queues, and Seen with them.
    std::lock_guard<std::mutex> rx(m_rx.Lock);
    platform::SerialPurge(FHandle, true, true);
    m_rx.Seen = 0;
}

void TCustomComm::SetXONState(bool State)
{
    RaiseIfClosed();
    if (const int e = platform::SerialSetOutputFlow(FHandle, State))
        throw ECommError(kEscapeFailure, e);
}

namespace {
bool ModemLine(int fd, unsigned bit)
{
    unsigned lines = 0;
    // A closed port or a failed query reads as the line being low.
    return fd >= 0 && platform::SerialGetModemLines(fd, lines) == 0 && (lines & bit);
}
} // namespace

bool TCustomComm::CTS() const { return ModemLine(FHandle, platform::smlCTS); }
bool TCustomComm::DSR() const { return ModemLine(FHandle, platform::smlDSR); }
bool TCustomComm::RING() const { return ModemLine(FHandle, platform::smlRING); }
bool TCustomComm::RLSD() const { return ModemLine(FHandle, platform::smlDCD); }

bool TCustomComm::CtsHold() const
{
    // Sending waits for CTS: hardware handshake on, CTS low, bytes queued.
    if (!Enabled() || !FDCB.Line.rtsCtsFlow)
        return false;
    unsigned lines = 0;
    int out = 0;
    return platform::SerialGetModemLines(FHandle, lines) == 0 && !(lines & platform::smlCTS)
           && platform::SerialOutQueue(FHandle, out) == 0 && out > 0;
}

// The terminal driver does not tell whether it holds output for DSR, RLSD or
// an XOFF, nor whether it sent an XOFF.
bool TCustomComm::DsrHold() const { return false; }
bool TCustomComm::RlsdHold() const { return false; }
bool TCustomComm::XoffHold() const { return false; }
bool TCustomComm::XOffSent() const { return false; }

int TCustomComm::TakeCommErrors()
{
    // Combines the I/O error set by the event thread with line errors counted by the driver since
    // the last call; the first baseline comes from Open.
    int errors = FEventThread ? FEventThread->TakeErrors() : 0;
    platform::SerialCounters now;
    if (m_haveErrorCounters && platform::SerialGetCounters(FHandle, now) == 0) {
        errors |= CounterErrors(m_errorCounters, now);
        m_errorCounters = now;
    }
    return errors;
}

void TCustomComm::CommEvent(unsigned Status)
{
    if (!Enabled())
        return;
    const QPointer<TCustomComm> self(this);
    const std::uint64_t generation = m_generation;
    // self is checked first, so m_generation is never read after a handler has destroyed the
    // component; a close or reopen inside a handler changes the generation.
    const auto stillOpen = [&] { return !self.isNull() && m_generation == generation; };

    // Taken once before any handler runs, so every handler sees the same values.
    const int errors = TakeCommErrors();
    const int inQueue = InQueCount();

    // Each handler is copied before the call: it may free the component.
    const auto notify = [&](TCommEventType type, const TNotifyEvent &handler) {
        if (!(Status & CommEventBit(type)) || !handler)
            return true;
        const TNotifyEvent call = handler;
        call(this);
        return stillOpen();
    };
    if (!notify(evBreak, FOnBreak) || !notify(evCts, FOnCts) || !notify(evDsr, FOnDsr))
        return;
    if ((Status & CommEventBit(evError)) && FOnError) {
        const TCommErrorEvent call = FOnError;
        call(this, errors);
        if (!stillOpen())
            return;
    }
    if (!notify(evRing, FOnRing) || !notify(evRlsd, FOnRlsd))
        return;
    // A queue count of 0, or -1 for a failed query, skips the handler even when evRxChar is set.
    if ((Status & CommEventBit(evRxChar)) && FOnRxChar && inQueue > 0) {
        const TCommRxCharEvent call = FOnRxChar;
        call(this, inQueue);
        if (!stillOpen())
            return;
    }
    if (!notify(evRxFlag, FOnRxFlag))
        return;
    notify(evTxEmpty, FOnTxEmpty);
}

void TCustomComm::customEvent(QEvent *event)
{
    if (event->type() != SignalEventType()) {
        QObject::customEvent(event);
        return;
    }
    const auto *signal = static_cast<const TCommSignalEvent *>(event);
    // Events posted before a close or reopen carry an older generation and are dropped.
    if (signal->Generation != m_generation || !Enabled())
        return;  // from an earlier opening of the port
    // Exceptions from handlers go to the application's handler instead of leaving the event loop.
    try {
        CommEvent(signal->Status);
    } catch (const std::exception &e) {
        platform::HandleApplicationException(e);
    } catch (...) {
        platform::HandleApplicationException(platform::Exception(QStringLiteral("Unknown error in a serial port event handler")));
    }
}

} // namespace serial
