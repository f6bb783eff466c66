// Drag and drop on the string grid: drops built by hand as Qt's drag
// events with their QMimeData, sent to the grid's viewport; drags from the
// grid run through a fake drag runner that answers as a drop would (or
// hands the data to a grid's drop, as a real drag does).

#include "NavigationFixture.h"

#include "grid/core/satellite/ArrowWindow.h"
#include "grid/core/satellite/HeaderDragButton.h"
#include "grid/editing/GridDragDrop.h"

#include "platform/controls/Cursors.h"
#include "platform/controls/MimeFormats.h"
#include "platform/controls/StdCtrls.h"

#include <QBuffer>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QtEndian>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace gridtest;
using grid::TExtStringGrid;
using platform::TGridRect;

namespace {

// Midpoint of the cell's rectangle in the viewport coordinates that CellRect gives; integer
// division rounds down, so Left 10 and Right 75 give x 42.
QPoint Centre(TExtStringGrid *g, int col, int row)
{
    const platform::TRect r = g->CellRect(col, row);
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// A drag coming in at P, moving there and dropped: the action the grid
// answered, IgnoreAction when it refused.
Qt::DropAction DropAt(TExtStringGrid *g, QPoint p, const QMimeData &data, Qt::KeyboardModifiers m = Qt::NoModifier,
                      Qt::DropActions possible = Qt::CopyAction | Qt::MoveAction)
{
    QWidget *view = g->viewport();
    // The enter and the move are both sent because the grid may accept or refuse on either one;
    // only a drop that got past both is sent on.
    QDragEnterEvent enter(p, possible, &data, Qt::LeftButton, m);
    QCoreApplication::sendEvent(view, &enter);
    QDragMoveEvent move(p, possible, &data, Qt::LeftButton, m);
    QCoreApplication::sendEvent(view, &move);
    // A refused drag still gets a leave event, as a real one would, so the grid can clear what it
    // set up on enter, such as the drop arrow.
    if (!enter.isAccepted() || !move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(view, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(QPointF(p), possible, &data, Qt::LeftButton, m);
    QCoreApplication::sendEvent(view, &drop);
    // The grid sets the action while it handles the event, so it is read only after sendEvent
    // returns; a drop left unaccepted counts as IgnoreAction.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// The caller owns the returned QMimeData, and the tests hold it in a unique_ptr. A format given
// twice keeps the bytes of the last one, since setData replaces them.
QMimeData *Data(std::initializer_list<std::pair<QString, QByteArray>> formats)
{
    auto *data = new QMimeData;
    for (const auto &[format, bytes] : formats)
        data->setData(format, bytes);
    return data;
}

// The value as four little-endian bytes, the form a MimeGridColumn drop carries for a column
// index; 2 becomes 02 00 00 00.
QByteArray Le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

// Every cell's text, rows joined by "|", cells by " ".
QString Texts(TExtStringGrid *g)
{
    QStringList rows;
    for (int r = 0; r < g->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->ColCount(); ++c)
            cells << g->Cells(g->RealColIndex(c), r);
        rows << cells.join(u' ');
    }
    return rows.join(u'|');
}

// The rectangle is written through the grid's own binary save into an in-memory buffer; these
// bytes are what a MimeGridCells drop is expected to carry.
QByteArray CellBlock(TExtStringGrid *g, const platform::TRect &rect)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    g->SaveRectToBinStream(rect, &buffer);
    return buffer.data();
}

// A grid that accepts drops and can be edited; PlainSketch fills each cell with its column and
// row, as in "c2r3".
struct TTarget : TSketchGrid {
    TTarget() : TSketchGrid(PlainSketch())
    {
        // Without this switch drops are refused, as NothingIsTakenWhileTheGridIsNoDropTarget
        // checks.
        g->DragDropSettings().SetOleDropTarget(true);
        Options({platform::goEditing});
    }
};

// The drag runner of a test: it records what a drag offered and answers
// Answer, or hands the data to Target's drop at Point and answers what the
// drop did.
struct TFakeRunner {
    TFakeRunner()
    {
        // The lambda captures this, so the runner must stay where it was made for as long as it is
        // installed.
        grid::SetDragRunner([this](QDrag &drag, Qt::DropActions allowed) {
            ++runs;
            formats = drag.mimeData()->formats();
            text = drag.mimeData()->text();
            pixmap = drag.pixmap();
            hotSpot = drag.hotSpot();
            this->allowed = allowed;
            // With a target set, the offered data is dropped into that grid, using the actions the
            // drag allowed, and the drop's answer becomes the drag's result. The target may be the
            // dragging grid itself.
            if (target)
                return DropAt(target, point, *drag.mimeData(), modifiers, allowed);
            return answer;
        });
    }
    // Takes the runner out again, so a later test never calls a lambda whose object is gone.
    ~TFakeRunner() { grid::SetDragRunner(nullptr); }

    int runs = 0;
    QStringList formats;
    QString text;
    QPixmap pixmap;
    QPoint hotSpot;
    Qt::DropActions allowed;
    // Move is the default answer, so a test that leaves it alone sees the source react to a
    // completed move.
    Qt::DropAction answer = Qt::MoveAction;
    TExtStringGrid *target = nullptr;
    QPoint point;
    Qt::KeyboardModifiers modifiers;
};

// A press inside the selection kept for a drag, then one move by (Dx, Dy).
void DragFrom(TExtStringGrid *g, QPoint press, int dx, int dy)
{
    // The cursor is moved onto the press point first, so the press is not the grid's first sight
    // of the mouse at that spot.
    QWidget *v = g->viewport();
    QTest::mouseMove(v, press);
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, press);
    // The move is built by hand so that it carries LeftButton among the held buttons; this single
    // step of (dx, dy) is what decides whether a drag starts.
    QMouseEvent move(QEvent::MouseMove, QPointF(press + QPoint(dx, dy)), v->mapToGlobal(QPointF(press + QPoint(dx, dy))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &move);
    // The release comes at the moved point, and processEvents then delivers anything the grid
    // posted during the drag.
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, press + QPoint(dx, dy));
    QCoreApplication::processEvents();
}

// A grid that can start drags, with range selection on. No picture is shown with the drag unless a
// test turns ShowCells back on.
struct TSource : TSketchGrid {
    TSource() : TSketchGrid(PlainSketch())
    {
        g->DragDropSettings().SetOleDropSource(true);
        g->DragDropSettings().SetShowCells(false);
        Options({platform::goRangeSelect});
    }
    void Select(int l, int t, int r, int b)
    {
        // Start comes first, so the selection set next replaces whatever Start left. TGridRect
        // takes left, top, right, bottom.
        Start(l, t);
        g->SetSelection(TGridRect{l, t, r, b});
    }
};

} // namespace

// ---- drop target

TEST(DropTarget, TextGoesIntoTheCellsFromTheDropCell)
{
    // Tabs separate cells and CRLF separates rows, so "x\ty\r\nz" fills (2,2), (3,2) and (2,3).
    // (3,3) keeps its text because the second row has only one cell, yet the selection and the
    // reported rectangle still cover the full 2x2 block.
    TTarget t;
    TGridRect dropped{-1, -1, -1, -1};
    t.g->OnOleDropped = [&](platform::TObject *, const TGridRect &r) { dropped = r; };
    std::unique_ptr<QMimeData> data(Data({{platform::MimePlainText, "x\ty\r\nz"}}));
    EXPECT_EQ(DropAt(t.g, Centre(t.g, 2, 2), *data), Qt::MoveAction);
    EXPECT_EQ(t.g->Cells(2, 2), QStringLiteral("x"));
    EXPECT_EQ(t.g->Cells(3, 2), QStringLiteral("y"));
    EXPECT_EQ(t.g->Cells(2, 3), QStringLiteral("z"));
    EXPECT_EQ(t.g->Cells(3, 3), QStringLiteral("c3r3"));
    EXPECT_EQ(t.Sel(), QStringLiteral("2,2-3,3"));
    EXPECT_EQ(dropped, (TGridRect{2, 2, 3, 3}));
    // The handler captures dropped, which is destroyed before t, so it is cleared before the grid
    // is torn down.
    t.g->OnOleDropped = nullptr;
}

TEST(DropTarget, NothingIsTakenWhileTheGridIsNoDropTarget)
{
    // The same sketch but without SetOleDropTarget, so the drop is refused and no cell changes.
    TSketchGrid t(PlainSketch());
    t.Options({platform::goEditing});
    const QString before = Texts(t.g);
    std::unique_ptr<QMimeData> data(Data({{platform::MimePlainText, "x"}}));
    EXPECT_EQ(DropAt(t.g, Centre(t.g, 2, 2), *data), Qt::IgnoreAction);
    EXPECT_EQ(Texts(t.g), before);
}

TEST(DropTarget, EffectIsACopyWithCtrlElseAMoveWhenAllowed)
{
    // Ctrl picks copy. With no modifier the drop is a move while a move is offered, and it falls
    // back to copy when only copy is offered.
    struct TCase {
        Qt::KeyboardModifiers m;
        Qt::DropActions possible;
        Qt::DropAction expected;
    } cases[] = {
        {Qt::NoModifier, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction},
        {Qt::ControlModifier, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
        {Qt::NoModifier, Qt::CopyAction, Qt::CopyAction},
    };
    for (const TCase &c : cases) {
        TTarget t;
        std::unique_ptr<QMimeData> data(Data({{platform::MimePlainText, "x"}}));
        EXPECT_EQ(DropAt(t.g, Centre(t.g, 2, 2), *data, c.m, c.possible), c.expected) << int(c.m);
    }
}

TEST(DropTarget, RowsInsertedAndAppended)
{
    struct TCase {
        const char *name;
        bool insert;
        bool entire;
        bool append;
        bool below;
        int rowCount;
        const char *texts;
        const char *selection;
    } cases[] = {
        {"overwrite at row 3", false, false, false, false, 6,
         "c0r0 c1r0 c2r0 c3r0 c4r0|c0r1 c1r1 c2r1 c3r1 c4r1|c0r2 c1r2 c2r2 c3r2 c4r2|c0r3 a b c3r3 c4r3|"
         "c0r4 d e c3r4 c4r4|c0r5 c1r5 c2r5 c3r5 c4r5",
         "1,3-4,4"},
        {"inserted at row 3", true, false, false, false, 8,
         "c0r0 c1r0 c2r0 c3r0 c4r0|c0r1 c1r1 c2r1 c3r1 c4r1|c0r2 c1r2 c2r2 c3r2 c4r2| a b  | d e  |"
         "c0r3 c1r3 c2r3 c3r3 c4r3|c0r4 c1r4 c2r4 c3r4 c4r4|c0r5 c1r5 c2r5 c3r5 c4r5",
         "1,3-4,4"},
        {"appended below the last row", true, true, true, true, 8,
         "c0r0 c1r0 c2r0 c3r0 c4r0|c0r1 c1r1 c2r1 c3r1 c4r1|c0r2 c1r2 c2r2 c3r2 c4r2|c0r3 c1r3 c2r3 c3r3 c4r3|"
         "c0r4 c1r4 c2r4 c3r4 c4r4|c0r5 c1r5 c2r5 c3r5 c4r5| a b  | d e  ",
         "1,6-4,7"},
    };
    for (const TCase &c : cases) {
        TTarget t;
        t.Options({platform::goRowSelect});
        auto &dd = t.g->DragDropSettings();
        dd.SetOleInsertRows(c.insert);
        dd.SetOleEntireRows(c.entire);
        dd.SetOleAppendRows(c.append);
        // Whole rows carry the fixed column's text first; it is not written
        // into the fixed column.
        std::unique_ptr<QMimeData> data(
            Data({{platform::MimePlainText, c.entire ? "h\ta\tb\r\nh\td\te" : "a\tb\r\nd\te"}}));
        // Below the last row means 5 pixels under the bottom of row 5, outside every cell.
        const QPoint at = c.below ? QPoint(75, t.g->CellRect(1, 5).Bottom + 5) : Centre(t.g, 2, 3);
        EXPECT_NE(DropAt(t.g, at, *data), Qt::IgnoreAction) << c.name;
        EXPECT_EQ(t.g->RowCount(), c.rowCount) << c.name;
        EXPECT_EQ(Texts(t.g).toStdString(), c.texts) << c.name;
        EXPECT_EQ(t.Sel(), QString::fromLatin1(c.selection)) << c.name;
    }
}

TEST(DropTarget, ColumnDrops)
{
    struct TCase {
        const char *name;
        bool reorder;
        int dropped;
        int atCol;
        bool rightOfLast;
        const char *header;
        int eventRow;
        int eventCol;
    } cases[] = {
        {"no reorder moves nothing", false, 1, 3, false, "c0r0 c1r0 c2r0 c3r0 c4r0", 0, 3},
        {"reorder to the drop column", true, 1, 3, false, "c0r0 c2r0 c3r0 c1r0 c4r0", 0, 3},
        {"reorder leftwards", true, 4, 2, false, "c0r0 c1r0 c4r0 c2r0 c3r0", 0, 2},
        // Beyond the cells the event has no row; the column is ColCount.
        {"right of the last column", true, 2, -1, true, "c0r0 c1r0 c3r0 c4r0 c2r0", -1, 5},
        {"onto itself", true, 3, 3, false, "c0r0 c1r0 c2r0 c3r0 c4r0", 0, 3},
    };
    for (const TCase &c : cases) {
        TTarget t;
        t.g->DragDropSettings().SetOleColumnReorder(c.reorder);
        std::vector<std::array<int, 3>> events;
        t.g->OnOleDropCol = [&](platform::TObject *, int row, int col, int dropCol) { events.push_back({row, col, dropCol}); };
        std::unique_ptr<QMimeData> data(Data({{platform::MimeGridColumn, Le32(c.dropped)}}));
        // Column drops land in header row 0: on the centre of a header cell, or 20 pixels right of
        // column 4's right edge at y 10.
        const QPoint at = c.rightOfLast ? QPoint(t.g->CellRect(4, 0).Right + 20, 10) : Centre(t.g, c.atCol, 0);
        EXPECT_NE(DropAt(t.g, at, *data), Qt::IgnoreAction) << c.name;
        EXPECT_EQ(Texts(t.g).section(u'|', 0, 0), QString::fromLatin1(c.header)) << c.name;
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0][0], c.eventRow) << c.name;
        EXPECT_EQ(events[0][1], c.eventCol) << c.name;
        EXPECT_EQ(events[0][2], c.dropped) << c.name;
        t.g->OnOleDropCol = nullptr;
    }
}

