// Markup text measured, drawn and hit-tested as the grid does per cell, and
// long texts laid out whole; Qt's QTextDocument on the same HTML beside each
// for reference. Run on the offscreen platform with the bundled font.
//
// Each iteration both sides start from the text: the grid's renderer reads
// the markup, lays it out in the cell's width and measures or draws it onto
// an image through its canvas (which keeps fonts, widths and shaped runs
// from one call to the next, as it does from one paint to the next);
// QTextDocument reads the HTML (setHtml), lays it out at the same width and
// answers its size or draws its contents onto the same kind of image.

#include "grid/markup/draw/MarkupRenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

QGuiApplication &App()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    return *app;
}

const QString kTypicalCell =
    QStringLiteral("<B>Input 3</B> <FONT COLOR=\"#C00000\">1,234.56</FONT> <A HREF=\"cell://R3C2\">details</A>");
const QString kWrappedCell = QStringLiteral(
    "The <B>alarm</B> text of this input is sent to <I>every</I> number of the list when the "
    "<FONT COLOR=\"#0000FF\">input</FONT> rises");

// About `bytes` characters of varied markup, lines broken now and then.
QString LongText(int bytes)
{
    const QString piece = QStringLiteral(
        "Plain words then <B>bold words</B> and <I>italic</I> with <FONT COLOR=\"#008000\">colour</FONT>, "
        "an <A HREF=\"x\">anchor</A> and <U>underline</U>.<BR>");
    QString text;
    while (text.size() < bytes)
        text += piece;
    return text;
}

struct TSurface {
    QImage image{400, 200, QImage::Format_RGB32};
    platform::TCanvas canvas{&image};
    TSurface()
    {
        App();
        image.fill(Qt::white);
        canvas.Font = platform::TFont(QStringLiteral("DejaVu Sans"), 9, 0, platform::clBlack);
    }
};

void RunMarkup(benchmark::State &state, const QString &text, int width, int height, bool measure, bool hitTest)
{
    TSurface surface;
    grid::TMarkupDrawInput in;
    in.Text = text;
    in.Rect = platform::TRect(0, 0, width, height);
    in.MeasureOnly = measure;
    in.HitTestOnly = hitTest;
    in.XPos = hitTest ? 120 : -1;
    in.YPos = hitTest ? 8 : -1;
    grid::TMarkupDrawOutput out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid::DrawMarkupText(surface.canvas, in, out));
        benchmark::DoNotOptimize(out.YSize);
    }
    state.counters["height"] = out.YSize;
    state.SetBytesProcessed(state.iterations() * text.size());
}

void RunDocument(benchmark::State &state, const QString &text, int width, bool draw)
{
    TSurface surface;
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    for (auto _ : state) {
        document.setHtml(text);
        document.setTextWidth(width);
        benchmark::DoNotOptimize(document.size());
        if (draw) {
            QPainter painter(&surface.image);
            document.drawContents(&painter);
        }
    }
    state.counters["height"] = document.size().height();
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_TypicalCellMeasure(benchmark::State &s) { RunMarkup(s, kTypicalCell, 300, 20, true, false); }
void BM_TypicalCellDraw(benchmark::State &s) { RunMarkup(s, kTypicalCell, 300, 20, false, false); }
void BM_TypicalCellHitTest(benchmark::State &s) { RunMarkup(s, kTypicalCell, 300, 20, false, true); }
void BM_QTextDocument_TypicalCellMeasure(benchmark::State &s) { RunDocument(s, kTypicalCell, 300, false); }
void BM_QTextDocument_TypicalCellDraw(benchmark::State &s) { RunDocument(s, kTypicalCell, 300, true); }
void BM_WrappedThreeLineCellDraw(benchmark::State &s) { RunMarkup(s, kWrappedCell, 200, 60, false, false); }
void BM_QTextDocument_WrappedThreeLineCellDraw(benchmark::State &s) { RunDocument(s, kWrappedCell, 200, true); }

void BM_LongTextMeasure(benchmark::State &s)
{
    RunMarkup(s, LongText(int(s.range(0)) * 1024), 400, 200, true, false);
}
// Words without any tag: lines found by wrapping alone.
void BM_PlainTextMeasure(benchmark::State &s)
{
    QString text;
    while (text.size() < s.range(0) * 1024)
        text += QStringLiteral("plain words wrapped by width ");
    RunMarkup(s, text, 400, 200, true, false);
}
void BM_QTextDocument_LongTextMeasure(benchmark::State &s)
{
    RunDocument(s, LongText(int(s.range(0)) * 1024), 400, false);
}

} // namespace

BENCHMARK(BM_TypicalCellMeasure);
BENCHMARK(BM_QTextDocument_TypicalCellMeasure);
BENCHMARK(BM_TypicalCellDraw);
BENCHMARK(BM_QTextDocument_TypicalCellDraw);
BENCHMARK(BM_TypicalCellHitTest);
BENCHMARK(BM_WrappedThreeLineCellDraw);
BENCHMARK(BM_QTextDocument_WrappedThreeLineCellDraw);
BENCHMARK(BM_LongTextMeasure)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextMeasure)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextDocument_LongTextMeasure)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
