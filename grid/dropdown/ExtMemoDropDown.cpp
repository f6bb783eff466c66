#include "grid/dropdown/ExtMemoDropDown.h"

#include "grid/dropdown/DropDownDraw.h"
#include "platform/controls/InputState.h"
#include "platform/graphics/Bitmap.h"

namespace grid {

TExtMemoDropDown::TExtMemoDropDown(QWidget *parent) : TExtCustomDropDown(parent)
{
    FMemoText.OnChange = [this](platform::TObject *) { MemoTextChanged(); };
    // The base constructor made the plain popup; the memo joins it and
    // takes the keys while the popup is open.
    CreateDropDownForm();
    SetFocusControl(FMemo);
}

TExtMemoDropDown::~TExtMemoDropDown()
{
    FMemoText.OnChange = nullptr;
    if (FMemo)
        FMemo->OnChange = nullptr;
}

void TExtMemoDropDown::CreateDropDownForm()
{
    TExtCustomDropDown::CreateDropDownForm();
    if (!FMemo && DropDownForm()) {
        FMemo = new platform::TMemo(DropDownForm());
        FMemo->setFrameShape(QFrame::NoFrame);
        FMemo->setGeometry(0, 0, FMemo->width(), 100);
        FMemo->OnChange = [this](platform::TObject *) {
            if (OnMemoChange)
                OnMemoChange(this);
        };
    }
    SetDropDownControl(FMemo);
}

void TExtMemoDropDown::BeforeDropDown()
{
    TExtCustomDropDown::BeforeDropDown();
    DropDownForm()->SetCancelOnDeActivate(false);
    if (!FMemo)
        return;
    // The popup is sized from the memo (as wide as the edit, 100 high),
    // unless the user sized it: the memo, which fills the popup once
    // placed, first takes its own size again.
    FMemo->SetAlign(platform::alNone);
    FMemo->SetBounds(0, 0, width(), 100);
    FMemo->SetText(FMemoText.Text());
    FMemo->SetPopupMenu(FMemoPopup);
    FMemo->SetMaxLength(MaxLength());
    FMemo->SetScrollBars(FMemoScrollBars);
    FMemo->SetReadOnly(FMemoReadOnly);
}

void TExtMemoDropDown::SetMemoText(const platform::TStringList &value)
{
    FMemoText.Assign(&value);
    if (FMemo)
        FMemo->SetText(FMemoText.Text());
}

void TExtMemoDropDown::SetMemoReadOnly(bool value)
{
    FMemoReadOnly = value;
    if (FMemo && DroppedDown())
        FMemo->SetReadOnly(value);
}

void TExtMemoDropDown::DoHideDropDown(bool cancel)
{
    // The focus comes back to the edit while the popup closes: that must
    // not open it again.
    const bool autoDrop = FAutoDrop;
    FAutoDrop = false;
    if (cancel && FMemo)
        FMemo->SetText(FMemoText.Text());
    FCancelling = cancel;
    TExtCustomDropDown::DoHideDropDown(cancel);
    FCancelling = false;
    FAutoDrop = autoDrop;
}

void TExtMemoDropDown::DropDownFormHide()
{
    TExtCustomDropDown::DropDownFormHide();
    if (FMemo)
        FMemoText.SetText(FMemo->Text());
    MemoTextChanged();
    SetSelStart(0);
}

void TExtMemoDropDown::SetText(const QString &value)
{
    // The cancelled close puts back the last text written through Text;
    // MemoText, restored from the memo already, shows again instead (it may
    // have been set directly, never through Text).
    if (FCancelling) {
        MemoTextChanged();
        return;
    }
    TExtCustomDropDown::SetText(value);
}

void TExtMemoDropDown::MemoTextChanged()
{
    QString display;
    if (FMemoText.Count() == 0 || EditorEnabled()) {
        display = FMemoText.Text();
    } else {
        const QString line = FMemoText.Strings(0);
        // Measured in the font the edit shows its text in.
        platform::TBitmap measure(1, 1);
        platform::TCanvas &canvas = measure.Canvas();
        const QFont shown = font();
        canvas.Font.SetName(shown.family());
        canvas.Font.SetSize(shown.pointSize());
        platform::TFontStyles style = 0;
        if (shown.bold())
            style |= platform::fsBold;
        if (shown.italic())
            style |= platform::fsItalic;
        canvas.Font.SetStyle(style);
        TPoint size;
        GetTextSize(canvas, line, size);
        const int width = EditRect().Width();
        if (width > size.X)
            display = FMemoText.Count() > 1 ? line + QStringLiteral("...") : line;
        else
            TruncateText(canvas, line, width, true, display);
    }
    FInternalUpdate = true;
    SetRawText(display);
    FInternalUpdate = false;
}

void TExtMemoDropDown::Change()
{
    if (!FInternalUpdate) {
        // The edit's text becomes the value; the edit is not rewritten.
        platform::TNotifyEvent notify = std::exchange(FMemoText.OnChange, nullptr);
        FMemoText.SetText(Text());
        FMemoText.OnChange = std::move(notify);
    }
    TExtCustomDropDown::Change();
}

void TExtMemoDropDown::DoEnter()
{
    TExtCustomDropDown::DoEnter();
    if (FAutoDrop)
        DoShowDropDown();
}

bool TExtMemoDropDown::AltHeld(TShiftState shift) const
{
    return shift.Contains(platform::ssAlt) || platform::InputState().KeyboardShift().Contains(platform::ssAlt);
}

void TExtMemoDropDown::ControlKeyDown(quint16 &key, TShiftState shift)
{
    if ((key == 'A' || key == 'a') && shift.Contains(platform::ssCtrl) && FMemo)
        FMemo->SelectAll();
    if (AltHeld(shift) || key == platform::VK_ESCAPE || key == platform::VK_F4)
        TExtCustomDropDown::ControlKeyDown(key, shift);
}

void TExtMemoDropDown::ControlKeyUp(quint16 &key, TShiftState shift)
{
    if (AltHeld(shift) || key == platform::VK_ESCAPE || key == platform::VK_F4)
        TExtCustomDropDown::ControlKeyUp(key, shift);
}

void TExtMemoDropDown::ControlKeyPress(QChar &key)
{
    if (AltHeld({}) || key == QChar(27))
        TExtCustomDropDown::ControlKeyPress(key);
}

} // namespace grid
