/*
 * Runs an edit whose popup holds an image-style item selector listing the detail items, each drawn
 * with its picture, caption and markup notes. The selector is made once in CreateDropDownForm and
 * refilled from the items before every opening (BeforeDropDown, then InitItemSelector); a
 * cancelled close restores the index saved there. Typing completes from the captions in Change,
 * and KeyUp re-selects the completed tail. Keys and the wheel step the value while closed and move
 * the selector's highlight while open. FTyping marks text set by the code so that Change leaves it
 * alone.
 */
#include "grid/dropdown/ExtDetailDropDown.h"

#include "grid/dropdown/DropDownDraw.h"

#include "platform/controls/ScreenInfo.h"

#include <QLocale>

namespace grid {

using platform::TCanvas;

namespace {

// The most characters type-ahead takes from a caption after the typed ones.
constexpr int kMaxCompletion = 255;

// The popup's selector, laid out again whenever its size changes (its
// items are as wide as the popup).
class TDetailSelector : public TExtCustomItemSelector {
public:
    using TExtCustomItemSelector::TExtCustomItemSelector;
    // Called after the base resize; the picker sets it to lay out the selector panel again for the
    // new width.
    std::function<void()> OnResize;

protected:
    void Resize() override
    {
        TExtCustomItemSelector::Resize();
        if (OnResize)
            OnResize();
    }
};

} // namespace

// ================================================================ items

TDetailItem::TDetailItem(platform::TCollection *collection) { SetCollection(collection); }

// From another detail item this copies the image and caption, notes, tag and item object; any
// other source goes to the collection item's own Assign.
void TDetailItem::Assign(const platform::TPersistent *source)
{
    if (const auto *item = dynamic_cast<const TDetailItem *>(source)) {
        AssignImageCaption(*item);
        FNotes = item->FNotes;
        FTag = item->FTag;
        FItemObject = item->FItemObject;
        return;
    }
    platform::TCollectionItem::Assign(source);
}

// Exact, case-sensitive caption match; with duplicate captions the first one wins, and -1 means
// none. KeyDown uses it for Enter and Escape.
int TDetailItems::IndexOf(const QString &value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Caption() == value)
            return i;
    return -1;
}

// ================================================================ the picker

TExtDetailDropDown::TExtDetailDropDown(QWidget *parent)
    : TExtCustomDropDown(parent),
      FItems(std::make_unique<TDetailItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this)),
      FKeySearch(this),
      FCaptionFont(Font()),
      FNotesFont(Font())
{
    SetEditorEnabled(true);
    SetDropDownEnabled(true);
    // Item changes reach the popup when it next opens.
    FItems->OnChange = [](TObject *) {};
    // The base construction ran the base operations; these are the
    // picker's (the selector, the item appearance's colours).
    CreateDropDownForm();
    // Re-applied here because the selector exists only now, so its appearance and FItemAppearance
    // both take the current styles.
    SetSelectionColorStyle(SelectionColorStyle());
    SetComponentStyle(GetComponentStyle());
}

TExtDetailDropDown::~TExtDetailDropDown() = default;

// ---------------------------------------------------------------- the value

void TExtDetailDropDown::SetText(const QString &value)
{
    // A written text is no typing: it is not completed.
    const bool was = FTyping;
    // Restored to its previous value rather than cleared, so a call made while FTyping is already
    // set leaves it set.
    FTyping = true;
    TExtCustomDropDown::SetText(value);
    FTyping = was;
}

// The same value does nothing. An index in range shows its caption fully selected, repaints and
// fires OnSelect; -1 clears the text and index without OnSelect; any other value is ignored.
void TExtDetailDropDown::SetItemIndex(int value)
{
    if (value == FItemIndex)
        return;
    if (value >= 0 && value < FItems->Count()) {
        FItemIndex = value;
        SetText(FItems->Items(value)->Caption());
        SetSelStart(0);
        SetSelLength(int(text().size()));
        Invalidate();
        if (FItemSelector)
            FItemSelector->Invalidate();
        if (OnSelect)
            OnSelect(this);
    } else if (value == -1) {
        SetText(QString());
        FItemIndex = -1;
    }
}

void TExtDetailDropDown::Select(TItemStep step)
{
    // A negative target means there is no entry to step to, and the value stays.
    const int target = SteppedIndex(FItemIndex, FItems->Count(), step);
    if (target >= 0)
        SetItemIndex(target);
}

// ---------------------------------------------------------------- type-ahead

