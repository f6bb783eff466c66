/*
 * Implements the drop-down edit and its popup window. TDropDownForm is a popup that holds optional
 * header and footer bars and the hosted control, and passes its hide, key, wheel, sizing and
 * destroy events to the handlers the edit wires in CreateDropDownForm. TExtCustomDropDown is a
 * mask edit with a button at its right edge. Its value, typing, key and paste behaviour comes from
 * free functions that receive a fresh TDropDownEditRules snapshot from Rules() and act on the edit
 * through the TWidgetTarget adapter. DoShowDropDown sizes, places and shows the popup;
 * DoHideDropDown records the popup's size for the next showing and, on cancel, restores FOldText.
 * The rest covers painting borders, the optional label beside the edit, and colour schemes.
 */
#include "grid/dropdown/ExtDropDown.h"

#include "grid/markup/draw/Gradients.h"

#include "platform/controls/Clipboard.h"
#include "platform/controls/Forms.h"
#include "platform/controls/InputState.h"
#include "platform/controls/ScreenInfo.h"
#include "platform/core/TickCount.h"
#include "platform/graphics/FrameControl.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace grid {

using platform::clNone;
using platform::TCanvas;
using platform::TMouseButton;
using platform::mbLeft;

namespace {

// A press released within this time after the popup closed does not open
// it again: it was the click that closed it.
constexpr quint32 kReopenDelay = 250;

// The font a widget shows (its own or its parent's), as a component font.
platform::TFont WidgetFont(const QWidget &widget)
{
    // Qt's style flags are translated into component font styles one at a time. The widget must
    // also be a platform::TControl, because the reference dynamic_cast below throws std::bad_cast
    // for any other widget.
    const QFont f = widget.font();
    platform::TFontStyles style = 0;
    if (f.bold())
        style |= platform::fsBold;
    if (f.italic())
        style |= platform::fsItalic;
    if (f.underline())
        style |= platform::fsUnderline;
    if (f.strikeOut())
        style |= platform::fsStrikeOut;
    const platform::TFont own = dynamic_cast<const platform::TControl &>(widget).Font();
    // QFont::pointSize() returns -1 for a font sized in pixels, so such a font takes its size from
    // the component font. The colour always comes from the component font, because a QFont carries
    // no colour.
    return platform::TFont(f.family(), f.pointSize() > 0 ? f.pointSize() : own.Size(), style, own.Color());
}

} // namespace

// ================================================================ popup

TDropDownForm::TDropDownForm(TExtCustomDropDown *owner) : platform::TPopupWindow(owner), FExtDropDown(owner)
{
    // StrongFocus lets the popup take focus by both tab and click, so its key handlers can receive
    // keys.
    setFocusPolicy(Qt::StrongFocus);
}

TDropDownForm::~TDropDownForm()
{
    if (OnDestroy)
        platform::Dispatch([this] { OnDestroy(this); });
}

void TDropDownForm::SetExtDropDown(TExtCustomDropDown *value)
{
    // Besides storing the edit, this makes it the popup window's owner control.
    FExtDropDown = value;
    SetOwnerControl(value);
}

QRect TDropDownForm::AlignRect() const
{
    // Children aligned in the popup sit inside the painted border. For example, border 2 on a
    // 200x100 popup gives x 2, y 2, width 196, height 96.
    const int b = FExtDropDown ? FExtDropDown->DropDownBorderWidth() : 0;
    return rect().adjusted(b, b, -b, -b);
}

void TDropDownForm::InitializeAndUpdate()
{
    // Without an edit there are no appearances to read, so no bar is made or changed.
    if (!FExtDropDown)
        return;
    // A bar is made at the first showing whose appearance is visible, then
    // kept; an invisible appearance only hides it.
    auto update = [this](auto *&bar, auto &appearance, platform::TAlign align, const TDrawBackGroundEvent &draw,
                         const TGetTextEvent &getText) {
        using Bar = std::remove_reference_t<decltype(*bar)>;
        if (bar) {
            // An existing bar is bound to the edit again and its buttons are rebuilt at every
            // showing, so button changes made while the popup was closed take effect.
            bar->SetExtDropDown(FExtDropDown);
            bar->BuildButtons();
            bar->setVisible(appearance.Visible());
        } else if (appearance.Visible()) {
            bar = new Bar(this);
            // The bar's height is read from the appearance only here, when the bar is first made.
            bar->SetHeight(appearance.Height());
            bar->SetExtDropDown(FExtDropDown);
            bar->BuildButtons();
            bar->SetAlign(align);
            bar->show();
        }
        // The draw and text handlers are copied at every showing, so handlers set on the edit
        // after the bar was made still reach it.
        if (bar) {
            bar->OnDrawBackGround = draw;
            bar->OnGetText = getText;
        }
    };
    // The header aligns to the top and the footer to the bottom. Each uses the edit's own draw and
    // get-text handlers.
    update(FHeader, FExtDropDown->DropDownHeader(), platform::alTop, FExtDropDown->OnDrawHeader,
           FExtDropDown->OnGetHeaderText);
    update(FFooter, FExtDropDown->DropDownFooter(), platform::alBottom, FExtDropDown->OnDrawFooter,
           FExtDropDown->OnGetFooterText);
}

void TDropDownForm::PaintBackground(TCanvas &c)
{
    if (!FExtDropDown)
        return;
    // The background has three cases. When both colours are set it is a gradient with 80 steps,
    // when only the first colour is set it is a solid fill, and when that colour is clNone nothing
    // is painted. A 200x100 popup with border 2 fills (2,2,198,98).
    const int b = FExtDropDown->DropDownBorderWidth();
    const TRect client(0, 0, width(), height());
    const TRect inner(b, b, client.Right - b, client.Bottom - b);
    const TColor color = FExtDropDown->DropDownColor();
    const TColor colorTo = FExtDropDown->DropDownColorTo();
    if (color != clNone && colorTo != clNone) {
        DrawDropDownGradient(c, color, colorTo, 80, inner, FExtDropDown->DropDownGradient() == gdHorizontal);
    } else if (color != clNone) {
        c.Brush.Style = platform::bsSolid;
        c.Brush.Color = color;
        c.FillRect(inner);
    }
    if (b > 0) {
        // The outline from half the border width in, to the client's right
        // and bottom edge.
        c.Brush.Style = platform::bsClear;
        // A pen of width b is centred on the rectangle's edges. Starting at b/2 puts the stroke at
        // the client's left and top edges. With b = 4 on 200x100, the rectangle is (2,2,200,100).
        c.Pen.Width = b;
        c.Pen.Color = FExtDropDown->DropDownBorderColor();
        c.Rectangle(TRect(b / 2, b / 2, client.Right, client.Bottom));
        // The pen and brush are reset so later drawing on the same canvas starts from width 1 and
        // a solid brush.
        c.Pen.Width = 1;
        c.Brush.Style = platform::bsSolid;
    }
}

// Only the background is painted here; the bars and the hosted control paint themselves.
void TDropDownForm::Paint() { PaintBackground(Canvas()); }

void TDropDownForm::Resize()
{
    // Realigning first lets the aligned bars and control follow the new size. The repaint then
    // draws the border and gradient over the new extent.
    Realign();
    Invalidate();
}

void TDropDownForm::Deactivated(QWidget *activated)
{
    // Deactivation is ignored while activation is blocked and while the popup is hidden.
    if (FBlockActivate || !isVisible())
        return;
    // The time is recorded before any early return, so DropDownButtonClick can tell that a button
    // press just closed the popup.
    FDeActivate = platform::GetTickCount();
    FEverDeactivated = true;
    // Focus moving to a widget inside the popup keeps it open.
    if (Owns(activated))
        return;
    // Closing through the edit applies the cancel-on-deactivate flag, which decides whether the
    // old text comes back, and fires the drop-up events. Without an edit the popup only hides.
    if (FExtDropDown)
        FExtDropDown->DoHideDropDown(FCancelOnDeActivate);
    else
        Hide();
}

void TDropDownForm::Hidden()
{
    // Any sizing drag is ended here, so a popup hidden in mid-drag does not keep following the
    // mouse.
    FSizer.End();
    if (OnHide)
        OnHide(this);
}

void TDropDownForm::MouseDown(TMouseButton button, TShiftState, int x, int y)
{
    // The bottom-right corner is a sizing grip when the popup is sizeable.
    if (button != mbLeft || !FSizeable || x <= width() - 10 || y <= height() - 10)
        return;
    // Only a left press past width()-10 and height()-10 gets here, on a sizeable popup. On a
    // 300x200 popup that means x from 291 to 299 and y from 191 to 199. The sizing forwarder is
    // set again at each drag start.
    FSizer.OnSizing = [this] {
        if (OnSizing)
            OnSizing(this);
    };
    // The drag runs in screen coordinates, which stay fixed while the popup changes size under the
    // pointer.
    FSizer.Begin(this, mapToGlobal(QPoint(x, y)));
}

