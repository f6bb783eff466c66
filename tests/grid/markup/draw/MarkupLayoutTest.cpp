// Layout, drawing and hit testing of markup text with fixed metrics: each
// character 6 pixels wide, each line 10 pixels high. The working rectangle
// starts one pixel right of the given one.

#include "grid/markup/draw/MarkupObjects.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include "platform/core/FormatSettings.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/TestApp.h"
#include "MarkupTestCanvas.h"
#include "PictureBytes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/graphics/ImageList.h"
#include "tests/support/QtPrinters.h"

using namespace grid;
using platform::TRect;
using testsupport::TMarkupTestCanvas;

namespace {

// The fixture holds one logging canvas and one input/output pair that each test reuses. Setting an
// odd pen, a wide pen width and a cyan brush lets CanvasKeepsItsPenBrushAndFont see any change.
// The 61-wide rectangle gives a 60-pixel working width, which is ten 6-pixel characters.
class MarkupLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::App();
        canvas.Font = platform::TFont(QStringLiteral("DejaVu Sans"), 9, 0, platform::clBlack);
        canvas.Pen.Color = 0x123456;
        canvas.Pen.Width = 3;
        canvas.Brush.Color = 0x00FFFF;
        in.Rect = TRect(0, 0, 61, 100);
    }

    // Draw clears the output and the log first, so assertions see only this run. It returns
    // DrawMarkupText's result, which the tests check as true when a live anchor or a control is
    // under the point.
    bool Draw(const QString &text)
    {
        in.Text = text;
        out = TMarkupDrawOutput();
        canvas.Log.clear();
        return DrawMarkupText(canvas, in, out);
    }

    TMarkupTestCanvas canvas;
    TMarkupDrawInput in;
    TMarkupDrawOutput out;
};

// Loads a test PNG of the given size into a picture, for IMG tags to find by name.
void LoadPng(THTMLPicture &picture, int w, int h) { testsupport::LoadPicture(picture, testsupport::Png(w, h)); }

} // namespace

// Empty text still reports one line of height (10), no width, no anchors and MouseLink -1.
TEST_F(MarkupLayout, EmptyTextDrawsNothingAndIsOneLineHigh)
{
    EXPECT_FALSE(Draw(QString()));
    EXPECT_TRUE(canvas.Log.isEmpty());
    EXPECT_EQ(out.YSize, 10);
    EXPECT_EQ(out.XSize, 0);
    EXPECT_EQ(out.HyperLinks, 0);
    EXPECT_EQ(out.MouseLink, -1);
}

// "aaa bbb " ends at x 49, and "ccc" would need up to 67, past the right edge of 61, so it wraps.
// XSize 42 is "aaa bbb", 7 characters, without the trailing blank.
TEST_F(MarkupLayout, WrapsBetweenWordsAndLeavesTheTrailingBlankOut)
{
    Draw(QStringLiteral("aaa bbb ccc"));
    EXPECT_EQ(canvas.Texts(), QStringList({
                                  "Text(\"aaa \" 1,0,61,10 $00000000)",
                                  "Text(\"bbb \" 25,0,61,10 $00000000)",
                                  "Text(\"ccc\" 1,10,61,20 $00000000)",
                              }));
    EXPECT_EQ(out.XSize, 42);
    EXPECT_EQ(out.YSize, 20);
    EXPECT_EQ(out.StripVal, QStringLiteral("aaa bbb ccc"));
}

// The whole run goes to the canvas in one call, so the canvas does the clipping. XSize 66 is the
// full 11 characters, and the line after BR is dropped, so YSize stays 10.
TEST_F(MarkupLayout, WithoutWrapTheOverflowingRunIsCutAndNothingFollows)
{
    in.WordWrap = false;
    Draw(QStringLiteral("aaa bbb ccc<BR>ddd"));
    EXPECT_EQ(canvas.Texts(), QStringList({"Text(\"aaa bbb ccc\" 1,0,61,10 $00000000 flags=$8268)"}));
    EXPECT_EQ(out.YSize, 10);
    EXPECT_EQ(out.XSize, 66);
    // Text that fits is not cut, and its line break is kept.
    Draw(QStringLiteral("aa<BR>dd"));
    EXPECT_EQ(canvas.Texts().size(), 2);
    EXPECT_EQ(out.YSize, 20);
}

// The 15-character word, 90 pixels, is kept on the first line even though the line holds 60, and
// XSize reports the full 90.
TEST_F(MarkupLayout, WordWiderThanTheLineStaysOnItsOwnLine)
{
    Draw(QStringLiteral("aaaaaaaaaaaaaaa bb"));
    EXPECT_EQ(canvas.Texts(), QStringList({
                                  "Text(\"aaaaaaaaaaaaaaa \" 1,0,61,10 $00000000)",
                                  "Text(\"bb\" 1,10,61,20 $00000000)",
                              }));
    EXPECT_EQ(out.XSize, 90);
}

