#pragma once
// The combo editor of the grid.
//
// TEsgCustomCombo (published as TEsgComboBox): the program's combo box
// with its look settings (flat, border and focus colours, the drop
// button's width and colours, an attached caption label at one of 13
// positions) and a settable list width.
//
// TGridCombo: the grid's combo over a cell (edComboEdit, edComboList). It
// runs the editor wrapper steps (EditorWrapper.h): Enter, Escape and (when
// the grid's editors want it) Tab are its own; Enter, Up and Down commit
// through the grid's validation; Escape puts the cell's text back; Left
// and Right (list style) leave for the neighbouring cell. Every change of
// the selection the user makes (keys, a typed letter, the wheel, the list)
// fires the grid's OnComboChange once, with the real column; the wheel
// stops at both ends and still reports. Typing in the edit field completes
// from the items and the grid's LookupItems.

#include "grid/editing/EditorWrapper.h"

#include "grid/dropdown/LabelPosition.h"
#include "platform/controls/ComboBox.h"
#include "platform/graphics/Graphics.h"

#include <QLabel>
#include <QPointer>

#include <memory>


namespace grid {

class TExtStringGrid;



// The list width that shows every item: items measuring widths on a combo
// of width comboWidth, scrolled when there are more than dropDownCount.
int DropDownWidthFor(int comboWidth, const std::vector<int> &itemWidths, int dropDownCount);

// The drop button's states, numbered as the theme's combo box part takes
// them.
enum TComboButtonState { cbsNormal = 1, cbsHot = 2, cbsPressed = 3, cbsDisabled = 4 };

// Disabled; pressed while a mouse button is down and the list is open;
// normal while a button is down, the pointer is not over the button or the
// list is open; hot otherwise.
TComboButtonState ComboButtonState(bool enabled, bool mouseDown, bool dropped, bool hover);

class TEsgCustomCombo : public platform::TCustomComboBox {
public:
    explicit TEsgCustomCombo(QWidget *parent = nullptr);
    ~TEsgCustomCombo() override;

    bool Flat() const { return m_flat; }
    void SetFlat(bool value);
    bool Etched() const { return m_etched; }
    void SetEtched(bool value);
    int ButtonWidth() const { return m_buttonWidth; }
    // 14 to 32; another value is ignored.
    void SetButtonWidth(int value);
    bool FocusBorder() const { return m_focusBorder; }
    void SetFocusBorder(bool value) { m_focusBorder = value; }
    platform::TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(platform::TColor value);
    platform::TColor FocusBorderColor() const { return m_focusBorderColor; }
    void SetFocusBorderColor(platform::TColor value);
    platform::TColor FocusColor() const { return m_focusColor; }
    void SetFocusColor(platform::TColor value) { m_focusColor = value; }
    platform::TColor FlatLineColor() const { return m_flatLineColor; }
    void SetFlatLineColor(platform::TColor value);
    // A self-drawn drop button: ButtonColor set switches it on.
    platform::TColor ButtonColor = platform::clNone;
    platform::TColor ButtonColorHot = platform::clNone;
    platform::TColor ButtonColorDown = platform::clNone;
    platform::TColor ButtonBorderColor = platform::clNone;
    platform::TColor ButtonTextColor = platform::clNone;
    platform::TColor ButtonTextColorDown = platform::clNone;
    bool ButtonHover() const { return m_buttonHover; }
    // With IsWinXP the theme draws the drop button while the grid's theme
    // binding is active; with IsVista the platform paints the whole combo
    // unless ButtonColor is set.
    bool IsWinXP() const { return m_isWinXP; }
    void SetIsWinXP(bool value);
    bool IsVista() const { return m_isVista; }
    void SetIsVista(bool value);
    // The caption label is bold while the combo has the focus.
    bool FocusLabel() const { return m_focusLabel; }
    void SetFocusLabel(bool value) { m_focusLabel = value; }
    // The combo takes the focus when the mouse enters it while its window
    // is the active one.
    bool AutoFocus() const { return m_autoFocus; }
    // A disabled themed combo keeps its normal frame; without it the frame
    // takes the theme's border colour.
    bool DisabledBorder() const { return m_disabledBorder; }
    void SetDisabledBorder(bool value);
    void SetAutoFocus(bool value) { m_autoFocus = value; }
    platform::TColor Color() const { return m_color; }
    void SetColor(platform::TColor value) override;
    // The item equal to text is selected; nothing changes without one.
    void SelectItem(const QString &text);

