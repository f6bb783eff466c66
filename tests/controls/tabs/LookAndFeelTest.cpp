/*
 * Checks the look-and-feel tree of a strip: the values a SpyStrip starts with, the values each
 * group's constructor sets when it stands alone, that every leaf writer logs one property update
 * to the strip, and how styles and pens keep their brush and pen until a setter or Invalidate
 * drops them. It also checks that assigning a whole group throws and leaves the group in place,
 * and it covers the saved text form, the program text and a save-then-load round trip over every
 * leaf. treewalk reaches leaves by dotted path, so one table or loop covers the whole tree without
 * naming each getter.
 */
#include "SpyStrip.h"
#include "TreeWalk.h"

#include "controls/tabs/SleekTabsUtils.h"

#include "platform/core/ComponentStream.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QBuffer>
#include <QLinearGradient>
#include <QPen>

using namespace sleektabs;

namespace {

// Saves into an in-memory buffer and returns the bytes, so the text checks need no file.
QByteArray saved(const TSleekTabsLookAndFeel &lookAndFeel)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveLookAndFeel(lookAndFeel, buffer);
    return buffer.data();
}

// The data is set before open so that reading starts at the beginning of the text.
void load(TSleekTabsLookAndFeel &lookAndFeel, const QByteArray &text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    LoadLookAndFeel(lookAndFeel, buffer);
}

// Where the cached gradient of a style starts (the rectangle it was built for).
qreal gradientTop(QBrush *brush)
{
    // The cast relies on a style brush holding a QLinearGradient, and the start's y tells which
    // rectangle the brush was built for.
    return static_cast<const QLinearGradient *>(brush->gradient())->start().y();
}

} // namespace

TEST(LookAndFeelTest, ANewStripHasItsDefaults)
{
    SpyStrip strip;
    QObject *l = strip.LookAndFeel.get();
    // Expected values are QVariants turned into text, so each row passes only when treewalk gives
    // the same text form as QVariant::toString.
    const struct {
        const char *path;
        QVariant value;
    } rows[] = {
        {"TabsContainer.StartColor", 14586466},
        {"TabsContainer.StopColor", 13201730},
        {"TabsContainer.OutlineColor", 14520930},
        {"TabsContainer.OutlineSize", 0.0f},
        {"TabsContainer.OutlineAlpha", 0},
        {"Tabs.Active.Style.StartColor", clWhite},
        {"Tabs.Active.Style.StopColor", 16316920},
        {"Tabs.Active.Style.OutlineColor", 10189918},
        {"Tabs.NotActive.Style.StartAlpha", 210},
        {"Tabs.NotActive.Style.OutlineAlpha", 215},
        {"Tabs.Hot.Style.StopColor", 15589847},
        {"Tabs.Hot.Style.OutlineAlpha", 235},
        {"Tabs.BaseLine.Color", 11110509},
        {"Tabs.BaseLine.Thickness", 1.0f},
        {"Tabs.Modified.CentreAlpha", 130},
        {"Tabs.MouseGlow.CentreAlpha", 120},
        {"Tabs.MouseGlow.OutsideAlpha", 0},
        {"Tabs.DefaultFont.Name", QStringLiteral("Segoe UI")},
        {"Tabs.DefaultFont.Size", 9},
        {"Tabs.DefaultFont.Color", clBlack},
        {"Tabs.Spinners.Upload.Color", 12759975},
        {"Tabs.Spinners.Download.Color", 14388040},
        {"Tabs.Spinners.Download.Thickness", 2.5f},
        {"Tabs.Active.Font.Color", 32896},
        {"Tabs.Active.Font.Alpha", 100},
        {"Tabs.Active.Font.UseDefaultFont", true},
        {"Tabs.NotActive.Font.Color", 4603477},
        {"Tabs.NotActive.Font.UseDefaultFont", false},
        {"Tabs.Hot.Font.Color", 4210752},
        {"CloseButton.Cross.Normal.Color", 6643031},
        {"CloseButton.Cross.Normal.Thickness", 1.5f},
        {"CloseButton.Cross.Down.Color", 15461369},
        {"CloseButton.Cross.Down.Alpha", 220},
        {"CloseButton.Cross.Hot.Color", clWhite},
        {"CloseButton.Circle.Normal.StartColor", clGradientActiveCaption},
        {"CloseButton.Circle.Normal.StopColor", clNone},
        {"CloseButton.Circle.Normal.StartAlpha", 0},
        {"CloseButton.Circle.Down.StartColor", 3487169},
        {"CloseButton.Circle.Hot.StopColor", 9803748},
        {"CloseButton.Circle.Hot.OutlineColor", 6054595},
        {"AddButton.Button.Normal.StartColor", 14340292},
        {"AddButton.Button.Hot.OutlineColor", 14927787},
        {"AddButton.PlusSign.Down.StartColor", clWhite},
        {"ScrollButtons.Button.Normal.OutlineColor", 11507842},
        {"ScrollButtons.Button.Disabled.StartAlpha", 150},
        {"ScrollButtons.Button.Disabled.OutlineAlpha", 100},
        {"ScrollButtons.Arrow.Hot.OutlineAlpha", 200},
        {"ScrollButtons.Arrow.Disabled.StartColor", clSilver},
    };
    for (const auto &row : rows)
        EXPECT_EQ(treewalk::text(l, QLatin1String(row.path)), row.value.toString()) << row.path;
    // The rendering mode is compared with the enum value through its getter, not as text.
    EXPECT_EQ(strip.LookAndFeel->Tabs()->DefaultFont()->TextRendoringMode(), TextRenderingHintClearTypeGridFit);
}