TEST(DropTarget, AColumnOverANormalRowIsRefused)
{
    // A column dropped over row 2 is refused even with reordering on; only the header row takes
    // it.
    TTarget t;
    t.g->DragDropSettings().SetOleColumnReorder(true);
    const QString before = Texts(t.g);
    std::unique_ptr<QMimeData> data(Data({{platform::MimeGridColumn, Le32(1)}}));
    EXPECT_EQ(DropAt(t.g, Centre(t.g, 3, 2), *data), Qt::IgnoreAction);
    EXPECT_EQ(Texts(t.g), before);
}

TEST(DropTarget, AColumnFromAnOutsideListIsShownAtTheDropPlace)
{
    TTarget t;
    // Column 2 is hidden from the ordered columns, so only the drop can bring it back; the drag is
    // begun from the list, and a successful drop takes its second item out.
    t.g->SetColumnOrder();
    t.g->HideColumn(2);
    platform::TListBox list;
    list.AddItem(QStringLiteral("first"));
    list.AddItem(QStringLiteral("column two"));
    t.g->OleColumnDragStart(2, 1, &list);
    std::unique_ptr<QMimeData> data(Data({{platform::MimeGridColumn, Le32(2)}}));
    EXPECT_NE(DropAt(t.g, Centre(t.g, 1, 0), *data), Qt::IgnoreAction);
    EXPECT_EQ(t.g->ColCount(), 5);
    // The hidden column comes back at the drop position 1, the count returns to 5, and FOleDragCol
    // is reset to -1 once the drop is done.
    EXPECT_EQ(Texts(t.g).section(u'|', 0, 0), QStringLiteral("c0r0 c2r0 c1r0 c3r0 c4r0"));
    EXPECT_EQ(list.Items(), QStringList{QStringLiteral("first")});
    EXPECT_EQ(t.g->FOleDragCol, -1);
}

