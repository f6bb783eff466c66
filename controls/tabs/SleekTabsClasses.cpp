/*
 * Implements the tab items, the owned tab list, the shareable polygon list and the drag payload
 * declared in the header. A tab finds its strip through the list it was created in and sends its
 * state changes to the strip's DoOnChange. Activation, pinning and visibility changes call further
 * setters, so one call can send several reports in a row. The list adds bounds checks, moving, and
 * deletion; when the strip's options give tab deletion an easing, deletion only marks the tab, and
 * a second DeleteTab call removes it. Polygon lists collect outlines with borrowed brushes and
 * pens and paint them in order onto a QPainter.
 */
#include "SleekTabsClasses.h"

#include "controls/tabs/SleekTabsOptions.h"

#include "platform/core/Assert.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPolygon>

namespace sleektabs {

// ---- TSleekTab ---------------------------------------------------------------

TSleekTab::TSleekTab(platform::TCollection *collection) : FCollection(collection)
{
    // Start values are in place before joining, so the tcAdded report meets a
    // visible, imageless tab.
    if (collection)
        SetCollection(collection);
}

TSleekTab::~TSleekTab()
{
    // Leaving the list can call the strip's change handler when the strip is designing.
    try {
        SetCollection(nullptr);
    } catch (...) {
        // A report while leaving must not escape a destructor.
    }
    // The drawable part is freed only after the tab has left its list.
    delete FTabControl;
}

ISleekTabs *TSleekTab::Strip() const
{
    // Uses FCollection, which is set only in the constructor, rather than the current
    // Collection().
    if (!FCollection)
        return nullptr;
    // A tab list answers through its owner interface, which asserts that the owner offers
    // ISleekTabs. Any other collection yields null when its owner offers none.
    if (const auto *list = dynamic_cast<const TSleekTabsList *>(FCollection))
        return list->GetOwnerInterface();
    return Supports<ISleekTabs>(FCollection->GetOwner());
}

void TSleekTab::ReportChange(TTabChangeType changeType)
{
    // With no strip the report is dropped, so a detached tab can change without side effects.
    if (ISleekTabs *strip = Strip())
        strip->DoOnChange(this, changeType);
}

void TSleekTab::SetVisible(bool value)
{
    FVisible = value;
    // The report is sent even when the value is unchanged. Hiding the active tab deactivates it
    // first, so tcDeactivated and tcPropertyUpdated arrive before tcVisibility.
    if (!value && FActive)
        SetActive(false);
    ReportChange(tcVisibility);
}

void TSleekTab::SetTabControl(platform::TObject *value)
{
    // An early return keeps the current part from being freed and then kept.
    if (value == FTabControl)
        return;
    delete FTabControl;
    FTabControl = value;
}

void TSleekTab::SetActive(bool value)
{
    if (value == FActive)
        return;
    ISleekTabs *strip = Strip();
    bool allow = true;
    // Only activation can be refused: the strip sees the current active tab and this one.
    // Deactivation goes through without asking.
    if (value) {
        if (strip)
            strip->DoOnActiveTabChanging(strip->GetActiveTab(), this, allow);
        if (allow)
            FModified = false;
    }
    // A refusal leaves both Active and Modified untouched.
    if (!allow)
        return;
    FActive = value;
    if (value) {
        // This tab's flag is set already, so the strip still finds an active
        // tab while the others report their deactivation.
        if (FCollection) {
            // Every other active tab is deactivated through its own setter. For example, with A
            // active and B being activated, A reports tcDeactivated and tcPropertyUpdated, then B
            // reports tcActivated and tcPropertyUpdated.
            for (int i = 0; i < FCollection->Count(); ++i) {
                auto *other = static_cast<TSleekTab *>(FCollection->GetItem(i));
                if (other != this && other->FActive)
                    other->SetActive(false);
            }
        }
        if (strip)
            strip->DoOnChange(this, tcActivated);
    } else if (strip) {
        strip->DoOnChange(this, tcDeactivated);
    }
    ReportChange(tcPropertyUpdated);
}

void TSleekTab::SetPinned(bool value)
{
    if (value == FPinned)
        return;
    // -1 means no pinned run. Without a strip, the run is counted from index 0 of the current
    // collection.
    int lastPinned = -1;
    if (ISleekTabs *strip = Strip()) {
        lastPinned = strip->GetLastPinnedIndex();
    } else if (Collection()) {
        while (lastPinned + 1 < Collection()->Count() &&
               static_cast<TSleekTab *>(Collection()->GetItem(lastPinned + 1))->FPinned)
            ++lastPinned;
    }
    // Pinned tabs form a run at the start: a pinned tab joins its end, an
    // unpinned one leaves it at its end.
    SetIndex(value ? lastPinned + 1 : lastPinned);
    // The flag changes after the move. With tabs P P U U, pinning the tab at 3 moves it to 2, and
    // unpinning the tab at 0 moves it to 1.
    FPinned = value;
    ReportChange(tcPinned);
    // Pinning or unpinning also activates the tab, and the strip may refuse that.
    SetActive(true);
}

QString TSleekTab::GetDisplayName() const
{
    return FCaption.isEmpty() ? ClassName() : FCaption;
}

void TSleekTab::SetCollection(platform::TCollection *value)
{
    if (value == Collection())
        return;
    const bool wasInCollection = Collection() != nullptr;
    // The design state is read from the old owner, because after the base call Collection() is the
    // new list or null.
    bool designing = false;
    if (wasInCollection)
        if (ISleekTabs *strip = Supports<ISleekTabs>(Collection()->GetOwner()))
            designing = strip->GetComponentState().Contains(csDesigning);
    platform::TCollectionItem::SetCollection(value);
    // Only a tab leaving a designing strip's list reports here.
    if (wasInCollection && designing)
        ReportChange(tcPropertyUpdated);
}

// ---- TSleekTabsList ------------------------------------------------------------

TSleekTabsList::TSleekTabsList(platform::TPersistent *owner)
    : platform::TOwnedCollection(owner, [](platform::TCollection *list) { return new TSleekTab(list); })
{
}

TSleekTab *TSleekTabsList::Add()
{
    // The base creates items through the factory passed in the constructor, so the cast holds.
    return static_cast<TSleekTab *>(platform::TOwnedCollection::Add());
}

TSleekTab *TSleekTabsList::GetItem(int index) const
{
    return static_cast<TSleekTab *>(platform::TOwnedCollection::GetItem(index));
}

void TSleekTabsList::SetItem(int index, const TSleekTab *value)
{
    GetItem(index)->Assign(value);
}

int TSleekTabsList::IndexOf(const TSleekTab *tab) const
{
    // Compares pointers; null or a tab of another list gives -1.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i) == tab)
            return i;
    return -1;
}

TSleekTab *TSleekTabsList::ActiveTab() const
{
    // Returns the first flagged tab, including one marked for deletion.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Active())
            return GetItem(i);
    return nullptr;
}

void TSleekTabsList::SetActiveTab(TSleekTab *tab)
{
    const int index = IndexOf(tab);
    // Null or a tab of another list is ignored, and the strip may still refuse the activation.
    if (tab && index >= 0)
        GetItem(index)->SetActive(true);
}

void TSleekTabsList::Move(int oldIndex, int newIndex)
{
    if (oldIndex < 0 || oldIndex >= Count())
        platform::ListIndexError(oldIndex);
    if (newIndex < 0 || newIndex >= Count())
        platform::ListIndexError(newIndex);
    // After SetIndex the moved tab sits at newIndex, so the report reads it from there. For
    // example, moving 0 to 2 in A B C gives B C A and reports A.
    GetItem(oldIndex)->SetIndex(newIndex);
    GetOwnerInterface()->DoOnChange(GetItem(newIndex), tcMoved);
}

bool TSleekTabsList::DeletionIsAnimated(ISleekTabs *strip) const
{
    TOptions *options = strip->GetOptions();
    if (!options)
        return false;
    TSleekTabsAnimationOptions *animation = options->Animation();
    // Any easing other than ttNone for the tab-delete movement counts as animated.
    return animation->GetMovementAnimationEaseType(animation->MovementAnimations()->TabDelete()) != ttNone;
}

void TSleekTabsList::DeleteTab(int index, bool deleteNow)
{
    if (index < 0 || index >= Count())
        platform::ListIndexError(index);
    ISleekTabs *strip = GetOwnerInterface();
    TSleekTab *tab = GetItem(index);
    if (tab->MarkedForDeletion()) {
        // The end of an animated deletion: the tab goes without a report.
        Delete(index);
        return;
    }
    // deleteNow skips the animation check.
    const bool animated = !deleteNow && DeletionIsAnimated(strip);
    // The active tab hands over to the nearest tab a user can see: the next
    // visible one, else the previous one; hidden tabs and tabs on their way
    // out are passed over.
    TSleekTab *next = nullptr;
    if (tab->Active()) {
        auto usable = [](TSleekTab *t) { return t->Visible() && !t->MarkedForDeletion(); };
        // For example, deleting active C in A B C D with D hidden skips D, finds no later tab, and
        // picks B.
        for (int i = index + 1; i < Count() && !next; ++i)
            if (usable(GetItem(i)))
                next = GetItem(i);
        for (int i = index - 1; i >= 0 && !next; --i)
            if (usable(GetItem(i)))
                next = GetItem(i);
    }
    // tcDeleting is sent before anything changes.
    strip->DoOnChange(tab, tcDeleting);
    if (animated) {
        // An animated deletion keeps the tab in the list, marked, and reports tcDeleted with it.
        tab->FMarkedForDeletion = true;
        strip->DoOnChange(tab, tcDeleted);
    } else {
        // The index is looked up again because the tcDeleting handler may have moved or removed
        // the tab.
        const int current = IndexOf(tab);
        if (current >= 0)
            Delete(current);
        // The tab is out of the list, so the report carries null.
        strip->DoOnChange(nullptr, tcDeleted);
    }
    // The successor is activated only if it is still listed after the handlers ran.
    if (next && IndexOf(next) >= 0)
        next->SetActive(true);
}

void TSleekTabsList::Assign(const platform::TPersistent *source)
{
    const auto *other = dynamic_cast<const platform::TCollection *>(source);
    if (!other) {
        platform::TPersistent::Assign(source); // fails with the assignment error
        return;
    }
    // Tabs define no copy of themselves: try each copy on a detached tab
    // first, so a failing copy leaves this list untouched.
    for (int i = 0; i < other->Count(); ++i) {
        // A detached probe reports to no strip and is destroyed at the end of each iteration.
        TSleekTab probe(nullptr);
        probe.Assign(other->GetItem(i));
    }
    platform::TOwnedCollection::Assign(source);
    // One report with a null tab covers the whole copy.
    GetOwnerInterface()->DoOnChange(nullptr, tcPropertyUpdated);
}

ISleekTabs *TSleekTabsList::GetOwnerInterface() const
{
    ISleekTabs *strip = Supports<ISleekTabs>(GetOwner());
    platform::Assert(strip != nullptr, QStringLiteral("Collection owner must support ISleekTabInterface"));
    return strip;
}

void TSleekTabsList::Notify(platform::TCollectionItem *item, platform::TCollectionNotification action)
{
    platform::TOwnedCollection::Notify(item, action);
    if (action == platform::cnExtracting)
        return; // runs from destructors; never refused
    ISleekTabs *strip = GetOwnerInterface();
    // Only additions are reported here; DeleteTab sends the deletion reports.
    if (action == platform::cnAdded)
        strip->DoOnChange(static_cast<TSleekTab *>(item), tcAdded);
}

// ---- TSleekTabPolygons -----------------------------------------------------------

std::shared_ptr<TSleekTabPolygons> TSleekTabPolygons::Create()
{
    // The constructor is protected, so make_shared cannot reach it. Owning the list by shared_ptr
    // from the start lets AddPolygon call shared_from_this.
    return std::shared_ptr<TSleekTabPolygons>(new TSleekTabPolygons);
}

TSleekTabPolygon *TSleekTabPolygons::GetPolygons(int index) const
{
    if (index < 0 || index >= PolygonCount())
        platform::ListIndexError(index);
    return FPolygons[static_cast<size_t>(index)].get();
}

ISleekTabPolygonsPtr TSleekTabPolygons::AddPolygon(const TPolygon &polygon, QBrush *brush, QPen *pen)
{
    auto entry = std::make_unique<TSleekTabPolygon>();
    entry->Polygon = polygon;
    entry->Brush = brush;
    entry->Pen = pen;
    FPolygons.push_back(std::move(entry));
    // Returns this same list, so additions chain.
    return shared_from_this();
}

void TSleekTabPolygons::DrawTo(QPainter *targetCanvas, TDrawToFunctions drawToFunctions)
{
    // dfBrushAndPen enables both passes. For example, dfPen with an entry that has only a brush
    // draws nothing for it.
    const bool fill = drawToFunctions == dfBrush || drawToFunctions == dfBrushAndPen;
    const bool outline = drawToFunctions == dfPen || drawToFunctions == dfBrushAndPen;
    for (const auto &entry : FPolygons) {
        QPolygon points;
        points.reserve(entry->Polygon.size());
        for (const TPoint &point : entry->Polygon)
            points << QPoint(point.X, point.Y);
        // Fill and outline are painted per entry, so a later entry's fill can cover earlier
        // outlines. save and restore keep the caller's pen and brush.
        if (entry->Brush && fill) {
            targetCanvas->save();
            targetCanvas->setPen(Qt::NoPen);
            targetCanvas->setBrush(*entry->Brush);
            targetCanvas->drawPolygon(points, Qt::OddEvenFill);
            targetCanvas->restore();
        }
        if (entry->Pen && outline) {
            targetCanvas->save();
            targetCanvas->setPen(*entry->Pen);
            targetCanvas->setBrush(Qt::NoBrush);
            targetCanvas->drawPolygon(points, Qt::OddEvenFill);
            targetCanvas->restore();
        }
    }
}

// ---- TDragTabObject ------------------------------------------------------------

TDragTabObject::~TDragTabObject()
{
    // The payload does not clear FDragForm after scheduling its deletion.
    if (FDragForm)
        FDragForm->deleteLater();
}

} // namespace sleektabs
