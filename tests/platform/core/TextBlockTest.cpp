// Strings cut from one shared block: what they read, their terminators,
// writes that copy them out, their lifetime past the block and the exact
// reference count they leave behind.

#include "platform/core/TextBlock.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace platform;

namespace {

int References(const QString &text)
{
    // The block's reference count, seen through any string sharing it.
    return const_cast<QString &>(text).data_ptr().d_ptr()->ref_.loadRelaxed();
}

bool SharesWith(const QString &a, const QString &b)
{
    return const_cast<QString &>(a).data_ptr().d_ptr() == const_cast<QString &>(b).data_ptr().d_ptr();
}

TEST(TextBlock, SlicesReadTheirCharactersEachEndedByATerminator)
{
    TTextBlock block(QStringLiteral("ab,cde,\"f\"\r\ngh"));
    const QString ab = block.Slice(0, 2);
    const QString cde = block.Slice(3, 3);
    const QString f = block.Slice(8, 1);
    const QString gh = block.Slice(12, 2); // up to the block's own end
    const QString none = block.Slice(2, 0);
    EXPECT_EQ(ab, QStringLiteral("ab"));
    EXPECT_EQ(cde, QStringLiteral("cde"));
    EXPECT_EQ(f, QStringLiteral("f"));
    EXPECT_EQ(gh, QStringLiteral("gh"));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(none.isNull()) << "as a copy of no characters reads";
    for (const QString *s : {&ab, &cde, &f, &gh})
        EXPECT_EQ(s->utf16()[s->size()], 0) << "utf16() promises a terminator: " << s->toStdString();
    EXPECT_TRUE(SharesWith(ab, cde)) << "no copy per slice";
    EXPECT_TRUE(SharesWith(cde, gh));
}

TEST(TextBlock, WritingToASliceCopiesItOutAndLeavesTheOthers)
{
    TTextBlock block(QStringLiteral("one,two,three"));
    QString one = block.Slice(0, 3);
    const QString two = block.Slice(4, 3);
    QString three = block.Slice(8, 5);
    one += QStringLiteral(" more text than fits before the next field");
    three[0] = u'T';
    EXPECT_EQ(one, QStringLiteral("one more text than fits before the next field"));
    EXPECT_EQ(two, QStringLiteral("two"));
    EXPECT_EQ(three, QStringLiteral("Three"));
    EXPECT_FALSE(SharesWith(one, two));
    EXPECT_FALSE(SharesWith(three, two));
    EXPECT_EQ(QStringView(block.constData(), 3), QStringLiteral("one")) << "the block itself is untouched";
}

TEST(TextBlock, SlicesOutliveTheBlockAndTheTextItCameFrom)
{
    std::vector<QString> cells;
    {
        QString text = QStringLiteral("alpha;beta;gamma");
        TTextBlock block(std::move(text));
        cells.push_back(block.Slice(0, 5));
        cells.push_back(block.Slice(6, 4));
        cells.push_back(block.Slice(11, 5));
    }
    // Only the slices hold the block now, each exactly once.
    EXPECT_EQ(References(cells[0]), 3);
    EXPECT_EQ(cells, (std::vector<QString>{"alpha", "beta", "gamma"}));
    cells.erase(cells.begin());
    EXPECT_EQ(References(cells[0]), 2);
    // The last one standing may grow in place: nobody else reads the block.
    cells.pop_back();
    EXPECT_EQ(References(cells[0]), 1);
    cells[0] += QStringLiteral("-and-more-than-the-rest-of-the-block");
    EXPECT_EQ(cells[0], QStringLiteral("beta-and-more-than-the-rest-of-the-block"));
}

TEST(TextBlock, ManySlicesLeaveExactlyTheirOwnReferences)
{
    // Past one batch of prepaid references, and a moved block on the way.
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral("x,");
    std::vector<QString> cells;
    std::optional<TTextBlock> moved;
    {
        TTextBlock block(std::move(text));
        for (int i = 0; i < 5000; ++i)
            cells.push_back(block.Slice(2 * i, 1));
        moved.emplace(std::move(block));
    }
    for (int i = 5000; i < 10000; ++i)
        cells.push_back(moved->Slice(2 * i, 1));
    moved.reset();
    EXPECT_EQ(References(cells.front()), 10000);
    for (const QString &c : cells)
        ASSERT_EQ(c, QStringLiteral("x"));
    cells.resize(1);
    EXPECT_EQ(References(cells.front()), 1);
}

TEST(TextBlock, ATextSharedElsewhereIsCopiedBeforeTerminatorsGoIn)
{
    const QString original = QStringLiteral("a,b,c");
    QString copy = original;
    TTextBlock block(std::move(copy));
    const QString a = block.Slice(0, 1);
    EXPECT_EQ(original, QStringLiteral("a,b,c")) << "the caller's string keeps its delimiters";
    EXPECT_FALSE(SharesWith(a, original));

    // Characters a string does not own are copied too.
    static const char16_t raw[] = u"p,q";
    TTextBlock fromRaw(QString::fromRawData(reinterpret_cast<const QChar *>(raw), 3));
    EXPECT_EQ(fromRaw.Slice(2, 1), QStringLiteral("q"));
    EXPECT_EQ(fromRaw.Slice(0, 1), QStringLiteral("p"));
    EXPECT_EQ(raw[1], u',');
}

} // namespace
