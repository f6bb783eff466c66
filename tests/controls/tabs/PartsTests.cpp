// The strip's drawable parts: movement, draw states and colour transitions,
// close button and content layout, width by content, glow sweep, spinners,
// and the shapes and styles of the buttons.

#include "controls/tabs/SleekTabs.h"
#include "controls/tabs/SleekTabsUtils.h"

#include "platform/core/TickCount.h"
#include "platform/core/TimerService.h"
#include "platform/graphics/ImageList.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

using namespace sleektabs;

namespace {

class Parts : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::App();
        strip = std::make_unique<TSleekTabs>();
        // With the strip's timer off, nothing advances on its own: each test calls
        // AnimateMovement, AnimateStyle, AnimateModified or AnimateSpinner itself, after moving
        // `now` forward.
        strip->AnimateTimer()->SetEnabled(false);
        strip->resize(800, 30);
        // Counts only reports that carry no tab and the tcControlState type, the reports a part
        // makes about its own state; reports about tabs are ignored.
        strip->OnChange = [this](TObject *, TSleekTab *tab, TTabChangeType type) {
            reports += !tab && type == tcControlState;
        };
    }

    // A tab whose part stands at Rect, drawn NotActive.
    TSleekTabControl *TabAt(const TRect &rect, const char *caption = "Tab")
    {
        TSleekTab *tab = strip->Tabs().Add();
        tab->SetCaption(QString::fromLatin1(caption));
        auto *control = static_cast<TSleekTabControl *>(tab->TabControl());
        // Zero duration with ttNone places the control at once, so the returned control already
        // stands at Rect.
        control->SetPosition(rect, 0, ttNone);
        return control;
    }

    TSleekTabsDisplayOptions *Display() { return strip->Options()->Display(); }

    // Tick value in milliseconds that the scoped source hands out; tests advance time by adding to
    // it, starting from 10000.
    quint32 now = 10000;
    platform::ScopedTickSource clock{[this] { return now; }};
    // Holds the strip's own timer ticks: the tests tick the parts by hand.
    platform::TManualTimerService timers{false};
    // Declared after the clock and timer service, so it is destroyed before them and never
    // outlives the tick source it reads.
    std::unique_ptr<TSleekTabs> strip;
    int reports = 0;
};

// A part's first SetPosition jumps straight to its rectangle; later ones tween from the current
// rectangle toward the new one.
TEST_F(Parts, FirstPlacementIsImmediateAndLaterOnesAnimate)
{
    TAddButtonControl fresh(strip.get());
    fresh.SetPosition(Rect(0, 0, 10, 10), 100, ttLinearTween);
    EXPECT_EQ(fresh.ControlRect(), Rect(0, 0, 10, 10)) << "the first placement ignores the curve";
    EXPECT_FALSE(fresh.AnimateMovement());

    fresh.SetPosition(Rect(100, 0, 110, 10), 100, ttLinearTween);
    EXPECT_EQ(fresh.ControlRect(), Rect(0, 0, 10, 10));
    // Halfway through the 100 ms linear move, Left has gone from 0 to 50 of the way to 100, giving
    // 50..60.
    now += 50;
    EXPECT_TRUE(fresh.AnimateMovement());
    EXPECT_EQ(fresh.ControlRect(), Rect(50, 0, 60, 10));
    // Re-aiming at the rectangle already targeted keeps the start rectangle and start tick, so the
    // 300 ms ease-out is measured from the first SetPosition.
    fresh.SetPosition(Rect(100, 0, 110, 10), 300, ttEaseOutQuad);
    EXPECT_EQ(fresh.AnimationTime(), 300u) << "same target: only curve and duration are stored";
    EXPECT_EQ(fresh.StartRect(), Rect(0, 0, 10, 10));
    // 50 + 250 = 300 ms have now passed, the full new duration, so the next step lands exactly on
    // the target.
    now += 250;
    EXPECT_TRUE(fresh.AnimateMovement()) << "the landing step still answers True";
    EXPECT_EQ(fresh.ControlRect(), Rect(100, 0, 110, 10));
    EXPECT_FALSE(fresh.AnimateMovement());

    // A curve with no duration records the target but never moves.
    fresh.SetPosition(Rect(200, 0, 210, 10), 0, ttLinearTween);
    // A duration of 0 with a real curve stores the target but AnimateMovement then reports no
    // work, so the control stays put until a ttNone placement.
    now += 50;
    EXPECT_FALSE(fresh.AnimateMovement());
    EXPECT_EQ(fresh.ControlRect(), Rect(100, 0, 110, 10));
    fresh.SetPosition(Rect(200, 0, 210, 10), 0, ttNone);
    EXPECT_EQ(fresh.ControlRect(), Rect(200, 0, 210, 10));
}

