/*
 * Fills the options and look-and-feel trees with their default values, and saves, loads or turns
 * into code either tree through the TTabsOptions and TTabsLookAndFeel wrappers and the platform
 * component stream functions. Every public entry calls RegisterSettingsNames before building its
 * wrapper. Saving to a file goes through QSaveFile, so a failed write leaves any existing file as
 * it was; loading reads the file directly.
 */
#include "SleekTabsSettings.h"

#include "platform/core/ComponentStream.h"

#include <QFile>
#include <QSaveFile>

namespace sleektabs {

namespace {

// One code name serves both the options and the look-and-feel code texts.
const QString codeName = QStringLiteral("SleekTabs1");

// Arguments run vertical offset, horizontal offset, then height before width; the add button's
// call below sets a button 14 high and 31 wide.
void setPosition(TSleekTabsControlPosition *position, int vertical, int horizontal, int height, int width)
{
    position->Offsets()->SetVertical(vertical);
    position->Offsets()->SetHorizontal(horizontal);
    position->SetHeight(height);
    position->SetWidth(width);
}

// The ease type and time are stored whatever the two use-default flags say.
void setMovement(TSleekTabsMovementAnimationTypes *types, bool useDefaultEase, bool useDefaultTime,
                 TSleekTabsEaseType easeType, int timeMS)
{
    types->SetUseDefaultEaseType(useDefaultEase);
    types->SetUseDefaultAnimationTime(useDefaultTime);
    types->SetEaseType(easeType);
    types->SetAnimationTimeMS(timeMS);
}

// Both gradient ends get a colour and an alpha; the outline gets colour, size and alpha.
void setStyle(TSleekTabsLookAndFeelStyle *style, TColor startColor, TColor stopColor, quint8 startAlpha,
              quint8 stopAlpha, TColor outlineColor, float outlineSize, quint8 outlineAlpha)
{
    style->SetStartColor(startColor);
    style->SetStopColor(stopColor);
    style->SetStartAlpha(startAlpha);
    style->SetStopAlpha(stopAlpha);
    style->SetOutlineColor(outlineColor);
    style->SetOutlineSize(outlineSize);
    style->SetOutlineAlpha(outlineAlpha);
}

void setPen(TSleekTabsLookAndFeelPen *pen, TColor color, float thickness, int alpha)
{
    pen->SetColor(color);
    pen->SetThickness(thickness);
    pen->SetAlpha(alpha);
}

void setGlow(TSleekTabsLookAndFeelGlow *glow, TColor centre, TColor outside, quint8 centreAlpha, quint8 outsideAlpha)
{
    glow->SetCentreColor(centre);
    glow->SetOutsideColor(outside);
    glow->SetCentreAlpha(centreAlpha);
    glow->SetOutsideAlpha(outsideAlpha);
}

// Font name, size and rendering mode are the same in every call; only colour and alpha vary.
void setFont(TSleekTabsLookAndFeelBaseFont *font, TColor color, quint8 alpha)
{
    font->SetName(QStringLiteral("Segoe UI"));
    font->SetColor(color);
    font->SetSize(9);
    font->SetAlpha(alpha);
    font->SetTextRendoringMode(TextRenderingHintClearTypeGridFit);
}

void saveToFile(const QObject &wrapper, const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw platform::EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    platform::SaveComponentToStream(wrapper, file);
    // The commit alone does not notice a write that failed while flushing,
    // and would put a cut-off file in place of the old one.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw platform::EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason));
    }
    if (!file.commit())
        throw platform::EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}

void loadFromFile(QObject &wrapper, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    // Errors from the stream reader propagate to the caller; the QFile closes when it leaves
    // scope.
    platform::LoadComponentFromStream(wrapper, file);
}

} // namespace

