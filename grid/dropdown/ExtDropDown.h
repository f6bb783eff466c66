#pragma once
// The drop-down edit: a one-line masked edit with a drop button inside its
// right edge and a borderless popup (TDropDownForm) that shows one hosted
// control between an optional header bar and an optional footer bar. Every
// picker of the suite derives from TExtCustomDropDown, builds its control in
// the popup and overrides the virtual operations below; the grid's
// drop-down editors call KeyDown, KeyPress, CMWantSpecialKey, WMSetFocus,
// WndProc, SetRawText, Text and DroppedDown directly.
//
// The edit owns its popup, its drop button and its appearance objects; the
// hosted control and the image list are not owned. Nothing here raises:
// an opening that is refused (disabled, read-only, already open, refused by
// OnDropDown), a closing when nothing is open and Assign from another class
// are ignored. The value text, typing, keys and paste follow the rules of
// DropDownValue.h and DropDownTyping.h, with the regional separators read
// at each use.
//
// Construction applies scOffice2007 and tsOffice2007Luna through the base
// operations (a C++ base constructor runs its own virtual operations: a
// descendant that overrides CreateDropDownForm, CreateDropDownButton,
// SetSelectionColorStyle or SetComponentStyle calls its own in its
// constructor). The popup has no drop shadow on this platform: DropDownShadow,
// Shadow and ForceShadow are kept, and placement and sizes are as given.
//
// Qt's edit has no frame outside its client: the edit's client coordinates
// lie ClientInset() pixels inside its outer edge (its native frame), and
// the frame rules (BorderColor, FocusBorderColor, the grey disabled frame,
// the flat look) are painted over the native painting, on the outermost
// pixels.

#include "grid/dropdown/DropDownAppearance.h"
#include "grid/dropdown/DropDownBars.h"
#include "grid/dropdown/DropDownButtons.h"
#include "grid/dropdown/DropDownPlacement.h"
#include "grid/dropdown/ExtButton.h"
#include "grid/dropdown/ItemSelector.h"
#include "grid/dropdown/DropDownTyping.h"
#include "grid/dropdown/LabelPosition.h"
#include "grid/markup/draw/StyleServices.h"

#include "platform/controls/Forms.h"
#include "platform/controls/MaskEdit.h"
#include "platform/controls/PopupWindow.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"

#include <memory>

namespace grid {

using platform::TComponent;
using platform::TControl;
using platform::TKeyEvent;
using platform::TKeyPressEvent;
using platform::TNotifyEvent;
using platform::TObject;
using platform::TShiftState;

class TExtCustomDropDown;


using TDropDown = std::function<void(TObject *Sender, bool &acceptdrop)>;
using TDropUp = std::function<void(TObject *Sender, bool Cancelled)>;
// Named apart from the grid's clipboard event, which has another shape.
using TDropDownClipboardEvent = std::function<void(TObject *Sender, const QString &value, bool &allow)>;
using TDropDownButtonItemClick = std::function<void(TObject *Sender, int ButtonIndex)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject *Sender, TShiftState Shift, const TPoint &MousePos, bool &Handled)>;

// ---------------------------------------------------------------- popup

// The popup of a drop-down edit (see the header comment); created once by
// the edit, owned by it, shown and hidden by it.
class TDropDownForm : public platform::TPopupWindow {
public:
    explicit TDropDownForm(TExtCustomDropDown *owner);
    ~TDropDownForm() override;

    // Tick count of the last deactivation while shown.
    quint32 DeActivateTime() const { return FDeActivate; }
    bool Deactivated() const { return FEverDeactivated; }
    bool Shadow() const { return FShadow; }
    void SetShadow(bool value) { FShadow = value; }
    TExtFooter *Footer() const { return FFooter; }
    TExtHeader *Header() const { return FHeader; }
    TExtCustomDropDown *ExtDropDown() const { return FExtDropDown; }
    void SetExtDropDown(TExtCustomDropDown *value);
    QWidget *ScrollBox() const { return nullptr; }
    bool Sizeable() const { return FSizeable; }
    void SetSizeable(bool value) { FSizeable = value; }
    bool CancelOnDeActivate() const { return FCancelOnDeActivate; }
    void SetCancelOnDeActivate(bool value) { FCancelOnDeActivate = value; }
    bool BlockActivate() const { return FBlockActivate; }
    void SetBlockActivate(bool value) { FBlockActivate = value; }

