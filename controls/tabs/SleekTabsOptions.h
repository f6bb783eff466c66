/*
 * Declares the option groups under TOptions: Display (element positions, tab sizing and text,
 * container, modified and mouse glows, spinners), DragDrop, Animation, Behaviour and Scrolling.
 * Each leaf setting is named twice: once to the meta-object system through Q_PROPERTY, and once on
 * a macro line that supplies the getter and setter named there and whose initialiser is the class
 * default. Most Display settings and all Scrolling settings use the reporting macro; DragDrop,
 * Animation, Behaviour and the spinners' AnimationUpdateMS use plain PLATFORM_PROPERTY. The only
 * logic is the MaxWidth clamp and the two getters that resolve a movement entry against the group
 * default.
 */
#pragma once
// The option tree of the tab strip (every setting that is not a colour, pen
// or font). Groups are created by their owner, which frees them; "R" writers
// (PLATFORM_PROPERTY_REPORTED_ALWAYS) report every write to the strip,
// whether or not the value changed, and the strip answers with a new layout
// and a repaint. They do not compare first on purpose: the application's
// OnChange and a settings load count on one report per write, equal values
// included.
// Values set by the constructors are those of a group outside a strip;
// SetDefaultOptions gives a strip its own defaults.

#include "controls/tabs/SleekTabsColors.h"
#include "controls/tabs/SleekTabsPersistent.h"

namespace sleektabs {

// Signed horizontal and vertical offsets of one element; both writers report.
class TSleekTabsOffsets : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(int Vertical READ Vertical WRITE SetVertical)
    Q_PROPERTY(int Horizontal READ Horizontal WRITE SetHorizontal)
public:
    using TSleekTabsPersistent::TSleekTabsPersistent;
    // Both offsets are int, so negative values are kept; a freshly created group is 0, 0.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, Vertical, ReportChange) = 0;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, Horizontal, ReportChange) = 0;
};

// Offsets and size of one element (a position created on its own is all 0).
class TSleekTabsControlPosition : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsOffsets *Offsets READ Offsets WRITE SetOffsets)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
public:
    // The constructor creates the Offsets group. Height and Width start at 0 until an owner such
    // as the display group sets them.
    explicit TSleekTabsControlPosition(platform::TPersistent *owner);
    ~TSleekTabsControlPosition() override;
    SLEEKTABS_GROUP(TSleekTabsOffsets, Offsets);
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, Height, ReportChange) = 0;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, Width, ReportChange) = 0;
};

// The position of a tab's close button, plus settings for when it shows.
class TSleekTabsCloseButtonProperties : public TSleekTabsControlPosition {
    Q_OBJECT
    Q_PROPERTY(bool AutoHide READ AutoHide WRITE SetAutoHide)
    Q_PROPERTY(sleektabs::TCloseButtonVisiblity Visibility READ Visibility WRITE SetVisibility)
    Q_PROPERTY(int AutoHideWidth READ AutoHideWidth WRITE SetAutoHideWidth)
    Q_PROPERTY(int CrossRadialOffset READ CrossRadialOffset WRITE SetCrossRadialOffset)
public:
    using TSleekTabsControlPosition::TSleekTabsControlPosition;
    // Kept and saved; the hiding by AutoHideWidth happens whatever it says.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, AutoHide, ReportChange) = true;
    // Of these, the display constructor overrides only the inherited position (vertical 6, 13 by
    // 13). Visibility, AutoHideWidth and CrossRadialOffset keep the values written here.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(TCloseButtonVisiblity, Visibility, ReportChange) = bvAll;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, AutoHideWidth, ReportChange) = 20;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, CrossRadialOffset, ReportChange) = 4;
};

// The display constructor gives this group vertical offset 9, height 14 and width 25; its own
// three settings keep the values below.
class TSleekTabsAddButtonProperties : public TSleekTabsControlPosition {
    Q_OBJECT
    Q_PROPERTY(bool ShowPlusSign READ ShowPlusSign WRITE SetShowPlusSign)
    Q_PROPERTY(sleektabs::TAddButtonVisibility Visibility READ Visibility WRITE SetVisibility)
    Q_PROPERTY(int HorizontalOffsetFloating READ HorizontalOffsetFloating WRITE SetHorizontalOffsetFloating)
public:
    using TSleekTabsControlPosition::TSleekTabsControlPosition;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, ShowPlusSign, ReportChange) = true;
    // Starts as avRightFloating, with HorizontalOffsetFloating at 0.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(TAddButtonVisibility, Visibility, ReportChange) = avRightFloating;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, HorizontalOffsetFloating, ReportChange) = 0;
};