// "cc" ends at x 67, past 61, but there is no blank between it and "b", so the joined word stays
// on the first line. Only "dd" wraps.
TEST_F(MarkupLayout, TagInsideAWordKeepsTheWordOnItsLine)
{
    Draw(QStringLiteral("aaaaaaaa<b>b</b>cc dd"));
    EXPECT_EQ(canvas.Texts(), QStringList({
                                  "Text(\"aaaaaaaa\" 1,0,61,10 $00000000)",
                                  "Text(\"b\" 49,0,61,10 B $00000000)",
                                  "Text(\"cc \" 55,0,61,10 $00000000)",
                                  "Text(\"dd\" 1,10,61,20 $00000000)",
                              }));
}

// In a 100-pixel working width, the line "abcd" (24 px) centres at 1 + (100-24)/2 = 39, so the P
// written mid-line also moves the "ab" before it. On the right-aligned line, "efg" (18 px) would
// start at 83, and INDENT 3 shifts it to 86.
TEST_F(MarkupLayout, ParagraphAlignmentMidLineAppliesToThatLineAndTheNext)
{
    in.Rect = TRect(0, 0, 101, 100);
    Draw(QStringLiteral("ab<P ALIGN=\"center\">cd<BR>ef<P ALIGN=\"RIGHT\" INDENT=\"3\">g"));
    EXPECT_EQ(canvas.Texts(), QStringList({
                                  "Text(\"ab\" 39,0,101,10 $00000000)",
                                  "Text(\"cd\" 51,0,101,10 $00000000)",
                                  "Text(\"ef\" 86,10,101,20 $00000000)",
                                  "Text(\"g\" 98,10,101,20 $00000000)",
                              }));
}

// The items start at y 10, so the line before the list is left empty. A level-one bullet sits at x
// 1 with its text at 13. "x" after </UL> continues on the last item's line at 13 + 18 = 31.
TEST_F(MarkupLayout, ListItemsStartTheirOwnLinesAfterALevelOneBullet)
{
    Draw(QStringLiteral("<UL><LI>one<LI>two</UL>x"));
    EXPECT_EQ(canvas.Texts(), QStringList({
                                  QStringLiteral("Text(\"\u2022\" 1,10,61,20 $00000000 flags=$20)"),
                                  "Text(\"one\" 13,10,61,20 $00000000)",
                                  QStringLiteral("Text(\"\u2022\" 1,20,61,30 $00000000 flags=$20)"),
                                  "Text(\"two\" 13,20,61,30 $00000000)",
                                  "Text(\"x\" 31,20,61,30 $00000000)",
                              }));
    EXPECT_EQ(out.YSize, 30);
    // A second level shows the other bullet.
    Draw(QStringLiteral("<UL><UL><LI>a"));
    EXPECT_EQ(canvas.Texts().first(), QStringLiteral("Text(\"\u03BF\" 13,20,61,30 $00000000 flags=$20)"));
}

// With the bottom at 25, only the lines at 0 and 10 fit, so two are drawn. In measure mode nothing
// is drawn, all five lines count (YSize 50), and the stripped text joins the lines with \r.
TEST_F(MarkupLayout, LayoutStopsAtTheBottomUnlessMeasuring)
{
    in.Rect = TRect(0, 0, 61, 25);
    Draw(QStringLiteral("a<BR>b<BR>c<BR>d<BR>e"));
    EXPECT_EQ(canvas.Texts().size(), 2);
    EXPECT_EQ(out.YSize, 20);
    in.MeasureOnly = true;
    EXPECT_FALSE(Draw(QStringLiteral("a<BR>b<BR>c<BR>d<BR>e")));
    EXPECT_TRUE(canvas.Log.isEmpty());
    EXPECT_EQ(out.YSize, 50);
    EXPECT_EQ(out.StripVal, QStringLiteral("a\rb\rc\rd\re"));
}

// "ab" covers x 1..13 and "link" covers 13..37, so x 19 lands on the anchor, which is reported as
// link 1. Hit testing fills the anchor fields without drawing any text.
TEST_F(MarkupLayout, AnchorUnderThePointIsReportedOnlyWhenHitTesting)
{
    const QString text = QStringLiteral("ab<A HREF=\"Go\" TITLE=\"Tip\">link</A>cd");
    in.XPos = 19;
    in.YPos = 5;
    in.HitTestOnly = true;
    EXPECT_TRUE(Draw(text));
    EXPECT_TRUE(canvas.Texts().isEmpty());
    EXPECT_EQ(out.AnchorVal, QStringLiteral("Go"));
    EXPECT_EQ(out.AnchorHint, QStringLiteral("Tip"));
    EXPECT_EQ(out.MouseLink, 1);
    EXPECT_EQ(out.HoverRect, TRect(13, 0, 37, 10));
    EXPECT_EQ(out.HyperLinks, 1);

    // A normal draw with the same point still returns false.
    in.HitTestOnly = false;
    EXPECT_FALSE(Draw(text));
    EXPECT_EQ(canvas.Texts().size(), 3);
    in.HitTestOnly = true;
    in.XPos = 40;
    EXPECT_FALSE(Draw(text));
    // An anchor without HREF is not live.
    in.XPos = 19;
    EXPECT_FALSE(Draw(QStringLiteral("ab<A TITLE=\"Tip\">link</A>cd")));
}

