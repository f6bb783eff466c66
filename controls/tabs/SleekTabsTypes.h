#pragma once
// Vocabulary of the tab strip: enumerations, sets, geometry records and the
// polygon type shared by the strip, its tabs, its drawable parts and a drag
// payload. Declarations only.
//
// Every enumeration is stored in one byte holding the value's ordinal; saved
// settings write the value's name (the enumerations are registered with Qt's
// meta-object system for that).

#include "platform/core/Component.h"
#include "platform/core/Sets.h"
#include "platform/graphics/Rect.h"

#include <QFlags>
#include <QList>
#include <QObject>

#include <cstdint>

namespace sleektabs {
Q_NAMESPACE

// ---- geometry --------------------------------------------------------------

// Points and rectangles are the platform's (Right and Bottom exclusive).
using platform::TPoint;
using platform::TRect;

inline TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return TRect{left, top, right, bottom};
}

// A polygon: points shared by reference count (copying a polygon shares the
// points until one copy is changed).
using TPolygon = QList<TPoint>;

// ---- enumerations ----------------------------------------------------------

enum TDrawToFunctions : std::uint8_t { dfBrush, dfPen, dfBrushAndPen };
Q_ENUM_NS(TDrawToFunctions)

enum TSleekTabDragType : std::uint8_t { dtNone, dtWithinContainer, dtBetweenContainers };
Q_ENUM_NS(TSleekTabDragType)

enum TSleekTabModifiedStyle : std::uint8_t { msNone, msLeftToRight, msRightToLeft, msKnightRider };
Q_ENUM_NS(TSleekTabModifiedStyle)

enum TSleekTabDragDisplay : std::uint8_t { ddCursor, ddTab, ddControl, ddTabAndControl };
Q_ENUM_NS(TSleekTabDragDisplay)

enum TSleekTabSpinnerState : std::uint8_t {
    tssNone,
    tssRenderedUpload,
    tssRenderedDownload,
    tssImageUpload,
    tssImageDownload
};
Q_ENUM_NS(TSleekTabSpinnerState)

enum TTabChangeType : std::uint8_t {
    tcAdded,
    tcMoved,
    tcDeleting,
    tcDeleted,
    tcPropertyUpdated,
    tcActivated,
    tcDeactivated,
    tcPinned,
    tcControlState,
    tcVisibility
};
Q_ENUM_NS(TTabChangeType)

enum TTabOrientation : std::uint8_t { toTop, toBottom };
Q_ENUM_NS(TTabOrientation)

// The first six values match the string trimming modes of the same ordinal;
// tttFade cuts nothing and fades the text out towards the tab's end.
enum TTextTrimType : std::uint8_t {
    tttNone,
    tttCharacter,
    tttWord,
    tttEllipsisCharacter,
    tttEllipsisWord,
    tttEllipsisPath,
    tttFade
};
Q_ENUM_NS(TTextTrimType)

enum THitTestArea : std::uint8_t {
    htNowhere,
    htBackground,
    htTab,
    htAddButton,
    htCloseButton,
    htScrollButtonLeft,
    htScrollButtonRight
};
Q_ENUM_NS(THitTestArea)

enum TDrawState : std::uint8_t { dsUnknown, dsActive, dsNotActive, dsDown, dsHot, dsDisabled };
Q_ENUM_NS(TDrawState)

// The type name is spelled so.
enum TCloseButtonVisiblity : std::uint8_t { bvNever, bvAll, bvActive };
Q_ENUM_NS(TCloseButtonVisiblity)

enum TSleekTabItemType : std::uint8_t {
    itTabContainer,
    itBackground,
    itTab,
    itTabOutline,
    itTabText,
    itTabCloseButton,
    itTabImage,
    itTabImageOverlay,
    itTabImageSpinner,
    itTabMouseGlow,
    itTabModifiedGlow,
    itAddButton,
    itAddButtonPlus,
    itScrollLeftButton,
    itScrollRightButton
};
Q_ENUM_NS(TSleekTabItemType)

enum TTabDropOption : std::uint8_t { tdDeleteDraggedTab, tdCreateDroppedTab, tdMoveTab };
Q_ENUM_NS(TTabDropOption)

