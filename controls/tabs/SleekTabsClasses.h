#pragma once
// The tab model of the tab strip and the interfaces through which the strip,
// its tabs, its drawable parts and a drag payload talk to each other.
//
// The strip offers ISleekTabs (and ISleekTabDockControl); every part reaches
// the strip only through it, and every change of a tab or of the tab list is
// reported to the strip's change handler DoOnChange. Querying an object for
// an interface is a dynamic_cast (see Supports); the interface identifiers are
// kept with each interface.
//
// Reference counting: the strip and the tabs are not counted (the strip
// lives with its form, a tab as long as its list keeps it); polygon lists and
// drag payloads are shared (std::shared_ptr) and freed with their last
// reference.

#include "controls/tabs/SleekTabsTypes.h"

#include "platform/core/Collections.h"
#include "platform/core/Property.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

class QBrush;
class QObject;
class QPainter;
class QPen;

namespace platform {
class TCustomImageList;
class TWinControl;
} // namespace platform

namespace sleektabs {

class TSleekTab;
class TSleekTabPolygon;
class TSleekTabsLookAndFeel;
class TOptions;
class ISleekTabPolygons;
class IDragTabObject;
class ISleekTabDockControl;

using ISleekTabPolygonsPtr = std::shared_ptr<ISleekTabPolygons>;
using IDragTabObjectPtr = std::shared_ptr<IDragTabObject>;

// The object's interface of type I, or null when it offers none.
template <typename I, typename T>
I *Supports(T *object)
{
    return dynamic_cast<I *>(object);
}

// Offered by the strip.
class ISleekTabs {
public:
    static constexpr const char *IID = "{7392951B-B33C-4ECD-8255-9A746F5E0901}";
    virtual ~ISleekTabs() = default;

    // Index of the last tab of the run of pinned tabs at the start; -1 when none.
    virtual int GetLastPinnedIndex() = 0;
    // The first tab whose Active is set; null when none.
    virtual TSleekTab *GetActiveTab() = 0;
    // Outline polygons of the nearest visible tab before Index; null when none.
    virtual ISleekTabPolygonsPtr GetPreviousTabPolygons(int index) = 0;
    // TargetCanvas is the antialiased drawing surface.
    virtual void DoOnBeforeDrawItem(QPainter *targetCanvas, const TRect &itemRect, TSleekTabItemType itemType,
                                    int tabIndex, bool &handled) = 0;
    virtual void DoOnAfterDrawItem(QPainter *targetCanvas, const TRect &itemRect, TSleekTabItemType itemType,
                                   int tabIndex) = 0;
    virtual void DoOnGetControlPolygons(const TRect &itemRect, TSleekTabItemType itemType,
                                        TTabOrientation orientation, ISleekTabPolygonsPtr &polygons) = 0;
    virtual void DoOnDebugLog(const QString &text, const QVariantList &args) = 0;
    // Allow arrives True.
    virtual void DoOnActiveTabChanging(TSleekTab *oldTab, TSleekTab *newTab, bool &allow) = 0;
    // The strip's change handler; Tab may be null.
    virtual void DoOnChange(TSleekTab *tab, TTabChangeType changeType) = 0;
    virtual TRect ScrollRect(int left, int top, int right, int bottom) = 0;
    virtual TRect ScrollRect(const TRect &rect) = 0;
    virtual TRect BidiRect(const TRect &rect) = 0;
    virtual TBiDiMode GetBiDiMode() = 0;
    virtual void Invalidate() = 0;
    virtual TComponentState GetComponentState() = 0;
    virtual bool IsDragging() = 0;
    virtual TSleekTabsLookAndFeel *GetLookAndFeel() = 0;
    virtual TOptions *GetOptions() = 0;
    virtual platform::TCustomImageList *GetImages() = 0;
    virtual platform::TCustomImageList *GetImagesOverlay() = 0;
    virtual platform::TCustomImageList *GetImagesSpinnerDownload() = 0;
    virtual platform::TCustomImageList *GetImagesSpinnerUpload() = 0;
};

// Offered by the strip; a strip under a dragged tab is addressed through it.
class ISleekTabDockControl {
public:
    static constexpr const char *IID = "{CFC0D4E4-C0AE-4713-B424-2D5DE4FC5EF9}";
    virtual ~ISleekTabDockControl() = default;