// HoverLink 2 picks the second anchor. In underline-only mode just that anchor is underlined, and
// both keep URLColor ($000000FF is red).
TEST_F(MarkupLayout, HoverUnderlineOnlyUnderlinesTheHoveredAnchor)
{
    in.Rect = TRect(0, 0, 201, 100);
    in.URLColor = platform::clRed;
    in.HoverLink = 2;
    in.HoverUnderlineOnly = true;
    const QString text = QStringLiteral("<A HREF=\"1\">one</A> <A HREF=\"2\">two</A>");
    Draw(text);
    EXPECT_EQ(canvas.Texts(), QStringList({
                                  "Text(\"one\" 1,0,201,10 $000000FF)",
                                  "Text(\" \" 19,0,201,10 $00000000)",
                                  "Text(\"two\" 25,0,201,10 U $000000FF)",
                              }));
    in.HoverUnderlineOnly = false;
    Draw(text);
    EXPECT_EQ(canvas.Texts().at(0), QStringLiteral("Text(\"one\" 1,0,201,10 U $000000FF)"));
    EXPECT_EQ(canvas.Texts().at(2), QStringLiteral("Text(\"two\" 25,0,201,10 U $000000FF)"));
    // Hover colours: background and text of the hovered anchor only.
    in.HoverUnderlineOnly = true;
    in.HoverBkColor = platform::clYellow;
    in.HoverFontColor = platform::clGreen;
    Draw(text);
    EXPECT_EQ(canvas.Texts().at(0), QStringLiteral("Text(\"one\" 1,0,201,10 $000000FF)"));
    EXPECT_EQ(canvas.Texts().at(2), QStringLiteral("Text(\"two\" 25,0,201,10 U $00008000 bg=$0000FFFF)"));
}

// FocusLink 0 frames the only anchor, one pixel wider on each side than its hover rectangle
// 13..37. Index 1 matches no anchor, so nothing is framed and FocusAnchor is empty.
TEST_F(MarkupLayout, FocusLinkFramesTheFirstAnchor)
{
    in.FocusLink = 0;
    Draw(QStringLiteral("ab<A HREF=\"Go\">link</A>cd"));
    EXPECT_TRUE(canvas.Log.contains(QStringLiteral("DrawFocusRect(12,0,38,10)"))) << canvas.Log.join('\n').toStdString();
    EXPECT_EQ(out.FocusAnchor, QStringLiteral("Go"));
    in.FocusLink = 1;
    Draw(QStringLiteral("ab<A HREF=\"Go\">link</A>cd"));
    EXPECT_TRUE(canvas.Log.filter(QStringLiteral("DrawFocusRect")).isEmpty());
    EXPECT_TRUE(out.FocusAnchor.isEmpty());
}

// "a" takes x 1..7, so x 12 hits the check box at 7..23; its height of 16 sets the line height.
// AnchorVal reads "ctrl" for a control hit.
TEST_F(MarkupLayout, ControlsAreHitAndFoundById)
{
    in.XPos = 12;
    in.YPos = 5;
    const QString check = QStringLiteral("a<CONTROL TYPE=\"CHECK\" ID=\"c1\" VALUE=\"TRUE\" WIDTH=\"20\">");
    EXPECT_TRUE(Draw(check));
    EXPECT_EQ(out.AnchorVal, QStringLiteral("ctrl"));
    EXPECT_EQ(out.ControlRect, TRect(7, 0, 23, 16));
    EXPECT_EQ(out.ControlType, QStringLiteral("CHECK"));
    EXPECT_EQ(out.ControlID, QStringLiteral("c1"));
    EXPECT_EQ(out.ControlValue, QStringLiteral("TRUE"));
    EXPECT_EQ(out.YSize, 16);

    // With no point, ControlID finds e2 by id. e1 spans 1..31 and "x" spans 31..37, so e2 spans
    // 37..77.
    in.XPos = in.YPos = -1;
    in.HitTestOnly = true;
    in.Rect = TRect(0, 0, 201, 100);
    in.ControlID = QStringLiteral("e2");
    EXPECT_TRUE(Draw(QStringLiteral("<CONTROL TYPE=\"EDIT\" ID=\"e1\" WIDTH=\"30\">x<CONTROL TYPE=\"EDIT\" ID=\"e2\" "
                                    "VALUE=\"v\" WIDTH=\"40\">")));
    EXPECT_EQ(out.ControlID, QStringLiteral("e2"));
    EXPECT_EQ(out.ControlValue, QStringLiteral("v"));
    EXPECT_EQ(out.ControlRect, TRect(37, 0, 77, 20));
}

// A missing, non-numeric, zero or negative WIDTH gives no control. Only "a" and "b" take room (12
// px), no box is drawn and no ID is reported.
TEST_F(MarkupLayout, ControlWithoutAPositiveWidthIsNoControl)
{
    in.XPos = 9;
    in.YPos = 5;
    for (const char *width : {"", " WIDTH=\"abc\"", " WIDTH=\"0\"", " WIDTH=\"-5\""}) {
        const QString text = QStringLiteral("a<CONTROL TYPE=\"EDIT\" ID=\"x\"%1>b").arg(QLatin1String(width));
        EXPECT_FALSE(Draw(text)) << width;
        EXPECT_EQ(out.XSize, 12) << width;
        EXPECT_TRUE(canvas.Log.filter(QStringLiteral("Rectangle")).isEmpty()) << width;
        EXPECT_TRUE(out.ControlID.isEmpty()) << width;
    }
}

