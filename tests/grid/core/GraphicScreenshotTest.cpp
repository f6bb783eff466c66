// Screenshots of cell graphics (build/tests/grid/core/screenshots/):
// every graphic kind in a grid, check boxes and radio buttons in the seven
// control styles (normal, disabled, checked, grayed), the five node types
// with their tree lines, and the quick configuration box of a designed
// grid. Each is checked to show what it should before it is saved.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/paint/CheckPaint.h"

#include "grid/markup/draw/ThemeBinding.h"

#include "platform/graphics/Picture.h"

#include "tests/support/GridForm.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

using grid::TExtStringGrid;
using platform::TRect;

namespace {

QString ScreenshotDir()
{
    // Saves next to the test binary, creating the folder if needed; mkpath's result is not
    // checked.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

// Counts the distinct pixel values in area, with both edges included. A flat fill gives 1, so a
// higher count shows that something was drawn.
int Colours(const QImage &image, const QRect &area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

struct TShot {
    explicit TShot(int rows, int width = 420, int height = 300) : form(rows)
    {
        // The form is kept 20 pixels larger than the grid on each axis, so the grid is fully
        // visible.
        form.form->setGeometry(50, 50, width + 20, height + 20);
        form.grid->setGeometry(0, 0, width, height);
        form.grid->SetGridLineWidth(1);
    }
    QImage Grab()
    {
        // Shown first, so the grid lays out and paints. Only the viewport is grabbed, without the
        // widget's frame.
        form.Show();
        return form.grid->viewport()->grab().toImage();
    }
    TExtStringGrid &g() { return *form.grid; }
    testsupport::TGridForm<TExtStringGrid> form;
};

QImage Checker(int size, QRgb a, QRgb b)
{
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, ((x / 4 + y / 4) % 2) ? a : b);
    return image;
}

// An application glyph: a coloured disc on the magenta key colour.
QImage Glyph(int size, QRgb colour, bool mark)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(colour));
    p.drawEllipse(QRect(1, 1, size - 2, size - 2));
    if (mark) {
        p.setBrush(Qt::white);
        // A white 3 × 3 square at the centre; for a 12-pixel glyph it covers (5, 5) to (7, 7).
        p.drawRect(QRect(size / 2 - 1, size / 2 - 1, 3, 3));
    }
    return image;
}

} // namespace

