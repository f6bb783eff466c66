/*
 * Holds the tab strip's appearance settings as a tree of persistent groups rooted at
 * TSleekTabsLookAndFeel. The root branches into the tab container style, the tabs, and the close,
 * add and scroll buttons. Leaf groups are styles (a gradient brush plus an outline pen), pens,
 * fonts and glows; the middle groups bundle three or four leaves under state names such as Normal,
 * Down, Hot or Active, NotActive, Hot. A caller asks a leaf for its brush or pen, which the leaf
 * builds on demand. Each setter drops its own leaf's cache and then reports, and the Invalidate
 * overrides pass the drop on to chosen children.
 */
#pragma once
// The look-and-feel tree of the tab strip: colours, opacities, pens and fonts.
//
// Colours are TColor values, alphas opacities from 0 to 255, pen widths and
// outline sizes in pixels. Styles and pens build their brush and pen once and
// hand out the cached object (owned by the group) until a change invalidates
// it; glows and fonts cache nothing. Every writer reports to the strip.

#include "controls/tabs/SleekTabsColors.h"
#include "controls/tabs/SleekTabsPersistent.h"

#include <QString>

#include <memory>

// Only pointers to QBrush and QPen appear here, so forward declarations are enough. The unique_ptr
// members that hold them need the full types wherever the owning class's destructor is defined,
// which is why these destructors are declared here and not defaulted inline.
class QBrush;
class QPen;

namespace sleektabs {

// A vertical gradient fill with an outline.
class TSleekTabsLookAndFeelStyle : public TSleekTabsPersistent {
    Q_OBJECT
    Q_CLASSINFO("TColor", "StartColor StopColor OutlineColor")
    Q_PROPERTY(int StartColor READ StartColor WRITE SetStartColor)
    Q_PROPERTY(int StopColor READ StopColor WRITE SetStopColor)
    Q_PROPERTY(quint8 StartAlpha READ StartAlpha WRITE SetStartAlpha)
    Q_PROPERTY(quint8 StopAlpha READ StopAlpha WRITE SetStopAlpha)
    Q_PROPERTY(int OutlineColor READ OutlineColor WRITE SetOutlineColor)
    Q_PROPERTY(float OutlineSize READ OutlineSize WRITE SetOutlineSize)
    Q_PROPERTY(quint8 OutlineAlpha READ OutlineAlpha WRITE SetOutlineAlpha)
public:
    explicit TSleekTabsLookAndFeelStyle(platform::TPersistent *owner);
    ~TSleekTabsLookAndFeelStyle() override;

    // Colour properties travel through Q_PROPERTY as int; the TColor class-info above lists which
    // of them carry TColor values. Each getter returns its field as stored, and each setter goes
    // through store, so every write drops the cache.
    TColor StartColor() const { return FStartColor; }
    void SetStartColor(TColor value) { store(FStartColor, value); }
    TColor StopColor() const { return FStopColor; }
    void SetStopColor(TColor value) { store(FStopColor, value); }
    quint8 StartAlpha() const { return FStartAlpha; }
    void SetStartAlpha(quint8 value) { store(FStartAlpha, value); }
    quint8 StopAlpha() const { return FStopAlpha; }
    void SetStopAlpha(quint8 value) { store(FStopAlpha, value); }
    TColor OutlineColor() const { return FOutlineColor; }
    void SetOutlineColor(TColor value) { store(FOutlineColor, value); }
    float OutlineSize() const { return FOutlineSize; }
    void SetOutlineSize(float value) { store(FOutlineSize, value); }
    quint8 OutlineAlpha() const { return FOutlineAlpha; }
    void SetOutlineAlpha(quint8 value) { store(FOutlineAlpha, value); }

    // The gradient brush from (0, ClientRect.Top) in the start colour to
    // (0, ClientRect.Bottom) in the stop colour. ClientRect counts only when
    // the brush is built: the cached brush is returned until invalidated.
    // Owned by the style.
    QBrush *GetBrush(const TRect &clientRect);
    // The outline pen (OutlineColor with OutlineAlpha, width OutlineSize).
    QPen *GetPen();
    // Called by every setter through store, and also by the groups above a style, such as
    // TSleekTabsLookAndFeelStyleProperties and the root for TabsContainer.
    void Invalidate() override;

private:
    // Shared by every setter: it writes the field, drops the cached brush and pen through
    // Invalidate, then reports. The drop comes before the report, so the cache is already gone
    // when the strip hears of the change; in the other order, a redraw set off by the report could
    // use a brush built from the old values. Unlike the R macros, it does not compare first, so
    // writing an equal value still invalidates and reports.
    template <typename T>
    void store(T &field, T value)
    {
        field = value;
        Invalidate();
        ReportChange();
    }