void TDropDownForm::MouseMove(TShiftState, int x, int y)
{
    // Mouse moves matter only while a sizing drag is following.
    if (FSizer.Following())
        FSizer.Move(mapToGlobal(QPoint(x, y)));
}

// Releasing any button ends a sizing drag.
void TDropDownForm::MouseUp(TMouseButton, TShiftState, int, int) { FSizer.End(); }

bool TDropDownForm::KeyFromChild() const
{
    // A key counts as coming from a child only when focus is on a descendant widget, not on the
    // popup itself.
    QWidget *focus = focusWidget();
    return focus && focus != this && isAncestorOf(focus);
}

// A key that a control inside the popup left comes here on its way out: the
// control has handed it to the edit already.
void TDropDownForm::KeyDown(quint16 &key, TShiftState shift)
{
    // Clearing the key stops the popup's own key handler, which also leads to the edit, from
    // handling it a second time. The same rule applies to KeyPress and KeyUp below.
    if (KeyFromChild())
        key = 0;
    else
        platform::TPopupWindow::KeyDown(key, shift);
}

void TDropDownForm::KeyPress(QChar &key)
{
    if (KeyFromChild())
        key = QChar();
    else
        platform::TPopupWindow::KeyPress(key);
}

void TDropDownForm::KeyUp(quint16 &key, TShiftState shift)
{
    if (KeyFromChild())
        key = 0;
    else
        platform::TPopupWindow::KeyUp(key, shift);
}

bool TDropDownForm::DoMouseWheelDown(TShiftState shift, const TPoint &mousePos)
{
    // With no handler, or with the edit's handlers (which never set the flag), the wheel is
    // reported as not handled.
    bool handled = false;
    if (OnMouseWheelDown)
        OnMouseWheelDown(this, shift, mousePos, handled);
    return handled;
}

bool TDropDownForm::DoMouseWheelUp(TShiftState shift, const TPoint &mousePos)
{
    bool handled = false;
    if (OnMouseWheelUp)
        OnMouseWheelUp(this, shift, mousePos, handled);
    return handled;
}

// ================================================================ the edit

// The edit as the typing rules see it.
class TExtCustomDropDown::TWidgetTarget : public TDropDownEditTarget {
public:
    // Each use makes this adapter on the stack for a single call. It holds only a reference to the
    // edit.
    explicit TWidgetTarget(TExtCustomDropDown &edit) : e(edit) {}

    TDropDownEditState State() const override
    {
        // The snapshot holds the raw text(), which includes prefix and suffix, not the value
        // Text() returns. It also carries both modified flags and the change-block flag.
        return {e.text(), e.SelStart(), e.SelLength(), e.Modified(), e.FIsModified, e.FBlockChange};
    }
    // The base class's WMChar is called directly, so typing rules that insert a character do not
    // re-enter this class's WMChar override.
    void TypeChar(QChar ch) override { e.TCustomMaskEdit::WMChar(ch); }
    // Text written here keeps the rules' exact text: no WrittenValue formatting is applied,
    // FOldText is left alone and the modified flag is not cleared.
    void SetRawText(const QString &text) override { e.SetRawText(text); }
    void SetSelection(int start, int length) override
    {
        e.SetSelStart(start);
        e.SetSelLength(length);
    }
    void SetModified(bool value) override { e.SetModified(value); }
    void SetBlockChange(bool value) override { e.FBlockChange = value; }
    // Unlike SetRawText, this goes through SetText. The value is therefore formatted, becomes
    // FOldText and clears the modified flag.
    void WriteText(const QString &value) override { e.SetText(value); }
    void Change() override { e.Change(); }

private:
    TExtCustomDropDown &e;
};

TExtCustomDropDown::TExtCustomDropDown(QWidget *parent)
    : platform::TCustomMaskEdit(parent),
      FDropDownHeader(std::make_unique<THeaderAppearance>(this)),
      FButtonAppearance(std::make_unique<TExtButtonAppearance>()),
      FDropDownFooter(std::make_unique<TFooterAppearance>(this))
{
    // The frame sits outside the text; the button inside the right edge.
    setFocusPolicy(Qt::StrongFocus);
    SetPaintOverNative(true);
    // The default size is 200x21. ResizeControl below raises the height if the font needs more.
    resize(200, 21);
    // The popup and button must exist before ResizeControl places the button. Called from the
    // constructor, this base CreateDropDownForm runs even for derived classes, since C++ does not
    // dispatch to overrides during construction.
    CreateDropDownForm();
    CreateDropDownButton();
    SetReadOnly(false);
    FDropPosition = dpAuto;
    // SetText stores the written form of an empty value as FOldText. The clear() then makes the
    // starting old text empty, whatever that form is.
    SetText(QString());
    FOldText.clear();
    // A value of -1 means no popup size has yet been remembered from the user's last showing.
    FUserDropDownWidth = -1;
    FUserDropDownHeight = -1;
    FDropDownEnabled = false;
    // Either kind of header or footer change queues one rebuild of the popup's bars.
    FDropDownHeader->OnChange = [this](TObject *) { HeaderChanged(); };
    FDropDownHeader->OnButtonsChanged = [this](TObject *) { HeaderChanged(); };
    FDropDownFooter->OnChange = [this](TObject *) { FooterChanged(); };
    FDropDownFooter->OnButtonsChanged = [this](TObject *) { FooterChanged(); };
    FIsWinXP = IsWinXPOrLater();
    FIsThemed = IsComCtlVersion6();
    SetSelectionColorStyle(scOffice2007);
    DoSetComponentStyle(tsOffice2007Luna);
    // The minimum height is enforced and the button placed after the styles are set.
    ResizeControl();
    // Font, visibility and parent-font changes reach the label and the
    // inner layout.
    installEventFilter(this);
}

TExtCustomDropDown::~TExtCustomDropDown()
{
    // Destroying() marks the component as being destroyed, so Notification and DropDownFormHide
    // ignore what the deletions below trigger.
    Destroying();
    // The control is asked to stop notifying this edit about its removal before the edit goes
    // away.
    if (FControl)
        FControl->RemoveFreeNotification(this);
    // The label lives in the parent widget, not under the edit, so the edit deletes it here. The
    // button and popup pointers are cleared as each is deleted.
    delete FLabel;
    delete FButton;
    FButton = nullptr;
    delete FDropDownForm;
    FDropDownForm = nullptr;
}

// ---------------------------------------------------------------- value

TDropDownEditRules TExtCustomDropDown::Rules() const
{
    // Each value, typing or paste helper gets a fresh copy of the settings, so a changed field
    // applies from the next call on.
    TDropDownEditRules r;
    r.EditType = FEditType;
    r.Precision = FPrecision;
    r.Prefix = FPrefix;
    r.Suffix = FSuffix;
    r.AutoThousandSeparator = FAutoThousandSeparator;
    r.AllowNumericNullValue = FAllowNumericNullValue;
    r.Signed = FSigned;
    r.LengthLimit = FLengthLimit;
    r.ValidChars = FValidChars;
    r.ExcelStyleDecimalSeparator = FExcelStyleDecimalSeparator;
    r.MaxLength = MaxLength();
    r.ReadOnly = ReadOnly();
    r.EditorEnabled = FEditorEnabled;
    return r;
}

// The value without prefix and suffix, as ValueText strips them from the raw text.
QString TExtCustomDropDown::Text() const { return ValueText(Rules(), text()); }

void TExtCustomDropDown::SetText(const QString &value)
{
    // The raw text is always prefix + written value + suffix. FOldText keeps only the written
    // value, which a cancelled popup restores.
    const QString v = WrittenValue(Rules(), value);
    SetRawText(FPrefix + v + FSuffix);
    FOldText = v;
    // SetModified returns without change while loading, while the editor is disabled, or when read
    // only. In those cases the flags keep their values.
    SetModified(false);
}

double TExtCustomDropDown::DisplayToFloat() const { return grid::DisplayToFloat(Rules(), Text()); }

void TExtCustomDropDown::FloatToDisplay(double x)
{
    // The value is written through the adapter, so it passes the same rules as typing.
    TWidgetTarget target(*this);
    ApplyFloatToDisplay(Rules(), target, x);
}

void TExtCustomDropDown::SetIntValue(qint32 n)
{
    TWidgetTarget target(*this);
    ApplyIntValue(Rules(), target, n);
}

void TExtCustomDropDown::FormatMoney()
{
    TWidgetTarget target(*this);
    const qint16 precision = FPrecision;
    FPrecision = 0; // the regrouping writes the value as it stands
    ApplyFormatMoney(Rules(), target);
    FPrecision = precision;
}

void TExtCustomDropDown::SelectAll()
{
    // The range comes from the rules applied to the raw text, which includes prefix and suffix.
    // The start is set first, then the length.
    const TEditSelection s = SelectAllRange(Rules(), text());
    SetSelStart(s.Start);
    SetSelLength(s.Length);
}