TEST(DropTarget, OneFileLoadsBySuffixTwoFilesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The suffix check ignores case, so DATA.CSV loads, while a name that merely contains ".csv"
    // before another suffix does not.
    const QString csv = dir.filePath(QStringLiteral("DATA.CSV"));
    const QString other = dir.filePath(QStringLiteral("data.csv.txt"));
    for (const QString &name : {csv, other}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("p,q\r\nr,s\r\n");
    }
    struct TCase {
        const char *name;
        QStringList files;
        bool loads;
    } cases[] = {
        {"a CSV file in capitals", {csv}, true},
        {"a name that only holds .csv", {other}, false},
        {"two files", {csv, csv}, false},
    };
    for (const TCase &c : cases) {
        TTarget t;
        QStringList names;
        t.g->OnOleDropFile = [&](platform::TObject *, int, int, const QString &name, bool &) { names << name; };
        QByteArray list;
        for (const QString &f : c.files)
            list += QUrl::fromLocalFile(f).toEncoded() + "\r\n";
        std::unique_ptr<QMimeData> data(Data({{platform::MimeUriList, list}}));
        const QString before = Texts(t.g);
        EXPECT_NE(DropAt(t.g, Centre(t.g, 2, 2), *data), Qt::IgnoreAction) << c.name;
        if (c.loads) {
            // The file is loaded from cell (0,0), not from the drop cell, so "p" lands at (0,0)
            // and "s" at (1,1).
            EXPECT_EQ(t.g->Cells(0, 0), QStringLiteral("p")) << c.name;
            EXPECT_EQ(t.g->Cells(1, 1), QStringLiteral("s")) << c.name;
            EXPECT_EQ(names, c.files) << c.name;
        } else {
            EXPECT_EQ(Texts(t.g), before) << c.name;
        }
        t.g->OnOleDropFile = nullptr;
    }
}