    virtual platform::TWinControl *GetControl() = 0;
    virtual void TabDragOver(platform::TObject *sender, int x, int y, TDragState state, IDragTabObjectPtr dragTabObject,
                             bool &accept) = 0;
    virtual void TabDragDrop(platform::TObject *sender, int x, int y, IDragTabObjectPtr dragTabObject, bool cancelled,
                             TTabDropOptions &tabDropOptions) = 0;
    virtual TSleekTab *InsertDroppedTab() = 0;
    virtual void FireScrollTimer() = 0;
    virtual void TabDragEnd(int mouseX, int mouseY, bool cancelled) = 0;
    virtual TBiDiMode GetBiDiMode() = 0;
};

// Offered by every tab; not counted (the list keeps the tab alive).
class ISleekTab {
public:
    static constexpr const char *IID = "{B1B1F10B-3E5C-4A9E-B62F-8C322C803902}";
    virtual ~ISleekTab() = default;

    virtual QString GetCaption() const = 0;
    virtual int GetImageIndex() const = 0;
    virtual int GetImageIndexOverlay() const = 0;
    virtual bool GetActive() const = 0;
    virtual bool GetPinned() const = 0;
    virtual int GetIndex() const = 0;
    virtual bool GetModified() const = 0;
    virtual TSleekTab *GetTab() = 0;
    virtual bool GetMarkedForDeletion() const = 0;
    virtual TSleekTabSpinnerState GetSpinnerState() const = 0;
    virtual bool GetHideCloseButton() const = 0;
    virtual void *GetData() const = 0;
    virtual void SetData(void *value) = 0;
};

// Offered by the drag payload; shared.
class IDragTabObject {
public:
    static constexpr const char *IID = "{688BB6B4-6286-4488-815A-920D32E60B1F}";
    virtual ~IDragTabObject() = default;

    virtual TPoint GetDragCursorOffset() const = 0;
    virtual QObject *GetDragForm() const = 0;
    virtual TPoint GetDragFormOffset() const = 0;
    virtual TPoint GetDragPoint() const = 0;
    virtual TSleekTab *GetDragTab() const = 0;
    virtual int GetDropTabIndex() const = 0;
    virtual bool GetHideAddButton() const = 0;
    virtual TRect GetOriginalControlRect() const = 0;
    virtual ISleekTabDockControl *GetSourceControl() const = 0;
    virtual ISleekTabDockControl *GetDockControl() const = 0;
    virtual std::int16_t GetOriginalCursor() const = 0;
    virtual TDragOverType GetDragOverType() const = 0;

    virtual void SetDragCursorOffset(const TPoint &value) = 0;
    virtual void SetDragForm(QObject *value) = 0;
    virtual void SetDragFormOffset(const TPoint &value) = 0;
    virtual void SetDragPoint(const TPoint &value) = 0;
    virtual void SetDragTab(TSleekTab *value) = 0;
    virtual void SetDropTabIndex(int value) = 0;
    virtual void SetHideAddButton(bool value) = 0;
    virtual void SetOriginalControlRect(const TRect &value) = 0;
    virtual void SetSourceControl(ISleekTabDockControl *value) = 0;
    virtual void SetDockControl(ISleekTabDockControl *value) = 0;
    virtual void SetOriginalCursor(std::int16_t value) = 0;
    virtual void SetDragOverType(TDragOverType value) = 0;
};

// Offered by a polygon list; shared.
class ISleekTabPolygons {
public:
    static constexpr const char *IID = "{F8B75D11-75AE-4871-90CC-EDC298F2CE8D}";
    virtual ~ISleekTabPolygons() = default;

    virtual int GetPolygonCount() const = 0;
    virtual TSleekTabPolygon *GetPolygons(int index) const = 0;
    // Appends an entry and returns the list itself, so additions chain.
    virtual ISleekTabPolygonsPtr AddPolygon(const TPolygon &polygon, QBrush *brush, QPen *pen) = 0;
    virtual void DrawTo(QPainter *targetCanvas, TDrawToFunctions drawToFunctions) = 0;
};

// One tab. Joins its list as the last item at the end of construction, with
// ImageIndex and ImageIndexOverlay -1 and Visible True, so the strip meets a
// complete tab in the tcAdded report. A tab reports through the list it was
// created in; a tab without a list reports to nobody and asks nobody.
class TSleekTab : public platform::TCollectionItem, public ISleekTab {
public:
    explicit TSleekTab(platform::TCollection *collection);
    // Leaves its collection, then frees its drawable part.
    ~TSleekTab() override;

