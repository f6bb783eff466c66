#pragma once
// The drawable parts of the tab strip: tabs, the add button and the two
// scroll buttons. A part is a plain object that holds its rectangle (layout
// coordinates: the strip's client area read left to right, before
// scrolling), moves towards a target rectangle along an ease curve, blends
// its colours from one look-and-feel entry to the next, builds the polygons
// of its shape, draws itself on the strip's antialiased surface and answers
// hit tests. It reaches the strip only through ISleekTabs.
//
// Ownership: a tab part belongs to its tab (the tab frees it); the buttons
// belong to the strip. Cached brushes and pens belong to the part.

#include "controls/tabs/SleekTabsClasses.h"
#include "controls/tabs/SleekTabsLookAndFeel.h"
#include "controls/tabs/SleekTabsOptions.h"

#include "platform/core/Persistent.h"
#include "platform/graphics/gdiplus/GdiPlus.h"

#include <QBrush>
#include <QPen>

#include <initializer_list>
#include <memory>

namespace platform {
class TCustomImageList;
}

namespace sleektabs {

class TBaseSleekTabsControl;

// Offered by the strip besides ISleekTabs: the polygon event with the part
// that asks, and the drawing surface behind a painter handed to the parts.
class ISleekTabsPartHost {
public:
    virtual ~ISleekTabsPartHost() = default;
    virtual void DoGetControlPolygons(TBaseSleekTabsControl *control, const TRect &itemRect,
                                      TSleekTabItemType itemType, TTabOrientation orientation,
                                      ISleekTabPolygonsPtr &polygons) = 0;
};

// bdRightToLeft and bdRightToLeftNoAlign read right to left.
inline bool IsRightToLeft(TBiDiMode mode) { return mode == bdRightToLeft || mode == bdRightToLeftNoAlign; }

class TBaseSleekTabsControl : public platform::TObject {
public:
    explicit TBaseSleekTabsControl(ISleekTabs *sleekTabs);
    ~TBaseSleekTabsControl() override = default;

    const TRect &ControlRect() const { return FControlRect; }
    TDrawState DrawState() const { return FDrawState; }
    const TRect &StartRect() const { return FStartRect; }
    const TRect &EndRect() const { return FEndRect; }
    bool ScrollableControl() const { return FScrollableControl; }
    void SetScrollableControl(bool value) { FScrollableControl = value; }
    bool OverrideBidi() const { return FOverrideBidi; }
    void SetOverrideBidi(bool value) { FOverrideBidi = value; }
    TSleekTabItemType ControlType() const { return FControlType; }
    // ControlRect, mirrored for right-to-left reading unless OverrideBidi.
    TRect BiDiControlRect() const;
    ISleekTabs *SleekTabs() const { return FSleekTabs; }
    // Duration and curve of the movement under way.
    quint32 AnimationTime() const { return FAnimationTime; }
    TSleekTabsEaseType EaseType() const { return FEaseType; }