TEST(DropTarget, ADroppedWorkbookLoadsThroughTheWorkbookReader)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString book = dir.filePath(QStringLiteral("Prices.XLSX"));
    {
        // The source grid lives in its own scope, so the workbook is saved and released before the
        // drop reads it.
        TSketchGrid source(PlainSketch());
        source.g->SetCells(1, 1, QStringLiteral("apple"));
        source.g->SetCells(2, 1, QStringLiteral("12"));
        source.g->SaveToXLS(book, true);
    }
    TTarget t;
    // Every target cell is emptied first, so any text found afterwards must have come from the
    // workbook. The source's untouched sketch text, such as c3r4, comes back the same way.
    for (int r = 0; r < t.g->RowCount(); ++r)
        for (int c = 0; c < t.g->ColCount(); ++c)
            t.g->SetCells(c, r, QString());
    std::unique_ptr<QMimeData> data(Data({{platform::MimeUriList, QUrl::fromLocalFile(book).toEncoded()}}));
    EXPECT_NE(DropAt(t.g, Centre(t.g, 2, 2), *data), Qt::IgnoreAction);
    EXPECT_EQ(t.g->Cells(1, 1), QStringLiteral("apple"));
    EXPECT_EQ(t.g->Cells(2, 1), QStringLiteral("12"));
    EXPECT_EQ(t.g->Cells(3, 4), QStringLiteral("c3r4"));
}