void TExtDetailDropDown::Change()
{
    // Reset on every change so that KeyUp only acts on a completion made by this change.
    FItemChange = false;
    TExtCustomDropDown::Change();
    // Text set by the code, and text after Back, Escape or Delete (FWorkMode off), is not
    // completed, so deleting the completed tail does not bring it back.
    if (FTyping || !FWorkMode)
        return;
    const QString current = text();
    SetModified(current != FOldValue);
    // Only the characters before the caret form the key; a selected completion tail after it is
    // ignored.
    const QString typed = current.left(SelStart());
    const QString key = FMatchCase ? typed : QLocale().toUpper(typed);
    if (!key.isEmpty()) {
        for (int i = 0; i < FItems->Count(); ++i) {
            const QString caption = FItems->Items(i)->Caption();
            const QString folded = FMatchCase ? caption : QLocale().toUpper(caption);
            if (!folded.startsWith(key))
                continue;
            // The user's characters stay as typed; the rest comes from the
            // caption, selected so that the next character replaces it.
            const QString completed = current.left(key.size()) + caption.mid(key.size(), kMaxCompletion);
            // Under FTyping so that writing the completion does not run this completion again.
            FTyping = true;
            SetRawText(completed);
            FTyping = false;
            FItemIndex = i;
            FItemIdx = i;
            FItemSel = int(key.size());
            FItemChange = true;
            setSelection(int(completed.size()), FItemSel - int(completed.size()));
            return;
        }
    }
    // Without a match, whatever follows the caret is cut off, leaving only the typed characters
    // with the caret at their end.
    if (!typed.isEmpty() && typed != current) {
        FTyping = true;
        SetRawText(typed);
        FTyping = false;
        SetSelStart(int(typed.size()));
    }
}

void TExtDetailDropDown::KeyUp(quint16 &key, TShiftState shift)
{
    // After the key's own handling, a completion made by the last change gets its tail
    // re-selected, from the typed length to the end.
    TExtCustomDropDown::KeyUp(key, shift);
    if (!FItemChange)
        return;
    SetItemIndex(FItemIdx);
    setSelection(FItemSel, int(text().size()) - FItemSel);
    FItemChange = false;
}

void TExtDetailDropDown::KeyDown(quint16 &key, TShiftState shift)
{
    // With no items there is nothing to complete or pick, so only the base handling runs.
    if (FItems->Count() == 0) {
        TExtCustomDropDown::KeyDown(key, shift);
        return;
    }
    // Kept because the base handler may change key.
    const quint16 pressed = key;
    // Back, Escape and Delete turn completion off; Enter with a caption matching the text exactly
    // picks that item; any other key turns completion back on.
    if (key == platform::VK_BACK || key == platform::VK_ESCAPE || key == platform::VK_DELETE) {
        FWorkMode = false;
    } else if (key == platform::VK_RETURN) {
        const int i = FItems->IndexOf(Text());
        if (i >= 0) {
            SetText(FItems->Items(i)->Caption());
            SetItemIndex(i);
            Change();
        }
    } else {
        FWorkMode = true;
    }
    TExtCustomDropDown::KeyDown(key, shift);
    // After Escape has gone through the base handling, the item whose caption equals the text is
    // picked again.
    if (pressed == platform::VK_ESCAPE) {
        const int i = FItems->IndexOf(Text());
        if (i >= 0)
            SetItemIndex(i);
    }
}

void TExtDetailDropDown::WMSetFocus()
{
    TExtCustomDropDown::WMSetFocus();
    // Remembered on focus so that Change marks the control modified only when the text differs
    // from it.
    FOldValue = text();
}

void TExtDetailDropDown::WMKeyDown(quint16 &key, TShiftState shift)
{
    // Disabled controls and Alt combinations go straight to the base handling.
    if (isEnabled() && !shift.Contains(platform::ssAlt)) {
        const quint16 pressed = key;
        TItemPickerKeys keys;
        keys.Selector = FItemSelector;
        keys.InternalCall = &FInternalCall;
        keys.Open = DroppedDown() && FItemSelector;
        keys.EditorEnabled = EditorEnabled();
        keys.Step = 1;
        keys.HomeEndWhenEditable = false;
        keys.ItemCount = FItems->Count();
        keys.SelectFirst = [this] { SelectFirst(); };
        keys.SelectLast = [this] { SelectLast(); };
        keys.SelectNext = [this] { SelectNext(); };
        keys.SelectPrevious = [this] { SelectPrevious(); };
        keys.Refill = [this] { InitItemSelector(); };
        if (FItemSelector && ItemPickerNavigationKey(keys, pressed)) {
            // The open popup keeps the moving keys to itself.
            if (keys.Open && pressed != platform::VK_HOME && pressed != platform::VK_END) {
                key = 0;
                return;
            }
        } else {
            // Keys that are not handled as moves feed the selector's type-ahead search.
            ItemPickerSearchKey(FItemSelector, FInternalCall, FKeySearch, pressed, shift);
        }
    }
    TExtCustomDropDown::WMKeyDown(key, shift);
}