TEST(GraphicScreenshots, EveryGraphicKind)
{
    // Kept alive for the whole test, around every paint.
    grid::TThemeBindings themes;
    TShot shot(12, 620, 470);
    TExtStringGrid &g = shot.g();
    // Column 0 is the narrow fixed column, so columns 1..3 take the graphics.
    g.SetColCount(4);
    g.SetDefaultColWidth(150);
    g.SetColWidths(0, 20);
    g.SetDefaultRowHeight(38);
    g.SetRowHeights(0, 22);
    g.ControlLook().SetControlStyle(grid::csWinXP);
    g.ControlLook().SetNoDisabledCheckRadioLook(true);
    platform::TCustomImageList images(16, 16);
    images.Add(Checker(16, qRgb(200, 40, 40), qRgb(255, 255, 255)));
    images.Add(Checker(16, qRgb(40, 140, 40), qRgb(255, 255, 255)));
    images.Add(Checker(16, qRgb(40, 40, 200), qRgb(255, 255, 255)));
    g.SetGridImages(&images);
    int row = 1;
    int col = 1;
    // Steps through columns 1..3 and then wraps to the next row. The 25 cells below fill rows 1..8
    // and one cell of row 9.
    const auto next = [&]() {
        if (++col > 3) {
            col = 1;
            ++row;
        }
    };
    // Writes the caption into whatever cell next() has reached.
    const auto label = [&](const char *text) { g.SetCells(col, row, QString::fromLatin1(text)); };
    platform::TBitmap *bitmap = g.CreateBitmap(col, row, false, grid::haBeforeText, grid::vaCenter);
    bitmap->SetImage(Checker(20, qRgb(255, 160, 0), qRgb(255, 255, 255)));
    label("bitmap");
    next();
    g.CreateIcon(col, row, grid::haBeforeText, grid::vaCenter)->SetImage(Checker(16, qRgb(120, 0, 160), qRgb(230, 230, 255)));
    label("icon");
    next();
    g.AddImageIdx(col, row, 1, grid::haBeforeText, grid::vaCenter);
    label("image list");
    next();
    g.AddDataImage(col, row, 0, grid::haLeft, grid::vaCenter);
    // A data image takes its list index from the text, so "2" shows the third checker.
    g.SetCells(col, row, QStringLiteral("2"));
    next();
    g.AddMultiImage(col, row, 0, grid::haBeforeText, grid::vaCenter);
    // Adds indices 0, 1 and 2, so the cell shows all three list images side by side.
    for (int i = 0; i < 3; ++i)
        g.GetCellImages(col, row)->Add(i);
    label("images");
    next();
    g.CreatePicture(col, row, false, grid::StretchWithAspectRatio, 2, grid::haRight, grid::vaCenter)
        ->SetImage(Checker(60, qRgb(0, 120, 200), qRgb(200, 230, 255)));
    label("picture");
    next();
    g.AddCheckBox(col, row, true, false);
    label("check box");
    next();
    // The text is set to "Y" before the box is added, so this data check box paints ticked.
    g.SetCells(col, row, QStringLiteral("Y"));
    g.AddCheckBox(col, row, true, true);
    next();
    g.AddCheckBox(col, row, grid::cbGrayed);
    label("tri-state");
    next();
    g.AddRadioButton(col, row, true);
    label("radio button");
    next();
    // Three items for the radio group in this cell.
    platform::TStringList *items = g.CreateRadio(col, row, 1, 1);
    items->Add(QStringLiteral("low"));
    items->Add(QStringLiteral("mid"));
    items->Add(QStringLiteral("high"));
    next();
    g.AddButton(col, row, 60, 22, QStringLiteral("Press"), grid::haCenter, grid::vaCenter);
    next();
    g.CreateBitButton(col, row, 80, 24, QStringLiteral("Go"), grid::haCenter, grid::vaCenter)
        ->SetImage(Glyph(12, qRgb(0, 160, 0), true));
    next();
    g.AddProgress(col, row, 0x0000C0, 0xFFFFFF);
    g.SetCells(col, row, QStringLiteral("65"));
    next();
    g.AddExtProgress(col, row, 0, 100);
    g.SetCells(col, row, QStringLiteral("80"));
    next();
    g.AddProgressPie(col, row, 0x00A000, 70);
    label("pie");
    next();
    g.AddRangeIndicator(col, row, 100, 0x0000FF, 0x00A000, true);
    // A negative value on the range indicator; 100 is the range value passed at creation.
    g.SetCells(col, row, QStringLiteral("-40"));
    next();
    g.AddComment(col, row, QStringLiteral("a note"));
    label("comment");
    next();
    g.AddShape(col, row, grid::csDiamond, 0x00C0FF, 0x004080, grid::haBeforeText, grid::vaCenter);
    label("shape");
    next();
    g.AddRating(col, row, 5, 0x00C0FF, 0xD0D0D0);
    g.SetCells(col, row, QStringLiteral("3.5"));
    next();
    g.AddRotated(col, row, 20, QStringLiteral("rotated"));
    next();
    // Five lines with multiline cells and an in-cell scroll bar scrolled to position 4.
    g.SetCells(col, row, QStringLiteral("line 1\nline 2\nline 3\nline 4\nline 5"));
    g.SetMultilinecells(true);
    g.AddScrollBar(col, row, true);
    g.SetScrollPosition(col, row, 4);
    next();
    g.AddExpand(col, row, 60);
    label("expand");
    next();
    g.AddMarker(col, row, 2, 3);
    label("marker");
    next();
    g.AddBalloon(col, row, QStringLiteral("t"), QStringLiteral("x"), grid::biInfo);
    label("balloon");
    const QImage image = shot.Grab();
    ASSERT_FALSE(image.isNull());
    // The area starts at (20, 22), past the 20-pixel fixed column and the 22-pixel header row, so
    // only graphics cells count.
    EXPECT_GT(Colours(image, QRect(20, 22, 450, 300)), 30);
    EXPECT_TRUE(shot.form.Errors.isEmpty()) << shot.form.Errors.join(u'\n').toStdString();
    EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/graphics-kinds.png")));
}