TEST(DropTarget, AUrlWritesTheUrlElseTheTextElseNothing)
{
    struct TCase {
        const char *name;
        QByteArray uris;
        QByteArray text;
        const char *cell;
    } cases[] = {
        {"the URL", "http://example.org/a\r\n", "other text", "http://example.org/a"},
        {"no URL: the text", "::: no url\r\n", "plain words", "plain words"},
        {"both empty: nothing", "::: no url\r\n", "", "c2r2"},
    };
    for (const TCase &c : cases) {
        TTarget t;
        // With plain text not accepted, a uri-list drop writes its URL. Without a valid URL the
        // test expects the text, and with neither the cell keeps c2r2.
        t.g->DragDropSettings().SetOleAcceptText(false);
        auto *data = new QMimeData;
        data->setData(platform::MimeUriList, c.uris);
        // An empty text means no plain-text format is set at all.
        if (!c.text.isEmpty())
            data->setData(platform::MimePlainText, c.text);
        std::unique_ptr<QMimeData> owned(data);
        EXPECT_NE(DropAt(t.g, Centre(t.g, 2, 2), *data), Qt::IgnoreAction) << c.name;
        EXPECT_EQ(t.g->Cells(2, 2).toStdString(), c.cell) << c.name;
    }
}

TEST(DropTarget, ACellBlockLoadsOnlyWhole)
{
    TSketchGrid source(PlainSketch());
    source.g->SetCells(1, 1, QStringLiteral("A"));
    source.g->SetCells(2, 2, QStringLiteral("D"));
    // The block covers (1,1) to (2,2) of a grid with A at (1,1) and D at (2,2).
    const QByteArray block = CellBlock(source.g, platform::TRect(1, 1, 2, 2));
    struct TCase {
        const char *name;
        QByteArray bytes;
        bool loads;
    } cases[] = {
        {"whole", block, true},
        {"truncated", block.left(block.size() - 3), false},
        {"with bytes after it", block + QByteArray("\x01\x02\x03", 3), false},
        {"garbage", QByteArray("not a cell stream at all"), false},
        {"the header alone", block.left(12), false},
    };
    for (const TCase &c : cases) {
        TTarget t;
        const QString before = Texts(t.g);
        std::unique_ptr<QMimeData> data(Data({{platform::MimeGridCells, c.bytes}, {platform::MimePlainText, "text"}}));
        EXPECT_NE(DropAt(t.g, Centre(t.g, 3, 3), *data), Qt::IgnoreAction) << c.name;
        if (c.loads) {
            // Dropped at (3,3) the block lands as A at (3,3) and D at (4,4), and (4,3) gets the
            // source's c2r1.
            EXPECT_EQ(t.g->Cells(3, 3), QStringLiteral("A")) << c.name;
            EXPECT_EQ(t.g->Cells(4, 4), QStringLiteral("D")) << c.name;
            EXPECT_EQ(t.g->Cells(4, 3), QStringLiteral("c2r1")) << c.name;
        } else {
            // The block is the drop's data: its text is not taken instead.
            EXPECT_EQ(Texts(t.g), before) << c.name;
        }
    }
}

TEST(DropTarget, RichTextOnlyWhileEnabled)
{
    for (bool enabled : {false, true}) {
        TTarget t;
        t.g->DragDropSettings().SetOleDropRTF(enabled);
        // Both formats are offered; the rich text wins only while OleDropRTF is on, and the switch
        // is reset after each pass.
        std::unique_ptr<QMimeData> data(Data({{platform::MimePlainText, "plain"}, {platform::MimeRichText, "{\\rtf1 rich}"}}));
        EXPECT_NE(DropAt(t.g, Centre(t.g, 2, 2), *data), Qt::IgnoreAction);
        EXPECT_EQ(t.g->Cells(2, 2), enabled ? QStringLiteral("{\\rtf1 rich}") : QStringLiteral("plain")) << enabled;
        t.g->DragDropSettings().SetOleDropRTF(false);
    }
}