// A PASSWORD control draws one asterisk per character of its value, inside a grey-framed white box
// 50 wide. The value text starts 2 pixels inside the box.
TEST_F(MarkupLayout, EditControlDrawsItsBoxAndValue)
{
    in.Rect = TRect(0, 0, 201, 100);
    Draw(QStringLiteral("<CONTROL TYPE=\"PASSWORD\" ID=\"p\" VALUE=\"abc\" WIDTH=\"50\">"));
    EXPECT_EQ(canvas.Log.filter(QStringLiteral("Rectangle")),
              QStringList({"Rectangle(1,1,51,22) pen=$00808080 brush=$00FFFFFF"}));
    EXPECT_EQ(canvas.Texts(), QStringList({"Text(\"***\" 3,1,51,20 $00000000 flags=$24)"}));
    EXPECT_EQ(out.YSize, 20);
}

// The names "wide" and "WIDE" find the picture named "Wide". With WIDTH alone the height follows
// the aspect ratio (40 gives 20). With HEIGHT alone the width follows (5 gives 10), but YSize
// stays at the 10-pixel line height. With both, the size is taken exactly.
TEST_F(MarkupLayout, PicturesTakeTheirSizeFromTheTagOrThemselves)
{
    TPictureContainer container;
    TPictureItem *wide = container.Items()->Add();
    wide->SetName(QStringLiteral("Wide"));
    LoadPng(*wide->Picture(), 20, 10);
    in.Container = &container;
    in.Rect = TRect(0, 0, 201, 100);
    struct Row { const char *tag; const char *drawn; int xSize; int ySize; };
    const Row rows[] = {
        {"<IMG SRC=\"wide\">", "Draw(1,0,THTMLPicture 20x10)", 20, 10},
        {"<IMG SRC=\"WIDE\" WIDTH=\"40\">", "StretchDraw(1,0,41,20,THTMLPicture)", 40, 20},
        {"<IMG SRC=\"Wide\" HEIGHT=\"5\">", "StretchDraw(1,0,11,5,THTMLPicture)", 10, 10},
        {"<IMG SRC=\"Wide\" WIDTH=\"7\" HEIGHT=\"30\">", "StretchDraw(1,0,8,30,THTMLPicture)", 7, 30},
    };
    for (const Row &row : rows) {
        Draw(QLatin1String(row.tag));
        const QStringList drawn = canvas.Log.filter(QRegularExpression(QStringLiteral("^(Stretch)?Draw\\(")));
        EXPECT_EQ(drawn, QStringList({QLatin1String(row.drawn)})) << row.tag;
        EXPECT_EQ(out.XSize, row.xSize) << row.tag;
        EXPECT_EQ(out.YSize, row.ySize) << row.tag;
    }
    // Unknown names and a missing container take no room.
    Draw(QStringLiteral("a<IMG SRC=\"none\">b"));
    EXPECT_EQ(out.XSize, 12);
    in.Container = nullptr;
    Draw(QStringLiteral("a<IMG SRC=\"wide\">b"));
    EXPECT_EQ(out.XSize, 12);
}

// In "a", picture, "b", the 16x12 list image gives 6+16+6 = 28. It is drawn at x 7 and raises the
// line to 12.
TEST_F(MarkupLayout, ImageListIndexAtTheCountTakesNoRoom)
{
    platform::TCustomImageList images(16, 12);
    QImage red(16, 12, QImage::Format_ARGB32);
    red.fill(Qt::red);
    images.Add(red);
    in.Images = &images;
    Draw(QStringLiteral("a<IMG SRC=\"idx:0\">b"));
    EXPECT_EQ(out.XSize, 28);
    EXPECT_EQ(out.YSize, 12);
    EXPECT_EQ(canvas.Log.filter(QStringLiteral("DrawImage")), QStringList({"DrawImage(7,0,16x12)"}));
    // Printing puts the list's bitmap, scaled by the resolution factor.
    in.Printing = true;
    in.ResFactor = 2.5;
    Draw(QStringLiteral("a<IMG SRC=\"idx:0\">b"));
    EXPECT_EQ(canvas.Log.filter(QStringLiteral("DrawImage")), QStringList({"DrawImage(7,0,47,30,16x12)"}));
    // Index 1 equals the list count of one, so nothing is drawn. The upper-case "IDX" prefix is
    // still read as a list index.
    Draw(QStringLiteral("a<IMG SRC=\"IDX:1\">b"));
    EXPECT_EQ(out.XSize, 12);
    EXPECT_TRUE(canvas.Log.filter(QStringLiteral("DrawImage")).isEmpty());
}