// A position with a Visible switch. The display group uses it for TabMouseGlow, sized 70 by 70.
class TSleekTabsControlPropertiesEx : public TSleekTabsControlPosition {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
public:
    using TSleekTabsControlPosition::TSleekTabsControlPosition;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, Visible, ReportChange) = true;
};

// The glow that sweeps over a tab whose Modified is set.
class TSleekTabModifiedDisplayOptions : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabModifiedStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int VerticalOffset READ VerticalOffset WRITE SetVerticalOffset)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int AnimationPeriodMS READ AnimationPeriodMS WRITE SetAnimationPeriodMS)
    Q_PROPERTY(sleektabs::TSleekTabsEaseType EaseType READ EaseType WRITE SetEaseType)
    Q_PROPERTY(int AnimationUpdateMS READ AnimationUpdateMS WRITE SetAnimationUpdateMS)
public:
    using TSleekTabsPersistent::TSleekTabsPersistent;
    // VerticalOffset is signed and starts at -6. The glow is 100 wide and 30 high, with a 4000 ms
    // period, ttEaseInOutQuad easing and an update every 50 ms.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(TSleekTabModifiedStyle, Style, ReportChange) = msRightToLeft;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, VerticalOffset, ReportChange) = -6;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, Height, ReportChange) = 30;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, Width, ReportChange) = 100;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, AnimationPeriodMS, ReportChange) = 4000;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(TSleekTabsEaseType, EaseType, ReportChange) = ttEaseInOutQuad;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, AnimationUpdateMS, ReportChange) = 50;
};

// The tabs themselves.
class TSleekTabsOptions : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(bool SeeThroughTabs READ SeeThroughTabs WRITE SetSeeThroughTabs)
    Q_PROPERTY(int TabOverlap READ TabOverlap WRITE SetTabOverlap)
    Q_PROPERTY(int ContentOffsetLeft READ ContentOffsetLeft WRITE SetContentOffsetLeft)
    Q_PROPERTY(int ContentOffsetRight READ ContentOffsetRight WRITE SetContentOffsetRight)
    Q_PROPERTY(int OffsetLeft READ OffsetLeft WRITE SetOffsetLeft)
    Q_PROPERTY(int OffsetTop READ OffsetTop WRITE SetOffsetTop)
    Q_PROPERTY(int OffsetRight READ OffsetRight WRITE SetOffsetRight)
    Q_PROPERTY(int OffsetBottom READ OffsetBottom WRITE SetOffsetBottom)
    Q_PROPERTY(int MinWidth READ MinWidth WRITE SetMinWidth)
    Q_PROPERTY(int MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_PROPERTY(bool TabWidthFromContent READ TabWidthFromContent WRITE SetTabWidthFromContent)
    Q_PROPERTY(int PinnedWidth READ PinnedWidth WRITE SetPinnedWidth)
    Q_PROPERTY(int ImageOffsetLeft READ ImageOffsetLeft WRITE SetImageOffsetLeft)
    Q_PROPERTY(sleektabs::TTextTrimType TextTrimType READ TextTrimType WRITE SetTextTrimType)
    Q_PROPERTY(sleektabs::TTabOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(bool BaseLineTabRegionOnly READ BaseLineTabRegionOnly WRITE SetBaseLineTabRegionOnly)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(sleektabs::TAlignment TextAlignmentHorizontal READ TextAlignmentHorizontal WRITE
                   SetTextAlignmentHorizontal)
    Q_PROPERTY(sleektabs::TVerticalAlignment TextAlignmentVertical READ TextAlignmentVertical WRITE
                   SetTextAlignmentVertical)
    Q_PROPERTY(bool ShowImages READ ShowImages WRITE SetShowImages)
    Q_PROPERTY(bool ShowPinnedTabText READ ShowPinnedTabText WRITE SetShowPinnedTabText)
public:
    using TSleekTabsPersistent::TSleekTabsPersistent;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, SeeThroughTabs, ReportChange) = false;
    // TabOverlap, the content offsets and the outer offsets are plain ints, stored as given. Only
    // MaxWidth is checked against another setting.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, TabOverlap, ReportChange) = 15;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, ContentOffsetLeft, ReportChange) = 18;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, ContentOffsetRight, ReportChange) = 16;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, OffsetLeft, ReportChange) = 0;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, OffsetTop, ReportChange) = 0;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, OffsetRight, ReportChange) = 0;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, OffsetBottom, ReportChange) = 0;
    // MinWidth stores any value, even one above MaxWidth.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, MinWidth, ReportChange) = 20;

public:
    // MaxWidth has a hand-written setter so that it can clamp. When changing both limits, set
    // MinWidth first: with MinWidth 20, SetMaxWidth(30) followed by SetMinWidth(50) leaves 30
    // below 50, while the other order stores max(30, 50) = 50.
    int MaxWidth() const { return FMaxWidth; }
    // Stores the larger of Value and MinWidth.
    void SetMaxWidth(int value);

private:
    // Starts at 200, above the MinWidth start of 20.
    int FMaxWidth = 200;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, TabWidthFromContent, ReportChange) = false;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, PinnedWidth, ReportChange) = 39;
    // Kept and saved; nothing reads it.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, ImageOffsetLeft, ReportChange) = 13;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(TTextTrimType, TextTrimType, ReportChange) = tttFade;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(TTabOrientation, Orientation, ReportChange) = toTop;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, BaseLineTabRegionOnly, ReportChange) = false;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, WordWrap, ReportChange) = false;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(TAlignment, TextAlignmentHorizontal, ReportChange) = taLeftJustify;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(TVerticalAlignment, TextAlignmentVertical, ReportChange) = taVerticalCenter;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, ShowImages, ReportChange) = true;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, ShowPinnedTabText, ReportChange) = false;

