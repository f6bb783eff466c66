/*
 * Answers the regional settings in force through a replaceable provider. FormatSettings copies the
 * provider under g_mutex and calls it, or falls back to SystemFormatSettings, which reads
 * QLocale::system() on every call. SetFormatSettingsProvider swaps the provider and bumps
 * g_generation so holders of derived values can see the change. ScopedFormatSettings installs a
 * fixed-value provider and puts the previous one back when destroyed, so nested scopes must end in
 * reverse order.
 */
#include "FormatSettings.h"
#include "FormatSettingsGeneration.h"

#include <QLocale>

#include <atomic>
#include <mutex>

namespace platform {

namespace {

// Guards g_provider only; g_generation is atomic, so FormatSettingsGeneration reads it without the
// lock.
std::mutex g_mutex;
FormatSettingsProvider g_provider;
std::atomic<quint64> g_generation{0};

// Example: "dd.MM.yyyy" gives "dd/mm/yyyy" and "M/d/yy" gives "m/d/yy". A run of other characters,
// any other letter included, becomes one '/'. Leading ones are dropped while out is still empty,
// and trailing ones are chopped below, so "d.M.yy." gives "d/m/yy".
QString shortDateFromLocale(const QLocale &locale)
{
    // QLocale's short format uses d/M/yy letters with the real separator;
    // reduce it to our d/m/y form with '/' as the separator placeholder.
    const QString qt = locale.dateFormat(QLocale::ShortFormat);
    QString out;
    QChar last;
    for (QChar c : qt) {
        const QChar lower = c.toLower();
        if (lower == u'd' || lower == u'm' || lower == u'y') {
            out += lower;
            last = lower;
        } else if (!out.isEmpty() && !out.endsWith(u'/')) {
            out += u'/';
        }
    }
    while (out.endsWith(u'/'))
        out.chop(1);
    // A format with no d, m or y letter falls back to the struct's default.
    return out.isEmpty() ? QStringLiteral("dd/mm/yyyy") : out;
}

} // namespace

TFormatSettings SystemFormatSettings()
{
    const QLocale locale = QLocale::system();
    TFormatSettings s;
    const QString dec = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // A separator longer than one UTF-16 unit cannot fit a QChar, so the default stays.
    if (dec.size() == 1)
        s.DecimalSeparator = dec.at(0);
    if (group.size() == 1)
        s.ThousandSeparator = group.at(0);
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    // Takes the first non-letter of the short date format, blanks included: "dd.MM.yyyy" gives
    // '.'. A format with none keeps '/'.
    for (QChar c : date) {
        if (!c.isLetter()) {
            s.DateSeparator = c;
            break;
        }
    }
    const QString time = locale.timeFormat(QLocale::ShortFormat);
    for (QChar c : time) {
        // Blanks are skipped here, unlike in the date loop, so a blank before a marker is never
        // taken; "h.mm AP" gives '.'.
        if (!c.isLetter() && !c.isSpace()) {
            s.TimeSeparator = c;
            break;
        }
    }
    s.ShortDateFormat = shortDateFromLocale(locale);
    s.MiddleEast = locale.textDirection() == Qt::RightToLeft;
    return s;
}

TFormatSettings FormatSettings()
{
    FormatSettingsProvider provider;
    {
        std::lock_guard lock(g_mutex);
        provider = g_provider;
    }
    // The provider runs after the lock is released, so it may itself call
    // SetFormatSettingsProvider without deadlocking. An empty std::function means the system
    // locale.
    return provider ? provider() : SystemFormatSettings();
}

FormatSettingsProvider SetFormatSettingsProvider(FormatSettingsProvider provider)
{
    std::lock_guard lock(g_mutex);
    FormatSettingsProvider previous = std::move(g_provider);
    g_provider = std::move(provider);
    // Bumped on every replacement, even when the new provider answers the same, so each
    // ScopedFormatSettings changes the generation twice.
    ++g_generation;
    return previous;
}

quint64 FormatSettingsGeneration() { return g_generation.load(); }

ScopedFormatSettings::ScopedFormatSettings(const TFormatSettings &settings)
    : m_previous(SetFormatSettingsProvider([settings] { return settings; }))
{
}

ScopedFormatSettings::~ScopedFormatSettings()
{
    SetFormatSettingsProvider(std::move(m_previous));
}

TFormatSettings FormatSettingsWithDecimal(QChar decimalSeparator)
{
    TFormatSettings s;
    s.DecimalSeparator = decimalSeparator;
    // Every other field keeps the struct default rather than the system value. A ',' gives the
    // thousand separator '.', and any other separator gives ','.
    s.ThousandSeparator = decimalSeparator == u',' ? u'.' : u',';
    return s;
}

} // namespace platform
