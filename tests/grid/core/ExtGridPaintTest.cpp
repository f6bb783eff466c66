// The string grid's cell painting: the colour resolution as a table, the
// order of the painting events of one cell, the text step's draw flags,
// the sort glyph's place by alignment, the header gradients by hover,
// pressed and drop-down state, and the pixels of a few whole paint passes.

#include "grid/core/ExtStringGrid.h"

#include "platform/graphics/Canvas.h"

#include "tests/support/GridForm.h"

#include <QFontMetrics>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using grid::TExtStringGrid;
using platform::clNone;
using platform::TColor;
using platform::TGridDrawState;
using platform::TRect;

namespace {

// Opens the hover and pressed header state the mouse code sets.
class TPaintGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    using TExtStringGrid::FDropDownDown;
    using TExtStringGrid::FFixedCellPushed;
    using TExtStringGrid::FHoverFixedX;
    using TExtStringGrid::FHoverFixedY;
    using TExtStringGrid::FMouseDown;
    using TExtStringGrid::NCPaint;
};

// Text measured at 6 pixels a character and 10 a line, so places are sums.
class TFixedMetricsCanvas : public platform::TRecordingCanvas {
public:
    using TRecordingCanvas::TRecordingCanvas;
    // Text is measured as 6 × length by 10, so "Ab" is 12 wide and a line is 10 high. Every
    // position in the log can then be worked out by hand.
    platform::TSize TextExtent(const QString &text) const override
    {
        return platform::TSize(6 * int(text.size()), 10);
    }
};

// 8 columns of 50 and rows of 20, one fixed row and column, lines of 1.
struct TFixture {
    TFixture() : form(10)
    {
        // Grid lines of width 1 give the inner cell rectangles the header cases rely on, such as
        // (100,0)-(149,18) for header 2,0.
        form.grid->SetGridLineWidth(1);
        form.Show();
    }
    TPaintGrid &g() { return *form.grid; }
    // The calls one paint of the cell makes.
    QStringList Paint(int col, int row, TGridDrawState state = {})
    {
        // The image only backs the canvas; every drawing call PaintCell makes is recorded in
        // canvas.Log. The canvas takes the grid's font, and the cell is painted at its real
        // CellRect, so logged coordinates are grid coordinates.
        QImage image(400, 300, QImage::Format_RGB32);
        TFixedMetricsCanvas canvas(&image);
        canvas.Font = g().Font();
        g().PaintCell(canvas, col, row, g().CellRect(col, row), state);
        return canvas.Log;
    }
    testsupport::TGridForm<TPaintGrid> form;
};

// The flags of the first DrawText of Text in the log, -1 when none.
qint64 DrawTextFlags(const QStringList &log, const QString &text)
{
    // The expression captures the quoted text and the hex number after the last '$'.
    // DotMatchesEverything lets the text contain line breaks, as in "first\r\nsecond". Only an
    // exact text match counts, so "first" and "first\r\nsecond" are told apart.
    static const QRegularExpression re(QStringLiteral("^DrawText\\(\"(.*)\",[-0-9,]+,\\$([0-9a-f]+)\\)"),
                                       QRegularExpression::DotMatchesEverythingOption);
    for (const QString &line : log) {
        const QRegularExpressionMatch m = re.match(line);
        if (m.hasMatch() && m.captured(1) == text)
            return m.captured(2).toLongLong(nullptr, 16);
    }
    return -1;
}

bool Has(const QStringList &log, const QString &fragment)
{
    // A plain substring search over every logged call, for coordinates and colour fragments that
    // can appear anywhere in a line.
    for (const QString &line : log)
        if (line.contains(fragment))
            return true;
    return false;
}

// Colours are compared through ColorText, so a failure message shows both colours in the log's own
// notation.
QString ColorIs(TColor c) { return platform::ColorText(c); }

} // namespace

// ---- the colour resolution

struct TVisualRow {
    const char *name;
    // setup changes the grid before the lookup. select and print are passed to
    // GetVisualProperties. brush, fontColor and colorTo are the expected results, and selected and
    // fixed are the draw-state flags expected back.
    std::function<void(TPaintGrid &)> setup;
    int col, row;
    bool select, print;
    TColor brush, fontColor, colorTo;
    bool selected, fixed;
};

