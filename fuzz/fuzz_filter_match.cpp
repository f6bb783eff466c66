// Filter conditions against cell values: the matcher must answer (never
// hang, never exhaust the stack) whatever the user types, and a condition
// read once must answer as the matcher does.

#include "FuzzInput.h"

#include "grid/markup/FilterMatch.h"
#include "grid/markup/NumberText.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the regional settings.
    platform::TFormatSettings settings = platform::FormatSettingsWithDecimal(data[0] & 1 ? u',' : u'.');
    if (data[0] & 2)
        settings.ShortDateFormat = QStringLiteral("m/d/yyyy");
    if (data[0] & 4)
        settings.DateSeparator = u'.';
    platform::ScopedFormatSettings scope(settings);

    const QStringList texts = fuzz::Texts(data + 1, size - 1, 2);
    const QString &condition = texts.at(0);
    const QString &value = texts.at(1);

    // The condition read once answers as the matcher that reads it each time.
    for (bool caseSensitive : {true, false}) {
        const bool expected = grid::MatchFilterExpression(condition, value, caseSensitive);
        fuzz::check(grid::TFilterCondition(condition, caseSensitive, settings).Match(value) == expected);
    }

    // The term "*" matches every value; a condition never changes its value.
    fuzz::check(grid::MatchFilterExpression(QStringLiteral("*"), value, true));

    platform::TDateTime date = 0;
    grid::ParseLocaleDateTime(value, date);
    grid::ClassifyNumberText(value);
    grid::ExtractNumberText(value);
    grid::IsDateLike(value);
    try {
        grid::ParseShortDateUS(value);
        grid::ParseShortDateEU(value);
    } catch (const platform::EConvertError &) {
        // impossible dates are the caller's to handle
    }
    return 0;
}
