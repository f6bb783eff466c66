/*
 * Paints the header and footer strips of a drop-down popup and manages their buttons. TDbgList is
 * an index-checked list of raw pointers, holding the bar's buttons. SetExtDropDown copies the
 * drop-down's header or footer appearance and images into the bar. It has to come before
 * BuildButtons, which makes one TExtButton per item of the drop-down's own collection;
 * ArrangeButtons then places them. A click is passed to the drop-down's header or footer click
 * event with the item's index. TExtFooter adds a size grip: it changes the cursor over the grip
 * corner and drives FSizer to resize the parent popup while the left button is held.
 */
#include "grid/dropdown/DropDownBars.h"

#include "grid/dropdown/ExtDropDown.h"

namespace grid {

using platform::clNone;
using platform::TCanvas;

// ================================================================ TDbgList

int TDbgList::Add(void *item)
{
    m_items.push_back(item);
    // Returns the new item's index, which is the last one.
    return Count() - 1;
}

void TDbgList::Delete(int index)
{
    // An index outside 0..Count()-1 goes to ListIndexError before any erase.
    if (index < 0 || index >= Count())
        platform::ListIndexError(index);
    m_items.erase(m_items.begin() + index);
}

void *TDbgList::GetItemsEx(int index) const
{
    // An index past the end raises EListError with a read-specific message. A negative index goes
    // to ListIndexError.
    if (index >= Count())
        throw platform::EListError(QStringLiteral("Index out of bounds in list read access"));
    if (index < 0)
        platform::ListIndexError(index);
    return m_items[std::size_t(index)];
}

void TDbgList::SetItemsEx(int index, void *item)
{
    if (index >= Count())
        throw platform::EListError(QStringLiteral("Index out of bounds in list write access"));
    if (index < 0)
        platform::ListIndexError(index);
    m_items[std::size_t(index)] = item;
}

void TDbgList::AssignList(const TDbgList &list)
{
    // Only the pointers are copied; the items are shared, not duplicated.
    if (&list == this)
        return;
    m_items = list.m_items;
}

// ================================================================ bars

template <class Appearance> TExtBar<Appearance>::TExtBar(QWidget *parent) : platform::TCustomControl(parent)
{
    // The appearance raises OnChange only from SetVisible. So this runs when visibility changes,
    // and it applies the current Height at the same time.
    FAppearance.OnChange = [this](platform::TObject *) { AppearanceChanged(); };
}

template <class Appearance> TExtBar<Appearance>::~TExtBar()
{
    Destroying();
    // The bar is taken off the image list's notification list, so the list keeps no pointer to a
    // destroyed bar.
    if (FImages)
        FImages->RemoveFreeNotification(this);
}

template <class Appearance> void TExtBar<Appearance>::SetImages(platform::TCustomImageList *value)
{
    // The bar repaints only when ReplaceWatched returns true.
    if (platform::ReplaceWatched(*this, FImages, value))
        Invalidate();
}

template <class Appearance>
void TExtBar<Appearance>::Notification(platform::TComponent *component, platform::TOperation operation)
{
    platform::TCustomControl::Notification(component, operation);
    // The pointer is dropped when the image list goes away, so PaintTo and new buttons never use a
    // freed list.
    if (operation == platform::opRemove && component == FImages)
        FImages = nullptr;
}

template <class Appearance> void TExtBar<Appearance>::AppearanceChanged()
{
    setVisible(FAppearance.Visible());
    SetHeight(FAppearance.Height());
}

template <class Appearance> void TExtBar<Appearance>::SetExtDropDown(TExtCustomDropDown *value)
{
    FExtDropDown = value;
    // With no drop-down, only the images are cleared; the appearance copy keeps its last values.
    if (!value) {
        SetImages(nullptr);
        return;
    }
    SetImages(value->Images());
    // The choice is made at compile time. The bar keeps its own copy of the appearance, so later
    // edits on the drop-down show only after another SetExtDropDown.
    if constexpr (std::is_same_v<Appearance, THeaderAppearance>)
        FAppearance.Assign(&value->DropDownHeader());
    else
        FAppearance.Assign(&value->DropDownFooter());
    Invalidate();
}

template <class Appearance> platform::TCollection *TExtBar<Appearance>::ButtonItems() const
{
    // The buttons come from the drop-down's live collection, not from the bar's copied appearance.
    if (!FExtDropDown)
        return nullptr;
    if constexpr (std::is_same_v<Appearance, THeaderAppearance>)
        return &FExtDropDown->DropDownHeader().GetButtons();
    else
        return &FExtDropDown->DropDownFooter().GetButtons();
}

template <class Appearance> void TExtBar<Appearance>::BuildButtons()
{
    if (FExtDropDown)
        CreateButtons();
}

template <class Appearance> void TExtBar<Appearance>::ClearButtons()
{
    // A button may be delivering its own click while the bar rebuilds: it
    // goes when the event loop is back, never under its own feet.
    for (int i = FButtonList.Count() - 1; i >= 0; --i) {
        // The loop goes backwards over the list. Each button is hidden now, so it disappears at
        // once even though deletion is deferred.
        auto *button = static_cast<TExtButton *>(FButtonList.GetItemsEx(i));
        button->hide();
        button->deleteLater();
    }
    // Only the pointers are removed here; the widgets themselves go through deleteLater.
    FButtonList.Clear();
}

template <class Appearance> void TExtBar<Appearance>::CreateButtons()
{
    platform::TCollection *items = ButtonItems();
    if (!FExtDropDown || !items)
        return;
    ClearButtons();
    // The button area's height caps every button. For example, a 22-pixel header has an area from
    // 2 to 19, so a cap of 17.
    const int h = GetButtonArea().Height();
    for (int i = 0; i < items->Count(); ++i) {
        // This cast fits both collections, because TFooterButton derives from THeaderButton.
        const auto *item = static_cast<const THeaderButton *>(items->GetItem(i));
        auto *button = new TExtButton(this);
        // Only footer buttons get the drop-down and a modal result.
        if (IsFooter())
            button->SetExtDropDown(FExtDropDown);
        button->SetAppearance(&FExtDropDown->ButtonAppearance());
        button->SetCaption(item->Caption());
        button->SetImages(FImages);
        button->SetImageIndex(item->ImageIndex());
        button->setEnabled(item->Enabled());
        if (IsFooter())
            button->SetModalResult(static_cast<const TFooterButton *>(item)->ModalResult());
        // AdaptSize sets the natural size first. A positive item width or height then overrides
        // it, and the height is clamped last. For example, an item height of 24 under a cap of 17
        // becomes 17.
        button->AdaptSize();
        if (item->Width() > 0)
            button->resize(item->Width(), button->height());
        if (item->Height() > 0)
            button->resize(button->width(), item->Height());
        if (button->height() > h)
            button->resize(button->width(), h);
        // The Tag holds the item's index, which ButtonClick passes to the event.
        button->Tag = i;
        button->OnClick = [this](platform::TObject *sender) { ButtonClick(sender); };
        button->show();
        FButtonList.Add(button);
    }
    ArrangeButtons();
}

template <class Appearance> void TExtBar<Appearance>::UpdateButtons()
{
    platform::TCollection *items = ButtonItems();
    if (!FExtDropDown || !items)
        return;
    // The existing buttons are kept; their count stays as built. Only caption, image and enabled
    // state are refreshed, and the size comes from AdaptSize alone.
    for (int i = 0; i < FButtonList.Count(); ++i) {
        TExtButton *button = Button(i);
        button->SetAppearance(&FExtDropDown->ButtonAppearance());
        button->SetImages(FImages);
        if (i < items->Count()) {
            const auto *item = static_cast<const THeaderButton *>(items->GetItem(i));
            button->SetCaption(item->Caption());
            button->SetImageIndex(item->ImageIndex());
            button->setEnabled(item->Enabled());
        }
        button->AdaptSize();
    }
    ArrangeButtons();
}

template <class Appearance> void TExtBar<Appearance>::ArrangeButtons()
{
    if (!IsFooter() && FButtonList.Count() == 0)
        return;
    const TRect a = GetButtonArea();
    // With baRight, x starts at the right edge and moves left, so button 0 is the rightmost.
    // Otherwise button 0 is the leftmost.
    int x = FAppearance.ButtonAlignment() == baRight ? a.Right : a.Left;
    for (int i = 0; i < FButtonList.Count(); ++i) {
        TExtButton *button = Button(i);
        // Each button is centred on the area's bottom but never placed above its top. For example,
        // with a top of 2 and a bottom of 19, a button 11 high gets a top of 4, and one 15 high
        // gets 2.
        const int top = std::max(a.Top, (a.Bottom - button->height()) / 2);
        if (FAppearance.ButtonAlignment() == baRight) {
            x -= button->width();
            button->move(x, top);
        } else {
            button->move(x, top);
            x += button->width();
        }
    }
}

template <class Appearance> TRect TExtBar<Appearance>::GetCaptionArea() const
{
    if (FButtonList.Count() == 0)
        return TRect(-1, -1, -1, -1);
    TRect r = GetButtonArea();
    // With baRight the last button is the leftmost, so the caption ends 2 pixels before the button
    // row.
    r.Right = Button(FButtonList.Count() - 1)->x() - 2;
    return r;
}

template <class Appearance> void TExtBar<Appearance>::ButtonClick(platform::TObject *sender)
{
    auto *button = dynamic_cast<TExtButton *>(sender);
    if (!button || !FExtDropDown)
        return;
    // The header or footer event is chosen by the bar's kind; the button's Tag gives the item
    // index.
    const TDropDownButtonItemClick &event =
        IsFooter() ? FExtDropDown->OnDropDownFooterButtonClick : FExtDropDown->OnDropDownHeaderButtonClick;
    if (event)
        event(FExtDropDown, button->Tag);
}

template <class Appearance> void TExtBar<Appearance>::PaintTo(TCanvas &c)
{
    const int W = width();
    const int H = height();
    const TRect client(0, 0, W, H);
    // A handler here replaces all of the bar's own painting: fill, border, image, caption and
    // grip.
    if (OnDrawBackGround) {
        OnDrawBackGround(this, c, client);
        return;
    }
    const Appearance &a = FAppearance;
    c.Pen.Width = 1;
    c.Brush.Style = platform::bsSolid;
    // A set ColorTo gives a gradient from Color to ColorTo. Color alone gives a solid fill, and
    // with both clNone nothing is filled.
    if (a.ColorTo() != clNone) {
        DrawDropDownGradient(c, a.Color(), a.ColorTo(), 80, client, a.GradientDirection() == gdHorizontal);
    } else if (a.Color() != clNone) {
        c.Brush.Color = a.Color();
        c.FillRect(client);
    }
    const int bw = a.BorderWidth();
    if (a.BorderColor() != clNone && bw > 0) {
        c.Pen.Width = bw;
        c.Pen.Color = a.BorderColor();
        // When the popup draws its own frame, the bar draws only the edge facing the list: the
        // bottom for the header, the top for the footer. Otherwise it draws a full outline.
        const bool popupFrame = FExtDropDown && FExtDropDown->DropDownBorderWidth() > 0 &&
                                FExtDropDown->DropDownBorderColor() != clNone;
        if (!IsFooter()) {
            c.MoveTo(0, H - 1);
            c.LineTo(W, H - 1);
            if (!popupFrame) {
                c.MoveTo(0, H - 1);
                c.LineTo(0, 0);
                c.LineTo(W, 0);
                c.LineTo(W, H - 1);
            }
        } else {
            c.MoveTo(0, 0);
            c.LineTo(W, 0);
            if (!popupFrame) {
                c.MoveTo(0, 0);
                c.LineTo(0, H);
                c.LineTo(W, H);
                c.LineTo(W, 0);
            }
        }
        c.Pen.Width = 1;
        // A second, lighter one-pixel line is drawn inside the border, inset by bw on the side
        // facing the list.
        c.Pen.Color = BlendColor(a.BorderColor(), platform::clWhite, 20);
        c.Brush.Style = platform::bsClear;
        c.Rectangle(IsFooter() ? TRect(0, bw, W, H) : TRect(0, 0, W, H - bw));
        c.Brush.Style = platform::bsSolid;
    }
    // The content rect lies inside the border. An image sits 4 pixels in, and the caption starts
    // after the image's width plus 8.
    TRect q(bw, bw, W - bw, H - bw);
    if (a.ImageIndex() >= 0 && FImages) {
        FImages->Draw(c, q.Left + 4, q.Top + (q.Height() - FImages->Height()) / 2, a.ImageIndex());
        q.Left += FImages->Width() + 8;
    }
    QString text = a.Caption();
    // The handler may replace the caption text, including with an empty one, which skips drawing.
    if (OnGetText)
        OnGetText(this, text);
    if (!text.isEmpty()) {
        if (FButtonList.Count() > 0)
            q.Right = GetCaptionArea().Right;
        c.Font = a.Font();
        c.Brush.Style = platform::bsClear;
        TPoint size;
        // The first call, with false, fills size. This centres q vertically before the second
        // call, with true. For example, with q 20 high and size.Y 14, Top moves down 3.
        DrawMarkupCaption(c, text, q, FImages, false, this, size);
        if (size.Y < q.Height())
            q.Top += (q.Height() - size.Y) / 2;
        DrawMarkupCaption(c, text, q, FImages, true, this, size);
        c.Brush.Style = platform::bsSolid;
    }
    if (HasSizeGrip()) {
        const int x = W - bw;
        // The grip is placed in a 16-pixel band at the right edge, inside the border.
        DrawSizeGrip(c, TRect(x - 16, 1, x - 1, H));
    }
}

template class TExtBar<THeaderAppearance>;
template class TExtBar<TFooterAppearance>;

// ---------------------------------------------------------------- header

TExtHeader::TExtHeader(QWidget *parent) : TExtBar<THeaderAppearance>(parent)
{
    // This bar does nothing on its own when its button items report a change.
    FAppearance.OnButtonsChanged = [](platform::TObject *) {};
}

TRect TExtHeader::GetButtonArea() const { return TRect(2, 2, width() - 2, height() - 3); }

// ---------------------------------------------------------------- footer

TExtFooter::TExtFooter(QWidget *parent) : TExtBar<TFooterAppearance>(parent)
{
    // The pointer over the grip corner shows the sizing cursor.
    setMouseTracking(true);
}

TRect TExtFooter::GetButtonArea() const
{
    // 14 pixels are kept free at the right for the grip. For example, a 200-pixel footer with a
    // grip has buttons ending at 186.
    return TRect(2, 2, width() - (HasSizeGrip() ? 14 : 2), height() - 2);
}

bool TExtFooter::HasSizeGrip() const
{
    // The grip needs all three: the appearance flag, an attached drop-down, and a sizeable
    // drop-down.
    return FAppearance.SizeGrip() && FExtDropDown && FExtDropDown->DropDownSizeable();
}

void TExtFooter::DrawSizeGrip(TCanvas &c, const TRect &g)
{
    // There are six 2-by-2 dots in a staircase. Each white dot sits one pixel right of and below
    // its border-coloured dot, which is drawn afterwards over it.
    const int l = g.Left;
    const int b = g.Bottom;
    const auto dot = [&c](int x, int y) { c.Rectangle(TRect(x, y, x + 2, y + 2)); };
    c.Pen.Width = 1;
    c.Brush.Style = platform::bsSolid;
    c.Pen.Color = platform::clWhite;
    c.Brush.Color = platform::clWhite;
    dot(l + 5, b - 4);
    dot(l + 9, b - 4);
    dot(l + 13, b - 4);
    dot(l + 13, b - 8);
    dot(l + 13, b - 12);
    dot(l + 9, b - 8);
    c.Pen.Color = FAppearance.BorderColor();
    c.Brush.Color = FAppearance.BorderColor();
    dot(l + 4, b - 5);
    dot(l + 8, b - 5);
    dot(l + 12, b - 5);
    dot(l + 12, b - 9);
    dot(l + 12, b - 13);
    dot(l + 8, b - 9);
}

bool TExtFooter::InGripCorner(int x, int y) const
{
    // The corner is the last 11 pixel columns and the last 14 rows. A parent widget is required
    // because that is what gets resized.
    return x > width() - 12 && y > height() - 15 && HasSizeGrip() && parentWidget();
}

void TExtFooter::RestoreCursor()
{
    if (platform::ScreenCursor() != FOldCursor)
        platform::SetScreenCursor(FOldCursor);
}

void TExtFooter::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y)
{
    platform::TCustomControl::MouseDown(button, shift, x, y);
    if (button != platform::mbLeft || !InGripCorner(x, y))
        return;
    // Mouse capture is released before FSizer takes over the drag.
    SetMouseCapture(false);
    auto *popup = dynamic_cast<TDropDownForm *>(parentWidget());
    // The parent may not be a TDropDownForm; then popup is null and sizing still happens without
    // the event.
    FSizer.OnSizing = [popup] {
        if (popup && popup->OnSizing)
            popup->OnSizing(popup);
    };
    // Screen coordinates are used, and they stay fixed while the popup and this footer move under
    // the pointer.
    FSizer.Begin(parentWidget(), mapToGlobal(QPoint(x, y)));
}