// Writes each default through the groups' setters; setters declared to report call ReportChange,
// so a strip owning these options can receive a change notice per setting.
void SetDefaultOptions(TOptions &options)
{
    TSleekTabsDisplayOptions *display = options.Display();
    // The close button is 14 by 14, offset 6 vertically and 2 horizontally.
    setPosition(display->CloseButton(), 6, 2, 14, 14);
    display->CloseButton()->SetAutoHide(true);
    display->CloseButton()->SetVisibility(bvAll);
    display->CloseButton()->SetAutoHideWidth(20);
    display->CloseButton()->SetCrossRadialOffset(4);

    setPosition(display->AddButton(), 10, 2, 14, 31);
    display->AddButton()->SetShowPlusSign(false);
    display->AddButton()->SetVisibility(avRightFloating);
    display->AddButton()->SetHorizontalOffsetFloating(-3);

    setPosition(display->ScrollButtonLeft(), 10, 1, 15, 15);
    setPosition(display->ScrollButtonRight(), 10, 1, 15, 15);

    setPosition(display->TabMouseGlow(), 0, 0, 200, 200);
    display->TabMouseGlow()->SetVisible(true);

    TSleekTabModifiedDisplayOptions *glow = display->TabModifiedGlow();
    glow->SetStyle(msRightToLeft);
    glow->SetVerticalOffset(-6);
    glow->SetHeight(30);
    glow->SetWidth(100);
    glow->SetAnimationPeriodMS(4000);
    glow->SetEaseType(ttEaseInOutQuad);
    glow->SetAnimationUpdateMS(50);

    TSleekTabsOptions *tabs = display->Tabs();
    tabs->SetSeeThroughTabs(false);
    tabs->SetTabOverlap(15);
    tabs->SetContentOffsetLeft(18);
    tabs->SetContentOffsetRight(16);
    tabs->SetOffsetLeft(0);
    tabs->SetOffsetTop(4);
    tabs->SetOffsetRight(0);
    tabs->SetOffsetBottom(0);
    tabs->SetMinWidth(25);
    tabs->SetMaxWidth(200);
    tabs->SetTabWidthFromContent(false);
    tabs->SetPinnedWidth(39);
    tabs->SetImageOffsetLeft(13);
    tabs->SetTextTrimType(tttFade);
    tabs->SetOrientation(toTop);
    tabs->SetBaseLineTabRegionOnly(false);
    tabs->SetWordWrap(false);
    tabs->SetTextAlignmentHorizontal(taLeftJustify);
    tabs->SetTextAlignmentVertical(taVerticalCenter);
    tabs->SetShowImages(true);
    tabs->SetShowPinnedTabText(false);

    TSleekTabsContainerOptions *container = display->TabContainer();
    container->SetTransparentBackground(true);
    container->SetOverlayButtons(true);
    container->SetPaddingLeft(0);
    container->SetPaddingRight(0);

    TSleekTabsDragOptions *drag = options.DragDrop();
    drag->SetDragType(dtBetweenContainers);
    drag->SetDragOutsideImageAlpha(220);
    drag->SetDragOutsideDistancePixels(30);
    drag->SetDragStartPixels(2);
    drag->SetDragControlImageResizeFactor(0.5);
    drag->SetDragCursor(crDefault);
    drag->SetDragDisplay(ddTabAndControl);
    drag->SetDragFormBorderWidth(2);
    drag->SetDragFormBorderColor(8421504);
    drag->SetContrainDraggedTabWithinContainer(true);

    TSleekTabsAnimationOptions *animation = options.Animation();
    animation->SetDefaultMovementAnimationTimeMS(100);
    animation->SetDefaultStyleAnimationTimeMS(300);
    animation->SetAnimationTimerInterval(15);
    animation->SetMinimumTabAnimationWidth(40);
    animation->SetDefaultMovementEaseType(ttLinearTween);
    animation->SetDefaultStyleEaseType(ttLinearTween);
    // TabAdd and TabDelete store ttEaseOutExpo and 500 ms with both use-default flags set; TabMove
    // clears both flags.
    setMovement(animation->MovementAnimations()->TabAdd(), true, true, ttEaseOutExpo, 500);
    setMovement(animation->MovementAnimations()->TabDelete(), true, true, ttEaseOutExpo, 500);
    setMovement(animation->MovementAnimations()->TabMove(), false, false, ttEaseOutExpo, 500);

    TSleekTabsBehaviourOptions *behaviour = options.Behaviour();
    behaviour->SetBackgroundDblClickMaximiseRestoreForm(true);
    behaviour->SetBackgroundDragMovesForm(true);
    behaviour->SetTabSmartDeleteResizing(true);
    behaviour->SetTabSmartDeleteResizeCancelDelay(700);
    behaviour->SetUseBuiltInPopupMenu(true);
    behaviour->SetTabRightClickSelect(true);
    behaviour->SetActivateNewTab(true);
    behaviour->SetDebugMode(false);
    behaviour->SetIgnoreDoubleClicksWhileAnimatingMovement(true);

    TSleekTabsScrollOptions *scrolling = options.Scrolling();
    scrolling->SetEnabled(true);
    scrolling->SetScrollButtons(csbRight);
    scrolling->SetScrollStep(20);
    scrolling->SetScrollRepeatDelay(20);
    scrolling->SetAutoHideButtons(false);
    scrolling->SetDragScroll(true);
    scrolling->SetDragScrollOffset(50);
    scrolling->SetMouseWheelScroll(true);
}

