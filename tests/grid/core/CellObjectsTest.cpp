// Cell objects of the string grid: who owns what each Add, Create and
// Remove leaves behind (counted by the live-instance counters), the kinds
// table, and the edge cases of attaching, querying and removing objects.

#include "grid/core/CellKinds.h"
#include "grid/core/ExtStringGrid.h"
#include "grid/core/FilePicture.h"

#include "platform/graphics/Picture.h"

#include "tests/support/GridForm.h"

#include <gtest/gtest.h>

#include <functional>

using grid::TCellGraphic;
using grid::TExtStringGrid;
using platform::TRect;

namespace {

using TForm = testsupport::TGridForm<TExtStringGrid>;

// What is alive: graphics, bitmaps, icons, pictures, the lists graphics make.
struct TCounts {
    // Each field is read from its live counter when a TCounts is built. A default TCounts is
    // therefore a snapshot of the present, and two snapshots subtracted give what changed between
    // them.
    int graphics = TCellGraphic::LiveCount();
    int bitmaps = platform::TBitmap::LiveCount();
    int icons = platform::TIcon::LiveCount();
    int pictures = platform::TPicture::LiveCount();
    int strings = grid::TCellStrings::LiveCount();
    int intLists = grid::TIntList::LiveCount();
};

// This is a field-wise difference. For example, TCounts() - before gives the objects made
// (positive) or freed (negative) since before was taken.
TCounts operator-(const TCounts &a, const TCounts &b)
{
    TCounts d;
    d.graphics = a.graphics - b.graphics;
    d.bitmaps = a.bitmaps - b.bitmaps;
    d.icons = a.icons - b.icons;
    d.pictures = a.pictures - b.pictures;
    d.strings = a.strings - b.strings;
    d.intLists = a.intLists - b.intLists;
    return d;
}

// All six counts go into one string, so a single EXPECT_EQ compares them together and a failure
// shows every count at once.
std::string Text(const TCounts &c)
{
    return QStringLiteral("graphics %1 bitmaps %2 icons %3 pictures %4 strings %5 lists %6")
        .arg(c.graphics).arg(c.bitmaps).arg(c.icons).arg(c.pictures).arg(c.strings).arg(c.intLists).toStdString();
}

} // namespace