    // Builds or refreshes the header and footer bars from the edit.
    void InitializeAndUpdate();
    void UpdateSize() {}
    // The area the bars and the hosted control share: inset by the edit's
    // border width.
    QRect AlignRect() const override;

    TNotifyEvent OnSizing;
    TNotifyEvent OnHide;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnClose;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;

protected:
    void Paint() override;
    void Resize() override;
    void Deactivated(QWidget *activated) override;
    void Hidden() override;
    void MouseDown(platform::TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, TShiftState shift, int x, int y) override;
    bool DoMouseWheelDown(TShiftState shift, const TPoint &mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, const TPoint &mousePos) override;
    void KeyDown(quint16 &key, TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void KeyUp(quint16 &key, TShiftState shift) override;

private:
    void PaintBackground(platform::TCanvas &canvas);
    bool KeyFromChild() const;

    quint32 FDeActivate = 0;
    bool FEverDeactivated = false;
    bool FShadow = true;
    TExtFooter *FFooter = nullptr;
    TExtHeader *FHeader = nullptr;
    TExtCustomDropDown *FExtDropDown = nullptr;
    bool FSizeable = false;
    bool FCancelOnDeActivate = true;
    bool FBlockActivate = false;
    // The bottom-right corner being dragged.
    platform::TCornerSizer FSizer;
};

// ---------------------------------------------------------------- the edit

class TExtCustomDropDown : public platform::TCustomMaskEdit, public IQLXStyle, public IQLXTones {
    Q_OBJECT
    // Always streamed; read back into the field without applying colours.
    Q_PROPERTY(int SelectionColorStyle READ StreamedSelectionColorStyle WRITE SetStreamedSelectionColorStyle)
    Q_PROPERTY(int QLXStyle READ StreamedQLXStyle WRITE SetStreamedQLXStyle)

public:
    explicit TExtCustomDropDown(QWidget *parent = nullptr);
    ~TExtCustomDropDown() override;

    // ---- the value (see DropDownValue.h)
    // The value text: the edit's text without prefix and suffix.
    QString Text() const;
    // Formats and shows a value; remembered as the text a cancelled close
    // puts back; clears the modified state.
    virtual void SetText(const QString &value);
    // Puts a text into the edit as it stands.
    void SetRawText(const QString &value) { platform::TCustomMaskEdit::SetText(value); }
    double DisplayToFloat() const;
    void FloatToDisplay(double x);
    void SetIntValue(qint32 n);
    void FormatMoney();
    double TextToFloat(const QString &s) const { return grid::TextToFloat(s); }
    void SelectAll();
    void SelectBeforeDecimal();
    void SelectAfterDecimal();
    void SetModified(bool value);
    bool IsModified() const { return FIsModified; }

    TDropDownEditType EditType() const { return FEditType; }
    void SetEditType(TDropDownEditType value);
    qint16 Precision() const { return FPrecision; }
    void SetPrecision(qint16 value);

    // ---- the popup
    void ShowDropDown() { DoShowDropDown(); }
    void HideDropDown(bool cancelChanges) { DoHideDropDown(cancelChanges); }
    bool DroppedDown() const { return FDroppedDown; }
    TDropDownForm *DropDownForm() const { return FDropDownForm; }
    TControl *DropDownControl() const { return FControl; }
    void SetDropDownControl(TControl *control);
    TDropDownEditButton *Button() const { return FButton; }

    QString Version() const;
    void SetVersion(const QString &) {}

    // ---- the entry points of the grid's drop-down editors
    void KeyDown(quint16 &key, TShiftState shift) override;
    void KeyPress(QChar &key) override;
    // The want-special-key question: 1 when the edit wants Key before the
    // window's dialog handling.
    int CMWantSpecialKey(quint16 &key, TShiftState shift);
    void WMSetFocus() override;
    void WndProc(platform::TMessage &message) override;