// Only the caret start moves. SelectAfterDecimal below works the same way.
void TExtCustomDropDown::SelectBeforeDecimal() { SetSelStart(SelectBeforeDecimalRange(Rules(), text()).Start); }

void TExtCustomDropDown::SelectAfterDecimal() { SetSelStart(SelectAfterDecimalRange(Rules(), text()).Start); }

void TExtCustomDropDown::SetModified(bool value)
{
    // Neither the base flag nor FIsModified changes in these states.
    if (ComponentState().Contains(platform::csLoading) || !FEditorEnabled || ReadOnly())
        return;
    TCustomMaskEdit::SetModified(value);
    // FIsModified mirrors the base flag; the adapter reports both to the typing rules.
    FIsModified = value;
}

void TExtCustomDropDown::SetEditType(TDropDownEditType value)
{
    // Setting the same type does nothing, not even a reformat.
    if (value == FEditType)
        return;
    FEditType = value;
    if (value == etPassword) {
        // A password edit shows '*' and turns undo off. FCanUndo controls how Escape is handled in
        // CMWantSpecialKey and WMChar.
        SetPasswordChar(QLatin1Char('*'));
        FCanUndo = false;
    } else {
        SetPasswordChar(QChar());
    }
    // The current text's class decides whether it stays under the new type; otherwise it becomes
    // zero. Numeric keeps it only for class 0, float and money only below 2, and hex only for 0
    // and 5. All other types keep the text.
    const quint8 k = ClassifyEditText(Text());
    switch (value) {
    case etNumeric:
        if (k != 0)
            SetIntValue(0);
        break;
    case etFloat:
    case etMoney:
        if (k >= 2)
            FloatToDisplay(0);
        break;
    case etHex:
        if (k != 0 && k != 5)
            SetIntValue(0);
        break;
    default: break;
    }
}

void TExtCustomDropDown::SetPrecision(qint16 value)
{
    // Only string, float and money edits take a precision. For other types the call is ignored and
    // FPrecision stays as it was.
    if (value == FPrecision || !(FEditType == etString || FEditType == etFloat || FEditType == etMoney))
        return;
    FPrecision = value;
    // The text is rewritten with the new precision: a text classed 2 or above shows zero, and any
    // other text keeps its value.
    if (ClassifyEditText(Text()) >= 2)
        FloatToDisplay(0);
    else
        FloatToDisplay(DisplayToFloat());
}

void TExtCustomDropDown::ChangeNotification()
{
    // A change the edit made itself, swallowed once.
    if (FBlockChange) {
        // The typing rules set FBlockChange through the adapter before writing text themselves.
        // Exactly one following change report is dropped, then the flag clears.
        FBlockChange = false;
        return;
    }
    TCustomMaskEdit::ChangeNotification();
}

// ---------------------------------------------------------------- popup

void TExtCustomDropDown::CreateDropDownForm()
{
    // A second call does nothing, so the popup is made only once.
    if (FDropDownForm)
        return;
    FDropDownForm = new TDropDownForm(this);
    FDropDownForm->SetExtDropDown(this);
    // The size is kept at least 1x1, so an unset width or height of 0 does not produce an empty
    // popup.
    FDropDownForm->resize(std::max(FDropDownWidth, 1), std::max(FDropDownHeight, 1));
    // Closing the popup window triggers nothing on the edit; hiding goes through OnHide.
    FDropDownForm->OnClose = [](TObject *) {};
    // Every popup event is routed to a member of the edit, so derived drop-downs change behaviour
    // by overriding those members.
    FDropDownForm->OnHide = [this](TObject *) { DropDownFormHide(); };
    FDropDownForm->OnKeyPress = [this](TObject *, QChar &key) { DropDownFormKeyPress(key); };
    FDropDownForm->OnKeyDown = [this](TObject *, quint16 &key, TShiftState shift) { DropDownFormKeyDown(key, shift); };
    FDropDownForm->OnKeyUp = [this](TObject *, quint16 &key, TShiftState shift) { DropDownFormKeyUp(key, shift); };
    FDropDownForm->OnMouseWheelDown = [this](TObject *, TShiftState shift, const TPoint &p, bool &handled) {
        DropDownFormMouseWheelDown(shift, p, handled);
    };
    FDropDownForm->OnMouseWheelUp = [this](TObject *, TShiftState shift, const TPoint &p, bool &handled) {
        DropDownFormMouseWheelUp(shift, p, handled);
    };
    FDropDownForm->OnDestroy = [this](TObject *) { DropDownFormDestroy(); };
    FDropDownForm->OnSizing = [this](TObject *) { DropDownFormSizing(); };
}

void TExtCustomDropDown::CreateDropDownButton()
{
    // The button is made and wired once. Its width and visibility are applied again at every call.
    if (!FButton) {
        FButton = new TDropDownEditButton(this);
        FButton->OnClick = [this](TObject *) { DropDownButtonClick(); };
    }
    UpdateDropDownButton();
}

void TExtCustomDropDown::UpdateDropDownButton()
{
    FButton->SetButtonWidth(FButtonWidth);
    // The height of 17 holds until ResizeControl sets the button's real bounds.
    FButton->resize(FButtonWidth, 17);
    FButton->show();
    FButton->SetFocusControl(this);
}

void TExtCustomDropDown::BeforeDropDown()
{
    if (OnBeforeDropDown)
        OnBeforeDropDown(this);
}

void TExtCustomDropDown::FocusDropDownControl()
{
    // Focus moves to the hosted control only if it accepts tab focus, is visible and enabled, and
    // does not already have focus.
    if (FFocusControl && (FFocusControl->focusPolicy() & Qt::TabFocus) && FFocusControl->isVisible() &&
        FFocusControl->isEnabled() && !FFocusControl->hasFocus())
        FFocusControl->setFocus();
}

void TExtCustomDropDown::SetDropDownControl(TControl *control)
{
    // Setting the same control again does nothing, not even a re-placement.
    if (control == FControl)
        return;
    // The edit is registered for the control's removal notice, so Notification clears FControl
    // when the control is deleted.
    if (FControl)
        FControl->RemoveFreeNotification(this);
    FControl = control;
    if (FControl)
        FControl->FreeNotification(this);
    PlaceDropDownControl();
}

void TExtCustomDropDown::PlaceDropDownControl()
{
    // Placement needs both the popup and a control, and is repeated at each showing.
    if (!FDropDownForm || !FControl)
        return;
    QWidget *w = FControl->Widget();
    // The control is reparented into the popup only once; later calls only set its position.
    if (w->parentWidget() != FDropDownForm) {
        w->setParent(FDropDownForm);
        w->show();
    }
    // With a 24-pixel header visible, the top is 26; otherwise it is the border width. Client
    // alignment then fills the rest.
    FControl->SetTop(FDropDownHeader->Visible() ? FDropDownHeader->Height() + 2 : FDropDownBorderWidth);
    FControl->SetAlign(platform::alClient);
    FDropDownForm->Realign();
}

// Explicit sizes win. Otherwise the width is the hosted control's width when it is shown, else the
// edit's width. The height is the sum of the parts: border 1, a 24 header, no footer and a 150
// control give 2 + 24 + 150 = 176.
void TExtCustomDropDown::UpdateDropDownSize()
{
    if (!FDropDownForm)
        return;
    const bool controlShown = FControl && platform::IsOwnVisible(FControl->Widget());
    int w = width();
    if (FDropDownWidth > 0)
        w = FDropDownWidth;
    else if (controlShown)
        w = FControl->Width();
    int h = 0;
    if (FDropDownHeight > 0) {
        h = FDropDownHeight;
    } else {
        h = 2 * FDropDownBorderWidth;
        if (FDropDownHeader->Visible())
            h += FDropDownHeader->Height();
        if (FDropDownFooter->Visible())
            h += FDropDownFooter->Height();
        if (controlShown)
            h += FControl->Height();
    }
    FDropDownForm->resize(w, h);
}