public:
    // The antialiasing quality set on every drawing surface (high quality).
    int CanvasSmoothingMode() const { return FCanvasSmoothingMode; }

private:
    // Has no setter and no Q_PROPERTY, so it stays 2 and is not among the published settings.
    int FCanvasSmoothingMode = 2;
};

// The area that holds the tabs.
class TSleekTabsContainerOptions : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(bool TransparentBackground READ TransparentBackground WRITE SetTransparentBackground)
    Q_PROPERTY(bool OverlayButtons READ OverlayButtons WRITE SetOverlayButtons)
    Q_PROPERTY(int PaddingLeft READ PaddingLeft WRITE SetPaddingLeft)
    Q_PROPERTY(int PaddingRight READ PaddingRight WRITE SetPaddingRight)
public:
    using TSleekTabsPersistent::TSleekTabsPersistent;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, TransparentBackground, ReportChange) = false;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, OverlayButtons, ReportChange) = false;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, PaddingLeft, ReportChange) = 0;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, PaddingRight, ReportChange) = 0;
};

// One spinner's direction, animation step, sweep angle and box. Its own defaults are false and 0;
// TSleekTabsSpinnersOptions replaces them for Upload and Download.
class TSleekTabsSpinnerOptions : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(bool ReverseDirection READ ReverseDirection WRITE SetReverseDirection)
    Q_PROPERTY(int RenderedAnimationStep READ RenderedAnimationStep WRITE SetRenderedAnimationStep)
    Q_PROPERTY(sleektabs::TSleekTabsControlPosition *Position READ Position WRITE SetPosition)
    Q_PROPERTY(quint16 SweepAngle READ SweepAngle WRITE SetSweepAngle)
public:
    // The constructor creates Position with this group as owner, so a position is always present.
    explicit TSleekTabsSpinnerOptions(platform::TPersistent *owner);
    ~TSleekTabsSpinnerOptions() override;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, ReverseDirection, ReportChange) = false;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, RenderedAnimationStep, ReportChange) = 0;
    SLEEKTABS_GROUP(TSleekTabsControlPosition, Position);
    // SweepAngle is quint16, so an int passed in wraps on conversion; for example, -1 is stored as
    // 65535. The spinners group sets 135.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(quint16, SweepAngle, ReportChange) = 0;
};