    // ---- published properties
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int value);
    int DropDownHeight() const { return FDropDownHeight; }
    void SetDropDownHeight(int value);
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool value);
    TDropPosition DropPosition() const { return FDropPosition; }
    void SetDropPosition(TDropPosition value) { FDropPosition = value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    platform::TCustomImageList *Images() const { return FImages; }
    void SetImages(platform::TCustomImageList *value);
    bool DropDownShadow() const { return FDropDownShadow; }
    void SetDropDownShadow(bool value) { FDropDownShadow = value; }
    int DropDownBorderWidth() const { return FDropDownBorderWidth; }
    void SetDropDownBorderWidth(int value) { FDropDownBorderWidth = value; }
    QString DropDownButtonHint() const { return FButtonHint; }
    void SetDropDownButtonHint(const QString &value);
    TColor DropDownColor() const { return FDropDownColor; }
    void SetDropDownColor(TColor value) { FDropDownColor = value; }
    TColor DropDownColorTo() const { return FDropDownColorTo; }
    void SetDropDownColorTo(TColor value) { FDropDownColorTo = value; }
    TColor DropDownBorderColor() const { return FDropDownBorderColor; }
    void SetDropDownBorderColor(TColor value) { FDropDownBorderColor = value; }
    int DropDownButtonWidth() const { return FButtonWidth; }
    void SetDropDownButtonWidth(int value);
    // Null without a button.
    platform::TBitmap *DropDownButtonGlyph() const;
    void SetDropDownButtonGlyph(const platform::TBitmap &value);
    QString DropDownButtonCaption() const;
    void SetDropDownButtonCaption(const QString &value);
    bool DropDownSizeable() const { return FDropDownSizeable; }
    void SetDropDownSizeable(bool value) { FDropDownSizeable = value; }
    bool DropDownEnabled() const { return FDropDownEnabled; }
    void SetDropDownEnabled(bool value) { FDropDownEnabled = value; }
    TGradientDirection DropDownGradient() const { return FDropDownGradient; }
    void SetDropDownGradient(TGradientDirection value) { FDropDownGradient = value; }
    THeaderAppearance &DropDownHeader() { return *FDropDownHeader; }
    void SetDropDownHeader(const THeaderAppearance &value) { FDropDownHeader->Assign(&value); }
    TFooterAppearance &DropDownFooter() { return *FDropDownFooter; }
    void SetDropDownFooter(const TFooterAppearance &value) { FDropDownFooter->Assign(&value); }
    TExtButtonAppearance &ButtonAppearance() { return *FButtonAppearance; }
    void SetButtonAppearance(const TExtButtonAppearance &value) { FButtonAppearance->Assign(&value); }
    TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(TColor value) { FSelectionColor = value; }
    TColor SelectionColorTo() const { return FSelectionColorTo; }
    void SetSelectionColorTo(TColor value) { FSelectionColorTo = value; }
    TSelectionColorStyle SelectionColorStyle() const { return FSelectionColorStyle; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    TColor FocusBorderColor() const { return FFocusBorderColor; }
    void SetFocusBorderColor(TColor value) { FFocusBorderColor = value; }
    bool DisabledBorder() const { return FDisabledBorder; }
    void SetDisabledBorder(bool value);
    // The edit takes its parent's font (until a font of its own is set).
    bool ParentFont() const;
    void SetParentFont(bool value);
    QString LabelCaption() const;
    void SetLabelCaption(const QString &value);
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition value);
    int LabelMargin() const { return FLabelMargin; }
    void SetLabelMargin(int value);
    bool LabelTransparent() const { return FLabelTransparent; }
    void SetLabelTransparent(bool value);
    bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool value) { FLabelAlwaysEnabled = value; }
    const platform::TFont &LabelFont() const { return FLabelFont; }
    void SetLabelFont(const platform::TFont &value);
    platform::TLabel *Label() const { return FLabel; }

    // ---- the protected properties of the Parts, open to descendants and
    // the grid's editors
    const QString &Prefix() const { return FPrefix; }
    void SetPrefix(const QString &value) { FPrefix = value; }
    const QString &Suffix() const { return FSuffix; }
    void SetSuffix(const QString &value) { FSuffix = value; }
    bool Signed() const { return FSigned; }
    void SetSigned(bool value) { FSigned = value; }
    bool ReturnIsTab() const { return FReturnIsTab; }
    void SetReturnIsTab(bool value) { FReturnIsTab = value; }
    const QString &ValidChars() const { return FValidChars; }
    void SetValidChars(const QString &value) { FValidChars = value; }
    qint16 LengthLimit() const { return FLengthLimit; }
    void SetLengthLimit(qint16 value) { FLengthLimit = value; }
    bool AllowNumericNullValue() const { return FAllowNumericNullValue; }
    void SetAllowNumericNullValue(bool value) { FAllowNumericNullValue = value; }
    bool DefaultHandling() const { return FDefaultHandling; }
    void SetDefaultHandling(bool value) { FDefaultHandling = value; }
    bool CanUndo() const { return FCanUndo; }
    void SetCanUndo(bool value) { FCanUndo = value; }
    bool ExcelStyleDecimalSeparator() const { return FExcelStyleDecimalSeparator; }
    void SetExcelStyleDecimalSeparator(bool value) { FExcelStyleDecimalSeparator = value; }
    bool AutoThousandSeparator() const { return FAutoThousandSeparator; }
    void SetAutoThousandSeparator(bool value) { FAutoThousandSeparator = value; }
    bool FocusDraw() const { return FFocusDraw; }
    void SetFocusDraw(bool value) { FFocusDraw = value; }
    bool ForceShadow() const { return FForceShadow; }
    void SetForceShadow(bool value) { FForceShadow = value; }
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    bool Etched() const { return FEtched; }
    void SetEtched(bool value) { FEtched = value; }
    QWidget *FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget *value) { FFocusControl = value; }
    const QString &OldText() const { return FOldText; }
    const QString &OldString() const { return FOldString; }
    bool BlockChange() const { return FBlockChange; }
    bool MouseInControl() const { return FMouseInControl; }
    TRect EditRect() const { return FEditRect; }
    int UserDropDownWidth() const { return FUserDropDownWidth; }
    int UserDropDownHeight() const { return FUserDropDownHeight; }
    // The next opening takes its size from the popup's content again.
    void ForgetUserDropDownSize()
    {
        FUserDropDownWidth = -1;
        FUserDropDownHeight = -1;
    }
    // The rules the value and typing routines read, from the fields now.
    TDropDownEditRules Rules() const;
    // The least height that shows the font.
    int GetMinHeight() const;
    // Pixels between the edit's outer edge and its client area (the frame
    // that a native edit has outside its client).
    int ClientInset() const;
    // The frame: its colour rules (DrawBorders) on the whole edit, painted
    // over the native edit's own painting, and the drop button's hot mark.
    void DrawControlBorder();
    void DrawBorders(platform::TCanvas &canvas);
    void UpdateButtonFocus();
    bool IsHot() const;
    bool IsHotForButton() const;
    // The attached label: made on the first LabelCaption, then kept in step
    // with the edit's font, bounds and visibility.
    void CreateLabel();
    void UpdateLabel();
    void LabelFontChanged();
    // After the edit's settings were read: the label and the inner layout
    // follow them.
    virtual void Loaded();

    // ---- styles (the schemes are the data tables of DropDownStyles.h)
    // Stores the style and, unless it is tsCustom, loads its colours into
    // the popup, the two bar appearances and the bar buttons' appearance
    // (not into the frame, the drop button or the selection colours).
    void SetComponentStyle(TQLXStyle style) override { DoSetComponentStyle(style); }
    TQLXStyle GetComponentStyle() const { return FQLXStyle; }
    void SetColorTones(const TColorTones &tones) override { DoSetColorTones(tones); }
    virtual void SetSelectionColorStyle(TSelectionColorStyle value);
    virtual void DrawSelectionBackground(platform::TCanvas &canvas, const TRect &rect, TColor bkColor, quint8 piece);
    virtual void DrawGradientBackground(platform::TCanvas &canvas, TColor fromColor, TColor toColor, int steps,
                                        const TRect &rect, bool direction);
    // Loads a style's item colours into an item selector's appearance (the
    // pickers built on the item selector call it after SetComponentStyle);
    // nothing for a null appearance or tsCustom.
    void SetItemAppearanceStyle(TItemAppearance *appearance, TQLXStyle style);

    // Copies the settings of another drop-down (any other source is
    // ignored).
    void Assign(const platform::TPersistent *source) override;

    // ---- events
    TNotifyEvent OnBeforeDropDown;
    TDropDown OnDropDown;
    TNotifyEvent OnBeforeDropUp;
    TDropUp OnDropUp;
    TDropDownClipboardEvent OnClipboardCopy;
    TDropDownClipboardEvent OnClipboardPaste;
    TDropDownClipboardEvent OnClipboardCut;
    TDropDownButtonItemClick OnDropDownHeaderButtonClick;
    TDropDownButtonItemClick OnDropDownFooterButtonClick;
    TDrawBackGroundEvent OnDrawHeader;
    TDrawBackGroundEvent OnDrawFooter;
    TGetTextEvent OnGetHeaderText;
    TGetTextEvent OnGetFooterText;
    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // ---- the virtual operations (slot order)
    virtual void LabelClick();
    virtual void LabelDblClick();
    virtual quint32 GetVersionNr() const { return 0x01020104; }
    virtual void CreateDropDownForm();
    virtual void CreateDropDownButton();
    virtual void UpdateDropDownButton();
    virtual void BeforeDropDown();
    virtual void AdjustDropDownHeight(int &height) { Q_UNUSED(height) }
    virtual void FocusDropDownControl();
    virtual void DoShowDropDown();
    virtual void PlaceDropDownControl();
    virtual void UpdateDropDownSize();
    virtual void DoHideDropDown(bool cancel);
    virtual void DropDownFormHide();
    virtual void DropDownFormDestroy() {}
    virtual void DropDownFormMouseWheelDown(TShiftState shift, const TPoint &mousePos, bool &handled);
    virtual void DropDownFormMouseWheelUp(TShiftState shift, const TPoint &mousePos, bool &handled);
    virtual void DropDownFormKeyPress(QChar &key);
    virtual void DropDownFormKeyDown(quint16 &key, TShiftState shift);
    virtual void DropDownFormKeyUp(quint16 &key, TShiftState shift);
    virtual void ControlKeyDown(quint16 &key, TShiftState shift);
    virtual void ControlKeyUp(quint16 &key, TShiftState shift);
    virtual void ControlKeyPress(QChar &key);
    virtual void DropDownFormSizing() {}
    virtual void HandleMouseWheelDown() {}
    virtual void HandleMouseWheelUp() {}
    // Paints over the native edit on Canvas(), while the edit paints (the
    // base: the value of a focused edit that only shows it, as a selected
    // block). A repaint (Repaint) runs it again.
    virtual void DrawEditContent();
    // The formatting rectangle (EditRect, client coordinates) as text
    // margins: the text stops 3 pixels before the drop button.
    virtual void SetEditRect();
    // Raises the height to GetMinHeight, places the drop button inside the
    // client's right edge, then SetEditRect.
    virtual void ResizeControl();

    // The drop button's click: opens unless the popup closed less than
    // 250 ms ago (a click that closed it does not reopen it).
    void DropDownButtonClick();