void TExtCustomDropDown::DoShowDropDown()
{
    // Nothing happens when the popup is already open, or the edit is disabled or read only.
    if (!FDropDownForm || FDropDownForm->isVisible() || !isEnabled() || ReadOnly())
        return;
    // BeforeDropDown is virtual; derived drop-downs prepare their popup content in it before it is
    // sized.
    BeforeDropDown();
    FDropDownForm->SetShadow(FDropDownShadow);
    FDropDownForm->InitializeAndUpdate();
    // The drop shadow of the platform's popups is not drawn on this one.
    FDropDownForm->move(x(), y());
    // The popup is sized before it is placed, because the vertical placement uses its height.
    UpdateDropDownSize();
    PlaceDropDownControl();
    FDropDownForm->setMinimumSize(80, 50);
    if (auto *hosted = dynamic_cast<platform::TInputControl *>(FControl)) {
        // The hosted control hands its keys to the edit (whatever handlers
        // it had are replaced).
        hosted->OnKeyDown = [this](TObject *, quint16 &key, TShiftState shift) { ControlKeyDown(key, shift); };
        hosted->OnKeyPress = [this](TObject *, QChar &key) { ControlKeyPress(key); };
        hosted->OnKeyUp = [this](TObject *, quint16 &key, TShiftState shift) { ControlKeyUp(key, shift); };
    }
    // The anchor is the edit's top-left in screen coordinates.
    const QPoint anchor = parentWidget() ? parentWidget()->mapToGlobal(pos()) : mapToGlobal(QPoint(0, 0));
    TDropDownPlacement placement;
    placement.Anchor = TPoint(anchor.x(), anchor.y());
    placement.EditHeight = height();
    placement.PopupWidth = FDropDownForm->width();
    placement.PopupHeight = FDropDownForm->height();
    placement.Position = FDropPosition;
    placement.ScreenHeight = platform::ScreenInfo().PrimaryScreenHeight();
    // PlaceVertically chooses whether the popup goes below or above the edit, using the drop
    // position, the edit height and the screen height.
    const TPoint placed = PlaceVertically(placement);
    FDropDownForm->move(placed.X, placed.Y);
    bool acceptdrop = true;
    // OnDropDown can refuse to open. The popup has then been positioned but stays hidden, and
    // FDroppedDown stays false.
    if (OnDropDown)
        OnDropDown(this, acceptdrop);
    if (!acceptdrop)
        return;
    // The popup is kept horizontally inside the work area near the anchor; its vertical position
    // is kept as placed.
    const TRect work = platform::ScreenInfo().WorkAreaNear(placement.Anchor);
    TPoint p(ClampToWorkArea(FDropDownForm->x(), FDropDownForm->width(), work), FDropDownForm->y());
    // A size the user left at the last closing overrides the computed one.
    if (FUserDropDownWidth != -1)
        FDropDownForm->resize(FUserDropDownWidth, FDropDownForm->height());
    if (FUserDropDownHeight != -1)
        FDropDownForm->resize(FDropDownForm->width(), FUserDropDownHeight);
    // The size is taken before showing. AdjustDropDownHeight may then change h before the final
    // geometry is set.
    const int w = FDropDownForm->width();
    int h = FDropDownForm->height();
    FDropDownForm->move(p.X, p.Y);
    FDropDownForm->Show();
    // When a shadow is forced, the popup is hidden and shown once more.
    if (FDropDownShadow && FForceShadow) {
        FDropDownForm->Hide();
        FDropDownForm->Show();
    }
    AdjustDropDownHeight(h);
    // The dropped-down flag is set only once the popup is actually shown.
    FDroppedDown = true;
    // The final geometry uses the clamped position, the kept width and the adjusted height.
    FDropDownForm->setGeometry(p.X, p.Y, w, h);
    FDropDownForm->raise();
    FocusDropDownControl();
}

void TExtCustomDropDown::DoHideDropDown(bool cancel)
{
    // Hiding an already closed popup does nothing, and no events fire.
    if (!FDropDownForm || !FDropDownForm->isVisible())
        return;
    if (OnBeforeDropUp)
        OnBeforeDropUp(this);
    // The current size is remembered, so the next showing reopens at it unless SetDropDownWidth or
    // SetDropDownHeight clears it.
    FUserDropDownWidth = FDropDownForm->width();
    FUserDropDownHeight = FDropDownForm->height();
    FDropDownForm->Hide();
    QToolTip::hideText();
    // Cancelling restores FOldText, the value from the last SetText. Typing since then is dropped.
    if (cancel)
        SetText(FOldText);
    if (OnDropUp)
        OnDropUp(this, cancel);
}

void TExtCustomDropDown::DropDownFormHide()
{
    // This runs from the popup's OnHide. Focus returns to the edit only if it accepts tab focus,
    // can take focus, lacks it, and is not being destroyed.
    FDroppedDown = false;
    if ((focusPolicy() & Qt::TabFocus) && CanFocus() && !hasFocus() && !ComponentState().Contains(platform::csDestroying))
        setFocus(Qt::PopupFocusReason);
}

void TExtCustomDropDown::ToggleDropDown()
{
    if (FDroppedDown)
        DoHideDropDown(false);
    else
        DoShowDropDown();
}

void TExtCustomDropDown::DropDownButtonClick()
{
    // An open popup is not reopened by a second press.
    if (PopupVisible())
        return;
    // The popup opens if it has never been deactivated, or if more than kReopenDelay ms have
    // passed since that. A press that closed it at tick 1000 and arrives at 1100 gives 100 ms, so
    // the popup stays closed.
    if (!FDropDownForm->Deactivated() ||
        platform::TicksElapsed(FDropDownForm->DeActivateTime(), platform::GetTickCount()) > kReopenDelay)
        DoShowDropDown();
}

// Wheel and key events from the popup and from the hosted control all reach the edit's own
// handling. The shift state and the wheel's handled flag are not used.
void TExtCustomDropDown::DropDownFormMouseWheelDown(TShiftState, const TPoint &, bool &) { HandleMouseWheelDown(); }
void TExtCustomDropDown::DropDownFormMouseWheelUp(TShiftState, const TPoint &, bool &) { HandleMouseWheelUp(); }
void TExtCustomDropDown::DropDownFormKeyPress(QChar &key) { PerformChar(key); }
void TExtCustomDropDown::DropDownFormKeyDown(quint16 &key, TShiftState) { PerformKeyDown(key); }
void TExtCustomDropDown::DropDownFormKeyUp(quint16 &key, TShiftState) { PerformKeyUp(key); }
void TExtCustomDropDown::ControlKeyDown(quint16 &key, TShiftState) { PerformKeyDown(key); }
void TExtCustomDropDown::ControlKeyUp(quint16 &key, TShiftState) { PerformKeyUp(key); }
void TExtCustomDropDown::ControlKeyPress(QChar &key) { PerformChar(key); }

void TExtCustomDropDown::HeaderChanged() { QueueBarRefresh(); }

void TExtCustomDropDown::FooterChanged() { QueueBarRefresh(); }

void TExtCustomDropDown::QueueBarRefresh()
{
    // The bar may be delivering a button's click right now: its buttons
    // are rebuilt when that click has returned.
    if (!FDroppedDown || FBarRefreshQueued)
        return;
    // Only one rebuild waits at a time; changes made before it runs are covered by it. Changes
    // made while the popup is closed are not queued, since the next showing rebuilds the bars
    // anyway.
    FBarRefreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The popup may have closed while the call was queued, so its state is checked again
            // when the call runs.
            FBarRefreshQueued = false;
            if (FDroppedDown && FDropDownForm)
                FDropDownForm->InitializeAndUpdate();
        },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------- keys

platform::TForm *TExtCustomDropDown::ParentForm() const
{
    // The nearest TForm among the ancestors; null when the edit is not inside one.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *form = dynamic_cast<platform::TForm *>(w))
            return form;
    return nullptr;
}

void TExtCustomDropDown::KeyDown(quint16 &key, TShiftState shift)
{
    // The base handling runs first; then Alt+Up or Alt+Down opens or closes the popup.
    TCustomMaskEdit::KeyDown(key, shift);
    if (shift.Contains(platform::ssAlt) && (key == platform::VK_UP || key == platform::VK_DOWN))
        ToggleDropDown();
}

void TExtCustomDropDown::KeyPress(QChar &key)
{
    TCustomMaskEdit::KeyPress(key);
    // After the base handling, a carriage return is cleared, so later handling sees no character.
    if (key == QChar(13))
        key = QChar();
}

int TExtCustomDropDown::CMWantSpecialKey(quint16 &key, TShiftState)
{
    platform::TForm *form = ParentForm();
    // Without a parent form, the edit asks for no special keys.
    if (!form)
        return 0;
    QWidget *parent = parentWidget();
    // With undo on and no key preview, Escape selects all, clears the modified flag and consumes
    // the key. With default handling, a key down and a key up for Escape are also posted to the
    // parent.
    if (key == platform::VK_ESCAPE && FCanUndo && !form->KeyPreview()) {
        SelectAll();
        SetModified(false);
        key = 0;
        if (parent && FDefaultHandling) {
            platform::PostKeyMessage(parent, platform::VK_ESCAPE);
            platform::PostKeyMessage(parent, platform::VK_ESCAPE, true);
        }
        return 0;
    }
    // Return is posted on to the parent only when that parent itself has focus.
    if (key == platform::VK_RETURN && FDefaultHandling && !form->KeyPreview() && parent && parent->hasFocus()) {
        platform::PostKeyMessage(parent, platform::VK_RETURN);
        platform::PostKeyMessage(parent, platform::VK_RETURN, true);
    }
    // The only special key claimed is Escape while the popup is open.
    return key == platform::VK_ESCAPE && FDroppedDown ? 1 : 0;
}

