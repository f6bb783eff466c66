/*
 * Checks the property macros: a plain property only stores, a reported one calls its report method
 * when the value changes, and an always-reported one calls it on every write. The trailing '=
 * value' after a macro gives the field its initial value.
 */
#include "platform/core/Property.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

class TSample {
public:
    int Reports = 0;
    PLATFORM_PROPERTY(int, Stored) = 1;
    PLATFORM_PROPERTY_REPORTED(QString, Caption, Report);
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, Size, Report) = 9;

private:
    void Report() { ++Reports; }
};

} // namespace

TEST(PropertyTest, SetIfChangedStoresAndAnswersWhetherTheValueDiffered)
{
    int field = 3;
    EXPECT_FALSE(platform::SetIfChanged(field, 3));
    EXPECT_TRUE(platform::SetIfChanged(field, 4));
    EXPECT_EQ(field, 4);
}

TEST(PropertyTest, WritersReportAsTheirMacroSays)
{
    TSample s;
    EXPECT_EQ(s.Stored(), 1);
    EXPECT_EQ(s.Size(), 9);
    s.SetStored(2);
    EXPECT_EQ(s.Stored(), 2);
    EXPECT_EQ(s.Reports, 0);

    s.SetCaption(QStringLiteral("a"));
    s.SetCaption(QStringLiteral("a")); // equal: no report
    EXPECT_EQ(s.Caption(), QStringLiteral("a"));
    EXPECT_EQ(s.Reports, 1);

    s.SetSize(9);
    s.SetSize(9); // every write reports
    // Three: one Caption change plus two Size writes.
    EXPECT_EQ(s.Reports, 3);
}