TEST(ExtGridPaint, VisualPropertiesTable)
{
    constexpr TColor Window = platform::clWindow;
    constexpr TColor Text = platform::clWindowText;
    constexpr TColor Fixed = 0xFFFFFF; // QLXGradientFrom of the XP look
    // Fixed cells expect clBtnFace as colorTo in its resolved RGB form, not as the system colour.
    const TColor BtnFace = platform::ColorToRGB(platform::clBtnFace);
    const std::vector<TVisualRow> rows = {
        {"a normal cell takes Color", [](TPaintGrid &) {}, 2, 5, false, false, Window, Text, clNone, false, false},
        {"a text cell's own colour", [](TPaintGrid &g) { g.SetColors(2, 5, 0x0000FF); }, 2, 5, false, false, 0x0000FF,
         Text, clNone, false, false},
        {"a fixed cell's own colour stays", [](TPaintGrid &g) { g.SetColors(2, 0, 0x0000FF); }, 2, 0, false, false,
         0x0000FF, Text, clNone, false, false},
        {"a check box's colour is no own colour",
         [](TPaintGrid &g) {
             g.SetColors(3, 0, 0x0000FF);
             // The colour is set first and the check box graphic after. The fixed cell then shows
             // the fixed colours, not 0x0000FF.
             g.CreateCellGraphic(3, 0)->SetCheckBox(true, false, false, grid::haLeft, grid::vaTop);
         },
         3, 0, false, false, Fixed, platform::clWindowText, BtnFace, false, true},
        {"a fixed cell with a property font colour shows FixedFont",
         [](TPaintGrid &g) { g.SetFontColors(2, 0, 0x00FF00); }, 2, 0, false, false, Fixed, platform::clWindowText,
         BtnFace, false, true},
        {"the first band row", [](TPaintGrid &g) {
             // With bands active, row 1 takes the primary colour and row 2 the secondary colour.
             g.Bands().SetActive(true);
             g.Bands().SetPrimaryColor(0x00FFFF);
             g.Bands().SetSecondaryColor(0xFFFF00);
         }, 2, 1, false, false, 0x00FFFF, Text, clNone, false, false},
        {"the second band row", [](TPaintGrid &g) {
             g.Bands().SetActive(true);
             g.Bands().SetPrimaryColor(0x00FFFF);
             g.Bands().SetSecondaryColor(0xFFFF00);
         }, 2, 2, false, false, 0xFFFF00, Text, clNone, false, false},
        {"bands of total length 0 are not used", [](TPaintGrid &g) {
             g.Bands().SetActive(true);
             g.Bands().SetPrimaryColor(0x00FFFF);
             // With both lengths 0 the band pattern has no length, so bands are skipped and the
             // cell keeps clWindow.
             g.Bands().SetPrimaryLength(0);
             g.Bands().SetSecondaryLength(0);
         }, 2, 1, false, false, Window, Text, clNone, false, false},
        {"a selected cell", [](TPaintGrid &) {}, 2, 2, true, false, 0xEACAB6, 0, clNone, true, false},
        {"selection colours only when asked", [](TPaintGrid &) {}, 2, 2, false, false, Window, Text, clNone, false,
         false},
        {"mixer factor 0 keeps the cell's colour", [](TPaintGrid &g) {
             g.SetColors(2, 2, 0x0000FF);
             g.SetSelectionColorMixer(true);
             g.SetSelectionColorMixerFactor(0);
         }, 2, 2, true, false, 0x0000FF, 0, clNone, true, false},
        {"mixer factor 50 mixes half and half", [](TPaintGrid &g) {
             // Worked numbers: each byte is the average of $EACAB6 and $0000FF. $EA / 2 = $75 and
             // $CA / 2 = $65, while ($B6 + $FF) / 2 = 437 / 2 = 218.5, which rounds to 219 = $DB.
             // The result is $7565DB.
             g.SetColors(2, 2, 0x0000FF);
             g.SetSelectionColorMixer(true);
             g.SetSelectionColorMixerFactor(50);
         }, 2, 2, true, false, 0x7565DB, 0, clNone, true, false},
        {"mixer factor 100 is the selection colour", [](TPaintGrid &g) {
             g.SetColors(2, 2, 0x0000FF);
             g.SetSelectionColorMixer(true);
             g.SetSelectionColorMixerFactor(100);
         }, 2, 2, true, false, 0xEACAB6, 0, clNone, true, false},
        {"without the mixer a coloured cell shows the selection colour", [](TPaintGrid &g) {
             // Without SetSelectionColorMixer, the cell's own colour is dropped entirely in favour
             // of the selection colour.
             g.SetColors(2, 2, 0x0000FF);
         }, 2, 2, true, false, 0xEACAB6, 0, clNone, true, false},
        {"selection gradient colours", [](TPaintGrid &g) { g.SetSelectionColorTo(0x123456); }, 2, 2, true, false,
         0xEACAB6, 0, 0x123456, true, false},
        {"printing takes no selection", [](TPaintGrid &) {}, 2, 2, true, true, Window, Text, clNone, false, false},
        {"the classic look keeps the fixed colour", [](TPaintGrid &g) { g.SetLook(grid::glClassic); }, 2, 0, false,
         false, platform::clBtnFace, Text, clNone, false, true},
        {"the gradient event has the last word on colours",
         [](TPaintGrid &g) {
             g.OnGetCellGradient = [](platform::TObject *, int, int, TColor &color, TColor &colorTo, TColor &, TColor &,
                                      grid::TCellGradientDirection &) {
                 // The event's colours come back unchanged, replacing both the window colour and
                 // the clNone end colour the cell would otherwise get.
                 color = 0x112233;
                 colorTo = 0x445566;
             };
         },
         2, 5, false, false, 0x112233, Text, 0x445566, false, false},
        {"a disabled grid paints in the disabled font colour", [](TPaintGrid &g) { g.setEnabled(false); }, 2, 5, false,
         false, Window, 0xC0C0C0, clNone, false, false},
    };
    for (const TVisualRow &row : rows) {
        // A new fixture per row keeps one row's setup out of the next. The selection spans columns
        // and rows 2..3, so among the cells used only 2,2 is inside it.
        TFixture f;
        f.g().SetSelection(platform::TGridRect{2, 2, 3, 3});
        row.setup(f.g());
        TGridDrawState state;
        platform::TBrush brush;
        platform::TFont font;
        // The outputs start at non-default values. An expected clNone therefore proves
        // GetVisualProperties wrote colorTo and did not just leave it.
        TColor colorTo = 1, mirror = 1, mirrorTo = 1;
        platform::TAlignment h = platform::taCenter;
        grid::TVAlignment v = grid::vtaBottom;
        bool wrap = false;
        grid::TCellGradientDirection gradient = grid::GradientHorizontal;
        f.g().GetVisualProperties(row.col, row.row, state, row.print, row.select, true, brush, colorTo, mirror, mirrorTo,
                                  font, h, v, wrap, gradient);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ColorIs(brush.Color), ColorIs(row.brush));
        EXPECT_EQ(ColorIs(font.Color()), ColorIs(row.fontColor));
        EXPECT_EQ(ColorIs(colorTo), ColorIs(row.colorTo));
        EXPECT_EQ(state.Contains(platform::gdSelected), row.selected);
        EXPECT_EQ(state.Contains(platform::gdFixed), row.fixed);
        // For fixed cells the whole font must equal FixedFont, not only its colour. That is why
        // the property-font-colour row still expects clWindowText.
        if (row.fixed) {
            EXPECT_EQ(font, f.g().FixedFont());
        }
    }
}