    // Reports tcControlState with no tab.
    virtual void DoChanged();
    virtual void FinishAnimation() {}
    virtual void Invalidate() {}
    // MouseX, MouseY in drawing coordinates; ClipPolygons: parts drawn over
    // this one, left out of its drawing (null for none).
    virtual void DrawTo(platform::TGPGraphics &canvas, int mouseX, int mouseY,
                        ISleekTabPolygonsPtr clipPolygons = nullptr) = 0;
    // The application's polygons for this part (missing brushes and pens
    // completed with the defaults), or null.
    virtual ISleekTabPolygonsPtr InternalGetPolygons(TSleekTabItemType controlType, QBrush *defaultBrush,
                                                     QPen *defaultPen);
    virtual ISleekTabPolygonsPtr GetPolygons() = 0;
    // One step of the movement; True while moving (also on the step that
    // lands on the target).
    virtual bool AnimateMovement();
    virtual bool AnimateStyle() { return false; }
    // True while a movement, a colour transition or a running glow or
    // spinner still needs animation ticks; the strip's timer rests when no
    // part says so.
    virtual bool NeedsTicks() const { return FStartTicks != 0 && FCurrentTickCount < FAnimationTime; }
    virtual TRect ControlRectScrolled();
    virtual bool ContainsPoint(const TPoint &pt);
    virtual TPolygon NewPolygon(const TRect &controlRect, std::initializer_list<TPoint> polygon,
                                TTabOrientation orientation);
    virtual void SetDrawState(TDrawState value, int animationTimeMS, TSleekTabsEaseType easeType,
                              bool forceUpdate = false);
    // The first placement, or one without a curve, is immediate; later ones
    // with a curve set a target that AnimateMovement approaches.
    virtual void SetPosition(const TRect &rect, quint32 animationTime, TSleekTabsEaseType easeType);
    virtual void SetHeight(int value, quint32 animationTime, TSleekTabsEaseType easeType);
    virtual void SetWidth(int value, quint32 animationTime, TSleekTabsEaseType easeType);
    virtual void SetLeft(int value, quint32 animationTime, TSleekTabsEaseType easeType);
    virtual void SetTop(int value, quint32 animationTime, TSleekTabsEaseType easeType);

    TPolygon BidiPolygon(const TPolygon &polygon) const;
    TRect ControlScrollRect(const TRect &r) const;
    TRect BidiSubRect(const TRect &r) const;

protected:
    TOptions *Options() const { return FSleekTabs->GetOptions(); }
    TSleekTabsLookAndFeel *LookAndFeel() const { return FSleekTabs->GetLookAndFeel(); }
    bool Designing() const { return FSleekTabs->GetComponentState().Contains(csDesigning); }
    // Asks the strip before an item is drawn; True when the application drew it.
    bool AskBeforeDraw(platform::TGPGraphics &canvas, const TRect &rect, TSleekTabItemType type, int tabIndex);
    void TellAfterDraw(platform::TGPGraphics &canvas, const TRect &rect, TSleekTabItemType type, int tabIndex);

    TRect FControlRect;
    ISleekTabs *FSleekTabs;
    TDrawState FDrawState = dsUnknown;
    TRect FStartRect;
    quint32 FStartTicks = 0;
    quint32 FCurrentTickCount = 0;
    TRect FEndRect;
    bool FPositionInitialised = false;
    bool FScrollableControl = false;
    bool FOverrideBidi = false;
    TSleekTabsEaseType FEaseType = ttNone;
    quint32 FAnimationTime = 0;
    TSleekTabItemType FControlType = itTab;
};

// The colours, alphas and font of one look.
struct TSleekTabControlProperties {
    TColor FontColor = 0;
    quint8 FontAlpha = 0;
    QString FontName;
    int FontSize = 0;
    TTextRenderingHint TextRendoringMode = TextRenderingHintSystemDefault;
    TColor StartColor = 0;
    TColor StopColor = 0;
    TColor OutlineColor = 0;
    float OutlineSize = 0;
    int OutlineAlpha = 0;
    int StartAlpha = 0;
    int StopAlpha = 0;
};

// A colour transition from one look to the next over a duration.
class TSleekTabControlPropertyItems : public platform::TObject {
public:
    const TSleekTabControlProperties &StartTabProperties() const { return FStartTabProperties; }
    const TSleekTabControlProperties &StopTabProperties() const { return FStopTabProperties; }
    const TSleekTabControlProperties &CurrentTabProperties() const { return FCurrentTabProperties; }
    void SetCurrentTabProperties(const TSleekTabControlProperties &value) { FCurrentTabProperties = value; }
    quint32 StartTickCount() const { return FStartTickCount; }
    quint32 EndTickCount() const { return FEndTickCount; }
    quint32 CurrentTickCount() const { return FCurrentTickCount; }