// Point 6,5 lies on picture A (20x10), which is inside an anchor, so the 8x8 ALT picture B is
// drawn in its place.
TEST_F(MarkupLayout, AltPictureShowsWhileThePointRestsOnItInAnAnchor)
{
    TPictureContainer container;
    TPictureItem *a = container.Items()->Add();
    a->SetName(QStringLiteral("A"));
    LoadPng(*a->Picture(), 20, 10);
    TPictureItem *b = container.Items()->Add();
    b->SetName(QStringLiteral("B"));
    LoadPng(*b->Picture(), 8, 8);
    in.Container = &container;
    in.XPos = 6;
    in.YPos = 5;
    EXPECT_TRUE(Draw(QStringLiteral("<A HREF=\"h\"><IMG SRC=\"A\" ALT=\"B\"></A>")));
    EXPECT_EQ(canvas.Log.filter(QStringLiteral("Draw(")), QStringList({"Draw(1,0,THTMLPicture 8x8)"}));
    EXPECT_EQ(out.AnchorVal, QStringLiteral("h"));
    // Elsewhere the source picture shows.
    in.XPos = 100;
    EXPECT_FALSE(Draw(QStringLiteral("<A HREF=\"h\"><IMG SRC=\"A\" ALT=\"B\"></A>")));
    EXPECT_EQ(canvas.Log.filter(QStringLiteral("Draw(")), QStringList({"Draw(1,0,THTMLPicture 20x10)"}));
}

// The markup opens a colour, a font, styles, an error mark, a rule, an anchor and a highlight
// without closing them. The canvas must still end with the pen, brush and font it started with.
TEST_F(MarkupLayout, CanvasKeepsItsPenBrushAndFont)
{
    const platform::TPen pen = canvas.Pen;
    const platform::TBrush brush = canvas.Brush;
    const platform::TFont font = canvas.Font;
    Draw(QStringLiteral("<BODY BGCOLOR=\"clRed\"><P BGCOLOR=\"#00FF00\"><FONT FACE=\"Serif\" SIZE=\"20\" "
                        "COLOR=\"clblue\" BGCOLOR=\"clwhite\"><B><I><U>x<E>y</E><HR><A HREF=\"a\">z<HI>q"));
    EXPECT_EQ(canvas.Pen.Color, pen.Color);
    EXPECT_EQ(canvas.Pen.Width, pen.Width);
    EXPECT_EQ(canvas.Brush.Color, brush.Color);
    EXPECT_EQ(canvas.Brush.Style, brush.Style);
    EXPECT_TRUE(canvas.Font == font);
}

// The rows show the following. Closing tags match in any case. A '<' with no closing '>' drops the
// rest of the text. &lt; is decoded, and &amp; reaches the canvas as "&&" while a bare '&' stays
// single. #RRGGBB is stored byte-reversed. An unknown cl name leaves the colour black. Text inside
// Z is not drawn. IND sets an absolute x. "<#b>" is shown as literal text.
TEST_F(MarkupLayout, TagsOfTheLanguage)
{
    in.Rect = TRect(0, 0, 301, 100);
    struct Row { const char *text; QStringList texts; };
    const Row rows[] = {
        {"a<b>b</B>c", {"Text(\"a\" 1,0,301,10 $00000000)", "Text(\"b\" 7,0,301,10 B $00000000)",
                        "Text(\"c\" 13,0,301,10 $00000000)"}},
        {"ab<c", {"Text(\"ab\" 1,0,301,10 $00000000)"}},
        {"ab&lt;c", {"Text(\"ab<c\" 1,0,301,10 $00000000)"}},
        {"a&amp;b", {"Text(\"a&&b\" 1,0,301,10 $00000000)"}},
        {"a&b", {"Text(\"a&b\" 1,0,301,10 $00000000)"}},
        {"ab<", {"Text(\"ab\" 1,0,301,10 $00000000)"}},
        {"ab<x", {"Text(\"ab\" 1,0,301,10 $00000000)"}},
        {"a</>b", {"Text(\"a\" 1,0,301,10 $00000000)", "Text(\"b\" 7,0,301,10 $00000000)"}},
        {"<FONT COLOR=\"#a0b1c2\">x", {"Text(\"x\" 1,0,301,10 $00C2B1A0)"}},
        {"<FONT COLOR=\"#A0B1C2\">x", {"Text(\"x\" 1,0,301,10 $00C2B1A0)"}},
        {"<FONT COLOR=\"cl3ddkshadow\">x", {"Text(\"x\" 1,0,301,10 $FF000015)"}},
        {"<FONT COLOR=\"clNothing\">x", {"Text(\"x\" 1,0,301,10 $00000000)"}},
        {"<FONT BGCOLOR=\"clred\">x</FONT>y", {"Text(\"x\" 1,0,301,10 $00000000 bg=$000000FF)",
                                               "Text(\"y\" 7,0,301,10 $00000000)"}},
        {"<S>x</S><SHAD>", {"Text(\"x\" 1,0,301,10 S $00000000)"}},
        {"<Z>hidden</Z>x", {"Text(\"x\" 1,0,301,10 $00000000)"}},
        {"<U>x</U>", {"Text(\"x\" 1,0,301,10 U $00000000)"}},
        {"a<IND x=\"30\">b", {"Text(\"a\" 1,0,301,10 $00000000)", "Text(\"b\" 30,0,301,10 $00000000)"}},
        {"<#b>x", {"Text(\"#bx\" 1,0,301,10 $00000000)"}},
        {"<HI>x</HI>y", {"Text(\"x\" 1,0,301,10 $FF00000E bg=$FF00000D)", "Text(\"y\" 7,0,301,10 $00000000)"}},
    };
    for (const Row &row : rows) {
        Draw(QString::fromUtf8(row.text));
        EXPECT_EQ(canvas.Texts(), row.texts) << row.text;
    }
    // IgnoreColors drops the font and background colours, and also the URL colour, but the anchor
    // is still underlined.
    in.IgnoreColors = true;
    Draw(QStringLiteral("<FONT COLOR=\"clred\" BGCOLOR=\"clblue\">x<A HREF=\"a\">y"));
    EXPECT_EQ(canvas.Texts(), QStringList({"Text(\"x\" 1,0,301,10 $00000000)", "Text(\"y\" 7,0,301,10 U $00000000)"}));
}

