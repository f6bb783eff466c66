/*
 * Tests the tab list of a strip through SpyStrip, whose Log holds one "event caption" string per
 * notification and whose ChangingLog holds "old -> new" activation requests that AllowActivation
 * can refuse. Fixture builds a strip with tabs A, B, C… and may activate one. It then clears both
 * logs, so each expectation counts only what the test itself triggers. The tests cover property
 * writers, activation, pinning, immediate and animated deletion, index and assignment errors,
 * identity lookups, ownership, state bits, polygon drawing and the drag payload.
 */
#include "SpyStrip.h"

#include "platform/core/Assert.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QBrush>

using namespace sleektabs;

namespace {

// A strip with tabs "A", "B", ... and a clean log.
struct Fixture {
    // A negative active index leaves every tab inactive; any other index must be below count, or
    // GetItem throws.
    explicit Fixture(int count, int active = -1)
    {
        for (int i = 0; i < count; ++i)
            strip.AddTab(QString(QChar('A' + i)));
        if (active >= 0)
            strip.Tabs->GetItem(active)->SetActive(true);
        // Clearing after activation matters, because SetActive itself logs tcActivated and
        // tcPropertyUpdated entries.
        strip.Log.clear();
        strip.ChangingLog.clear();
    }
    // Captions in list order, so reordering by pinning, moving or deleting can be compared as one
    // list.
    QStringList captions() const
    {
        QStringList result;
        for (int i = 0; i < strip.Tabs->Count(); ++i)
            result << strip.Tabs->GetItem(i)->Caption();
        return result;
    }
    // Joins every active tab's caption with commas: an empty string means none is active, and a
    // result such as "A,C" would show two active at once.
    QString active() const
    {
        QStringList result;
        for (int i = 0; i < strip.Tabs->Count(); ++i)
            if (strip.Tabs->GetItem(i)->Active())
                result << strip.Tabs->GetItem(i)->Caption();
        return result.join(QLatin1Char(','));
    }
    TSleekTab *tab(int i) const { return strip.Tabs->GetItem(i); }
    SpyStrip strip;
};

// With useDefault false and ttNone, DeleteTab removes a tab at once even when asked to animate, as
// DeleteNowOrNoEasingRemovesAtOnce shows.
void setDeleteEasing(SpyStrip &strip, bool useDefault, TSleekTabsEaseType own)
{
    auto *types = strip.Options->Animation()->MovementAnimations()->TabDelete();
    types->SetUseDefaultEaseType(useDefault);
    types->SetEaseType(own);
}

} // namespace

TEST(TabListTest, ANewTabIsVisibleImagelessAndReportedOnceComplete)
{
    SpyStrip strip;
    TSleekTab *tab = strip.Tabs->Add();
    // The caption part is empty because Add reports before any caption is set.
    EXPECT_EQ(strip.Log, QStringList({"tcAdded "}));
    EXPECT_EQ(tab->ImageIndex(), -1);
    EXPECT_EQ(tab->ImageIndexOverlay(), -1);
    EXPECT_TRUE(tab->Visible());
    EXPECT_FALSE(tab->Active());
    EXPECT_FALSE(tab->Pinned());
    EXPECT_FALSE(tab->Modified());
    EXPECT_EQ(tab->SpinnerState(), tssNone);
    EXPECT_FALSE(tab->ImageIsVisible());
    // With no caption the display name falls back to "TSleekTab".
    EXPECT_EQ(tab->GetDisplayName(), QStringLiteral("TSleekTab"));
    tab->SetCaption(QStringLiteral("Inputs"));
    EXPECT_EQ(tab->GetDisplayName(), QStringLiteral("Inputs"));
    tab->SetImageIndexOverlay(2);
    // The image counts as visible once the overlay index is set, although ImageIndex is still -1.
    EXPECT_TRUE(tab->ImageIsVisible());
}

