#include "platform/core/BinaryComponentStream.h"

#include "platform/core/SysUtils.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Two trees are the same when they write the same bytes.
void ExpectReadsBack(const TStreamComponent &component)
{
    const QByteArray written = WriteBinaryComponent(component);
    TStreamComponent again;
    try {
        again = ReadBinaryComponent(written);
    } catch (const EReadError &e) {
        FAIL() << "does not read back: " << e.Message().toStdString();
    }
    EXPECT_EQ(again.ClassName, component.ClassName);
    EXPECT_EQ(again.Name, component.Name);
    ASSERT_EQ(again.Children.size(), component.Children.size());
    for (size_t i = 0; i < again.Children.size(); ++i)
        EXPECT_EQ(again.Children[i].ClassName, component.Children[i].ClassName);
    EXPECT_EQ(WriteBinaryComponent(again), written);
}

} // namespace

// A class name's length byte of 240 or more looks like the flags prefix a
// component may start with: such names, at the top and as children, are
// written so that they read back; longer than 255 bytes is refused.
TEST(BinaryComponentStream, ClassNamesOfEveryLengthReadBack)
{
    for (int length : {1, 239, 240, 241, 249, 254, 255}) {
        SCOPED_TRACE(length);
        TStreamComponent component;
        component.ClassName = QString(length, QLatin1Char('T'));
        component.Name = QStringLiteral("Grid");
        component.Properties.push_back({QStringLiteral("Width"), TStreamValue::Integer(300)});
        TStreamComponent child;
        child.ClassName = QString(length, QLatin1Char('C'));
        child.Name = QStringLiteral("Child");
        component.Children.push_back(child);
        ExpectReadsBack(component);
    }
    TStreamComponent tooLong;
    tooLong.ClassName = QString(256, QLatin1Char('T'));
    EXPECT_THROW(WriteBinaryComponent(tooLong), Exception);
}

// A stream found by the fuzz target: a component with a flags prefix and a
// class name of 240 bytes, 249 bytes in all.
TEST(BinaryComponentStream, TheFuzzersStreamWritesBackReadably)
{
    const QByteArray stream = QByteArray::fromHex(
        "54504630f5f00b0b0b0b0b0b0b0b0b0b0b0101010b0b0b0b0b0b000000000001000000000000f00000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000ffff000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000");
    ASSERT_EQ(stream.size(), 249);
    const TStreamComponent component = ReadBinaryComponent(stream);
    EXPECT_EQ(component.ClassName.size(), 240);
    ExpectReadsBack(component);
}
