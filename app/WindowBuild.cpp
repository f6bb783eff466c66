/*
 * Builds the main window's controls. Each builder creates one child of parent, names it, places
 * it, and applies the fixed height and look the window uses. Most builders go through the Make
 * template, which sets the name and bounds in one step. MakeGrid turns a list of ColumnDef
 * entries, such as those from EventColumns and UserColumns, into grid columns. MakeWorkPanel
 * combines MakeAligned, MakeLabel and a scroll box into a hidden panel and returns its title label
 * and client area through its reference parameters.
 */
#include "app/WindowBuild.h"

#include "app/ButtonLook.h"

namespace build {

TLabel *MakeLabel(QWidget *parent, const char *name, const QString &caption, int x, int y)
{
    // Only the position is set here; the label's size is not set by this code.
    auto *label = new TLabel(parent);
    label->SetName(QString::fromLatin1(name));
    label->SetLeft(x);
    label->SetTop(y);
    label->SetCaption(caption);
    return label;
}

TEdit *MakeEdit(QWidget *parent, const char *name, int x, int y, int w)
{
    // Edits are 21 pixels high, the same height AddressBoxes gives each octet box.
    return Make<TEdit>(parent, name, x, y, w, 21);
}

TCheckBox *MakeCheck(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    // Check boxes and radio buttons share a height of 19 pixels.
    auto *box = Make<TCheckBox>(parent, name, x, y, w, 19);
    box->SetCaption(caption);
    return box;
}

TRadioButton *MakeRadio(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *radio = Make<TRadioButton>(parent, name, x, y, w, 19);
    radio->SetCaption(caption);
    return radio;
}

TFxButton *MakeButton(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *button = Make<TFxButton>(parent, name, x, y, w, Button_Height);
    Apply_Button_Look(button);
    button->SetCaption(caption);
    return button;
}

TComboBox *MakeList(QWidget *parent, const char *name, const QStringList &items, int x, int y, int w)
{
    auto *combo = Make<TComboBox>(parent, name, x, y, w, 22);
    // The drop-down-list style lets the user pick only from the given items, not type free text.
    combo->SetStyle(csDropDownList);
    combo->SetItems(items);
    // With no items the combo is left with no item chosen; otherwise the first item is chosen.
    if (!items.isEmpty())
        combo->SetItemIndex(0);
    return combo;
}

TPanel *MakeAligned(QWidget *parent, const char *name, TAlign align, int size, TColor color)
{
    auto *panel = new TPanel(parent);
    panel->SetName(QString::fromLatin1(name));
    panel->SetBevelOuter(bvNone);
    // Only left and right alignment use size as a width; top, bottom and client alignment store it
    // as the height. The size is set before SetAlign so the alignment starts from it.
    if (align == alLeft || align == alRight)
        panel->SetWidth(size);
    else
        panel->SetHeight(size);
    panel->SetColor(color);
    panel->SetAlign(align);
    return panel;
}

// The settings the window's eight strips share: fixed 180-pixel tabs that
// overlap by 15, tabs on top, no add or close buttons, no tab dragging, no
// built-in menu (its New, Delete and Pin items would break the mapping of
// tabs to channels and pages), scroll buttons on the right beside the tabs,
// and the window's tab fonts and colours.
static void ConfigureTabs(TSleekTabs &tabs)
{
    using namespace sleektabs;
    // All option changes are bracketed by BeginUpdate and EndUpdate so the strip applies them
    // together at EndUpdate.
    tabs.BeginUpdate();
    TOptions *options = tabs.Options();
    TSleekTabsOptions *shape = options->Display()->Tabs();
    // Equal minimum and maximum widths, together with content sizing turned off, fix every tab at
    // 180 pixels.
    shape->SetMinWidth(180);
    shape->SetMaxWidth(180);
    shape->SetTabWidthFromContent(false);
    shape->SetTabOverlap(15);
    shape->SetOrientation(toTop);
    options->Display()->AddButton()->SetVisibility(avNone);
    options->Display()->CloseButton()->SetVisibility(bvNever);
    options->DragDrop()->SetDragType(dtNone);
    // The scroll buttons stand beside the tabs, never over a tab's label.
    options->Display()->TabContainer()->SetOverlayButtons(false);
    // A tab cut off at an end of the row shows its shape but no caption:
    // the shape says there is more to scroll to, half a letter against the
    // arrows only looks broken.
    TSleekTabs *strip = &tabs;
    // The handler captures a pointer to the strip itself so it can read the current tab container
    // rectangle at draw time.
    tabs.OnBeforeDrawItem = [strip](TObject *, platform::TGPGraphics *, TRect item, TSleekTabItemType type, int,
                                    bool &handled) {
        const TRect &room = strip->TabContainerRect();
        // Setting handled to true skips the default drawing, and only text items are tested, so a
        // clipped tab still draws its shape. Example: with a container from 0 to 500, a tab from
        // 420 to 600 has Right 600 > 500, so its caption is skipped.
        handled = type == itTabText && (item.Left < room.Left || item.Right > room.Right);
    };
    TSleekTabsScrollOptions *scrolling = options->Scrolling();
    scrolling->SetEnabled(true);
    scrolling->SetScrollButtons(csbRight);
    scrolling->SetScrollStep(20);
    scrolling->SetMouseWheelScroll(true);
    TSleekTabsBehaviourOptions *behaviour = options->Behaviour();
    behaviour->SetUseBuiltInPopupMenu(false);
    behaviour->SetTabRightClickSelect(true);
    behaviour->SetActivateNewTab(true);
    behaviour->SetBackgroundDragMovesForm(true);
    behaviour->SetBackgroundDblClickMaximiseRestoreForm(true);
    TSleekTabsAnimationOptions *animation = options->Animation();
    animation->SetDefaultMovementAnimationTimeMS(100);
    animation->SetDefaultStyleAnimationTimeMS(300);
    animation->SetDefaultMovementEaseType(ttLinearTween);
    animation->SetDefaultStyleEaseType(ttLinearTween);
    animation->SetAnimationTimerInterval(15);

    TSleekTabsLookAndFeelTab *look = tabs.LookAndFeel()->Tabs();
    // The active tab draws with the default font (its UseDefaultFont is on).
    look->DefaultFont()->SetName(Window_Font_Name);
    look->DefaultFont()->SetSize(10);
    look->DefaultFont()->SetColor(sleektabs::clBlack);
    // Inactive and hot tabs share one grey 10-point font; only the active tab is black on a white
    // fill.
    for (TSleekTabsLookAndFeelStyleProperties *state : {look->NotActive(), look->Hot()}) {
        state->Font()->SetName(Window_Font_Name);
        state->Font()->SetSize(10);
        state->Font()->SetColor(sleektabs::clGray);
    }
    look->Active()->Font()->SetName(Window_Font_Name);
    look->Active()->Font()->SetSize(10);
    look->Active()->Font()->SetColor(sleektabs::clBlack);
    look->Active()->Style()->SetStartColor(sleektabs::clWhite);
    look->Active()->Style()->SetStopColor(sleektabs::clWhite);
    tabs.EndUpdate();
}

TSleekTabs *MakeTabs(QWidget *parent, const char *name, const QStringList &stored)
{
    auto *tabs = new TSleekTabs(parent);
    tabs->SetName(QString::fromLatin1(name));
    tabs->SetHeight(30);
    tabs->SetAlign(alTop);
    ConfigureTabs(*tabs);
    // Tabs are added in the order of stored, one per caption. An empty list leaves the strip with
    // no tabs and no active index set.
    for (const QString &caption : stored)
        tabs->Tabs().Add()->SetCaption(caption);
    if (tabs->Tabs().Count() > 0)
        tabs->SetActiveTabIndex(0);
    return tabs;
}

TExtColumnGrid *MakeGrid(QWidget *parent, const char *name, int x, int y, int w, int h,
                         const std::vector<ColumnDef> &columns)
{
    auto *grid = Make<grid::TExtColumnGrid>(parent, name, x, y, w, h);
    // Flat, one header row of 22 pixels, no fixed column, both scroll bars,
    // cells edited in place.
    grid->SetFlat(true);
    grid->SetFixedCols(0);
    grid->SetFixedRows(1);
    grid->SetCol(0);
    // The column count comes from columns, so Columns().Items(i) below can reach every definition.
    grid->SetColCount(static_cast<int>(columns.size()));
    // With one fixed row, two rows means one header row and one empty data row.
    grid->SetRowCount(2);
    grid->SetScrollBars(ssBoth);
    TGridOptions options = grid->Options();
    options.Include(goEditing);
    grid->SetOptions(options);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const ColumnDef &def = columns[static_cast<std::size_t>(i)];
        TGridColumnItem *column = grid->Columns().Items(i);
        column->SetWidth(def.width);
        // An empty item list gives a plain text editor; otherwise the column edits through a combo
        // list of those items.
        column->SetEditor(def.items.isEmpty() ? grid::edNormal : grid::edComboList);
        column->SetComboItems(def.items);
        column->SetReadOnly(false);
        // Headers are read as UTF-8, unlike control names, which are read as Latin-1.
        column->SetHeader(QString::fromUtf8(def.header));
    }
    grid->SetFixedRowHeight(22);
    return grid;
}

