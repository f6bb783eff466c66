/*
 * Checks the strict number parsers: TryStrToInt and StrToIntDef for decimal integers,
 * TryStrToFloat for decimals under a given or the current decimal separator, and the message
 * StrToInt raises. Each table row pairs a text with its expected value, or with none when parsing
 * must fail. For integers, each row is checked against both the Try form and the default form. No
 * whitespace, other radix or exponent-free oddity is accepted for integers.
 */
#include "platform/core/NumberParse.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

TEST(NumberParse, Integers)
{
    const struct {
        const char *text;
        std::optional<int> value;
    } rows[] = {
        {"0", 0},           {"100", 100},      {"-5", -5},   {"+7", 7},      {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", {}}, {"-2147483649", {}}, {"99999999999999999999", {}},
        {"", {}},           {"-", {}},          {"+", {}},     {" 1", {}},     {"1 ", {}},
        {"1.0", {}},        {"1,0", {}},        {"1e3", {}},   {"$1F", {}},    {"0x1F", {}},
        {"abc", {}},        {"12a", {}},        {"--1", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        // 12345 is a sentinel: a failed parse must leave the output untouched, which the value_or
        // check confirms.
        int value = 12345;
        const bool ok = TryStrToInt(QString::fromUtf8(row.text), value);
        EXPECT_EQ(ok, row.value.has_value());
        EXPECT_EQ(value, row.value.value_or(12345)); // untouched on failure
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(row.text), -1), row.value.value_or(-1));
    }
    // Digits of other scripts are not decimal digits here.
    int value = 0;
    EXPECT_FALSE(TryStrToInt(QString::fromUtf8("\xD9\xA1"), value)); // ARABIC-INDIC DIGIT ONE
}

TEST(NumberParse, DecimalsUnderCommaAndPoint)
{
    const struct {
        const char *text;
        QChar separator;
        std::optional<double> value;
    } rows[] = {
        {"7,5", u',', 7.5},    {"7.5", u',', {}},     {"7.5", u'.', 7.5},   {"7,5", u'.', {}},
        {"10", u',', 10.0},    {"-2,25", u',', -2.25}, {"+3,5", u',', 3.5}, {",5", u',', 0.5},
        {"5,", u',', 5.0},     {",", u',', {}},       {"", u',', {}},       {"1e1", u',', 10.0},
        {"1,5E-1", u',', 0.15}, {"1e", u',', {}},     {"e5", u',', {}},     {"1,2,3", u',', {}},
        {"1.234,5", u',', {}}, {" 7,5", u',', {}},    {"7,5 ", u',', {}},   {"1e999", u',', {}},
        {"nan", u',', {}},     {"inf", u',', {}},     {"0x10", u',', {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.text) + " sep " + char(row.separator.unicode()));
        // -99 is a sentinel here too, expected to survive every failed row.
        double value = -99;
        // Under a comma separator the point is rejected rather than taken as a thousands
        // separator, and the reverse holds too, as '1.234,5' and the '7.5' rows show.
        const bool ok = TryStrToFloat(QString::fromUtf8(row.text), value, FormatSettingsWithDecimal(row.separator));
        EXPECT_EQ(ok, row.value.has_value());
        EXPECT_DOUBLE_EQ(value, row.value.value_or(-99));
    }
}

TEST(NumberParse, DecimalsFollowTheRegionalSettingsAtEachCall)
{
    double value = 0;
    {
        // The overload without settings takes its separator from the settings in force at the
        // call, here set by ScopedFormatSettings, so the same text passes or fails from one block
        // to the next.
        ScopedFormatSettings comma(FormatSettingsWithDecimal(u','));
        EXPECT_TRUE(TryStrToFloat("6,5", value));
        EXPECT_DOUBLE_EQ(value, 6.5);
        EXPECT_FALSE(TryStrToFloat("6.5", value));
    }
    {
        ScopedFormatSettings point(FormatSettingsWithDecimal(u'.'));
        EXPECT_TRUE(TryStrToFloat("6.5", value));
        EXPECT_FALSE(TryStrToFloat("6,5", value));
    }
}

TEST(NumberParse, StrToIntRaisesWithTheText)
{
    EXPECT_EQ(StrToInt(QStringLiteral("-42")), -42);
    try {
        StrToInt(QStringLiteral("4x"));
        FAIL() << "no error";
    } catch (const EConvertError &e) {
        // The message quotes the offending text.
        EXPECT_EQ(e.Message(), QStringLiteral("\"4x\" is not a valid integer"));
    }
}
