// The binary cell stream on real grids: every record class and payload kind
// carried to another grid (pictures as their own new objects), placement
// relative to the first stored cell, lent pictures left out, whole-grid
// streams with their sizes, rows past 65,535, and every truncation of a
// valid stream refused with the grid left as it was.

#include "tests/grid/data/FileGrid.h"

#include "grid/core/CellGraphic.h"
#include "grid/core/ExtGridCells.h"
#include "grid/core/FilePicture.h"
#include "grid/core/GridLists.h"
#include "grid/data/CellStreamCodec.h"
#include "grid/markup/draw/PictureContainer.h"

#include "platform/core/ComponentStream.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

using namespace grid;
using namespace filetest;

namespace {

// A 6 by 4 image filled with one colour, encoded in the given format. The width of 6 is checked
// again after loading.
QByteArray ImageBytes(const char *format, QColor color)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The caller owns the returned picture until a graphic marked created takes it. The bytes are
// copied because QBuffer needs a writable array.
THTMLPicture *Picture(const QByteArray &bytes)
{
    auto *picture = new THTMLPicture;
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    picture->LoadFromStream(&buffer);
    return picture;
}

// A graphic of the type; created: the grid owns its object.
TCellGraphic *Graphic(TExtStringGrid &g, int c, int r, TCellType type, platform::TObject *object, bool created = true)
{
    TCellGraphic *graphic = g.CreateCellGraphic(c, r);
    graphic->SetCellType(type);
    // Index 5 and a per-column hint are fixed markers. A loaded graphic that was read from the
    // wrong record would show a different column in its hint.
    graphic->SetCellIndex(5);
    graphic->SetCellText(QStringLiteral("hint %1").arg(c));
    // An icon is held through SetCellIcon and every other type through SetCellBitmap. The checks
    // read each one back the same way.
    if (type == ctIcon)
        graphic->SetCellIcon(object);
    else
        graphic->SetCellBitmap(object);
    // With created false the object is lent and the grid does not own it; the lent-picture test
    // relies on this.
    graphic->SetCellCreated(created);
    return graphic;
}

QByteArray Stream(TExtStringGrid &g, const platform::TRect &rect)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    g.SaveRectToBinStream(rect, &buffer);
    // The rectangle's corners are inclusive: (2,3)-(4,5) stores three by three cells, as the
    // placement test shows.
    return buffer.data();
}

void Load(TExtStringGrid &g, const QByteArray &bytes, platform::TPoint at = platform::TPoint(0, 0))
{
    // Copied because QBuffer needs a writable array; at defaults to the top left cell.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    g.LoadAtPointFromBinStream(at, &buffer);
}

