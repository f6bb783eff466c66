// The grid drop-down on a shown form with the grid's standard services:
// typing in the closed edit, lookup and narrowing down in the open list,
// the row-to-item mapping through sorting and filtering, the stepping keys,
// the popup's height, editable lists, grid mode, the styles and screenshots.

#include "grid/dropdown/ExtCustomGridDropDown.h"
#include "grid/suite/StandardServices.h"

#include "tests/grid/dropdown/ItemPickerFixture.h"

#include <QScrollBar>

using namespace itempickertest;
using namespace grid::griddropdown;

namespace {

// The grid takes its services when it is made: they are installed before
// any fixture makes a drop-down.
const bool kServicesInstalled = [] {
    grid::InstallStandardGridServices();
    return true;
}();

// Builds a drop-down with two columns, "Name" and "Code", and fills it through Fill. The picker,
// form, Open(), Type(), Key(), Selects and GrabPopup used by the tests are members taken from
// ItemPickerFixture.
class GridDropDownFixture : public ItemPickerFixture<TCustomExtGridDropDown> {
public:
    // The default names make "Alpha" a prefix of "Alphabet", so a lookup of "a" has two candidates
    // and must choose the lower item, index 0.
    explicit GridDropDownFixture(const QStringList &names = {QStringLiteral("Alpha"), QStringLiteral("Beta"),
                                                             QStringLiteral("Alphabet")})
    {
        // Each test checks the install flag, so a failure of the static install shows in every
        // test.
        EXPECT_TRUE(kServicesInstalled);
        TDropDownColumn *name = picker->Columns().Add();
        name->SetHeader(QStringLiteral("Name"));
        TDropDownColumn *code = picker->Columns().Add();
        code->SetHeader(QStringLiteral("Code"));
        // Only the code column gets a fixed width; the name column keeps its default.
        code->SetWidth(60);
        // Fill runs after the columns exist, so each item's text pair lands in both columns.
        Fill(names);
    }
    void Fill(const QStringList &names)
    {
        // Fill replaces the items rather than appending. The clear and the adds are made inside
        // one BeginUpdate/EndUpdate pair.
        picker->BeginUpdate();
        picker->Items().Clear();
        for (int i = 0; i < names.size(); ++i)
            picker->Items().Add()->SetText({names.at(i), QString::number(100 + i)});
        picker->EndUpdate();
    }
    // Dereferences GetGrid() without a check, so it is called only where the drop-down has its
    // grid.
    TExtColGrid &List() { return *picker->GetGrid(); }
    void ClickForm(QPoint at) { dropdowntest::SendClick(form->windowHandle(), at); }
    void OpenPopup()
    {
        picker->ShowDropDown();
        // The show is completed by the event loop, so Open() is asked only after pending events
        // ran. The ASSERT returns only from this helper; callers continue after a failure.
        QCoreApplication::processEvents();
        ASSERT_TRUE(Open());
    }
    void ListType(const QString &text)
    {
        // Each character is sent to the popup's grid, not to the edit, as the key of its Latin-1
        // code. A character outside Latin-1 becomes 0.
        for (QChar c : text)
            QTest::keyClick(picker->GetGrid(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    void ListKey(Qt::Key key)
    {
        // Sends press and release to the grid, then lets queued work run, so state is checked
        // after both.
        QTest::keyClick(picker->GetGrid(), key);
        QCoreApplication::processEvents();
    }
    void ClickList(QPoint at)
    {
        // The point is in viewport coordinates, as CellCentre returns them.
        QTest::mouseClick(picker->GetGrid()->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // The middle of the points the list maps to the cell (the list's own
    // hit test decides, as it does for the user).
    QPoint CellCentre(int col, int row)
    {
        // Scans the viewport and keeps the bounding box of every point MouseToCell maps to (col,
        // row). The centre is the box's midpoint; a cell covering x 0..58 and y 24..46 gives (29,
        // 35). If no point maps, the EXPECT fails and the helper returns (-1, -1).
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
        // Starts after the fixed rows, so header rows are never reported. Column 0 is the lookup
        // column.
        for (int row = List().FixedRows(); row < List().RowCount(); ++row)
            out << List().Cells(0, row);
        return out;
    }
};

QStringList Numbered(int count)
{
    // Names are "Item 000", "Item 001" and so on, padded to three digits so that text order equals
    // number order; i = 7 gives "Item 007".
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
    // The press is checked before the release, which shows the completion is made on the key-down
    // and the release leaves it as it is.
    QTest::keyPress(w, 'a');
    EXPECT_EQ(p.Text(), QStringLiteral("Alpha")) << "the search of the character replaces the completion";
    // Only the completed part after the typed "A" is selected, so further typing overwrites it.
    EXPECT_EQ(p.selectedText(), QStringLiteral("lpha"));
    // Both "Alpha" and "Alphabet" start with "a"; the first match, item 0, wins.
    EXPECT_EQ(p.ItemIndex(), 0);
    QTest::keyRelease(w, 'a');
    EXPECT_EQ(p.Text(), QStringLiteral("Alpha"));
    EXPECT_EQ(p.selectedText(), QStringLiteral("lpha"));
    EXPECT_FALSE(f.Open());
    // A character no entry continues cuts the text at the caret.
    p.SetText(QStringLiteral("Be"));
    // The caret sits at the end of "Be", so the typed "q" is appended and the caret moves to 3.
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
    // Each case builds a fresh fixture, so the style and the collected characters of one case
    // cannot leak into the next.
    for (const Case &c : cases) {
        GridDropDownFixture f;
        TCustomExtGridDropDown &p = *f.picker;
        p.SetStyle(c.style);
        f.OpenPopup();
        f.ListType(QStringLiteral("be"));
        // Streaming the style prints its value in a failure message, naming the failing case.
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
    // With narrow-down, a row stays when its name contains the typed text anywhere: "ph" keeps
    // Alpha, Alphabet and Graph and drops Beta and Delta.
    GridDropDownFixture f({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Alphabet"),
                           QStringLiteral("Graph"), QStringLiteral("Delta")});
    TCustomExtGridDropDown &p = *f.picker;
    p.SetLookupMethod(lmNarrowDown);
    f.OpenPopup();
    f.ListType(QStringLiteral("ph"));
    EXPECT_EQ(f.Shown(), (QStringList{"Alpha", "Alphabet", "Graph"}));
    EXPECT_EQ(p.Text(), QStringLiteral("Alpha")) << "the first remaining row's text";
    EXPECT_EQ(p.ItemIndex(), 0) << "the entry follows the first remaining row";
    // A pick takes the item stored with the row, not the row number.
    f.ClickList(f.CellCentre(0, 3));
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 3);
    EXPECT_EQ(p.Text(), QStringLiteral("Graph"));

    // Reopened, the items are loaded whole again, once each.
    f.OpenPopup();
    // The full five items in their item order prove the earlier narrowing was not kept and no item
    // was added twice.
    EXPECT_EQ(f.Shown(), (QStringList{"Alpha", "Beta", "Alphabet", "Graph", "Delta"}));
    f.ListType(QStringLiteral("ph"));
    EXPECT_EQ(f.Shown().size(), 3);
    // Two Backspaces undo the two typed characters "h" and "p"; the edit's selection is cleared
    // before each press.
    for (int i = 0; i < 2; ++i) {
        p.deselect();
        f.ListKey(Qt::Key_Backspace);
    }
    EXPECT_EQ(p.LookupEntry(), QString());
    EXPECT_EQ(f.Shown().size(), 5) << "back to empty shows every row";
}

TEST(GridDropDown, AHeaderSortKeepsTheChosenRowAndPicksTakeTheStoredItem)
{
    // The items start unsorted: Delta 0, Beta 1, Alpha 2, Gamma 3.
    GridDropDownFixture f({QStringLiteral("Delta"), QStringLiteral("Beta"), QStringLiteral("Alpha"),
                           QStringLiteral("Gamma")});
    TCustomExtGridDropDown &p = *f.picker;
    p.SetSorting(gsSingleColumn);
    // The index is set before opening; Beta, item 1, then sits in row 2 below the header.
    p.SetItemIndex(1);
    f.OpenPopup();
    ASSERT_EQ(f.List().Row(), 2);
    // Cell (0, 0) is the header of the name column; clicking it sorts by that column.
    f.ClickList(f.CellCentre(0, 0));
    ASSERT_EQ(f.Shown(), (QStringList{"Alpha", "Beta", "Delta", "Gamma"})) << "sorted by the header click";
    EXPECT_EQ(f.List().Row(), 2) << "Beta's row is current after the sort";
    EXPECT_TRUE(f.Open());
    // After the sort the rows are Alpha, Beta, Delta, Gamma. Delta, item 0, is in row 3, and row 1
    // holds Alpha, item 2. An item no row holds maps to -1.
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
        // A pointer to a member function, so each case names the stepping call to make; it is
        // invoked through (p.*c.step)().
        void (TCustomExtGridDropDown::*step)();
        int expected;
    };
    // Paging and stepping stop at the ends: from 95 a page down gives 99 and from 5 a page up
    // gives 0. With no entry (-1) either page key gives 0. Next at 99 stays at 99.
    const Case cases[] = {
        {95, &TCustomExtGridDropDown::SelectNextPage, 99},  {5, &TCustomExtGridDropDown::SelectPreviousPage, 0},
        {-1, &TCustomExtGridDropDown::SelectNextPage, 0},   {-1, &TCustomExtGridDropDown::SelectPreviousPage, 0},
        {99, &TCustomExtGridDropDown::SelectNext, 99},      {50, &TCustomExtGridDropDown::SelectLast, 99},
    };
    for (const Case &c : cases) {
        // Every case sets its start first, so the cases do not depend on each other's order.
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
    // Style and index are set anew in each case, so an earlier key cannot carry over.
    for (const KeyCase &k : keys) {
        p.SetStyle(k.style);
        p.SetItemIndex(10);
        f.Key(k.key);
        EXPECT_EQ(p.ItemIndex(), k.expected) << "key " << k.key << " style " << k.style;
    }
}

TEST(GridDropDown, PopupHeightCancelAndWheel)
{
    // One list longer than the popup and one shorter; both must get the same popup height.
    for (const QStringList &names : {Numbered(30), Numbered(3)}) {
        GridDropDownFixture f(names);
        TCustomExtGridDropDown &p = *f.picker;
        p.SetItemIndex(2);
        f.OpenPopup();
        // The height is 185 for 30 items and for 3, so it is not shrunk to fit a short list.
        EXPECT_EQ(p.DropDownForm()->height(), 185) << names.size() << " items";
        f.ListKey(Qt::Key_Down);
        // Down from item 2 gives 3 with 30 items. With 3 items, 3 % 3 == 0 selects 2, because item
        // 2 is already the last.
        EXPECT_EQ(p.ItemIndex(), 3 % names.size() == 0 ? 2 : 3) << "the keys move the entry at once";
        // Escape undoes the move made while open: index and text return to item 2.
        f.ListKey(Qt::Key_Escape);
        EXPECT_FALSE(f.Open());
        EXPECT_EQ(p.ItemIndex(), 2);
        EXPECT_EQ(p.Text(), names.at(2));
    }
    // The row height is kept at 1 or more.
    GridDropDownFixture f;
    // A height of 0 is raised to the least of 1.
    f.picker->SetDropDownRowHeight(0);
    EXPECT_EQ(f.picker->DropDownRowHeight(), 1);
}

TEST(GridDropDown, EditableListsStayOpenOnAClick)
{
    GridDropDownFixture f;
    TCustomExtGridDropDown &p = *f.picker;
    p.SetGridEditable(true);
    f.OpenPopup();
    // Cell (1, 2) is Beta's code cell; the click makes item 1 current, but an editable list stays
    // open.
    f.ClickList(f.CellCentre(1, 2));
    EXPECT_TRUE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 1);
}

TEST(GridDropDown, ItemsModeWithoutItemsKeepsTheHeaderRow)
{
    // With no items the list still has its header row, and that row carries the column headers.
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
    // With UseItems off the lookup reads the grid's cells directly; the cells are set on the list
    // itself.
    p.SetUseItems(false);
    TExtColGrid &list = f.List();
    list.SetColCount(2);
    // Row 0 is the header, so four rows hold the three names in rows 1 to 3.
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
    // Lookup is by prefix: "e" finds Elm in row 2 and "AS" finds Ash in row 3 when case is
    // ignored. Case-sensitive "as" finds nothing. Empty text and "x" also find nothing, and a miss
    // gives row -1 and empty text.
    const Case cases[] = {
        {"e", false, true, 2, "Elm"}, {"AS", false, true, 3, "Ash"}, {"as", true, false, -1, ""},
        {"", false, false, -1, ""},   {"x", false, false, -1, ""},
    };
    for (const Case &c : cases) {
        p.SetCaseSensitive(c.caseSensitive);
        QString found;
        // Row starts at 0, so the -1 of the misses shows LookupItem writes the row on failure too.
        int row = 0;
        EXPECT_EQ(p.LookupItem(QString::fromLatin1(c.text), found, row), c.found) << c.text;
        EXPECT_EQ(row, c.row) << c.text;
        EXPECT_EQ(found, QString::fromLatin1(c.foundText)) << c.text;
    }
    // The entry count is the data rows only: four rows less one header gives 3.
    EXPECT_EQ(p.EntryCount(), 3);
    p.SetItemIndex(1);
    // Index 1 maps to row 2, Elm, so grid mode uses the same index-to-row step as items mode.
    EXPECT_EQ(p.Text(), QStringLiteral("Elm"));
}

TEST(GridDropDown, GridModeWrapsEachRowByItsOwnCells)
{
    GridDropDownFixture f{QStringList()};
    TCustomExtGridDropDown &p = *f.picker;
    p.SetUseItems(false);
    // Column widths are not fitted to the text, so the long note must wrap inside its column.
    p.SetAutoSizeColumns(false);
    p.Columns().Items(1)->SetWordwrap(true);
    TExtColGrid &list = f.List();
    list.SetColCount(2);
    list.SetRowCount(4);
    const QString cells[][2] = {{QStringLiteral("a"), QStringLiteral("short")},
                                {QStringLiteral("b"), QStringLiteral("a note long enough to wrap over lines")},
                                {QStringLiteral("c"), QString()}};
    // The three text rows go into rows 1 to 3 below the header.
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 2; ++col)
            list.SetCells(col, r + 1, cells[r][col]);
    f.OpenPopup();
    // There are no items: the rows measure the texts they show.
    EXPECT_EQ(list.RowHeights(1), 24);
    // The wrapped row must be taller than 2 * 24 - 6 = 42, which allows the second line to be a
    // little shorter than the first.
    EXPECT_GT(list.RowHeights(2), 2 * 24 - 6) << "the long note wraps";
    EXPECT_EQ(list.RowHeights(3), 24) << "an empty cell keeps the least wrapped height";
}

TEST(GridDropDown, StylesSetHeaderAndLineColours)
{
    GridDropDownFixture f;
    TCustomExtGridDropDown &p = *f.picker;
    // The values before any style is set; they are compared as given.
    EXPECT_EQ(p.LineColor(), TColor(0xF1EDEB));
    EXPECT_EQ(p.FixedLineColor(), TColor(0xD1BBA4));
    EXPECT_EQ(p.HeaderFont().Color(), TColor(0x723708));
    EXPECT_EQ(p.GetVersionNr(), 0x06000101u);
    struct Case {
        TQLXStyle style;
        TColor header, headerTo, line, fixedLine;
    };
    // The cases run in order on one drop-down. A style that leaves the colours as they are must
    // show the previous case's values, so the last two cases repeat the Windows 7 values.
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
        // The names are out of order so that the header sort has a visible effect in the pictures.
        GridDropDownFixture f({QStringLiteral("Delta"), QStringLiteral("Alphabet"), QStringLiteral("Beta"),
                               QStringLiteral("Alpha"), QStringLiteral("Graph")});
        TCustomExtGridDropDown &p = *f.picker;
        p.SetComponentStyle(style);
        p.SetSorting(gsSingleColumn);
        p.SearchFooter().SetVisible(true);
        p.SetLookupMethod(lmNarrowDown);
        // The fixed height leaves room below the rows for the search footer.
        p.SetDropDownHeight(260);
        f.OpenPopup();
        // A click on the header sorts by name before the narrowing.
        f.ClickList(f.CellCentre(0, 0));
        f.ListType(QStringLiteral("al"));
        // "al" keeps only the names that contain it, Alpha and Alphabet, in sorted order.
        EXPECT_EQ(f.Shown(), (QStringList{"Alpha", "Alphabet"}));
        // The style's number goes into the file name, so the two pictures do not overwrite each
        // other.
        const QString name = QStringLiteral("/griddropdown-popup-%1.png").arg(int(style));
        EXPECT_TRUE(f.GrabPopup().save(ScreenshotDir() + name));
    }
}

// ---------------------------------------------------------------- the list's events

namespace {

// A value a handler writes into a reference parameter, by type; the list
// must read it back.
template <class T> void Poke(T &value)
{
    // Each type gets a distinct value a handler can write and a reader can recognise: bool is
    // flipped, text becomes "set", numbers and colours become 42, enums become their value 1,
    // brushes and fonts get colour 42.
    if constexpr (std::is_same_v<T, bool>)
        value = !value;
    else if constexpr (std::is_same_v<T, QString>)
        value = QStringLiteral("set");
    else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, quint16> || std::is_same_v<T, TColor>)
        value = 42;
    else if constexpr (std::is_same_v<T, QChar>)
        value = QChar(u'k');
    else if constexpr (std::is_enum_v<T>)
        value = T(1);
    else if constexpr (std::is_same_v<T, platform::TBrush> || std::is_same_v<T, platform::TFont>)
        value.Color = 42;
}
template <class T> bool Poked(const T &value)
{
    // Poke is applied to a default value to build the expectation; for bool that is true, since
    // the default is false.
    T expected{};
    if constexpr (std::is_same_v<T, platform::TBrush> || std::is_same_v<T, platform::TFont>)
        return value.Color == TColor(42);
    else {
        Poke(expected);
        return value == expected;
    }
}
// TFont is written and read through its accessors; these explicit specialisations take the place
// of the primary templates for that type.
template <> void Poke(platform::TFont &value) { value.SetColor(42); }
template <> bool Poked(const platform::TFont &value) { return value.Color() == TColor(42); }

// What one handler saw.
struct Arrivals {
    // The number of calls since the last reset; a forwarder passing an event twice shows as 2.
    int Count = 0;
    // The last sender seen, compared with the list or the drop-down by address.
    TObject *Sender = nullptr;
};

// The handler of an event: counts, keeps the sender, writes every
// reference parameter.
template <class... A> std::function<void(TObject *, A...)> Recorder(Arrivals &seen)
{
    // The handler captures the Arrivals by reference, so the Arrivals must outlive the installed
    // handler.
    return [&seen](TObject *sender, A... args) {
        ++seen.Count;
        seen.Sender = sender;
        (
            [](auto &&arg) {
                using T = std::remove_reference_t<decltype(arg)>;
                // Only non-const lvalue references are written; by-value and const parameters are
                // left alone, as the event cannot pass those back.
                if constexpr (!std::is_const_v<T> && std::is_lvalue_reference_v<decltype(arg)>)
                    Poke(arg);
            }(std::forward<A>(args)),
            ...);
    };
}
template <class... A> void Record(std::function<void(TObject *, A...)> &event, Arrivals &seen)
{
    // The handler's parameter pack is deduced from the event's own type, so one helper fits every
    // signature.
    event = Recorder<A...>(seen);
}

// Fires an event of the list with start values and answers whether every
// reference parameter came back written.
template <class... A> bool FireAndReadBack(const std::function<void(TObject *, A...)> &event, TObject *sender)
{
    // One default value per parameter, without references or const, so the event gets lvalues a
    // reference parameter can bind to.
    std::tuple<std::remove_cvref_t<A>...> values{};
    std::apply([&](auto &...v) { event(sender, v...); }, values);
    bool all = true;
    // Written back: each non-const reference parameter.
    constexpr bool refs[] = {false, (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>)...};
    std::size_t index = 0;
    // A comma fold walks the values left to right in step with the flags.
    std::apply([&](auto &...v) { ((all = all && (!refs[++index] || Poked(v))), ...); }, values);
    return all;
}

} // namespace

TEST(GridDropDownEvents, EveryListEventArrivesOnceWithItsSenderAndItsWrites)
{
    GridDropDownFixture f;
    TCustomExtGridDropDown &p = *f.picker;
    // Every event gets a handler (the custom drawing ones are bound only
    // while they have one).
    std::map<QString, Arrivals> seen;
// Every forwarder named by the macro gets a Recorder filed under its name, so the firing loop
// finds its Arrivals by that name.
#define RECORD(Name, Type, Params, Args, Before) Record(p.OnGrid##Name, seen[QStringLiteral(#Name)]);
    SMS_GRID_DROPDOWN_FORWARDERS(RECORD)
#undef RECORD
    f.OpenPopup();
    TExtColGrid &list = f.List();
    int fired = 0;
// For each binding the list's event must be set. It is fired once with the list as sender and must
// reach its own Recorder exactly once, with the list as sender and every write read back.
#define FIRE(Name, ListEvent)                                                                                          \
    {                                                                                                                  \
        ASSERT_TRUE(bool(list.ListEvent)) << #ListEvent << " is bound";                                               \
        Arrivals &s = seen[QStringLiteral(#Name)];                                                                     \
        s = {};                                                                                                        \
        EXPECT_TRUE(FireAndReadBack(list.ListEvent, &list)) << #Name << ": the writes reach the list";                 \
        EXPECT_EQ(s.Count, 1) << #Name;                                                                                \
        EXPECT_EQ(s.Sender, &list) << #Name << ": the list is the sender";                                             \
        ++fired;                                                                                                       \
    }
    SMS_GRID_DROPDOWN_BINDINGS(FIRE)
#undef FIRE
    EXPECT_EQ(fired, 42);
    // The spin click is a forwarder only: the list's own event stays free.
    EXPECT_FALSE(bool(list.OnSpinClick));
    // The list's painting ran them already: counted afresh.
    EXPECT_GT(seen[QStringLiteral("CustomCellDraw")].Count, 0) << "the painting draws through it";
    seen[QStringLiteral("CustomCellDraw")] = {};
    seen[QStringLiteral("CustomCellBkgDraw")] = {};
    for (auto *draw : {&list.OnCustomCellDraw, &list.OnCustomCellBkgDraw}) {
        ASSERT_TRUE(bool(*draw)) << "bound while the drop-down's handler is set";
        platform::TCanvas canvas;
        (*draw)(&list, canvas, 0, 1, {}, TRect(0, 0, 5, 5), false);
    }
    EXPECT_EQ(seen[QStringLiteral("CustomCellDraw")].Count, 1);
    EXPECT_EQ(seen[QStringLiteral("CustomCellBkgDraw")].Count, 1);

    // Called directly, as a subclass would, the forwarders pass their
    // writes on as well.
    QString anchor;
    // Each forwarder writes through its last parameter, which shows the handler's value comes back
    // to the caller.
    p.DoGridAnchorHint(&list, 1, 0, anchor);
    EXPECT_EQ(anchor, QStringLiteral("set"));
    bool allow = false;
    p.DoGridRowMoving(&list, 1, allow);
    EXPECT_TRUE(allow);
    QString hint;
    p.DoGridScrollHint(&list, 2, hint);
    EXPECT_EQ(hint, QStringLiteral("set"));

    // The scrolling of the list reports the drop-down as the sender.
    Arrivals &topLeft = seen[QStringLiteral("TopLeftChanged")];
    // Earlier arrivals are cleared so only the scrolling below is counted.
    topLeft = {};
    f.picker->SetItemIndex(-1);
    // Sixty rows let row 20 become the top row.
    f.List().SetRowCount(60);
    f.List().SetTopRow(20);
    EXPECT_GE(topLeft.Count, 1);
    // Unlike the list events above, this one names the drop-down as its sender.
    EXPECT_EQ(topLeft.Sender, &p);

    // The sort events stay the drop-down's own: a header click fires none.
    EXPECT_EQ(seen[QStringLiteral("CanSort")].Count, 0);
    EXPECT_EQ(seen[QStringLiteral("ClickSort")].Count, 0);
}

TEST(GridDropDownEvents, AnAnchorOfTheOpenListIsEnteredHintedAndLeftThroughTheDropDown)
{
    // Only the first item carries a link, in the name column of row 1.
    GridDropDownFixture f{{QStringLiteral("<A href=\"go\">link</A> and words"), QStringLiteral("Beta")}};
    TCustomExtGridDropDown &p = *f.picker;
    QStringList log;
    // The handlers take (row, col), but the log prints "col,row".
    p.OnGridAnchorEnter = [&](TObject *sender, int row, int col, const QString &anchor) {
        EXPECT_EQ(sender, &f.List());
        log << QStringLiteral("enter %1,%2 %3").arg(col).arg(row).arg(anchor);
    };
    p.OnGridAnchorExit = [&](TObject *sender, int row, int col, const QString &anchor) {
        EXPECT_EQ(sender, &f.List());
        log << QStringLiteral("exit %1,%2 %3").arg(col).arg(row).arg(anchor);
    };
    p.OnGridAnchorHint = [&](TObject *, int row, int col, QString &) {
        log << QStringLiteral("hint %1,%2").arg(col).arg(row);
    };
    f.OpenPopup();
    QWidget *view = f.List().viewport();
    const TRect cell = f.List().CellRect(0, 1);
    // The mouse as the user moves it: onto the link, then onto the next row.
    QTest::mouseMove(view, QPoint(cell.Left + 8, (cell.Top + cell.Bottom) / 2));
    QCoreApplication::processEvents();
    QTest::mouseMove(view, f.CellCentre(1, 2));
    QCoreApplication::processEvents();
    // Order matters: the hint comes before the enter. The exit reports the cell the mouse moved
    // to, (1, 2), with the anchor it left, "go".
    EXPECT_EQ(log.join(u'|'), QStringLiteral("hint 0,1|enter 0,1 go|exit 1,2 go"));
    EXPECT_TRUE(f.Open());
}

TEST(GridDropDownEvents, DraggingTheListsScrollThumbAsksTheDropDownForTheHint)
{
    GridDropDownFixture f{Numbered(40)};
    TCustomExtGridDropDown &p = *f.picker;
    std::vector<int> asked;
    p.OnGridScrollHint = [&](TObject *sender, int row, QString &hint) {
        EXPECT_EQ(sender, &f.List());
        asked.push_back(row);
        hint = QStringLiteral("item %1").arg(row - 1);
    };
    f.OpenPopup();
    TExtColGrid &list = f.List();
    // Scroll hints are asked only with vertical hints on.
    list.SetScrollHints(grid::shVertical);
    QScrollBar *bar = list.verticalScrollBar();
    bar->setSliderDown(true);
    // With the slider held, moving it asks the hint for row 12. The handler's row - 1 gives "item
    // 11", which is the item shown in row 12 below the header.
    bar->setSliderPosition(12);
    EXPECT_EQ(asked, std::vector<int>{12});
    EXPECT_EQ(list.ShownHint().Text, QStringLiteral("item 11")) << "the handler's text is shown";
    // Releasing the slider ends the drag; the popup is checked to stay open.
    bar->setSliderDown(false);
    EXPECT_TRUE(f.Open());
}

TEST(GridDropDownEvents, KeysReachTheKeyEventsWithTheDropDownAsSender)
{
    GridDropDownFixture f;
    TCustomExtGridDropDown &p = *f.picker;
    Arrivals down, up, press;
    Record(p.OnGridKeyDown, down);
    Record(p.OnGridKeyUp, up);
    // The press handler is written by hand because a QChar& would be rewritten by a Recorder and
    // change the typed key.
    p.OnGridKeyPress = [&press](TObject *sender, QChar &) {
        ++press.Count;
        press.Sender = sender;
    };
    f.OpenPopup();
    f.ListKey(Qt::Key_Down);
    f.ListType(QStringLiteral("b"));
    // Down and "b" each give one down and one up; only "b" gives a character press.
    EXPECT_EQ(down.Count, 2);
    EXPECT_EQ(up.Count, 2);
    EXPECT_EQ(press.Count, 1);
    // The key events name the drop-down as sender, not the list.
    EXPECT_EQ(down.Sender, &p);
    EXPECT_EQ(up.Sender, &p);
    EXPECT_EQ(press.Sender, &p);
}

TEST(GridDropDownEvents, PresetsComeFromTheColumns)
{
    GridDropDownFixture f;
    TCustomExtGridDropDown &p = *f.picker;
    // Only column 1 gets presets; column 0 keeps the column defaults.
    p.Columns().Items(1)->SetAlignment(platform::taRightJustify);
    p.Columns().Items(1)->SetColor(0x00FF00);
    f.OpenPopup();
    TExtColGrid &list = f.List();
    struct Case {
        int col;
        platform::TAlignment alignment;
        TColor color;
    };
    // Within the defined columns the column's values; beyond them the
    // list's own.
    const Case cases[] = {{1, platform::taRightJustify, 0x00FF00}, {0, platform::taLeftJustify, 0xFFFFFF},
                          {5, platform::taCenter, 0x123456}};
    for (const Case &c : cases) {
        platform::TAlignment h = platform::taCenter;
        TVAlignment v = vtaTop;
        list.OnGetAlignment(&list, 1, c.col, h, v);
        EXPECT_EQ(h, c.alignment) << c.col;
        platform::TBrush brush;
        brush.Color = 0x123456;
        platform::TFont font;
        list.OnGetCellColor(&list, 1, c.col, {}, brush, font);
        EXPECT_EQ(brush.Color, c.color) << c.col;
    }
    bool isFloat = true;
    // The format starts non-empty so the empty result shows the handler cleared it.
    QString format = QStringLiteral("%.2f");
    list.OnGetFloatFormat(&list, 0, 1, isFloat, format);
    EXPECT_EQ(format, QString()) << "the float format starts empty";
}

TEST(GridDropDownEvents, AnEllipsisHandlerTakingTheActivationKeepsThePopupOpen)
{
    GridDropDownFixture f;
    TCustomExtGridDropDown &p = *f.picker;
    // A second top-level window that the handler activates, as a dialog would.
    QWidget other;
    other.setGeometry(500, 500, 80, 40);
    p.OnGridEllipsClick = [&](TObject *, int, int, QString &) {
        // A dialog of the handler takes the activation.
        other.show();
        other.activateWindow();
        QCoreApplication::processEvents();
        // While the handler runs, the popup's deactivation is blocked, so losing the activation
        // does not close it.
        EXPECT_TRUE(p.DropDownForm()->BlockActivate());
    };
    f.OpenPopup();
    QString s;
    f.List().OnEllipsClick(&f.List(), 0, 1, s);
    EXPECT_TRUE(f.Open());
    // The block ends when the handler returns, so later activation changes act again.
    EXPECT_FALSE(p.DropDownForm()->BlockActivate());
    other.hide();
    f.form->activateWindow();
    // The form has the activation back before the click, so the click counts as outside the popup.
    f.ClickForm(QPoint(350, 250));
    EXPECT_FALSE(f.Open()) << "an outside click afterwards closes it";
}

TEST(GridDropDownEvents, BalloonsAreRebuiltOnTheFirstMouseMove)
{
    GridDropDownFixture f;
    TCustomExtGridDropDown &p = *f.picker;
    f.OpenPopup();
    TExtColGrid &list = f.List();
    // Enable is set before the counter is hooked up, so that switch is not counted.
    list.Balloon().SetEnable(true);
    int switches = 0;
    list.Balloon().OnEnableChange = [&switches](TObject *) { ++switches; };
    p.DoGridMouseMove(&list, {}, 3, 3);
    // The first move after opening turns the balloons off and on, which is two switches, and
    // leaves them on.
    EXPECT_EQ(switches, 2) << "off and on again";
    EXPECT_TRUE(list.Balloon().Enable());
    p.DoGridMouseMove(&list, {}, 4, 4);
    EXPECT_EQ(switches, 2) << "only the first move after an opening";
}

TEST(GridDropDown, ACheckBoxClickTogglesWithoutClosing)
{
    GridDropDownFixture f{QStringList()};
    TCustomExtGridDropDown &p = *f.picker;
    p.SetUseItems(false);
    TExtColGrid &list = f.List();
    list.SetColCount(2);
    list.SetRowCount(4);
    for (int r = 1; r < 4; ++r)
        list.SetCells(0, r, QStringLiteral("Row %1").arg(r));
    // Row 2 of column 1 gets an unchecked box, set up before opening.
    list.AddCheckBox(1, 2, false, false);
    // The box takes clicks in a list whose cells are not editable.
    list.ControlLook().SetCheckAlwaysActive(true);
    int clicks = 0;
    // The handler checks the cell and the new state of the single click expected.
    p.OnGridCheckBoxClick = [&](TObject *sender, int col, int row, bool state) {
        EXPECT_EQ(sender, &list);
        EXPECT_EQ(col, 1);
        EXPECT_EQ(row, 2);
        EXPECT_TRUE(state);
        ++clicks;
    };
    f.OpenPopup();
    // A point of the cell inside the box, as the list's own hit tests find
    // them.
    const QPoint centre = f.CellCentre(1, 2);
    QPoint box(-1, -1);
    // Searches up to 60 pixels left and right and 10 up and down of the cell's centre for a point
    // MouseToCell places in the cell and IsInCheckBox places in the box. Both loops stop at the
    // first hit.
    for (int x = centre.x() - 60; x < centre.x() + 60 && box.x() < 0; ++x)
        for (int y = centre.y() - 10; y < centre.y() + 10 && box.x() < 0; ++y) {
            int c = -1;
            int r = -1;
            list.MouseToCell(x, y, c, r);
            if (c == 1 && r == 2 && list.IsInCheckBox(1, 2, x, y))
                box = QPoint(x, y);
        }
    ASSERT_GE(box.x(), 0) << "the box is in view";
    f.ClickList(box);
    EXPECT_EQ(clicks, 1);
    bool state = false;
    // The stored state is read back from the grid, separate from what the handler was told.
    list.GetCheckBoxState(1, 2, state);
    EXPECT_TRUE(state);
    EXPECT_TRUE(f.Open()) << "the popup stays open";
}

TEST(GridDropDown, TheListsMoveWindowsBlockTheDeactivation)
{
    GridDropDownFixture f;
    f.OpenPopup();
    TExtColGrid &list = f.List();
    ASSERT_TRUE(bool(list.OnStartBlockFocus));
    // The list's start and end calls switch the popup's block on and off directly.
    list.OnStartBlockFocus(&list);
    EXPECT_TRUE(f.picker->DropDownForm()->BlockActivate());
    list.OnEndBlockFocus(&list);
    EXPECT_FALSE(f.picker->DropDownForm()->BlockActivate());
}

TEST(GridDropDown, EnterWhileEditingACellClosesOnlyOnTheLookupColumn)
{
    struct Case {
        int col;
        bool staysOpen;
        // Typed by the user into the list's cell editor, or handed to the
        // drop-down's key operations as the grid's editor wrapper does.
        bool typed;
    };
    // Column 0 is the lookup column. Enter there closes the popup and Enter on column 1 keeps it
    // open, whether the key is typed or handed on.
    const Case cases[] = {{0, false, false}, {1, true, false}, {0, false, true}, {1, true, true}};
    for (const Case &c : cases) {
        // Names the case in every failure of the loop body.
        SCOPED_TRACE(testing::Message() << "column " << c.col << (c.typed ? ", typed" : ", handed on"));
        GridDropDownFixture f;
        TCustomExtGridDropDown &p = *f.picker;
        p.SetGridEditable(true);
        // Cells are edited one by one, not as whole rows.
        p.SetRowSelect(false);
        f.OpenPopup();
        TExtColGrid &list = f.List();
        // Row 2 is Beta, so every case picks item 1.
        list.SetRow(2);
        list.SetCol(c.col);
        list.ShowInplaceEdit();
        ASSERT_TRUE(list.EditModeOn());
        if (c.typed) {
            // The editor hands Enter on to the list at its key-down, and
            // from there it reaches the drop-down; the release follows.
            QWidget *editor = QApplication::focusWidget();
            ASSERT_TRUE(editor && list.isAncestorOf(editor));
            // The typed path checks the closing after the whole key click, so it ends the case
            // here.
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_FALSE(list.EditModeOn());
            EXPECT_EQ(f.Open(), c.staysOpen);
            EXPECT_EQ(p.ItemIndex(), 1);
            EXPECT_EQ(p.Text(), QStringLiteral("Beta"));
            continue;
        }
        // The key is passed by reference and set to 0 when the drop-down consumes it.
        quint16 key = platform::VK_RETURN;
        p.KeyDown(key, {});
        EXPECT_EQ(key, 0) << "the key is used up";
        EXPECT_FALSE(list.EditModeOn());
        EXPECT_EQ(p.ItemIndex(), 1);
        EXPECT_EQ(p.Text(), QStringLiteral("Beta"));
        // The release closes the popup only when the lookup column was
        // edited.
        list.ShowInplaceEdit();
        key = platform::VK_RETURN;
        p.KeyUp(key, {});
        EXPECT_EQ(f.Open(), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_FALSE(list.EditModeOn()) << "only the cell edit ends";
        }
    }
}

TEST(GridDropDown, DraggingARowOfTheOpenListKeepsThePopupOpenWhileItsMoveWindowsFloat)
{
    GridDropDownFixture f;
    TCustomExtGridDropDown &p = *f.picker;
    p.SetRowMoving(true);
    TExtColGrid &list = f.List();
    // A row is taken by its fixed cell; the moved cells' picture floats
    // with the mouse in a window of its own.
    list.SetFixedCols(1);
    list.SetEnhRowColMove(true);
    list.DragDropSettings().SetShowCells(true);
    QStringList log;
    p.OnGridRowMove = [&](TObject *sender, int row, bool &) {
        EXPECT_EQ(sender, &list);
        log << QStringLiteral("move %1").arg(row);
    };
    p.OnGridRowMoving = [&](TObject *sender, int row, bool &) {
        EXPECT_EQ(sender, &list);
        log << QStringLiteral("moving %1").arg(row);
    };
    p.OnGridRowMoved = [&](TObject *sender, int from, int to) {
        EXPECT_EQ(sender, &list);
        log << QStringLiteral("moved %1 %2").arg(from).arg(to);
    };
    // The value read back is what the drop-down accepted, so the check at the end compares with
    // that.
    p.SetItemIndex(2);
    const int chosen = p.ItemIndex();
    f.OpenPopup();
    const QPoint from = f.CellCentre(0, 1);
    const QPoint over = f.CellCentre(0, 2);
    const QPoint to = f.CellCentre(0, 3);
    QWidget *view = list.viewport();
    // The move is built by hand so that it carries the held left button in its buttons.
    const auto moveHeld = [view](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    };
    // The mouse is placed on row 1 before the press, so the press starts the drag from there.
    QTest::mouseMove(view, from);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    moveHeld(over);
    moveHeld(to);
    // While the drag is on, the cells' picture and the arrows are shown in windows of their own.
    // Their presence blocks the popup's deactivation.
    ASSERT_NE(list.MoveForm(), nullptr);
    EXPECT_TRUE(list.MoveForm()->isVisible()) << "the moved cells float with the mouse";
    EXPECT_TRUE(list.MoveArrow(grid::arrLeft)->isVisible());
    EXPECT_TRUE(p.DropDownForm()->BlockActivate());
    // Another window takes the activation while the move windows float
    // (where the desktop lets them take it themselves): the popup stays.
    QWidget other;
    other.setGeometry(500, 500, 80, 40);
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Open()) << "losing the activation during the move keeps the popup";
    // The drop at row 3 moves Alpha from row 1 to row 3, so the rows read Beta, Alphabet, Alpha.
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.DropDownForm()->BlockActivate()) << "the drop ends the block";
    EXPECT_EQ(list.MoveForm(), nullptr);
    EXPECT_EQ(f.Shown().join(u'|'), QStringLiteral("Beta|Alphabet|Alpha"));
    EXPECT_EQ(p.RowToItemIndex(3), 0) << "the item went with its row";
    // Asked at each mouse move whether the move goes on and whether the row
    // under the mouse takes it; told once where it went.
    EXPECT_EQ(log, (QStringList{QStringLiteral("move 1"), QStringLiteral("moving 2"), QStringLiteral("move 1"),
                                QStringLiteral("moving 3"), QStringLiteral("moved 1 3")}))
        << log.join(u'|').toStdString();
    // The release ends the move, it picks nothing: the row under the
    // current-row mark is now another item than the one the user had.
    EXPECT_TRUE(f.Open()) << "the drop is not a pick";
    // The drop is not a pick: the index and the selection count stay as before the drag.
    EXPECT_EQ(p.ItemIndex(), chosen);
    EXPECT_EQ(f.Selects, 0);
}