TEST(LookAndFeelTest, GroupConstructorsSetTheirOwnValues)
{
    // A look-and-feel with no owner strip shows its constructors' values, and these differ from
    // what a new strip shows: the base line here is 2.0 thick, against 1.0 in the strip.
    TSleekTabsLookAndFeel l(nullptr);
    EXPECT_EQ(l.TabsContainer()->OutlineSize(), 0.0f);
    EXPECT_EQ(l.Tabs()->BaseLine()->Color(), clGray);
    EXPECT_EQ(l.Tabs()->BaseLine()->Thickness(), 2.0f);
    EXPECT_EQ(l.CloseButton()->Cross()->Normal()->Color(), 12103593);
    EXPECT_EQ(l.CloseButton()->Cross()->Down()->Color(), clRed);
    EXPECT_EQ(l.CloseButton()->Cross()->Hot()->Alpha(), 240);
    EXPECT_EQ(l.CloseButton()->Circle()->Normal()->StartColor(), clWhite);
    EXPECT_EQ(l.CloseButton()->Circle()->Normal()->OutlineAlpha(), 0);
    EXPECT_EQ(l.CloseButton()->Circle()->Hot()->StopColor(), 3487169);
    // A style or a glow built alone also starts from its own constructor values.
    TSleekTabsLookAndFeelStyle style(nullptr);
    EXPECT_EQ(style.OutlineColor(), clGray);
    EXPECT_EQ(style.StartAlpha(), 255);
    TSleekTabsLookAndFeelGlow glow(nullptr);
    EXPECT_EQ(glow.CentreAlpha(), 180);
}

TEST(LookAndFeelTest, EveryWriterReportsAndTheStyleKeepsItsOwnerChain)
{
    SpyStrip strip;
    // writeSame writes each leaf's current value back, so even an unchanged write must log exactly
    // one update; the size guard makes sure the walk found the tree at all.
    const QStringList paths = treewalk::leafPaths(strip.LookAndFeel.get());
    ASSERT_GT(paths.size(), 150);
    for (const QString &path : paths) {
        strip.Log.clear();
        treewalk::writeSame(strip.LookAndFeel.get(), path);
        EXPECT_EQ(strip.Log, QStringList({"tcPropertyUpdated -"})) << path.toStdString();
    }
    // The style of a tab state names the triple above its style-properties as its owner.
    EXPECT_EQ(strip.LookAndFeel->Tabs()->Active()->Style()->Owner(), strip.LookAndFeel->Tabs());
    // Unlike the style, the font names the state itself as its owner.
    EXPECT_EQ(strip.LookAndFeel->Tabs()->Active()->Font()->Owner(), strip.LookAndFeel->Tabs()->Active());
}