// Four changed values give four tcPropertyUpdated entries, and the repeats add none. SetTag and
// SetHideCloseButton log nothing. SetVisible logs on both calls, although the value never changes.
TEST(TabListTest, WritersReportOnlyWhenTheValueDiffersExceptVisible)
{
    Fixture f(1);
    TSleekTab *tab = f.tab(0);
    tab->SetCaption(QStringLiteral("X"));
    tab->SetCaption(QStringLiteral("X"));
    tab->SetImageIndex(3);
    tab->SetImageIndex(3);
    tab->SetModified(true);
    tab->SetModified(true);
    tab->SetSpinnerState(tssRenderedUpload);
    tab->SetSpinnerState(tssRenderedUpload);
    tab->SetTag(5);
    tab->SetHideCloseButton(true);
    tab->SetVisible(true);
    tab->SetVisible(true);
    EXPECT_EQ(f.strip.Log, QStringList({"tcPropertyUpdated X", "tcPropertyUpdated X", "tcPropertyUpdated X",
                                        "tcPropertyUpdated X", "tcVisibility X", "tcVisibility X"}));
}

TEST(TabListTest, ActivatingATabDeactivatesTheOtherBeforeReportingItself)
{
    Fixture f(3, 0);
    f.tab(2)->SetActive(true);
    // Only the activation is asked; A's deactivation below is not.
    EXPECT_EQ(f.strip.ChangingLog, QStringList({"A -> C"}));
    // The old tab is deactivated and reported before the new one is, so observers never see two
    // active tabs.
    EXPECT_EQ(f.strip.Log, QStringList({"tcDeactivated A", "tcPropertyUpdated A", "tcActivated C",
                                        "tcPropertyUpdated C"}));
    EXPECT_EQ(f.active(), QStringLiteral("C"));
    EXPECT_EQ(f.strip.Tabs->ActiveTab(), f.tab(2));
}

TEST(TabListTest, ActivationAllowedClearsModifiedRefusedChangesNothing)
{
    Fixture f(2, 0);
    f.tab(1)->SetModified(true);
    f.strip.Log.clear();

    // A refused activation leaves Modified set, keeps A active and logs nothing.
    f.strip.AllowActivation = false;
    f.tab(1)->SetActive(true);
    EXPECT_TRUE(f.tab(1)->Modified());
    EXPECT_EQ(f.active(), QStringLiteral("A"));
    EXPECT_TRUE(f.strip.Log.isEmpty());

    f.strip.AllowActivation = true;
    // An allowed activation clears the Modified flag.
    f.tab(1)->SetActive(true);
    EXPECT_FALSE(f.tab(1)->Modified());
    EXPECT_EQ(f.active(), QStringLiteral("B"));

    // Deactivation is never asked.
    f.strip.ChangingLog.clear();
    f.strip.AllowActivation = false;
    f.tab(1)->SetActive(false);
    EXPECT_TRUE(f.strip.ChangingLog.isEmpty());
    // Deactivating B leaves no tab active; no neighbour is picked in its place.
    EXPECT_EQ(f.active(), QString());
}

TEST(TabListTest, HidingTheActiveTabDeactivatesItFirst)
{
    Fixture f(2, 1);
    f.tab(1)->SetVisible(false);
    // Deactivation and its update are reported before the visibility change.
    EXPECT_EQ(f.strip.Log, QStringList({"tcDeactivated B", "tcPropertyUpdated B", "tcVisibility B"}));
    EXPECT_FALSE(f.tab(1)->Visible());
    EXPECT_FALSE(f.tab(1)->Active());
}

TEST(TabListTest, PinningMovesBehindThePinnedRunAndActivates)
{
    Fixture f(4);
    TSleekTab *c = f.tab(2);
    // C goes to index 0, the end of the so far empty pinned run. It is activated and its
    // DisplayCaption becomes empty.
    c->SetPinned(true);
    EXPECT_EQ(f.captions(), QStringList({"C", "A", "B", "D"}));
    EXPECT_EQ(f.strip.Log, QStringList({"tcPinned C", "tcActivated C", "tcPropertyUpdated C"}));
    EXPECT_TRUE(c->Active());
    EXPECT_EQ(c->DisplayCaption(), QString());

    f.tab(3)->SetPinned(true); // D joins the run behind C
    EXPECT_EQ(f.captions(), QStringList({"C", "D", "A", "B"}));

    // C is at index 0; unpinning moves it behind D, the rest of the pinned run, to index 1.
    f.tab(0)->SetPinned(false); // C leaves the run at its end
    EXPECT_EQ(f.captions(), QStringList({"D", "C", "A", "B"}));
    EXPECT_FALSE(f.tab(1)->Pinned());

    Fixture single(3);
    // A lone pinned tab at index 0 unpins in place, so the order comes back unchanged.
    single.tab(0)->SetPinned(true);
    single.tab(0)->SetPinned(false);
    EXPECT_EQ(single.captions(), QStringList({"A", "B", "C"}));
}

