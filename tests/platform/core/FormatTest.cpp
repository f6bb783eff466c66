/*
 * Tests Format's specifiers for width, precision, argument index and number styles under
 * comma-decimal settings. It also checks that an argument of the wrong type, an unknown or
 * incomplete specifier, or a missing argument raises EConvertError.
 */
#include "platform/core/Format.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Format, Specifiers)
{
    ScopedFormatSettings comma(FormatSettingsWithDecimal(u','));
    EXPECT_EQ(Format("Input %d: %s", {3, QStringLiteral("door")}), "Input 3: door");
    // 4294967295u is the largest 32-bit unsigned value; %.4x pads FF to 00FF and %.3d pads 7 to
    // 007.
    EXPECT_EQ(Format("%d|%u|%x|%.4x|%.3d", {-12, 4294967295u, 255, 255, 7}), "-12|4294967295|FF|00FF|007");
    // Width pads on the left, or on the right with '-'; %.2s cuts the string to 2 characters.
    EXPECT_EQ(Format("%5d|%-5d|%5s|%.2s", {42, 42, "ab", "abcdef"}), "   42|42   |   ab|ab");
    // Halves round away from zero, as the toolkit's float text does.
    EXPECT_EQ(Format("%f|%.1f|%.0f", {7.5, 2.25, 2.5}), "7,50|2,3|3");
    // %n groups thousands with the settings' '.' and shows two decimals.
    EXPECT_EQ(Format("%n", {1234567.891}), "1.234.567,89");
    // %e gives 15 significant digits and a three-digit exponent: 1500 becomes
    // 1,50000000000000E+003.
    EXPECT_EQ(Format("%g|%e", {0.5, 1500.0}), "0,5|1,50000000000000E+003");
    EXPECT_EQ(Format("100%% %s", {QChar(u'x')}), "100% x");
    // %1: takes "b" and %0: takes "a"; the plain %s then goes on from the last index used, so it
    // takes index 1, "b".
    EXPECT_EQ(Format("%1:s %0:s %s", {"a", "b"}), "b a b");
    EXPECT_EQ(Format("no args", {}), "no args");
}

TEST(Format, ArgumentsAreTypeChecked)
{
    const struct {
        const char *format;
        std::initializer_list<TFormatArg> args;
    } wrong[] = {
        {"%d", {"text"}}, {"%d", {1.5}}, {"%s", {3}}, {"%f", {3}}, {"%x", {2.0}}, {"%q", {1}}, {"%", {1}},
        {"%.", {1}},
    };
    for (const auto &row : wrong) {
        SCOPED_TRACE(row.format);
        try {
            Format(row.format, row.args);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError &e) {
            EXPECT_TRUE(e.Message().contains("invalid or incompatible with argument")) << e.Message().toStdString();
        }
    }
    try {
        // Too few arguments gives a separate message quoting the whole format.
        Format("%d %d", {1});
        ADD_FAILURE() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), "No argument for format '%d %d'");
    }
}