TEST(LookAndFeelTest, ABrushIsBuiltOnceUntilTheStyleChanges)
{
    SpyStrip strip;
    TSleekTabsLookAndFeelStyle *container = strip.LookAndFeel->TabsContainer();
    // A second request with another rectangle returns the same brush, still built for the first
    // rectangle: its gradient runs from 10 to 40, not from 50.
    QBrush *first = container->GetBrush(Rect(0, 10, 100, 40));
    QBrush *second = container->GetBrush(Rect(0, 50, 100, 90));
    EXPECT_EQ(first, second);
    EXPECT_EQ(gradientTop(second), 10);
    const auto *gradient = static_cast<const QLinearGradient *>(first->gradient());
    EXPECT_EQ(gradient->finalStop().y(), 40);
    // The first gradient stop is the container's start colour at alpha 255, packed the way
    // MakeGDIPColor packs it.
    EXPECT_EQ(gradient->stops().first().second.rgba(), MakeGDIPColor(14586466, 255));

    // A setter drops the cached brush, so the next request builds a new one for the rectangle
    // given then, with top 50 and the new colour.
    container->SetStartColor(clRed);
    QBrush *rebuilt = container->GetBrush(Rect(0, 50, 100, 90));
    EXPECT_EQ(gradientTop(rebuilt), 50);
    EXPECT_EQ(static_cast<const QLinearGradient *>(rebuilt->gradient())->stops().first().second.rgba(),
              MakeGDIPColor(clRed, 255));
}

TEST(LookAndFeelTest, PensUseTheLowByteOfTheirAlphaAndTheOutlineSettings)
{
    SpyStrip strip;
    TSleekTabsLookAndFeelPen *baseLine = strip.LookAndFeel->Tabs()->BaseLine();
    // Only the low byte of the alpha reaches the pen: 300 − 256 = 44.
    baseLine->SetAlpha(300);
    QPen *pen = baseLine->GetPen();
    EXPECT_EQ(pen->color().alpha(), 44);
    // The width comes from the base line's thickness of 1.0 in a new strip, and a second GetPen
    // returns the cached pen.
    EXPECT_EQ(pen->widthF(), 1.0);
    EXPECT_EQ(baseLine->GetPen(), pen);

    TSleekTabsLookAndFeelStyle *hot = strip.LookAndFeel->CloseButton()->Circle()->Hot();
    // A style's pen takes the outline colour at alpha 255, and a new outline size shows in the pen
    // returned by the next GetPen.
    QPen *outline = hot->GetPen();
    EXPECT_EQ(outline->color().rgba(), MakeGDIPColor(6054595, 255));
    hot->SetOutlineSize(2.5f);
    EXPECT_EQ(hot->GetPen()->widthF(), 2.5);
}

TEST(LookAndFeelTest, InvalidatingTheRootRebuildsCloseButtonBrushesButNotTabStyles)
{
    SpyStrip strip;
    TSleekTabsLookAndFeel *l = strip.LookAndFeel.get();
    // Each brush is first built for a rectangle with top 1, so a top of 5 afterwards shows that it
    // was rebuilt.
    l->CloseButton()->Circle()->Hot()->GetBrush(Rect(0, 1, 10, 11));
    l->Tabs()->Active()->Style()->GetBrush(Rect(0, 1, 10, 11));
    l->TabsContainer()->GetBrush(Rect(0, 1, 10, 11));
    l->ScrollButtons()->Arrow()->Disabled()->GetBrush(Rect(0, 1, 10, 11));

    // Invalidate on the root rebuilds the container, close button circle and scroll arrow brushes,
    // while the active tab style keeps the brush it built for top 1.
    l->Invalidate();
    EXPECT_EQ(gradientTop(l->CloseButton()->Circle()->Hot()->GetBrush(Rect(0, 5, 10, 15))), 5);
    EXPECT_EQ(gradientTop(l->TabsContainer()->GetBrush(Rect(0, 5, 10, 15))), 5);
    EXPECT_EQ(gradientTop(l->ScrollButtons()->Arrow()->Disabled()->GetBrush(Rect(0, 5, 10, 15))), 5);
    EXPECT_EQ(gradientTop(l->Tabs()->Active()->Style()->GetBrush(Rect(0, 5, 10, 15))), 1);
}