bool TExtCustomDropDown::WantSpecialKey(quint16 key, TShiftState shift)
{
    // A copy is passed, so CMWantSpecialKey clearing the key does not change the Tab test below.
    // Tab always returns false; Escape with an open popup returns true from the first test.
    quint16 asked = key;
    if (CMWantSpecialKey(asked, shift) != 0)
        return true;
    // The edit itself wants the arrows, Enter and Escape; Tab moves on.
    return key != platform::VK_TAB;
}

void TExtCustomDropDown::WMKeyDown(quint16 &key, TShiftState shift)
{
    // A key with Alt held is the system's: only the key-down hook hears it.
    if (shift.Contains(platform::ssAlt)) {
        TCustomMaskEdit::WMKeyDown(key, shift);
        return;
    }
    // The live keyboard state is read, because the shift passed in has no Alt by this point.
    if (platform::InputState().KeyboardShift().Contains(platform::ssAlt) &&
        (key == platform::VK_UP || key == platform::VK_DOWN))
        ToggleDropDown();
    // When the editor is disabled, the edit only shows its value. Return closes the popup, Escape
    // cancels it and F4 toggles it, unless read only. Only Return and Escape reach the base
    // handling; any other key is cleared.
    if (!FEditorEnabled && isEnabled()) {
        if (!ReadOnly()) {
            if (key == platform::VK_RETURN)
                DoHideDropDown(false);
            else if (key == platform::VK_ESCAPE)
                DoHideDropDown(true);
            else if (key == platform::VK_F4)
                PopupVisible() ? DoHideDropDown(false) : DoShowDropDown();
        }
        if (key == platform::VK_RETURN || key == platform::VK_ESCAPE)
            TCustomMaskEdit::WMKeyDown(key, shift);
        else
            key = 0;
        return;
    }
    // Ctrl+Tab and Ctrl+Return skip the typing rules and the popup keys.
    if (shift.Contains(platform::ssCtrl) && (key == platform::VK_TAB || key == platform::VK_RETURN)) {
        TCustomMaskEdit::WMKeyDown(key, shift);
        return;
    }
    bool tabbed = false;
    if (key == platform::VK_RETURN && FReturnIsTab) {
        // Enter acts as Tab: the posted Tab moves on; the edit itself does
        // nothing with the key.
        key = platform::VK_TAB;
        tabbed = true;
        if (isVisible())
            platform::PostKeyMessage(this, platform::VK_TAB);
    }
    TWidgetTarget target(*this);
    // The typing rules may refuse the key; it is then cleared and nothing else happens.
    if (!EditingKeyDown(Rules(), target, key, shift.Contains(platform::ssShift))) {
        key = 0;
        return;
    }
    // A Return turned into Tab fires only the key-down event and does not go to the base handling.
    if (tabbed)
        DoKeyDown(key, shift);
    else
        TCustomMaskEdit::WMKeyDown(key, shift);
    // The after-step may change the key. The popup keys are checked against its result, so a
    // Return turned into Tab does not close the popup.
    EditingKeyAfter(Rules(), target, key);
    if (key == platform::VK_RETURN)
        DoHideDropDown(false);
    else if (key == platform::VK_ESCAPE)
        DoHideDropDown(true);
    else if (key == platform::VK_F4)
        PopupVisible() ? DoHideDropDown(false) : DoShowDropDown();
}

void TExtCustomDropDown::WMChar(QChar &ch)
{
    // When the editor is disabled, every character is dropped.
    if (!FEditorEnabled) {
        ch = QChar();
        return;
    }
    const TShiftState live = platform::InputState().KeyboardShift();
    QWidget *parent = parentWidget();
    platform::TForm *form = ParentForm();
    const bool preview = form && form->KeyPreview();
    // Ctrl+Enter is dropped. Any other Enter reaches OnKeyPress and is then cleared. Without
    // default handling, Return is posted to the parent as a key down. The key up is also posted
    // unless the form previews keys; in that case the base handler gets the cleared character
    // instead.
    if (ch == QChar(13)) {
        if (live.Contains(platform::ssCtrl)) {
            ch = QChar();
            return;
        }
        // The key-press event sees Enter; what it makes of it is not used.
        QChar copy(13);
        if (OnKeyPress)
            OnKeyPress(this, copy);
        ch = QChar();
        if (!FDefaultHandling && parent) {
            platform::PostKeyMessage(parent, platform::VK_RETURN);
            if (preview)
                TCustomMaskEdit::WMChar(ch);
            else
                platform::PostKeyMessage(parent, platform::VK_RETURN, true);
        }
        return;
    }
    // Without default handling and without key preview, Escape goes on to the parent as a down and
    // an up, and then continues through the checks below. With preview, the base handler takes it
    // and nothing else runs.
    if (ch == QChar(27) && !FDefaultHandling && parent) {
        if (preview) {
            TCustomMaskEdit::WMChar(ch);
            return;
        }
        platform::PostKeyMessage(parent, platform::VK_ESCAPE);
        platform::PostKeyMessage(parent, platform::VK_ESCAPE, true);
    }
    // With undo off, Escape goes to the base handler and not to the typing rules.
    if (ch == QChar(27) && !FCanUndo) {
        TCustomMaskEdit::WMChar(ch);
        return;
    }
    // Every other character is typed through the rules, with the Ctrl state and keypad origin. It
    // is then cleared, so the base handler does not insert it a second time.
    TWidgetTarget target(*this);
    TCharContext context;
    context.Ctrl = live.Contains(platform::ssCtrl);
    context.FromKeypad = CharFromKeypad();
    TypeCharacter(Rules(), target, ch, context);
    ch = QChar();
}

void TExtCustomDropDown::WndProc(platform::TMessage &message)
{
    TCustomMaskEdit::WndProc(message);
    // When the read-only state changes, the button is repainted, since its look may depend on that
    // state.
    if (message.Msg == platform::EM_SETREADONLY && FButton)
        FButton->Button()->Invalidate();
}

// ---------------------------------------------------------------- focus

void TExtCustomDropDown::WMSetFocus()
{
    // Focus arriving while loading is ignored entirely.
    if (ComponentState().Contains(platform::csLoading))
        return;
    TCustomMaskEdit::WMSetFocus();
    if (FEditorEnabled) {
        // The text at focus time is kept in FOldString.
        FOldString = Text();
        // Auto-select selects the whole value. Otherwise a float or money edit puts the caret
        // before the decimal part.
        if (FAutoSelect)
            SelectAll();
        else if (FEditType == etFloat || FEditType == etMoney)
            SelectBeforeDecimal();
    } else {
        // An edit that only shows its value repaints, so DrawEditContent draws the focused block.
        Invalidate();
    }
}

void TExtCustomDropDown::WMKillFocus()
{
    if (ComponentState().Contains(platform::csLoading))
        return;
    const QString value = Text();
    const bool floatOrMoney = FEditType == etFloat || FEditType == etMoney;
    // On leaving, a float or money value with a precision is rewritten at that precision, unless
    // it is empty and empty is allowed. The modified flag is saved first and restored afterwards,
    // since the rewrite may change it.
    if (FPrecision > 0 && floatOrMoney && (!value.isEmpty() || !FAllowNumericNullValue)) {
        const bool modified = FIsModified;
        FloatToDisplay(DisplayToFloat());
        SetModified(modified);
    }
    // An empty value is filled with zero only after that rewrite, and only when empty is not
    // allowed.
    if (FEditType == etNumeric && Text().isEmpty() && !FAllowNumericNullValue)
        SetText(QStringLiteral("0"));
    if (floatOrMoney && Text().isEmpty() && !FAllowNumericNullValue)
        FloatToDisplay(0);
    TCustomMaskEdit::WMKillFocus();
    // An edit that only shows its value repaints to drop its focus block.
    if (!FEditorEnabled)
        Invalidate();
}

void TExtCustomDropDown::DoEnter()
{
    // Auto-select is skipped while the left button is down, so a click can place the caret.
    if (FAutoSelect && !platform::InputState().MouseButtons().Contains(platform::ssLeft))
        SelectAll();
    if (OnEnter)
        OnEnter(this);
    SetEditRect();
    BorderStateChanged();
}

void TExtCustomDropDown::DoExit()
{
    if (OnExit)
        OnExit(this);
    BorderStateChanged();
}

// ---------------------------------------------------------------- mouse

void TExtCustomDropDown::MouseDown(TMouseButton button, TShiftState, int, int)
{
    // When the editor is disabled, a left press anywhere on the edit acts as a press of the
    // button.
    if (button == mbLeft && !FEditorEnabled)
        DropDownButtonClick();
}

