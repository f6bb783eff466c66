// The column stream codec on its own (no widget): settings stream out and
// back unchanged, a refused item leaves the settings as they were, and a
// whole stream reads all or nothing, each item from the given start.

#include "grid/data/ColumnStream.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using grid::TColumnSettings;

TColumnSettings Sample()
{
    TColumnSettings s;
    s.Alignment = 2;
    s.Borders = 0x5;
    s.BorderPen = {0x123456, 3, 1};
    s.Color = platform::clWhite;
    s.ComboItems = {QStringLiteral("Off"), QStringLiteral("On")};
    s.Editor = 3; // edComboList
    s.Font = {QStringLiteral("Arial"), 12, 1, 0x0000FF};
    s.Header = QStringLiteral("Mode");
    s.PrintBorderCustom = false;
    s.SortStyle = 2;
    s.SpinMin = -100000;
    s.Width = 77;
    return s;
}

TEST(ColumnStream, SettingsStreamOutAndBackUnchanged)
{
    const TColumnSettings s = Sample();
    TColumnSettings back;
    grid::ReadColumnSettings(grid::ColumnSettingsToStream(s), back);
    EXPECT_EQ(back, s);
    const std::vector<TColumnSettings> columns{s, TColumnSettings()};
    EXPECT_EQ(grid::ColumnsFromBytes(grid::ColumnsToBytes(columns), TColumnSettings()), columns);
}

TEST(ColumnStream, ARefusedItemLeavesTheSettingsAsTheyWere)
{
    platform::TStreamItem properties = grid::ColumnSettingsToStream(Sample());
    properties.push_back({QStringLiteral("Fixed"), platform::TStreamValue::Integer(1)});
    TColumnSettings s;
    s.Tag = 9;
    const TColumnSettings before = s;
    EXPECT_THROW(grid::ReadColumnSettings(properties, s), platform::EReadError);
    EXPECT_EQ(s, before);
}

TEST(ColumnStream, AStreamReadsWholeOrNotAtAll)
{
    const QByteArray good = grid::ColumnsToBytes({Sample()});
    EXPECT_THROW(grid::ColumnsFromBytes(good.left(good.size() - 5), TColumnSettings()), platform::EReadError);
    // An item naming one property: the rest comes from Start.
    platform::TStreamComponent io;
    io.ClassName = QStringLiteral("TExtColumnGridIO");
    const platform::TStreamItem item{{QStringLiteral("Header"), platform::TStreamValue::String(QStringLiteral("H"))}};
    io.Properties.push_back({QStringLiteral("Items"), platform::TStreamValue::Collection({item})});
    TColumnSettings start;
    start.Tag = 42;
    const std::vector<TColumnSettings> read = grid::ColumnsFromBytes(platform::WriteBinaryComponent(io), start);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Header, QStringLiteral("H"));
    EXPECT_EQ(read[0].Tag, 42);
    io.ClassName = QStringLiteral("TForm");
    EXPECT_THROW(grid::ColumnsFromBytes(platform::WriteBinaryComponent(io), start), platform::EReadError);
}

} // namespace

TEST(ColumnStream, FontHeightsAndSizesAtTheEndsOfTheIntegersReadAndWriteBack)
{
    // A stream may give any integer as a font's height or size: the sizes
    // worked out from them, and the heights written for them, stay
    // integers (they overflowed before), and what is written reads back
    // to the same stream.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        const char *property;
        int value;
        int size;
    } cases[] = {
        {"Font.Height", -16, 12},
        {"Font.Height", 16, 12},
        {"Font.Height", -1699219189, 1274414392},
        {"Font.Height", kMax, 1610612735},
        {"Font.Height", kMin, 1610612736},
        {"Font.Size", kMax, kMax},
        {"Font.Size", kMin, kMin},
        {"Font.Size", -12, -12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.property << " " << c.value);
        TColumnSettings s;
        grid::ReadColumnSettings({{QString::fromLatin1(c.property), platform::TStreamValue::Integer(c.value)}}, s);
        EXPECT_EQ(s.Font.Size, c.size);
        TColumnSettings back;
        grid::ReadColumnSettings(grid::ColumnSettingsToStream(s), back);
        EXPECT_EQ(grid::ColumnsToBytes({back}), grid::ColumnsToBytes({s}));
    }
}
