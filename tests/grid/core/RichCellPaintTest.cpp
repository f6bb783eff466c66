// Rich-text cells painted and measured from their document: colours, the
// selection's text colour, and text that does not read as rich text shown
// as it stands.

#include "grid/core/ExtStringGrid.h"

#include "platform/graphics/Canvas.h"

#include "tests/support/GridForm.h"

#include <QImage>

#include <gtest/gtest.h>

using platform::TRect;

namespace {

// Pixels of the rectangle whose colour is near the given one.
int CountNear(const QImage &image, const TRect &r, QColor color)
{
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) < 60 && std::abs(c.green() - color.green()) < 60 &&
                std::abs(c.blue() - color.blue()) < 60)
                ++n;
        }
    return n;
}

const QString kRedBig = QStringLiteral("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\cf1\\fs36\\b XXXX}");

} // namespace

TEST(RichCellPaint, TheDocumentIsPaintedWithItsOwnColours)
{
    testsupport::TGridForm<grid::TExtStringGrid> form(6);
    grid::TExtStringGrid &g = *form.grid;
    form.Show();
    g.SetColWidths(3, 120);
    g.SetRowHeights(2, 40);
    g.SetCells(3, 2, kRedBig); // not the current cell
    g.SetSelectionTextColor(platform::clBlue);

    struct Row { const char *name; platform::TGridDrawState state; QColor seen; QColor absent; };
    const Row rows[] = {
        {"plain", {}, Qt::red, Qt::blue},
        // Selected and not focused: the selection's text colour wins.
        {"selected", {platform::gdSelected}, Qt::blue, Qt::red},
        {"focused", {platform::gdSelected, platform::gdFocused}, Qt::red, Qt::blue},
    };
    for (const Row &row : rows) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        platform::TRecordingCanvas canvas(&image);
        canvas.Font = g.Font();
        const TRect cell = g.CellRect(3, 2);
        g.PaintCell(canvas, 3, 2, cell, row.state);
        EXPECT_GT(CountNear(image, cell, row.seen), 20) << row.name;
        EXPECT_EQ(CountNear(image, cell, row.absent), 0) << row.name;
        // No control word reaches the screen as text.
        EXPECT_FALSE(canvas.Log.join(u'\n').contains(QStringLiteral("rtf1"))) << row.name;
    }
}

TEST(RichCellPaint, UnreadableRichTextIsShownAndMeasuredAsItStands)
{
    testsupport::TGridForm<grid::TExtStringGrid> form(6);
    grid::TExtStringGrid &g = *form.grid;
    form.Show();
    g.SetCells(1, 1, QStringLiteral("{\\rtf1 open"));
    QImage image(400, 300, QImage::Format_RGB32);
    platform::TRecordingCanvas canvas(&image);
    canvas.Font = g.Font();
    g.PaintCell(canvas, 1, 1, g.CellRect(1, 1), {});
    EXPECT_TRUE(canvas.Log.join(u'\n').contains(QStringLiteral("DrawText(\"{\\rtf1 open\"")))
        << canvas.Log.join(u'\n').toStdString();
}

TEST(RichCellPaint, MeasuringFollowsTheDocumentsFontSizes)
{
    testsupport::TGridForm<grid::TExtStringGrid> form(6);
    grid::TExtStringGrid &g = *form.grid;
    form.Show();
    g.SetCells(1, 1, QStringLiteral("{\\rtf1\\fs20 Wide text}"));
    g.SetCells(2, 1, QStringLiteral("{\\rtf1\\fs60 Wide text}"));
    g.SetCells(3, 1, QStringLiteral("{\\rtf1\\fs20 one\\par two\\par three}"));
    platform::TPoint small, big, lines;
    g.GetCellTextSize(1, 1, small, false, false);
    g.GetCellTextSize(2, 1, big, false, false);
    g.GetCellTextSize(3, 1, lines, false, false);
    EXPECT_GT(big.X, 2 * small.X);
    EXPECT_GT(big.Y, 2 * (small.Y - 4));
    EXPECT_GT(lines.Y - 4, 2 * (small.Y - 4));
    EXPECT_LT(lines.X, small.X);
    // The plain text of the cell is what selection copies.
    g.SelectCells(1, 1, 3, 1);
    EXPECT_EQ(g.SelectedText(), QStringLiteral("Wide text\tWide text\tone\rtwo\rthree"));
}