// SIZE 1 and 3 map to 8 and 12 points, 20 is taken as points, and a non-numeric size keeps the
// 9-point base font.
TEST_F(MarkupLayout, FontSizesOfFontTags)
{
    struct Row { const char *tag; int points; };
    const Row rows[] = {{"<FONT SIZE=3>", 12}, {"<FONT SIZE=\"20\">", 20}, {"<FONT size=1>", 8}, {"<FONT SIZE=\"x\">", 9}};
    for (const Row &row : rows) {
        int seen = -1;
        // The size is visible in the font the text is drawn with.
        class SizeCanvas : public TMarkupTestCanvas {
        public:
            int *seen = nullptr;
            int DrawText(const QString &text, TRect &rect, unsigned flags) override
            {
                // Only real draws count. Calls with DT_CALCRECT measure and would record sizes too
                // early.
                if (!(flags & platform::DT_CALCRECT))
                    *seen = Font.Size();
                return TMarkupTestCanvas::DrawText(text, rect, flags);
            }
        } sized;
        sized.seen = &seen;
        sized.Font = canvas.Font;
        in.Text = QString::fromLatin1(row.tag) + QStringLiteral("x");
        DrawMarkupText(sized, in, out);
        EXPECT_EQ(seen, row.points) << row.tag;
    }
}

// The red zigzag starts at x 0 and steps 2 pixels between y 11 and 9 up to x 14, covering the two
// characters drawn at 1..13.
TEST_F(MarkupLayout, ErrorMarkZigZagsUnderTheRun)
{
    Draw(QStringLiteral("<E>ab</E>"));
    EXPECT_EQ(canvas.Log.filter(QRegularExpression(QStringLiteral("^(MoveTo|LineTo)"))),
              QStringList({"MoveTo(0,11)", "LineTo(2,9) pen=$000000FF", "LineTo(4,11) pen=$000000FF",
                           "LineTo(6,9) pen=$000000FF", "LineTo(8,11) pen=$000000FF",
                           "LineTo(10,9) pen=$000000FF", "LineTo(12,11) pen=$000000FF",
                           "LineTo(14,9) pen=$000000FF"}));
}

// The SUB run's rectangle reaches 14, so the line height becomes 14, while the other runs'
// rectangles end at 12 and 10.
TEST_F(MarkupLayout, SubscriptSuperscriptShadowAndRule)
{
    in.Rect = TRect(0, 0, 101, 100);
    Draw(QStringLiteral("a<SUB>b</SUB><SUP>c</SUP>"));
    EXPECT_EQ(canvas.Texts(), QStringList({"Text(\"a\" 1,0,101,12 $00000000)", "Text(\"b\" 7,0,101,14 $00000000)",
                                           "Text(\"c\" 13,0,101,10 $00000000)"}));
    EXPECT_EQ(out.YSize, 14);

    // The shadow copy is drawn first, in grey, shifted 2 pixels right and down. The text is then
    // drawn over it at its own place.
    in.ShadowColor = platform::clGray;
    in.ShadowOffset = 2;
    Draw(QStringLiteral("<SHAD>a</SHAD>b"));
    EXPECT_EQ(canvas.Texts(), QStringList({"Text(\"a\" 3,2,103,12 $00808080)", "Text(\"a\" 1,0,101,10 $00000000)",
                                           "Text(\"b\" 7,0,101,10 $00000000)"}));

    // The rule runs across the working width at y 11, and "b" moves to the next line, giving YSize
    // 20.
    Draw(QStringLiteral("a<HR>b"));
    EXPECT_EQ(canvas.Log.filter(QRegularExpression(QStringLiteral("^(MoveTo|LineTo)"))),
              QStringList({"MoveTo(1,11)", "LineTo(101,11) pen=$00000000"}));
    EXPECT_EQ(out.YSize, 20);
}

// The BODY colour fills the whole rectangle before anything else and also becomes the text
// background. A P colour fills one full-width band per line, and "c" after </P> gets no band.
TEST_F(MarkupLayout, BodyAndParagraphBackgroundsAndBlink)
{
    in.Rect = TRect(0, 0, 101, 40);
    Draw(QStringLiteral("<BODY BGCOLOR=\"clYellow\">a"));
    EXPECT_EQ(canvas.Log.first(), QStringLiteral("Rectangle(0,0,101,40) pen=$0000FFFF brush=$0000FFFF"));
    EXPECT_EQ(canvas.Texts(), QStringList({"Text(\"a\" 1,0,101,10 $00000000 bg=$0000FFFF)"}));
    Draw(QStringLiteral("<P BGCOLOR=\"clred\">a<BR>b</P>c"));
    EXPECT_EQ(canvas.Log.filter(QStringLiteral("Rectangle")),
              QStringList({"Rectangle(0,0,101,10) pen=$000000FF brush=$000000FF",
                           "Rectangle(0,10,101,20) pen=$000000FF brush=$000000FF"}));
    EXPECT_EQ(canvas.Texts().last(), QStringLiteral("Text(\"c\" 1,20,101,30 $00000000)"));
    // With BlinkOn false, blinking text is drawn in the canvas brush colour (silver here), while
    // the text after it keeps black.
    in.BlinkOn = false;
    canvas.Brush.Color = platform::clSilver;
    Draw(QStringLiteral("<BLINK>a</BLINK>b"));
    EXPECT_EQ(canvas.Texts(), QStringList({"Text(\"a\" 1,0,101,10 $00C0C0C0)", "Text(\"b\" 7,0,101,10 $00000000)"}));
}