    // Both gradient ends start white and opaque, so a new style fills flat white until a colour or
    // an alpha changes.
    TColor FStartColor = clWhite;
    TColor FStopColor = clWhite;
    quint8 FStartAlpha = 255;
    quint8 FStopAlpha = 255;
    // Both start empty. GetBrush and GetPen hand out raw pointers into these, so the style keeps
    // ownership and callers must not delete what they receive.
    std::unique_ptr<QBrush> FBrush;
    std::unique_ptr<QPen> FPen;
    // The outline starts as an opaque clGray line, 1 pixel wide.
    TColor FOutlineColor = clGray;
    quint8 FOutlineAlpha = 255;
    float FOutlineSize = 1.0f;
    bool FPenInvalidated = false;
};

// One coloured pen with a thickness and an opacity. It serves as the tab base line, the
// close-button cross (through TSleekTabsLookAndFeelPenItem) and the spinner arcs.
class TSleekTabsLookAndFeelPen : public TSleekTabsPersistent {
    Q_OBJECT
    Q_CLASSINFO("TColor", "Color")
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(float Thickness READ Thickness WRITE SetThickness)
    Q_PROPERTY(int Alpha READ Alpha WRITE SetAlpha)
public:
    explicit TSleekTabsLookAndFeelPen(platform::TPersistent *owner);
    ~TSleekTabsLookAndFeelPen() override;

    TColor Color() const { return FColor; }
    void SetColor(TColor value) { store(FColor, value); }
    float Thickness() const { return FThickness; }
    void SetThickness(float value) { store(FThickness, value); }
    // Only the low 8 bits are used when the pen is built.
    int Alpha() const { return FAlpha; }
    // Any int is accepted and kept whole; for example, 300 stays 300 here but becomes 44 (300 &
    // 255) in the pen, and 256 becomes 0, a fully transparent pen.
    void SetAlpha(int value) { store(FAlpha, value); }

    // The pen in Color with the low 8 bits of Alpha, width Thickness; owned
    // by the group.
    QPen *GetPen();
    // Drops the cached pen at once.
    void Invalidate() override;

private:
    // Uses the same order as the style's store: write, invalidate, report. Because Invalidate
    // frees the cached pen, a QPen pointer obtained from GetPen must not be kept across any setter
    // call.
    template <typename T>
    void store(T &field, T value)
    {
        field = value;
        Invalidate();
        ReportChange();
    }