// The upload and download spinners, plus settings shared by both.
class TSleekTabsSpinnersOptions : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsSpinnerOptions *Upload READ Upload WRITE SetUpload)
    Q_PROPERTY(sleektabs::TSleekTabsSpinnerOptions *Download READ Download WRITE SetDownload)
    Q_PROPERTY(quint32 AnimationUpdateMS READ AnimationUpdateMS WRITE SetAnimationUpdateMS)
    Q_PROPERTY(bool HideImagesWhenSpinnerVisible READ HideImagesWhenSpinnerVisible WRITE
                   SetHideImagesWhenSpinnerVisible)
public:
    explicit TSleekTabsSpinnersOptions(platform::TPersistent *owner);
    ~TSleekTabsSpinnersOptions() override;
    SLEEKTABS_GROUP(TSleekTabsSpinnerOptions, Upload);
    SLEEKTABS_GROUP(TSleekTabsSpinnerOptions, Download);
    // Uses the plain macro, so unlike its siblings, a write here does not report.
    PLATFORM_PROPERTY(quint32, AnimationUpdateMS) = 50;
    // Starts true.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, HideImagesWhenSpinnerVisible, ReportChange) = true;
};

// Groups the positions and looks of every drawn element; all nine children are created in its
// constructor, each with this group as owner.
class TSleekTabsDisplayOptions : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsCloseButtonProperties *CloseButton READ CloseButton WRITE SetCloseButton)
    Q_PROPERTY(sleektabs::TSleekTabsAddButtonProperties *AddButton READ AddButton WRITE SetAddButton)
    Q_PROPERTY(sleektabs::TSleekTabsControlPosition *ScrollButtonLeft READ ScrollButtonLeft WRITE SetScrollButtonLeft)
    Q_PROPERTY(
        sleektabs::TSleekTabsControlPosition *ScrollButtonRight READ ScrollButtonRight WRITE SetScrollButtonRight)
    Q_PROPERTY(
        sleektabs::TSleekTabModifiedDisplayOptions *TabModifiedGlow READ TabModifiedGlow WRITE SetTabModifiedGlow)
    Q_PROPERTY(sleektabs::TSleekTabsOptions *Tabs READ Tabs WRITE SetTabs)
    Q_PROPERTY(sleektabs::TSleekTabsContainerOptions *TabContainer READ TabContainer WRITE SetTabContainer)
    Q_PROPERTY(sleektabs::TSleekTabsControlPropertiesEx *TabMouseGlow READ TabMouseGlow WRITE SetTabMouseGlow)
    Q_PROPERTY(sleektabs::TSleekTabsSpinnersOptions *TabSpinners READ TabSpinners WRITE SetTabSpinners)
public:
    explicit TSleekTabsDisplayOptions(platform::TPersistent *owner);
    ~TSleekTabsDisplayOptions() override;
    SLEEKTABS_GROUP(TSleekTabsCloseButtonProperties, CloseButton);
    SLEEKTABS_GROUP(TSleekTabsAddButtonProperties, AddButton);
    // The left and right scroll buttons are separate positions. They have equal start values
    // (vertical 10, 15 by 15), so each can be changed alone.
    SLEEKTABS_GROUP(TSleekTabsControlPosition, ScrollButtonLeft);
    SLEEKTABS_GROUP(TSleekTabsControlPosition, ScrollButtonRight);
    SLEEKTABS_GROUP(TSleekTabModifiedDisplayOptions, TabModifiedGlow);
    SLEEKTABS_GROUP(TSleekTabsOptions, Tabs);
    SLEEKTABS_GROUP(TSleekTabsContainerOptions, TabContainer);
    SLEEKTABS_GROUP(TSleekTabsControlPropertiesEx, TabMouseGlow);
    SLEEKTABS_GROUP(TSleekTabsSpinnersOptions, TabSpinners);
};

