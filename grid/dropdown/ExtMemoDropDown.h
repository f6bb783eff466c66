#pragma once
// A drop-down whose popup is a memo editing a multi-line text, MemoText
// (module ExtMemoDropDown). With an editable edit (the default) the edit
// holds MemoText's whole text, line breaks included; otherwise it shows the
// first line, followed by "..." when more lines follow, or cut to the
// edit's width ending in "...". The grid's memo editor writes the cell
// text into Text and reads MemoText's whole text back.
//
// In the open memo every key stays in the memo (Enter types a line break)
// except Esc, which closes the popup dropping the memo's edits, F4 and
// Alt with Up or Down, which close it keeping them; Ctrl+A selects the
// whole memo. Losing the focus closes it keeping the edits. A cancelled
// close leaves MemoText as it was when the popup opened, however MemoText
// was set. With AutoDrop the popup opens when the control receives the
// focus (not again when the focus comes back from the closing popup).

#include "grid/dropdown/ExtDropDown.h"

#include "platform/controls/Memo.h"
#include "platform/core/StringList.h"

namespace grid {

class TExtMemoDropDown : public TExtCustomDropDown {
    Q_OBJECT

public:
    explicit TExtMemoDropDown(QWidget *parent = nullptr);
    ~TExtMemoDropDown() override;

    platform::TStringList &MemoText() { return FMemoText; }
    // Copies the lines; the edit shows them.
    void SetMemoText(const platform::TStringList &value);
    platform::TPopupMenu *MemoPopup() const { return FMemoPopup; }
    void SetMemoPopup(platform::TPopupMenu *value) { FMemoPopup = value; }
    platform::TScrollStyle MemoScrollBars() const { return FMemoScrollBars; }
    void SetMemoScrollBars(platform::TScrollStyle value) { FMemoScrollBars = value; }
    bool MemoReadOnly() const { return FMemoReadOnly; }
    void SetMemoReadOnly(bool value);
    bool AutoDrop() const { return FAutoDrop; }
    void SetAutoDrop(bool value) { FAutoDrop = value; }
    // The popup's control (made with the popup).
    platform::TMemo *Memo() const { return FMemo; }

    void SetText(const QString &value) override;

    // The memo's text changed while editing.
    platform::TNotifyEvent OnMemoChange;

    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void DoHideDropDown(bool cancel) override;
    void DropDownFormHide() override;
    void ControlKeyDown(quint16 &key, TShiftState shift) override;
    void ControlKeyUp(quint16 &key, TShiftState shift) override;
    void ControlKeyPress(QChar &key) override;

protected:
    void Change() override;
    void DoEnter() override;

private:
    // Shows MemoText in the edit (its display form).
    void MemoTextChanged();
    bool AltHeld(TShiftState shift) const;

    platform::TPopupMenu *FMemoPopup = nullptr;
    platform::TStringList FMemoText;
    platform::TMemo *FMemo = nullptr;
    platform::TScrollStyle FMemoScrollBars = platform::ssNone;
    bool FMemoReadOnly = false;
    bool FInternalUpdate = false;
    bool FAutoDrop = false;
    // A cancelled close is under way: MemoText is put back as it was.
    bool FCancelling = false;
};

} // namespace grid