TEST(CellObjectsTest, OwnershipTable)
{
    // Each row: what the cell is given, what the removal does, and what is
    // left alive afterwards besides the caller's own objects (which it
    // frees itself at the end: ASan reports a double free or a leak).
    struct Row {
        const char *name;
        // The add step pushes objects it keeps as the caller's into the vector. The loop frees
        // them after the removal.
        std::function<void(TExtStringGrid &, std::vector<platform::TObject *> &)> add;
        std::function<void(TExtStringGrid &)> remove;
        // The value is counted from the snapshot taken just after the form was built.
        TCounts afterAdd;    // difference to before
        TCounts afterRemove; // difference to before
    };
    // TCounts() - TCounts() subtracts two snapshots taken back to back, giving all zeros. Only the
    // graphic and bitmap deltas are then set.
    const auto bitmapsOnly = [](int graphics, int bitmaps) {
        TCounts c;
        c = TCounts() - TCounts();
        c.graphics = graphics;
        c.bitmaps = bitmaps;
        return c;
    };
    // The arguments follow the field order: graphics, bitmaps, icons, pictures, strings, lists.
    // For example, with(0, 1, 0, 0, 0, 0) means only the caller's bitmap is left.
    const auto with = [&](int graphics, int bitmaps, int icons, int pictures, int strings, int lists) {
        TCounts c = bitmapsOnly(graphics, bitmaps);
        c.icons = icons;
        c.pictures = pictures;
        c.strings = strings;
        c.intLists = lists;
        return c;
    };
    // The image list is declared before the rows, so it outlives the lambda that captures it by
    // reference.
    platform::TCustomImageList images(16, 16);
    const std::vector<Row> rows = {
        {"AddBitmap: the bitmap stays the caller's",
         [](TExtStringGrid &g, auto &own) {
             auto *b = new platform::TBitmap(4, 4);
             own.push_back(b);
             // With false passed here, the removal row expects the bitmap still alive (bitmaps 1)
             // until the loop deletes it.
             g.AddBitmap(1, 1, b, false, grid::haLeft, grid::vaTop);
         },
         [](TExtStringGrid &g) { g.RemoveBitmap(1, 1); }, with(1, 1, 0, 0, 0, 0), with(0, 1, 0, 0, 0, 0)},
        {"CreateBitmap: freed with the graphic",
         [](TExtStringGrid &g, auto &) { g.CreateBitmap(1, 1, true, grid::haLeft, grid::vaTop)->SetSize(4, 4); },
         [](TExtStringGrid &g) { g.RemoveBitmap(1, 1); }, with(1, 1, 0, 0, 0, 0), with(0, 0, 0, 0, 0, 0)},
        {"AddIcon: the icon stays the caller's",
         [](TExtStringGrid &g, auto &own) {
             auto *i = new platform::TIcon;
             own.push_back(i);
             g.AddIcon(1, 1, i, grid::haLeft, grid::vaTop);
         },
         [](TExtStringGrid &g) { g.RemoveIcon(1, 1); }, with(1, 0, 1, 0, 0, 0), with(0, 0, 1, 0, 0, 0)},
        {"CreateIcon: freed",
         [](TExtStringGrid &g, auto &) { g.CreateIcon(1, 1, grid::haLeft, grid::vaTop); },
         [](TExtStringGrid &g) { g.RemoveIcon(1, 1); }, with(1, 0, 1, 0, 0, 0), with(0, 0, 0, 0, 0, 0)},
        {"AddPicture: the picture stays the caller's",
         [](TExtStringGrid &g, auto &own) {
             auto *p = new platform::TPicture;
             own.push_back(p);
             g.AddPicture(1, 1, p, false, grid::noStretch, 0, grid::haLeft, grid::vaTop);
         },
         [](TExtStringGrid &g) { g.RemovePicture(1, 1); }, with(1, 0, 0, 1, 0, 0), with(0, 0, 0, 1, 0, 0)},
        {"CreatePicture: freed",
         [](TExtStringGrid &g, auto &) { g.CreatePicture(1, 1, false, grid::Stretch, 0, grid::haLeft, grid::vaTop); },
         [](TExtStringGrid &g) { g.RemovePicture(1, 1); }, with(1, 0, 0, 1, 0, 0), with(0, 0, 0, 0, 0, 0)},
        {"CreateBitButton: the glyph is freed",
         [](TExtStringGrid &g, auto &) { g.CreateBitButton(1, 1, 40, 18, QStringLiteral("Go"), grid::haLeft, grid::vaTop); },
         [](TExtStringGrid &g) { g.RemoveBitButton(1, 1); }, with(1, 1, 0, 0, 0, 0), with(0, 0, 0, 0, 0, 0)},
        {"AddBitButton: the glyph stays the caller's",
         [](TExtStringGrid &g, auto &own) {
             auto *b = new platform::TBitmap(8, 8);
             own.push_back(b);
             g.AddBitButton(1, 1, 40, 18, QStringLiteral("Go"), b, grid::haLeft, grid::vaTop);
         },
         [](TExtStringGrid &g) { g.RemoveButton(1, 1); }, with(1, 1, 0, 0, 0, 0), with(0, 1, 0, 0, 0, 0)},
        {"AddRadio: the items stay the caller's",
         [](TExtStringGrid &g, auto &own) {
             // The caller's list is a TStringList, not a TCellStrings. It is not counted, so
             // strings stays 0 here, while CreateRadio adds 1.
             auto *items = new platform::TStringList;
             items->Add(QStringLiteral("a"));
             own.push_back(items);
             g.AddRadio(1, 1, 0, 0, items);
         },
         [](TExtStringGrid &g) { g.RemoveRadio(1, 1); }, with(1, 0, 0, 0, 0, 0), with(0, 0, 0, 0, 0, 0)},
        {"CreateRadio: the items are freed",
         [](TExtStringGrid &g, auto &) { g.CreateRadio(1, 1, 0, 0)->Add(QStringLiteral("a")); },
         [](TExtStringGrid &g) { g.RemoveRadio(1, 1); }, with(1, 0, 0, 0, 1, 0), with(0, 0, 0, 0, 0, 0)},
        {"AddBalloon on an empty cell: the list is the graphic's",
         [](TExtStringGrid &g, auto &) { g.AddBalloon(1, 1, QStringLiteral("t"), QStringLiteral("x"), grid::biInfo); },
         [](TExtStringGrid &g) { g.RemoveBalloon(1, 1); }, with(1, 0, 0, 0, 1, 0), with(0, 0, 0, 0, 0, 0)},
        {"AddBalloon on a check box: RemoveBalloon frees the list, the box stays",
         [](TExtStringGrid &g, auto &) {
             g.AddCheckBox(1, 1, true, false);
             // The balloon joins the check box and adds one strings list but no second graphic.
             // After RemoveBalloon, the box's graphic is still counted.
             g.AddBalloon(1, 1, QStringLiteral("t"), QStringLiteral("x"), grid::biWarning);
         },
         [](TExtStringGrid &g) { g.RemoveBalloon(1, 1); }, with(1, 0, 0, 0, 1, 0), with(1, 0, 0, 0, 0, 0)},
        {"AddBalloon on a check box: RemoveCheckBox frees box and list",
         [](TExtStringGrid &g, auto &) {
             g.AddCheckBox(1, 1, true, false);
             g.AddBalloon(1, 1, QStringLiteral("t"), QStringLiteral("x"), grid::biWarning);
             // A second balloon on the same box still leaves only one list (strings 1) after
             // adding.
             g.AddBalloon(1, 1, QStringLiteral("t2"), QStringLiteral("x2"), grid::biError);
         },
         [](TExtStringGrid &g) { g.RemoveCheckBox(1, 1); }, with(1, 0, 0, 0, 1, 0), with(0, 0, 0, 0, 0, 0)},
        {"AddMultiImage: the index list is the graphic's",
         [&](TExtStringGrid &g, auto &) {
             g.SetGridImages(&images);
             g.AddMultiImage(1, 1, 0, grid::haLeft, grid::vaTop);
             // Adding an index makes the graphic's list (intLists 1). RemoveMultiImage frees it
             // with the graphic.
             g.GetCellImages(1, 1)->Add(0);
         },
         [](TExtStringGrid &g) { g.RemoveMultiImage(1, 1); }, with(1, 0, 0, 0, 0, 1), with(0, 0, 0, 0, 0, 0)},
        {"a Create replaced by another Add frees the made object",
         [](TExtStringGrid &g, auto &) {
             g.CreateBitmap(1, 1, false, grid::haLeft, grid::vaTop);
             // The comment replaces the bitmap graphic. After adding, only one graphic is left
             // (bitmaps 0), so the made bitmap was freed at the replacement.
             g.AddComment(1, 1, QStringLiteral("c"));
         },
         [](TExtStringGrid &g) { g.RemoveComment(1, 1); }, with(1, 0, 0, 0, 0, 0), with(0, 0, 0, 0, 0, 0)},
        {"clearing the cell frees a made object",
         [](TExtStringGrid &g, auto &) { g.CreatePicture(1, 1, false, grid::Stretch, 0, grid::haLeft, grid::vaTop); },
         [](TExtStringGrid &g) { g.ClearRect(1, 1, 1, 1); }, with(1, 0, 0, 1, 0, 0), with(0, 0, 0, 0, 0, 0)},
    };
    for (const Row &row : rows) {
        // Each row uses a new five-row form, so graphics from one row never reach the next.
        TForm form(5);
        TExtStringGrid &g = *form.grid;
        // The snapshot is taken after the form is built, so the form's own objects fall outside
        // every difference.
        const TCounts before;
        std::vector<platform::TObject *> own;
        row.add(g, own);
        const TCounts added = TCounts() - before;
        EXPECT_EQ(Text(added), Text(row.afterAdd)) << row.name;
        row.remove(g);
        const TCounts removed = TCounts() - before;
        EXPECT_EQ(Text(removed), Text(row.afterRemove)) << row.name;
        // Every graphic still alive must be reachable from the grid's model, so none lives on
        // detached from a cell.
        EXPECT_EQ(g.Model().ReachableCellGraphics(), removed.graphics) << row.name;
        // The caller's objects are deleted only now. If the grid had freed one, this would be a
        // double free; if it had kept one, the model would still point at it.
        for (platform::TObject *o : own)
            delete o;
    }
}