void TExtCustomDropDown::MouseUp(TMouseButton button, TShiftState, int, int)
{
    if (button != mbLeft)
        return;
    if (!FEditorEnabled || ReadOnly())
        Repaint(); // DrawEditContent
    // Without prefix or suffix, the selection the release made is kept.
    if (FPrefix.isEmpty() && FSuffix.isEmpty())
        return;
    TWidgetTarget target(*this);
    // ReleaseSelection adjusts the selection the mouse made, taking the prefix and suffix into
    // account.
    const TEditSelection s = ReleaseSelection(Rules(), target.State());
    target.SetSelection(s.Start, s.Length);
}

void TExtCustomDropDown::MouseEnter()
{
    TCustomMaskEdit::MouseEnter();
    // The hover flag changes, and the border repaints, only on a real transition while enabled.
    if (isEnabled() && !FMouseInControl) {
        FMouseInControl = true;
        BorderStateChanged();
    }
}

void TExtCustomDropDown::MouseLeave()
{
    TCustomMaskEdit::MouseLeave();
    if (isEnabled() && FMouseInControl) {
        FMouseInControl = false;
        BorderStateChanged();
    }
}

bool TExtCustomDropDown::DoMouseWheel(TShiftState shift, int wheelDelta, const TPoint &mousePos)
{
    // The wheel direction follows the sign of the delta, and a delta of 0 moves nothing. The base
    // handler's result is returned whatever the step did.
    const bool handled = TCustomMaskEdit::DoMouseWheel(shift, wheelDelta, mousePos);
    if (wheelDelta < 0)
        HandleMouseWheelDown();
    else if (wheelDelta > 0)
        HandleMouseWheelUp();
    return handled;
}

// ---------------------------------------------------------------- clipboard

QString TExtCustomDropDown::SelectedValue() const
{
    // The selection counts in the raw text, which includes the prefix, so the prefix length is
    // subtracted. With prefix "$ " and raw text "$ 1234", start 3 and length 2 give "1234".mid(1,
    // 2), which is "23".
    return Text().mid(SelStart() - int(FPrefix.size()), SelLength());
}

void TExtCustomDropDown::CutToClipboard()
{
    // Cutting needs an editable value.
    if (!FEditorEnabled || ReadOnly())
        return;
    bool allow = true;
    // The flag stays set across the cut, so a CopyToClipboard reached during it skips
    // OnClipboardCopy.
    FBlockCopy = true;
    if (OnClipboardCut)
        OnClipboardCut(this, SelectedValue(), allow);
    if (allow)
        TCustomMaskEdit::CutToClipboard();
    FBlockCopy = false;
}

void TExtCustomDropDown::CopyToClipboard()
{
    bool allow = true;
    // The copy handler is skipped while a cut is in progress. The flag is cleared either way.
    if (OnClipboardCopy && !FBlockCopy)
        OnClipboardCopy(this, SelectedValue(), allow);
    FBlockCopy = false;
    if (allow)
        TCustomMaskEdit::CopyToClipboard();
}

void TExtCustomDropDown::PasteFromClipboard()
{
    // Pasting needs an editable edit and text on the clipboard.
    if (ReadOnly() || !platform::Clipboard().HasText())
        return;
    TWidgetTarget target(*this);
    // The rules decide what part of the clipboard text goes in. OnClipboardPaste sees the value
    // and can refuse it.
    PasteInto(Rules(), target, platform::Clipboard().AsText(), [this](const QString &value) {
        bool allow = true;
        if (OnClipboardPaste)
            OnClipboardPaste(this, value, allow);
        return allow;
    });
}

// ---------------------------------------------------------------- layout

int TExtCustomDropDown::GetMinHeight() const
{
    // The application's default font stands in for the system font.
    const int hs = QFontMetrics(QApplication::font()).height();
    const int hf = fontMetrics().height();
    // With a font height of 16 and a default-font height of 14, the minimum is 16 + 14/4 = 19.
    return hf + std::min(hf, hs) / 4;
}

// A framed edit counts its client area 2 pixels inside each edge.
int TExtCustomDropDown::ClientInset() const { return hasFrame() ? 2 : 0; }

void TExtCustomDropDown::SetEditRect()
{
    // The rectangle in client coordinates, as a native edit counts them
    // inside its frame; Qt takes it as text margins.
    const int inset = ClientInset();
    TRect r = FormattingRect();
    // The stored rectangle is shifted into inner coordinates, and then bottom and right are
    // recomputed from the size.
    r = TRect(r.Left - inset, r.Top - inset, r.Right - inset, r.Bottom - inset);
    r.Bottom = height() - 2 * inset + 1;
    // Framed, 200x21, with a 17-pixel button: the bottom is 21 - 4 + 1 = 18 and the right is 200 -
    // 4 - 17 - 3 = 176. The formatting rect then set is (3,3,178,20).
    r.Right = width() - 2 * inset - (FButton ? FButton->width() : 0) - 3;
    if (hasFrame()) {
        r.Top = 1;
        r.Left = 1;
    } else {
        r.Top = 3;
        r.Left = 2;
    }
    FEditRect = r;
    SetFormattingRect(TRect(r.Left + inset, r.Top + inset, r.Right + inset, r.Bottom + inset));
}

void TExtCustomDropDown::ResizeControl()
{
    // An edit below the minimum height is grown and nothing else is done. The button is placed at
    // a later call, at an allowed height.
    if (height() < GetMinHeight()) {
        resize(width(), GetMinHeight());
        Invalidate();
        return;
    }
    if (FButton) {
        const int w = width();
        const int h = height();
        const int bw = FButton->ButtonWidth();
        const int inset = ClientInset();
        if (hasFrame()) {
            const int a = FFlat ? 3 : 4;
            // Framed, not flat, 200x21, button 17 wide (a = 4): the button is at x 181, y 2, size
            // 17x17. When flat (a = 3), it is at x 182, y 4, height 18.
            FButton->SetBounds(inset + w - bw - a, inset + (FFlat ? 2 : 0), bw, h - a);
        } else {
            FButton->SetBounds(w - bw, 1, bw, h - 2);
        }
        // The client area clips the holder, as a native edit's client does.
        const QRect client = rect().adjusted(inset, inset, -inset, -inset);
        // Any part of the button outside the client area is masked off. A button fully inside has
        // no mask.
        const QRect shown = FButton->geometry() & client;
        if (shown == FButton->geometry())
            FButton->clearMask();
        else
            FButton->setMask(QRegion(shown.translated(-FButton->pos())));
        SetEditRect();
    }
    Invalidate();
}

void TExtCustomDropDown::Resize()
{
    ResizeControl();
    // The label moves with the edit only once it has a parent.
    if (FLabel && FLabel->parentWidget())
        UpdateLabel();
}

void TExtCustomDropDown::Moved()
{
    if (FLabel && FLabel->parentWidget())
        UpdateLabel();
}

void TExtCustomDropDown::EnabledChanged()
{
    if (FButton)
        FButton->setEnabled(isEnabled());
    Invalidate();
}

void TExtCustomDropDown::DrawEditContent()
{
    // A focused edit that only shows its value shows it as a selected block.
    if (FEditorEnabled || !hasFocus() || !FFocusDraw)
        return;
    TCanvas &c = Canvas();
    const int inset = ClientInset();
    const int cw = width() - 2 * inset;
    const int ch = height() - 2 * inset;
    // The block spans the client area, less 2 pixels at the top, left and bottom, and stops 1
    // pixel short of the button's width from the right.
    TRect r(inset + 2, inset + 2, inset + cw - FButtonWidth - 1, inset + ch - 2);
    c.Pen.Width = 1;
    c.Pen.Color = platform::clBlack;
    c.Brush.Style = platform::bsSolid;
    c.Brush.Color = platform::clHighlight;
    c.Rectangle(r);
    r.Left += 2;
    r.Right -= 3;
    // The edit's font is copied in the highlight text colour, so the edit's own font colour is
    // unchanged.
    platform::TFont font = Font();
    font.SetColor(platform::clHighlightText);
    c.Font = font;
    c.Brush.Style = platform::bsClear;
    c.DrawText(Text(), r, platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_LEFT);
    c.Brush.Style = platform::bsSolid;
}

void TExtCustomDropDown::Paint()
{
    DrawEditContent();
    // Qt has no frame outside the client: the frame rules are painted over
    // the native edit's own painting. The flat look is painted at every
    // paint (not only when the hot state changes).
    if (FFocusBorderColor != clNone || FBorderColor != clNone || (!isEnabled() && FDisabledBorder) || FFlat)
        DrawControlBorder();
}

void TExtCustomDropDown::DrawControlBorder()
{
    // A disabled edit always gets its border drawn. An enabled one needs flat mode or a border
    // colour.
    if (isEnabled() && !FFlat && FBorderColor == clNone && FFocusBorderColor == clNone)
        return;
    DrawBorders(Canvas());
    UpdateButtonFocus();
}