TEST(ExtGridPaint, AlignmentNumbersRightUnlessTheCellHasProperties)
{
    TFixture f;
    TPaintGrid &g = f.g();
    // AutoNumAlign right-aligns "12,5" only in a cell with no properties of its own. Column 3 has
    // a colour and so falls back to left. Column 4 has a colour and an explicit right alignment.
    // Column 5 is not a number.
    g.SetAutoNumAlign(true);
    g.SetCells(2, 2, QStringLiteral("12,5"));
    g.SetCells(3, 2, QStringLiteral("12,5"));
    g.SetColors(3, 2, 0x00FF00);
    g.SetCells(4, 2, QStringLiteral("12,5"));
    g.SetColors(4, 2, 0x00FF00);
    g.SetAlignments(4, 2, platform::taRightJustify);
    g.SetCells(5, 2, QStringLiteral("twelve"));
    platform::TAlignment h;
    grid::TVAlignment v;
    const platform::TAlignment expected[] = {platform::taRightJustify, platform::taLeftJustify,
                                             platform::taRightJustify, platform::taLeftJustify};
    for (int c = 2; c <= 5; ++c) {
        g.CalcCellAlignment(c, 2, h, v);
        EXPECT_EQ(h, expected[c - 2]) << "column " << c;
        EXPECT_EQ(v, grid::vtaTop);
    }
    // The event overrides both alignments, even for the number in 2,2.
    g.OnGetAlignment = [](platform::TObject *, int, int, platform::TAlignment &hAlign, grid::TVAlignment &vAlign) {
        hAlign = platform::taCenter;
        vAlign = grid::vtaCenter;
    };
    g.CalcCellAlignment(2, 2, h, v);
    EXPECT_EQ(h, platform::taCenter);
    EXPECT_EQ(v, grid::vtaCenter);
}