TEST(TabListTest, DeletingAtOnceActivatesTheRightNeighbourOrTheLeft)
{
    struct Row {
        int count, active, index;
        QStringList captions;
        QString activeAfter;
    };
    // Each row gives count, active index and deleted index, then the captions and active tab that
    // should remain.
    const Row rows[] = {
        {4, 3, 3, {"A", "B", "C"}, "C"},      // active last tab: its left neighbour
        {4, 1, 1, {"A", "C", "D"}, "C"},      // active middle tab: the right neighbour moves in
        {1, 0, 0, {}, ""},                    // the only tab: nothing to activate
        {3, 0, 2, {"A", "B"}, "A"},           // an inactive tab: the active one stays
        {3, -1, 1, {"A", "C"}, ""},           // no active tab at all
    };
    for (const Row &row : rows) {
        Fixture f(row.count, row.active);
        // No easing, so DeleteTab with DeleteNow false still removes the tab at once.
        setDeleteEasing(f.strip, false, ttNone);
        const QString caption = f.tab(row.index)->Caption();
        f.strip.Tabs->DeleteTab(row.index, false);
        EXPECT_EQ(f.captions(), row.captions) << row.count << "/" << row.index;
        EXPECT_EQ(f.active(), row.activeAfter) << row.count << "/" << row.index;
        // Asserted so that the at() calls below cannot read past the log's end.
        ASSERT_GE(f.strip.Log.size(), 2);
        EXPECT_EQ(f.strip.Log.at(0), QStringLiteral("tcDeleting ") + caption);
        // An immediate deletion logs "-" in place of a caption. The animated case in
        // AnAnimatedDeletionMarksTheTabAndFinishesSilently logs "tcDeleted B".
        EXPECT_EQ(f.strip.Log.at(1), QStringLiteral("tcDeleted -"));
    }
}

TEST(TabListTest, DeletingTheActiveTabPassesOverHiddenAndDeletingNeighbours)
{
    struct Row {
        int deleteIndex;
        QList<int> hidden;
        QList<int> markedForDeletion;
        QString activeAfter;
    };
    // Five tabs A..E, the deleted one active.
    const Row rows[] = {
        {1, {2}, {}, "D"},          // the hidden right neighbour is passed over
        {1, {2, 3, 4}, {}, "A"},    // nothing visible to the right: the nearest to the left
        {3, {4, 2}, {}, "B"},       // hidden on both sides
        {1, {}, {2}, "D"},          // a tab on its way out is passed over
        {2, {0, 1, 3, 4}, {}, ""},  // no visible tab left: none becomes active
    };
    for (const Row &row : rows) {
        Fixture f(5, row.deleteIndex);
        // These deletions run before setDeleteEasing, so they use the default easing and leave
        // their tabs in place, marked.
        for (int i : row.markedForDeletion)
            f.strip.Tabs->DeleteTab(i, false); // animated: the tab stays, marked
        setDeleteEasing(f.strip, false, ttNone);
        for (int i : row.hidden)
            f.tab(i)->SetVisible(false);
        // Reactivated, because an animated deletion of the active tab has already passed
        // activation to a neighbour.
        f.tab(row.deleteIndex)->SetActive(true);
        f.strip.Tabs->DeleteTab(row.deleteIndex, true);
        EXPECT_EQ(f.active(), row.activeAfter) << row.deleteIndex;
    }
}