    // Starts a transition from the current look to Style with a font (the
    // default font when given, else the style's font, else a default one).
    // ttNone switches at once.
    void SetProperties(TSleekTabsLookAndFeelStyle *style, TSleekTabsLookAndFeelBaseFont *styleFont,
                       TSleekTabsLookAndFeelBaseFont *defaultFont, int animationTimeMS, TSleekTabsEaseType easeType);
    // Advances the transition; True when the current look changed.
    bool TransformColors(bool forceUpdate);
    // Ends the transition where it stands.
    void EndAnimation() { FCurrentTickCount = FEndTickCount; }
    // True while TransformColors still has steps to take.
    bool Transitioning() const { return FStartTickCount != 0 && FCurrentTickCount < FEndTickCount; }

private:
    quint32 FStartTickCount = 0;
    quint32 FEndTickCount = 0;
    quint32 FCurrentTickCount = 0;
    TSleekTabControlProperties FStartTabProperties;
    TSleekTabControlProperties FStopTabProperties;
    TSleekTabControlProperties FCurrentTabProperties;
    TSleekTabsEaseType FEaseType = ttNone;
};

// The content layout of a tab (CalculateRects).
struct TTabContentRects {
    TRect ImageRect;
    TRect TextRect;
    TRect CloseButtonRect;
    TRect CloseButtonCrossRect;
    bool NormalImageVisible = false;
    bool OverlayImageVisible = false;
    bool SpinnerVisible = false;
    bool TextVisible = false;
};

// The drawable part of one tab.
class TSleekTabControl : public TBaseSleekTabsControl {
public:
    TSleekTabControl(ISleekTabs *sleekTabs, ISleekTab *tabInterface);
    ~TSleekTabControl() override;

    ISleekTab *SleekTab() const { return FSleekTab; }
    TDrawState CloseButtonState() const { return FCloseButtonState; }
    TSleekTabControlPropertyItems &PropertyItems() { return *FSleekTabControlPropertyItems; }
    TSleekTabsLookAndFeelStyleProperties *TabProperties() const { return FTabProperties; }
    int ModifiedPosition() const { return FModifiedPosition; }
    int SpinnerRenderedDegrees() const { return FSpinnerRenderedDegrees; }
    void SetSpinnerRenderedDegrees(int value) { FSpinnerRenderedDegrees = value; }
    int SpinnerImageIndex() const { return FSpinnerImageIndex; }

    void FinishAnimation() override;
    void Invalidate() override;
    void DrawTo(platform::TGPGraphics &canvas, int mouseX, int mouseY,
                ISleekTabPolygonsPtr clipPolygons = nullptr) override;
    ISleekTabPolygonsPtr GetPolygons() override;
    bool AnimateStyle() override;
    // Also while the modified glow sweeps or the spinner turns.
    bool NeedsTicks() const override;
    void SetDrawState(TDrawState value, int animationTimeMS, TSleekTabsEaseType easeType,
                      bool forceUpdate = false) override;
    virtual void SetCloseButtonState(TDrawState value);
    virtual bool AnimateModified();
    virtual bool AnimateSpinner();

    // htCloseButton, htTab or htBackground for a point in drawing coordinates.
    THitTestArea GetHitTestArea(int mouseX, int mouseY);
    TRect GetCloseButonRect() const;
    TRect GetCloseButtonCrossRect() const;
    // The width the caption, image and close button need (cached per caption).
    int GetTabWidthByContent();
    bool CloseButtonVisible() const;
    bool ImageVisible(platform::TCustomImageList *imageList, int imageIndex) const;
    platform::TCustomImageList *GetSpinnerImageList() const;
    QBrush *GetTabBrush();
    QPen *GetTabPen();
    // In drawing coordinates.
    TTabContentRects CalculateRects() const;

private:
    void DrawGlow(platform::TGPGraphics &canvas, const TRect &r, TSleekTabsLookAndFeelGlow *glow);
    void DrawImage(platform::TGPGraphics &canvas, platform::TCustomImageList *list, int index,
                   const TRect &imageRect, TSleekTabItemType itemType);
    void DrawCaption(platform::TGPGraphics &canvas, const TRect &textRect);
    int TabIndex() const { return FSleekTab ? FSleekTab->GetIndex() : -1; }

