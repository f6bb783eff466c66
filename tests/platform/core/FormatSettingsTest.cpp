/*
 * Checks that ScopedFormatSettings installs settings that FormatSettings reads at each call, that
 * overrides nest, and that each one restores the previous settings when it leaves scope.
 * FormatSettingsWithDecimal(',') also sets '.' as the thousand separator.
 */
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(FormatSettings, ScopedOverrideIsReadAtEachCallAndRestored)
{
    const QChar before = FormatSettings().DecimalSeparator;
    {
        ScopedFormatSettings comma(FormatSettingsWithDecimal(u','));
        EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
        EXPECT_EQ(FormatSettings().ThousandSeparator, u'.');
        {
            ScopedFormatSettings point(FormatSettingsWithDecimal(u'.'));
            EXPECT_EQ(FormatSettings().DecimalSeparator, u'.');
        }
        EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    }
    EXPECT_EQ(FormatSettings().DecimalSeparator, before);
}
