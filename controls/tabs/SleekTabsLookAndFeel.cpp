/*
 * Builds the tab strip's look-and-feel tree. The root owns groups for the tabs, the tab container,
 * and the close, add and scroll buttons. Each group owns styles (a gradient fill with an outline)
 * and pens, whose constructors set the defaults. Styles and pens build their QBrush and QPen on
 * first request and cache them. Invalidate marks or drops that cache, so the next Get call
 * rebuilds from the current values. A group's Invalidate passes on only to the children it names.
 */
#include "SleekTabsLookAndFeel.h"

#include "controls/tabs/SleekTabsUtils.h"

#include <QBrush>
#include <QColor>
#include <QLinearGradient>
#include <QPen>

namespace sleektabs {

namespace {

QColor argb(TColor color, quint8 alpha)
{
    // QColor::fromRgba reads its argument as 0xAARRGGBB, which is the form MakeGDIPColor is
    // expected to give for the colour and alpha.
    return QColor::fromRgba(MakeGDIPColor(color, alpha));
}

} // namespace

// ---- style -----------------------------------------------------------------------

TSleekTabsLookAndFeelStyle::TSleekTabsLookAndFeelStyle(platform::TPersistent *owner) : TSleekTabsPersistent(owner) {}

TSleekTabsLookAndFeelStyle::~TSleekTabsLookAndFeelStyle() = default;

// clientRect matters only when the brush is built. Later calls get the cached gradient whatever
// rectangle they pass, until Invalidate is called. The style owns the returned pointer, and the
// pointer dies on the first call after an invalidation.
QBrush *TSleekTabsLookAndFeelStyle::GetBrush(const TRect &clientRect)
{
    if (FInvalidated) {
        FBrush.reset();
        FInvalidated = false;
    }
    if (!FBrush) {
        // The gradient is vertical: the start colour is at the rectangle's top and the stop colour
        // at its bottom.
        QLinearGradient gradient(QPointF(0, clientRect.Top), QPointF(0, clientRect.Bottom));
        gradient.setColorAt(0, argb(FStartColor, FStartAlpha));
        gradient.setColorAt(1, argb(FStopColor, FStopAlpha));
        // The gradient repeats beyond its two points, as a tiled fill would.
        gradient.setSpread(QGradient::RepeatSpread);
        FBrush = std::make_unique<QBrush>(gradient);
    }
    return FBrush.get();
}

QPen *TSleekTabsLookAndFeelStyle::GetPen()
{
    // The pen has its own flag, so it is dropped separately from the brush. Invalidate sets both
    // flags.
    if (FPenInvalidated) {
        FPen.reset();
        FPenInvalidated = false;
    }
    // FOutlineSize becomes the pen width. A width of 0 gives Qt's one-pixel cosmetic pen.
    if (!FPen)
        FPen = std::make_unique<QPen>(argb(FOutlineColor, FOutlineAlpha), FOutlineSize);
    return FPen.get();
}

void TSleekTabsLookAndFeelStyle::Invalidate()
{
    // Only flags are set here; the cached objects are released on the next GetBrush or GetPen
    // call.
    FInvalidated = true;
    FPenInvalidated = true;
}

// ---- pen -------------------------------------------------------------------------

TSleekTabsLookAndFeelPen::TSleekTabsLookAndFeelPen(platform::TPersistent *owner) : TSleekTabsPersistent(owner) {}

TSleekTabsLookAndFeelPen::~TSleekTabsLookAndFeelPen() = default;

QPen *TSleekTabsLookAndFeelPen::GetPen()
{
    if (FInvalidated) {
        FPen.reset();
        FInvalidated = false;
    }
    if (!FPen)
        FPen = std::make_unique<QPen>(argb(FColor, static_cast<quint8>(FAlpha & 0xFF)), FThickness);
    return FPen.get();
}

void TSleekTabsLookAndFeelPen::Invalidate()
{
    FInvalidated = true;
    // Unlike the style, the pen releases its cached QPen at once, as well as setting the flag.
    FPen.reset();
}

// ---- style properties and triples --------------------------------------------------

TSleekTabsLookAndFeelStyleProperties::TSleekTabsLookAndFeelStyleProperties(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner),
      FFont(std::make_unique<TSleekTabsLookAndFeelFont>(this)),
      FStyle(std::make_unique<TSleekTabsLookAndFeelStyle>(owner))
{
}

TSleekTabsLookAndFeelStyleProperties::~TSleekTabsLookAndFeelStyleProperties() = default;

void TSleekTabsLookAndFeelStyleProperties::Invalidate()
{
    // The base invalidation runs first, then the owned style, so its brush and pen rebuild on
    // their next use.
    TSleekTabsPersistent::Invalidate();
    FStyle->Invalidate();
}

TSleekTabsCustomLookAndFeelStylePropertyItems::TSleekTabsCustomLookAndFeelStylePropertyItems(
    platform::TPersistent *owner)
    : TSleekTabsPersistent(owner),
      FStyleProperty1(std::make_unique<TSleekTabsLookAndFeelStyleProperties>(this)),
      FStyleProperty2(std::make_unique<TSleekTabsLookAndFeelStyleProperties>(this)),
      FStyleProperty3(std::make_unique<TSleekTabsLookAndFeelStyleProperties>(this))
{
}

TSleekTabsCustomLookAndFeelStylePropertyItems::~TSleekTabsCustomLookAndFeelStylePropertyItems() = default;

void TSleekTabsCustomLookAndFeelStylePropertyItems::Invalidate()
{
    // The three style property sets are invalidated one after another, after the base.
    TSleekTabsPersistent::Invalidate();
    FStyleProperty1->Invalidate();
    FStyleProperty2->Invalidate();
    FStyleProperty3->Invalidate();
}

TSleekTabsLookAndFeelCustomStyleItems::TSleekTabsLookAndFeelCustomStyleItems(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner),
      FStyleProperty1(std::make_unique<TSleekTabsLookAndFeelStyle>(this)),
      FStyleProperty2(std::make_unique<TSleekTabsLookAndFeelStyle>(this)),
      FStyleProperty3(std::make_unique<TSleekTabsLookAndFeelStyle>(this))
{
}

TSleekTabsLookAndFeelCustomStyleItems::~TSleekTabsLookAndFeelCustomStyleItems() = default;

void TSleekTabsLookAndFeelCustomStyleItems::Invalidate()
{
    TSleekTabsPersistent::Invalidate();
    FStyleProperty1->Invalidate();
    FStyleProperty2->Invalidate();
    FStyleProperty3->Invalidate();
}

TSleekTabsCustomLookAndFeelPenItem::TSleekTabsCustomLookAndFeelPenItem(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner),
      FPen1(std::make_unique<TSleekTabsLookAndFeelPen>(this)),
      FPen2(std::make_unique<TSleekTabsLookAndFeelPen>(this)),
      FPen3(std::make_unique<TSleekTabsLookAndFeelPen>(this))
{
}

TSleekTabsCustomLookAndFeelPenItem::~TSleekTabsCustomLookAndFeelPenItem() = default;

void TSleekTabsCustomLookAndFeelPenItem::Invalidate()
{
    TSleekTabsPersistent::Invalidate();
    FPen1->Invalidate();
    FPen2->Invalidate();
    FPen3->Invalidate();
}

TSleekTabsLookAndFeelDisabledButton::TSleekTabsLookAndFeelDisabledButton(platform::TPersistent *owner)
    : TSleekTabsLookAndFeelButtonItems(owner), FDisabled(std::make_unique<TSleekTabsLookAndFeelStyle>(this))
{
}

TSleekTabsLookAndFeelDisabledButton::~TSleekTabsLookAndFeelDisabledButton() = default;

void TSleekTabsLookAndFeelDisabledButton::Invalidate()
{
    // The inherited button styles are invalidated first, then the extra style for the disabled
    // state.
    TSleekTabsLookAndFeelButtonItems::Invalidate();
    FDisabled->Invalidate();
}

// ---- groups --------------------------------------------------------------------------

TSleekTabsLookAndFeelSpinners::TSleekTabsLookAndFeelSpinners(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner),
      FUpload(std::make_unique<TSleekTabsLookAndFeelPen>(this)),
      FDownload(std::make_unique<TSleekTabsLookAndFeelPen>(this))
{
    // The upload and download pens start 2.5 wide and fully opaque, each with its own colour.
    FUpload->SetColor(12759975);
    FUpload->SetThickness(2.5f);
    FUpload->SetAlpha(255);
    FDownload->SetColor(14388040);
    FDownload->SetThickness(2.5f);
    FDownload->SetAlpha(255);
}

TSleekTabsLookAndFeelSpinners::~TSleekTabsLookAndFeelSpinners() = default;

TSleekTabsLookAndFeelTab::TSleekTabsLookAndFeelTab(platform::TPersistent *owner)
    : TSleekTabsCustomLookAndFeelStylePropertyItems(owner),
      FBaseLine(std::make_unique<TSleekTabsLookAndFeelPen>(this)),
      FModified(std::make_unique<TSleekTabsLookAndFeelGlow>(this)),
      FDefaultFont(std::make_unique<TSleekTabsLookAndFeelBaseFont>(this)),
      FMouseGlow(std::make_unique<TSleekTabsLookAndFeelGlow>(this)),
      FSpinners(std::make_unique<TSleekTabsLookAndFeelSpinners>(this))
{
    // The tab base line defaults to a gray, opaque pen 2 wide.
    FBaseLine->SetColor(clGray);
    FBaseLine->SetThickness(2.0f);
    FBaseLine->SetAlpha(255);
}

TSleekTabsLookAndFeelTab::~TSleekTabsLookAndFeelTab() = default;

void TSleekTabsLookAndFeelTab::Invalidate()
{
    // Only the base line's pen is reached from here. The inherited style sets, glows, fonts and
    // spinners keep their caches.
    FBaseLine->Invalidate();
}

TSleekTabsLookAndFeelCloseButton::TSleekTabsLookAndFeelCloseButton(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner),
      FCross(std::make_unique<TSleekTabsLookAndFeelPenItem>(this)),
      FCircle(std::make_unique<TSleekTabsLookAndFeelButtonItems>(this))
{
    // The cross gets a colour for each state, and its hot state is slightly translucent at alpha
    // 240.
    FCross->Normal()->SetColor(12103593);
    FCross->Down()->SetColor(clRed);
    FCross->Hot()->SetColor(clWhite);
    FCross->Hot()->SetAlpha(240);
    // The circle has no outline in any of the three states shown.
    FCircle->Normal()->SetOutlineAlpha(0);
    // The down and hot styles get identical settings. Start and stop are the same colour, so their
    // gradient is a flat fill.
    for (TSleekTabsLookAndFeelStyle *style : {FCircle->Down(), FCircle->Hot()}) {
        style->SetStartColor(3487169);
        style->SetStopColor(3487169);
        style->SetOutlineAlpha(0);
    }
}

TSleekTabsLookAndFeelCloseButton::~TSleekTabsLookAndFeelCloseButton() = default;

void TSleekTabsLookAndFeelCloseButton::Invalidate()
{
    // The cross and the circle are reached, but the base invalidation is not called here.
    FCross->Invalidate();
    FCircle->Invalidate();
}

TSleekTabsLookAndFeelAddButton::TSleekTabsLookAndFeelAddButton(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner),
      FButton(std::make_unique<TSleekTabsLookAndFeelButtonItems>(this)),
      FPlusSign(std::make_unique<TSleekTabsLookAndFeelButtonItems>(this))
{
}

TSleekTabsLookAndFeelAddButton::~TSleekTabsLookAndFeelAddButton() = default;

void TSleekTabsLookAndFeelAddButton::Invalidate()
{
    // The base runs first, then the button body and the plus sign, each with its own styles.
    TSleekTabsPersistent::Invalidate();
    FButton->Invalidate();
    FPlusSign->Invalidate();
}

TSleekTabsLookAndFeelScrollButton::TSleekTabsLookAndFeelScrollButton(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner),
      FButton(std::make_unique<TSleekTabsLookAndFeelDisabledButton>(this)),
      FArrow(std::make_unique<TSleekTabsLookAndFeelDisabledButton>(this))
{
}

TSleekTabsLookAndFeelScrollButton::~TSleekTabsLookAndFeelScrollButton() = default;

void TSleekTabsLookAndFeelScrollButton::Invalidate()
{
    // The body and the arrow both carry a disabled style, which their Invalidate also reaches.
    TSleekTabsPersistent::Invalidate();
    FButton->Invalidate();
    FArrow->Invalidate();
}

TSleekTabsLookAndFeel::TSleekTabsLookAndFeel(platform::TPersistent *owner)
    : TSleekTabsPersistent(owner),
      FTabs(std::make_unique<TSleekTabsLookAndFeelTab>(this)),
      FTabsContainer(std::make_unique<TSleekTabsLookAndFeelStyle>(this)),
      FCloseButton(std::make_unique<TSleekTabsLookAndFeelCloseButton>(this)),
      FAddButton(std::make_unique<TSleekTabsLookAndFeelAddButton>(this)),
      FScrollButtons(std::make_unique<TSleekTabsLookAndFeelScrollButton>(this))
{
    // The tab container starts with a zero outline size.
    FTabsContainer->SetOutlineSize(0.0f);
}

TSleekTabsLookAndFeel::~TSleekTabsLookAndFeel() = default;

void TSleekTabsLookAndFeel::Invalidate()
{
    // The base runs first, then the scroll buttons, tabs, container, close button and add button.
    // How deep each group reaches depends on that group's own Invalidate.
    TSleekTabsPersistent::Invalidate();
    FScrollButtons->Invalidate();
    FTabs->Invalidate();
    FTabsContainer->Invalidate();
    FCloseButton->Invalidate();
    FAddButton->Invalidate();
}

} // namespace sleektabs
