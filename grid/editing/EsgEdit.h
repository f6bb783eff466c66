#pragma once
// The edit-with-button controls.
//
// TExtSpeedButton: the button face: in plain colours when its button
// control has ButtonColor set (hot and down colours while the pointer is
// over it or it is pressed; it is flat then), else the speed button's
// face; the caption centred on it, moved a pixel right and down while
// pressed.
//
// TEsgEditButton: a small control holding one TExtSpeedButton that fills
// it. A left-button release on the button fires OnClick, then gives the
// focus to FocusControl.
//
// TEsgEditBtn: an edit with a TEsgEditButton at its right edge. The button
// (or F4 without Ctrl or Alt) runs ButtonClick, which fires OnClickBtn.
// Without EditorEnabled nothing can be typed, pasted or cut.
//
// TEsgUnitEditBtn: the same with a unit shown right of the number
// (UnitID), chosen from Units in a menu under the button that ButtonClick
// opens; choosing another unit fires OnUnitChanged. TextAndUnit reads the
// number followed by the unit, and writing it splits off the first unit
// that ends it (EditBtnRules.h); a text ending in no unit changes nothing.

#include "grid/editing/ButtonColors.h"

#include "platform/controls/Buttons.h"
#include "platform/controls/MaskEdit.h"

#include <QPointer>
#include <QStringList>

#include <functional>

namespace grid {

class TEsgEditButton;

class TExtSpeedButton : public platform::TSpeedButton {
public:
    explicit TExtSpeedButton(QWidget *parent = nullptr);

    bool IsWinXP() const { return m_isWinXP; }
    void SetIsWinXP(bool value) { m_isWinXP = value; }
    bool Hot() const { return m_hot; }

protected:
    void MouseEnter() override;
    void MouseLeave() override;
    void Paint() override;

private:
    TEsgEditButton *Owner() const;
    // With IsWinXP and the desktop's theme: the theme's push button, then
    // the caption; false when no theme draws it.
    bool PaintThemed(platform::TCanvas &canvas);
    bool m_isWinXP = false;
    bool m_hot = false;
};

class TEsgEditButton : public platform::TCustomControl, public TButtonColors {
public:
    explicit TEsgEditButton(QWidget *parent = nullptr);

    TExtSpeedButton *Button() const { return m_button; }
    QWidget *FocusControl() const { return m_focusControl; }
    void SetFocusControl(QWidget *value) { m_focusControl = value; }
    bool Flat() const { return m_button->Flat(); }
    void SetFlat(bool value) { m_button->SetFlat(value); }
    QString ButtonCaption() const { return m_button->Caption(); }
    void SetButtonCaption(const QString &value) { m_button->SetCaption(value); }

protected:
    void Resize() override;

private:
    void Released(platform::TMouseButton button, int x, int y);

    TExtSpeedButton *m_button;
    QPointer<QWidget> m_focusControl;
};

class TEsgEditBtn : public platform::TCustomMaskEdit {
public:
    explicit TEsgEditBtn(QWidget *parent = nullptr);

    TEsgEditButton *Button() const { return m_button; }
    bool EditorEnabled() const { return m_editorEnabled; }
    void SetEditorEnabled(bool value) { m_editorEnabled = value; }
    bool RightAlign() const { return m_rightAlign; }
    void SetRightAlign(bool value);
    int ButtonWidth() const { return m_button->width(); }
    void SetButtonWidth(int value);
    bool IsWinXP() const { return m_button->Button()->IsWinXP(); }
    void SetIsWinXP(bool value) { m_button->Button()->SetIsWinXP(value); }
    QString ButtonCaption() const { return m_button->ButtonCaption(); }
    void SetButtonCaption(const QString &value) { m_button->SetButtonCaption(value); }
    // The lowest height the edit takes: the font's line height plus a
    // quarter of the smaller of it and the program font's.
    int MinHeight() const;

    virtual void ButtonClick(platform::TObject *sender);

    platform::TNotifyEvent OnClickBtn;

protected:
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void WMChar(QChar &ch) override;
    void Resize() override;
    void FontChanged() override;
    void CutToClipboard() override;
    void PasteFromClipboard() override;
    // Room kept free right of the text for a unit.
    void SetUnitSize(int value);
    int UnitSize() const { return m_unitSize; }
    void LayoutButton();

private:
    TEsgEditButton *m_button;
    bool m_editorEnabled = true;
    bool m_rightAlign = false;
    int m_unitSize = 0;
};

using TUnitChangeEvent = std::function<void(platform::TObject *Sender, const QString &NewUnit)>;

class TEsgUnitEditBtn : public TEsgEditBtn {
public:
    explicit TEsgUnitEditBtn(QWidget *parent = nullptr);

    QString UnitID() const { return m_unitID; }
    void SetUnitID(const QString &value);
    QStringList Units() const { return m_units; }
    void SetUnits(const QStringList &value) { m_units = value; }
    int UnitSpace() const { return UnitSize(); }
    void SetUnitSpace(int value) { SetUnitSize(value); }
    QString TextAndUnit() const { return Text() + m_unitID; }
    void SetTextAndUnit(const QString &value);

    // OnClickBtn, then the unit menu under the button.
    void ButtonClick(platform::TObject *sender) override;
    // A unit chosen from the menu (Index from 0); out of range: nothing.
    void UnitChosen(int index);

    TUnitChangeEvent OnUnitChanged;

protected:
    void Paint() override;

private:
    QString m_unitID;
    QStringList m_units;
};

} // namespace grid