// ---------------------------------------------------------------- the popup

void TExtDetailDropDown::CreateDropDownForm()
{
    TExtCustomDropDown::CreateDropDownForm();
    TDropDownForm *form = DropDownForm();
    if (!form)
        return;
    // The selector is made only once, as a child of the form; later calls just refresh its colour
    // and attach it again as the drop-down control.
    if (!FItemSelector) {
        auto *selector = new TDetailSelector(form);
        FItemSelector = selector;
        FItemSelector->SetSelectorType(stImage);
        FItemSelector->SetBounds(0, 0, FItemSelector->Width(), 150);
        FItemSelector->OnDrawItem = [this](TObject *, TCanvas &canvas, const TRect &r, int index) {
            DrawSelectorItem(canvas, r, index);
        };
        FItemSelector->OnItemSize = [this](TObject *, TSize &size) { SelectorItemSize(size); };
        selector->OnResize = [this] { FItemSelector->UpdateSelectorPanel(); };
        FItemSelector->UpdateSelectorPanel();
    }
    FItemSelector->SetColor(DropDownColor());
    FItemSelector->UpdateSelectorPanel();
    SetDropDownControl(FItemSelector);
}

void TExtDetailDropDown::BeforeDropDown()
{
    TExtCustomDropDown::BeforeDropDown();
    // Refilled before every opening so item changes show up; the index saved here is what a
    // cancelled close restores.
    InitItemSelector();
    FOldItemIndex = FItemIndex;
}

void TExtDetailDropDown::InitItemSelector()
{
    if (!FItemSelector)
        return;
    TSelectorSetup setup;
    setup.Columns = 1;
    setup.Images = Images();
    setup.Layout = FLayout;
    setup.Color = DropDownColor();
    setup.Appearance = FItemAppearance.get();
    // The notes stay with the detail items: the picker draws them from there.
    setup.Fill = [this] {
        // The selector's list is cleared and rebuilt in item order, so its indexes match FItems.
        // WMKeyDown's Refill uses the same path.
        FItemSelector->Items().Clear();
        for (int i = 0; i < FItems->Count(); ++i)
            AddSelectorItem(FItemSelector->Items(), *FItems->Items(i));
    };
    setup.ItemIndex = FItemIndex;
    setup.Select = [this](TObject *) { SelectorItemSelect(); };
    InitSelector(*FItemSelector, setup);
}

void TExtDetailDropDown::UpdateDropDownSize()
{
    // Without an explicit drop-down width or height, the selector takes the edit's width and a
    // height of 100 before the base sizing runs.
    if (FItemSelector) {
        FItemSelector->SetAlign(platform::alNone);
        if (DropDownWidth() <= 0)
            FItemSelector->SetWidth(width());
        if (DropDownHeight() <= 0)
            FItemSelector->SetHeight(100);
    }
    TExtCustomDropDown::UpdateDropDownSize();
}

void TExtDetailDropDown::DoShowDropDown()
{
    TExtCustomDropDown::DoShowDropDown();
    // The open selector takes the focus so that keys reach it.
    if (DroppedDown() && FItemSelector)
        FItemSelector->setFocus(Qt::PopupFocusReason);
}

void TExtDetailDropDown::DropDownFormSizing()
{
    TExtCustomDropDown::DropDownFormSizing();
    if (FItemSelector)
        FItemSelector->UpdateSelectorPanel();
}

void TExtDetailDropDown::DoHideDropDown(bool cancel)
{
    TExtCustomDropDown::DoHideDropDown(cancel);
    // Only a cancel restores the index, and only when one was saved (not -1).
    if (cancel && FItemSelector && FOldItemIndex != -1)
        SetItemIndex(FOldItemIndex);
}

void TExtDetailDropDown::SelectorItemSelect()
{
    const int index = FItemSelector->ItemIndex();
    // The text is rewritten and fully selected even when SetItemIndex had nothing to change. The
    // popup closes unless FInternalCall is set.
    SetItemIndex(index);
    if (index >= 0 && index < FItems->Count()) {
        SetText(FItems->Items(index)->Caption());
        SetSelStart(0);
        SetSelLength(int(text().size()));
    }
    if (!FInternalCall)
        DoHideDropDown(false);
}