TEST(DropTarget, OleDropAndDragOverVetoes)
{
    TTarget t;
    const QString before = Texts(t.g);
    // Vetoing OnOleDrop still lets the drop be accepted, so the action is not IgnoreAction, but no
    // cell is written.
    t.g->OnOleDrop = [](platform::TObject *, int, int, const QString &, bool &allow) { allow = false; };
    std::unique_ptr<QMimeData> data(Data({{platform::MimePlainText, "x"}}));
    EXPECT_NE(DropAt(t.g, Centre(t.g, 2, 2), *data), Qt::IgnoreAction);
    EXPECT_EQ(Texts(t.g), before);
    t.g->OnOleDrop = nullptr;
    std::vector<std::pair<int, int>> over;
    // The handler gets row before col and stores them as {col, row}, so {3, 4} means column 3, row
    // 4. Vetoing here refuses the drag outright.
    t.g->OnOleDragOver = [&](platform::TObject *, int row, int col, bool &allow) {
        over.push_back({col, row});
        allow = false;
    };
    EXPECT_EQ(DropAt(t.g, Centre(t.g, 3, 4), *data), Qt::IgnoreAction);
    EXPECT_EQ(Texts(t.g), before);
    ASSERT_FALSE(over.empty());
    EXPECT_EQ(over.back(), (std::pair<int, int>{3, 4}));
    t.g->OnOleDragOver = nullptr;
}

TEST(DropTarget, TheArrowMarksTheDropRowAndGoesOnLeave)
{
    TTarget t;
    std::unique_ptr<QMimeData> data(Data({{platform::MimePlainText, "x"}}));
    QWidget *view = t.g->viewport();
    const QPoint p = Centre(t.g, 2, 3);
    // Enter and move are sent without a drop, so the arrow can be checked while the drag still
    // hovers.
    QDragEnterEvent enter(p, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enter);
    QDragMoveEvent move(p, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    grid::TArrowWindow *arrow = t.g->MoveArrow(grid::arrLeft);
    EXPECT_TRUE(arrow->isVisible());
    const QPoint cell = view->mapToGlobal(QPoint(t.g->CellRect(2, 3).Left, t.g->CellRect(2, 3).Top));
    // The arrow sits in global coordinates, 10 pixels left of the drop cell's top-left corner and
    // level with its top.
    EXPECT_EQ(arrow->BoundsRect().Left, cell.x() - 10);
    EXPECT_EQ(arrow->BoundsRect().Top, cell.y());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(view, &leave);
    EXPECT_FALSE(arrow->isVisible());
}

// ---- drag source

TEST(DragSource, ThreeThenFourPixels)
{
    struct TCase {
        int dx;
        int dy;
        int runs;
    } cases[] = {{3, 0, 0}, {0, 3, 0}, {-3, -3, 0}, {4, 0, 1}, {0, 4, 1}, {-4, 0, 1}, {0, -4, 1}};
    for (const TCase &c : cases) {
        TSource s;
        TFakeRunner runner;
        runner.answer = Qt::IgnoreAction;
        s.Select(2, 2, 3, 3);
        DragFrom(s.g, Centre(s.g, 2, 2), c.dx, c.dy);
        EXPECT_EQ(runner.runs, c.runs) << c.dx << "," << c.dy;
    }
}

TEST(DragSource, OleColumnsOnlyMakesARangeSelectionOfANormalRowDrag)
{
    TSource s;
    TFakeRunner runner;
    // With OleColumnsOnly, a drag inside normal rows is not offered to OnOleDrag and starts no
    // drag. The press cell (2,2) becomes the anchor of a range selection out to (4,4), replacing
    // 1,1-3,3.
    s.g->DragDropSettings().SetOleColumnsOnly(true);
    int offered = 0;
    s.g->OnOleDrag = [&](platform::TObject *, int, int, const QString &, bool &) { ++offered; };
    s.Select(1, 1, 3, 3);
    const QPoint press = Centre(s.g, 2, 2);
    QWidget *v = s.g->viewport();
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, press);
    const QPoint to = Centre(s.g, 4, 4);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), v->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &move);
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(runner.runs, 0);
    EXPECT_EQ(s.Sel(), QStringLiteral("2,2-4,4"));
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, to);
    s.g->OnOleDrag = nullptr;
}