// Each setter changes one measure and moves only the edge it needs: SetWidth(5) moves Right to 10
// + 5, SetLeft(100) shifts both edges to keep width 5, SetTop(0) keeps height 7.
TEST_F(Parts, SizeAndEdgeSettersKeepTheOtherEdges)
{
    TAddButtonControl b(strip.get());
    b.SetPosition(Rect(10, 20, 40, 50), 0, ttNone);
    b.SetWidth(5, 0, ttNone);
    EXPECT_EQ(b.ControlRect(), Rect(10, 20, 15, 50));
    b.SetHeight(7, 0, ttNone);
    EXPECT_EQ(b.ControlRect(), Rect(10, 20, 15, 27));
    b.SetLeft(100, 0, ttNone);
    EXPECT_EQ(b.ControlRect(), Rect(100, 20, 105, 27));
    b.SetTop(0, 0, ttNone);
    EXPECT_EQ(b.ControlRect(), Rect(100, 0, 105, 7));
}

// dsDown borrows the NotActive look, while dsHot and dsActive use their own looks from
// LookAndFeel()->Tabs().
TEST_F(Parts, DrawStatesPickTheirLookAndReport)
{
    TSleekTabControl *c = TabAt(Rect(0, 4, 200, 30));
    TSleekTabsLookAndFeelTab *look = strip->LookAndFeel()->Tabs();
    c->SetDrawState(dsDown, 0, ttNone);
    EXPECT_EQ(c->TabProperties(), look->NotActive()) << "a pressed tab looks inactive";
    c->SetDrawState(dsHot, 0, ttNone);
    EXPECT_EQ(c->TabProperties(), look->Hot());
    reports = 0;
    // Records when the Hot transition began, so the next step can show that a repeat without force
    // leaves it untouched.
    const quint32 started = c->PropertyItems().StartTickCount();
    now += 5;
    c->SetDrawState(dsHot, 300, ttLinearTween);
    EXPECT_EQ(reports, 0) << "the same state without force changes nothing";
    EXPECT_EQ(c->PropertyItems().StartTickCount(), started);
    // The trailing true forces the change: the same state is applied again, one control-state
    // report is made and the start tick moves to `now`.
    c->SetDrawState(dsHot, 300, ttLinearTween, true);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(c->PropertyItems().StartTickCount(), now) << "force restarts the transition";
    c->SetDrawState(dsActive, 0, ttNone);
    EXPECT_EQ(c->TabProperties(), look->Active());
    // The active look uses the default font (UseDefaultFont is on).
    EXPECT_EQ(c->PropertyItems().CurrentTabProperties().FontColor, clBlack);
    EXPECT_EQ(c->PropertyItems().CurrentTabProperties().FontAlpha, 255);
}

// A curve with a duration of 0 gives no transition: after 100 ms AnimateStyle answers false and
// the start colour is unchanged.
TEST_F(Parts, TransitionNeedsADuration)
{
    TSleekTabControl *c = TabAt(Rect(0, 4, 200, 30));
    c->SetDrawState(dsNotActive, 0, ttNone);
    const TColor before = c->PropertyItems().CurrentTabProperties().StartColor;
    c->SetDrawState(dsHot, 0, ttLinearTween);
    now += 100;
    EXPECT_FALSE(c->AnimateStyle());
    EXPECT_EQ(c->PropertyItems().CurrentTabProperties().StartColor, before);
}

