// Markup text measured, drawn and hit-tested as the grid does per cell, and
// long texts laid out whole; Qt's QTextDocument on the same HTML beside each
// for reference. Run on the offscreen platform with the bundled font.
//
// Cell texts come in turn from 8,192 texts of the same shape (other input
// numbers and amounts), more than the canvas keeps shaped or measured, so
// each iteration works from a text that neither side saw lately: the
// grid's renderer reads the markup, lays it out in the cell's width and
// measures or draws it onto an image through its canvas; QTextDocument
// reads the HTML (setHtml), lays it out at the same width and answers its
// size or draws its contents onto the same kind of image.
//
// The "Again" and "Kept" pairs are the repaint of one cell: the grid draws
// the same text again (its canvas answers the runs' widths and shapes from
// what it kept), Qt draws a document laid out once and kept
// (QTextDocument::drawContents only).

#include "grid/markup/draw/MarkupRenderer.h"

#include "bench/support/BenchSize.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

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

// The cell texts drawn in turn, each of the shape of `shape` (%1 the input
// number, %2 an amount).
const std::vector<QString> &CellTexts(const QString &shape)
{
    static std::map<QString, std::vector<QString>> made;
    std::vector<QString> &texts = made[shape];
    if (texts.empty()) {
        const int count = bench::Size(8192, 16);
        texts.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            texts.push_back(shape.arg(i + 1).arg(QString::number(1000 + i * 7.31, 'f', 2)));
    }
    return texts;
}

const QString kTypicalShape =
    QStringLiteral("<B>Input %1</B> <FONT COLOR=\"#C00000\">%2</FONT> <A HREF=\"cell://R%1C2\">details</A>");
const QString kWrappedShape = QStringLiteral(
    "The <B>alarm</B> text of input %1 is sent to <I>every</I> number of the list when the "
    "<FONT COLOR=\"#0000FF\">level</FONT> rises above %2");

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

// Runs the grid's renderer on texts[0], texts[1], ... in turn.
void RunMarkup(benchmark::State &state, const std::vector<QString> &texts, int width, int height, bool measure,
               bool hitTest)
{
    TSurface surface;
    grid::TMarkupDrawInput in;
    in.Rect = platform::TRect(0, 0, width, height);
    in.MeasureOnly = measure;
    in.HitTestOnly = hitTest;
    in.XPos = hitTest ? 120 : -1;
    in.YPos = hitTest ? 8 : -1;
    grid::TMarkupDrawOutput out;
    size_t next = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        in.Text = texts[next];
        next = (next + 1) % texts.size();
        bytes += in.Text.size();
        benchmark::DoNotOptimize(grid::DrawMarkupText(surface.canvas, in, out));
        benchmark::DoNotOptimize(out.YSize);
    }
    state.counters["height"] = out.YSize;
    state.SetBytesProcessed(bytes);
}

void RunMarkup(benchmark::State &state, const QString &text, int width, int height, bool measure, bool hitTest)
{
    RunMarkup(state, std::vector<QString>{text}, width, height, measure, hitTest);
}

// A document made from texts[0], texts[1], ... in turn.
void RunDocument(benchmark::State &state, const std::vector<QString> &texts, int width, bool draw)
{
    TSurface surface;
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    size_t next = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QString &text = texts[next];
        next = (next + 1) % texts.size();
        bytes += text.size();
        document.setHtml(text);
        document.setTextWidth(width);
        benchmark::DoNotOptimize(document.size());
        if (draw) {
            QPainter painter(&surface.image);
            document.drawContents(&painter);
        }
    }
    state.counters["height"] = document.size().height();
    state.SetBytesProcessed(bytes);
}

void RunDocument(benchmark::State &state, const QString &text, int width, bool draw)
{
    RunDocument(state, std::vector<QString>{text}, width, draw);
}

// A document laid out once, outside the timing, and drawn each iteration.
void RunKeptDocument(benchmark::State &state, const QString &text, int width)
{
    TSurface surface;
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    document.setHtml(text);
    document.setTextWidth(width);
    benchmark::DoNotOptimize(document.size());
    for (auto _ : state) {
        QPainter painter(&surface.image);
        document.drawContents(&painter);
    }
    state.counters["height"] = document.size().height();
    state.SetBytesProcessed(state.iterations() * text.size());
}

const std::vector<QString> &Typical() { return CellTexts(kTypicalShape); }
const std::vector<QString> &Wrapped() { return CellTexts(kWrappedShape); }

void BM_TypicalCellMeasure(benchmark::State &s) { RunMarkup(s, Typical(), 300, 20, true, false); }
void BM_TypicalCellDraw(benchmark::State &s) { RunMarkup(s, Typical(), 300, 20, false, false); }
void BM_TypicalCellHitTest(benchmark::State &s) { RunMarkup(s, Typical(), 300, 20, false, true); }
void BM_QTextDocument_TypicalCellMeasure(benchmark::State &s) { RunDocument(s, Typical(), 300, false); }
void BM_QTextDocument_TypicalCellDraw(benchmark::State &s) { RunDocument(s, Typical(), 300, true); }
void BM_WrappedThreeLineCellDraw(benchmark::State &s) { RunMarkup(s, Wrapped(), 200, 60, false, false); }
void BM_QTextDocument_WrappedThreeLineCellDraw(benchmark::State &s) { RunDocument(s, Wrapped(), 200, true); }

// One cell repainted.
void BM_TypicalCellDrawAgain(benchmark::State &s) { RunMarkup(s, kTypicalCell, 300, 20, false, false); }
void BM_QTextDocument_TypicalCellDrawKept(benchmark::State &s) { RunKeptDocument(s, kTypicalCell, 300); }
void BM_WrappedThreeLineCellDrawAgain(benchmark::State &s) { RunMarkup(s, kWrappedCell, 200, 60, false, false); }
void BM_QTextDocument_WrappedThreeLineCellDrawKept(benchmark::State &s) { RunKeptDocument(s, kWrappedCell, 200); }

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
BENCHMARK(BM_TypicalCellDrawAgain);
BENCHMARK(BM_QTextDocument_TypicalCellDrawKept);
BENCHMARK(BM_WrappedThreeLineCellDrawAgain);
BENCHMARK(BM_QTextDocument_WrappedThreeLineCellDrawKept);
BENCHMARK(BM_LongTextMeasure)->ArgsProduct({bench::Sizes({1, 10, 100}, 1)})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextMeasure)->ArgsProduct({bench::Sizes({10, 100}, 1)})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextDocument_LongTextMeasure)->ArgsProduct({bench::Sizes({1, 10, 100}, 1)})->Unit(benchmark::kMillisecond);