std::vector<ColumnDef> EventColumns()
{
    // Only the Event column is a drop-down list, and its one choice is "Send SMS".
    return {{"Event", 150, {QStringLiteral("Send SMS")}},
            {"SMS / E-Mail Message", 200, {}},
            {"Number / Address", 150, {}},
            {"Description", 120, {}}};
}

std::vector<ColumnDef> UserColumns()
{
    // The Profile column offers seven fixed choices, the first of which is "No Profile".
    return {{"Phone Number", 200, {}},
            {"Profile", 120,
             {QStringLiteral("No Profile"), QStringLiteral("Weekly 1"), QStringLiteral("Weekly 2"),
              QStringLiteral("Weekly 3"), QStringLiteral("Daily 1"), QStringLiteral("Daily 2"),
              QStringLiteral("Daily 3")}},
            {"Description", 140, {}}};
}

void AddressBoxes(QWidget *parent, std::array<TEdit *, 4> boxes, const char *dotPrefix, int x, int y)
{
    for (int i = 0; i < 4; ++i) {
        // Boxes start 50 pixels apart and are 40 wide. Example: with x = 10, the boxes sit at 10,
        // 60, 110 and 160, and the dots at 53, 103 and 153, four pixels below y.
        boxes[static_cast<std::size_t>(i)]->SetBounds(x + i * 50, y, 40, 21);
        if (i < 3)
            MakeLabel(parent, QStringLiteral("%1%2").arg(QLatin1String(dotPrefix)).arg(i + 1).toLatin1().constData(),
                      QStringLiteral("."), x + i * 50 + 43, y + 4);
    }
}