TEST_F(Parts, CloseButtonVisibilityRules)
{
    // One case of the close-button rule: the option, the tab's active, pinned and hide flags, its
    // width, the draw state applied, and the expected visibility.
    struct Row {
        const char *name;
        TCloseButtonVisiblity visibility;
        bool active, pinned, hide;
        int width;
        TDrawState state;
        bool expected;
    };
    const Row rows[] = {
        {"bvAll, inactive", bvAll, false, false, false, 200, dsNotActive, true},
        {"bvAll, pinned", bvAll, false, true, false, 200, dsNotActive, false},
        {"bvActive, active", bvActive, true, false, false, 200, dsActive, true},
        {"bvActive, hot inactive", bvActive, false, false, false, 200, dsHot, false},
        {"bvNever", bvNever, true, false, false, 200, dsActive, false},
        {"narrow inactive: 54 - 34 <= 20", bvAll, false, false, false, 54, dsNotActive, false},
        {"just wide enough: 55 - 34 > 20", bvAll, false, false, false, 55, dsNotActive, true},
        {"narrow active", bvAll, true, false, false, 54, dsActive, true},
        {"hidden by the tab", bvAll, true, false, true, 200, dsActive, false},
    };
    // A lone tab may be inactive only when new tabs are not activated.
    strip->Options()->Behaviour()->SetActivateNewTab(false);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing first makes the row's tab the only one, so index 0 is always the tab just
        // added.
        strip->Tabs().Clear();
        Display()->CloseButton()->SetVisibility(row.visibility);
        TSleekTabControl *c = TabAt(Rect(0, 4, row.width, 30));
        TSleekTab *tab = strip->Tabs()[0];
        tab->SetActive(row.active);
        tab->SetHideCloseButton(row.hide);
        // The comma operator runs both calls under the if; the row's active flag is applied again
        // after pinning.
        if (row.pinned)
            tab->SetPinned(true), tab->SetActive(row.active);
        c->SetDrawState(row.state, 0, ttNone);
        EXPECT_EQ(c->CloseButtonVisible(), row.expected);
    }
}

// The tab spans 100..300 and 4..30, so the close button is 14 pixels square, and the cross inside
// it is inset by 4 on every side: 272..278 by 14..20.
TEST_F(Parts, CloseButtonGeometryAndHitTest)
{
    TSleekTabControl *c = TabAt(Rect(100, 4, 300, 30));
    // 300 - 16 - 14 - 2 = 268; 4 + 6 = 10.
    EXPECT_EQ(c->GetCloseButonRect(), Rect(268, 10, 282, 24));
    EXPECT_EQ(c->GetCloseButtonCrossRect(), Rect(272, 14, 278, 20));
    // The button's top-left point counts as inside, while x = 282, its right edge, falls back to
    // the tab.
    EXPECT_EQ(c->GetHitTestArea(268, 10), htCloseButton);
    EXPECT_EQ(c->GetHitTestArea(282, 17), htTab) << "the right edge is outside the button";
    EXPECT_EQ(c->GetHitTestArea(200, 20), htTab);
    // (101, 5) lies inside the tab's bounding rectangle but outside its slanted outline, so it
    // hits the background.
    EXPECT_EQ(c->GetHitTestArea(101, 5), htBackground) << "outside the slanted corner";
}