enum TSleekTabState : std::uint8_t {
    stsAnimatingMovement,
    stsAnimatingStyle,
    stsDragging,
    stsDragStarted,
    stsDragFinished,
    stsCancellingDrag,
    stsCompletingDrag,
    stsDeletingUnPinnedTabs,
    stsTabDeleted,
    stsEndTabDeleted,
    stsResizing,
    stsMouseDown,
    stsPendingUpdates,
    stsAddingDroppedTab,
    stsAnimatingNewTab,
    stsFirstPaint,
    stsControlPositionsInvalidated,
    stsDebug,
    stsAnimatingCloseTab
};
Q_ENUM_NS(TSleekTabState)

// ttNone means no animation: the change takes effect at once.
enum TSleekTabsEaseType : std::uint8_t {
    ttNone,
    ttLinearTween,
    ttEaseInQuad,
    ttEaseOutQuad,
    ttEaseInOutQuad,
    ttEaseInCubic,
    ttEaseOutCubic,
    ttEaseInOutCubic,
    ttEaseInQuart,
    ttEaseOutQuart,
    ttEaseInOutQuart,
    ttEaseInQuint,
    ttEaseOutQuint,
    ttEaseInOutQuint,
    ttEaseInSine,
    ttEaseOutSine,
    ttEaseInOutSine,
    ttEaseInExpo,
    ttEaseOutExpo,
    ttEaseInOutExpo,
    ttEaseInCirc,
    ttEaseOutCirc,
    ttEaseInOutCirc
};
Q_ENUM_NS(TSleekTabsEaseType)

enum TSleekTabScrollButtons : std::uint8_t { csbNone, csbLeft, csbRight, csbLeftAndRight };
Q_ENUM_NS(TSleekTabScrollButtons)

enum TTabDisplayState : std::uint8_t { tdNormal, tdCompressed, tdScrolling };
Q_ENUM_NS(TTabDisplayState)

enum TScrollDirection : std::uint8_t { mdsNone, mdsLeft, mdsRight };
Q_ENUM_NS(TScrollDirection)

enum TAddButtonVisibility : std::uint8_t { avNone, avLeft, avRightFloating, avRightFixed };
Q_ENUM_NS(TAddButtonVisibility)

enum TDragOverType : std::uint8_t { dotNone, dotHomeContainer, dotRemoteContainer };
Q_ENUM_NS(TDragOverType)

// Toolkit enumerations the tab options use.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

enum TVerticalAlignment : std::uint8_t { taAlignTop, taAlignBottom, taVerticalCenter };
Q_ENUM_NS(TVerticalAlignment)

// Text rendering hints of the antialiased drawing, in their ordinal order.
enum TTextRenderingHint : std::uint8_t {
    TextRenderingHintSystemDefault,
    TextRenderingHintSingleBitPerPixelGridFit,
    TextRenderingHintSingleBitPerPixel,
    TextRenderingHintAntiAliasGridFit,
    TextRenderingHintAntiAlias,
    TextRenderingHintClearTypeGridFit
};
Q_ENUM_NS(TTextRenderingHint)

// Reading direction of a control.
enum TBiDiMode : std::uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
Q_ENUM_NS(TBiDiMode)

// What a drag-over report is about.
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
Q_ENUM_NS(TDragState)

// Component state flags the strip answers to its parts (the platform's).
using platform::TComponentState;
using platform::TComponentStateFlag;
using platform::csDesigning;
using platform::csDestroying;
using platform::csLoading;

// ---- sets ------------------------------------------------------------------

// Sets over the enumerations above (the platform's set template).
using platform::TSet;

using TTabDropOptions = TSet<TTabDropOption, std::uint8_t>;
using TSleekTabStates = TSet<TSleekTabState, std::uint32_t>;

// ---- records ---------------------------------------------------------------

// The area under a point; TabIndex is -1 when no tab is concerned.
struct THitTestResult {
    std::int32_t TabIndex = -1;
    THitTestArea HitTestArea = htNowhere;
};

} // namespace sleektabs