TEST(LookAndFeelTest, AssigningAWholeGroupFailsAndKeepsIt)
{
    SpyStrip strip;
    // A separate tree, whose groups are offered to the strip's setters.
    TSleekTabsLookAndFeel other(nullptr);
    TSleekTabsLookAndFeelTab *tabs = strip.LookAndFeel->Tabs();
    try {
        // The message names the same class on both sides; the strip keeps its own group object and
        // its base line colour.
        strip.LookAndFeel->SetTabs(other.Tabs());
        FAIL();
    } catch (const platform::EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TSleekTabsLookAndFeelTab to a TSleekTabsLookAndFeelTab"));
    }
    EXPECT_EQ(strip.LookAndFeel->Tabs(), tabs);
    EXPECT_EQ(tabs->BaseLine()->Color(), 11110509);
    try {
        // For a null group the message names nil and the pen item class.
        strip.LookAndFeel->CloseButton()->SetCross(nullptr);
        FAIL();
    } catch (const platform::EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a nil to a TSleekTabsLookAndFeelPenItem"));
    }
    // A group of another class is refused in the same way.
    EXPECT_THROW(strip.LookAndFeel->ScrollButtons()->Button()->SetDisabled(other.TabsContainer()), platform::EConvertError);
    // None of the failed assignments logs an update.
    EXPECT_TRUE(strip.Log.isEmpty());
}

TEST(LookAndFeelTest, SavedTextUsesColourNamesQuotedNamesAndSkipsZeroSizes)
{
    SpyStrip strip;
    // The saved text starts with a header line, ends every line with CRLF, writes floats with
    // eighteen decimals and closes with end on its own line.
    const QByteArray text = saved(*strip.LookAndFeel);
    EXPECT_TRUE(text.startsWith("object TTabsLookAndFeel\r\n"
                                "  LookAndFeel.TabsContainer.StartColor = 14586466\r\n"
                                "  LookAndFeel.TabsContainer.StopColor = 13201730\r\n"
                                "  LookAndFeel.TabsContainer.StartAlpha = 255\r\n"
                                "  LookAndFeel.TabsContainer.StopAlpha = 255\r\n"
                                "  LookAndFeel.TabsContainer.OutlineColor = 14520930\r\n"
                                "  LookAndFeel.TabsContainer.OutlineAlpha = 0\r\n"
                                "  LookAndFeel.Tabs.BaseLine.Color = 11110509\r\n"
                                "  LookAndFeel.Tabs.BaseLine.Thickness = 1.000000000000000000\r\n"))
        << text.left(500).toStdString();
    // A colour with a name is written by that name, a string in single quotes and an enum value by
    // its name.
    for (const char *line : {"  LookAndFeel.Tabs.Active.Style.StartColor = clWhite\r\n",
                             "  LookAndFeel.Tabs.DefaultFont.Name = 'Segoe UI'\r\n",
                             "  LookAndFeel.Tabs.DefaultFont.TextRendoringMode = TextRenderingHintClearTypeGridFit\r\n",
                             "  LookAndFeel.Tabs.Active.Font.Color = clOlive\r\n",
                             "  LookAndFeel.CloseButton.Circle.Normal.StartColor = clGradientActiveCaption\r\n",
                             "  LookAndFeel.CloseButton.Circle.Normal.StopColor = clNone\r\n",
                             "  LookAndFeel.CloseButton.Cross.Normal.Thickness = 1.500000000000000000\r\n",
                             "  LookAndFeel.ScrollButtons.Arrow.Disabled.StartColor = clSilver\r\n"})
        EXPECT_TRUE(text.contains(line)) << line;
    // OutlineSize is 0.0 in a new strip, and a zero size is left out of the text.
    EXPECT_FALSE(text.contains("TabsContainer.OutlineSize"));
    EXPECT_TRUE(text.endsWith("\r\nend\r\n"));
}

