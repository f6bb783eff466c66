/*
 * Checks Trim for strings and byte arrays: it strips every code unit or byte up to 0x20 from both
 * ends, control characters and NUL included. Inner runs are kept, and so is anything above 0x20,
 * such as the no-break space, the ideographic space, DEL and bytes from 0x80 up.
 */
#include "platform/core/StrUtils.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(StrUtils, TrimRemovesCodeUnitsUpTo0x20AtEitherEnd)
{
    const struct {
        QString text, expected;
    } rows[] = {
        {"  abc  ", "abc"},
        {"\t\r\n abc \x01\x1f", "abc"},
        {QString(QChar(0)) + "a b" + QChar(0x20), "a b"},
        {"a  b", "a  b"},
        {"   ", ""},
        {"", ""},
        // Not trimmed: no-break space, ideographic space, DEL.
        {QString(QChar(0xA0)) + "x" + QChar(0x3000), QString(QChar(0xA0)) + "x" + QChar(0x3000)},
        {QString(QChar(0x7F)) + "x", QString(QChar(0x7F)) + "x"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Trim(row.text), row.expected) << row.text.toStdString();
}

TEST(StrUtils, TrimOfBytesKeepsHighBytes)
{
    // Bytes are compared as unsigned, so 0x80 and 0xA0 stay even though char may be signed.
    EXPECT_EQ(Trim(QByteArray(" \x80x\xA0 ")), QByteArray("\x80x\xA0"));
    EXPECT_EQ(Trim(QByteArray("\x01\x20")), QByteArray());
    EXPECT_EQ(Trim(QByteArray("\xFF")), QByteArray("\xFF"));
}