// In a Middle East locale, mode 0 leaves the flags alone. Mode 1 swaps left and right alignment,
// keeps centre and adds 0x20000; mode 2 adds 0x20000 without turning DT_LEFT into DT_RIGHT.
TEST_F(MarkupLayout, RightToLeftModesInAMiddleEastLocale)
{
    platform::TFormatSettings settings;
    settings.MiddleEast = true;
    platform::ScopedFormatSettings scoped(settings);
    EXPECT_EQ(BiDiDrawTextFlags(platform::DT_LEFT, 0), unsigned(platform::DT_LEFT));
    EXPECT_EQ(BiDiDrawTextFlags(platform::DT_LEFT, 1), unsigned(platform::DT_RIGHT) | 0x20000);
    EXPECT_EQ(BiDiDrawTextFlags(platform::DT_RIGHT, 1), 0x20000u);
    EXPECT_EQ(BiDiDrawTextFlags(platform::DT_CENTER, 1), unsigned(platform::DT_CENTER) | 0x20000);
    EXPECT_EQ(BiDiDrawTextFlags(platform::DT_LEFT, 2), 0x20000u);
    // In mode 1 the runs are placed from the right edge, so after "ab" (12 px) the bold run's
    // rectangle ends at 101 - 12 = 89.
    in.BiDiMode = 1;
    in.Rect = TRect(0, 0, 101, 40);
    Draw(QStringLiteral("ab<B>cd"));
    EXPECT_EQ(canvas.Texts(), QStringList({"Text(\"ab\" 1,0,101,10 $00000000 flags=$2026a)",
                                           "Text(\"cd\" 1,0,89,10 B $00000000 flags=$2026a)"}));
    // The second scope puts western settings in force, and there mode 1 adds nothing.
    platform::TFormatSettings western;
    platform::ScopedFormatSettings plain(western);
    EXPECT_EQ(BiDiDrawTextFlags(platform::DT_LEFT, 1), unsigned(platform::DT_LEFT));
}

// Each text pushes the engine to its limits: a 10-pixel-wide rectangle, huge indents, empty items
// and controls wider than the line. Layout must still finish with no stalled line and at least one
// line, and never more lines than the text has characters.
TEST_F(MarkupLayout, EveryLineTakesSomething)
{
    in.MeasureOnly = true;
    in.Rect = TRect(0, 0, 11, 10);
    const char *texts[] = {
        "<LI><LI><LI><LI>", "<IND x=\"500\">a b c d", "<UL><UL><UL><LI>abc<LI>d",
        "<CONTROL TYPE=\"EDIT\" WIDTH=\"50\"><CONTROL TYPE=\"EDIT\" WIDTH=\"50\">", "a<BR><BR><BR>",
        "<P ALIGN=\"RIGHT\" INDENT=\"999\">x y", "w w w w w w w w w w",
    };
    for (const char *text : texts) {
        for (bool measure : {true, false}) {
            in.MeasureOnly = measure;
            // Measuring uses the tight bottom of 10. Drawing gets a bottom so far down that it
            // never stops early.
            in.Rect.Bottom = measure ? 10 : 100000;
            in.Text = QString::fromLatin1(text);
            TMarkupEngine engine(canvas, in, out);
            engine.Run();
            EXPECT_EQ(engine.StalledLines(), 0) << text;
            EXPECT_GE(engine.Lines(), 1) << text;
            EXPECT_LE(engine.Lines(), int(qstrlen(text))) << text;
        }
    }
}

TEST_F(MarkupLayout, SchemeSourcesLoadOncePerCacheAndKeepTheirCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dot.png"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testsupport::Png(12, 6));
    }
    THTMLPictureCache cache;
    in.ImageCache = &cache;
    in.Rect = TRect(0, 0, 201, 100);
    const QString text = QStringLiteral("<IMG SRC=\"file://%1\">").arg(path);
    Draw(text);
    EXPECT_EQ(out.XSize, 12);
    Draw(text);
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(canvas.Log.filter(QStringLiteral("Draw(")), QStringList({"Draw(1,0,THTMLPicture 12x6)"}));
    // The same path in other letters is another file, which does not exist.
    Draw(QStringLiteral("a<IMG SRC=\"FILE://%1\">b").arg(path.toLower()));
    EXPECT_EQ(out.XSize, 12);
    EXPECT_EQ(cache.Count(), 2);
    // Other schemes are recorded, never fetched: an empty picture, no room.
    Draw(QStringLiteral("a<IMG SRC=\"http://example.invalid/x.png\">b"));
    EXPECT_EQ(out.XSize, 12);
    EXPECT_EQ(cache.Count(), 3);
    EXPECT_TRUE(cache.GetPicture(2)->Empty());
    EXPECT_FALSE(cache.GetPicture(2)->Busy());
}