void TExtFooter::MouseMove(platform::TShiftState shift, int x, int y)
{
    platform::TCustomControl::MouseMove(shift, x, y);
    // While dragging, every move resizes the popup, and the cursor is left as it is.
    if (FSizer.Following()) {
        FSizer.Move(mapToGlobal(QPoint(x, y)));
        return;
    }
    if (InGripCorner(x, y)) {
        if (platform::ScreenCursor() != platform::crSizeNWSE)
            platform::SetScreenCursor(platform::crSizeNWSE);
    } else {
        RestoreCursor();
    }
}

void TExtFooter::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y)
{
    platform::TCustomControl::MouseUp(button, shift, x, y);
    // Sizing ends on any button release, whether or not a drag began.
    FSizer.End();
    RestoreCursor();
}

void TExtFooter::MouseEnter()
{
    // The cursor from before entering is remembered, but never the sizing cursor itself, so
    // RestoreCursor cannot bring the sizing cursor back.
    if (platform::ScreenCursor() != platform::crSizeNWSE)
        FOldCursor = platform::ScreenCursor();
    platform::TCustomControl::MouseEnter();
}

void TExtFooter::MouseLeave()
{
    platform::TCustomControl::MouseLeave();
    // During a drag the pointer may leave the footer, and the sizing cursor stays until MouseUp.
    if (!FSizer.Following())
        RestoreCursor();
}

} // namespace grid