// Only colours, alphas, sizes and font flags are set; tree shape comes from the constructors.
void SetDefaultLookAndFeel(TSleekTabsLookAndFeel &lookAndFeel)
{
    // The container's outline size (0) is the constructor's and stays.
    TSleekTabsLookAndFeelStyle *container = lookAndFeel.TabsContainer();
    // Passing the current outline size keeps it while every other style value is set.
    setStyle(container, 14586466, 13201730, 255, 255, 14520930, container->OutlineSize(), 0);

    TSleekTabsLookAndFeelTab *tabs = lookAndFeel.Tabs();
    setStyle(tabs->Active()->Style(), clWhite, 16316920, 255, 255, 10189918, 1.0f, 255);
    setStyle(tabs->NotActive()->Style(), 15194573, 15194573, 210, 210, 13546390, 1.0f, 215);
    setStyle(tabs->Hot()->Style(), 15721176, 15589847, 255, 255, 12423799, 1.0f, 235);
    setPen(tabs->BaseLine(), 11110509, 1.0f, 255);
    setGlow(tabs->Modified(), clWhite, clWhite, 130, 0);
    setGlow(tabs->MouseGlow(), clWhite, clWhite, 120, 0);
    setFont(tabs->DefaultFont(), clBlack, 255);
    // The olive colour and alpha 100 are stored, and UseDefaultFont is then set to true for the
    // active tab's font.
    setFont(tabs->Active()->Font(), clOlive, 100);
    tabs->Active()->Font()->SetUseDefaultFont(true);
    setFont(tabs->NotActive()->Font(), 4603477, 215);
    tabs->NotActive()->Font()->SetUseDefaultFont(false);
    setFont(tabs->Hot()->Font(), 4210752, 215);
    tabs->Hot()->Font()->SetUseDefaultFont(false);

    TSleekTabsLookAndFeelCloseButton *close = lookAndFeel.CloseButton();
    // The normal circle has alpha 0 at both ends and for its outline.
    setStyle(close->Circle()->Normal(), clGradientActiveCaption, clNone, 0, 0, clGray, 1.0f, 0);
    setStyle(close->Circle()->Down(), 3487169, 3487169, 255, 255, clGray, 1.0f, 255);
    setStyle(close->Circle()->Hot(), 9408475, 9803748, 255, 255, 6054595, 1.0f, 255);
    setPen(close->Cross()->Normal(), 6643031, 1.5f, 255);
    setPen(close->Cross()->Down(), 15461369, 2.0f, 220);
    setPen(close->Cross()->Hot(), clWhite, 2.0f, 220);

    TSleekTabsLookAndFeelAddButton *add = lookAndFeel.AddButton();
    setStyle(add->Button()->Normal(), 14340292, 14340035, 255, 255, 13088421, 1.0f, 255);
    setStyle(add->Button()->Down(), 13417645, 13417644, 255, 255, 10852748, 1.0f, 255);
    setStyle(add->Button()->Hot(), 15524314, 15524314, 255, 255, 14927787, 1.0f, 255);
    // The plus sign uses one style for all three states.
    for (TSleekTabsLookAndFeelStyle *style : {add->PlusSign()->Normal(), add->PlusSign()->Down(), add->PlusSign()->Hot()})
        setStyle(style, clWhite, clWhite, 255, 255, clGray, 1.0f, 255);

    TSleekTabsLookAndFeelScrollButton *scroll = lookAndFeel.ScrollButtons();
    setStyle(scroll->Button()->Normal(), 14735310, 14274499, 255, 255, 11507842, 1.0f, 255);
    setStyle(scroll->Button()->Down(), 13417645, 13417644, 255, 255, 10852748, 1.0f, 255);
    setStyle(scroll->Button()->Hot(), 15524314, 15524313, 255, 255, 14927788, 1.0f, 255);
    setStyle(scroll->Button()->Disabled(), 14340036, 14274499, 150, 150, 11113341, 1.0f, 100);
    // The arrow's normal, down and hot states share one style; the disabled state is set
    // separately below.
    for (TSleekTabsLookAndFeelStyle *style : {scroll->Arrow()->Normal(), scroll->Arrow()->Down(), scroll->Arrow()->Hot()})
        setStyle(style, clWhite, clWhite, 255, 255, clGray, 1.0f, 200);
    setStyle(scroll->Arrow()->Disabled(), clSilver, clSilver, 150, 150, clGray, 1.0f, 200);
}

