// Straight lines drawn as one span against the general line path: a table
// of lines in all four directions, pen widths 0 to 3, a solid and a clear
// pen, a plain, a system and no colour, near the middle and across the
// edges of the surface, on the canvas's own painter and on a paint event's
// painter (shifted, clipped, antialiased, scaled), pixel for pixel.

#include "platform/graphics/Canvas.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>

using namespace platform;

namespace {

// A canvas that can draw a line the general way.
class TGeneralCanvas : public TCanvas {
public:
    using TCanvas::TCanvas;
    void GeneralLineTo(int x, int y)
    {
        const TPoint from = PenPos();
        MoveTo(x, y);
        QPainter *p = Painter();
        if (p && from != TPoint(x, y))
            LineToGeneral(*p, from, TPoint(x, y));
    }
};

// How the canvas reaches its surface.
struct TMode {
    const char *name;
    // Prepares a painter on the image (null: the canvas opens its own).
    std::function<std::unique_ptr<QPainter>(QImage &)> painter;
};

std::unique_ptr<QPainter> Own(QImage &) { return nullptr; }

std::unique_ptr<QPainter> Plain(QImage &image) { return std::make_unique<QPainter>(&image); }

std::unique_ptr<QPainter> Shifted(QImage &image)
{
    auto p = std::make_unique<QPainter>(&image);
    p->translate(3, -2);
    return p;
}

std::unique_ptr<QPainter> Clipped(QImage &image)
{
    auto p = std::make_unique<QPainter>(&image);
    p->setClipRect(QRect(4, 5, 9, 7));
    return p;
}

std::unique_ptr<QPainter> Smooth(QImage &image)
{
    auto p = std::make_unique<QPainter>(&image);
    p->setRenderHint(QPainter::Antialiasing, true);
    return p;
}

std::unique_ptr<QPainter> Scaled(QImage &image)
{
    auto p = std::make_unique<QPainter>(&image);
    p->scale(2, 2);
    return p;
}

std::unique_ptr<QPainter> HalfShifted(QImage &image)
{
    auto p = std::make_unique<QPainter>(&image);
    p->translate(0.5, 0);
    return p;
}

// Draws one line on a fresh image, the span way or the general way.
QImage Draw(const TMode &mode, bool general, TPen pen, TPoint from, TPoint to)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        std::unique_ptr<QPainter> painter = mode.painter(image);
        TGeneralCanvas canvas(painter ? nullptr : &image);
        if (painter)
            canvas.BeginPaint(painter.get());
        canvas.Pen = pen;
        canvas.MoveTo(from.X, from.Y);
        if (general)
            canvas.GeneralLineTo(to.X, to.Y);
        else
            canvas.LineTo(to.X, to.Y);
        EXPECT_EQ(canvas.PenPos(), to);
        canvas.EndPaint();
    }
    return image;
}

// The image as rows of '.' (white) and '#' (anything else), for messages.
QString Picture(const QImage &image)
{
    QString rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            rows += image.pixel(x, y) == 0xFFFFFFFFu ? u'.' : u'#';
        rows += u'\n';
    }
    return rows;
}

} // namespace

TEST(CanvasLines, StraightSpansCoverExactlyTheGeneralPathsPixels)
{
    testsupport::App();
    const TMode modes[] = {{"own painter", Own},      {"paint event", Plain}, {"shifted", Shifted},
                           {"clipped", Clipped},      {"antialiased", Smooth}, {"scaled", Scaled},
                           {"half-pixel shift", HalfShifted}};
    const TColor colors[] = {clBlack, static_cast<TColor>(0x3366CC), clBtnFace, clNone};
    const TPoint starts[] = {{9, 9}, {0, 0}, {19, 19}, {1, 18}};
    const TPoint directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    QImage white(20, 20, QImage::Format_RGB32);
    white.fill(Qt::white);
    int drawn = 0;
    for (const TMode &mode : modes)
        for (int width = 0; width <= 3; ++width)
            for (TPenStyle style : {psSolid, psClear})
                for (TColor color : colors)
                    for (TPoint start : starts)
                        for (TPoint d : directions)
                            for (int length : {1, 2, 7, 30}) {
                                const TPen pen{color, width, style};
                                const TPoint end(start.X + d.X * length, start.Y + d.Y * length);
                                const QImage spans = Draw(mode, false, pen, start, end);
                                const QImage general = Draw(mode, true, pen, start, end);
                                ASSERT_EQ(spans, general)
                                    << mode.name << ", width " << width << ", style " << style << ", colour "
                                    << std::hex << color << std::dec << ", from " << start.X << "," << start.Y
                                    << " to " << end.X << "," << end.Y << "\nspans:\n"
                                    << Picture(spans).toStdString() << "general:\n"
                                    << Picture(general).toStdString();
                                drawn += spans != white;
                            }
    EXPECT_GT(drawn, 0); // the table draws lines, not only empty pictures
}
