// The value text of a drop-down edit: classification, the numbers it
// reads, what writing a value or a number shows, money grouping with its
// caret, and the selections of the value; every table under both
// separator pairs.

#include "grid/dropdown/DropDownValue.h"

#include "tests/grid/dropdown/SeparatorPairs.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace grid;
using testsupport::kSeparatorPairs;

// The table runs under every separator pair, so each expected kind must hold whatever the locale's
// separators are; only the kinds seen here are checked, compared as plain ints.
TEST(DropDownValue, ClassifyEditText)
{
    const struct {
        const char *text;
        int kind;
    } rows[] = {
        {"12", 0},       {"1,234.5", 1},  {"1F", 5},       {"", 2},       {"1.2.3", 2},    {"--1", 2},
        {"abc", 5},      {"xyz", 2},      {",123", 2},     {"1,23,456", 1}, {"1,2,345", 2}, {"-12", 0},
        {"-1.5", 1},     {"1.5", 1},      {"-", 0},        {"ff-", 5},    {"1,,2", 2},
    };
    for (const auto &pair : kSeparatorPairs) {
        // The settings apply while this object lives, so each pass of the outer loop reads and
        // writes numbers with one pair's separators.
        const platform::ScopedFormatSettings scoped(pair.Settings());
        // pair(...) rewrites the table's comma-grouping, dot-decimal text into the active pair's
        // separators. "1,23,456" and "1,2,345" must classify apart, so the grouping shape matters
        // and not just the presence of separators.
        for (const auto &row : rows)
            EXPECT_EQ(ClassifyEditText(pair(row.text)), row.kind) << pair.Name() << " '" << row.text << "'";
    }
}

TEST(DropDownValue, HexAndTextNumbers)
{
    EXPECT_EQ(HexToInt(QStringLiteral("ff")), 255);
    EXPECT_EQ(HexToInt(QStringLiteral("-1F")), -31) << "a leading minus is a sign";
    EXPECT_EQ(HexToInt(QStringLiteral("1-1")), 0x101) << "elsewhere it counts as the digit 0";
    // Eight hex digits fill all 32 bits, so FFFFFFFF reads back as the signed value -1.
    EXPECT_EQ(HexToInt(QStringLiteral("FFFFFFFF")), -1);
    EXPECT_EQ(HexToInt(QStringLiteral("100000001")), 1) << "32-bit arithmetic wraps";
    EXPECT_EQ(HexToInt(QString()), 0);
    EXPECT_EQ(HexToInt(QStringLiteral("1g")), 0x10) << "other characters count as 0";
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        EXPECT_DOUBLE_EQ(TextToFloat(pair("1,234.5")), 1234.5) << pair.Name();
        // Text that is not a number reads as 0, under either pair.
        EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("x")), 0) << pair.Name();
        // Only the grouping separators go; the decimal separator and every digit stay in order.
        EXPECT_EQ(RemoveThousandSeparators(pair("1,234,567.8")), pair("1234567.8")) << pair.Name();
    }
}

TEST(DropDownValue, DisplayToFloatByType)
{
    const struct {
        TDropDownEditType type;
        const char *value;
        double number;
    } rows[] = {
        {etNumeric, "", 0},       {etNumeric, "Error", 0},   {etNumeric, "-", 0},    {etNumeric, "-42", -42},
        {etFloat, "1,234.5", 1234.5}, {etMoney, "1,234.", 1234}, {etMoney, "-", 0},  {etMoney, "", 0},
        {etHex, "FF", 255},       {etHex, "", 0},            {etRange, "1-5", 0},    {etString, "2.5", 2.5},
    };
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        for (const auto &row : rows) {
            TDropDownEditRules rules;
            rules.EditType = row.type;
            // The plain number syntax of a string edit never follows the region.
            const QString value = row.type == etString ? QString::fromLatin1(row.value) : pair(row.value);
            EXPECT_DOUBLE_EQ(DisplayToFloat(rules, value), row.number) << pair.Name() << " " << row.value;
        }
    }
}

TEST(DropDownValue, WhatWritingAValueShows)
{
    const struct {
        TDropDownEditType type;
        int precision;
        const char *value;
        const char *shown;
    } rows[] = {
        {etMoney, 2, "1234.5", "1,234.50"}, {etFloat, 3, "2", "2.000"}, {etNumeric, 0, "", "0"},
        {etFloat, 2, "Error", "Error"},     {etHex, 0, "ff", "FF"},      {etMoney, 2, "", "0.00"},
        {etString, 0, "", ""},             {etFloat, 0, "2.5", "2.5"},  {etString, 2, "abc", "abc"},
        {etMoney, 2, "-1234567", "-1,234,567.00"},
    };
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        for (const auto &row : rows) {
            TDropDownEditRules rules;
            rules.EditType = row.type;
            // Precision is stored as qint16, so the int column is narrowed here.
            rules.Precision = qint16(row.precision);
            // Precision pads an existing number, as in 2 to "2.000", but a precision of 0 leaves
            // "2.5" as written. Empty numeric and money values become a zero, while an empty
            // string value stays empty.
            EXPECT_EQ(WrittenValue(rules, pair(row.value)), pair(row.shown)) << pair.Name() << " " << row.value;
        }
    }
}