// The wrapper takes a non-const pointer, hence the const_cast; saving hands it to
// SaveComponentToStream, which takes it as const.
void SaveOptions(const TOptions &options, QIODevice &stream)
{
    RegisterSettingsNames();
    TTabsOptions wrapper(const_cast<TOptions *>(&options));
    platform::SaveComponentToStream(wrapper, stream);
}

void SaveOptions(const TOptions &options, const QString &fileName)
{
    RegisterSettingsNames();
    TTabsOptions wrapper(const_cast<TOptions *>(&options));
    saveToFile(wrapper, fileName);
}

// Loading writes through the wrapper straight into options; an exception from the reader
// propagates to the caller.
void LoadOptions(TOptions &options, QIODevice &stream)
{
    RegisterSettingsNames();
    TTabsOptions wrapper(&options);
    platform::LoadComponentFromStream(wrapper, stream);
}

void LoadOptions(TOptions &options, const QString &fileName)
{
    RegisterSettingsNames();
    TTabsOptions wrapper(&options);
    loadFromFile(wrapper, fileName);
}

// Turns the options tree into code text under codeName, with the same wrapper used for saving.
QString OptionsToCode(const TOptions &options)
{
    RegisterSettingsNames();
    TTabsOptions wrapper(const_cast<TOptions *>(&options));
    return platform::ComponentToCode(wrapper, codeName);
}

void SaveLookAndFeel(const TSleekTabsLookAndFeel &lookAndFeel, QIODevice &stream)
{
    RegisterSettingsNames();
    TTabsLookAndFeel wrapper(const_cast<TSleekTabsLookAndFeel *>(&lookAndFeel));
    platform::SaveComponentToStream(wrapper, stream);
}

void SaveLookAndFeel(const TSleekTabsLookAndFeel &lookAndFeel, const QString &fileName)
{
    RegisterSettingsNames();
    TTabsLookAndFeel wrapper(const_cast<TSleekTabsLookAndFeel *>(&lookAndFeel));
    saveToFile(wrapper, fileName);
}

void LoadLookAndFeel(TSleekTabsLookAndFeel &lookAndFeel, QIODevice &stream)
{
    RegisterSettingsNames();
    TTabsLookAndFeel wrapper(&lookAndFeel);
    platform::LoadComponentFromStream(wrapper, stream);
}

void LoadLookAndFeel(TSleekTabsLookAndFeel &lookAndFeel, const QString &fileName)
{
    RegisterSettingsNames();
    TTabsLookAndFeel wrapper(&lookAndFeel);
    loadFromFile(wrapper, fileName);
}

// The look-and-feel counterpart of OptionsToCode, under the same code name.
QString LookAndFeelToCode(const TSleekTabsLookAndFeel &lookAndFeel)
{
    RegisterSettingsNames();
    TTabsLookAndFeel wrapper(const_cast<TSleekTabsLookAndFeel *>(&lookAndFeel));
    return platform::ComponentToCode(wrapper, codeName);
}

} // namespace sleektabs
