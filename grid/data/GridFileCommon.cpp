/*
 * Shared helpers for the grid's file readers. FitsFileLimits checks requested grid sizes, and
 * CorruptFileMessage builds the error text. LenientInteger parses text fields, TFileProgress
 * reports only when the percentage changes, and TUiPump processes pending events at most once
 * every 100 ms.
 */
#include "grid/data/GridFileCommon.h"

#include "platform/core/SysUtils.h"
#include "platform/core/TickCount.h"

#include <QCoreApplication>

#include <algorithm>

namespace grid {

bool FitsFileLimits(qint64 cols, qint64 rows)
{
    // The single limits are tested first, so the product is at most 2^14 * 2^22 and cannot
    // overflow. For example, 16384 x 4096 is exactly 2^26 cells and fits, but 16384 x 4097 does
    // not.
    return cols >= 0 && rows >= 0 && cols <= kMaxFileColumns && rows <= kMaxFileRows && cols * rows <= kMaxFileCells;
}

QString CorruptFileMessage(const QString &fileName)
{
    return QStringLiteral("File contains no data or corrupt file ") + fileName;
}

qint64 LenientInteger(QStringView field)
{
    // Capping at 2^40 keeps value * 16 + 15 far inside qint64, however many digits follow.
    constexpr qint64 kHold = qint64(1) << 40;
    qsizetype i = 0;
    const qsizetype n = field.size();
    while (i < n && field[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (field[i] == u'-' || field[i] == u'+')) {
        negative = field[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && field[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && field[i] == u'0' && (field[i + 1] == u'x' || field[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    qint64 value = 0;
    qsizetype digits = 0;
    for (; i < n; ++i) {
        const char16_t c = field[i].unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0)
            break;
        value = std::min(kHold, value * base + d);
        ++digits;
    }
    // Examples: " -12" gives -12, "-12ab" gives 12, "$1F" gives 31, and "0x" gives 0.
    if (digits == 0)
        return 0;
    // The whole field was the number: it keeps its sign.
    if (i == n)
        return negative ? -value : value;
    return value;
}

void TFileProgress::Report(qint64 position, qint64 total)
{
    if (!m_event)
        return;
    // A total of 0 counts as 1. m_last starts at -1, below any percentage of a non-negative
    // position, so the first report fires; 1 of 3 gives 33.
    const double ratio = double(position) / double(std::max<qint64>(1, total));
    const int percent = int(platform::Round(ratio * 100.0));
    if (percent == m_last)
        return;
    m_last = percent;
    m_event(percent);
}

void TUiPump::Pump()
{
    const quint32 now = platform::GetTickCount();
    // The first call only starts the clock, so events are first processed about 100 ms into the
    // load.
    if (!m_started) {
        m_started = true;
        m_last = now;
        return;
    }
    if (platform::TicksElapsed(m_last, now) < 100)
        return;
    m_last = now;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace grid
