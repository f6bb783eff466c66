// The header filter drop-down driven as a user drives it, offscreen: the
// single list chosen with Enter and with a click, the "(All)" entry, the
// check list's ticks (value 1 OR value 2, other columns' conditions
// dropped), a click outside closing either list, the FilterDropDownRow
// writer, and the popup that never takes the focus. Screenshots of the open
// lists go to the build folder.

#include "grid/core/ExtColumnGrid.h"
#include "grid/core/ExtStringGrid.h"
#include "grid/core/model/Calculations.h"
#include "grid/core/operations/FilterLists.h"
#include "grid/core/model/GridFiltering.h"
#include "tests/support/GridForm.h"

#include <QDir>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QLineEdit>
#include <QStringList>

#include <gtest/gtest.h>

using namespace grid;

namespace {

// Column 1 cities, column 2 counts; the list of column 1 offers "(All)"
// and the distinct cities.
struct DropGrid : testsupport::TGridForm<TExtStringGrid> {
    TGridFiltering filtering;
    // Seven rows: the header row 0 and six data rows, which the loop fills at r + 1.
    DropGrid() : TGridForm(7)
    {
        TGridServices services;
        services.Filtering = &filtering;
        grid->SetServices(services);
        grid->SetColCount(3);
        grid->SetCells(1, 0, QStringLiteral("City"));
        grid->SetCells(2, 0, QStringLiteral("Count"));
        // Oslo and Paris appear twice, so the list shows each city once, sorted, after the "(All)"
        // entry.
        const char *const cities[] = {"Paris", "Oslo", "New York", "Oslo", "Rome", "Paris"};
        for (int r = 0; r < 6; ++r) {
            grid->SetCells(1, r + 1, QString::fromUtf8(cities[r]));
            grid->SetCells(2, r + 1, QString::number(r + 1));
        }
        grid->SetFilterDropDownAuto(true);
        grid->SetFilterDropDownClear(QStringLiteral("(All)"));
        Show();
    }
    // Reads only the rows below the fixed ones. Filtering removes rows, so this gives what the
    // filter left.
    QStringList Column(int col) const
    {
        QStringList texts;
        for (int r = grid->FixedRows(); r < grid->RowCount(); ++r)
            texts << grid->Cells(col, r);
        return texts;
    }
    // A click on the entry's row of a shown list.
    static void ClickEntry(TDropList *drop, int index)
    {
        QListWidget *list = &drop->List();
        const QRect at = list->visualItemRect(list->item(index));
        // Clicks the centre of the entry's row in the list's viewport, which chooses the entry.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    }
    static void TickEntry(TDropCheckList *drop, int index)
    {
        QListWidget *list = &drop->List();
        // The box sits at the entry's left; a click there ticks it.
        QListWidgetItem *item = list->item(index);
        const QRect at = list->visualItemRect(item);
        QStyleOptionViewItem option;
        option.rect = at;
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        // The style's check-indicator rectangle for that row places the click on the box. A click
        // on the text would not tick it.
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    }
    // The form with the open list drawn where it shows.
    void SaveWithList(QWidget *list, const QString &name)
    {
        // Screenshots go to a screenshots folder next to the test program.
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        // Pending paint and move events run first so that the grabs show the list where it is.
        QCoreApplication::processEvents();
        QPixmap shot = form->grab();
        QPainter painter(&shot);
        // The list's geometry is in global coordinates and form->grab() does not draw it. Its own
        // grab is painted over the form at its place mapped into the form.
        painter.drawPixmap(form->mapFromGlobal(list->geometry().topLeft()), list->grab());
        painter.end();
        EXPECT_TRUE(shot.save(dir + u'/' + name));
    }
};

} // namespace

TEST(FilterDropDown, EnterOnTheSingleListFiltersOnTheChosenValue)
{
    DropGrid g;
    g.grid->ShowFilterDropDown(1);
    TDropList *list = g.grid->DropList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(g.grid->FilterCol(), 1);
    // The current entry starts on "(All)" at index 0, so two Down keys below reach index 2,
    // "Oslo".
    EXPECT_EQ(list->List().Items(), QStringList({"(All)", "New York", "Oslo", "Paris", "Rome"}));
    // Under the header cell of column 1, 150 x 150.
    EXPECT_EQ(list->geometry(), QRect(g.grid->mapToGlobal(QPoint(50, 20)), QSize(150, 150)));
    g.SaveWithList(list, QStringLiteral("filter-drop-list.png"));
    QTest::keyClick(&list->List(), Qt::Key_Down);
    QTest::keyClick(&list->List(), Qt::Key_Down);
    QTest::keyClick(&list->List(), Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(g.Column(1), QStringList({"Oslo", "Oslo"}));
    EXPECT_TRUE(g.grid->FilterActive());
    // After a choice the list closes, FilterCol goes back to -1, the cursor stands on the first
    // data row, and the grid has the focus again.
    EXPECT_EQ(g.grid->FilterCol(), -1);
    EXPECT_EQ(g.grid->Row(), 1);
    EXPECT_TRUE(g.grid->hasFocus());
}

TEST(FilterDropDown, AClickChoosesAndAllClearsTheColumnsCondition)
{
    DropGrid g;
    int done = 0;
    g.grid->OnFilterDone = [&](platform::TObject *) { ++done; };
    g.grid->ShowFilterDropDown(1);
    // Index 1 is "New York". The condition quotes the value, so its blank stays part of it.
    DropGrid::ClickEntry(g.grid->DropList(), 1); // "New York", filtered as "\"New York\""
    EXPECT_EQ(g.Column(1), QStringList({"New York"}));
    EXPECT_EQ(g.grid->Filter().GetColFilter(1)->Condition(), QStringLiteral("\"New York\""));
    EXPECT_EQ(done, 1);
    // "(All)": the column's condition goes and every row shows again.
    g.grid->ShowFilterDropDown(1);
    DropGrid::ClickEntry(g.grid->DropList(), 0);
    EXPECT_FALSE(g.grid->Filter().HasFilter(1));
    EXPECT_EQ(g.Column(1), QStringList({"Paris", "Oslo", "New York", "Oslo", "Rome", "Paris"}));
    EXPECT_EQ(done, 2);
}

TEST(FilterDropDown, OnFilterSelectMayChangeTheCondition)
{
    DropGrid g;
    // Index 4 of the list is "Rome". The handler replaces the condition with R*|P*, which keeps
    // both Paris rows and Rome.
    g.grid->OnFilterSelect = [](platform::TObject *, int col, int index, const QString &name, QString &condition) {
        EXPECT_EQ(col, 1);
        EXPECT_EQ(index, 4);
        EXPECT_EQ(name, QStringLiteral("Rome"));
        condition = QStringLiteral("R*|P*");
    };
    g.grid->ShowFilterDropDown(1);
    DropGrid::ClickEntry(g.grid->DropList(), 4);
    EXPECT_EQ(g.Column(1), QStringList({"Paris", "Rome", "Paris"}));
}

TEST(FilterDropDown, TwoTicksFilterOnEitherValueAndDropOtherColumnsConditions)
{
    DropGrid g;
    TFilterData *other = g.grid->Filter().Add();
    other->SetColumn(2);
    other->SetCondition(QStringLiteral(">100"));
    g.grid->SetFilterDropDownCheck(true);
    g.grid->ShowFilterDropDown(1);
    TDropCheckList *list = g.grid->DropCheckList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    std::vector<QString> checked;
    // The expected names fit one call for each ticked entry on every tick: "Oslo" after the first,
    // then "Oslo" and "Rome" after the second.
    g.grid->OnFilterCheck = [&](platform::TObject *, int, int, const QString &name, QString &, TDropCheckList *l) {
        EXPECT_EQ(l, list);
        checked.push_back(name);
    };
    DropGrid::TickEntry(list, 2); // Oslo
    EXPECT_TRUE(list->Checked(2));
    EXPECT_EQ(g.Column(1), QStringList({"Oslo", "Oslo"}));
    DropGrid::TickEntry(list, 4); // Rome
    g.SaveWithList(list, QStringLiteral("filter-check-list.png"));
    EXPECT_EQ(g.Column(1), QStringList({"Oslo", "Oslo", "Rome"}));
    ASSERT_EQ(g.grid->Filter().Count(), 2);
    // The two ticks give two filter items joined by OR: Oslo OR Rome.
    EXPECT_EQ(g.grid->Filter().Items(0)->Operation(), foNONE);
    EXPECT_EQ(g.grid->Filter().Items(1)->Operation(), foOR);
    EXPECT_FALSE(g.grid->Filter().HasFilter(2));
    EXPECT_EQ(checked, (std::vector<QString>{"Oslo", "Oslo", "Rome"}));
    // The list stays open and the column stays noted.
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(g.grid->FilterCol(), 1);
}

TEST(FilterDropDown, AClickOutsideClosesEitherList)
{
    for (bool check : {false, true}) {
        DropGrid g;
        g.grid->SetFilterDropDownCheck(check);
        g.grid->ShowFilterDropDown(1);
        // The cast gives both branches of ?: the same type, since the two lists are different
        // classes.
        QWidget *list = check ? static_cast<QWidget *>(g.grid->DropCheckList()) : g.grid->DropList();
        QWidget *inner = check ? static_cast<QWidget *>(&g.grid->DropCheckList()->List()) : &g.grid->DropList()->List();
        ASSERT_TRUE(list->isVisible());
        // A click inside leaves the check list open.
        if (check) {
            // A point near the list's lower right corner is inside it but on no entry's box.
            QTest::mouseClick(inner, Qt::LeftButton, {}, QPoint(inner->width() - 5, inner->height() - 5));
            EXPECT_TRUE(list->isVisible());
        }
        // The click lands on the widget after the grid, outside the list. Either list must close,
        // forget its column, leave no condition and show all 6 rows.
        QTest::mouseClick(g.form->windowHandle(), Qt::LeftButton, {}, g.after->geometry().center());
        EXPECT_FALSE(list->isVisible()) << check;
        EXPECT_EQ(g.grid->FilterCol(), -1) << check;
        EXPECT_EQ(g.grid->Filter().Count(), 0) << check;
        EXPECT_EQ(g.Column(1).size(), 6) << check;
    }
}

TEST(FilterDropDown, TheButtonRowMustBeAFixedRow)
{
    DropGrid g;
    // With two fixed rows only rows 0 and 1 may hold the buttons. Setting row 2 or row 5 leaves
    // the value at 1.
    g.grid->SetFixedRows(2);
    g.grid->SetFilterDropDownRow(1);
    EXPECT_EQ(g.grid->FilterDropDownRow(), 1);
    g.grid->SetFilterDropDownRow(2); // FixedRows: ignored
    EXPECT_EQ(g.grid->FilterDropDownRow(), 1);
    g.grid->SetFilterDropDownRow(5);
    EXPECT_EQ(g.grid->FilterDropDownRow(), 1);
    g.grid->SetFilterDropDownRow(0);
    EXPECT_EQ(g.grid->FilterDropDownRow(), 0);
}

TEST(FilterDropDown, AColumnGridStoresTheChosenConditionForItsColumn)
{
    testsupport::TGridForm<TExtColumnGrid> g(4);
    TGridFiltering filtering;
    TGridServices services;
    services.Filtering = &filtering;
    g.grid->SetServices(services);
    g.grid->SetColCount(3);
    g.grid->Columns().Items(1)->SetFilterCaseSensitive(false);
    // Each entry is "name=condition". The list shows the names, and Return on the first entry,
    // "Big", sets its condition >10. The column's case setting is copied onto the filter.
    g.grid->Columns().Items(1)->SetFilter(QStringList({"Big=>10", "Small=<=10"}));
    const char *const values[] = {"5", "50", "12"};
    for (int r = 0; r < 3; ++r)
        g.grid->SetCells(1, r + 1, QString::fromUtf8(values[r]));
    g.Show();
    g.grid->ShowFilterDropDown(1);
    ASSERT_TRUE(g.grid->DropList()->isVisible());
    EXPECT_EQ(g.grid->DropList()->List().Items(), QStringList({"Big", "Small"}));
    QTest::keyClick(&g.grid->DropList()->List(), Qt::Key_Return);
    EXPECT_EQ(g.grid->Filter().GetColFilter(1)->Condition(), QStringLiteral(">10"));
    EXPECT_FALSE(g.grid->Filter().GetColFilter(1)->CaseSensitive());
    // Of 5, 50 and 12 only 50 and 12 pass >10, so the header row plus two rows remain, with 50
    // first.
    EXPECT_EQ(g.grid->RowCount(), 3);
    EXPECT_EQ(g.grid->Cells(1, 1), QStringLiteral("50"));
}

TEST(NoActiveForm, ShowingItLeavesTheFocusWhereItWas)
{
    testsupport::TGridForm<TExtStringGrid> g(3);
    g.Show();
    g.after->setFocus();
    // Events are processed so the focus has settled on the widget before it is checked and the
    // active window is noted.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), g.after);
    QWidget *active = QApplication::activeWindow();
    TNoActiveForm popup(g.form.get());
    popup.setGeometry(60, 60, 80, 40);
    popup.Show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), g.after);
    EXPECT_EQ(QApplication::activeWindow(), active);
    // The popup shows without activating its window and lets mouse events pass through it, so it
    // neither takes the focus nor changes the active window.
    EXPECT_TRUE(popup.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(popup.testAttribute(Qt::WA_TransparentForMouseEvents));
}