// Tab dragging; no writer reports.
class TSleekTabsDragOptions : public TSleekTabsPersistent {
    Q_OBJECT
    Q_CLASSINFO("TCursor", "DragCursor")
    Q_PROPERTY(sleektabs::TSleekTabDragType DragType READ DragType WRITE SetDragType)
    Q_PROPERTY(quint8 DragOutsideImageAlpha READ DragOutsideImageAlpha WRITE SetDragOutsideImageAlpha)
    Q_PROPERTY(int DragOutsideDistancePixels READ DragOutsideDistancePixels WRITE SetDragOutsideDistancePixels)
    Q_PROPERTY(int DragStartPixels READ DragStartPixels WRITE SetDragStartPixels)
    Q_PROPERTY(double DragControlImageResizeFactor READ DragControlImageResizeFactor WRITE
                   SetDragControlImageResizeFactor)
    Q_PROPERTY(qint16 DragCursor READ DragCursor WRITE SetDragCursor)
    Q_PROPERTY(sleektabs::TSleekTabDragDisplay DragDisplay READ DragDisplay WRITE SetDragDisplay)
    Q_PROPERTY(int DragFormBorderWidth READ DragFormBorderWidth WRITE SetDragFormBorderWidth)
    Q_PROPERTY(int DragFormBorderColor READ DragFormBorderColor WRITE SetDragFormBorderColor)
    Q_PROPERTY(bool ContrainDraggedTabWithinContainer READ ContrainDraggedTabWithinContainer WRITE
                   SetContrainDraggedTabWithinContainer)
public:
    using TSleekTabsPersistent::TSleekTabsPersistent;
    PLATFORM_PROPERTY(TSleekTabDragType, DragType) = dtBetweenContainers;
    PLATFORM_PROPERTY(quint8, DragOutsideImageAlpha) = 120;
    PLATFORM_PROPERTY(int, DragOutsideDistancePixels) = 30;
    PLATFORM_PROPERTY(int, DragStartPixels) = 2;
    PLATFORM_PROPERTY(double, DragControlImageResizeFactor) = 0.5;
    // The field is a TCursor, but it travels through Q_PROPERTY as qint16; the TCursor class-info
    // marks it as a cursor.
    PLATFORM_PROPERTY(TCursor, DragCursor) = crDefault;
    PLATFORM_PROPERTY(TSleekTabDragDisplay, DragDisplay) = ddTabAndControl;
    PLATFORM_PROPERTY(int, DragFormBorderWidth) = 2;
    // A colour kept as a plain number (saved as one).
    PLATFORM_PROPERTY(int, DragFormBorderColor) = 8421504;
    // Published under the name ContrainDraggedTabWithinContainer, spelled as it is; it starts
    // true.
    PLATFORM_PROPERTY(bool, ContrainDraggedTabWithinContainer) = true;
};

// Easing and duration of one kind of movement; no writer reports.
class TSleekTabsMovementAnimationTypes : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(bool UseDefaultEaseType READ UseDefaultEaseType WRITE SetUseDefaultEaseType)
    Q_PROPERTY(bool UseDefaultAnimationTime READ UseDefaultAnimationTime WRITE SetUseDefaultAnimationTime)
    Q_PROPERTY(sleektabs::TSleekTabsEaseType EaseType READ EaseType WRITE SetEaseType)
    Q_PROPERTY(int AnimationTimeMS READ AnimationTimeMS WRITE SetAnimationTimeMS)
public:
    using TSleekTabsPersistent::TSleekTabsPersistent;
    // EaseType and AnimationTimeMS count only when the matching UseDefault flag is false, as the
    // two getters in TSleekTabsAnimationOptions show. A fresh entry holding 200 ms still resolves
    // to the group's 100 until UseDefaultAnimationTime is cleared.
    PLATFORM_PROPERTY(bool, UseDefaultEaseType) = true;
    PLATFORM_PROPERTY(bool, UseDefaultAnimationTime) = true;
    PLATFORM_PROPERTY(TSleekTabsEaseType, EaseType) = ttLinearTween;
    PLATFORM_PROPERTY(int, AnimationTimeMS) = 200;
};

class TSleekTabsMovementAnimations : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsMovementAnimationTypes *TabAdd READ TabAdd WRITE SetTabAdd)
    Q_PROPERTY(sleektabs::TSleekTabsMovementAnimationTypes *TabDelete READ TabDelete WRITE SetTabDelete)
    Q_PROPERTY(sleektabs::TSleekTabsMovementAnimationTypes *TabMove READ TabMove WRITE SetTabMove)