TEST(DropDownValue, NumbersInTheTypesForm)
{
    const struct {
        TDropDownEditType type;
        int precision;
        double x;
        const char *value; // null: nothing is written
    } rows[] = {
        {etFloat, 2, 3, "3.00"},       {etFloat, -1, 2.5, "2.5"},   {etString, 1, 2, "2.0"},
        {etNumeric, 0, 1234, "1,234"}, {etMoney, 2, 1234.5, "1234.50"}, {etHex, 0, 255.9, "FF"},
        {etRange, 0, 1, nullptr},      {etPassword, 0, 1, nullptr},
    };
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        for (const auto &row : rows) {
            TDropDownEditRules rules;
            rules.EditType = row.type;
            rules.Precision = qint16(row.precision);
            // The optional stays empty for the range and password rows. Every other row yields
            // text.
            const std::optional<QString> value = FloatValue(rules, row.x);
            if (!row.value) {
                EXPECT_FALSE(value.has_value()) << pair.Name() << " type " << row.type;
                continue;
            }
            // ASSERT ends the test before *value could dereference an empty optional.
            ASSERT_TRUE(value.has_value()) << pair.Name() << " type " << row.type;
            // Numeric output is grouped ("1,234") but money output is not ("1234.50"). Hex drops
            // the fraction, so 255.9 gives "FF". A precision of -1 prints 2.5 as "2.5", and a
            // string edit with precision 1 prints 2 as "2.0".
            EXPECT_EQ(*value, pair(row.value)) << pair.Name() << " type " << row.type;
        }
    }
    TDropDownEditRules hex;
    hex.EditType = etHex;
    EXPECT_EQ(IntValue(hex, 255), QStringLiteral("FF"));
    // A negative int shows as its 32-bit pattern, so -1 gives eight F digits.
    EXPECT_EQ(IntValue(hex, -1), QStringLiteral("FFFFFFFF"));
    TDropDownEditRules numeric;
    numeric.EditType = etNumeric;
    EXPECT_EQ(IntValue(numeric, -7), QStringLiteral("-7"));
    numeric.EditType = etUppercase;
    // An uppercase edit takes no number, so nothing is written.
    EXPECT_FALSE(IntValue(numeric, 1).has_value());
}

TEST(DropDownValue, FormatMoneyKeepsTheCaret)
{
    const struct {
        const char *text;
        int caret;
        bool autoSeparator;
        const char *grouped;
        int newCaret;
    } rows[] = {
        {"-1234.5", 7, true, "-1,234.5", 8}, {"12345", 5, true, "12,345", 6}, {"12,345", 6, true, "12,345", 6},
        {"1,2345", 2, true, "12,345", 2},    {"1234.56", 0, false, "1234.56", 0}, {"", 0, true, "", 0},
        {"0.5", 3, true, "0.5", 3},
    };
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        for (const auto &row : rows) {
            TDropDownEditRules rules;
            rules.EditType = etMoney;
            rules.AutoThousandSeparator = row.autoSeparator;
            // With the caret at the end of "-1234.5" (7), one separator is added before it, so it
            // moves to 8 and stays at the end. With grouping off, the text and caret stay as they
            // are.
            const TMoneyText money = FormatMoney(rules, pair(row.text), row.caret);
            EXPECT_EQ(money.EditText, pair(row.grouped)) << pair.Name() << " " << row.text;
            EXPECT_EQ(money.Caret, row.newCaret) << pair.Name() << " " << row.text;
            // Changed is expected exactly when the regrouped text differs from the input.
            EXPECT_EQ(money.Changed, pair(row.text) != pair(row.grouped)) << pair.Name() << " " << row.text;
        }
    }
    // Prefix and suffix stay around the regrouped value.
    TDropDownEditRules rules;
    rules.EditType = etMoney;
    rules.Prefix = QStringLiteral("$ ");
    rules.Suffix = QStringLiteral(" EUR");
    // Caret 6 sits after "1234", past the two-character prefix. Grouping inserts one separator
    // before it, giving 7, and the prefix and suffix stay unchanged.
    const TMoneyText money = FormatMoney(rules, QStringLiteral("$ 1234 EUR"), 6);
    EXPECT_EQ(money.EditText, QStringLiteral("$ 1,234 EUR"));
    EXPECT_EQ(money.Caret, 7);
}

TEST(DropDownValue, ValueTextAndSelections)
{
    TDropDownEditRules rules;
    rules.Prefix = QStringLiteral("$");
    rules.Suffix = QStringLiteral(" kg");
    EXPECT_EQ(ValueText(rules, QStringLiteral("$12.5 kg")), QStringLiteral("12.5"));
    // The suffix is cut by its length, not by matching its characters, so " xx" goes as " kg"
    // would.
    EXPECT_EQ(ValueText(rules, QStringLiteral("12.5 xx")), QStringLiteral("12.5")) << "any last characters go";
    // A text shorter than the prefix plus the suffix leaves an empty value.
    EXPECT_EQ(ValueText(rules, QStringLiteral("x")), QString());
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        const QString text = pair("$12.5 kg");
        // A selection is a start and a length: {1, 4} covers "12.5" after the one-character
        // prefix.
        EXPECT_EQ(SelectAllRange(rules, text), (TEditSelection{1, 4})) << pair.Name();
        // Both decimal selections are empty carets: 3 sits before the separator and 4 sits after
        // it.
        EXPECT_EQ(SelectBeforeDecimalRange(rules, text), (TEditSelection{3, 0})) << pair.Name();
        EXPECT_EQ(SelectAfterDecimalRange(rules, text), (TEditSelection{4, 0})) << pair.Name();
        // Without a decimal separator the caret goes to the start of the value, just after the
        // prefix.
        EXPECT_EQ(SelectAfterDecimalRange(rules, QStringLiteral("$12 kg")), (TEditSelection{1, 0})) << pair.Name();
    }
    TDropDownEditRules plain;
    // With no prefix or suffix, the whole text is selected.
    EXPECT_EQ(SelectAllRange(plain, QStringLiteral("abc")), (TEditSelection{0, 3}));
}