TEST(CellObjectsTest, TheKindsTableHasOneRowPerKindInItsOrder)
{
    // Each table entry's Type equals its position from ctBitmap to ctExpand, so the table follows
    // the enum's order.
    for (int t = grid::ctBitmap; t <= grid::ctExpand; ++t)
        EXPECT_EQ(grid::CellKind(grid::TCellType(t)).Type, t);
    using namespace grid;
    const std::vector<TCellType> clickable = {ctCheckBox,     ctDataCheckBox, ctRadio,       ctButton,
                                              ctVirtCheckBox, ctRowCheckBox,  ctRadioButton, ctTriStateCheckBox};
    const std::vector<TCellType> data = {ctDataCheckBox, ctDataImage, ctVirtCheckBox, ctRowCheckBox};
    const std::vector<TCellType> checks = {ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox,
                                           ctTriStateCheckBox};
    const std::vector<TCellType> own = {ctNone, ctRotated, ctEmpty};
    for (int t = ctBitmap; t <= ctExpand; ++t) {
        const TCellKindOps &k = CellKind(TCellType(t));
        const auto in = [&](const std::vector<TCellType> &set) {
            return std::find(set.begin(), set.end(), TCellType(t)) != set.end();
        };
        EXPECT_EQ(k.Clickable, in(clickable)) << t;
        EXPECT_EQ(k.DataCell, in(data)) << t;
        EXPECT_EQ(k.Check != ckNone, in(checks)) << t;
        EXPECT_EQ(k.OwnColour, in(own)) << t;
        // The checks set plus ctRadioButton make up the kinds that answer a check hit.
        EXPECT_EQ(k.CheckHit, in(checks) || t == ctRadioButton) << t;
    }
}

