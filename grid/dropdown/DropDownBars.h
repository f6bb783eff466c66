#pragma once
// The header and footer bars of a drop-down's popup (TExtHeader at the top,
// TExtFooter at the bottom), and TDbgList, the bounds-checked pointer list
// that holds a bar's buttons.
//
// A bar keeps its own copy of the drop-down's DropDownHeader or
// DropDownFooter, taken each time the popup binds it (SetExtDropDown), and
// builds one TExtButton per button item (BuildButtons), stacked without
// gaps from the right (baRight: item 0 rightmost) or from the left edge of
// its button area. It paints, in this order: a gradient or plain
// background, its border line (and the other three sides too when the popup
// draws no frame of its own) with a light inner outline, an image, the
// markup caption (OnGetText may replace it) left of the buttons, and, on a
// footer of a sizeable popup, the size grip. OnDrawBackGround, when set,
// paints the whole bar instead. Dragging the grip corner sizes the popup
// (through the window system, or by following the pointer where it
// refuses).
//
// A button's click is reported as the drop-down's
// OnDropDownHeaderButtonClick / OnDropDownFooterButtonClick with the
// button's index (not for a click by Enter or Space).

#include "grid/dropdown/DropDownAppearance.h"
#include "grid/dropdown/ExtButton.h"

#include "platform/controls/Cursors.h"
#include "platform/controls/WindowSizer.h"

#include <functional>
#include <vector>

namespace grid {

class TExtCustomDropDown;

using TDrawBackGroundEvent = std::function<void(platform::TObject *Sender, platform::TCanvas &ACanvas, const TRect &ARect)>;
using TGetTextEvent = std::function<void(platform::TObject *Sender, QString &Text)>;

// A list of pointers whose indexed access refuses an index at or beyond the
// end ("Index out of bounds in list read access" / "... write access"); a
// negative index raises the list's own index error.
class TDbgList {
public:
    int Count() const { return int(m_items.size()); }
    int Add(void *item);
    void Clear() { m_items.clear(); }
    void Delete(int index);
    void *GetItemsEx(int index) const;
    void SetItemsEx(int index, void *item);
    void *operator[](int index) const { return GetItemsEx(index); }
    // Clears this list and appends the other's entries in order.
    void AssignList(const TDbgList &list);

private:
    std::vector<void *> m_items;
};

template <class Appearance> class TExtBar : public platform::TCustomControl {
public:
    explicit TExtBar(QWidget *parent);
    ~TExtBar() override;

    Appearance &GetAppearance() { return FAppearance; }
    void SetAppearance(const Appearance &value) { FAppearance.Assign(&value); }
    platform::TCustomImageList *Images() const { return FImages; }
    void SetImages(platform::TCustomImageList *value);
    TExtCustomDropDown *ExtDropDown() const { return FExtDropDown; }
    // Binds the bar to a drop-down: its image list and a copy of its bar
    // appearance; null unbinds (and drops the image list).
    void SetExtDropDown(TExtCustomDropDown *value);
    // The drop-down's button items; null without a drop-down.
    platform::TCollection *ButtonItems() const;
    // Makes the buttons when a drop-down is bound.
    void BuildButtons();
    // The buttons in item order.
    const TDbgList &ButtonList() const { return FButtonList; }
    TExtButton *Button(int index) const { return static_cast<TExtButton *>(FButtonList.GetItemsEx(index)); }

    virtual void CreateButtons();
    virtual void ClearButtons();
    virtual void ArrangeButtons();
    virtual void UpdateButtons();

    // Where the buttons stand; where the caption may go (left of the last
    // button), (-1, -1, -1, -1) without buttons.
    virtual TRect GetButtonArea() const = 0;
    TRect GetCaptionArea() const;

    // Paints the bar as it shows onto canvas (its client rectangle).
    void PaintTo(platform::TCanvas &canvas);

    TDrawBackGroundEvent OnDrawBackGround;
    TGetTextEvent OnGetText;

protected:
    void Paint() override { PaintTo(Canvas()); }
    void Resize() override { ArrangeButtons(); }
    void Notification(platform::TComponent *component, platform::TOperation operation) override;
    // The appearance reported a change of visibility.
    void AppearanceChanged();
    virtual bool IsFooter() const = 0;
    virtual bool HasSizeGrip() const { return false; }
    virtual void DrawSizeGrip(platform::TCanvas &, const TRect &) {}
    void ButtonClick(platform::TObject *sender);

    Appearance FAppearance;
    platform::TCustomImageList *FImages = nullptr;
    TExtCustomDropDown *FExtDropDown = nullptr;
    TDbgList FButtonList;
};

class TExtHeader : public TExtBar<THeaderAppearance> {
public:
    explicit TExtHeader(QWidget *parent);
    THeaderButtons *Buttons() const { return static_cast<THeaderButtons *>(ButtonItems()); }
    TRect GetButtonArea() const override;

protected:
    bool IsFooter() const override { return false; }
};

class TExtFooter : public TExtBar<TFooterAppearance> {
public:
    explicit TExtFooter(QWidget *parent);
    TFooterButtons *Buttons() const { return static_cast<TFooterButtons *>(ButtonItems()); }
    TRect GetButtonArea() const override;
    // The appearance shows a grip and the bound drop-down is sizeable.
    bool HasSizeGrip() const override;
    // The grip's dots in the grip rectangle G.
    void DrawSizeGrip(platform::TCanvas &canvas, const TRect &grip) override;
    // The screen cursor the pointer found when it came in.
    platform::TCursor OldCursor() const { return FOldCursor; }

protected:
    bool IsFooter() const override { return true; }
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    bool InGripCorner(int x, int y) const;
    void RestoreCursor();

    platform::TCursor FOldCursor = platform::crDefault;
    platform::TCornerSizer FSizer;
};

} // namespace grid
