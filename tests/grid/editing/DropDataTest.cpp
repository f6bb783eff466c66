// What a drop offers and what a drag from the grid carries, read and made
// without a window: the formats a data object offers, the column number
// only from exactly four bytes, the URI list split into files and a URL,
// texts ending at the data's end, the drag data's formats in their order,
// the drop effect, the file kinds by suffix, the arrow outlines and the
// size of a text block.

#include "grid/core/satellite/ArrowWindow.h"
#include "grid/editing/DropData.h"

#include "platform/controls/MimeFormats.h"

#include "NavigationFixture.h"

#include <QMimeData>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace grid;

namespace {

// Builds the four bytes of v in little-endian order, the form the column format is read back from:
// 3 gives 03 00 00 00, and the reader below reports column 3.
QByteArray Le32(qint32 v)
{
    // A zero-filled buffer of exactly four bytes, the only length the reader accepts as a column,
    // for qToLittleEndian to write into.
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

// Restores the program-wide rich-text switch.
struct TRtfSwitch {
    // Saves the program-wide switch before setting it, and the destructor puts it back, so a
    // case's setting does not carry into later cases or tests.
    explicit TRtfSwitch(bool on) : old(RTFDropEnabled()) { SetRTFDropEnabled(on); }
    ~TRtfSwitch() { SetRTFDropEnabled(old); }
    bool old;
};

} // namespace

// Control gives copy even when only move is allowed. With no modifier, move wins when it is
// allowed and copy is taken otherwise, even when only link is allowed. Shift with move allowed
// stays move.
TEST(DropData, ChooseDropEffect)
{
    struct TCase {
        Qt::KeyboardModifiers shift;
        Qt::DropActions allowed;
        Qt::DropAction expected;
    } cases[] = {
        {Qt::NoModifier, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction},
        {Qt::ControlModifier, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
        {Qt::ControlModifier, Qt::MoveAction, Qt::CopyAction},
        {Qt::NoModifier, Qt::CopyAction, Qt::CopyAction},
        {Qt::ShiftModifier, Qt::MoveAction, Qt::MoveAction},
        {Qt::NoModifier, Qt::LinkAction, Qt::CopyAction},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ChooseDropEffect(c.shift, c.allowed), c.expected) << int(c.shift) << " " << int(c.allowed);
}

// Only the last suffix counts, in any case: ".csv.txt", ".xls.bak" and ".csvx" give None, as does
// a directory named ".csv" or a name that is just "csv".
TEST(DropData, DroppedFileKindBySuffixInAnyCase)
{
    struct TCase {
        const char *name;
        TDroppedFileKind kind;
    } cases[] = {
        {"/tmp/a.csv", TDroppedFileKind::Csv},       {"/tmp/A.CSV", TDroppedFileKind::Csv},
        {"/tmp/b.Xls", TDroppedFileKind::Workbook},  {"/tmp/c.xlsx", TDroppedFileKind::Workbook},
        {"/tmp/data.csv.txt", TDroppedFileKind::None}, {"/tmp/csv", TDroppedFileKind::None},
        {"/tmp/x.xls.bak", TDroppedFileKind::None},  {"/tmp/report.csvx", TDroppedFileKind::None},
        {"/tmp/.csv/readme", TDroppedFileKind::None},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(DroppedFileKind(QString::fromLatin1(c.name)), c.kind) << c.name;
}

// Each case fills a fresh QMimeData and checks every reader, so a case also proves that the
// readers it does not aim at give their empty values, with -1 for the column.
TEST(DropData, FormatsAndReadersBoundedByTheBytes)
{
    // A column needs exactly four bytes: 3 or 5 bytes give neither dfCol nor a column. An empty
    // cell block is not offered. Text stops at its first zero byte. A URI list skips "#" lines,
    // turns file URIs into local paths and keeps a non-file entry as the URL. An unreadable or
    // blank list still sets dfURL, with no URL.
    struct TCase {
        const char *name;
        std::vector<std::pair<QString, QByteArray>> data;
        TDropFormats formats;
        int col;
        QString text;
        QStringList files;
        QString url;
    } cases[] = {
        {"nothing", {}, 0, -1, {}, {}, {}},
        {"text", {{platform::MimePlainText, "a\tb\r\nc"}}, dfText, -1, QStringLiteral("a\tb\r\nc"), {}, {}},
        {"text ends at a zero", {{platform::MimePlainText, QByteArray("ab\0cd", 5)}}, dfText, -1, QStringLiteral("ab"), {}, {}},
        {"column", {{platform::MimeGridColumn, Le32(3)}}, dfCol, 3, {}, {}, {}},
        {"negative column", {{platform::MimeGridColumn, Le32(-2)}}, dfCol, -2, {}, {}, {}},
        {"column of 3 bytes", {{platform::MimeGridColumn, QByteArray(3, '\1')}}, 0, -1, {}, {}, {}},
        {"column of 5 bytes", {{platform::MimeGridColumn, Le32(3) + "x"}}, 0, -1, {}, {}, {}},
        {"empty cell block", {{platform::MimeGridCells, QByteArray()}}, 0, -1, {}, {}, {}},
        {"cell block", {{platform::MimeGridCells, "xyz"}}, dfGridCells, -1, {}, {}, {}},
        {"rich text", {{platform::MimeRichText, "{\\rtf1 x}"}}, dfRTF, -1, {}, {}, {}},
        {"one file", {{platform::MimeUriList, "file:///tmp/a.csv\r\n"}}, dfFile, -1, {}, {QStringLiteral("/tmp/a.csv")}, {}},
        {"files, a comment and a URL",
         {{platform::MimeUriList, "# made by hand\r\nfile:///tmp/a.csv\r\nhttp://example.org/x\r\nfile:///tmp/b.xlsx\n"}},
         dfFile | dfURL, -1, {}, {QStringLiteral("/tmp/a.csv"), QStringLiteral("/tmp/b.xlsx")},
         QStringLiteral("http://example.org/x")},
        {"an entry that is no URL", {{platform::MimeUriList, "::: no url\r\n"}}, dfURL, -1, {}, {}, {}},
        {"empty URI list", {{platform::MimeUriList, "\r\n\r\n"}}, dfURL, -1, {}, {}, {}},
    };
    for (const TCase &c : cases) {
        QMimeData data;
        // Each pair is a format name and its bytes. Every case uses distinct formats, so none
        // overwrites another.
        for (const auto &[format, bytes] : c.data)
            data.setData(format, bytes);
        // The reader is built only after all formats are set, since it reads from the data it is
        // given.
        const TDropReader reader(&data);
        EXPECT_EQ(reader.Formats(), c.formats) << c.name;
        EXPECT_EQ(reader.Col(), c.col) << c.name;
        EXPECT_EQ(reader.Text(), c.text) << c.name;
        EXPECT_EQ(reader.Files(), c.files) << c.name;
        EXPECT_EQ(reader.URL(), c.url) << c.name;
    }
    // Null data gives no formats and the column -1 rather than failing.
    const TDropReader none(nullptr);
    EXPECT_EQ(none.Formats(), 0);
    EXPECT_EQ(none.Col(), -1);
}

// Formats come in the order plain text, rich text, column, cells. Rich text is offered only with
// the switch on and non-empty text. A column of 0 is offered, but -1 is not. Reading the drag data
// back gives the same text, column and cells.
TEST(DropData, DragDataOffersOnlyWhatItHasInItsOrder)
{
    struct TCase {
        const char *name;
        TDragContent content;
        bool rtf;
        QStringList formats;
    } cases[] = {
        {"nothing", {}, true, {}},
        {"text", {QStringLiteral("a"), QStringLiteral("r"), -1, {}}, false, {platform::MimePlainText}},
        {"text and rich text", {QStringLiteral("a"), QStringLiteral("r"), -1, {}}, true,
         {platform::MimePlainText, platform::MimeRichText}},
        {"rich text needs text", {QString(), QStringLiteral("r"), -1, {}}, true, {}},
        {"column", {QString(), QString(), 0, {}}, true, {platform::MimeGridColumn}},
        {"everything", {QStringLiteral("a"), QStringLiteral("r"), 7, QByteArray("cells")}, true,
         {platform::MimePlainText, platform::MimeRichText, platform::MimeGridColumn, platform::MimeGridCells}},
        {"text and cells", {QStringLiteral("a"), QString(), -1, QByteArray("cells")}, false,
         {platform::MimePlainText, platform::MimeGridCells}},
    };
    for (const TCase &c : cases) {
        // Scoped per case, so each iteration starts from the switch as the test found it.
        TRtfSwitch rtf(c.rtf);
        // The caller owns the data made for the drag, and the reader below only borrows it.
        const std::unique_ptr<QMimeData> data = MakeDragData(c.content);
        EXPECT_EQ(data->formats(), c.formats) << c.name;
        const TDropReader back(data.get());
        EXPECT_EQ(back.Text(), c.content.Text) << c.name;
        EXPECT_EQ(back.Col(), c.content.Column) << c.name;
        EXPECT_EQ(back.GridCells(), c.content.Cells) << c.name;
    }
}

// The switch is program-wide: turning it off on grid b undoes grid a's setting. Yet a still
// reports its own setting as true.
TEST(DropData, RichTextFollowsTheLastGridsSwitch)
{
    // Puts the program-wide switch back once the test ends, whatever the grids set.
    TRtfSwitch restore(false);
    gridtest::TSketchGrid a(gridtest::PlainSketch());
    gridtest::TSketchGrid b(gridtest::PlainSketch());
    a.g->DragDropSettings().SetOleDropRTF(true);
    EXPECT_TRUE(RTFDropEnabled());
    b.g->DragDropSettings().SetOleDropRTF(false);
    EXPECT_FALSE(RTFDropEnabled());
    EXPECT_TRUE(a.g->DragDropSettings().OleDropRTF());
}

// Each arrow is seven points. Its size is one past the largest coordinates: for arrUp the largest
// x is 10 and the largest y is 9, which gives (11, 10). For arrDown, 9 and 8 give (10, 9).
TEST(MoveArrows, Outlines)
{
    using platform::TPoint;
    struct TCase {
        TArrowDirection dir;
        std::array<TPoint, 7> points;
        TPoint size;
    } cases[] = {
        {arrUp, {TPoint(5, 0), TPoint(10, 5), TPoint(7, 5), TPoint(7, 9), TPoint(3, 9), TPoint(3, 5), TPoint(0, 5)}, TPoint(11, 10)},
        {arrDown, {TPoint(3, 0), TPoint(7, 0), TPoint(7, 4), TPoint(9, 4), TPoint(5, 8), TPoint(1, 4), TPoint(3, 4)}, TPoint(10, 9)},
        {arrLeft, {TPoint(0, 3), TPoint(0, 7), TPoint(4, 7), TPoint(4, 10), TPoint(8, 5), TPoint(4, 0), TPoint(4, 3)}, TPoint(9, 11)},
        {arrRight, {TPoint(0, 5), TPoint(4, 10), TPoint(4, 7), TPoint(8, 7), TPoint(8, 3), TPoint(4, 3), TPoint(4, 0)}, TPoint(9, 11)},
    };
    for (const TCase &c : cases) {
        const auto points = ArrowPolygon(c.dir);
        // Compares each coordinate on its own and names the direction and point index on failure.
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(points[i].X == c.points[i].X && points[i].Y == c.points[i].Y) << int(c.dir) << " point " << i;
        EXPECT_EQ(ArrowSize(c.dir).X, c.size.X) << int(c.dir);
        EXPECT_EQ(ArrowSize(c.dir).Y, c.size.Y) << int(c.dir);
    }
}

// fields is 3 for "a\tb\tc" and 2 for "x\ty\r\nz". rows is 0 for one line. A lone "\r" counts as a
// break, so "a\rb\rc" gives 2. A trailing break or a blank line adds none, so "a\tb\r\nc\td\r\n"
// and "a\r\n\r\nb" give 1.
TEST(TextBlock, Size)
{
    gridtest::TSketchGrid t(gridtest::PlainSketch());
    struct TCase {
        const char *text;
        int fields;
        int rows;
    } cases[] = {
        {"a", 1, 0},          {"a\tb\tc", 3, 0},        {"a\r\nb", 1, 1},       {"a\tb\r\nc\td\r\n", 2, 1},
        {"a\r\n\r\nb", 1, 1}, {"a\rb\rc", 1, 2},        {"x\ty\r\nz", 2, 1},
    };
    for (const TCase &c : cases) {
        QPoint size;
        // The size comes back through the out-parameter, with x as fields and y as rows.
        t.g->GetTextBlockSize(QString::fromLatin1(c.text), size);
        EXPECT_EQ(size.x(), c.fields) << c.text;
        EXPECT_EQ(size.y(), c.rows) << c.text;
    }
}