void TExtCustomDropDown::DrawBorders(TCanvas &c)
{
    const TRect r(0, 0, width(), height());
    const bool focused = hasFocus();
    c.Brush.Style = platform::bsSolid;
    // The cases are checked in order. A disabled, themed edit with a disabled border comes first.
    // Next is the border colour, when unfocused or when no focus colour is set. Then the focus
    // colour, drawn only while focused. Last is the flat look.
    if (!isEnabled() && FIsThemed && FDisabledBorder) {
        c.Brush.Color = 0xC0C0C0;
        c.FrameRect(r);
    } else if (FBorderColor != clNone && (!focused || FFocusBorderColor == clNone)) {
        c.Brush.Color = FBorderColor;
        c.FrameRect(r);
    } else if (FFocusBorderColor != clNone) {
        if (focused) {
            c.Brush.Color = FFocusBorderColor;
            c.FrameRect(r);
        }
    } else {
        // The flat look: the parent's colour over the native frame, or a
        // sunken edge while hot.
        QWidget *parent = parentWidget();
        // While hot the frame uses button face; otherwise it takes the parent's window colour, or
        // button face when there is no parent.
        c.Brush.Color = IsHot() ? platform::clBtnFace
                                : (parent ? platform::QColorToColor(parent->palette().color(QPalette::Window))
                                          : platform::clBtnFace);
        if (IsHot()) {
            // The sunken edge shrinks the rectangle, and the frame is drawn inside what remains.
            const TRect inner = platform::DrawEdge(c, r, platform::BDR_SUNKENOUTER, platform::BF_RECT | platform::BF_ADJUST);
            c.FrameRect(inner);
        } else {
            // Two 1-pixel frames cover the native frame's two outer pixels.
            c.FrameRect(r);
            c.FrameRect(TRect(1, 1, r.Right - 1, r.Bottom - 1));
        }
    }
}

// The edit counts as hot while hovered or focused; the button uses the same rule.
bool TExtCustomDropDown::IsHot() const { return FMouseInControl || hasFocus(); }

bool TExtCustomDropDown::IsHotForButton() const { return IsHot(); }

void TExtCustomDropDown::UpdateButtonFocus()
{
    if (FButton)
        FButton->Button()->SetFocused(IsHotForButton());
}

void TExtCustomDropDown::BorderStateChanged()
{
    UpdateButtonFocus();
    Invalidate();
}

// ---------------------------------------------------------------- properties

void TExtCustomDropDown::SetDropDownWidth(int value)
{
    // An explicit width discards the size remembered from the user. The height setter below does
    // the same.
    if (value == FDropDownWidth)
        return;
    FDropDownWidth = value;
    FUserDropDownWidth = -1;
}

void TExtCustomDropDown::SetDropDownHeight(int value)
{
    if (value == FDropDownHeight)
        return;
    FDropDownHeight = value;
    FUserDropDownHeight = -1;
}

void TExtCustomDropDown::SetEditorEnabled(bool value)
{
    FEditorEnabled = value;
    Invalidate();
}

void TExtCustomDropDown::SetImages(platform::TCustomImageList *value)
{
    platform::ReplaceWatched(*this, FImages, value);
}

void TExtCustomDropDown::SetDropDownButtonHint(const QString &value)
{
    if (value == FButtonHint)
        return;
    FButtonHint = value;
    if (FButton)
        FButton->setToolTip(value);
}

void TExtCustomDropDown::SetDropDownButtonWidth(int value)
{
    // Without a button, the width is not even stored.
    if (!FButton || value == FButtonWidth)
        return;
    FButtonWidth = value;
    FButton->SetButtonWidth(value);
    ResizeControl();
}

// The glyph belongs to the button; null is returned when there is no button.
platform::TBitmap *TExtCustomDropDown::DropDownButtonGlyph() const { return FButton ? &FButton->Glyph() : nullptr; }

void TExtCustomDropDown::SetDropDownButtonGlyph(const platform::TBitmap &value)
{
    if (FButton) {
        FButton->Glyph().Assign(value);
        FButton->Button()->Invalidate();
    }
}

QString TExtCustomDropDown::DropDownButtonCaption() const { return FButton ? FButton->ButtonCaption() : QString(); }

void TExtCustomDropDown::SetDropDownButtonCaption(const QString &value)
{
    if (FButton)
        FButton->SetButtonCaption(value);
}

void TExtCustomDropDown::SetFlat(bool value)
{
    if (value == FFlat)
        return;
    FFlat = value;
    ResizeControl();
}

void TExtCustomDropDown::SetDisabledBorder(bool value)
{
    if (value == FDisabledBorder)
        return;
    FDisabledBorder = value;
    Invalidate();
}

void TExtCustomDropDown::SetBorderColor(TColor value)
{
    if (value == FBorderColor)
        return;
    FBorderColor = value;
    Invalidate();
    if (FButton)
        FButton->Button()->Invalidate();
}

QString TExtCustomDropDown::Version() const
{
    const quint32 v = GetVersionNr();
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

// ---------------------------------------------------------------- label

QString TExtCustomDropDown::LabelCaption() const { return FLabel ? FLabel->Caption() : QString(); }

void TExtCustomDropDown::SetLabelCaption(const QString &value)
{
    // The label is made at the first caption set.
    if (!FLabel)
        CreateLabel();
    FLabel->SetCaption(value);
    UpdateLabel();
}

void TExtCustomDropDown::CreateLabel()
{
    // Beside the edit, in the edit's parent of this moment; the edit frees
    // it.
    FLabel = new platform::TLabel(parentWidget());
    FLabel->SetFocusControl(this);
    FLabel->SetFont(FLabelFont);
    FLabel->OnClick = [this](TObject *) { LabelClick(); };
    FLabel->OnDblClick = [this](TObject *) { LabelDblClick(); };
}

void TExtCustomDropDown::SetLabelPosition(TLabelPosition value)
{
    FLabelPosition = value;
    if (FLabel)
        UpdateLabel();
}

void TExtCustomDropDown::SetLabelMargin(int value)
{
    FLabelMargin = value;
    if (FLabel)
        UpdateLabel();
}

void TExtCustomDropDown::SetLabelTransparent(bool value)
{
    FLabelTransparent = value;
    if (FLabel)
        UpdateLabel();
}

void TExtCustomDropDown::SetLabelFont(const platform::TFont &value)
{
    // The given font is stored only when the edit does not use its parent's font. The label is
    // refreshed either way.
    if (!ParentFont())
        FLabelFont = value;
    LabelFontChanged();
}

void TExtCustomDropDown::LabelFontChanged()
{
    if (FLabel)
        UpdateLabel();
}

void TExtCustomDropDown::UpdateLabel()
{
    if (!FLabel)
        return;
    FLabel->SetTransparent(FLabelTransparent);
    // FParentFnt is the parent-font state captured in Loaded.
    FLabel->SetFont(FParentFnt ? WidgetFont(*this) : FLabelFont);
    // The caption is measured inside a 1000x255 box; the measured width is the box's right edge
    // after DT_CALCRECT.
    TRect measured(0, 0, 1000, 255);
    FLabel->Canvas().DrawText(FLabel->Caption(), measured, platform::DT_CALCRECT | platform::DT_HIDEPREFIX);
    const TPoint at = LabelOrigin(FLabelPosition, FLabelMargin, TRect(x(), y(), x() + width(), y() + height()),
                                  FLabel->width(), FLabel->height(), measured.Right);
    FLabel->move(at.X, at.Y);
    // The label is shown only while the edit itself is set visible.
    FLabel->setVisible(platform::IsOwnVisible(this));
}

// Using the parent font means the edit has no font of its own set.
bool TExtCustomDropDown::ParentFont() const { return !testAttribute(Qt::WA_SetFont); }

void TExtCustomDropDown::SetParentFont(bool value)
{
    if (value == ParentFont())
        return;
    if (value)
        setFont(QFont()); // nothing of its own: the parent's font again
    else
        setAttribute(Qt::WA_SetFont, true);
}

void TExtCustomDropDown::Loaded()
{
    // The parent-font state is captured once here, for UpdateLabel.
    FParentFnt = ParentFont();
    SetEditRect();
    ResizeControl();
    if (FButton)
        FButton->setEnabled(isEnabled());
    if (FLabel) {
        // Unless told to stay enabled, the label follows the edit's enabled state.
        if (!FLabelAlwaysEnabled)
            FLabel->setEnabled(isEnabled());
        UpdateLabel();
        if (ParentFont())
            FLabel->SetFont(WidgetFont(*this));
    }
}

bool TExtCustomDropDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::FontChange:
            // A new font changes the text area, and a label that follows the parent font takes the
            // new font.
            SetEditRect();
            if (FLabel && ParentFont()) {
                FLabel->SetFont(WidgetFont(*this));
                UpdateLabel();
            }
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            // Only a label with a caption follows the edit being shown or hidden.
            if (FLabel && !FLabel->Caption().isEmpty())
                FLabel->setVisible(platform::IsOwnVisible(this));
            break;
        default: break;
        }
    }
    return TCustomMaskEdit::eventFilter(watched, event);
}