TEST(TabListTest, AnAnimatedDeletionMarksTheTabAndFinishesSilently)
{
    // The first call only marks B. B keeps its index and the count stays 3, while activation moves
    // on to C.
    Fixture f(3, 1); // default options: TabDelete uses the default easing, ttLinearTween
    f.strip.Tabs->DeleteTab(1, false);
    EXPECT_EQ(f.strip.Tabs->Count(), 3);
    EXPECT_TRUE(f.tab(1)->MarkedForDeletion());
    EXPECT_TRUE(f.tab(1)->GetMarkedForDeletion());
    EXPECT_EQ(f.active(), QStringLiteral("C"));
    EXPECT_EQ(f.strip.Log, QStringList({"tcDeleting B", "tcDeleted B", "tcDeactivated B", "tcPropertyUpdated B",
                                        "tcActivated C", "tcPropertyUpdated C"}));
    EXPECT_EQ(f.strip.Tabs->IndexOf(f.tab(1)), 1);

    f.strip.Log.clear();
    // A second DeleteTab on the marked tab removes it and logs nothing.
    f.strip.Tabs->DeleteTab(1, false);
    EXPECT_EQ(f.captions(), QStringList({"A", "C"}));
    EXPECT_TRUE(f.strip.Log.isEmpty());
}

TEST(TabListTest, DeleteNowOrNoEasingRemovesAtOnce)
{
    for (bool useEasingNone : {true, false}) {
        Fixture f(3, 1);
        if (useEasingNone)
            setDeleteEasing(f.strip, false, ttNone);
        // Both paths remove at once: DeleteNow true with the default easing, or DeleteNow false
        // with ttNone.
        f.strip.Tabs->DeleteTab(1, !useEasingNone);
        EXPECT_EQ(f.captions(), QStringList({"A", "C"}));
        EXPECT_EQ(f.strip.Log.mid(0, 2), QStringList({"tcDeleting B", "tcDeleted -"}));
        EXPECT_EQ(f.active(), QStringLiteral("C"));
    }
}

TEST(TabListTest, ADeletionStillHappensWhenTheNeighboursActivationIsRefused)
{
    Fixture f(3, 1);
    f.strip.AllowActivation = false;
    // Removal goes ahead although the strip refuses to activate C, so no tab ends active.
    f.strip.Tabs->DeleteTab(1, true);
    EXPECT_EQ(f.captions(), QStringList({"A", "C"}));
    EXPECT_EQ(f.active(), QString());
}

TEST(TabListTest, IndexErrorsComeBeforeAnyChange)
{
    Fixture f(2, 0);
    // Returns "<no error>" when the call does not throw, so a failed expectation shows that
    // instead of a message.
    const auto message = [](auto &&call) {
        try {
            call();
        } catch (const platform::EListError &e) {
            return e.Message();
        }
        return QStringLiteral("<no error>");
    };
    EXPECT_EQ(message([&] { f.strip.Tabs->GetItem(2); }), QStringLiteral("List index out of bounds (2)"));
    EXPECT_EQ(message([&] { f.strip.Tabs->SetItem(-1, f.tab(0)); }), QStringLiteral("List index out of bounds (-1)"));
    // Move checks both the source and the destination index, and names the bad one.
    EXPECT_EQ(message([&] { f.strip.Tabs->Move(5, 0); }), QStringLiteral("List index out of bounds (5)"));
    EXPECT_EQ(message([&] { f.strip.Tabs->Move(0, 2); }), QStringLiteral("List index out of bounds (2)"));
    EXPECT_EQ(message([&] { f.strip.Tabs->DeleteTab(2, true); }), QStringLiteral("List index out of bounds (2)"));
    // After all five failures the list and the log are unchanged.
    EXPECT_EQ(f.captions(), QStringList({"A", "B"}));
    EXPECT_TRUE(f.strip.Log.isEmpty());
}

TEST(TabListTest, MoveReportsTheTabAtItsNewIndex)
{
    Fixture f(3);
    f.strip.Tabs->Move(0, 2);
    EXPECT_EQ(f.captions(), QStringList({"B", "C", "A"}));
    // One report names A, which is now at index 2.
    EXPECT_EQ(f.strip.Log, QStringList({"tcMoved A"}));
}

TEST(TabListTest, TabsDefineNoCopy)
{
    Fixture f(2);
    try {
        // SetItem refuses another tab, because tabs define no copy; the next call refuses null
        // too.
        f.strip.Tabs->SetItem(0, f.tab(1));
        FAIL();
    } catch (const platform::EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TSleekTab to a TSleekTab"));
    }
    try {
        f.strip.Tabs->SetItem(0, nullptr);
        FAIL();
    } catch (const platform::EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a nil to a TSleekTab"));
    }
    EXPECT_EQ(f.captions(), QStringList({"A", "B"}));
}