TEST(CellObjectsTest, AttachingReplacesExceptBalloonsAndMarkers)
{
    TForm form(6);
    TExtStringGrid &g = *form.grid;
    // A comment replaces a check box; a balloon joins one.
    g.AddCheckBox(1, 1, true, false);
    g.AddComment(1, 1, QStringLiteral("note"));
    EXPECT_EQ(g.GetCellType(1, 1), grid::ctComment);
    EXPECT_FALSE(g.HasCheckBox(1, 1));
    // Unlike the comment at (1, 1), the balloon joins the box, so the cell's type stays
    // ctCheckBox.
    g.AddCheckBox(2, 1, true, false);
    g.AddBalloon(2, 1, QStringLiteral("Title"), QStringLiteral("Text"), grid::biInfo);
    EXPECT_EQ(g.GetCellType(2, 1), grid::ctCheckBox);
    QString title, text;
    grid::TBalloonIcon icon = grid::biNone;
    EXPECT_TRUE(g.IsBalloon(2, 1, title, text, icon));
    EXPECT_EQ(title + u'/' + text, QStringLiteral("Title/Text"));
    EXPECT_EQ(icon, grid::biInfo);
    // IsBalloon finds the balloon text on the box, but HasBalloon asks about the cell's kind,
    // which is still ctCheckBox.
    EXPECT_FALSE(g.HasBalloon(2, 1)) << "only the balloon kind";
    EXPECT_TRUE(g.IsChecked(2, 1)) << "a balloon does not gray the box";
    // On a picture a balloon does nothing.
    g.CreatePicture(3, 1, false, grid::Stretch, 0, grid::haLeft, grid::vaTop);
    // The balloon is ignored on a picture, so IsBalloon answers false.
    g.AddBalloon(3, 1, QStringLiteral("t"), QStringLiteral("x"), grid::biError);
    EXPECT_EQ(g.GetCellType(3, 1), grid::ctPicture);
    EXPECT_FALSE(g.IsBalloon(3, 1, title, text, icon));
    // A marker keeps the graphic; on an empty cell it makes a bare one.
    g.AddMarker(3, 1, 2, 4);
    EXPECT_EQ(g.GetCellType(3, 1), grid::ctPicture);
    int from = 0, length = 0;
    g.GetMarker(3, 1, from, length);
    EXPECT_EQ(QPoint(from, length), QPoint(2, 4));
    g.RemoveMarker(3, 1);
    EXPECT_EQ(g.GetCellType(3, 1), grid::ctPicture);
    // After removal, the marker reads (0, 0) while the picture graphic stays.
    g.GetMarker(3, 1, from, length);
    EXPECT_EQ(QPoint(from, length), QPoint(0, 0));
    // An empty cell gets a bare ctEmpty graphic just to hold the marker, and RemoveAllMarkers then
    // frees it entirely.
    g.AddMarker(4, 2, 1, 1);
    EXPECT_EQ(g.GetCellType(4, 2), grid::ctEmpty);
    g.RemoveAllMarkers();
    EXPECT_EQ(g.GetCellGraphic(4, 2), nullptr);
    // RemoveBitmap leaves an icon.
    g.CreateIcon(1, 2, grid::haLeft, grid::vaTop);
    // RemoveBitmap acts only on the bitmap kind, so the icon stays.
    g.RemoveBitmap(1, 2);
    EXPECT_EQ(g.GetCellType(1, 2), grid::ctIcon);
}