    // A new pen is opaque black and 1 pixel wide.
    TColor FColor = clBlack;
    float FThickness = 1.0f;
    int FAlpha = 255;
    std::unique_ptr<QPen> FPen;
};

// A plain font description with no cached object, so its writers report without invalidating
// anything. It serves directly as the tab look-and-feel's DefaultFont and is extended by
// TSleekTabsLookAndFeelFont.
class TSleekTabsLookAndFeelBaseFont : public TSleekTabsPersistent {
    Q_OBJECT
    Q_CLASSINFO("TColor", "Color")
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(quint8 Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(sleektabs::TTextRenderingHint TextRendoringMode READ TextRendoringMode WRITE SetTextRendoringMode)
public:
    using TSleekTabsPersistent::TSleekTabsPersistent;
    QString Name() const { return FName; }
    // Reports on every call, an equal name included. It invalidates nothing, since a font holds no
    // cache.
    void SetName(const QString &value)
    {
        FName = value;
        ReportChange();
    }
    // Each writer declared by these macros reports through ReportChange on every write. A new font
    // is opaque black at size 9.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(TColor, Color, ReportChange) = clBlack;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(int, Size, ReportChange) = 9;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(quint8, Alpha, ReportChange) = 255;
    // Published under the name TextRendoringMode, spelled as it is. Anything that looks the
    // property up by name depends on that spelling.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(TTextRenderingHint, TextRendoringMode, ReportChange) = TextRenderingHintClearTypeGridFit;

private:
    QString FName = QStringLiteral("Segoe UI");
};

// A font that may defer to the tab look-and-feel's DefaultFont.
class TSleekTabsLookAndFeelFont : public TSleekTabsLookAndFeelBaseFont {
    Q_OBJECT
    Q_PROPERTY(bool UseDefaultFont READ UseDefaultFont WRITE SetUseDefaultFont)
public:
    using TSleekTabsLookAndFeelBaseFont::TSleekTabsLookAndFeelBaseFont;
    // Starts true, so a newly created state font defers to DefaultFont until this flag is cleared.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(bool, UseDefaultFont, ReportChange) = true;
};

// A radial glow.
class TSleekTabsLookAndFeelGlow : public TSleekTabsPersistent {
    Q_OBJECT
    Q_CLASSINFO("TColor", "CentreColor OutsideColor")
    Q_PROPERTY(int CentreColor READ CentreColor WRITE SetCentreColor)
    Q_PROPERTY(int OutsideColor READ OutsideColor WRITE SetOutsideColor)
    Q_PROPERTY(quint8 CentreAlpha READ CentreAlpha WRITE SetCentreAlpha)
    Q_PROPERTY(quint8 OutsideAlpha READ OutsideAlpha WRITE SetOutsideAlpha)
public:
    using TSleekTabsPersistent::TSleekTabsPersistent;
    // Both colours start white, and the alpha falls from 180 at the centre to 0 outside, so at the
    // defaults the glow fades to fully transparent at its edge.
    PLATFORM_PROPERTY_REPORTED_ALWAYS(TColor, CentreColor, ReportChange) = clWhite;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(TColor, OutsideColor, ReportChange) = clWhite;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(quint8, CentreAlpha, ReportChange) = 180;
    PLATFORM_PROPERTY_REPORTED_ALWAYS(quint8, OutsideAlpha, ReportChange) = 0;
};

// How a tab looks in one state. Its Style names this group's own owner as
// its owner (its reports skip one level and reach the strip all the same).
class TSleekTabsLookAndFeelStyleProperties : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelStyle *Style READ Style WRITE SetStyle)
public:
    explicit TSleekTabsLookAndFeelStyleProperties(platform::TPersistent *owner);
    ~TSleekTabsLookAndFeelStyleProperties() override;
    // Font and Style are owned subgroups. The font is left out of Invalidate below because fonts
    // cache nothing.
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelFont, Font);
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelStyle, Style);

public:
    // Its own flag and its style (not its font).
    void Invalidate() override;
};

// Three style-properties, published by descendants under state names.
class TSleekTabsCustomLookAndFeelStylePropertyItems : public TSleekTabsPersistent {
    Q_OBJECT
public:
    explicit TSleekTabsCustomLookAndFeelStylePropertyItems(platform::TPersistent *owner);
    ~TSleekTabsCustomLookAndFeelStylePropertyItems() override;
    void Invalidate() override;

protected:
    // Numbered slots only; TSleekTabsLookAndFeelTab exposes slots 1, 2 and 3 as Active, NotActive
    // and Hot.
    std::unique_ptr<TSleekTabsLookAndFeelStyleProperties> FStyleProperty1;
    std::unique_ptr<TSleekTabsLookAndFeelStyleProperties> FStyleProperty2;
    std::unique_ptr<TSleekTabsLookAndFeelStyleProperties> FStyleProperty3;
};

// Three styles, published by descendants under state names.
class TSleekTabsLookAndFeelCustomStyleItems : public TSleekTabsPersistent {
    Q_OBJECT
public:
    explicit TSleekTabsLookAndFeelCustomStyleItems(platform::TPersistent *owner);
    ~TSleekTabsLookAndFeelCustomStyleItems() override;
    void Invalidate() override;

protected:
    // TSleekTabsLookAndFeelButtonItems exposes slots 1, 2 and 3 as Normal, Down and Hot.
    std::unique_ptr<TSleekTabsLookAndFeelStyle> FStyleProperty1;
    std::unique_ptr<TSleekTabsLookAndFeelStyle> FStyleProperty2;
    std::unique_ptr<TSleekTabsLookAndFeelStyle> FStyleProperty3;
};

// Three pens, published by descendants under state names.
class TSleekTabsCustomLookAndFeelPenItem : public TSleekTabsPersistent {
    Q_OBJECT
public:
    explicit TSleekTabsCustomLookAndFeelPenItem(platform::TPersistent *owner);
    ~TSleekTabsCustomLookAndFeelPenItem() override;
    void Invalidate() override;

protected:
    // TSleekTabsLookAndFeelPenItem exposes slots 1, 2 and 3 as Normal, Down and Hot.
    std::unique_ptr<TSleekTabsLookAndFeelPen> FPen1;
    std::unique_ptr<TSleekTabsLookAndFeelPen> FPen2;
    std::unique_ptr<TSleekTabsLookAndFeelPen> FPen3;
};