public:
    // One entry each for adding, deleting and moving a tab. The constructor gives only TabMove its
    // own easing and time.
    explicit TSleekTabsMovementAnimations(platform::TPersistent *owner);
    ~TSleekTabsMovementAnimations() override;
    SLEEKTABS_GROUP(TSleekTabsMovementAnimationTypes, TabAdd);
    SLEEKTABS_GROUP(TSleekTabsMovementAnimationTypes, TabDelete);
    SLEEKTABS_GROUP(TSleekTabsMovementAnimationTypes, TabMove);
};

// Animation settings; no writer reports.
class TSleekTabsAnimationOptions : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(quint32 DefaultMovementAnimationTimeMS READ DefaultMovementAnimationTimeMS WRITE
                   SetDefaultMovementAnimationTimeMS)
    Q_PROPERTY(quint32 DefaultStyleAnimationTimeMS READ DefaultStyleAnimationTimeMS WRITE
                   SetDefaultStyleAnimationTimeMS)
    Q_PROPERTY(int AnimationTimerInterval READ AnimationTimerInterval WRITE SetAnimationTimerInterval)
    Q_PROPERTY(int MinimumTabAnimationWidth READ MinimumTabAnimationWidth WRITE SetMinimumTabAnimationWidth)
    Q_PROPERTY(sleektabs::TSleekTabsEaseType DefaultMovementEaseType READ DefaultMovementEaseType WRITE
                   SetDefaultMovementEaseType)
    Q_PROPERTY(sleektabs::TSleekTabsEaseType DefaultStyleEaseType READ DefaultStyleEaseType WRITE
                   SetDefaultStyleEaseType)
    Q_PROPERTY(sleektabs::TSleekTabsMovementAnimations *MovementAnimations READ MovementAnimations WRITE
                   SetMovementAnimations)
public:
    explicit TSleekTabsAnimationOptions(platform::TPersistent *owner);
    ~TSleekTabsAnimationOptions() override;
    // DefaultMovementAnimationTimeMS and DefaultMovementEaseType feed the two getters below. The
    // DefaultStyle values are kept here but are not read by them.
    PLATFORM_PROPERTY(quint32, DefaultMovementAnimationTimeMS) = 100;
    PLATFORM_PROPERTY(quint32, DefaultStyleAnimationTimeMS) = 300;
    PLATFORM_PROPERTY(int, AnimationTimerInterval) = 25;
    PLATFORM_PROPERTY(int, MinimumTabAnimationWidth) = 40;
    PLATFORM_PROPERTY(TSleekTabsEaseType, DefaultMovementEaseType) = ttLinearTween;
    PLATFORM_PROPERTY(TSleekTabsEaseType, DefaultStyleEaseType) = ttLinearTween;
    // Created in the constructor with this group as owner.
    SLEEKTABS_GROUP(TSleekTabsMovementAnimations, MovementAnimations);

public:
    // The easing of a movement: the default easing when the entry uses it.
    TSleekTabsEaseType GetMovementAnimationEaseType(const TSleekTabsMovementAnimationTypes *types) const;
    // The duration of a movement: the default duration when the entry uses it.
    quint32 GetMovementAnimationTime(const TSleekTabsMovementAnimationTypes *types) const;
};

// Mouse and behaviour settings; no writer reports.
class TSleekTabsBehaviourOptions : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(bool BackgroundDblClickMaximiseRestoreForm READ BackgroundDblClickMaximiseRestoreForm WRITE
                   SetBackgroundDblClickMaximiseRestoreForm)
    Q_PROPERTY(bool BackgroundDragMovesForm READ BackgroundDragMovesForm WRITE SetBackgroundDragMovesForm)
    Q_PROPERTY(bool TabSmartDeleteResizing READ TabSmartDeleteResizing WRITE SetTabSmartDeleteResizing)
    Q_PROPERTY(int TabSmartDeleteResizeCancelDelay READ TabSmartDeleteResizeCancelDelay WRITE
                   SetTabSmartDeleteResizeCancelDelay)
    Q_PROPERTY(bool UseBuiltInPopupMenu READ UseBuiltInPopupMenu WRITE SetUseBuiltInPopupMenu)
    Q_PROPERTY(bool TabRightClickSelect READ TabRightClickSelect WRITE SetTabRightClickSelect)
    Q_PROPERTY(bool ActivateNewTab READ ActivateNewTab WRITE SetActivateNewTab)
    Q_PROPERTY(bool DebugMode READ DebugMode WRITE SetDebugMode)
    Q_PROPERTY(bool IgnoreDoubleClicksWhileAnimatingMovement READ IgnoreDoubleClicksWhileAnimatingMovement WRITE
                   SetIgnoreDoubleClicksWhileAnimatingMovement)