TEST(TabListTest, AFailedAssignLosesNoTabs)
{
    Fixture target(2, 1);
    Fixture source(3);
    try {
        // Assign from a non-empty list throws before it removes any target tab, so B stays active
        // and nothing is logged.
        target.strip.Tabs->Assign(source.strip.Tabs.get());
        FAIL();
    } catch (const platform::EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TSleekTab to a TSleekTab"));
    }
    EXPECT_EQ(target.captions(), QStringList({"A", "B"}));
    EXPECT_EQ(target.active(), QStringLiteral("B"));
    EXPECT_TRUE(target.strip.Log.isEmpty());

    EXPECT_THROW(target.strip.Tabs->Assign(nullptr), platform::EConvertError);
    EXPECT_EQ(target.strip.Tabs->Count(), 2);

    Fixture empty(0);
    // Assigning an empty list succeeds. It clears the target and logs one update that names no
    // tab.
    target.strip.Tabs->Assign(empty.strip.Tabs.get());
    EXPECT_EQ(target.strip.Tabs->Count(), 0);
    EXPECT_EQ(target.strip.Log, QStringList({"tcPropertyUpdated -"}));
}

TEST(TabListTest, LookupsByIdentity)
{
    Fixture f(2);
    Fixture other(1);
    EXPECT_EQ(f.strip.Tabs->IndexOf(f.tab(1)), 1);
    // IndexOf compares identity: a tab of another strip gives -1, even with the same caption.
    EXPECT_EQ(f.strip.Tabs->IndexOf(other.tab(0)), -1);
    EXPECT_EQ(f.strip.Tabs->ActiveTab(), nullptr);
    // A foreign tab and null both leave the strip with no active tab.
    f.strip.Tabs->SetActiveTab(other.tab(0));
    f.strip.Tabs->SetActiveTab(nullptr);
    EXPECT_EQ(f.strip.Tabs->ActiveTab(), nullptr);
    f.strip.Tabs->SetActiveTab(f.tab(1));
    EXPECT_EQ(f.strip.Tabs->ActiveTab(), f.tab(1));
    EXPECT_EQ(f.tab(1)->GetIndex(), 1);
    EXPECT_EQ(f.tab(1)->GetTab(), f.tab(1));
}

TEST(TabListTest, AListWhoseOwnerIsNoStripRefusesTabs)
{
    platform::TPersistent notAStrip;
    // The owner is a TPersistent that lacks ISleekTabs, so Add throws EAssertionFailed and the
    // list stays empty.
    TSleekTabsList list(&notAStrip);
    try {
        list.Add();
        FAIL();
    } catch (const platform::EAssertionFailed &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Collection owner must support ISleekTabInterface"));
    }
    EXPECT_EQ(list.Count(), 0);
    SpyStrip strip;
    // The interface is found through a TPersistent pointer to the strip.
    EXPECT_NE(Supports<ISleekTabs>(static_cast<platform::TPersistent *>(&strip)), nullptr);
    EXPECT_EQ(Supports<ISleekTabs>(&notAStrip), nullptr);
}

TEST(TabListTest, LeavingTheListReportsOnlyWhileDesigning)
{
    Fixture f(2);
    // Deleting a tab object removes it from its list; outside csDesigning nothing is logged.
    delete f.tab(0);
    EXPECT_TRUE(f.strip.Log.isEmpty());
    f.strip.State.Include(csDesigning);
    delete f.tab(0);
    // The entry names B, the tab being deleted.
    EXPECT_EQ(f.strip.Log, QStringList({"tcPropertyUpdated B"}));
    EXPECT_EQ(f.strip.Tabs->Count(), 0);
}

TEST(TabListTest, TheTabOwnsItsDrawablePart)
{
    struct Part : platform::TObject {
        explicit Part(bool &freed) : freed(freed) {}
        ~Part() override { freed = true; }
        bool &freed;
    };
    bool firstFreed = false;
    bool secondFreed = false;
    Fixture f(1);
    // Replacing the drawable part frees the one before, and DeleteTab frees the current one.
    f.tab(0)->SetTabControl(new Part(firstFreed));
    f.tab(0)->SetTabControl(new Part(secondFreed));
    EXPECT_TRUE(firstFreed);
    EXPECT_FALSE(secondFreed);
    f.strip.Tabs->DeleteTab(0, true);
    EXPECT_TRUE(secondFreed);
}