// Normal, Down and Hot styles of one button part. It is used for the close-button circle, the add
// button body and its plus sign.
class TSleekTabsLookAndFeelButtonItems : public TSleekTabsLookAndFeelCustomStyleItems {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelStyle *Normal READ Normal WRITE SetNormal)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelStyle *Down READ Down WRITE SetDown)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelStyle *Hot READ Hot WRITE SetHot)
public:
    using TSleekTabsLookAndFeelCustomStyleItems::TSleekTabsLookAndFeelCustomStyleItems;
    TSleekTabsLookAndFeelStyle *Normal() const { return FStyleProperty1.get(); }
    // The setter itself never re-points FStyleProperty1. It hands the current group and the source
    // to AssignGroup, so the object returned by Normal() is the one that receives the assignment.
    void SetNormal(const TSleekTabsLookAndFeelStyle *value) { AssignGroup(Normal(), value); }
    TSleekTabsLookAndFeelStyle *Down() const { return FStyleProperty2.get(); }
    void SetDown(const TSleekTabsLookAndFeelStyle *value) { AssignGroup(Down(), value); }
    TSleekTabsLookAndFeelStyle *Hot() const { return FStyleProperty3.get(); }
    void SetHot(const TSleekTabsLookAndFeelStyle *value) { AssignGroup(Hot(), value); }
};

// Button states plus Disabled, for a scroll button that cannot scroll on.
class TSleekTabsLookAndFeelDisabledButton : public TSleekTabsLookAndFeelButtonItems {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelStyle *Disabled READ Disabled WRITE SetDisabled)
public:
    // Disabled is a subgroup of its own, held outside the three inherited slots.
    explicit TSleekTabsLookAndFeelDisabledButton(platform::TPersistent *owner);
    ~TSleekTabsLookAndFeelDisabledButton() override;
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelStyle, Disabled);

public:
    void Invalidate() override;
};

// Normal, Down and Hot pens, used for the close button's cross.
class TSleekTabsLookAndFeelPenItem : public TSleekTabsCustomLookAndFeelPenItem {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelPen *Normal READ Normal WRITE SetNormal)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelPen *Down READ Down WRITE SetDown)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelPen *Hot READ Hot WRITE SetHot)
public:
    using TSleekTabsCustomLookAndFeelPenItem::TSleekTabsCustomLookAndFeelPenItem;
    TSleekTabsLookAndFeelPen *Normal() const { return FPen1.get(); }
    // As with the button styles, the setter leaves FPen1 where it is and passes both groups to
    // AssignGroup.
    void SetNormal(const TSleekTabsLookAndFeelPen *value) { AssignGroup(Normal(), value); }
    TSleekTabsLookAndFeelPen *Down() const { return FPen2.get(); }
    void SetDown(const TSleekTabsLookAndFeelPen *value) { AssignGroup(Down(), value); }
    TSleekTabsLookAndFeelPen *Hot() const { return FPen3.get(); }
    void SetHot(const TSleekTabsLookAndFeelPen *value) { AssignGroup(Hot(), value); }
};

// Pens of the drawn spinner arcs.
class TSleekTabsLookAndFeelSpinners : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelPen *Upload READ Upload WRITE SetUpload)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelPen *Download READ Download WRITE SetDownload)
public:
    // Upload and Download are separate pens, so each spinner kind can have its own colour,
    // thickness and opacity.
    explicit TSleekTabsLookAndFeelSpinners(platform::TPersistent *owner);
    ~TSleekTabsLookAndFeelSpinners() override;
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelPen, Upload);
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelPen, Download);
};

// The look of the tabs. The three state looks live in the inherited slots; the base line, glows,
// default font and spinner pens are subgroups of its own.
class TSleekTabsLookAndFeelTab : public TSleekTabsCustomLookAndFeelStylePropertyItems {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelPen *BaseLine READ BaseLine WRITE SetBaseLine)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelGlow *Modified READ Modified WRITE SetModified)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelBaseFont *DefaultFont READ DefaultFont WRITE SetDefaultFont)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelGlow *MouseGlow READ MouseGlow WRITE SetMouseGlow)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelSpinners *Spinners READ Spinners WRITE SetSpinners)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelStyleProperties *Active READ Active WRITE SetActive)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelStyleProperties *NotActive READ NotActive WRITE SetNotActive)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelStyleProperties *Hot READ Hot WRITE SetHot)
public:
    explicit TSleekTabsLookAndFeelTab(platform::TPersistent *owner);
    ~TSleekTabsLookAndFeelTab() override;
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelPen, BaseLine);
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelGlow, Modified);
    // DefaultFont is a base font with no UseDefaultFont flag, so it cannot defer any further.
    // State fonts whose UseDefaultFont is set take their values from it.
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelBaseFont, DefaultFont);
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelGlow, MouseGlow);
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelSpinners, Spinners);

