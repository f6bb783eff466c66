/*
 * Builds the option tree: each constructor creates its child groups with itself as owner, then
 * writes only the start values that differ from the class defaults. Element positions get their
 * offsets and size through initPosition; the spinner pair, the display group and the movement
 * animations set theirs in their own constructors. The two animation getters choose between a
 * movement entry's own easing or duration and the group-wide default.
 */
#include "SleekTabsOptions.h"

#include <algorithm>

namespace sleektabs {

namespace {

// Start values of a position before any strip defaults; nothing is reported
// while the tree is being built (no owner is a strip yet or it is still
// constructing), so plain field writes are not needed.
void initPosition(TSleekTabsControlPosition *position, int vertical, int horizontal, int height, int width)
{
    // Offsets() is created in the position's constructor, so it is always present by the time a
    // position reaches this helper.
    position->Offsets()->SetVertical(vertical);
    position->Offsets()->SetHorizontal(horizontal);
    position->SetHeight(height);
    position->SetWidth(width);
}

} // namespace

// The offsets group is made with the position as its owner, so it sits one level below the
// position in the tree.
TSleekTabsControlPosition::TSleekTabsControlPosition(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner), FOffsets(std::make_unique<TSleekTabsOffsets>(this))
{
}

TSleekTabsControlPosition::~TSleekTabsControlPosition() = default;

// Clamps only against MinWidth as it stands at this moment. With MinWidth 20, SetMaxWidth(10)
// stores 20 and SetMaxWidth(250) stores 250. It reports in both cases, whether or not the value
// was clamped.
void TSleekTabsOptions::SetMaxWidth(int value)
{
    FMaxWidth = std::max(value, FMinWidth);
    ReportChange();
}

TSleekTabsSpinnerOptions::TSleekTabsSpinnerOptions(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner), FPosition(std::make_unique<TSleekTabsControlPosition>(this))
{
}

TSleekTabsSpinnerOptions::~TSleekTabsSpinnerOptions() = default;

TSleekTabsSpinnersOptions::TSleekTabsSpinnersOptions(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner),
      FUpload(std::make_unique<TSleekTabsSpinnerOptions>(this)),
      FDownload(std::make_unique<TSleekTabsSpinnerOptions>(this))
{
    // Upload runs reversed and steps by 2, while Download runs forward and steps by 5. Both sweep
    // 135 and sit in a 16 by 16 box at offsets 0, 0. These setters report like any other writer.
    FUpload->SetReverseDirection(true);
    FUpload->SetRenderedAnimationStep(2);
    FUpload->SetSweepAngle(135);
    initPosition(FUpload->Position(), 0, 0, 16, 16);
    FDownload->SetReverseDirection(false);
    FDownload->SetRenderedAnimationStep(5);
    FDownload->SetSweepAngle(135);
    initPosition(FDownload->Position(), 0, 0, 16, 16);
}

TSleekTabsSpinnersOptions::~TSleekTabsSpinnersOptions() = default;

TSleekTabsDisplayOptions::TSleekTabsDisplayOptions(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner),
      FCloseButton(std::make_unique<TSleekTabsCloseButtonProperties>(this)),
      FAddButton(std::make_unique<TSleekTabsAddButtonProperties>(this)),
      FScrollButtonLeft(std::make_unique<TSleekTabsControlPosition>(this)),
      FScrollButtonRight(std::make_unique<TSleekTabsControlPosition>(this)),
      FTabModifiedGlow(std::make_unique<TSleekTabModifiedDisplayOptions>(this)),
      FTabs(std::make_unique<TSleekTabsOptions>(this)),
      FTabContainer(std::make_unique<TSleekTabsContainerOptions>(this)),
      FTabMouseGlow(std::make_unique<TSleekTabsControlPropertiesEx>(this)),
      FTabSpinners(std::make_unique<TSleekTabsSpinnersOptions>(this))
{
    // CloseButton and AddButton are passed as their TSleekTabsControlPosition base. Close:
    // vertical 6, 13 by 13. Add: vertical 9, height 14, width 25. Each scroll button: vertical 10,
    // 15 by 15. Mouse glow: 70 by 70. TabModifiedGlow, Tabs and TabContainer keep their class
    // defaults.
    initPosition(FCloseButton.get(), 6, 0, 13, 13);
    initPosition(FAddButton.get(), 9, 0, 14, 25);
    initPosition(FScrollButtonLeft.get(), 10, 0, 15, 15);
    initPosition(FScrollButtonRight.get(), 10, 0, 15, 15);
    initPosition(FTabMouseGlow.get(), 0, 0, 70, 70);
}

TSleekTabsDisplayOptions::~TSleekTabsDisplayOptions() = default;

TSleekTabsMovementAnimations::TSleekTabsMovementAnimations(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner),
      FTabAdd(std::make_unique<TSleekTabsMovementAnimationTypes>(this)),
      FTabDelete(std::make_unique<TSleekTabsMovementAnimationTypes>(this)),
      FTabMove(std::make_unique<TSleekTabsMovementAnimationTypes>(this))
{
    // Only TabMove opts out of the group defaults, with 500 ms and ttEaseOutExpo. TabAdd and
    // TabDelete keep both UseDefault flags set, so they follow DefaultMovementEaseType and
    // DefaultMovementAnimationTimeMS.
    FTabMove->SetUseDefaultEaseType(false);
    FTabMove->SetUseDefaultAnimationTime(false);
    FTabMove->SetEaseType(ttEaseOutExpo);
    FTabMove->SetAnimationTimeMS(500);
}

TSleekTabsMovementAnimations::~TSleekTabsMovementAnimations() = default;

TSleekTabsAnimationOptions::TSleekTabsAnimationOptions(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner), FMovementAnimations(std::make_unique<TSleekTabsMovementAnimations>(this))
{
}

TSleekTabsAnimationOptions::~TSleekTabsAnimationOptions() = default;

TSleekTabsEaseType
TSleekTabsAnimationOptions::GetMovementAnimationEaseType(const TSleekTabsMovementAnimationTypes *types) const
{
    // types is dereferenced, so it must not be null. With the start values, TabMove gives
    // ttEaseOutExpo and TabAdd gives the group default, ttLinearTween.
    return types->UseDefaultEaseType() ? FDefaultMovementEaseType : types->EaseType();
}

quint32 TSleekTabsAnimationOptions::GetMovementAnimationTime(const TSleekTabsMovementAnimationTypes *types) const
{
    // With the start values, TabMove gives 500 and TabAdd gives 100. The int entry is cast to
    // quint32 so that both branches share one type; a negative AnimationTimeMS such as -1 comes
    // back as 4294967295.
    return types->UseDefaultAnimationTime() ? FDefaultMovementAnimationTimeMS
                                            : static_cast<quint32>(types->AnimationTimeMS());
}

// The five children are made here, each with this group as owner; the destructor below frees them
// in this same order.
TOptions::TOptions(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner),
      FDisplay(std::make_unique<TSleekTabsDisplayOptions>(this)),
      FDragDrop(std::make_unique<TSleekTabsDragOptions>(this)),
      FAnimation(std::make_unique<TSleekTabsAnimationOptions>(this)),
      FBehaviour(std::make_unique<TSleekTabsBehaviourOptions>(this)),
      FScrolling(std::make_unique<TSleekTabsScrollOptions>(this))
{
}

// The explicit resets fix the order of destruction; without them, C++ would destroy the members in
// reverse declaration order.
TOptions::~TOptions()
{
    // Freed in the order they were created.
    FDisplay.reset();
    FDragDrop.reset();
    FAnimation.reset();
    FBehaviour.reset();
    FScrolling.reset();
}

} // namespace sleektabs
