// Colours as settings text: names, "$" hexadecimal, decimal, and the text
// that is no colour; the names known to the component stream.

#include "platform/core/Colors.h"

#include "platform/core/SysUtils.h"

#include <QString>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Known colours are written by name; any other value is written as "$" plus eight hex digits,
// including a value with a high byte the name table does not cover. Reading ignores case and
// surrounding spaces, and accepts names, "$" hex, "0x" hex and signed decimal. "$FFFFFFFF" reads
// as -1, the same 32 bits.
TEST(ColorText, NamesAndNumbers)
{
    EXPECT_EQ(ColorToString(clRed), QStringLiteral("clRed"));
    EXPECT_EQ(ColorToString(clWindow), QStringLiteral("clWindow"));
    EXPECT_EQ(ColorToString(clNone), QStringLiteral("clNone"));
    EXPECT_EQ(ColorToString(0x00C0FFEE), QStringLiteral("$00C0FFEE"));
    EXPECT_EQ(ColorToString(TColor(0xFF0000FF)), QStringLiteral("$FF0000FF")) << "an unknown system colour";
    const struct {
        const char *text;
        TColor color;
    } cases[] = {{"clred", clRed}, {" clWindow ", clWindow}, {"$00C0FFEE", 0x00C0FFEE}, {"0xff", 0xFF},
                 {"255", 255},     {"-16777201", TColor(-16777201)}, {"$FFFFFFFF", TColor(-1)}};
    for (const auto &c : cases)
        EXPECT_EQ(StringToColor(QString::fromLatin1(c.text)), c.color) << c.text;
    // The rejected inputs are: empty text, a name without its prefix, "$" or "0x" with no digits,
    // nine hex digits (too many for 32 bits), trailing junk, and digits that are not hex.
    for (const char *bad : {"", "red", "$", "$123456789", "12x", "0x", "$GG"})
        EXPECT_THROW(StringToColor(QString::fromLatin1(bad)), EConvertError) << bad;
    // Each value, named or numeric, reads back unchanged from the text ColorToString writes for
    // it.
    for (TColor c : {clBlack, clBtnFace, TColor(0x123456), clDefault})
        EXPECT_EQ(StringToColor(ColorToString(c)), c);
}

} // namespace