TEST(GridBinary, EveryRecordClassAndPayloadKindTravels)
{
    auto f = FileGrid::Plain(8, 2);
    TExtStringGrid &s = *f->grid;
    const QByteArray png = ImageBytes("PNG", Qt::red);
    const QByteArray jpeg = ImageBytes("JPG", Qt::blue);
    s.SetCells(0, 0, QStringLiteral("plain"));
    s.SetCells(1, 0, QStringLiteral("props \u00E9"));
    s.SetColors(1, 0, 0x112233);
    s.SetFontStyles(1, 0, platform::fsBold);
    s.SetFontNames(1, 0, QStringLiteral("Courier"));
    s.SetAlignments(1, 0, platform::taRightJustify);
    Graphic(s, 2, 0, ctBitmap, Picture(png));
    Graphic(s, 3, 0, ctIcon, Picture(png));
    Graphic(s, 4, 0, ctPicture, Picture(jpeg));
    // The file does not exist; only its name and size have to travel.
    auto *file = new TFilePicture;
    file->SetFileInfo(QStringLiteral("/nowhere/p.png"), 30, 20);
    Graphic(s, 5, 0, ctFilePicture, file);
    auto *radio = new platform::TStringList;
    radio->Add(QStringLiteral("one"));
    radio->Add(QStringLiteral("two"));
    Graphic(s, 6, 0, ctRadio, radio);
    auto *images = new TIntList(7, 0);
    images->Add(3);
    images->Add(1);
    Graphic(s, 7, 0, ctImages, images);
    Graphic(s, 0, 1, ctCheckBox, nullptr)->SetCellBoolean(true);

    auto g = FileGrid::Plain(8, 2);
    // The target grid is a separate, empty grid of the same size, so every value it shows came
    // through the stream.
    Load(*g->grid, Stream(s, platform::TRect(0, 0, 7, 1)));
    TExtStringGrid &t = *g->grid;
    EXPECT_EQ(t.Cells(0, 0), QStringLiteral("plain"));
    EXPECT_EQ(t.Cells(1, 0), QStringLiteral("props \u00E9"));
    EXPECT_EQ(t.Colors(1, 0), platform::TColor(0x112233));
    EXPECT_EQ(t.FontStyles(1, 0), platform::TFontStyles(platform::fsBold));
    EXPECT_EQ(t.FontNames(1, 0), QStringLiteral("Courier"));
    EXPECT_EQ(t.Alignments(1, 0), platform::taRightJustify);
    for (int c = 2; c <= 7; ++c) {
        SCOPED_TRACE(c);
        TCellGraphic *a = s.GetCellGraphic(c, 0);
        TCellGraphic *b = t.GetCellGraphic(c, 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->CellType(), a->CellType());
        EXPECT_EQ(b->CellIndex(), 5);
        EXPECT_EQ(b->CellText(), a->CellText());
        EXPECT_TRUE(b->CellCreated());
        // Column 3 is the icon and reads through CellIcon; the rest read through CellBitmap.
        platform::TObject *object = c == 3 ? b->CellIcon() : b->CellBitmap();
        ASSERT_NE(object, nullptr);
        EXPECT_NE(object, c == 3 ? a->CellIcon() : a->CellBitmap()) << "a new object, not the source's";
    }
    const auto *bitmap = dynamic_cast<THTMLPicture *>(t.GetCellGraphic(2, 0)->CellBitmap());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Data(), png);
    EXPECT_EQ(bitmap->Width(), 6);
    // The JPEG comes back as the very bytes that went in, not re-encoded.
    EXPECT_EQ(dynamic_cast<THTMLPicture *>(t.GetCellGraphic(4, 0)->CellBitmap())->Data(), jpeg) << "JPEG stays JPEG";
    const auto *filePicture = dynamic_cast<TFilePicture *>(t.GetCellGraphic(5, 0)->CellBitmap());
    ASSERT_NE(filePicture, nullptr);
    EXPECT_EQ(filePicture->Filename(), QStringLiteral("/nowhere/p.png"));
    EXPECT_EQ(filePicture->Width(), 30);
    const auto *strings = dynamic_cast<platform::TStringList *>(t.GetCellGraphic(6, 0)->CellBitmap());
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(strings->Count(), 2);
    EXPECT_EQ(strings->Strings(1), QStringLiteral("two"));
    const auto *indexes = dynamic_cast<TIntList *>(t.GetCellGraphic(7, 0)->CellBitmap());
    ASSERT_NE(indexes, nullptr);
    EXPECT_EQ(indexes->StrValue(), QStringLiteral("3,1"));
    ASSERT_NE(t.GetCellGraphic(0, 1), nullptr);
    EXPECT_TRUE(t.GetCellGraphic(0, 1)->CellBoolean());
    EXPECT_TRUE(t.Model().isConsistent());
}

TEST(GridBinary, TheStreamNamesItsGridByAnIdUniqueInTheProcess)
{
    auto f = FileGrid::Plain(2, 2);
    auto g = FileGrid::Plain(2, 2);
    EXPECT_NE(f->grid->GridID(), 0);
    EXPECT_NE(f->grid->GridID(), g->grid->GridID());
    EXPECT_EQ(f->grid->GridID(), f->grid->GridID());
    qsizetype consumed = 0;
    // ReadCellStream parses the header directly, and consumed receives how many bytes it read.
    EXPECT_EQ(ReadCellStream(Stream(*f->grid, platform::TRect(0, 0, 1, 1)), consumed).Header.ID, f->grid->GridID());
}

TEST(GridBinary, PlacementIsRelativeToTheFirstStoredCell)
{
    auto f = FileGrid::Plain(6, 7);
    for (int r = 3; r <= 5; ++r)
        for (int c = 2; c <= 4; ++c)
            f->grid->SetCells(c, r, QStringLiteral("%1/%2").arg(c).arg(r));
    const QByteArray bytes = Stream(*f->grid, platform::TRect(2, 3, 4, 5));
    auto g = FileGrid::Plain(6, 6);
    // At the default origin, stored cell (2, 3) lands at (0, 0) and (4, 5) at (2, 2).
    Load(*g->grid, bytes);
    EXPECT_EQ(g->grid->Cells(0, 0), QStringLiteral("2/3"));
    EXPECT_EQ(g->grid->Cells(2, 2), QStringLiteral("4/5"));
    // Loaded at (4, 4) in a 6 by 6 grid: (3, 4) lands at (5, 5), and (4, 5), which would fall at
    // (6, 6), is dropped.
    Load(*g->grid, bytes, platform::TPoint(4, 4));
    EXPECT_EQ(g->grid->Cells(4, 4), QStringLiteral("2/3"));
    EXPECT_EQ(g->grid->Cells(5, 5), QStringLiteral("3/4")) << "cells past the grid are left out";
}

