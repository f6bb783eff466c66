#pragma once
// The builders of the main window's controls, shared by the panels' build
// code: each makes one control with its name, place and stored caption
// (the shown captions come from the UI text table later), in the window's
// look.

#include "app/WindowLook.h"
#include "controls/button/FxButton.h"
#include "controls/tabs/SleekTabs.h"
#include "grid/core/ExtColumnGrid.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"

#include <QStringList>

#include <array>
#include <vector>

namespace build {

using namespace platform;
using sleektabs::TSleekTabs;
using grid::TExtColumnGrid;
using grid::TGridColumnItem;

constexpr int Button_Height = 28;

// Any control: name and bounds.
template <class T> T *Make(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *control = new T(parent);
    control->SetName(QString::fromLatin1(name));
    control->SetBounds(x, y, w, h);
    return control;
}

TLabel *MakeLabel(QWidget *parent, const char *name, const QString &caption, int x, int y);
TEdit *MakeEdit(QWidget *parent, const char *name, int x, int y, int w);
TCheckBox *MakeCheck(QWidget *parent, const char *name, const QString &caption, int x, int y, int w);
TRadioButton *MakeRadio(QWidget *parent, const char *name, const QString &caption, int x, int y, int w);
// A push button in the window's button look, Button_Height high.
TFxButton *MakeButton(QWidget *parent, const char *name, const QString &caption, int x, int y, int w);
// A drop-down list of fixed items, the first one chosen.
TComboBox *MakeList(QWidget *parent, const char *name, const QStringList &items, int x, int y, int w);
// A borderless panel aligned to an edge (size: its width or height) or
// filling the rest (alClient, size unused).
TPanel *MakeAligned(QWidget *parent, const char *name, TAlign align, int size, TColor color = clWhite);
// A tab strip at the top of parent with the settings the window's eight
// strips share and the stored tabs, the first one active.
TSleekTabs *MakeTabs(QWidget *parent, const char *name, const QStringList &stored);

// A grid with one header row, one empty data row and the given columns:
// header, width, and for drop-down lists their items.
struct ColumnDef {
    const char *header;
    int width;
    QStringList items; // empty: free text
};
TExtColumnGrid *MakeGrid(QWidget *parent, const char *name, int x, int y, int w, int h,
                         const std::vector<ColumnDef> &columns);
// The columns of the four event tables and of the two user lists.
std::vector<ColumnDef> EventColumns();
std::vector<ColumnDef> UserColumns();

// Places four octet boxes side by side with the dot labels between them
// (named dotPrefix1..3).
void AddressBoxes(QWidget *parent, std::array<TEdit *, 4> boxes, const char *dotPrefix, int x, int y);

// A work panel: its title bar, and under it a scroll box whose client holds
// the panel's controls (returned in client), so that a window smaller than
// the panel's contents can still reach every control.
TPanel *MakeWorkPanel(QWidget *form, const char *name, const char *titleName, const QString &title, TLabel *&titleLabel,
                      TPanel *&client);

} // namespace build