public:
    using TSleekTabsPersistent::TSleekTabsPersistent;
    PLATFORM_PROPERTY(bool, BackgroundDblClickMaximiseRestoreForm) = false;
    PLATFORM_PROPERTY(bool, BackgroundDragMovesForm) = false;
    PLATFORM_PROPERTY(bool, TabSmartDeleteResizing) = true;
    // An int, 700 at start; the other settings in this group are switches.
    PLATFORM_PROPERTY(int, TabSmartDeleteResizeCancelDelay) = 700;
    PLATFORM_PROPERTY(bool, UseBuiltInPopupMenu) = true;
    PLATFORM_PROPERTY(bool, TabRightClickSelect) = true;
    PLATFORM_PROPERTY(bool, ActivateNewTab) = true;
    PLATFORM_PROPERTY(bool, DebugMode) = false;
    PLATFORM_PROPERTY(bool, IgnoreDoubleClicksWhileAnimatingMovement) = true;
};

// Scrolling; every writer reports.
class TSleekTabsScrollOptions : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(sleektabs::TSleekTabScrollButtons ScrollButtons READ ScrollButtons WRITE SetScrollButtons)
    Q_PROPERTY(int ScrollStep READ ScrollStep WRITE SetScrollStep)
    Q_PROPERTY(int ScrollRepeatDelay READ ScrollRepeatDelay WRITE SetScrollRepeatDelay)
    Q_PROPERTY(bool AutoHideButtons READ AutoHideButtons WRITE SetAutoHideButtons)
    Q_PROPERTY(bool DragScroll READ DragScroll WRITE SetDragScroll)
    Q_PROPERTY(int DragScrollOffset READ DragScrollOffset WRITE SetDragScrollOffset)
    Q_PROPERTY(bool MouseWheelScroll READ MouseWheelScroll WRITE SetMouseWheelScroll)
public:
    using TSleekTabsPersistent::TSleekTabsPersistent;
    // Scrolling starts disabled, with csbRight buttons, a step of 20, a repeat delay of 20 and a
    // drag offset of 50.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, Enabled, ReportChange) = false;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(TSleekTabScrollButtons, ScrollButtons, ReportChange) = csbRight;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, ScrollStep, ReportChange) = 20;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, ScrollRepeatDelay, ReportChange) = 20;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, AutoHideButtons, ReportChange) = true;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, DragScroll, ReportChange) = true;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, DragScrollOffset, ReportChange) = 50;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, MouseWheelScroll, ReportChange) = true;
};

// The root of the option tree; owned by the strip.
class TOptions : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsDisplayOptions *Display READ Display WRITE SetDisplay)
    Q_PROPERTY(sleektabs::TSleekTabsDragOptions *DragDrop READ DragDrop WRITE SetDragDrop)
    Q_PROPERTY(sleektabs::TSleekTabsAnimationOptions *Animation READ Animation WRITE SetAnimation)
    Q_PROPERTY(sleektabs::TSleekTabsBehaviourOptions *Behaviour READ Behaviour WRITE SetBehaviour)
    Q_PROPERTY(sleektabs::TSleekTabsScrollOptions *Scrolling READ Scrolling WRITE SetScrolling)
public:
    // Creates its five groups with itself as owner; the destructor frees them in the same order.
    explicit TOptions(platform::TPersistent *owner);
    ~TOptions() override;
    SLEEKTABS_GROUP(TSleekTabsDisplayOptions, Display);
    SLEEKTABS_GROUP(TSleekTabsDragOptions, DragDrop);
    SLEEKTABS_GROUP(TSleekTabsAnimationOptions, Animation);
    SLEEKTABS_GROUP(TSleekTabsBehaviourOptions, Behaviour);
    SLEEKTABS_GROUP(TSleekTabsScrollOptions, Scrolling);
};

} // namespace sleektabs