TEST(DragSource, MoveCopyAndCancel)
{
    struct TCase {
        const char *name;
        Qt::DropAction answer;
        bool copyAlways;
        bool cleared;
        std::vector<int> stops;
    } cases[] = {
        {"move empties the cells", Qt::MoveAction, false, true, {2}},
        {"copy keeps them", Qt::CopyAction, false, false, {1}},
        {"cancel or refusal changes nothing", Qt::IgnoreAction, false, false, {}},
        {"OleCopyAlways keeps them on a move", Qt::MoveAction, true, false, {2}},
    };
    for (const TCase &c : cases) {
        TSource s;
        TFakeRunner runner;
        runner.answer = c.answer;
        s.g->DragDropSettings().SetOleCopyAlways(c.copyAlways);
        std::vector<int> stops;
        int starts = 0;
        s.g->OnOleDragStart = [&](platform::TObject *, int, int) { ++starts; };
        s.g->OnOleDragStop = [&](platform::TObject *, int effect) { stops.push_back(effect); };
        s.Select(2, 2, 3, 3);
        DragFrom(s.g, Centre(s.g, 2, 2), 10, 0);
        EXPECT_EQ(runner.runs, 1) << c.name;
        // The dragged text is the selected block as tab- and CRLF-separated cells.
        EXPECT_EQ(runner.text, QStringLiteral("c2r2\tc3r2\r\nc2r3\tc3r3")) << c.name;
        EXPECT_EQ(runner.allowed, Qt::CopyAction | Qt::MoveAction) << c.name;
        EXPECT_EQ(starts, 1) << c.name;
        EXPECT_EQ(stops, c.stops) << c.name;
        EXPECT_EQ(s.g->Cells(2, 2).isEmpty(), c.cleared) << c.name;
        EXPECT_EQ(s.g->Cells(3, 3).isEmpty(), c.cleared) << c.name;
        // Cells outside the selection, such as (1,2), are never cleared.
        EXPECT_EQ(s.g->Cells(1, 2), QStringLiteral("c1r2")) << c.name;
        s.g->OnOleDragStart = nullptr;
        s.g->OnOleDragStop = nullptr;
    }
}

TEST(DragSource, OfferedFormatsAndThePixmapOfTheCells)
{
    TSource s;
    TFakeRunner runner;
    runner.answer = Qt::IgnoreAction;
    s.g->DragDropSettings().SetShowCells(true);
    // AllowFmtClipboard adds the grid-cells format after plain text, in that order.
    s.g->Navigation().SetAllowFmtClipboard(true);
    s.Select(1, 1, 2, 3);
    DragFrom(s.g, Centre(s.g, 1, 1), 0, 8);
    ASSERT_EQ(runner.runs, 1);
    EXPECT_EQ(runner.formats, (QStringList{platform::MimePlainText, platform::MimeGridCells}));
    ASSERT_FALSE(runner.pixmap.isNull());
    EXPECT_GE(runner.pixmap.width(), 100);
    EXPECT_GE(runner.pixmap.height(), 60);
    // The picture is saved under a screenshots folder relative to the working directory.
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_TRUE(runner.pixmap.save(QStringLiteral("screenshots/drag_cell_block.png")));
}

TEST(DragSource, ThePictureHangsByTheLayoutDirection)
{
    for (const bool rightToLeft : {false, true}) {
        TSource s;
        TFakeRunner runner;
        runner.answer = Qt::IgnoreAction;
        s.g->DragDropSettings().SetShowCells(true);
        s.g->ChangeGridOrientation(rightToLeft);
        s.Select(1, 1, 2, 3);
        DragFrom(s.g, Centre(s.g, 1, 1), 0, 8);
        ASSERT_EQ(runner.runs, 1) << rightToLeft;
        // Four pixels right of and below the mouse; right to left its right
        // edge a first column's width past that point.
        const int x = rightToLeft ? runner.pixmap.width() - s.g->ColWidths(0) - 4 : -4;
        EXPECT_EQ(runner.hotSpot, QPoint(x, -4)) << rightToLeft;
    }
}

TEST(DragSource, RemoveRowsOnAMoveOutOfARowSelectGrid)
{
    TSource s;
    TFakeRunner runner;
    s.Options({platform::goRowSelect});
    s.g->DragDropSettings().SetOleRemoveRows(true);
    // Rows 2 and 3 are selected and the default answer is a move, so both rows go. Six rows become
    // four, and row 4's text moves up to row 2.
    s.Select(1, 2, 4, 3);
    DragFrom(s.g, Centre(s.g, 2, 2), 0, 6);
    EXPECT_EQ(s.g->RowCount(), 4);
    EXPECT_EQ(s.g->Cells(1, 2), QStringLiteral("c1r4"));
}