TEST_F(Parts, ContentLayoutHidesWhatDoesNotFit)
{
    // A 16 by 16 list holding one red image, so index 0 is a valid image.
    platform::TCustomImageList images(16, 16);
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::red);
    images.Add(img);
    strip->SetImages(&images);

    // Room for everything: image at the content offset, text after it.
    TSleekTabControl *wide = TabAt(Rect(0, 4, 200, 30));
    strip->Tabs()[0]->SetImageIndex(0);
    TTabContentRects r = wide->CalculateRects();
    EXPECT_TRUE(r.NormalImageVisible);
    // The image starts at the content offset 18 and is centred vertically: 4 + (26 - 16) / 2 = 9,
    // so it spans 9..25.
    EXPECT_EQ(r.ImageRect, Rect(18, 9, 34, 25));
    EXPECT_TRUE(r.TextVisible);
    // The text starts one pixel after the image, at 34 + 1 = 35. The close button's left for a
    // right edge of 200 is 200 - 16 - 14 - 2 = 168, so the text ends at 167.
    EXPECT_EQ(r.TextRect, Rect(35, 4, 167, 30)) << "up to the close button's left - 1";

    // Too narrow for the image: image hidden, close button kept (active tab).
    strip->Tabs().Clear();
    TSleekTabControl *narrow = TabAt(Rect(0, 4, 40, 30));
    strip->Tabs()[0]->SetImageIndex(0);
    strip->Tabs()[0]->SetActive(true);
    r = narrow->CalculateRects();
    EXPECT_FALSE(r.NormalImageVisible);
    EXPECT_FALSE(r.TextVisible) << "less than 5 pixels of room";
    EXPECT_TRUE(narrow->CloseButtonVisible());
    // Only the close button shows: it is centred.
    EXPECT_EQ(r.CloseButtonRect.Left, 0 + 40 / 2 - 14 / 2);

    // A pinned tab without its text: the image centred (when it fits
    // between the content offsets at all).
    strip->Tabs().Clear();
    TSleekTabControl *pinned = TabAt(Rect(0, 4, 60, 30));
    strip->Tabs()[0]->SetImageIndex(0);
    strip->Tabs()[0]->SetPinned(true);
    r = pinned->CalculateRects();
    EXPECT_TRUE(r.NormalImageVisible);
    // With no text to place, the image sits at the tab's centre x = 30, spanning 30 - 8 to 30 + 8.
    EXPECT_EQ(r.ImageRect, Rect(30 - 8, 9, 30 + 8, 25));
    EXPECT_FALSE(r.TextVisible);
    // The image list is a local and dies at the end of this body, while the strip lives on until
    // teardown, so the strip is detached from it first.
    strip->SetImages(nullptr);
}

TEST_F(Parts, WidthByContentIsMeasuredOncePerCaption)
{
    TSleekTabControl *c = TabAt(Rect(0, 4, 200, 30), "Short");
    c->SetDrawState(dsNotActive, 0, ttNone);
    const int shortWidth = c->GetTabWidthByContent();
    // Text + content offset 18 + (200 - 168) close-button room - overlap 15.
    EXPECT_GT(shortWidth, 18 + 32 - 15);
    // A bigger font followed by a forced redraw would widen the text if it were measured again; an
    // equal width shows the cached value was reused.
    strip->LookAndFeel()->Tabs()->NotActive()->Font()->SetSize(20);
    c->SetDrawState(dsNotActive, 0, ttNone, true);
    EXPECT_EQ(c->GetTabWidthByContent(), shortWidth) << "keyed on the caption alone";
    // A new caption is a new cache key, so the width is measured again and grows.
    strip->Tabs()[0]->SetCaption(QStringLiteral("A much longer caption"));
    EXPECT_GT(c->GetTabWidthByContent(), shortWidth);
}

TEST_F(Parts, KnightRiderGlowAlternatesEveryPeriod)
{
    TSleekTabControl *c = TabAt(Rect(0, 4, 200, 30));
    Display()->TabModifiedGlow()->SetStyle(msKnightRider);
    Display()->TabModifiedGlow()->SetEaseType(ttLinearTween);
    // Without the modified flag AnimateModified answers false, even with a glow style set.
    EXPECT_FALSE(c->AnimateModified()) << "only a modified tab glows";
    strip->Tabs()[0]->SetModified(true);
    ASSERT_TRUE(c->AnimateModified());
    // Distance 200 - (0 - 100) = 300 over 4000 ms; the first sweep runs leftwards.
    EXPECT_EQ(c->ModifiedPosition(), 200);
    now += 2000;
    c->AnimateModified();
    // At 300 px per 4000 ms, 2000 ms covers 150 px, moving left from 200 to 50.
    EXPECT_EQ(c->ModifiedPosition(), 200 - 150);
    now += 2001;
    c->AnimateModified();
    // After 4001 ms the first sweep is over and the direction reverses, starting at -100, the far
    // end of the 300 px span.
    EXPECT_EQ(c->ModifiedPosition(), -100) << "a new sweep, now rightwards from one glow width left";
    now += 1000;
    c->AnimateModified();
    // 1000 ms into the rightward sweep covers 75 px: -100 + 75 = -25.
    EXPECT_EQ(c->ModifiedPosition(), -100 + 75);
    strip->Tabs()[0]->SetModified(false);
    EXPECT_FALSE(c->AnimateModified());
}