void TExtCustomDropDown::LabelClick()
{
    if (OnLabelClick)
        OnLabelClick(this);
}

void TExtCustomDropDown::LabelDblClick()
{
    if (OnLabelDblClick)
        OnLabelDblClick(this);
}

void TExtCustomDropDown::Notification(TComponent *component, platform::TOperation operation)
{
    TCustomMaskEdit::Notification(component, operation);
    // Only removals are handled, and none while the edit itself is being destroyed.
    if (operation != platform::opRemove || ComponentState().Contains(platform::csDestroying))
        return;
    if (component == FImages) {
        FImages = nullptr;
        Invalidate();
    }
    if (component == FControl)
        FControl = nullptr;
}

// ---------------------------------------------------------------- styles

void TExtCustomDropDown::SetSelectionColorStyle(TSelectionColorStyle value)
{
    FSelectionColorStyle = value;
    // A style without a preset is stored but keeps the current selection colours.
    if (const std::optional<TSelectionPreset> preset = SelectionPreset(value)) {
        FSelectionColor = preset->Color;
        FSelectionColorTo = preset->ColorTo;
    }
}

void TExtCustomDropDown::DoSetComponentStyle(TQLXStyle style)
{
    FQLXStyle = style;
    const std::optional<TDropDownScheme> scheme = DropDownScheme(style);
    // A style without a scheme is stored and nothing else changes.
    if (!scheme)
        return;
    SetDropDownColor(scheme->DropDownColor);
    FDropDownColorTo = scheme->DropDownColorTo;
    // The border colour changes only when the scheme supplies one.
    if (scheme->DropDownBorderColor)
        FDropDownBorderColor = *scheme->DropDownBorderColor;
    auto bar = [&](auto &appearance, TColor color, TColor colorTo, TColor border) {
        appearance.SetColor(color);
        appearance.SetColorTo(colorTo);
        // Only the font's colour is replaced; its other settings stay.
        platform::TFont font = appearance.Font();
        font.SetColor(scheme->BarFontColor);
        appearance.SetFont(font);
        appearance.SetBorderColor(border);
    };
    bar(*FDropDownHeader, scheme->HeaderColor, scheme->HeaderColorTo, scheme->HeaderBorderColor);
    bar(*FDropDownFooter, scheme->FooterColor, scheme->FooterColorTo, scheme->FooterBorderColor);
    const TButtonSchemeColors &c = scheme->Buttons;
    TExtButtonAppearance &b = *FButtonAppearance;
    b.SetColor(c.Color);
    b.SetColorTo(c.ColorTo);
    b.SetBorderColor(c.BorderColor);
    b.SetColorHot(c.ColorHot);
    b.SetColorHotTo(c.ColorHotTo);
    b.SetBorderColorHot(c.BorderColorHot);
    b.SetColorDown(c.ColorDown);
    b.SetColorDownTo(c.ColorDownTo);
    b.SetBorderColorDown(c.BorderColorDown);
    b.SetColorDisabled(c.ColorDisabled);
    b.SetColorDisabledTo(c.ColorDisabledTo);
    b.SetColorChecked(c.ColorChecked);
    b.SetColorCheckedTo(c.ColorCheckedTo);
    b.SetBorderColorChecked(c.BorderColorChecked);
}

void TExtCustomDropDown::DoSetColorTones(const TColorTones &tones)
{
    // Without a button, only the edit's border colour takes the tone.
    if (FButton) {
        FButton->SetButtonColor(tones.Background.BrushColor);
        FButton->SetButtonColorHot(tones.Hover.BrushColor);
        FButton->SetButtonColorDown(tones.Selected.BrushColor);
        FButton->SetButtonBorderColor(tones.Background.BorderColor);
    }
    SetBorderColor(tones.Background.BorderColor);
}

void TExtCustomDropDown::DrawSelectionBackground(TCanvas &canvas, const TRect &rect, TColor bkColor, quint8 piece)
{
    const std::optional<TSelectionPainterColors> s = SelectionPainterColors(FSelectionColorStyle);
    // Styles without painter colours get a plain fill in the selection colour.
    if (!s) {
        canvas.Brush.Style = platform::bsSolid;
        canvas.Brush.Color = FSelectionColor;
        canvas.Pen.Color = FSelectionColor;
        canvas.FillRect(rect);
        return;
    }
    DrawStyledSelection(canvas, FSelectionColor, FSelectionColorTo, piece, rect, bkColor, s->Edge, s->Border,
                        s->BorderBottom, s->BorderTop, s->MirrorTo, s->Mirror);
}

void TExtCustomDropDown::DrawGradientBackground(TCanvas &canvas, TColor fromColor, TColor toColor, int steps,
                                                const TRect &rect, bool direction)
{
    // direction true gives the gradient that is not horizontal, because DrawDropDownGradient's
    // last argument is true for horizontal (see PaintBackground).
    DrawDropDownGradient(canvas, fromColor, toColor, quint16(steps), rect, !direction);
}

void TExtCustomDropDown::SetItemAppearanceStyle(TItemAppearance *appearance, TQLXStyle style)
{
    if (!appearance)
        return;
    const std::optional<TItemSchemeColors> s = ItemScheme(style);
    if (!s)
        return;
    appearance->SetBorderColorHot(clNone);
    appearance->SetBorderColorSelected(clNone);
    appearance->SetColorSelectedText(platform::clBlack);
    appearance->SetColorHotText(platform::clBlack);
    appearance->SetColorHot(s->ColorHot);
    appearance->SetColorHotTo(s->ColorHotTo);
    appearance->SetColorMirrorHot(s->ColorMirrorHot);
    appearance->SetColorMirrorHotTo(s->ColorMirrorHotTo);
    appearance->SetColorSelected(s->ColorSelected);
    appearance->SetColorSelectedTo(s->ColorSelectedTo);
    appearance->SetColorMirrorSelected(s->ColorMirrorSelected);
    appearance->SetColorMirrorSelectedTo(s->ColorMirrorSelectedTo);
    appearance->SetBorderColor(s->BorderColor);
    appearance->SetBorderColorTop(s->BorderColorTop);
    appearance->SetBorderColorBottom(s->BorderColorBottom);
    appearance->SetEdgeColor(s->EdgeColor);
    // The selected-text colour is set twice; the scheme's value, set last, is the one kept.
    appearance->SetColorSelectedText(s->ColorSelectedText);
}

// ---------------------------------------------------------------- copying

void TExtCustomDropDown::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TExtCustomDropDown *>(source);
    // Assigning from anything other than a drop-down does nothing.
    if (!s)
        return;
    FFocusDraw = s->FFocusDraw;
    FForceShadow = s->FForceShadow;
    FDropDownEnabled = s->FDropDownEnabled;
    FDropDownColor = s->FDropDownColor;
    FDropDownColorTo = s->FDropDownColorTo;
    FDropDownGradient = s->FDropDownGradient;
    FDropDownBorderColor = s->FDropDownBorderColor;
    FDropDownBorderWidth = s->FDropDownBorderWidth;
    FDropDownShadow = s->FDropDownShadow;
    FDropDownWidth = s->FDropDownWidth;
    FDropDownHeight = s->FDropDownHeight;
    FDropDownSizeable = s->FDropDownSizeable;
    FEditType = s->FEditType;
    FReturnIsTab = s->FReturnIsTab;
    FLengthLimit = s->FLengthLimit;
    FPrecision = s->FPrecision;
    FPrefix = s->FPrefix;
    FSuffix = s->FSuffix;
    FDefaultHandling = s->FDefaultHandling;
    FCanUndo = s->FCanUndo;
    FExcelStyleDecimalSeparator = s->FExcelStyleDecimalSeparator;
    FValidChars = s->FValidChars;
    FSigned = s->FSigned;
    FAutoThousandSeparator = s->FAutoThousandSeparator;
    // The appearances are copied through their own Assign, not shared.
    FButtonAppearance->Assign(s->FButtonAppearance.get());
    FDropDownHeader->Assign(s->FDropDownHeader.get());
    FDropDownFooter->Assign(s->FDropDownFooter.get());
    // Settings with visible effects go through their setters, so the layout and the button update.
    // FEditorEnabled and the fields around it are copied without a repaint.
    SetDropPosition(s->FDropPosition);
    SetFlat(s->FFlat);
    SetDropDownButtonWidth(s->FButtonWidth);
    SetDropDownButtonHint(s->FButtonHint);
    FEditorEnabled = s->FEditorEnabled;
    if (s->FButton)
        SetDropDownButtonGlyph(s->FButton->Glyph());
    SetDropDownButtonCaption(s->DropDownButtonCaption());
    FEtched = s->FEtched;
    FImages = s->FImages;
    FSelectionColorStyle = s->FSelectionColorStyle;
    FSelectionColor = s->FSelectionColor;
    FSelectionColorTo = s->FSelectionColorTo;
}

} // namespace grid
