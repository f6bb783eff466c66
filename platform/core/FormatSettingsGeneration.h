#pragma once
// When the regional settings last changed hands.

#include <QtGlobal>

namespace platform {

// A number that changes whenever the settings provider is replaced
// (SetFormatSettingsProvider): whoever keeps something worked out from the
// settings (a prepared filter condition) can tell when to work it out
// again without asking for the settings, which reads the system locale.
quint64 FormatSettingsGeneration();

} // namespace platform
