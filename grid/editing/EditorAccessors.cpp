#include "grid/editing/EditorAccessors.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditDispatch.h"
#include "grid/editing/ExtRichEdit.h"
#include "grid/editing/GridCheckBox.h"
#include "grid/editing/GridDatePicker.h"
#include "grid/editing/GridEditBtn.h"
#include "grid/editing/GridSpin.h"

namespace grid {

QWidget *GridEditor(const TExtStringGrid &grid, TEditorFamily family, bool make)
{
    auto *dispatch = dynamic_cast<TGridEditDispatch *>(&grid.EditingPart());
    return dispatch ? dispatch->Editor(family, make) : nullptr;
}

namespace {

// Every special editor starts hidden and disabled; the dispatch enables
// it when it shows it over a cell.
template <class T> T *Hidden(T *control)
{
    control->hide();
    control->setEnabled(false);
    return control;
}

QWidget *MakeCheckBox(TExtStringGrid &grid, TEditSession &session)
{
    return Hidden(new TGridCheckBox(&grid, session));
}

QWidget *MakeButton(TExtStringGrid &grid, TEditSession &session)
{
    return Hidden(new TGridButton(&grid, session));
}

QWidget *MakeInplaceRichEdit(TExtStringGrid &grid, TEditSession &)
{
    auto *edit = new TExtRichEdit(&grid);
    edit->OnSelectionChange = [&grid](platform::TObject *) {
        if (grid.OnRichEditSelectionChange)
            grid.OnRichEditSelectionChange(&grid);
    };
    return Hidden(edit);
}

// The conversion buffer is never shown: no size, no frame, and the mouse
// passes through it.
QWidget *MakeRichBuffer(TExtStringGrid &grid, TEditSession &)
{
    auto *edit = new TExtRichEdit(&grid);
    edit->setGeometry(0, 0, 0, 0);
    edit->setAttribute(Qt::WA_TransparentForMouseEvents);
    return Hidden(edit);
}

// Borderless; the grid's XP look passed on.
QWidget *MakeSpin(TExtStringGrid &grid, TEditSession &session)
{
    auto *spin = Hidden(new TGridSpin(&grid, session));
    spin->setFrame(false);
    spin->SetIsWinXP(grid.IsWinXP());
    return spin;
}

// Borderless, "..." on its button, the grid's XP look passed on.
QWidget *MakeEditBtn(TExtStringGrid &grid, TEditSession &session)
{
    auto *edit = Hidden(new TGridEditBtn(&grid, session));
    edit->setFrame(false);
    edit->SetButtonCaption(QStringLiteral("..."));
    edit->SetIsWinXP(grid.IsWinXP());
    return edit;
}

QWidget *MakeUnitEditBtn(TExtStringGrid &grid, TEditSession &session)
{
    auto *edit = Hidden(new TGridUnitEditBtn(&grid, session));
    edit->setFrame(false);
    return edit;
}

QWidget *MakeDatePicker(TExtStringGrid &grid, TEditSession &session)
{
    auto *picker = Hidden(new TGridDatePicker(&grid, session));
    BindDatePickerHandlers(grid, session, *picker);
    return picker;
}

// Its fields advance as they are typed.
QWidget *MakeDateTimePicker(TExtStringGrid &grid, TEditSession &session)
{
    auto *picker = Hidden(new TGridDateTimePicker(&grid, session));
    picker->SetAutoTab(true);
    BindDateTimePickerHandlers(grid, session, *picker);
    // The picker's own height: a cell raises it, never lowers it.
    picker->resize(186, 21);
    return picker;
}

} // namespace

void RegisterSpecialEditors(TEditorFactory &factory)
{
    factory.Register({edSpinEdit, edFloatSpinEdit, edTimeSpinEdit, edDateSpinEdit}, efSpin, MakeSpin);
    factory.Register({edEditBtn, edNumericEditBtn, edFloatEditBtn, edMaskEditBtn}, efEditBtn, MakeEditBtn);
    factory.Register({edUnitEditBtn, edNumericUnitEditBtn, edFloatUnitEditBtn}, efUnitEditBtn, MakeUnitEditBtn);
    factory.Register({edCheckBox}, efCheckBox, MakeCheckBox);
    factory.Register({edButton}, efButton, MakeButton);
    // The date kinds need nothing of the system: they are always there.
    factory.Register({edDateEdit, edDateEditUpDown, edTimeEdit}, efDatePicker, MakeDatePicker);
    factory.Register({edDateTimeEdit}, efDateTimePicker, MakeDateTimePicker);
    factory.Register({edRichEdit}, efRichEdit, MakeInplaceRichEdit);
    factory.Register({}, efRichBuffer, MakeRichBuffer);
}

// ---- the grid's accessors

TGridCheckBox *TExtStringGrid::EditCheck() const { return GridEditorAs<TGridCheckBox>(*this, efCheckBox); }

TGridSpin *TExtStringGrid::SpinEdit() const { return GridEditorAs<TGridSpin>(*this, efSpin); }

TGridEditBtn *TExtStringGrid::BtnEdit() const { return GridEditorAs<TGridEditBtn>(*this, efEditBtn); }

TGridUnitEditBtn *TExtStringGrid::BtnUnitEdit() const
{
    return GridEditorAs<TGridUnitEditBtn>(*this, efUnitEditBtn);
}

TGridDatePicker *TExtStringGrid::DateTimePicker() const
{
    return GridEditorAs<TGridDatePicker>(*this, efDatePicker);
}

TGridDateTimePicker *TExtStringGrid::DateAndTimePicker() const
{
    return GridEditorAs<TGridDateTimePicker>(*this, efDateTimePicker);
}

TGridButton *TExtStringGrid::Btn() const { return GridEditorAs<TGridButton>(*this, efButton); }

TExtRichEdit *TExtStringGrid::InplaceRichEdit() const { return GridEditorAs<TExtRichEdit>(*this, efRichEdit); }

TExtRichEdit *TExtStringGrid::RichEdit() const { return GridEditorAs<TExtRichEdit>(*this, efRichBuffer); }

// ---- a column's spin values

void TGridEditDispatch::SetSpinEditorValues(int minValue, int maxValue, int step)
{
    m_columnSpin = TSpinValues{minValue, maxValue, step};
    // A grid that never edits a spin cell makes no spin editor for them.
    LoadColumnSpin(Editor(efSpin, false));
}

void TGridEditDispatch::LoadColumnSpin(QWidget *control) const
{
    auto *spin = dynamic_cast<TGridSpin *>(control);
    if (!spin || !m_columnSpin)
        return;
    spin->SetMinValue(m_columnSpin->Min);
    spin->SetMaxValue(m_columnSpin->Max);
    spin->SetIncrement(m_columnSpin->Step);
}

} // namespace grid