public:
    // Slot 1 is Active, slot 2 NotActive and slot 3 Hot; the setters go through AssignGroup, the
    // same way as the button items.
    TSleekTabsLookAndFeelStyleProperties *Active() const { return FStyleProperty1.get(); }
    void SetActive(const TSleekTabsLookAndFeelStyleProperties *value) { AssignGroup(Active(), value); }
    TSleekTabsLookAndFeelStyleProperties *NotActive() const { return FStyleProperty2.get(); }
    void SetNotActive(const TSleekTabsLookAndFeelStyleProperties *value) { AssignGroup(NotActive(), value); }
    TSleekTabsLookAndFeelStyleProperties *Hot() const { return FStyleProperty3.get(); }
    void SetHot(const TSleekTabsLookAndFeelStyleProperties *value) { AssignGroup(Hot(), value); }

    // Invalidates the base-line pen only: the tab states, glows, fonts and
    // spinner pens keep their caches.
    void Invalidate() override;
};

// A Cross of pens and a Circle of styles, each with Normal, Down and Hot states.
class TSleekTabsLookAndFeelCloseButton : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelPenItem *Cross READ Cross WRITE SetCross)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelButtonItems *Circle READ Circle WRITE SetCircle)
public:
    explicit TSleekTabsLookAndFeelCloseButton(platform::TPersistent *owner);
    ~TSleekTabsLookAndFeelCloseButton() override;
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelPenItem, Cross);
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelButtonItems, Circle);

public:
    void Invalidate() override;
};

// Both the button body and the plus sign are style sets, so the plus sign gets a gradient brush
// and an outline, just as the body does.
class TSleekTabsLookAndFeelAddButton : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelButtonItems *Button READ Button WRITE SetButton)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelButtonItems *PlusSign READ PlusSign WRITE SetPlusSign)
public:
    explicit TSleekTabsLookAndFeelAddButton(platform::TPersistent *owner);
    ~TSleekTabsLookAndFeelAddButton() override;
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelButtonItems, Button);
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelButtonItems, PlusSign);

public:
    void Invalidate() override;
};

// The button body and the arrow each carry four styles: Normal, Down, Hot and Disabled.
class TSleekTabsLookAndFeelScrollButton : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelDisabledButton *Button READ Button WRITE SetButton)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelDisabledButton *Arrow READ Arrow WRITE SetArrow)
public:
    explicit TSleekTabsLookAndFeelScrollButton(platform::TPersistent *owner);
    ~TSleekTabsLookAndFeelScrollButton() override;
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelDisabledButton, Button);
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelDisabledButton, Arrow);

public:
    void Invalidate() override;
};

// The root of the look-and-feel tree; owned by the strip.
class TSleekTabsLookAndFeel : public TSleekTabsPersistent {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelStyle *TabsContainer READ TabsContainer WRITE SetTabsContainer)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelTab *Tabs READ Tabs WRITE SetTabs)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelCloseButton *CloseButton READ CloseButton WRITE SetCloseButton)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelAddButton *AddButton READ AddButton WRITE SetAddButton)
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeelScrollButton *ScrollButtons READ ScrollButtons WRITE SetScrollButtons)
public:
    explicit TSleekTabsLookAndFeel(platform::TPersistent *owner);
    ~TSleekTabsLookAndFeel() override;
    // Created in this order: tabs, container, close button, add button,
    // scroll buttons.
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelTab, Tabs);
    // TabsContainer is a single style, not a set of states, so the container looks the same
    // whatever the tabs are doing.
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelStyle, TabsContainer);
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelCloseButton, CloseButton);
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelAddButton, AddButton);
    SLEEKTABS_GROUP(TSleekTabsLookAndFeelScrollButton, ScrollButtons);

public:
    // Its own flag, then ScrollButtons, Tabs, TabsContainer, CloseButton,
    // AddButton.
    void Invalidate() override;
};

} // namespace sleektabs