TEST(GridBinary, LentPicturesAndEmptyGraphicsAreNotWritten)
{
    auto f = FileGrid::Plain(3, 1);
    THTMLPicture lent;
    Graphic(*f->grid, 0, 0, ctBitmap, &lent, false);
    f->grid->SetColors(1, 0, 0x445566);
    Graphic(*f->grid, 2, 0, ctEmpty, nullptr);
    auto g = FileGrid::Plain(3, 1);
    Load(*g->grid, Stream(*f->grid, platform::TRect(0, 0, 2, 0)));
    // The cell keeps its properties on the target, but the lent picture's graphic is not written.
    // The ctEmpty graphic at column 2 is not written either.
    EXPECT_TRUE(g->grid->Model().HasCellProperties(0, 0));
    EXPECT_EQ(g->grid->GetCellGraphic(0, 0), nullptr) << "a lent picture stays with its owner";
    EXPECT_EQ(g->grid->Colors(1, 0), platform::TColor(0x445566));
    EXPECT_EQ(g->grid->GetCellGraphic(2, 0), nullptr);
    // The grid holds a pointer to the stack picture, so the graphic is freed before the picture
    // leaves scope.
    f->grid->Model().FreeCellGraphic(0, 0); // before the lent picture goes
}

TEST(GridBinary, WholeGridStreamsCarrySizesAndMergedCells)
{
    FileGrid f(4, 5);
    f.grid->SetColWidths(0, 31);
    f.grid->SetColWidths(3, 77);
    f.grid->SetRowHeights(4, 40);
    f.grid->SetCells(3, 4, QStringLiteral("corner"));
    // The text is set on the base cell (1, 1), yet the load is checked at (2, 2). After the load
    // the covered cell must read the base cell's text, which holds only if the merge was restored.
    f.grid->MergeCells(1, 1, 2, 2);
    f.grid->SetCells(1, 1, QStringLiteral("merged"));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    f.grid->SaveToBinStream(&buffer);

    FileGrid g(2, 9);
    g.grid->SetCells(1, 8, QStringLiteral("cleared"));
    buffer.seek(0);
    g.grid->LoadFromBinStream(&buffer);
    EXPECT_EQ(g.grid->ColCount(), 4);
    EXPECT_EQ(g.grid->RowCount(), 5);
    EXPECT_EQ(g.grid->ColWidths(0), 31);
    EXPECT_EQ(g.grid->ColWidths(3), 77);
    EXPECT_EQ(g.grid->RowHeights(4), 40);
    EXPECT_EQ(g.grid->Cells(3, 4), QStringLiteral("corner"));
    EXPECT_EQ(g.grid->Cells(2, 2), QStringLiteral("merged")) << "merged again";
    EXPECT_TRUE(g.grid->Model().IsMergedCell(2, 2));
    // The load shrank g from 9 rows to 5. Growing it back shows whether the old text at (1, 8)
    // survived.
    g.grid->SetRowCount(9);
    EXPECT_TRUE(g.grid->Cells(1, 8).isEmpty()) << "a whole-grid load clears the grid first";
    EXPECT_TRUE(g.grid->Model().isConsistent());

    // Without fixed cells saved the stream still holds every stored cell.
    FileGrid h(4, 5);
    // Even with fixed cells not saved, the last cell and its column width must still arrive, and
    // the 1 by 1 target must grow to 4 by 5.
    h.grid->SetSaveFixedCells(false);
    h.grid->SetCells(3, 4, QStringLiteral("last"));
    h.grid->SetColWidths(3, 66);
    QBuffer b2;
    b2.open(QIODevice::ReadWrite);
    h.grid->SaveToBinStream(&b2);
    auto k = FileGrid::Plain(1, 1);
    b2.seek(0);
    k->grid->LoadFromBinStream(&b2);
    EXPECT_EQ(k->grid->ColCount(), 4);
    EXPECT_EQ(k->grid->RowCount(), 5);
    EXPECT_EQ(k->grid->Cells(3, 4), QStringLiteral("last"));
    EXPECT_EQ(k->grid->ColWidths(3), 66) << "widths go back where they came from";
}