void TExtDetailDropDown::SelectorItemSize(TSize &size)
{
    // The width comes from DropDownWidth when it is set, else from the form, else from the edit.
    int w = DropDownWidth() > 0 ? DropDownWidth() : (DropDownForm() ? DropDownForm()->width() : width());
    // Room for the vertical scroll bar when the items are taller than the
    // selector; measured, since the bar itself follows the layout made here
    // (taking its width only once it shows would bring up a horizontal bar
    // for the same items).
    const int itemsHeight = FItems->Count() * FItemHeight + 4;
    // E.g. 10 items of height 30 need 304 pixels; in a 150-pixel selector with its bar showing,
    // the bar's width is taken off. Two borders and 4 more pixels come off after that.
    if (FItemSelector->VertScrollBar().Visible() && itemsHeight > FItemSelector->height())
        w -= platform::ScreenInfo().VerticalScrollBarWidth();
    w -= 2 * platform::ScreenInfo().BorderWidth();
    w -= 4;
    size = TSize(w, FItemHeight);
}

void TExtDetailDropDown::DrawSelectorItem(TCanvas &canvas, TRect r, int index)
{
    // A handler here replaces all of the item drawing.
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, canvas, r);
        return;
    }
    if (index < 0 || index >= FItems->Count())
        return;
    TDetailItem *item = FItems->Items(index);
    const QString caption = item->Caption();
    // The picture before the image-list image; centred across only without
    // a caption, always centred down.
    if (!item->Image().Empty()) {
        const int w = item->Image().Width();
        const int h = item->Image().Height();
        const int x = caption.isEmpty() ? r.Left + (r.Width() - w) / 2 : r.Left + 2;
        canvas.Draw(x, r.Top + (r.Height() - h) / 2, item->Image());
        r.Left += w + 4;
    } else if (Images() && item->ImageIndex() >= 0) {
        const int w = Images()->Width();
        const int h = Images()->Height();
        const int x = caption.isEmpty() ? r.Left + (r.Width() - w) / 2 : r.Left + 2;
        Images()->Draw(canvas, x, r.Top + (r.Height() - h) / 2, item->ImageIndex(), item->Enabled());
        r.Left += w + 4;
    }
    // The hot and selected text colours (the selected one wins).
    const auto textColor = [&](platform::TFont font) {
        if (FItemSelector && index == FItemSelector->ItemHot())
            font.SetColor(FItemAppearance->ColorHotText());
        if (index == FItemIndex)
            font.SetColor(FItemAppearance->ColorSelectedText());
        return font;
    };
    canvas.Font = textColor(FCaptionFont);
    canvas.Brush.Style = platform::bsClear;
    r.Left += 4;
    r.Top += 2;
    r.Right -= 4;
    TRect captionRect = r;
    // The caption is inset 4 pixels at each side and 2 at the top, and is cut with an ellipsis.
    canvas.DrawText(caption, captionRect, platform::DT_END_ELLIPSIS);
    if (!item->Notes().isEmpty()) {
        // The notes start one line below, measured with the caption font on "gh" for its ascender
        // and descender height, and are drawn as markup in the notes font.
        r.Top += canvas.TextHeight(QStringLiteral("gh"));
        canvas.Font = textColor(FNotesFont);
        TPoint size;
        DrawMarkupCaption(canvas, item->Notes(), r, Images(), true, this, size);
    }
    // The brush is set back to solid after the clear-brush text drawing.
    canvas.Brush.Style = platform::bsSolid;
}

// ---------------------------------------------------------------- wheel and styles

void TExtDetailDropDown::StepSelector(int delta)
{
    const int current = FItemSelector->ItemIndex();
    // With no selection the move lands on index 0 instead of stepping from -1.
    MoveSelectorSelection(FItemSelector, FInternalCall, current < 0 ? 0 : current + delta);
    Invalidate();
}

void TExtDetailDropDown::HandleMouseWheelDown()
{
    TExtCustomDropDown::HandleMouseWheelDown();
    // Open with a selector, the wheel moves the highlight; closed, it steps the value; open
    // without a selector it does nothing beyond the base handling.
    if (DroppedDown() && FItemSelector)
        StepSelector(1);
    else if (!DroppedDown())
        SelectNext();
}

void TExtDetailDropDown::HandleMouseWheelUp()
{
    TExtCustomDropDown::HandleMouseWheelUp();
    if (DroppedDown() && FItemSelector)
        StepSelector(-1);
    else if (!DroppedDown())
        SelectPrevious();
}

void TExtDetailDropDown::SetSelectionColorStyle(TSelectionColorStyle value)
{
    TExtCustomDropDown::SetSelectionColorStyle(value);
    // The selector's own appearance follows only once the selector exists, which is why the
    // constructor calls this again.
    if (FItemSelector)
        FItemSelector->ItemAppearance().SetColorStyle(value);
}

void TExtDetailDropDown::SetComponentStyle(TQLXStyle style)
{
    TExtCustomDropDown::SetComponentStyle(style);
    // The component style also reaches the picker's own FItemAppearance, whose colours the item
    // drawing reads.
    SetItemAppearanceStyle(FItemAppearance.get(), style);
}

} // namespace grid