TEST_F(Parts, DrawnSpinnersWrapAround)
{
    TSleekTabControl *c = TabAt(Rect(0, 4, 200, 30));
    EXPECT_FALSE(c->AnimateSpinner()) << "no spinner";
    strip->Tabs()[0]->SetSpinnerState(tssRenderedDownload);
    Display()->TabSpinners()->Download()->SetRenderedAnimationStep(15);
    // 350 + 15 = 365 wraps past 360 to 5.
    c->SetSpinnerRenderedDegrees(350);
    ASSERT_TRUE(c->AnimateSpinner());
    EXPECT_EQ(c->SpinnerRenderedDegrees(), 5);
    Display()->TabSpinners()->Download()->SetReverseDirection(true);
    c->SetSpinnerRenderedDegrees(10);
    c->AnimateSpinner();
    // Reversed, the 15-degree step subtracts: 10 - 15 = -5 wraps to 355.
    EXPECT_EQ(c->SpinnerRenderedDegrees(), 355);
}

TEST_F(Parts, ImageSpinnerFrameOutsideItsListIsNotDrawn)
{
    platform::TCustomImageList frames(16, 16);
    strip->SetImagesSpinnerDownload(&frames);
    strip->Options()->Display()->AddButton()->SetVisibility(avNone);
    TSleekTab *tab = strip->Tabs().Add();
    tab->SetSpinnerState(tssImageDownload);
    int spinnerAsks = 0;
    // Counts only the draw requests for the tab's image spinner, whatever the other items drawn.
    strip->OnBeforeDrawItem = [&](TObject *, platform::TGPGraphics *, TRect, TSleekTabItemType type, int, bool &) {
        spinnerAsks += type == itTabImageSpinner;
    };
    strip->DrawCanvas();
    now += 1000; // the new tab grows to its width
    strip->AnimateTimerTick();
    spinnerAsks = 0;
    strip->DrawCanvas();
    // With an empty frame list, the spinner item is asked for once and no frame follows it.
    EXPECT_EQ(spinnerAsks, 1) << "asked once for the spinner, never for a frame of an empty list";
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::blue);
    frames.Add(img);
    spinnerAsks = 0;
    strip->DrawCanvas();
    EXPECT_EQ(spinnerAsks, 2) << "the spinner, then its frame";
    // Detached before the local frame list is destroyed, since the strip outlives this body.
    strip->SetImagesSpinnerDownload(nullptr);
}