TPanel *MakeWorkPanel(QWidget *form, const char *name, const char *titleName, const QString &title, TLabel *&titleLabel,
                      TPanel *&client)
{
    auto *panel = new TPanel(form);
    panel->SetName(QString::fromLatin1(name));
    panel->SetColor(clWhite);
    panel->SetAlign(alClient);
    // The panel starts hidden; the caller decides when to show it.
    panel->SetVisible(false);
    // The title bar takes the panel's name plus "_TitleBar" and is 22 pixels high in the band
    // colour.
    TPanel *bar = MakeAligned(panel, (QByteArray(name) + "_TitleBar").constData(), alTop, 22, Band_Color);
    titleLabel = MakeLabel(bar, titleName, title, 8, 3);
    titleLabel->SetFont(TFont(Window_Font_Name, 10, fsBold, clWhite));
    auto *box = new TScrollBox(panel);
    box->SetName(QString::fromLatin1(name) + QStringLiteral("_Scroll"));
    box->SetColor(clWhite);
    box->SetAlign(alClient);
    // The scroll box's client panel is returned to the caller, who places the work panel's
    // controls on it.
    client = box->Client();
    client->SetName(QString::fromLatin1(name) + QStringLiteral("_Client"));
    client->SetColor(clWhite);
    return panel;
}


} // namespace build