    // Caption, images, Modified and SpinnerState report tcPropertyUpdated
    // when they change.
    PLATFORM_PROPERTY_REPORTED(QString, Caption, ReportPropertyUpdated);
    PLATFORM_PROPERTY_REPORTED(int, ImageIndex, ReportPropertyUpdated) = -1;
    PLATFORM_PROPERTY_REPORTED(int, ImageIndexOverlay, ReportPropertyUpdated) = -1;
    PLATFORM_PROPERTY_REPORTED(bool, Modified, ReportPropertyUpdated) = false;
    PLATFORM_PROPERTY_REPORTED(TSleekTabSpinnerState, SpinnerState, ReportPropertyUpdated) = tssNone;

public:
    bool Active() const { return FActive; }
    void SetActive(bool value);
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }
    bool Pinned() const { return FPinned; }
    void SetPinned(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool HideCloseButton() const { return FHideCloseButton; }
    void SetHideCloseButton(bool value) { FHideCloseButton = value; }
    void *Data() const { return FData; }
    void SetDataPointer(void *value) { FData = value; }
    // Empty for a pinned tab, Caption otherwise.
    QString DisplayCaption() const { return FPinned ? QString() : FCaption; }
    // The tab's drawable part; the tab owns it (a replaced part is freed).
    platform::TObject *TabControl() const { return FTabControl; }
    void SetTabControl(platform::TObject *value);
    bool MarkedForDeletion() const { return FMarkedForDeletion; }
    // True when ImageIndex or ImageIndexOverlay is not -1.
    bool ImageIsVisible() const { return FImageIndex != -1 || FImageIndexOverlay != -1; }

    // Reports ChangeType with this tab to the strip.
    virtual void ReportChange(TTabChangeType changeType);

    QString GetDisplayName() const override;
    void SetCollection(platform::TCollection *value) override;

    // ISleekTab
    QString GetCaption() const override { return FCaption; }
    int GetImageIndex() const override { return FImageIndex; }
    int GetImageIndexOverlay() const override { return FImageIndexOverlay; }
    bool GetActive() const override { return FActive; }
    bool GetPinned() const override { return FPinned; }
    int GetIndex() const override { return Index(); }
    bool GetModified() const override { return FModified; }
    TSleekTab *GetTab() override { return this; }
    bool GetMarkedForDeletion() const override { return FMarkedForDeletion; }
    TSleekTabSpinnerState GetSpinnerState() const override { return FSpinnerState; }
    bool GetHideCloseButton() const override { return FHideCloseButton; }
    void *GetData() const override { return FData; }
    void SetData(void *value) override { FData = value; }

private:
    friend class TSleekTabsList;
    // The strip behind the list the tab was created in, or null.
    ISleekTabs *Strip() const;
    void ReportPropertyUpdated() { ReportChange(tcPropertyUpdated); }

    platform::TCollection *FCollection = nullptr;
    void *FData = nullptr;
    int FTag = 0;
    bool FPinned = false;
    platform::TObject *FTabControl = nullptr;
    bool FActive = false;
    bool FVisible = true;
    bool FMarkedForDeletion = false;
    bool FHideCloseButton = false;
};

// The strip's ordered tab list; its owner is the strip.
class TSleekTabsList : public platform::TOwnedCollection {
public:
    explicit TSleekTabsList(platform::TPersistent *owner);