// ---- one painted cell

TEST(ExtGridPaint, TheEventsOfOnePaintedCellInOrder)
{
    TFixture f;
    TPaintGrid &g = f.g();
    // "12" is numeric, which brings FloatFormat into the sequence. The border handler includes
    // cbTop, giving the cell a border before BorderProp is asked.
    g.SetCells(2, 5, QStringLiteral("12"));
    QStringList events;
    g.OnGetCellColor = [&](platform::TObject *, int, int, TGridDrawState, platform::TBrush &, platform::TFont &) {
        events << QStringLiteral("Color");
    };
    g.OnGetCellGradient = [&](platform::TObject *, int, int, TColor &, TColor &, TColor &, TColor &,
                              grid::TCellGradientDirection &) { events << QStringLiteral("Gradient"); };
    g.OnGetWordWrap = [&](platform::TObject *, int, int, bool &) { events << QStringLiteral("WordWrap"); };
    g.OnGetAlignment = [&](platform::TObject *, int, int, platform::TAlignment &, grid::TVAlignment &) {
        events << QStringLiteral("Alignment");
    };
    g.OnGetFloatFormat = [&](platform::TObject *, int, int, bool &, QString &) { events << QStringLiteral("FloatFormat"); };
    g.OnCustomCellBkgDraw = [&](platform::TObject *, platform::TCanvas &, int, int, TGridDrawState, const TRect &,
                                bool printing) {
        EXPECT_FALSE(printing);
        events << QStringLiteral("BkgDraw");
    };
    g.OnGetCellBorder = [&](platform::TObject *, int, int, platform::TPen &, grid::TCellBorders &borders) {
        borders.Include(grid::cbTop);
        events << QStringLiteral("Border");
    };
    g.OnGetCellBorderProp = [&](platform::TObject *, int, int, platform::TPen &, platform::TPen &, platform::TPen &,
                                platform::TPen &) { events << QStringLiteral("BorderProp"); };
    // DrawCell must receive the same cell that is being painted.
    g.OnDrawCell = [&](platform::TObject *, int col, int row, const TRect &, TGridDrawState) {
        EXPECT_EQ(col, 2);
        EXPECT_EQ(row, 5);
        events << QStringLiteral("DrawCell");
    };
    g.OnCustomCellDraw = [&](platform::TObject *, platform::TCanvas &, int, int, TGridDrawState, const TRect &, bool) {
        events << QStringLiteral("CustomCellDraw");
    };
    f.Paint(2, 5);
    // The frame asks for the cell's colours once, the content again.
    EXPECT_EQ(events.join(u' '), QStringLiteral("Color Gradient WordWrap Alignment Color Gradient WordWrap Alignment "
                                                "FloatFormat BkgDraw Border BorderProp DrawCell CustomCellDraw"));
    // The number format is asked only for numbers, only with the event.
    events.clear();
    // The text is no longer numeric, so FloatFormat must be absent even though its event is still
    // set.
    g.SetCells(2, 5, QStringLiteral("twelve"));
    f.Paint(2, 5);
    EXPECT_FALSE(events.contains(QStringLiteral("FloatFormat")));
}

