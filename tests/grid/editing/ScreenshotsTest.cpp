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