    // A new tab at the end (the creation reports tcAdded).
    virtual TSleekTab *Add();
    TSleekTab *GetItem(int index) const;
    TSleekTab *operator[](int index) const { return GetItem(index); }
    // Copies Value onto the tab at Index; tabs define no copy, so this fails.
    void SetItem(int index, const TSleekTab *value);
    int IndexOf(const TSleekTab *tab) const;
    TSleekTab *ActiveTab() const;
    void SetActiveTab(TSleekTab *tab);
    void Move(int oldIndex, int newIndex);
    void DeleteTab(int index, bool deleteNow);
    // Copies another list; fails before touching this list when any source
    // tab cannot be copied (tabs define no copy).
    void Assign(const platform::TPersistent *source) override;
    // The owner's ISleekTabs; EAssertionFailed when the owner offers none.
    virtual ISleekTabs *GetOwnerInterface() const;

protected:
    void Notify(platform::TCollectionItem *item, platform::TCollectionNotification action) override;

private:
    bool DeletionIsAnimated(ISleekTabs *strip) const;
};

// One entry of a polygon list: a shared polygon and a borrowed brush and pen.
class TSleekTabPolygon {
public:
    TPolygon Polygon;
    QBrush *Brush = nullptr;
    QPen *Pen = nullptr;
};

class TSleekTabPolygons : public ISleekTabPolygons, public std::enable_shared_from_this<TSleekTabPolygons> {
public:
    static std::shared_ptr<TSleekTabPolygons> Create();

    int PolygonCount() const { return static_cast<int>(FPolygons.size()); }
    int GetPolygonCount() const override { return PolygonCount(); }
    TSleekTabPolygon *GetPolygons(int index) const override;
    ISleekTabPolygonsPtr AddPolygon(const TPolygon &polygon, QBrush *brush, QPen *pen) override;
    // Entries in the order added: fill (with a brush and dfBrush or
    // dfBrushAndPen), then outline (with a pen and dfPen or dfBrushAndPen).
    void DrawTo(QPainter *targetCanvas, TDrawToFunctions drawToFunctions) override;

protected:
    TSleekTabPolygons() = default;

private:
    std::vector<std::unique_ptr<TSleekTabPolygon>> FPolygons;
};

// The payload of a dragged tab. Freeing it releases its drag window through
// the deferred deletion of the event loop.
class TDragTabObject : public IDragTabObject {
public:
    TDragTabObject() = default;
    ~TDragTabObject() override;

    TPoint GetDragCursorOffset() const override { return FDragCursorOffset; }
    QObject *GetDragForm() const override { return FDragForm; }
    TPoint GetDragFormOffset() const override { return FDragFormOffset; }
    TPoint GetDragPoint() const override { return FDragPoint; }
    TSleekTab *GetDragTab() const override { return FDragTab; }
    int GetDropTabIndex() const override { return FDropTabIndex; }
    bool GetHideAddButton() const override { return FHideAddButton; }
    TRect GetOriginalControlRect() const override { return FOriginalControlRect; }
    ISleekTabDockControl *GetSourceControl() const override { return FSourceControl; }
    ISleekTabDockControl *GetDockControl() const override { return FDockControl; }
    std::int16_t GetOriginalCursor() const override { return FOriginalCursor; }
    TDragOverType GetDragOverType() const override { return FDragOverType; }

    void SetDragCursorOffset(const TPoint &value) override { FDragCursorOffset = value; }
    void SetDragForm(QObject *value) override { FDragForm = value; }
    void SetDragFormOffset(const TPoint &value) override { FDragFormOffset = value; }
    void SetDragPoint(const TPoint &value) override { FDragPoint = value; }
    void SetDragTab(TSleekTab *value) override { FDragTab = value; }
    void SetDropTabIndex(int value) override { FDropTabIndex = value; }
    void SetHideAddButton(bool value) override { FHideAddButton = value; }
    void SetOriginalControlRect(const TRect &value) override { FOriginalControlRect = value; }
    void SetSourceControl(ISleekTabDockControl *value) override { FSourceControl = value; }
    void SetDockControl(ISleekTabDockControl *value) override { FDockControl = value; }
    void SetOriginalCursor(std::int16_t value) override { FOriginalCursor = value; }
    void SetDragOverType(TDragOverType value) override { FDragOverType = value; }

private:
    TSleekTab *FDragTab = nullptr;
    TPoint FDragCursorOffset;
    TPoint FDragFormOffset;
    TPoint FDragPoint;
    bool FHideAddButton = false;
    TRect FOriginalControlRect;
    int FDropTabIndex = 0;
    QObject *FDragForm = nullptr;
    ISleekTabDockControl *FSourceControl = nullptr;
    ISleekTabDockControl *FDockControl = nullptr;
    std::int16_t FOriginalCursor = 0;
    TDragOverType FDragOverType = dotNone;
};

} // namespace sleektabs
