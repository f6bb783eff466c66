#pragma once
// The user's regional settings, as the number and date code reads them.
//
// Code that formats or parses numbers and dates calls FormatSettings() at
// each use, so a change of settings (or a test's override) takes effect at
// once. Production reads the system locale; tests install their own values
// with ScopedFormatSettings. Nothing here touches process-wide C locale state.

#include <QChar>
#include <QString>

#include <functional>

namespace platform {

struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    // Letters d, m, y in the order of the short date, separated by '/', the
    // placeholder for DateSeparator (for example "dd/mm/yyyy" or "m/d/yyyy").
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    // The user's locale is a middle-east one (Arabic, Hebrew, Persian,
    // Urdu...): text may read right to left.
    bool MiddleEast = false;
};

// The settings in force now.
TFormatSettings FormatSettings();

// Settings of the system locale (what production uses).
TFormatSettings SystemFormatSettings();

using FormatSettingsProvider = std::function<TFormatSettings()>;

// Replaces the provider; an empty function restores the system provider.
// Returns the previous provider.
FormatSettingsProvider SetFormatSettingsProvider(FormatSettingsProvider provider);

// Installs fixed settings for the lifetime of the object (tests).
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const TFormatSettings &settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings &) = delete;
    ScopedFormatSettings &operator=(const ScopedFormatSettings &) = delete;

private:
    FormatSettingsProvider m_previous;
};

// Convenience for tests and tables: the system defaults with another decimal
// separator (',' also switches the thousand separator to '.').
TFormatSettings FormatSettingsWithDecimal(QChar decimalSeparator);

} // namespace platform