TEST(CellObjectsTest, PictureSizesByStretchMode)
{
    struct Row {
        grid::TStretchMode mode;
        QSize size;
    } rows[] = {{grid::StretchWithAspectRatio, {100, 50}},
                {grid::ShrinkWithAspectRatio, {100, 50}},
                {grid::Shrink, {100, 100}},
                {grid::noStretch, {200, 100}},
                {grid::Stretch, {100, 100}}};
    // The 200-by-100 picture is fitted into a 110-by-110 call. The expected sizes show a
    // 100-by-100 box in this setup: the aspect modes give 100 by 50, the plain stretch and shrink
    // give 100 by 100, and noStretch keeps 200 by 100.
    for (const Row &row : rows) {
        TCellGraphic g;
        platform::TPicture picture;
        picture.SetImage(QImage(200, 100, QImage::Format_RGB32));
        g.SetPicture(&picture, false, row.mode, 10, grid::haLeft, grid::vaTop);
        const platform::TPoint size = g.GetPictureSize(110, 110, true);
        EXPECT_EQ(QSize(size.X, size.Y), row.size) << int(row.mode);
        // The boolean argument does not change any of these sizes.
        EXPECT_EQ(QSize(g.GetPictureSize(110, 110, false).X, g.GetPictureSize(110, 110, false).Y), row.size);
    }
    TCellGraphic small;
    platform::TPicture picture;
    picture.SetImage(QImage(40, 20, QImage::Format_RGB32));
    small.SetPicture(&picture, false, grid::ShrinkWithAspectRatio, 0, grid::haLeft, grid::vaTop);
    EXPECT_EQ(small.GetPictureSize(100, 100, false).X, 40) << "a picture that fits keeps its size";
    TCellGraphic other;
    // A default graphic holds no picture, so its size answers 0.
    EXPECT_EQ(other.GetPictureSize(100, 100, false).X, 0) << "another kind answers nothing";
}