TEST(TabListTest, StatesAreIndependentBits)
{
    TSleekTabStates states;
    states.Include(stsMouseDown);
    states.Include(stsDebug);
    EXPECT_TRUE(states.Contains(stsMouseDown));
    // stsMouseDown is bit 11 and stsDebug bit 17; Exclude clears only its own bit.
    EXPECT_EQ(states.ToBits(), (1u << 11) | (1u << 17));
    states.Exclude(stsDebug);
    EXPECT_TRUE(states.Contains(stsMouseDown));
    EXPECT_FALSE(states.Contains(stsDebug));
    EXPECT_EQ(THitTestResult{}.TabIndex, -1);
    // The easing enumeration is stored in one byte.
    EXPECT_EQ(sizeof(TSleekTabsEaseType), 1u);
}

TEST(TabListTest, PolygonListsChainAndAreFreedWithTheLastReference)
{
    std::weak_ptr<TSleekTabPolygons> weak;
    {
        auto polygons = TSleekTabPolygons::Create();
        weak = polygons;
        const TPolygon shape{{0, 0}, {4, 0}, {4, 4}};
        // AddPolygon returns the same list, so calls chain, and the chained handle shares
        // ownership with polygons.
        ISleekTabPolygonsPtr chained = polygons->AddPolygon(shape, nullptr, nullptr)->AddPolygon(shape, nullptr, nullptr);
        EXPECT_EQ(chained.get(), polygons.get());
        EXPECT_EQ(polygons->GetPolygonCount(), 2);
        EXPECT_EQ(polygons->GetPolygons(1)->Polygon, shape);
        // Index 2 is past the two polygons, so GetPolygons throws EListError.
        EXPECT_THROW(polygons->GetPolygons(2), platform::EListError);
    }
    // The list is freed once the last shared reference leaves the scope.
    EXPECT_TRUE(weak.expired());
}

TEST(TabListTest, DrawToFillsBeforeOutliningAndSkipsWhatIsMissing)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    QBrush red(Qt::red);
    QPen blue(Qt::blue, 3);
    const TPolygon square{{2, 2}, {17, 2}, {17, 17}, {2, 17}};

    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // dfPen with no pen draws nothing, even though a brush is given.
        TSleekTabPolygons::Create()->AddPolygon(square, &red, nullptr)->DrawTo(&painter, dfPen);
    }
    EXPECT_EQ(image.pixel(10, 10), QColor(Qt::white).rgb()) << "no pen: nothing drawn";

    {
        QPainter painter(&image);
        TSleekTabPolygons::Create()->AddPolygon(square, &red, &blue)->DrawTo(&painter, dfBrushAndPen);
    }
    EXPECT_EQ(image.pixel(10, 10), QColor(Qt::red).rgb());
    // With a 3-pixel pen, the pixel on the right edge at x = 17 comes from the outline, drawn
    // after the fill.
    EXPECT_EQ(image.pixel(17, 10), QColor(Qt::blue).rgb()) << "the outline lies over the fill";
}

TEST(TabListTest, TheDragPayloadReleasesItsWindowLater)
{
    int argc = 0;
    // The application object is needed for the deferred deletion that the payload posts.
    QCoreApplication app(argc, nullptr);
    auto *form = new QObject;
    bool destroyed = false;
    QObject::connect(form, &QObject::destroyed, [&] { destroyed = true; });
    {
        IDragTabObjectPtr payload = std::make_shared<TDragTabObject>();
        payload->SetDragForm(form);
        payload->SetDropTabIndex(3);
        payload->SetDragPoint(TPoint{4, 5});
        EXPECT_EQ(payload->GetDropTabIndex(), 3);
        EXPECT_EQ(payload->GetDragPoint(), (TPoint{4, 5}));
    }
    EXPECT_FALSE(destroyed) << "released through the event loop, not at once";
    // The form is deleted only when the posted DeferredDelete events are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(destroyed);
}
