// The grid drop-down on a shown form with the grid's standard services:
// typing in the closed edit, lookup and narrowing down in the open list,
// the row-to-item mapping through sorting and filtering, the stepping keys,
// the popup's height, editable lists, grid mode, the styles and screenshots.

#include "grid/dropdown/ExtCustomGridDropDown.h"
#include "grid/suite/StandardServices.h"

#include "tests/grid/dropdown/ItemPickerFixture.h"

using namespace itempickertest;
using namespace grid::griddropdown;

namespace {

// The grid takes its services when it is made: they are installed before
// any fixture makes a drop-down.
const bool kServicesInstalled = [] {
    grid::InstallStandardGridServices();
    return true;
}();

class GridDropDownFixture : public ItemPickerFixture<TCustomExtGridDropDown> {
public:
    explicit GridDropDownFixture(const QStringList &names = {QStringLiteral("Alpha"), QStringLiteral("Beta"),
                                                             QStringLiteral("Alphabet")})
    {
        EXPECT_TRUE(kServicesInstalled);
        TDropDownColumn *name = picker->Columns().Add();
        name->SetHeader(QStringLiteral("Name"));
        TDropDownColumn *code = picker->Columns().Add();
        code->SetHeader(QStringLiteral("Code"));
        code->SetWidth(60);
        Fill(names);
    }
    void Fill(const QStringList &names)
    {
        picker->BeginUpdate();
        picker->Items().Clear();
        for (int i = 0; i < names.size(); ++i)
            picker->Items().Add()->SetText({names.at(i), QString::number(100 + i)});
        picker->EndUpdate();
    }
    TExtColGrid &List() { return *picker->GetGrid(); }
    void OpenPopup()
    {
        picker->ShowDropDown();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Open());
    }
    void ListType(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(picker->GetGrid(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    void ListKey(Qt::Key key)
    {
        QTest::keyClick(picker->GetGrid(), key);
        QCoreApplication::processEvents();
    }
    void ClickList(QPoint at)
    {
        QTest::mouseClick(picker->GetGrid()->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // The middle of the points the list maps to the cell (the list's own
    // hit test decides, as it does for the user).
    QPoint CellCentre(int col, int row)
    {
        int left = -1, right = -1, top = -1, bottom = -1;
        QWidget *viewport = List().viewport();
        for (int y = 0; y < viewport->height(); ++y)
            for (int x = 0; x < viewport->width(); x += 2) {
                int c = -1;
                int r = -1;
                List().MouseToCell(x, y, c, r);
                if (c != col || r != row)
                    continue;
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
                top = top < 0 ? y : std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_GE(left, 0) << "cell " << col << "," << row << " not in view";
        return QPoint((left + right) / 2, (top + bottom) / 2);
    }
    // The lookup cells of the rows the list shows.
    QStringList Shown()
    {
        QStringList out;
        for (int row = List().FixedRows(); row < List().RowCount(); ++row)
            out << List().Cells(0, row);
        return out;
    }
};

QStringList Numbered(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')));
    return names;
}

} // namespace

TEST(GridDropDown, TypingInTheClosedEditCompletesAndLooksUp)
{
    GridDropDownFixture f;
    TCustomExtGridDropDown &p = *f.picker;
    QWindow *w = f.form->windowHandle();
    QTest::keyPress(w, 'a');
    EXPECT_EQ(p.Text(), QStringLiteral("Alpha")) << "the search of the character replaces the completion";
    EXPECT_EQ(p.selectedText(), QStringLiteral("lpha"));
    EXPECT_EQ(p.ItemIndex(), 0);
    QTest::keyRelease(w, 'a');
    EXPECT_EQ(p.Text(), QStringLiteral("Alpha"));
    EXPECT_EQ(p.selectedText(), QStringLiteral("lpha"));
    EXPECT_FALSE(f.Open());
    // A character no entry continues cuts the text at the caret.
    p.SetText(QStringLiteral("Be"));
    p.setCursorPosition(2);
    f.Type(QStringLiteral("q"));
    EXPECT_EQ(p.Text(), QStringLiteral("Beq"));
    EXPECT_EQ(p.cursorPosition(), 3);
}

TEST(GridDropDown, TheOpenListLooksUpPerStyle)
{
    struct Case {
        TDropDownStyle style;
        const char *entryAfterX;
        int rowAfterX;
    };
    // The list style restarts (and here clears) the collected characters;
    // the edit style keeps them and the highlight stays.
    const Case cases[] = {{dsDropDownList, "", 2}, {dsDropDown, "bex", 2}};
    for (const Case &c : cases) {
        GridDropDownFixture f;
        TCustomExtGridDropDown &p = *f.picker;
        p.SetStyle(c.style);
        f.OpenPopup();
        f.ListType(QStringLiteral("be"));
        EXPECT_EQ(p.ItemIndex(), 1) << c.style;
        EXPECT_EQ(p.Text(), QStringLiteral("Beta")) << c.style;
        EXPECT_EQ(f.List().Row(), 2) << c.style;
        f.ListType(QStringLiteral("x"));
        EXPECT_EQ(p.LookupEntry(), QString::fromLatin1(c.entryAfterX)) << c.style;
        EXPECT_EQ(f.List().Row(), c.rowAfterX) << c.style;
        EXPECT_EQ(p.ItemIndex(), 1) << c.style;
        EXPECT_TRUE(f.Open());
    }
}

TEST(GridDropDown, NarrowDownFiltersTheListAndBackspaceRestoresIt)
{
    GridDropDownFixture f({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Alphabet"),
                           QStringLiteral("Graph"), QStringLiteral("Delta")});
    TCustomExtGridDropDown &p = *f.picker;
    p.SetLookupMethod(lmNarrowDown);
    f.OpenPopup();
    f.ListType(QStringLiteral("ph"));
    EXPECT_EQ(f.Shown(), (QStringList{"Alpha", "Alphabet", "Graph"}));
    EXPECT_EQ(p.Text(), QStringLiteral("Alpha")) << "the first remaining row's text";
    // A pick takes the item stored with the row, not the row number.
    f.ClickList(f.CellCentre(0, 3));
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 3);
    EXPECT_EQ(p.Text(), QStringLiteral("Graph"));

    // Reopened, the items are loaded whole again, once each.
    f.OpenPopup();
    EXPECT_EQ(f.Shown(), (QStringList{"Alpha", "Beta", "Alphabet", "Graph", "Delta"}));
    f.ListType(QStringLiteral("ph"));
    EXPECT_EQ(f.Shown().size(), 3);
    for (int i = 0; i < 2; ++i) {
        p.deselect();
        f.ListKey(Qt::Key_Backspace);
    }
    EXPECT_EQ(p.LookupEntry(), QString());
    EXPECT_EQ(f.Shown().size(), 5) << "back to empty shows every row";
}

TEST(GridDropDown, AHeaderSortKeepsTheChosenRowAndPicksTakeTheStoredItem)
{
    GridDropDownFixture f({QStringLiteral("Delta"), QStringLiteral("Beta"), QStringLiteral("Alpha"),
                           QStringLiteral("Gamma")});
    TCustomExtGridDropDown &p = *f.picker;
    p.SetSorting(gsSingleColumn);
    p.SetItemIndex(1);
    f.OpenPopup();
    ASSERT_EQ(f.List().Row(), 2);
    f.ClickList(f.CellCentre(0, 0));
    ASSERT_EQ(f.Shown(), (QStringList{"Alpha", "Beta", "Delta", "Gamma"})) << "sorted by the header click";
    EXPECT_EQ(f.List().Row(), 2) << "Beta's row is current after the sort";
    EXPECT_TRUE(f.Open());
    EXPECT_EQ(p.ItemIndexToRow(0), 3);
    EXPECT_EQ(p.RowToItemIndex(1), 2);
    EXPECT_EQ(p.ItemIndexToRow(7), -1) << "no row holds it";
    // Up to the first row (Alpha, item 2), then Enter picks.
    f.ListKey(Qt::Key_Up);
    f.ListKey(Qt::Key_Return);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 2);
    EXPECT_EQ(p.Text(), QStringLiteral("Alpha"));
    EXPECT_EQ(f.Selects, 1);
}

TEST(GridDropDown, SteppingKeysAndPages)
{
    GridDropDownFixture f(Numbered(100));
    TCustomExtGridDropDown &p = *f.picker;
    struct Case {
        int start;
        void (TCustomExtGridDropDown::*step)();
        int expected;
    };
    const Case cases[] = {
        {95, &TCustomExtGridDropDown::SelectNextPage, 99},  {5, &TCustomExtGridDropDown::SelectPreviousPage, 0},
        {-1, &TCustomExtGridDropDown::SelectNextPage, 0},   {-1, &TCustomExtGridDropDown::SelectPreviousPage, 0},
        {99, &TCustomExtGridDropDown::SelectNext, 99},      {50, &TCustomExtGridDropDown::SelectLast, 99},
    };
    for (const Case &c : cases) {
        p.SetItemIndex(c.start);
        (p.*c.step)();
        EXPECT_EQ(p.ItemIndex(), c.expected) << "from " << c.start;
    }
    struct KeyCase {
        TDropDownStyle style;
        Qt::Key key;
        int expected;
    };
    // Home and End move only in the list style.
    const KeyCase keys[] = {
        {dsDropDown, Qt::Key_Down, 11}, {dsDropDown, Qt::Key_PageUp, 0},  {dsDropDown, Qt::Key_Home, 10},
        {dsDropDown, Qt::Key_End, 10},  {dsDropDownList, Qt::Key_Home, 0}, {dsDropDownList, Qt::Key_End, 99},
    };
    for (const KeyCase &k : keys) {
        p.SetStyle(k.style);
        p.SetItemIndex(10);
        f.Key(k.key);
        EXPECT_EQ(p.ItemIndex(), k.expected) << "key " << k.key << " style " << k.style;
    }
}

TEST(GridDropDown, PopupHeightCancelAndWheel)
{
    for (const QStringList &names : {Numbered(30), Numbered(3)}) {
        GridDropDownFixture f(names);
        TCustomExtGridDropDown &p = *f.picker;
        p.SetItemIndex(2);
        f.OpenPopup();
        EXPECT_EQ(p.DropDownForm()->height(), 185) << names.size() << " items";
        f.ListKey(Qt::Key_Down);
        EXPECT_EQ(p.ItemIndex(), 3 % names.size() == 0 ? 2 : 3) << "the keys move the entry at once";
        f.ListKey(Qt::Key_Escape);
        EXPECT_FALSE(f.Open());
        EXPECT_EQ(p.ItemIndex(), 2);
        EXPECT_EQ(p.Text(), names.at(2));
    }
    // The row height is kept at 1 or more.
    GridDropDownFixture f;
    f.picker->SetDropDownRowHeight(0);
    EXPECT_EQ(f.picker->DropDownRowHeight(), 1);
}

TEST(GridDropDown, EditableListsStayOpenOnAClick)
{
    GridDropDownFixture f;
    TCustomExtGridDropDown &p = *f.picker;
    p.SetGridEditable(true);
    f.OpenPopup();
    f.ClickList(f.CellCentre(1, 2));
    EXPECT_TRUE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 1);
}

TEST(GridDropDown, ItemsModeWithoutItemsKeepsTheHeaderRow)
{
    GridDropDownFixture f{QStringList()};
    f.OpenPopup();
    EXPECT_EQ(f.List().RowCount(), 1);
    EXPECT_EQ(f.List().FixedRows(), 1);
    EXPECT_EQ(f.List().Cells(1, 0), QStringLiteral("Code"));
}

TEST(GridDropDown, GridModeLooksUpTheListCells)
{
    GridDropDownFixture f{QStringList()};
    TCustomExtGridDropDown &p = *f.picker;
    p.SetUseItems(false);
    TExtColGrid &list = f.List();
    list.SetColCount(2);
    list.SetRowCount(4);
    const char *names[] = {"Oak", "Elm", "Ash"};
    for (int i = 0; i < 3; ++i)
        list.SetCells(0, i + 1, QString::fromLatin1(names[i]));
    struct Case {
        const char *text;
        bool caseSensitive;
        bool found;
        int row;
        const char *foundText;
    };
    const Case cases[] = {
        {"e", false, true, 2, "Elm"}, {"AS", false, true, 3, "Ash"}, {"as", true, false, -1, ""},
        {"", false, false, -1, ""},   {"x", false, false, -1, ""},
    };
    for (const Case &c : cases) {
        p.SetCaseSensitive(c.caseSensitive);
        QString found;
        int row = 0;
        EXPECT_EQ(p.LookupItem(QString::fromLatin1(c.text), found, row), c.found) << c.text;
        EXPECT_EQ(row, c.row) << c.text;
        EXPECT_EQ(found, QString::fromLatin1(c.foundText)) << c.text;
    }
    EXPECT_EQ(p.EntryCount(), 3);
    p.SetItemIndex(1);
    EXPECT_EQ(p.Text(), QStringLiteral("Elm"));
}

TEST(GridDropDown, StylesSetHeaderAndLineColours)
{
    GridDropDownFixture f;
    TCustomExtGridDropDown &p = *f.picker;
    EXPECT_EQ(p.LineColor(), TColor(0xF1EDEB));
    EXPECT_EQ(p.FixedLineColor(), TColor(0xD1BBA4));
    EXPECT_EQ(p.HeaderFont().Color(), TColor(0x723708));
    EXPECT_EQ(p.GetVersionNr(), 0x06000101u);
    struct Case {
        TQLXStyle style;
        TColor header, headerTo, line, fixedLine;
    };
    const Case cases[] = {
        {tsOffice2003Blue, 0xD68759, 0x933803, 0x962D00, 0x962D00},
        {tsWindowsXP, platform::clBtnFace, platform::clBtnFace, 0xC0C0C0, 0},
        {tsWindows7, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8},
        // The 2010 styles leave the list's colours as they are.
        {tsOffice2010Blue, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8},
        {tsCustom, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8},
    };
    for (const Case &c : cases) {
        p.SetComponentStyle(c.style);
        EXPECT_EQ(p.HeaderColor(), c.header) << c.style;
        EXPECT_EQ(p.HeaderColorTo(), c.headerTo) << c.style;
        EXPECT_EQ(p.LineColor(), c.line) << c.style;
        EXPECT_EQ(p.FixedLineColor(), c.fixedLine) << c.style;
    }
}

TEST(GridDropDown, ScreenshotsSortedWithSearchFooterAndNarrowed)
{
    for (TQLXStyle style : {tsOffice2007Luna, tsWindows7}) {
        GridDropDownFixture f({QStringLiteral("Delta"), QStringLiteral("Alphabet"), QStringLiteral("Beta"),
                               QStringLiteral("Alpha"), QStringLiteral("Graph")});
        TCustomExtGridDropDown &p = *f.picker;
        p.SetComponentStyle(style);
        p.SetSorting(gsSingleColumn);
        p.SearchFooter().SetVisible(true);
        p.SetLookupMethod(lmNarrowDown);
        p.SetDropDownHeight(260);
        f.OpenPopup();
        f.ClickList(f.CellCentre(0, 0));
        f.ListType(QStringLiteral("al"));
        EXPECT_EQ(f.Shown(), (QStringList{"Alpha", "Alphabet"}));
        const QString name = QStringLiteral("/griddropdown-popup-%1.png").arg(int(style));
        EXPECT_TRUE(f.GrabPopup().save(ScreenshotDir() + name));
    }
}