TEST_F(Parts, AddButtonShapes)
{
    TAddButtonControl &add = *strip->AddButtonControl();
    // The body rectangle spans 100..131 by 10..24, 14 pixels high; polygon points below are
    // offsets from its left edge.
    add.SetPosition(Rect(100, 10, 131, 24), 0, ttNone);
    Display()->AddButton()->SetShowPlusSign(false);
    // Without the plus sign only the body polygon is built; with it a second polygon is added, and
    // the body stays at index 0.
    EXPECT_EQ(add.GetPolygons()->GetPolygonCount(), 1);
    Display()->AddButton()->SetShowPlusSign(true);
    ASSERT_EQ(add.GetPolygons()->GetPolygonCount(), 2);
    const TPolygon body = add.GetPolygons()->GetPolygons(0)->Polygon;
    // (7, H) first, (1, 0) on the top edge: the top edge lies 6 to the left.
    EXPECT_EQ(body[0], (TPoint{107, 24}));
    EXPECT_EQ(body[3], (TPoint{101, 10}));
    // Changing the bidi mode or the orientation rebuilds the polygons, so each later GetPolygons
    // call returns the new shape.
    strip->SetBiDiMode(bdRightToLeft);
    const TPolygon mirrored = add.GetPolygons()->GetPolygons(0)->Polygon;
    EXPECT_GT(mirrored[3].X, mirrored[0].X) << "reading right to left the top edge lies to the right";
    strip->SetBiDiMode(bdLeftToRight);
    Display()->Tabs()->SetOrientation(toBottom);
    const TPolygon flipped = add.GetPolygons()->GetPolygons(0)->Polygon;
    // Point 0 moves from the bottom edge (y 24) to the top edge (y 10), keeping its x of 107.
    EXPECT_EQ(flipped[0], (TPoint{107, 10})) << "toBottom mirrors top to bottom";
}

TEST_F(Parts, ButtonStylesFollowTheDrawState)
{
    TSleekTabsLookAndFeel *look = strip->LookAndFeel();
    TScrollButtonLeftControl &left = *strip->ScrollButtonLeftControl();
    left.SetDrawState(dsDisabled, 0, ttNone);
    // The scroll button has its own Disabled styles for both its body and its arrow.
    EXPECT_EQ(left.ButtonStyle(), look->ScrollButtons()->Button()->Disabled());
    EXPECT_EQ(left.SymbolStyle(), look->ScrollButtons()->Arrow()->Disabled());
    TAddButtonControl &add = *strip->AddButtonControl();
    add.SetDrawState(dsDisabled, 0, ttNone);
    // The add button has no disabled body style here: dsDisabled falls back to the Normal one.
    EXPECT_EQ(add.ButtonStyle(), look->AddButton()->Button()->Normal());
    add.SetDrawState(dsHot, 0, ttNone);
    EXPECT_EQ(add.ButtonStyle(), look->AddButton()->Button()->Hot());
    EXPECT_EQ(add.SymbolStyle(), look->AddButton()->PlusSign()->Hot());
    reports = 0;
    add.SetDrawState(dsDown, 0, ttNone);
    EXPECT_EQ(reports, 0) << "a button's change without force reports nothing";
    add.SetDrawState(dsDown, 0, ttNone, true);
    EXPECT_EQ(reports, 1);
}

TEST_F(Parts, ButtonSymbolAdvancesWithItsBody)
{
    TAddButtonControl &add = *strip->AddButtonControl();
    // The forced NotActive restarts from a known style, so the Hot transition below runs from the
    // Normal colours.
    add.SetDrawState(dsNotActive, 0, ttNone, true);
    add.SetDrawState(dsHot, 100, ttLinearTween);
    now += 50;
    EXPECT_TRUE(add.AnimateStyle());
    const auto &body = add.ButtonPropertyItems().CurrentTabProperties();
    const auto &symbol = add.SymbolPropertyItems().CurrentTabProperties();
    // At 50 of 100 ms on a linear curve, the body's start colour is the Normal-to-Hot blend that
    // TransformColour gives for an argument of 50.
    EXPECT_EQ(body.StartColor,
              TransformColour(strip->LookAndFeel()->AddButton()->Button()->Normal()->StartColor(),
                              strip->LookAndFeel()->AddButton()->Button()->Hot()->StartColor(), 50));
    // The symbol's transition is stepped by the same AnimateStyle call, so its tick count has also
    // reached 50.
    EXPECT_EQ(add.SymbolPropertyItems().CurrentTickCount(), 50u);
    (void)symbol;
    now += 60;
    // At 110 ms the 100 ms transition is past its end: this step lands and still answers true, and
    // the next has nothing left to do.
    EXPECT_TRUE(add.AnimateStyle());
    EXPECT_FALSE(add.AnimateStyle());
}

} // namespace
