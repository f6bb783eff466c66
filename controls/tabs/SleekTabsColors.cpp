/*
 * Registers the colour names and the cursor names with the component-stream reader and writer, so
 * saved settings text can name both kinds of value.
 */
#include "SleekTabsColors.h"

#include "platform/core/ComponentStream.h"

#include <mutex>

namespace sleektabs {

void RegisterSettingsNames()
{
    static std::once_flag once;
    std::call_once(once, [] {
        platform::RegisterColorNames();
        // An unknown cursor name yields std::nullopt rather than a number. Writing casts the
        // stored integer back to TCursor before naming it.
        platform::RegisterIntegerConsts(
            QStringLiteral("TCursor"),
            [](const QString &ident) -> std::optional<qint64> {
                if (const auto cursor = IdentToCursor(ident))
                    return *cursor;
                return std::nullopt;
            },
            [](qint64 value) { return CursorToIdent(static_cast<TCursor>(value)); });
    });
}

} // namespace sleektabs
