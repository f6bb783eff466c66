// Text the canvas keeps shaped against QPainter::drawText: a table of
// texts (plain, accented, other scripts, too wide for their rectangle,
// with marks and tabs that drawText treats apart, wrapped onto lines),
// fonts, alignments, clipping, smooth and hard edges, on the canvas's own painter and on a
// shifted paint event's painter, pixel for pixel.

#include "platform/graphics/Canvas.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <memory>

using namespace platform;

namespace {

// Qt's flags for the DrawText flags this table uses.
int QtFlags(unsigned flags)
{
    // DT_CENTER wins over DT_RIGHT, and left is the default.
    int q = (flags & DT_CENTER) ? Qt::AlignHCenter : (flags & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    // Vertical centring and bottom alignment map only for single-line text; any other text sits at
    // the top.
    if ((flags & DT_SINGLELINE) && (flags & DT_VCENTER))
        q |= Qt::AlignVCenter;
    else if ((flags & DT_SINGLELINE) && (flags & DT_BOTTOM))
        q |= Qt::AlignBottom;
    else
        q |= Qt::AlignTop;
    // Single line wins over word wrap.
    if (flags & DT_SINGLELINE)
        q |= Qt::TextSingleLine;
    else if (flags & DT_WORDBREAK)
        q |= Qt::TextWordWrap;
    // Mnemonics are shown unless DT_NOPREFIX is set; DT_HIDEPREFIX has no mapping here, and no
    // case below passes it.
    if (!(flags & DT_NOPREFIX))
        q |= Qt::TextShowMnemonic;
    if (flags & DT_NOCLIP)
        q |= Qt::TextDontClip;
    if (flags & DT_EXPANDTABS)
        q |= Qt::TextExpandTabs;
    return q;
}

// What drawText draws with the canvas's painter set-up.
QImage DrawnByQt(bool paintEvent, bool smooth, const TFont &font, const QString &text, const TRect &rect, int qflags)
{
    // Same size and format as TSurface's image, so the two images can be compared with ==.
    QImage image(90, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter q(&image);
    // The paint-event case shifts by (4,3) just as TSurface does.
    if (paintEvent)
        q.translate(4, 3);
    q.setRenderHint(QPainter::TextAntialiasing, smooth);
    QFont f = font.ToQFont();
    // Hard edges turn off both the text antialiasing hint and the font's antialiasing.
    if (!smooth)
        f.setStyleStrategy(QFont::NoAntialias);
    q.setFont(f);
    q.setPen(Qt::black);
    q.drawText(ToQRect(rect), qflags, text);
    q.end();
    return image;
}

// Either a canvas made on the image itself, or a canvas begun on an outside painter translated by
// (4,3), as a paint event's painter would be.
struct TSurface {
    QImage image{90, 40, QImage::Format_RGB32};
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<TCanvas> canvas;
    explicit TSurface(bool paintEvent)
    {
        image.fill(Qt::white);
        if (paintEvent) {
            painter = std::make_unique<QPainter>(&image);
            painter->translate(4, 3);
            canvas = std::make_unique<TCanvas>();
            // BeginPaint puts the canvas onto the outside painter, which keeps its translation.
            canvas->BeginPaint(painter.get());
        } else {
            canvas = std::make_unique<TCanvas>(&image);
        }
    }
    // Ends painting, then destroys the canvas before the painter, so all drawing is finished
    // before the image is returned.
    QImage Done()
    {
        canvas->EndPaint();
        canvas.reset();
        painter.reset();
        return image;
    }
};

} // namespace

TEST(CanvasText, KeptShapesDrawWhatDrawTextDraws)
{
    testsupport::App();
    // Plain, punctuated and non-ASCII UTF-8 texts, a text too wide for every rect, leading and
    // trailing blanks, ampersands, a tab, letter pairs like fi and AV, and long texts that wrap.
    const QString texts[] = {QStringLiteral("Name 123"),
                             QStringLiteral("1,234.56"),
                             QString::fromUtf8("\xc3\x85ngstr\xc3\xb6m na\xc3\xafve"),
                             QStringLiteral("x"),
                             QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMM"),
                             QStringLiteral("  leading blanks"),
                             QStringLiteral("trailing blank "),
                             QStringLiteral("word and three blanks   "),
                             QStringLiteral("a&b && c"),
                             QStringLiteral("tab\there"),
                             QString::fromUtf8("\xd7\xa2\xd7\x91\xd7\xa8\xd7\x99\xd7\xaa 12"),
                             QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac abc"),
                             QStringLiteral("fi ffl Wave AV"),
                             QStringLiteral("a longer text that  wraps onto several lines"),
                             QStringLiteral("Averyveryverylongwordwithoutbreaks and more")};
    const TFont fonts[] = {TFont(QStringLiteral("DejaVu Sans"), 8), TFont(QStringLiteral("DejaVu Sans"), 9, fsBold),
                           TFont(QStringLiteral("DejaVu Serif"), 12, fsItalic),
                           TFont(QStringLiteral("DejaVu Sans"), 9, fsUnderline)};
    // A wide rect, a small 10 by 10 one, and a tall one.
    const TRect rects[] = {TRect(3, 2, 80, 22), TRect(2, 2, 12, 12), TRect(1, 1, 60, 39)};
    const unsigned aligns[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    // Single line centred, at the bottom and at the top, multi-line, and wrapped with and without
    // DT_VCENTER; QtFlags puts wrapped text at the top either way.
    const unsigned verticals[] = {DT_SINGLELINE | DT_VCENTER, DT_SINGLELINE | DT_BOTTOM, DT_SINGLELINE, 0,
                                  DT_WORDBREAK, DT_WORDBREAK | DT_VCENTER};
    int compared = 0;
    int blank = 0;
    QImage white(90, 40, QImage::Format_RGB32);
    white.fill(Qt::white);
    // 2×2×4×15×3×3×6×3 gives 38880 cases, each drawn twice and compared pixel for pixel.
    for (bool paintEvent : {false, true})
        for (bool smooth : {true, false})
            for (const TFont &font : fonts)
                for (const QString &text : texts)
                    for (const TRect &rect : rects)
                        for (unsigned align : aligns)
                            for (unsigned vertical : verticals)
                                for (unsigned extra : {0u, unsigned(DT_NOPREFIX | DT_EXPANDTABS), unsigned(DT_NOCLIP)}) {
                                    // The extras test prefix handling, expanded tabs, and drawing
                                    // past the rect.
                                    const unsigned flags = align | vertical | extra;
                                    const QImage expected =
                                        DrawnByQt(paintEvent, smooth, font, text, rect, QtFlags(flags));
                                    // The canvas.
                                    TSurface ours(paintEvent);
                                    ours.canvas->TextAntialiasing = smooth;
                                    ours.canvas->Font = font;
                                    ours.canvas->Font.SetColor(clBlack);
                                    ours.canvas->Brush.Style = bsClear;
                                    // DrawText takes the rect by reference, so it gets a copy.
                                    TRect r1 = rect;
                                    ours.canvas->DrawText(text, r1, flags);
                                    const QImage once = ours.Done();
                                    // ASSERT stops at the first mismatch and spells out that case.
                                    ASSERT_TRUE(once == expected)
                                        << text.toStdString() << ", flags " << std::hex << flags << std::dec
                                        << ", rect " << rect.Left << "," << rect.Top << "," << rect.Right << ","
                                        << rect.Bottom << (paintEvent ? ", paint event" : "")
                                        << (smooth ? "" : ", hard edges") << ", " << font.Name().toStdString();
                                    ++compared;
                                    // Counts cases where drawText itself drew nothing.
                                    blank += expected == white;
                                }
    EXPECT_GT(compared, 0);
    // Fewer than a tenth may be blank, so the comparisons are not mostly between empty images.
    EXPECT_LT(blank, compared / 10) << "most cases draw some text";
}

// Texts drawn one after another each in its colour, a colour seen before
// again and no colour (drawn black, as a painter given an invalid colour
// draws): each as drawText draws it in that colour.
TEST(CanvasText, EachTextInItsOwnColourOneAfterAnother)
{
    testsupport::App();
    const TFont font(QStringLiteral("DejaVu Sans"), 9, fsBold);
    const QString text = QStringLiteral("Name 123");
    const TRect rect(3, 2, 80, 22);
    const unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    QImage image(90, 40, QImage::Format_RGB32);
    TCanvas canvas(&image);
    canvas.Font = font;
    canvas.TextAntialiasing = true;
    canvas.Brush.Style = bsClear;
    int index = 0;
    // clRed and clBlue come back after other colours, and clNone must draw black.
    for (TColor color : {clRed, clBlue, clRed, clNone, TColor(0x123456), clBlue}) {
        image.fill(Qt::white);
        canvas.Font.SetColor(color);
        TRect r = rect;
        canvas.DrawText(text, r, flags);
        // Released before the image is compared and refilled for the next text.
        canvas.Release();

        QImage expected(90, 40, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter q(&expected);
        q.setRenderHint(QPainter::TextAntialiasing, true);
        q.setFont(font.ToQFont());
        // The reference draws clNone in black and every other colour as itself.
        q.setPen(color == clNone ? QColor(Qt::black) : ColorToQColor(color));
        q.drawText(ToQRect(rect), QtFlags(flags), text);
        q.end();
        EXPECT_TRUE(image == expected) << "text " << index << ", colour " << std::hex << color;
        ++index;
    }
}

// Drawing a text on a paint event's painter leaves the painter's font,
// pen, brush, hints and clip as they were, whichever way the text is drawn
// (kept shapes clipped or not, an underlined font drawn by Qt, a filled
// background).
TEST(CanvasText, ThePaintersToolsStayAsTheyWere)
{
    testsupport::App();
    struct Row {
        const char *what;
        QString text;
        TFont font;
        TBrushStyle brush;
        bool smooth;
    } rows[] = {
        {"kept shapes", QStringLiteral("Name 123"), TFont(QStringLiteral("DejaVu Sans"), 9), bsClear, true},
        {"clipped", QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMM"), TFont(QStringLiteral("DejaVu Sans"), 9), bsClear,
         false},
        {"underlined", QStringLiteral("Name 123"), TFont(QStringLiteral("DejaVu Sans"), 9, fsUnderline), bsClear,
         true},
        {"filled", QStringLiteral("Name 123"), TFont(QStringLiteral("DejaVu Serif"), 12, fsItalic), bsSolid, false},
    };
    for (const Row &row : rows) {
        QImage image(90, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        // An outside painter with its own translation, clip, font, pen, brush and opposite text
        // antialiasing, so anything the canvas leaves changed shows up.
        QPainter painter(&image);
        painter.translate(4, 3);
        painter.setClipRect(QRect(0, 0, 70, 30));
        const QFont font(QStringLiteral("DejaVu Serif"), 15, QFont::Bold);
        painter.setFont(font);
        const QPen pen(QColor(0x12, 0x34, 0x56), 3, Qt::DashLine);
        painter.setPen(pen);
        const QBrush brush(QColor(0x65, 0x43, 0x21), Qt::Dense4Pattern);
        painter.setBrush(brush);
        // The hint is set opposite to the canvas's TextAntialiasing, so a leftover hint would be
        // caught.
        painter.setRenderHint(QPainter::TextAntialiasing, !row.smooth);
        // Saved before drawing, for comparison afterwards.
        const QFont before = painter.font();
        const QPainter::RenderHints hints = painter.renderHints();
        const QRegion clip = painter.clipRegion();
        {
            // The canvas lives in its own scope, so its destructor also runs before the painter is
            // checked.
            TCanvas canvas;
            canvas.BeginPaint(&painter);
            canvas.TextAntialiasing = row.smooth;
            canvas.Font = row.font;
            canvas.Font.SetColor(clRed);
            canvas.Brush.Style = row.brush;
            canvas.Brush.Color = clYellow;
            TRect r(3, 2, 60, 22);
            // Every row draws the same single centred line with DT_EXTERNALLEADING, varying only
            // text, font, brush and smoothing.
            canvas.DrawText(row.text, r, DT_SINGLELINE | DT_VCENTER | DT_EXTERNALLEADING);
            canvas.EndPaint();
        }
        EXPECT_EQ(painter.font(), before) << row.what;
        EXPECT_EQ(painter.font().pointSize(), 15) << row.what;
        EXPECT_EQ(painter.pen(), pen) << row.what;
        EXPECT_EQ(painter.brush(), brush) << row.what;
        EXPECT_EQ(painter.renderHints(), hints) << row.what;
        EXPECT_EQ(painter.clipRegion(), clip) << row.what;
        // The (4,3) translation must be unchanged too.
        EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(4, 3)) << row.what;
        painter.end();
        QImage white(90, 40, QImage::Format_RGB32);
        white.fill(Qt::white);
        // Something must be drawn, so the unchanged tools cannot come from DrawText doing nothing.
        EXPECT_NE(image, white) << row.what << ": something is drawn";
    }
}