TEST(GridBinary, StoredTextsAreWrittenAsTheDisplayHookWouldReadThem)
{
    // A grid whose cells read their stored texts writes them from the
    // store; the bytes must be those written through the display hook when
    // the hook keeps every text, and a hook that changes them must be heard.
    struct TCase {
        bool hideColumn;
        QStringList row1;
    };
    const TCase cases[] = {
        {false, {QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("")}},
        {true, {QStringLiteral("a1"), QStringLiteral(""), QStringLiteral("d1")}},
    };
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.hideColumn ? "a hidden column" : "every column shown");
        auto f = FileGrid::Plain(4, 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (c != 2 || r != 1)
                    f->grid->SetCells(c, r, QStringLiteral("%1%2").arg(QChar(u'a' + c)).arg(r));
        if (t.hideColumn)
            f->grid->HideColumn(1);
        const platform::TRect rect(0, 0, 2, 1);
        const QByteArray stored = Stream(*f->grid, rect);
        // A hook that leaves every text as it is must give the same bytes as writing from the
        // store.
        f->grid->OnGetDisplText = [](platform::TObject *, int, int, QString &) {};
        EXPECT_EQ(Stream(*f->grid, rect), stored);
        // A hook that changes the texts must have its output written, so the loaded cells read
        // upper case with "!".
        f->grid->OnGetDisplText = [](platform::TObject *, int, int, QString &value) { value = value.toUpper() + u'!'; };
        const QByteArray hooked = Stream(*f->grid, rect);

        auto g = FileGrid::Plain(3, 2);
        Load(*g->grid, stored);
        EXPECT_EQ(g->Row(1), t.row1);
        Load(*g->grid, hooked);
        EXPECT_EQ(g->grid->Cells(0, 1), QStringLiteral("A1!"));
        EXPECT_EQ(g->grid->Cells(2, 0), t.hideColumn ? QStringLiteral("D0!") : QStringLiteral("C0!"));
    }
}

namespace {

// Stops a save with an error when it announces the given row.
class TStoppingGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    // Throws on the announcement of row StopAt, and otherwise passes the notification on
    // unchanged.
    void ExportNotification(int state, int progress) override
    {
        if (state == esExportNextRow && progress == StopAt)
            throw platform::EInOutError(QStringLiteral("stopped"));
        TExtStringGrid::ExportNotification(state, progress);
    }
    int StopAt = -1;
};

} // namespace