TEST(LookAndFeelTest, ProgramText)
{
    SpyStrip strip;
    // Each property is written as an assignment on SleekTabs1 with := and a closing semicolon, and
    // the zero OutlineSize is left out here as well.
    const QString code = LookAndFeelToCode(*strip.LookAndFeel);
    EXPECT_TRUE(code.startsWith(QStringLiteral("SleekTabs1.LookAndFeel.TabsContainer.StartColor := 14586466;\r\n")));
    EXPECT_FALSE(code.contains(QStringLiteral("TabsContainer.OutlineSize")));
    EXPECT_TRUE(code.contains(QStringLiteral("\r\nSleekTabs1.LookAndFeel.Tabs.DefaultFont.Name := 'Segoe UI';\r\n")));
}

TEST(LookAndFeelTest, SaveAndLoadRoundTripEveryProperty)
{
    SpyStrip source;
    TSleekTabsLookAndFeel *l = source.LookAndFeel.get();
    // Each change moves a leaf away from the strip's value, including a font name that holds an
    // apostrophe and a tab, a negative alpha and a named system colour.
    l->TabsContainer()->SetOutlineSize(0.75f);
    l->Tabs()->DefaultFont()->SetName(QStringLiteral("O'Brien\tSans"));
    l->Tabs()->DefaultFont()->SetTextRendoringMode(TextRenderingHintAntiAlias);
    l->Tabs()->Hot()->Font()->SetUseDefaultFont(true);
    l->Tabs()->Spinners()->Upload()->SetAlpha(-5);
    l->CloseButton()->Circle()->Down()->SetStartColor(clBtnFace);
    l->AddButton()->PlusSign()->Hot()->SetStopColor(0x123456);
    l->ScrollButtons()->Arrow()->Disabled()->SetOutlineAlpha(1);

    SpyStrip target;
    // After loading the source's saved text, every leaf of the target, read by path, must equal
    // the source's leaf.
    load(*target.LookAndFeel, saved(*l));
    for (const QString &path : treewalk::leafPaths(l))
        EXPECT_EQ(treewalk::read(target.LookAndFeel.get(), path), treewalk::read(l, path)) << path.toStdString();
    // The apostrophe and the tab leave the quotes and are written as # character codes between
    // quoted pieces.
    EXPECT_TRUE(saved(*l).contains("DefaultFont.Name = 'O'#39'Brien'#9'Sans'"));
    EXPECT_TRUE(saved(*l).contains("Circle.Down.StartColor = clBtnFace"));
}

TEST(LookAndFeelTest, LoadingReadsColourNamesAndRejectsUnknownOnes)
{
    SpyStrip strip;
    // A colour name is read back as its colour, and a whole number is accepted for a float size.
    load(*strip.LookAndFeel, "object TTabsLookAndFeel\r\n"
                             "  LookAndFeel.Tabs.BaseLine.Color = clRed\r\n"
                             "  LookAndFeel.TabsContainer.OutlineSize = 2\r\n"
                             "end\r\n");
    EXPECT_EQ(strip.LookAndFeel->Tabs()->BaseLine()->Color(), clRed);
    EXPECT_EQ(strip.LookAndFeel->TabsContainer()->OutlineSize(), 2.0f);
    try {
        // An unknown colour name throws EReadError, and the colour loaded before it stays in
        // place.
        load(*strip.LookAndFeel, "object TTabsLookAndFeel\r\n  LookAndFeel.Tabs.BaseLine.Color = clPlaid\r\nend\r\n");
        FAIL();
    } catch (const platform::EReadError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid property value"));
    }
    EXPECT_EQ(strip.LookAndFeel->Tabs()->BaseLine()->Color(), clRed);
}
