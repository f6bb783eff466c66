#pragma once
// What every grid file reader and writer shares: the limits a file may ask
// of a grid, the lenient integers of the text formats, the progress
// percentage and the UI pump of long loads. QtCore only.

#include <QString>
#include <QStringView>

#include <functional>

namespace grid {

// The largest grid a file may ask for. Every count read from outside is
// checked against these (and against the bytes present) before anything
// changes; beyond them a load fails with the corrupt-data error.
constexpr int kMaxFileColumns = 16384;
constexpr int kMaxFileRows = 4194304;
constexpr qint64 kMaxFileCells = qint64(1) << 26;
// The largest file the grid reads (a larger one fails with the platform's
// file error, naming the limit).
constexpr qint64 kMaxGridFileBytes = qint64(256) * 1024 * 1024;
// Column widths and row heights read from a file (pixels).
constexpr int kMaxFileCellSize = 65535;

// Whether a grid of Cols x Rows stays within the limits (negative counts
// do not).
bool FitsFileLimits(qint64 cols, qint64 rows);

// "File contains no data or corrupt file " followed by the file name.
QString CorruptFileMessage(const QString &fileName);

// An integer field of a text file read leniently: blanks skipped, then an
// optional sign and decimal digits, or hexadecimal digits after "$" or
// "0x". A field that is such a number in full gives its value; otherwise
// the digits read before the first other character give it, without the
// sign; a field without digits gives 0. Values are held to +-2^40, which
// every limit above lies within.
qint64 LenientInteger(QStringView field);

// Progress in percent, fired only when the rounded value changes (halves
// to the even neighbour); nothing without an event.
class TFileProgress {
public:
    using TEvent = std::function<void(int percent)>;
    explicit TFileProgress(TEvent event = {}) : m_event(std::move(event)) {}
    bool Active() const { return static_cast<bool>(m_event); }
    // Position / Max(1, Total) * 100.
    void Report(qint64 position, qint64 total);

private:
    TEvent m_event;
    int m_last = -1;
};

// Lets the application handle its pending events during a long load: at
// most once every 100 ms (by the tick count), never user input.
class TUiPump {
public:
    void Pump();

private:
    bool m_started = false;
    quint32 m_last = 0;
};

} // namespace grid