TEST(CellObjectsTest, QueriesSettersAndTheirNeutralAnswers)
{
    TForm form(6);
    TExtStringGrid &g = *form.grid;
    // Rotation.
    g.SetRotated(1, 1, -90);
    int angle = 0;
    EXPECT_TRUE(g.IsRotated(1, 1, angle));
    EXPECT_EQ(angle, 270);
    g.AddRotated(2, 1, 450, QStringLiteral("up"));
    EXPECT_TRUE(g.IsRotated(2, 1, angle));
    EXPECT_EQ(angle, 90);
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("up"));
    // Shapes.
    EXPECT_EQ(g.GetShapeColor(3, 1), platform::clNone);
    g.AddShape(3, 1, grid::csDiamond, 0x00FF00, 0x000000, grid::haLeft, grid::vaTop);
    g.SetShapeColor(3, 1, 0x0000FF);
    EXPECT_EQ(g.GetShapeColor(3, 1), 0x0000FFu);
    // On a rotated cell this is ignored, so the cell keeps its type.
    g.SetShapeColor(1, 1, 0x0000FF); // no shape: nothing
    EXPECT_EQ(g.GetCellType(1, 1), grid::ctRotated);
    // Comments.
    g.SetComment(4, 1, QStringLiteral("a"));
    // The second call replaces the comment's text rather than adding a graphic.
    g.SetComment(4, 1, QStringLiteral("b"));
    EXPECT_EQ(g.GetComment(4, 1), QStringLiteral("b"));
    // On a cell holding a shape, SetComment does not replace the shape.
    g.SetComment(3, 1, QStringLiteral("c"));
    EXPECT_EQ(g.GetCellType(3, 1), grid::ctShape) << "another graphic stays";
    g.RemoveAllComments();
    EXPECT_EQ(g.GetCellGraphic(4, 1), nullptr);
    // Scroll bars.
    EXPECT_EQ(g.GetScrollPosition(1, 2), -1);
    EXPECT_EQ(g.GetScrollProp(1, 2).Range, -1);
    g.AddScrollBar(1, 2, false);
    EXPECT_EQ(g.GetScrollProp(1, 2).Range, 100);
    g.SetScrollPosition(1, 2, 7);
    // The position set before (7) survives setting the page size and range.
    g.SetScrollProp(1, 2, grid::TScrollProp{10, 200});
    EXPECT_EQ(g.GetScrollPosition(1, 2), 7);
    EXPECT_EQ(g.GetScrollProp(1, 2).PageSize, 10);
    EXPECT_TRUE(g.HasScrollBar(1, 2));
    EXPECT_FALSE(g.HasAutoRangeScrollBar(1, 2));
    g.SetCells(2, 2, QStringLiteral("one\ntwo\nthree"));
    // An auto-range bar over three lines takes its page size from the row height and its range
    // from the text.
    g.AddScrollBar(2, 2, true);
    EXPECT_TRUE(g.HasAutoRangeScrollBar(2, 2));
    EXPECT_EQ(g.GetScrollProp(2, 2).PageSize, g.RowHeights(2));
    EXPECT_GT(g.GetScrollProp(2, 2).Range, 0);
    // Expand buttons.
    g.AddExpand(3, 2, 60);
    // The collapsed height is 20, and the expanded height is the 60 given. A cell without an
    // expand button answers DefaultRowHeight in both cases.
    EXPECT_EQ(g.GetExpandHeight(3, 2, false), 20);
    EXPECT_EQ(g.GetExpandHeight(3, 2, true), 60);
    EXPECT_EQ(g.GetExpandHeight(4, 4, true), g.DefaultRowHeight());
    // ToggleExpand returns the new state: the first call opens, the second closes.
    EXPECT_TRUE(g.ToggleExpand(3, 2));
    EXPECT_TRUE(g.GetExpandState(3, 2));
    EXPECT_FALSE(g.ToggleExpand(3, 2));
    const TRect cell = g.CellRect(3, 2);
    // The button is an 11-pixel square, inset 2 from the cell's top and right edges, reaching 13
    // pixels in.
    EXPECT_EQ(g.GetExpandRect(3, 2), TRect(cell.Right - 13, cell.Top + 2, cell.Right - 2, cell.Top + 13));
    EXPECT_TRUE(g.GetExpandRect(3, 3).IsEmpty());
    // Buttons: text and push by displayed column, clickability.
    g.AddButton(4, 2, 30, 16, QStringLiteral("Go"), grid::haLeft, grid::vaTop);
    g.SetButtonText(4, 2, QStringLiteral("Run"));
    EXPECT_EQ(g.GetButtonText(4, 2), QStringLiteral("Run"));
    g.PushButton(4, 2, true);
    // Pushing stores the pressed state in the graphic's boolean.
    EXPECT_TRUE(g.GetCellGraphic(4, 2)->CellBoolean());
    EXPECT_TRUE(g.IsClickableCell(4, 2));
    g.AddBitButton(4, 3, 30, 16, QString(), nullptr, grid::haLeft, grid::vaTop);
    EXPECT_FALSE(g.IsClickableCell(4, 3)) << "a bit button does not count";
    EXPECT_TRUE(g.HasButton(4, 3));
    g.RemoveAllButtons();
    EXPECT_FALSE(g.HasButton(4, 2));
    // A negative column is not clickable.
    EXPECT_FALSE(g.IsClickableCell(-1, 0));
    // Radio groups.
    platform::TStringList items;
    items.Add(QStringLiteral("x"));
    items.Add(QStringLiteral("y"));
    g.AddRadio(1, 3, 1, 1, &items);
    int index = -5;
    EXPECT_TRUE(g.GetRadioIdx(1, 3, index));
    EXPECT_EQ(index, 1);
    // The grid hands back the caller's list itself, not a copy.
    EXPECT_EQ(g.GetRadioStrings(1, 3), &items);
    EXPECT_TRUE(g.IsRadio(1, 3));
    g.SetCells(1, 3, QStringLiteral("y"));
    // A selection of -1 means none selected and empties the cell's text.
    EXPECT_TRUE(g.SetRadioIdx(1, 3, -1));
    EXPECT_EQ(g.Cells(1, 3), QString()) << "no selection empties the text";
    EXPECT_FALSE(g.SetRadioIdx(2, 4, 0)) << "no graphic";
    // Data images need an image list.
    g.AddDataImage(2, 3, 4, grid::haLeft, grid::vaTop);
    // Without an image list, AddDataImage leaves the cell as it was.
    EXPECT_FALSE(g.HasDataImage(2, 3));
    platform::TCustomImageList list(8, 8);
    g.SetGridImages(&list);
    g.AddDataImage(2, 3, 4, grid::haLeft, grid::vaTop);
    EXPECT_TRUE(g.HasDataImage(2, 3));
    // The index 4 is also written as the cell's text, and RemoveDataImage clears it again.
    EXPECT_EQ(g.Cells(2, 3), QStringLiteral("4"));
    EXPECT_TRUE(grid::TExtStringGrid::IsDataCellType(&g, 2, 3));
    g.RemoveDataImage(2, 3);
    EXPECT_EQ(g.Cells(2, 3), QString());
    g.AddImageIdx(3, 3, 2, grid::haLeft, grid::vaTop);
    g.SetImageIdx(3, 3, 5);
    EXPECT_TRUE(g.GetImageIdx(3, 3, index));
    EXPECT_EQ(index, 5);
    g.SetGridImages(nullptr);
    // Once the image list is gone, the index is still stored but GetImageIdx answers false.
    EXPECT_FALSE(g.GetImageIdx(3, 3, index)) << "without a list";
    // Progress pies and interfaced cells.
    g.AddProgressPie(1, 4, 0x0000FF, 30);
    g.SetProgressPie(1, 4, 60);
    // The progress value set afterwards is held as the graphic's angle.
    EXPECT_EQ(g.GetCellGraphic(1, 4)->CellAngle(), 60);
    struct TApp : grid::TInterfacedPersistent {};
    TApp app;
    g.AddInterfacedCell(2, 4, &app);
    EXPECT_EQ(g.GetInterfacedCell(2, 4), &app);
    g.RemoveInterfacedCell(2, 4);
    EXPECT_EQ(g.GetInterfacedCell(2, 4), nullptr);
}

TEST(CellObjectsTest, ButtonRectanglesFollowThePaintedOffset)
{
    TForm form(6);
    TExtStringGrid &g = *form.grid;
    g.AddButton(2, 2, 30, 12, QStringLiteral("Go"), grid::haRight, grid::vaBottom);
    // The value packs two offsets into one int: 3 × 65536 + 5 puts 3 in the high 16 bits and 5 in
    // the low. The button's rectangle then starts 5 right and 3 down from the cell's corner, with
    // the 30-by-12 size given.
    g.GetCellGraphic(2, 2)->SetCellValue(3 * 65536 + 5);
    const TRect cell = g.CellRect(2, 2);
    EXPECT_EQ(g.GetCellButtonRect(2, 2), TRect(cell.Left + 5, cell.Top + 3, cell.Left + 35, cell.Top + 15));
    g.AddButton(3, 2, 30, 12, QString(), grid::haFull, grid::vaFull);
    // Full alignment on both axes makes the button's rectangle the whole cell.
    EXPECT_EQ(g.GetCellButtonRect(3, 2), g.CellRect(3, 2));
    // A cell without a button answers an empty rectangle.
    EXPECT_TRUE(g.GetCellButtonRect(4, 4).IsEmpty());
}