protected:
    // ---- the message level (Part of the input dispatcher)
    bool WantSpecialKey(quint16 key, TShiftState shift) override;
    void WMKeyDown(quint16 &key, TShiftState shift) override;
    void WMChar(QChar &ch) override;
    void WMKillFocus() override;
    void ChangeNotification() override;
    void DoEnter() override;
    void DoExit() override;
    void MouseDown(platform::TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, const TPoint &mousePos) override;
    void EnabledChanged() override;
    void Resize() override;
    void Moved() override;
    void Paint() override;
    void Notification(TComponent *component, platform::TOperation operation) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void CopyToClipboard() override;
    void CutToClipboard() override;
    void PasteFromClipboard() override;

    virtual void DoSetComponentStyle(TQLXStyle style);
    virtual void DoSetColorTones(const TColorTones &tones);

private:
    friend class TDropDownForm;
    class TWidgetTarget;

    int StreamedSelectionColorStyle() const { return FSelectionColorStyle; }
    void SetStreamedSelectionColorStyle(int value) { FSelectionColorStyle = TSelectionColorStyle(value); }
    int StreamedQLXStyle() const { return FQLXStyle; }
    void SetStreamedQLXStyle(int value) { FQLXStyle = TQLXStyle(value); }

    void HeaderChanged();
    void FooterChanged();
    // The bars follow a change of their appearance once the event loop is
    // back (a bar button's click handler may be the one changing them).
    void QueueBarRefresh();
    // The hot or focus state changed: the frame and the drop button follow.
    void BorderStateChanged();
    QString SelectedValue() const;
    void ToggleDropDown();
    bool PopupVisible() const { return FDropDownForm && FDropDownForm->isVisible(); }
    platform::TForm *ParentForm() const;

    QPointer<platform::TLabel> FLabel;
    bool FParentFnt = false;
    int FDropDownWidth = 0;
    int FDropDownHeight = 0;
    int FUserDropDownWidth = -1;
    int FUserDropDownHeight = -1;
    bool FEditorEnabled = true;
    TDropPosition FDropPosition = dpAuto;
    bool FFlat = false;
    platform::TCustomImageList *FImages = nullptr;
    bool FDropDownShadow = true;
    int FDropDownBorderWidth = 1;
    QString FButtonHint;
    TColor FDropDownColorTo = platform::clNone;
    TColor FDropDownColor = 0xFFFFFF;
    TColor FDropDownBorderColor = 0;
    int FButtonWidth = 17;
    bool FMouseInControl = false;
    bool FEtched = false;
    QWidget *FFocusControl = nullptr;
    std::unique_ptr<THeaderAppearance> FDropDownHeader;
    std::unique_ptr<TExtButtonAppearance> FButtonAppearance;
    std::unique_ptr<TFooterAppearance> FDropDownFooter;
    TControl *FControl = nullptr;
    TGradientDirection FDropDownGradient = gdHorizontal;
    bool FDropDownSizeable = true;
    TColor FSelectionColor = 0xD7FFFD;
    TColor FSelectionColorTo = 0x58D4FC;
    TSelectionColorStyle FSelectionColorStyle = scOffice2007;
    TDropDownEditType FEditType = etString;
    qint16 FLengthLimit = 0;
    qint16 FPrecision = 0;
    QString FPrefix;
    QString FSuffix;
    QString FOldString;
    bool FSigned = false;
    bool FReturnIsTab = false;
    bool FIsWinXP = true;
    bool FIsThemed = true;
    bool FBlockChange = false;
    bool FAllowNumericNullValue = false;
    bool FDefaultHandling = true;
    bool FCanUndo = true;
    bool FExcelStyleDecimalSeparator = false;
    QString FValidChars;
    bool FBlockCopy = false;
    bool FButtonDown = false;
    bool FAutoThousandSeparator = true;
    bool FIsModified = false;
    TRect FEditRect;
    bool FDropDownEnabled = false;
    bool FDroppedDown = false;
    bool FFocusDraw = true;
    bool FForceShadow = false;
    TQLXStyle FQLXStyle = tsOffice2007Luna;
    int FLabelMargin = 0;
    TLabelPosition FLabelPosition = lpLeftTop;
    bool FLabelAlwaysEnabled = false;
    bool FLabelTransparent = false;
    platform::TFont FLabelFont;
    TColor FBorderColor = platform::clNone;
    TColor FFocusBorderColor = platform::clNone;
    bool FDisabledBorder = true;
    TDropDownForm *FDropDownForm = nullptr;
    TDropDownEditButton *FButton = nullptr;
    QString FOldText;
    bool FAutoSelect = true;
    bool FBarRefreshQueued = false;
};

} // namespace grid
