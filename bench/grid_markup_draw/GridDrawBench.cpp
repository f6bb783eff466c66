// The per-cell painters the grid calls on every paint, over one screen of
// 100 x 20 cells (64 x 20 pixels each), beside Qt's own way of drawing the
// same look (a linear-gradient brush, the style's progress bar) in the
// same run. Each iteration both sides paint every cell of the screen onto
// the same kind of image: ours through the platform canvas with the
// grid's painters, Qt's with a QPainter (a QLinearGradient fill of each
// cell's rectangle; a rounded rectangle with a four-stop gradient for the
// selection; the Fusion style's progress bar).
//
// The grid keeps the stripes of the last few gradients it drew and uses
// them again for the same colours, steps and cell size (a column of
// cells), as Qt's raster engine keeps the colour tables of its last
// gradients. The "EachCellItsColours" pair gives every cell of a row
// other colours (64 pairs, more than either side keeps), so both sides
// work out every gradient afresh.

#include "grid/dropdown/DropDownDraw.h"
#include "grid/markup/draw/CellIndicators.h"
#include "grid/markup/draw/Gradients.h"

#include <benchmark/benchmark.h>

#include "bench/support/BenchApp.h"
#include "bench/support/BenchSize.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>

#include <memory>

namespace {

const int kCols = bench::Size(100, 10);
const int kRows = bench::Size(20, 4);
constexpr int kCellW = 64;
constexpr int kCellH = 20;

using bench::App;

// Runs paint(canvas, cellRect, index) for every cell of a screen.
template <class Paint> void Screen(benchmark::State &state, Paint paint)
{
    App();
    QImage image(kCols * kCellW, kRows * kCellH, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    for (auto _ : state) {
        int index = 0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                paint(canvas, platform::Bounds(c * kCellW, r * kCellH, kCellW, kCellH), index++);
        canvas.Release();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["cells/s"] = benchmark::Counter(double(state.iterations()) * kCols * kRows, benchmark::Counter::kIsRate);
}

template <class Paint> void QtScreen(benchmark::State &state, Paint paint)
{
    App();
    QImage image(kCols * kCellW, kRows * kCellH, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&image);
        int index = 0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                paint(painter, QRect(c * kCellW, r * kCellH, kCellW, kCellH), index++);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["cells/s"] = benchmark::Counter(double(state.iterations()) * kCols * kRows, benchmark::Counter::kIsRate);
}

void Ours_Gradient128(benchmark::State &state)
{
    Screen(state, [](platform::TCanvas &c, const platform::TRect &r, int) {
        grid::DrawMirrorGradientRect(c, r, 0xFCF2E8, true, false, platform::clNone, true, platform::clNone,
                                     platform::clNone, 0xE0B683);
    });
}

void Ours_DropDownGradient128(benchmark::State &state)
{
    Screen(state, [](platform::TCanvas &c, const platform::TRect &r, int) {
        grid::DrawDropDownGradient(c, 0xFCF2E8, 0xE0B683, 128, r, false);
    });
}

void Qt_LinearGradient(benchmark::State &state)
{
    QtScreen(state, [](QPainter &p, const QRect &r, int) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xE8, 0xF2, 0xFC));
        g.setColorAt(1, QColor(0x83, 0xB6, 0xE0));
        p.fillRect(r, g);
    });
}

// One of 64 colours, by the cell's column.
platform::TColor CellColour(int index) { return 0xE0B683 + 0x010203 * (index % 64); }

void Ours_DropDownGradient128_EachCellItsColours(benchmark::State &state)
{
    Screen(state, [](platform::TCanvas &c, const platform::TRect &r, int i) {
        grid::DrawDropDownGradient(c, 0xFCF2E8, CellColour(i), 128, r, false);
    });
}

void Qt_LinearGradient_EachCellItsColours(benchmark::State &state)
{
    QtScreen(state, [](QPainter &p, const QRect &r, int i) {
        const platform::TColor to = CellColour(i);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xE8, 0xF2, 0xFC));
        g.setColorAt(1, QColor(to & 0xFF, (to >> 8) & 0xFF, (to >> 16) & 0xFF));
        p.fillRect(r, g);
    });
}

void Ours_StyledSelection(benchmark::State &state)
{
    Screen(state, [](platform::TCanvas &c, const platform::TRect &r, int i) {
        grid::DrawStyledSelection(c, 0xFDF1E3, 0xF9D2B2, i % 4, r, platform::clWhite, 0xE8C9A4, 0xE0B683, 0xFDF4EB,
                                  0xFEF9F3, 0xFBDBBF, 0xF7E1C6);
    });
}

void Qt_RoundedGradientSelection(benchmark::State &state)
{
    QtScreen(state, [](QPainter &p, const QRect &r, int) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xE3, 0xF1, 0xFD));
        g.setColorAt(0.5, QColor(0xB2, 0xD2, 0xF9));
        g.setColorAt(0.51, QColor(0xC6, 0xE1, 0xF7));
        g.setColorAt(1, QColor(0xBF, 0xDB, 0xFB));
        p.setPen(QColor(0x83, 0xB6, 0xE0));
        p.setBrush(g);
        p.drawRoundedRect(r.adjusted(0, 0, -1, -2), 2, 2);
    });
}

void Ours_CellProgress(benchmark::State &state)
{
    grid::TCellProgressLook look;
    look.Level0Color = 0x00C000;
    look.Level0ColorTo = 0xC0FFC0;
    look.Font = platform::TFont("DejaVu Sans", 7);
    Screen(state, [&look](platform::TCanvas &c, const platform::TRect &r, int i) {
        grid::DrawCellProgress(c, r, i % 101, look);
    });
}

void Qt_StyleProgressBar(benchmark::State &state)
{
    App();
    const std::unique_ptr<QStyle> owned(QStyleFactory::create("Fusion"));
    QStyle *style = owned.get();
    QtScreen(state, [style](QPainter &p, const QRect &r, int i) {
        QStyleOptionProgressBar opt;
        opt.rect = r;
        opt.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        opt.minimum = 0;
        opt.maximum = 100;
        opt.progress = i % 101;
        opt.textVisible = true;
        opt.text = QString::number(i % 101) + u'%';
        opt.palette = style->standardPalette();
        style->drawControl(QStyle::CE_ProgressBar, &opt, &p, nullptr);
    });
}

} // namespace

BENCHMARK(Ours_Gradient128)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_DropDownGradient128)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_LinearGradient)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_DropDownGradient128_EachCellItsColours)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_LinearGradient_EachCellItsColours)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_StyledSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_RoundedGradientSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_CellProgress)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_StyleProgressBar)->Unit(benchmark::kMillisecond);