TEST(GridBinary, AMemoryBufferTakesWhatAFileTakesAndNothingOfAFailedSave)
{
    // Megabytes of records: a memory buffer takes them piece by piece,
    // a file in one write.
    auto f = BasicFileGrid<TStoppingGrid>::Plain(3, 30000);
    // 90,000 short cells; the next check requires the stream to pass one mebibyte.
    for (int r = 0; r < 30000; ++r)
        for (int c = 0; c < 3; ++c)
            f->grid->SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    const auto save = [&](QIODevice &device) { f->grid->SaveToBinStream(&device); };
    const auto fileBytes = [&](const QString &name) {
        QFile file(f->Path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    // The buffer is opened over held and moved to its end, so a save appends after what is already
    // there.
    const auto memory = [](QByteArray &held) {
        auto buffer = std::make_unique<QBuffer>(&held);
        buffer->open(QIODevice::ReadWrite);
        buffer->seek(held.size());
        return buffer;
    };
    {
        QFile file(f->Path("cells.bin"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        save(file);
    }
    const QByteArray whole = fileBytes(QStringLiteral("cells.bin"));
    ASSERT_GT(whole.size(), 1 << 20);
    QByteArray held("before");
    save(*memory(held));
    EXPECT_EQ(held, "before" + whole);

    // A save stopped two thirds of the way leaves both as they were.
    f->grid->StopAt = 20000;
    QByteArray kept("before");
    {
        auto buffer = memory(kept);
        EXPECT_THROW(save(*buffer), platform::EInOutError);
        // Six is the length of "before", so the failed save must leave the position where it
        // began.
        EXPECT_EQ(buffer->pos(), 6);
    }
    EXPECT_EQ(kept, QByteArray("before"));
    {
        QFile file(f->Path("stopped.bin"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_THROW(save(file), platform::EInOutError);
    }
    // A file opened for writing holds nothing after the stopped save.
    EXPECT_TRUE(fileBytes(QStringLiteral("stopped.bin")).isEmpty());
}

TEST(GridBinary, RowsPast65535)
{
    // Row numbers above 65,535 do not fit in 16 bits, and this test checks they survive the round
    // trip.
    auto f = FileGrid::Plain(2, 70000);
    f->grid->SetCells(1, 69999, QStringLiteral("far"));
    f->grid->SetCells(0, 69998, QStringLiteral("near"));
    const QByteArray bytes = Stream(*f->grid, platform::TRect(0, 69998, 1, 69999));
    auto g = FileGrid::Plain(2, 70001);
    // Loaded at row 69,999: stored row 69,998 lands there and 69,999 lands at 70,000, which exists
    // because the target has 70,001 rows.
    Load(*g->grid, bytes, platform::TPoint(0, 69999));
    EXPECT_EQ(g->grid->Cells(0, 69999), QStringLiteral("near"));
    EXPECT_EQ(g->grid->Cells(1, 70000), QStringLiteral("far"));
}

TEST(GridBinary, EveryTruncationRaisesAndChangesNothing)
{
    auto f = FileGrid::Plain(3, 2);
    f->grid->SetCells(0, 0, QStringLiteral("a"));
    f->grid->SetColors(1, 0, 0x010203);
    Graphic(*f->grid, 2, 0, ctBitmap, Picture(ImageBytes("PNG", Qt::green)));
    Graphic(*f->grid, 0, 1, ctRadio, new platform::TStringList);
    f->grid->SetCells(2, 1, QStringLiteral("end"));
    const QByteArray bytes = Stream(*f->grid, platform::TRect(0, 0, 2, 1));

    auto g = FileGrid::Plain(4, 3);
    g->grid->SetCells(1, 1, QStringLiteral("before"));
    g->grid->SetColors(0, 0, 0x0A0B0C);
    const QStringList before = g->Snapshot();
    const int props = g->grid->Model().ReachableCellProperties();
    const int graphics = TCellGraphic::LiveCount();
    // Every prefix from 0 bytes to one short of the whole must raise EReadError and leave the read
    // position at 0.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        QByteArray cut = bytes.first(n);
        QBuffer buffer(&cut);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_THROW(g->grid->LoadFromBinStream(&buffer), platform::EReadError) << "cut at " << n;
        EXPECT_EQ(buffer.pos(), 0);
    }
    // Nothing may have been applied, checked through the snapshot, the count of reachable
    // properties and the count of live graphics, which catches a partly read record that was left
    // behind.
    EXPECT_EQ(g->Snapshot(), before);
    EXPECT_EQ(g->grid->Model().ReachableCellProperties(), props);
    EXPECT_EQ(g->grid->Colors(0, 0), platform::TColor(0x0A0B0C));
    EXPECT_EQ(TCellGraphic::LiveCount(), graphics);
    EXPECT_TRUE(g->grid->Model().isConsistent());

    // Whole, with one byte after it: read, the byte left.
    QByteArray whole = bytes + "Z";
    QBuffer buffer(&whole);
    buffer.open(QIODevice::ReadOnly);
    g->grid->LoadFromBinStream(&buffer);
    EXPECT_EQ(buffer.pos(), bytes.size());
    EXPECT_EQ(g->grid->Cells(2, 1), QStringLiteral("end"));
}

TEST(GridBinary, APictureThatCannotBeDecodedFailsTheWholeLoad)
{
    auto f = FileGrid::Plain(2, 1);
    f->grid->SetCells(0, 0, QStringLiteral("text"));
    Graphic(*f->grid, 1, 0, ctPicture, Picture(ImageBytes("PNG", Qt::red)));
    QByteArray bytes = Stream(*f->grid, platform::TRect(0, 0, 1, 0));
    // Spoil the picture's image data after its signature.
    const qsizetype at = bytes.indexOf("IHDR");
    ASSERT_GT(at, 0);
    for (int i = 0; i < 12; ++i)
        bytes[at + 4 + i] = char(0xEE);
    auto g = FileGrid::Plain(2, 1);
    EXPECT_THROW(Load(*g->grid, bytes), platform::EReadError);
    // The text cell precedes the picture in the stream, yet it must not be applied when the
    // picture fails.
    EXPECT_TRUE(g->grid->Cells(0, 0).isEmpty());
}

TEST(GridBinary, BinaryFilesAndTheNodeCount)
{
    FileGrid f(2, 4);
    f.grid->SetCells(1, 2, QStringLiteral("x"));
    // Two node graphics. After the load the grid must count nodes again and report HasNodes.
    Graphic(*f.grid, 0, 1, ctNode, nullptr);
    Graphic(*f.grid, 0, 3, ctNode, nullptr);
    const QString path = f.Path(QStringLiteral("cells.bin"));
    f.grid->SaveToBinFile(path);
    FileGrid g(1, 1);
    // The 1 by 1 target must take the file's size to reach cell (1, 2).
    g.grid->LoadFromBinFile(path);
    EXPECT_EQ(g.grid->Cells(1, 2), QStringLiteral("x"));
    EXPECT_TRUE(g.grid->HasNodes());
    EXPECT_EQ(g.grid->GetCellType(0, 3), ctNode);
}

} // namespace