TEST(ExtGridPaint, DrawFlagsOfTheTextStep)
{
    using namespace platform;
    TFixture f;
    TPaintGrid &g = f.g();
    // With word wrap off the text is drawn with DT_SINGLELINE. DT_NOPREFIX makes DrawText print
    // '&' literally instead of treating it as an underline marker.
    g.SetWordWrap(false);
    g.SetCells(2, 5, QStringLiteral("A&B"));
    const qint64 amp = DrawTextFlags(f.Paint(2, 5), QStringLiteral("A&B"));
    ASSERT_GE(amp, 0);
    EXPECT_TRUE(amp & DT_NOPREFIX) << "an ampersand shows as it is";
    EXPECT_TRUE(amp & DT_SINGLELINE);
    EXPECT_FALSE(amp & DT_END_ELLIPSIS);

    // The stored text holds a CR LF, but without multi-line cells only the part before the break
    // reaches DrawText.
    g.SetCells(2, 5, QStringLiteral("first\r\nsecond"));
    QStringList log = f.Paint(2, 5);
    EXPECT_GE(DrawTextFlags(log, QStringLiteral("first")), 0);
    EXPECT_FALSE(Has(log, QStringLiteral("second"))) << "text after the break stays stored, not drawn";
    // With multi-line cells, the whole string goes to a single DrawText with DT_WORDBREAK instead.
    g.SetMultilinecells(true);
    const qint64 multi = DrawTextFlags(f.Paint(2, 5), QStringLiteral("first\r\nsecond"));
    ASSERT_GE(multi, 0);
    EXPECT_TRUE(multi & DT_WORDBREAK);
    EXPECT_FALSE(multi & DT_SINGLELINE);
    g.SetMultilinecells(false);

    // EnhTextSize adds DT_END_ELLIPSIS to single-line text. With word wrap and the taller row,
    // DT_WORDBREAK joins it.
    g.SetEnhTextSize(true);
    g.SetCells(2, 5, QStringLiteral("a long text"));
    EXPECT_TRUE(DrawTextFlags(f.Paint(2, 5), QStringLiteral("a long text")) & DT_END_ELLIPSIS);
    g.SetWordWrap(true);
    g.SetRowHeights(5, 40); // room for two lines
    const qint64 wrapped = DrawTextFlags(f.Paint(2, 5), QStringLiteral("a long text"));
    EXPECT_TRUE(wrapped & DT_WORDBREAK);
    EXPECT_TRUE(wrapped & DT_END_ELLIPSIS) << "word wrap without multi-line cells cuts with an ellipsis";

    // OnDrawCell with NoDefaultDraw: no text, but background and borders.
    g.SetColors(2, 5, 0x00FF00);
    // An empty OnDrawCell handler is enough to exercise NoDefaultDraw. The border handler adds a
    // bottom line in pen colour $0000FF.
    g.OnDrawCell = [](platform::TObject *, int, int, const TRect &, TGridDrawState) {};
    g.OnGetCellBorder = [](platform::TObject *, int, int, TPen &pen, grid::TCellBorders &borders) {
        pen.Color = 0x0000FF;
        borders.Include(grid::cbBottom);
    };
    log = f.Paint(2, 5);
    EXPECT_GE(DrawTextFlags(log, QStringLiteral("a long text")), 0) << "drawn while NoDefaultDraw is off";
    // With NoDefaultDraw on, the text is no longer drawn, yet the cell colour still fills the
    // background and the bottom border is still drawn with its pen.
    g.SetNoDefaultDraw(true);
    log = f.Paint(2, 5);
    EXPECT_LT(DrawTextFlags(log, QStringLiteral("a long text")), 0);
    EXPECT_TRUE(Has(log, QStringLiteral("brush=$0000FF00"))) << log.join(u'\n').toStdString();
    EXPECT_TRUE(Has(log, QStringLiteral("pen=$000000FF"))) << "the border";
}

// Word wrap in a cell too low for a second line: the text stays on one
// line, cut with an ellipsis with EnhTextSize and clipped without, and
// nothing of it shows along the cell's lower edge.
TEST(ExtGridPaint, AWrappedTextInACellTooLowForTwoLinesStaysOnOneLine)
{
    using namespace platform;
    TFixture f;
    TPaintGrid &g = f.g();
    g.SetWordWrap(true);
    const QString text = QStringLiteral("a long text that wraps");
    g.SetCells(2, 5, text);
    struct TRow {
        int height;     // of row 5; its text rectangle is four pixels less
        bool enh;       // EnhTextSize
        qint64 set;     // flags the text is drawn with
        qint64 notSet;  // and without
    };
    // Worked numbers: a 23 row leaves a 19-pixel text rectangle, under the 20 that two 10-pixel
    // lines need. The text stays DT_SINGLELINE with no word break, and the ellipsis comes only
    // from EnhTextSize. A 24 row leaves exactly 20, so the text wraps.
    const TRow rows[] = {
        {23, false, DT_SINGLELINE, DT_WORDBREAK | DT_END_ELLIPSIS},
        {23, true, DT_SINGLELINE | DT_END_ELLIPSIS, DT_WORDBREAK},
        {24, false, DT_WORDBREAK, DT_SINGLELINE},
        {24, true, DT_WORDBREAK | DT_END_ELLIPSIS, DT_SINGLELINE},
    };
    for (const TRow &r : rows) {
        SCOPED_TRACE(std::to_string(r.height) + (r.enh ? " with EnhTextSize" : ""));
        g.SetRowHeights(5, r.height);
        g.SetEnhTextSize(r.enh);
        const qint64 flags = DrawTextFlags(f.Paint(2, 5), text);
        ASSERT_GE(flags, 0);
        EXPECT_EQ(flags & r.set, r.set);
        EXPECT_EQ(flags & r.notSet, 0);
    }

    // On screen, with the grid's own font: one line, and the lower part of
    // the cell holds only its background.
    g.SetEnhTextSize(false);
    // The row is 22 high with the real font. The assert confirms the cell cannot hold two lines,
    // so the ink check below cannot pass merely because the row is tall.
    g.SetRowHeights(5, 22);
    g.SetCells(2, 5, QStringLiteral("Wrapping Wrapping Wrapping Wrapping"));
    QCoreApplication::processEvents();
    const QImage image = g.grab().toImage();
    const TRect cell = g.CellRect(2, 5);
    const int lineHeight = QFontMetrics(g.Font().ToQFont()).height();
    ASSERT_LT(cell.Height() - 4, 2 * lineHeight) << "the row holds one line";
    const int lineBottom = cell.Top + 2 + lineHeight; // the text starts two pixels down
    // The background is sampled near the lower right corner inside the grid lines, where only
    // background is expected.
    const QColor background = image.pixelColor(cell.Right - 2, cell.Bottom - 2);
    int inked = 0;
    // The last pixel row and column of the cell are left out of the scan, because they hold the
    // grid line.
    for (int y = cell.Top; y < cell.Bottom - 1; ++y)
        for (int x = cell.Left; x < cell.Right - 1; ++x)
            if (image.pixelColor(x, y) != background) {
                ++inked;
                EXPECT_LT(y, lineBottom) << "ink below the first line at " << x << "," << y;
                if (y >= lineBottom)
                    y = cell.Bottom; // one report is enough
            }
    EXPECT_GT(inked, 20) << "the first line is drawn";
}

