// Painting a push button's face off screen: the main window repaints
// dozens of them when a panel appears or the mouse crosses them.

#include "controls/button/FxButtons.h"

#include "platform/graphics/Bitmap.h"

#include "bench/support/BenchApp.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

using bench::App;

void PaintFace(benchmark::State &state)
{
    App();
    TBitmap glyph;
    LoadFxButtonBitmap(QStringLiteral("LBOK"), glyph);
    TFxFaceState face;
    face.Width = 180;
    face.Height = 28;
    face.Style = static_cast<TFxButtonStyle>(state.range(0));
    face.Color = 0xAD5C01;
    face.HotTrackColor = 0xFE9B2E;
    face.HotTrackStep = 8;
    face.Font = TFont(QStringLiteral("DejaVu Sans"), 8, 0, clWhite);
    face.Caption = QStringLiteral("Read Status Device");
    face.Glyph = &glyph;
    face.NumGlyphs = 2;
    TBitmap target(180, 28);
    for (auto _ : state) {
        PaintFxButton(target.Canvas(), face, false);
        benchmark::DoNotOptimize(target.Image().constBits());
    }
}

} // namespace

BENCHMARK(PaintFace)->DenseRange(bsNormal, bsQuicken)->ArgName("style");