TEST(DragSource, AMoveWithinTheGridOntoOverlappingCellsKeepsTheDroppedCells)
{
    TSource s;
    TFakeRunner runner;
    s.g->DragDropSettings().SetOleDropTarget(true);
    s.Options({platform::goEditing});
    s.g->Navigation().SetAllowFmtClipboard(true);
    // goEditing keeps presses out of the drag: start from a grid without it.
    platform::TGridOptions o = s.g->Options();
    o.Exclude(platform::goEditing);
    s.g->SetOptions(o);
    // The block (1,1)-(2,2) is dropped with its top-left on (2,2), landing on (2,2)-(3,3). The
    // move then clears only the source cells the drop did not cover: (1,1), (2,1) and (1,2) are
    // emptied, while (2,2) keeps the dropped c1r1.
    s.Select(1, 1, 2, 2);
    runner.target = s.g;
    runner.point = Centre(s.g, 2, 2);
    DragFrom(s.g, Centre(s.g, 1, 1), 8, 0);
    ASSERT_EQ(runner.runs, 1);
    EXPECT_EQ(Texts(s.g).section(u'|', 1, 3),
              QStringLiteral("c0r1   c3r1 c4r1|c0r2  c1r1 c2r1 c4r2|c0r3 c1r3 c1r2 c2r2 c4r3"));
}

TEST(DragSource, ADropAboveTheDraggedRowsShiftsThemOnlyWhenRowsWereInserted)
{
    struct TCase {
        const char *name;
        bool insert;
        const char *firstColumn;
    } cases[] = {
        // The dragged rows 3 and 4 land at 1 and 2 (two new rows), and the
        // moved-down originals at 5 and 6 go.
        {"inserted", true, "c1r0 c1r3 c1r4 c1r1 c1r2 c1r5"},
        // Rows 1 and 2 are written over, and rows 3 and 4 go.
        {"written over", false, "c1r0 c1r3 c1r4 c1r5"},
    };
    for (const TCase &c : cases) {
        TSource s;
        TFakeRunner runner;
        s.Options({platform::goRowSelect});
        auto &dd = s.g->DragDropSettings();
        dd.SetOleDropTarget(true);
        dd.SetOleRemoveRows(true);
        dd.SetOleInsertRows(c.insert);
        // Rows 3 and 4 are selected and dropped onto row 1 of the same grid. Each case removes the
        // two dragged rows, wherever they ended up.
        s.g->MouseActions().SetRangeSelectAndEdit(true);
        s.Select(1, 3, 4, 4);
        runner.target = s.g;
        runner.point = Centre(s.g, 2, 1);
        DragFrom(s.g, Centre(s.g, 2, 3), 0, 6);
        ASSERT_EQ(runner.runs, 1) << c.name;
        QStringList first;
        for (int r = 0; r < s.g->RowCount(); ++r)
            first << s.g->Cells(1, r);
        EXPECT_EQ(first.join(u' '), QString::fromLatin1(c.firstColumn)) << c.name;
    }
}

TEST(DragSource, AHeaderDragCarriesItsColumnToAnotherGrid)
{
    TSource s;
    TFakeRunner runner;
    auto &dd = s.g->DragDropSettings();
    dd.SetOleColumnDragDrop(true);
    // In-grid column moving and both column and all selection are off, so the press on header cell
    // 2 is taken as a column drag that offers only the column format.
    s.g->SetEnhRowColMove(false);
    s.g->MouseActions().SetColSelect(false);
    s.g->MouseActions().SetAllSelect(false);
    TTarget other;
    other.g->DragDropSettings().SetOleColumnReorder(true);
    std::vector<int> stops;
    s.g->OnOleDragStop = [&](platform::TObject *, int effect) { stops.push_back(effect); };
    runner.target = other.g;
    // Dropped on the other grid's header cell 4, column 2 moves there, giving c0 c1 c3 c4 c2, and
    // the source sees a move (2) while its own columns stay as they were.
    runner.point = Centre(other.g, 4, 0);
    DragFrom(s.g, Centre(s.g, 2, 0), 0, 6);
    ASSERT_EQ(runner.runs, 1);
    EXPECT_EQ(runner.formats, QStringList{platform::MimeGridColumn});
    // The picture is the header button with the column's caption.
    EXPECT_EQ(runner.pixmap.size(), QSize(s.g->ColWidths(2), s.g->RowHeights(0)));
    EXPECT_EQ(s.g->MoveButton()->Caption(), QStringLiteral("c2r0"));
    EXPECT_FALSE(s.g->MoveButton()->isVisible());
    EXPECT_EQ(Texts(other.g).section(u'|', 0, 0), QStringLiteral("c0r0 c1r0 c3r0 c4r0 c2r0"));
    EXPECT_EQ(stops, std::vector<int>{2});
    // The dragging grid keeps its columns.
    EXPECT_EQ(Texts(s.g).section(u'|', 0, 0), QStringLiteral("c0r0 c1r0 c2r0 c3r0 c4r0"));
    s.g->OnOleDragStop = nullptr;
}