    QString LabelCaption() const;
    void SetLabelCaption(const QString &value);
    TLabelPosition LabelPosition() const { return m_labelPosition; }
    void SetLabelPosition(TLabelPosition value);
    int LabelMargin() const { return m_labelMargin; }
    void SetLabelMargin(int value);
    QLabel *ComboLabel() const { return m_label; }
    void UpdateLabel();

    platform::TNotifyEvent OnDropUp;

protected:
    void CloseUp() override;
    void DoEnter() override;
    void DoExit() override;
    void Moved() override { UpdateLabel(); }
    // Over the platform's own painting: the drop button and the frame
    // when the look asks for them (flat, a button colour, border colours).
    void Paint() override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Resize() override { UpdateLabel(); }
    void changeEvent(QEvent *event) override;

private:
    void ApplyColor(platform::TColor color);
    bool OwnLook() const;
    bool Themed() const;
    // The pointer is over the combo or it has the focus.
    bool Hot() const;
    void SetLabelBold(bool value);
    void PaintButton(platform::TCanvas &canvas);
    void PaintBorder(platform::TCanvas &canvas);
    // The flat frame when no frame colour is set, and the face coloured
    // ring around the classic drop button while the combo is not hot.
    void PaintFlatFrame(platform::TCanvas &canvas);
    void PaintButtonSurround(platform::TCanvas &canvas);

    bool m_flat = false;
    bool m_etched = false;
    int m_buttonWidth = 18;
    bool m_focusBorder = false;
    platform::TColor m_borderColor = platform::clNone;
    platform::TColor m_focusBorderColor = platform::clNone;
    platform::TColor m_focusColor = platform::clNone;
    platform::TColor m_flatLineColor = platform::clNone;
    platform::TColor m_color = platform::clWindow;
    TLabelPosition m_labelPosition = lpLeftTop;
    int m_labelMargin = 4;
    // Owned by the combo's parent as well: whichever goes first.
    QPointer<QLabel> m_label;
    bool m_buttonHover = false;
    bool m_isWinXP = false;
    bool m_isVista = false;
    bool m_focusLabel = false;
    bool m_autoFocus = false;
    bool m_disabledBorder = true;
};

using TEsgComboBox = TEsgCustomCombo;

class TGridCombo : public TEsgComboBox, private IWrapperEdit {
public:
    // Parented to the grid, hidden; edits through the grid's edit session.
    TGridCombo(TExtStringGrid *grid, TEditSession &session);

    TExtStringGrid *Grid() const { return m_wrapper.Grid(); }
    bool WorkMode() const { return m_workMode; }
    // Fits the list width to the items, measured with the grid's font.
    void SizeDropDownWidth();

    platform::TNotifyEvent OnReturnKey;

protected:
    bool ClaimsKey(quint16 key, platform::TShiftState shift) const override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void KeyUp(quint16 &key, platform::TShiftState shift) override;
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, const platform::TPoint &mousePos) override;
    void DoEnter() override;
    void DoExit() override;
    void Select() override;
    void EditChange() override;
    void Change() override;
    void DropDown() override;
    void CloseUp() override;
    // The list opens below the cell, as the lists of drop-down boxes do,
    // never centred over the cell on its current item; above the cell only
    // where the screen ends below it.
    void showPopup() override;

private:
    QString WrapperText() const override { return Text(); }
    void SetWrapperText(const QString &text) override;
    void SelectAllText() override { SetSelection(0, static_cast<int>(Text().size())); }
    void CaretToEnd() override { SetSelection(static_cast<int>(Text().size()), 0); }
    int CaretPos() const override { return SelStart(); }
    bool HasSelection() const override { return SelLength() > 0; }
    QWidget *WrapperWidget() override { return this; }

    // OnComboChange and OnComboObjectChange for the selection now.
    void FireComboChange();
    void DoChange();

    TEditorWrapper m_wrapper;
    bool m_workMode = true;
};

} // namespace grid