    ISleekTab *FSleekTab;
    TDrawState FCloseButtonState = dsUnknown;
    std::unique_ptr<TSleekTabControlPropertyItems> FSleekTabControlPropertyItems;
    TSleekTabsLookAndFeelStyleProperties *FTabProperties = nullptr;
    std::unique_ptr<QBrush> FTabBrush;
    std::unique_ptr<QPen> FTabPen;
    int FModifiedPosition = 0;
    bool FModifiedMovingLeft = false;
    bool FPenInvalidated = false;
    bool FBrushInvalidated = false;
    quint32 FModifiedStartTicks = 0;
    QString FLastCaption;
    int FLastCaptionLength = 0;
    int FSpinnerImageIndex = 0;
    int FSpinnerRenderedDegrees = 0;
};

// A button drawn as a body and a symbol, each with its own colour transition.
class TBaseSleekButtonControl : public TBaseSleekTabsControl {
public:
    explicit TBaseSleekButtonControl(ISleekTabs *sleekTabs);
    ~TBaseSleekButtonControl() override;

    TSleekTabsLookAndFeelStyle *ButtonStyle() const { return FButtonStyle; }
    TSleekTabsLookAndFeelStyle *SymbolStyle() const { return FSymbolStyle; }
    TSleekTabControlPropertyItems &ButtonPropertyItems() { return *FButtonControlPropertyItems; }
    TSleekTabControlPropertyItems &SymbolPropertyItems() { return *FSymbolControlPropertyItems; }

    void Invalidate() override;
    bool AnimateStyle() override;
    bool NeedsTicks() const override;
    void SetDrawState(TDrawState value, int animationTimeMS, TSleekTabsEaseType easeType,
                      bool forceUpdate = false) override;

    virtual QBrush *GetButtonBrush();
    virtual QPen *GetButtonPen();
    virtual QBrush *GetSymbolBrush();
    virtual QPen *GetSymbolPen();
    virtual void SetStylePropertyClasses() {}

protected:
    std::unique_ptr<QBrush> FButtonBrush;
    std::unique_ptr<QPen> FButtonPen;
    std::unique_ptr<QBrush> FSymbolBrush;
    std::unique_ptr<QPen> FSymbolPen;
    std::unique_ptr<TSleekTabControlPropertyItems> FButtonControlPropertyItems;
    std::unique_ptr<TSleekTabControlPropertyItems> FSymbolControlPropertyItems;
    TSleekTabsLookAndFeelStyle *FButtonStyle = nullptr;
    TSleekTabsLookAndFeelStyle *FSymbolStyle = nullptr;
};

class TAddButtonControl : public TBaseSleekButtonControl {
public:
    explicit TAddButtonControl(ISleekTabs *sleekTabs);
    ISleekTabPolygonsPtr GetPolygons() override;
    void DrawTo(platform::TGPGraphics &canvas, int mouseX, int mouseY,
                ISleekTabPolygonsPtr clipPolygons = nullptr) override;
    void SetStylePropertyClasses() override;
};

class TScrollButtonControl : public TBaseSleekButtonControl {
public:
    using TBaseSleekButtonControl::TBaseSleekButtonControl;
    void DrawTo(platform::TGPGraphics &canvas, int mouseX, int mouseY,
                ISleekTabPolygonsPtr clipPolygons = nullptr) override;
    void SetStylePropertyClasses() override;

protected:
    // Body and arrow; the arrow's points relative to the button.
    ISleekTabPolygonsPtr BuildPolygons(std::initializer_list<TPoint> arrow);
};

class TScrollButtonLeftControl : public TScrollButtonControl {
public:
    explicit TScrollButtonLeftControl(ISleekTabs *sleekTabs);
    ISleekTabPolygonsPtr GetPolygons() override;
};

class TScrollButtonRightControl : public TScrollButtonControl {
public:
    explicit TScrollButtonRightControl(ISleekTabs *sleekTabs);
    ISleekTabPolygonsPtr GetPolygons() override;
};

} // namespace sleektabs