// An ssys: source takes the small shell-icon size: 6+16+6 = 28 wide and 16 high. LSYS takes 32:
// 6+32+6 = 44. Neither source logs a DrawImage.
TEST_F(MarkupLayout, ShellIconsTakeTheSizeOfTheirList)
{
    in.Rect = TRect(0, 0, 201, 100);
    Draw(QStringLiteral("a<IMG SRC=\"ssys:%1\">b").arg(QDir::tempPath()));
    EXPECT_EQ(out.XSize, 28);
    EXPECT_EQ(out.YSize, 16);
    Draw(QStringLiteral("a<IMG SRC=\"LSYS:3\">b"));
    EXPECT_EQ(out.XSize, 44);
    EXPECT_EQ(out.YSize, 32);
    EXPECT_TRUE(canvas.Log.filter(QStringLiteral("DrawImage")).isEmpty());
}

TEST_F(MarkupLayout, FontFacesMatchFamiliesInAnyLetterCase)
{
    // Asks QFontInfo for the family actually resolved, so a lower-case FACE must still pick the
    // installed DejaVu Serif.
    class FaceCanvas : public TMarkupTestCanvas {
    public:
        QString face;
        int DrawText(const QString &text, TRect &rect, unsigned flags) override
        {
            if (!(flags & platform::DT_CALCRECT))
                face = QFontInfo(Font.ToQFont()).family();
            return TMarkupTestCanvas::DrawText(text, rect, flags);
        }
    } faces;
    in.Text = QStringLiteral("<FONT FACE=\"dejavu serif\">x");
    DrawMarkupText(faces, in, out);
    EXPECT_EQ(faces.face, QStringLiteral("DejaVu Serif"));
}

// Inside R the run goes through TextOut at 7,0 with orientation 900, in tenths of a degree. Runs
// outside it go through DrawText with orientation 0, and the canvas font ends back at 0.
TEST_F(MarkupLayout, RotatedTextUsesATurnedFontUntilTheClosingTag)
{
    class TurnCanvas : public TMarkupTestCanvas {
    public:
        QStringList turns;
        int DrawText(const QString &text, TRect &rect, unsigned flags) override
        {
            if (!(flags & platform::DT_CALCRECT))
                turns << QStringLiteral("%1:%2").arg(text).arg(Font.Orientation());
            return TMarkupTestCanvas::DrawText(text, rect, flags);
        }
        void TextOut(int x, int y, const QString &text) override
        {
            turns << QStringLiteral("%1:%2 at %3,%4").arg(text).arg(Font.Orientation()).arg(x).arg(y);
        }
    } turned;
    turned.Font = canvas.Font;
    in.Text = QStringLiteral("a<R a=\"90\">b</R>c");
    DrawMarkupText(turned, in, out);
    EXPECT_EQ(turned.turns, QStringList({"a:0", "b:900 at 7,0", "c:0"}));
    EXPECT_EQ(turned.Font.Orientation(), 0);
}

// The 4x4 tile starts at the rectangle's top-left corner (2,3) and steps by 4 until the 10x6 area
// is covered: columns 2, 6 and 10, rows 3 and 7.
TEST_F(MarkupLayout, BodyBackgroundPictureIsTiledOverTheRectangle)
{
    TPictureContainer container;
    TPictureItem *tile = container.Items()->Add();
    tile->SetName(QStringLiteral("tile"));
    LoadPng(*tile->Picture(), 4, 4);
    QImage surface(40, 40, QImage::Format_RGB32);
    surface.fill(Qt::white);
    TMarkupTestCanvas onImage(&surface);
    onImage.SetClipRect(TRect(0, 0, 40, 40));
    in.Container = &container;
    in.Rect = TRect(2, 3, 12, 9);
    in.Text = QStringLiteral("<BODY BACKGROUND=\"tile\">");
    DrawMarkupText(onImage, in, out);
    EXPECT_EQ(onImage.Log.filter(QStringLiteral("Draw(")),
              QStringList({"Draw(2,3,THTMLPicture 4x4)", "Draw(6,3,THTMLPicture 4x4)", "Draw(10,3,THTMLPicture 4x4)",
                           "Draw(2,7,THTMLPicture 4x4)", "Draw(6,7,THTMLPicture 4x4)",
                           "Draw(10,7,THTMLPicture 4x4)"}));
    // The clip rectangle set before drawing is back in place afterwards.
    EXPECT_EQ(onImage.ClipRect(), TRect(0, 0, 40, 40));
    onImage.Release();
    // The pixel at 11,8 is the last one inside the rectangle and shows the tile. The pixels at x
    // 12 and y 9 stay white, so the tiles at column 10 and row 7 are cut at the rectangle edge.
    EXPECT_EQ(surface.pixel(11, 8), qRgb(0, 255, 0));
    EXPECT_EQ(surface.pixel(12, 8), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(11, 9), qRgb(255, 255, 255));
}