TEST(ExtGridPaint, UnfocusedSelectionWithoutSelectionColourShowsHighlight)
{
    TFixture f;
    TPaintGrid &g = f.g();
    // With SelectionColor clNone, the lookup must keep gdSelected in the state, and PaintCellFull
    // must fill the cell with clHighlight.
    g.SetSelectionColor(clNone);
    g.SetCells(2, 5, QStringLiteral("x"));
    // The frame fills with the state it was given; the content sees the
    // selected, unfocused state.
    const QStringList log = f.Paint(2, 5, TGridDrawState{platform::gdSelected});
    EXPECT_TRUE(Has(log, QStringLiteral("DrawText(\"x\"")));
    platform::TBrush brush;
    platform::TFont font;
    TColor a, b, c;
    platform::TAlignment h;
    grid::TVAlignment v;
    bool w;
    grid::TCellGradientDirection d;
    TGridDrawState state{platform::gdSelected};
    g.GetVisualProperties(2, 5, state, false, false, true, brush, a, b, c, font, h, v, w, d);
    EXPECT_TRUE(state.Contains(platform::gdSelected));
    // What PaintCellFull makes of it: the highlight colour under the text.
    QImage image(400, 300, QImage::Format_RGB32);
    platform::TRecordingCanvas canvas(&image);
    // The rectangle is cell 2,5 (100,100)-(150,120) taken one pixel in on each side.
    g.PaintCellFull(canvas, 2, 5, TRect(101, 101, 149, 119), TGridDrawState{platform::gdSelected});
    EXPECT_EQ(platform::ColorToRGB(canvas.Brush.Color), platform::ColorToRGB(platform::clHighlight));
}

// ---- headers

TEST(ExtGridPaint, SortGlyphPlaceByAlignment)
{
    struct Row {
        platform::TAlignment align;
        int x;
    };
    // Header (2,0) covers (100,0)-(150,20); inside its lines (100,0)-(149,18).
    // "Ab" measures 12: left 100 + 12 + 10, right 149 - 12 - 10, centre 100 + 8.
    for (const Row &row : {Row{platform::taLeftJustify, 122}, Row{platform::taRightJustify, 127},
                           Row{platform::taCenter, 108}}) {
        TFixture f;
        TPaintGrid &g = f.g();
        g.SetCells(2, 0, QStringLiteral("Ab"));
        g.SortSettings().SetShow(true);
        g.SortSettings().SetColumn(2);
        g.OnGetAlignment = [&](platform::TObject *, int, int, platform::TAlignment &hAlign, grid::TVAlignment &) {
            hAlign = row.align;
        };
        const QStringList log = f.Paint(2, 0);
        // Ascending: white from (X - 4, Y + 4) to (X + 4, Y + 4); Y = top + 8.
        EXPECT_TRUE(log.contains(QStringLiteral("MoveTo(%1,12)").arg(row.x - 4))) << row.align;
        EXPECT_TRUE(Has(log, QStringLiteral("LineTo(%1,12) pen=$00FFFFFF").arg(row.x + 4))) << row.align;
    }
}