TEST(GraphicScreenshots, CheckBoxesAndRadioButtonsInTheSevenStyles)
{
    testsupport::App();
    grid::TThemeBindings themes;
    const grid::TControlStyle styles[] = {grid::csClassic, grid::csFlat, grid::csWinXP, grid::csKestrin,
                                          grid::csQLX,     grid::csGlyph, grid::csTheme};
    const char *names[] = {"classic", "flat", "winxp", "kestrin", "qlx", "glyph", "theme"};
    // A 24-pixel heading band, then seven style rows of 26 pixels each.
    QImage image(420, 7 * 26 + 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    canvas.Font = platform::TFont(QStringLiteral("DejaVu Sans"), 8);
    // A clear brush keeps each heading from painting a white box over its neighbours.
    canvas.Brush.Style = platform::bsClear;
    const char *heads[] = {"normal", "disabled", "checked", "grayed", "radio", "radio off", "disabled"};
    for (int i = 0; i < 7; ++i)
        canvas.TextOut(70 + i * 48, 4, QString::fromLatin1(heads[i]));
    // One 13 × 13 glyph per state, handed to every look; checked and on use a marked disc.
    platform::TBitmap checked(13, 13), unchecked(13, 13), on(13, 13), off(13, 13);
    checked.SetImage(Glyph(13, qRgb(0, 150, 0), true));
    unchecked.SetImage(Glyph(13, qRgb(180, 180, 180), false));
    on.SetImage(Glyph(13, qRgb(0, 0, 200), true));
    off.SetImage(Glyph(13, qRgb(200, 200, 255), false));
    for (int s = 0; s < 7; ++s) {
        const int top = 24 + s * 26;
        canvas.Brush.Style = platform::bsClear;
        canvas.TextOut(4, top + 2, QString::fromLatin1(names[s]));
        grid::TCheckPaintLook look;
        look.Style = styles[s];
        look.CheckSize = 15;
        look.RadioSize = 10;
        look.CheckedGlyph = &checked;
        look.UnCheckedGlyph = &unchecked;
        look.RadioOnGlyph = &on;
        look.RadioOffGlyph = &off;
        // Theme painting is allowed only when ExtXPVS() reports Loaded.
        look.ThemeUsable = grid::ExtXPVS().Loaded();
        // box(i) is a 16 × 16 square 48 pixels apart from the next, starting at x 70, under the
        // heading of the same index.
        const auto box = [&](int i) { return TRect(70 + i * 48, top, 70 + i * 48 + 16, top + 16); };
        grid::PaintCheckBox(canvas, look, box(0), false, grid::cbUnchecked, false, false, true);
        grid::PaintCheckBox(canvas, look, box(1), true, grid::cbUnchecked, false, false, false);
        grid::PaintCheckBox(canvas, look, box(2), true, grid::cbUnchecked, false, false, true);
        grid::PaintCheckBox(canvas, look, box(3), false, grid::cbGrayed, true, false, true);
        for (int i = 0; i < 3; ++i) {
            grid::TRadioGroupPaint radio;
            radio.Rect = box(4 + i);
            radio.Count = 1;
            // Middle group: item index −2, under "radio off". Last group: disabled. The first
            // selects item 0.
            radio.ItemIndex = i == 1 ? -2 : 0;
            radio.Disabled = i == 2;
            grid::PaintRadioGroup(canvas, look, radio);
        }
        // 330 pixels from 70 reach 399, covering all seven boxes (the last ends at 374), over 17
        // rows from top.
        EXPECT_GT(Colours(image, QRect(70, top, 330, 17)), 2) << names[s];
    }
    EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/check-styles.png")));
}

TEST(GraphicScreenshots, TheFiveNodeTypesWithTreeLines)
{
    const grid::TNodeType types[] = {grid::cnFlat, grid::cn3D, grid::cnGlyph, grid::cnLeaf, grid::cnXP};
    const char *names[] = {"flat", "3d", "glyph", "leaf", "xp"};
    // Each 180-pixel grid is pasted 184 pixels apart, leaving a 4-pixel white gap between strips.
    QImage all(5 * 184, 200, QImage::Format_RGB32);
    all.fill(Qt::white);
    QPainter painter(&all);
    for (int t = 0; t < 5; ++t) {
        TShot shot(10, 180, 200);
        TExtStringGrid &g = shot.g();
        g.SetColCount(2);
        g.SetColWidths(0, 60);
        g.SetColWidths(1, 120);
        g.CellNode().SetNodeType(types[t]);
        g.CellNode().SetNodeIndent(14);
        if (types[t] == grid::cnGlyph) {
            platform::TBitmap plus(11, 11), minus(11, 11);
            // Only the glyph type gets application bitmaps; the marked disc goes to
            // SetContractGlyph.
            plus.SetImage(Glyph(11, qRgb(0, 120, 0), true));
            minus.SetImage(Glyph(11, qRgb(160, 0, 0), false));
            g.SetExpandGlyph(minus);
            g.SetContractGlyph(plus);
        }
        const char *texts[] = {"Nodes", "Fruit", "apple", "pear", "Dried", "fig", "date", "Nuts", "walnut",
                               "pecan"};
        for (int r = 0; r < 10; ++r)
            g.SetCells(1, r, QString::fromLatin1(texts[r]));
        // Nodes head Fruit (row 1), Dried (row 4) and Nuts (row 7). Nuts is contracted, so each
        // strip shows both expanded and contracted glyphs.
        g.AddNode(1, 6);
        g.AddNode(4, 3);
        g.AddNode(7, 3);
        g.ContractNode(7);
        const QImage image = shot.Grab();
        // The node column below the header must hold more than two colours for each type.
        EXPECT_GT(Colours(image, QRect(0, 22, 60, 150)), 2) << names[t];
        painter.drawImage(t * 184, 0, image);
    }
    // The painter is ended before saving, so every strip has been drawn into all.
    painter.end();
    EXPECT_TRUE(all.save(ScreenshotDir() + QStringLiteral("/node-types.png")));
}

TEST(GraphicScreenshots, TheQuickConfigurationBox)
{
    TShot shot(8, 420, 260);
    TExtStringGrid &g = shot.g();
    // Design mode shows the quick configuration box that DesignHelperRect locates.
    g.SetDesigning(true);
    for (int c = 0; c < g.ColCount(); ++c)
        g.SetCells(c, 0, QString(QChar(u'A' + c)));
    const QImage image = shot.Grab();
    const platform::TRect box = g.DesignHelperRect();
    // Counts inside the box, one pixel in from its edge, so the border alone cannot pass.
    EXPECT_GT(Colours(image, QRect(box.Left + 1, box.Top + 1, box.Width() - 2, box.Height() - 2)), 4);
    EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/quick-config.png")));
    // At run time the corner shows only the grid.
    g.SetDesigning(false);
    const QImage plain = shot.Grab();
    // Out of design mode, a pixel inside the old box must differ from the designed screenshot.
    EXPECT_NE(plain.pixel(box.Left + 30, box.Top + 6), image.pixel(box.Left + 30, box.Top + 6));
}
