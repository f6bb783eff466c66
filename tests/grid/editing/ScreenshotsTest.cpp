// Pictures of the editors over their cells, saved under the build folder
// (screenshots/ beside the test binary) to be looked at.

#include "tests/grid/editing/EditFixture.h"

#include <QAbstractItemView>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace gridtest {
namespace {

// The form with the grid's client painted in (the client paints opaquely,
// so it is grabbed on its own) and the open editors over it.
QImage Grab(TEditFixture &t)
{
    QImage image = t.f.form->grab().toImage();
    QPainter painter(&image);
    QWidget *client = t.g->viewport();
    painter.drawImage(client->mapTo(t.f.form.get(), QPoint(0, 0)), client->grab().toImage());
    for (QWidget *editor : {static_cast<QWidget *>(t.Editor()), static_cast<QWidget *>(t.Combo())})
        if (editor && editor->isVisible())
            painter.drawImage(editor->mapTo(t.f.form.get(), QPoint(0, 0)), editor->grab().toImage());
    return image;
}

TEST(GridEditScreenshots, TheTextEditorOverItsCell)
{
    TEditFixture t;
    t.g->SetColWidths(1, 90);
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    t.Type(QStringLiteral(" edited"));
    ASSERT_TRUE(t.EditorOpen());
    const QImage image = Grab(t);
    // The editor covers its cell: the cell's area shows the editor's text
    // background, not the grid's selection colour.
    const platform::TRect r = t.g->CellRect(1, 2);
    const QPoint inside = t.g->viewport()->mapTo(t.f.form.get(), QPoint(r.Right - 4, (r.Top + r.Bottom) / 2));
    EXPECT_EQ(image.pixelColor(inside), t.Editor()->palette().color(QPalette::Base));
    EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/grid-text-editor.png")));
}

// Where a cell's text is and where its grid lines are, in a picture of
// the grid's client: the ink box of the text (pixels of neither the
// cell's background nor its lines) and the lines' pixels.
struct TCellPicture {
    QRect ink;
    QList<QRgb> rightLine;
    QList<QRgb> bottomLine;
};

TCellPicture Picture(const QImage &image, const platform::TRect &r)
{
    TCellPicture p;
    // The background is the colour just inside the cell's lower right
    // corner, clear of the text.
    const QRgb background = image.pixel(r.Right - 3, r.Bottom - 3);
    for (int y = r.Top; y < r.Bottom - 1; ++y)
        for (int x = r.Left; x < r.Right - 1; ++x)
            if (image.pixel(x, y) != background)
                p.ink |= QRect(x, y, 1, 1);
    for (int y = r.Top; y < r.Bottom; ++y)
        p.rightLine << image.pixel(r.Right - 1, y);
    for (int x = r.Left; x < r.Right; ++x)
        p.bottomLine << image.pixel(x, r.Bottom - 1);
    return p;
}

// The text editor opens inside the cell's grid lines, and its text stands
// where the cell painted it: F2 changes neither the lines nor the text's
// place.
TEST(GridEditScreenshots, TheTextEditorSitsInsideTheLinesWithTheTextWhereTheCellHadIt)
{
    for (const int height : {21, 24, 30}) {
        SCOPED_TRACE(height);
        TEditFixture t;
        t.g->SetColWidths(1, 90);
        t.g->SetRowHeights(2, height);
        t.g->SetCells(1, 2, QStringLiteral("Hg text"));
        t.Goto(1, 2);
        // The cell as painted, not current, so that its background is the
        // one the editor takes.
        t.Goto(1, 3);
        const platform::TRect r = t.g->CellRect(1, 2);
        const TCellPicture before = Picture(t.g->viewport()->grab().toImage(), r);
        t.Goto(1, 2);
        t.Key(Qt::Key_F2);
        ASSERT_TRUE(t.EditorOpen());
        // No selection, and no caret in the picture (a read-only line edit
        // draws none).
        t.Editor()->deselect();
        t.Editor()->setReadOnly(true);
        const QImage after = t.g->viewport()->grab().toImage();
        const TCellPicture open = Picture(after, r);
        EXPECT_EQ(open.rightLine, before.rightLine) << "the right grid line stays";
        EXPECT_EQ(open.bottomLine, before.bottomLine) << "the bottom grid line stays";
        ASSERT_FALSE(before.ink.isEmpty());
        EXPECT_EQ(open.ink.top(), before.ink.top());
        EXPECT_EQ(open.ink.bottom(), before.ink.bottom());
        EXPECT_NEAR(open.ink.left(), before.ink.left(), 1);
        if (height == 21) {
            EXPECT_TRUE(after.save(ScreenshotDir() + QStringLiteral("/grid-text-editor-in-place.png")));
        }
    }
}

TEST(GridEditScreenshots, TheClosedComboWithItsOwnLook)
{
    TEditFixture t;
    t.g->SetColWidths(TEditFixture::ListCol, 90);
    t.g->SetRowHeights(2, 24);
    t.g->SetCells(TEditFixture::ListCol, 2, QStringLiteral("Auto"));
    t.Goto(TEditFixture::ListCol, 2);
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.Combo()->isVisible());
    t.Combo()->SetBorderColor(0x0000FF); // red
    t.Combo()->ButtonColor = 0xFFCC99;   // light blue
    t.Combo()->ButtonTextColor = 0x800000;
    const QImage image = Grab(t);
    const QPoint origin = t.Combo()->mapTo(t.f.form.get(), QPoint(0, 0));
    const int w = t.Combo()->width();
    EXPECT_EQ(image.pixelColor(origin + QPoint(w / 2, 0)), QColor(255, 0, 0)) << "the frame";
    EXPECT_EQ(image.pixelColor(origin + QPoint(w - 3, 3)), QColor(0x99, 0xCC, 0xFF)) << "the button face";
    EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/grid-combo-look.png")));
}

TEST(GridEditScreenshots, TheDroppedComboOverItsCell)
{
    TEditFixture t;
    t.g->SetColWidths(TEditFixture::ListCol, 90);
    t.g->SetCells(TEditFixture::ListCol, 2, QStringLiteral("On"));
    t.Goto(TEditFixture::ListCol, 2);
    t.Key(Qt::Key_F2);
    ASSERT_TRUE(t.Combo()->isVisible());
    t.Combo()->SetDroppedDown(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(t.Combo()->DroppedDown());
    QImage image = Grab(t);
    // The list is a window of its own: painted in where it opened.
    QWidget *popup = t.Combo()->view()->window();
    const QPoint at = t.f.form->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0)));
    QImage sheet(std::max(image.width(), at.x() + popup->width()), std::max(image.height(), at.y() + popup->height()),
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, image);
    painter.drawImage(at, popup->grab().toImage());
    painter.end();
    const platform::TRect r = t.g->CellRect(TEditFixture::ListCol, 2);
    EXPECT_EQ(t.Combo()->geometry().topLeft(), QPoint(r.Left, r.Top)) << "the combo sits on its cell";
    EXPECT_LE(std::abs(at.x() - t.Combo()->mapTo(t.f.form.get(), QPoint(0, 0)).x()), 2) << "the list opens at the combo";
    EXPECT_TRUE(sheet.save(ScreenshotDir() + QStringLiteral("/grid-combo-dropped.png")));
}

} // namespace
} // namespace gridtest