TEST(ExtGridPaint, SortGlyphDirectionAndIndexNumber)
{
    TFixture f;
    TPaintGrid &g = f.g();
    g.SetCells(2, 0, QStringLiteral("Ab"));
    g.SetCells(3, 0, QStringLiteral("Cd"));
    g.SortSettings().SetShow(true);
    g.SortSettings().SetColumn(2);
    g.SortSettings().SetDirection(grid::sdDescending);
    // X is 122 here, as the index polygon 115..129 around 122 shows. Descending starts at X + 4 =
    // 126 on the top row, y 4.
    QStringList log = f.Paint(2, 0);
    EXPECT_TRUE(log.contains(QStringLiteral("MoveTo(126,4)"))) << "descending starts top right";
    g.SortSettings().SetIndexShow(true);
    // Column 3 is added first, so column 2 is sort index 2 and its glyph draws "2" at 120,4 over a
    // filled triangle.
    g.SortIndexes().AddIndex(3, true);
    g.SortIndexes().AddIndex(2, false);
    log = f.Paint(2, 0);
    EXPECT_TRUE(Has(log, QStringLiteral("TextOut(120,4,\"2\")"))) << log.join(u'\n').toStdString();
    EXPECT_TRUE(Has(log, QStringLiteral("Polygon(115,3 129,3 122,16) pen=$00000000 brush=$0000FFFF")));
}

TEST(ExtGridPaint, HeaderGradientsByHoverPressedAndDropDown)
{
    TFixture f;
    TPaintGrid &g = f.g();
    grid::TControlLook &cl = g.ControlLook();
    // Hover and down each get their own from, to and border colours, so the log shows which set a
    // paint used.
    cl.SetFixedGradientHoverFrom(0x0000A0);
    cl.SetFixedGradientHoverTo(0x0000B0);
    cl.SetFixedGradientHoverBorder(0x0000C0);
    cl.SetFixedGradientDownFrom(0x00A000);
    cl.SetFixedGradientDownTo(0x00B000);
    cl.SetFixedGradientDownBorder(0x00C000);
    g.SetHoverFixedCells(grid::hfAll);
    // A gradient over the columns Left .. Right - 1 of the header, its top
    // row in the colour.
    const auto band = [](TColor c, int left, int right) {
        // A band matches FillStripes from left to right over rows 0..19 whose first row is in
        // colour c.
        return QStringLiteral("FillStripes(%1,0,%2,19) rows=%3*").arg(left).arg(right).arg(ColorIs(c));
    };
    // Not hovered: no hover colours.
    QStringList log = f.Paint(3, 0);
    EXPECT_FALSE(Has(log, ColorIs(0x0000A0)));
    // Hovered: the hover gradient framed in the hover border; the header
    // (150,0)-(199,18) grows a pixel at the bottom.
    g.FHoverFixedX = 3;
    g.FHoverFixedY = 0;
    log = f.Paint(3, 0);
    EXPECT_TRUE(Has(log, band(0x0000A0, 150, 199))) << log.join(u'\n').toStdString();
    EXPECT_TRUE(Has(log, QStringLiteral("FrameRect(150,0,199,19) brush=%1").arg(ColorIs(0x0000C0))));
    // Pressed: the down gradient.
    g.FFixedCellPushed = true;
    log = f.Paint(3, 0);
    EXPECT_TRUE(Has(log, band(0x00A000, 150, 199)));
    EXPECT_TRUE(Has(log, QStringLiteral("FrameRect(150,0,199,19) brush=%1").arg(ColorIs(0x00C000))));
    // With the drop-down button: the text part pressed, the button hovered,
    // a line at right - 16 in the down border and the arrow.
    cl.SetFixedDropDownButton(true);
    // With the drop-down button the header splits at 199 - 16 = 183: the text part covers 150..183
    // and the button 183..199. The arrow spans 188..194 with its tip at 191, the button's middle.
    log = f.Paint(3, 0);
    EXPECT_TRUE(Has(log, band(0x00A000, 150, 183)));
    EXPECT_TRUE(Has(log, band(0x0000A0, 183, 199)));
    EXPECT_TRUE(Has(log, QStringLiteral("LineTo(183,18) pen=%1").arg(ColorIs(0x00C000))));
    EXPECT_TRUE(Has(log, QStringLiteral("Polygon(188,8 194,8 191,11)")));
    // The button itself held: the other way round.
    g.FDropDownDown = true;
    // FDropDownDown swaps the colours of the two parts: the text part takes hover and the button
    // takes down.
    log = f.Paint(3, 0);
    EXPECT_TRUE(Has(log, band(0x0000A0, 150, 183)));
    EXPECT_TRUE(Has(log, band(0x00A000, 183, 199)));
    // A header that may not show the button is pressed whole.
    g.OnCanShowFixedDropDown = [](platform::TObject *, int, bool &allow) { allow = false; };
    log = f.Paint(3, 0);
    EXPECT_TRUE(Has(log, band(0x00A000, 150, 199)));
}

TEST(ExtGridPaint, FlatXPHeadersKeepTheBaseFillAndNoEdges)
{
    TFixture f;
    TPaintGrid &g = f.g();
    g.SetFlat(true);
    // The two logs come from the same cell and differ only in Flat.
    const QStringList flat = f.Paint(3, 0);
    g.SetFlat(false);
    const QStringList raised = f.Paint(3, 0);
    // The etched white line of the raised XP look (the gradient's first
    // band is white too, so only a line counts).
    const auto whiteLine = [](const QStringList &log) {
        for (const QString &line : log)
            if (line.startsWith(u"LineTo") && line.endsWith(u"pen=$00FFFFFF"))
                return true;
        return false;
    };
    EXPECT_FALSE(whiteLine(flat)) << flat.join(u'\n').toStdString();
    EXPECT_TRUE(whiteLine(raised)) << raised.join(u'\n').toStdString();
}

TEST(ExtGridPaint, SortedHeaderColourOnlyWhenSet)
{
    TFixture f;
    TPaintGrid &g = f.g();
    g.SortSettings().SetColumn(2);
    QStringList log = f.Paint(2, 0);
    // Column 2 is the sort column, but without a header colour nothing in the log uses 0x00A0A0.
    EXPECT_FALSE(Has(log, ColorIs(0x00A0A0)));
    g.SortSettings().SetHeaderColor(0x00A0A0);
    log = f.Paint(2, 0);
    EXPECT_TRUE(Has(log, QStringLiteral("pen=%1 brush=%1").arg(ColorIs(0x00A0A0))));
}

// ---- the window

TEST(ExtGridPaint, ASizingLineDrawnTwiceLeavesTheGridAsItWas)
{
    TFixture f;
    TPaintGrid &g = f.g();
    const QImage before = g.grab().toImage();
    g.DrawColSizingLine(120);
    g.DrawRowSizingLine(70);
    const QImage lined = g.grab().toImage();
    EXPECT_NE(lined, before);
    // The lines are dotted and invert what is under them.
    const QImage scaled = lined.scaled(g.size());
    int changed = 0;
    for (int y = 0; y < g.height(); ++y)
        changed += scaled.pixel(120, y) != before.scaled(g.size()).pixel(120, y);
    EXPECT_GT(changed, 20);
    EXPECT_LT(changed, g.height());
    // Drawing the same two lines again must restore the grab exactly, because each draw inverts
    // the same pixels.
    g.DrawColSizingLine(120);
    g.DrawRowSizingLine(70);
    EXPECT_EQ(g.grab().toImage(), before);
}

TEST(ExtGridPaint, TheColouredBorderOnlyForItsLooksAndNotWhileLocked)
{
    TFixture f;
    TPaintGrid &g = f.g();
    g.SetBorderStyle(platform::bsSingle);
    g.SetBorderColor(0x00A000);
    // NCPaint records the non-client frame into a log. The lambda reports whether any call drew
    // with the border colour as its pen.
    const auto border = [&g] {
        QImage image(g.size(), QImage::Format_RGB32);
        platform::TRecordingCanvas canvas(&image);
        g.NCPaint(canvas);
        return Has(canvas.Log, QStringLiteral("pen=%1").arg(ColorIs(0x00A000)));
    };
    struct Row {
        const char *name;
        grid::TGridLook look;
        bool flat, locked, expected;
    };
    // Only the XP and soft looks, when not flat and not inside BeginUpdate, draw the coloured
    // border.
    for (const Row &r : {Row{"XP", grid::glXP, false, false, true}, Row{"soft", grid::glSoft, false, false, true},
                         Row{"standard", grid::glStandard, false, false, false},
                         Row{"classic", grid::glClassic, false, false, false},
                         Row{"flat XP", grid::glXP, true, false, false},
                         Row{"XP while updates are locked", grid::glXP, false, true, false}}) {
        SCOPED_TRACE(r.name);
        g.SetLook(r.look);
        g.SetBorderColor(0x00A000);
        g.SetFlat(r.flat);
        if (r.locked)
            g.BeginUpdate();
        EXPECT_EQ(border(), r.expected);
        // A locked row ends with EndUpdate, so the next row starts with an unlocked grid.
        if (r.locked)
            g.EndUpdate();
    }
}
