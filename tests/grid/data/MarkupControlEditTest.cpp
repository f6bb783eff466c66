// Editing the markup controls of a cell, offscreen: the editor placed over
// the control, typed into as a user types, and left by a click elsewhere;
// the value written back into the tag and OnControlEditDone; the password
// character, the tag's mask and MAXLEN; the combo's forms and its selection
// event. Screenshots of an open in-cell edit and combo.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/operations/ControlEditors.h"
#include "grid/markup/MarkupText.h"
#include "tests/support/GridForm.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QPainter>

#include <gtest/gtest.h>

using namespace grid;

namespace {

// Each test builds its own ControlGrid. Its `done` list collects every OnControlEditDone call, so
// a test can check both how many times the edit was reported and what was reported.
struct ControlGrid : testsupport::TGridForm<TExtStringGrid> {
    // Each entry holds five strings in this order: column, row, ID, type, value. The tests compare
    // an entry whole, for example {"1", "1", "n", "EDIT", "y"}.
    std::vector<QStringList> done; // ID, type, value per OnControlEditDone
    ControlGrid() : TGridForm(5)
    {
        // Column 1 is 150 wide and row 1 is 34 high. The rectangle Start passes runs from 40 to
        // 140 across and 0 to 30 down, so it lies inside cell (1, 1).
        grid->SetColWidths(1, 150);
        grid->SetRowHeights(1, 34);
        grid->OnControlEditDone = [this](platform::TObject *, int row, int col, const QString &id,
                                         const QString &type, const QString &value) {
            done.push_back({QString::number(col), QString::number(row), id, type, value});
        };
        // The form is shown before any editor starts, because the tests check isVisible, hasFocus
        // and the focus widget.
        Show();
    }
    // The `more` text is pasted inside the tag as it is, so it must begin with a space, as `
    // MAXLEN="5"` does. Tag("EDIT", "x") gives `Name: <CONTROL TYPE="EDIT" ID="n" VALUE="x"
    // WIDTH="100">`.
    static QString Tag(const char *type, const char *value, const char *more = "")
    {
        return QStringLiteral("Name: <CONTROL TYPE=\"%1\" ID=\"n\" VALUE=\"%2\" WIDTH=\"100\"%3>")
            .arg(QLatin1String(type), QLatin1String(value), QLatin1String(more));
    }
    // Starts the control of cell (1, 1) as a click on it would.
    void Start(const QString &cellText, const char *type)
    {
        // The text goes into the cell first and the value is then read back from it, so the editor
        // starts from the same value the cell holds.
        grid->SetCells(1, 1, cellText);
        QString value;
        // A failed ASSERT here returns only from Start, not from the calling test.
        ASSERT_TRUE(GetMarkupControlValue(cellText, QStringLiteral("n"), value));
        const platform::TRect cell = grid->CellRect(1, 1);
        // The type is passed separately from the tag, and that argument alone decides whether an
        // editor opens (see OtherTypesStartNothing).
        grid->StartControlEdit(cellText, QLatin1String(type), 1, 1, 1,
                               platform::TRect{cell.Left + 40, cell.Top, cell.Left + 140, cell.Top + 30}, value,
                               QStringLiteral("n"));
        // Lets pending show and focus events run before the test queries the editor.
        QCoreApplication::processEvents();
    }
    // Leaves the editor by a click on the edit after the grid.
    void Leave()
    {
        // The click is followed by setFocus, so focus surely leaves the editor. processEvents then
        // delivers the focus change before the test reads the cell.
        QTest::mouseClick(after, Qt::LeftButton, {}, QPoint(5, 5));
        after->setFocus();
        QCoreApplication::processEvents();
    }
    // Value parses the cell's current text, so it shows what was written back into the tag, not
    // what the editor holds. The found flag is ignored, so a missing control reads as an empty
    // string.
    QString Value() const
    {
        QString value;
        GetMarkupControlValue(grid->Cells(1, 1), QStringLiteral("n"), value);
        return value;
    }
    // A combo's open list is its own top-level window and is absent from form->grab(). It is
    // therefore grabbed separately and painted at its position mapped into the form's coordinates.
    void Shot(const QString &name, QWidget *popup = nullptr)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        QPixmap shot = form->grab();
        if (popup && popup->isVisible()) {
            QPainter painter(&shot);
            painter.drawPixmap(form->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
        }
        EXPECT_TRUE(shot.save(dir + u'/' + name));
    }
};

} // namespace

TEST(MarkupControlEdit, TypedValueGoesIntoTheTagWhenTheEditIsLeft)
{
    ControlGrid g;
    g.Start(ControlGrid::Tag("EDIT", "x"), "EDIT");
    // The same pointer is checked again after Leave, so the editor is expected to be hidden there
    // rather than destroyed.
    TControlEdit *edit = g.grid->ControlEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->Text(), QStringLiteral("x"));
    // Over the control: one pixel in, eight down, 14 high, four narrower.
    const platform::TRect cell = g.grid->CellRect(1, 1);
    EXPECT_EQ(edit->geometry(), QRect(cell.Left + 41, cell.Top + 8, 96, 14));
    EXPECT_TRUE(g.grid->ControlEditing());
    // End then Backspace removes the "x", so after "y" is typed the editor holds exactly "y".
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QStringLiteral("y"));
    g.Shot(QStringLiteral("markup-control-edit.png"));
    EXPECT_EQ(g.Value(), QStringLiteral("x")) << "the cell changes only when the edit is left";
    g.Leave();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(g.grid->ControlEditing());
    EXPECT_EQ(g.Value(), QStringLiteral("y"));
    // Exactly one report is expected, and its value matches what was stored in the cell.
    ASSERT_EQ(g.done.size(), 1u);
    EXPECT_EQ(g.done[0], QStringList({"1", "1", "n", "EDIT", "y"}));
    // A second end does nothing.
    g.grid->EndControlEdit();
    EXPECT_EQ(g.done.size(), 1u);
}

TEST(MarkupControlEdit, PasswordMaskAndMaxLenShapeTheEdit)
{
    struct TCase {
        const char *Type;
        const char *More;
        const char *Typed;
        const char *Shown;
        const char *Stored;
    };
    // Each case gives a type, extra attributes, the keys typed, the text shown and the value
    // stored. For PASSWORD with MAXLEN 2, typing "abc" keeps "ab", shown as "**". The mask case
    // stores its separator: "1234" becomes "12-34".
    const TCase cases[] = {
        {"PASSWORD", "", "abc", "***", "abc"},
        {"MASK", " PROP=\"00-00\"", "1234", "12-34", "12-34"},
        {"EDIT", " MAXLEN=\"5\"", "abcdefgh", "abcde", "abcde"},
        {"PASSWORD", " MAXLEN=\"2\"", "abc", "**", "ab"},
    };
    for (const TCase &c : cases) {
        // A fresh grid for each case, so the cell, the editor and `done` start empty every time.
        ControlGrid g;
        g.Start(ControlGrid::Tag(c.Type, "", c.More), c.Type);
        TControlEdit *edit = g.grid->ControlEdit();
        ASSERT_TRUE(edit && edit->isVisible()) << c.Type;
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClicks(edit, QString::fromUtf8(c.Typed));
        EXPECT_EQ(edit->displayText(), QString::fromUtf8(c.Shown)) << c.Type << c.More;
        g.Leave();
        EXPECT_EQ(g.Value(), QString::fromUtf8(c.Stored)) << c.Type << c.More;
    }
}

// The characters < > & and " typed into the edit must come back out of the cell unchanged. In the
// tag they are stored as entities inside VALUE.
TEST(MarkupControlEdit, AValueWithMarkupCharactersIsStoredEncoded)
{
    ControlGrid g;
    g.Start(ControlGrid::Tag("EDIT", ""), "EDIT");
    QTest::keyClicks(g.grid->ControlEdit(), QStringLiteral("a<b>&\"c"));
    g.Leave();
    EXPECT_TRUE(g.grid->Cells(1, 1).contains(QStringLiteral("VALUE=\"a&lt;b&gt;&amp;&quot;c\"")))
        << g.grid->Cells(1, 1).toStdString();
    EXPECT_EQ(g.Value(), QStringLiteral("a<b>&\"c"));
}

// With no OnControlComboList handler, the combo gets no entries, lets the user type, shows 8
// lines, and starts with the tag's value as its text.
TEST(MarkupControlEdit, AComboWithoutAListHandlerIsEditableWithEightLines)
{
    ControlGrid g;
    g.Start(ControlGrid::Tag("COMBO", "free"), "COMBO");
    TControlCombo *combo = g.grid->ControlCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->maxVisibleItems(), 8);
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->currentText(), QStringLiteral("free"));
    // The combo can start with its list open, so the list is closed first and the keys reach the
    // line edit.
    combo->hidePopup();
    // Selecting all means "typed" replaces "free" instead of being added to it.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("typed"));
    g.Leave();
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(g.Value(), QStringLiteral("typed"));
    ASSERT_EQ(g.done.size(), 1u);
    EXPECT_EQ(g.done[0], QStringList({"1", "1", "n", "COMBO", "typed"}));
}

TEST(MarkupControlEdit, AListHandlerMakesAPickListAndSelectingReportsAtOnce)
{
    ControlGrid g;
    int listCalls = 0;
    g.grid->OnControlComboList = [&](platform::TObject *, int row, int col, const QString &id, const QString &type,
                                     const QString &value, platform::TStringList &values, bool &edit,
                                     int &dropCount) {
        ++listCalls;
        EXPECT_EQ(row, 1);
        EXPECT_EQ(col, 1);
        EXPECT_EQ(id, QStringLiteral("n"));
        EXPECT_EQ(type, QStringLiteral("COMBO"));
        // The handler receives the tag's current value: "Green" on the first start, and "Blue" on
        // the second, after Leave has written the selection back.
        EXPECT_EQ(value, listCalls == 1 ? QStringLiteral("Green") : QStringLiteral("Blue"));
        // The list comes empty every time.
        EXPECT_EQ(values.Count(), 0);
        values.Add(QStringLiteral("Red"));
        values.Add(QStringLiteral("Green"));
        values.Add(QStringLiteral("Blue"));
        // Setting edit to false makes the combo a pick list, and dropCount 3 becomes
        // maxVisibleItems (checked below).
        edit = false;
        dropCount = 3;
    };
    std::vector<std::pair<int, QString>> selected;
    g.grid->OnControlComboSelect = [&](platform::TObject *, int, int, int index, const QString &,
                                       const QString &value) { selected.emplace_back(index, value); };
    g.Start(ControlGrid::Tag("COMBO", "Green"), "COMBO");
    TControlCombo *combo = g.grid->ControlCombo();
    ASSERT_TRUE(combo && combo->isVisible());
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->maxVisibleItems(), 3);
    // Index 1 because "Green" is the second of Red, Green, Blue.
    EXPECT_EQ(combo->currentIndex(), 1);
    g.Shot(QStringLiteral("markup-control-combo.png"), combo->view()->window());
    // The user picks "Blue" in the open list.
    QAbstractItemView *view = combo->view();
    ASSERT_TRUE(view->isVisible());
    // Clicks the centre of the third row, "Blue", in the open list's viewport.
    const QRect blue = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, blue.center());
    QCoreApplication::processEvents();
    // OnControlComboSelect fires on the click itself, with index 2 and "Blue", while the cell
    // keeps "Green" until the combo is left.
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], (std::pair<int, QString>(2, QStringLiteral("Blue"))));
    EXPECT_EQ(g.Value(), QStringLiteral("Green")) << "the cell changes only when the combo is left";
    g.Leave();
    EXPECT_EQ(g.Value(), QStringLiteral("Blue"));
    // Opened again: the entries are not added twice.
    g.Start(g.grid->Cells(1, 1), "COMBO");
    EXPECT_EQ(g.grid->ControlCombo()->count(), 3);
    EXPECT_EQ(listCalls, 2);
}

TEST(MarkupControlEdit, OtherTypesStartNothing)
{
    ControlGrid g;
    for (const char *type : {"BUTTON", "CHECK", "RADIO", ""}) {
        // Every start uses an EDIT tag, but a type argument of button, check, radio or empty opens
        // nothing.
        g.Start(ControlGrid::Tag("EDIT", "v"), type);
        EXPECT_FALSE(g.grid->ControlEditing()) << type;
    }
    // No editor widget was ever created in this grid, so both getters stay null.
    EXPECT_EQ(g.grid->ControlEdit(), nullptr);
    EXPECT_EQ(g.grid->ControlCombo(), nullptr);
}

TEST(MarkupControlEdit, EnterAndTabEndTheEditAndTheGridTakesTheFocus)
{
    struct TCase { const char *name; const char *type; int key; };
    const TCase cases[] = {
        {"Enter in the edit", "EDIT", Qt::Key_Return},
        {"Tab in the edit", "EDIT", Qt::Key_Tab},
        {"Enter in the combo", "COMBO", Qt::Key_Return},
        {"Tab in the combo", "COMBO", Qt::Key_Tab},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        ControlGrid g;
        g.Start(ControlGrid::Tag(c.type, "x"), c.type);
        // Picks the editor widget to test by the case's type.
        QWidget *editor = QString::fromLatin1(c.type) == QLatin1String("EDIT")
                              ? static_cast<QWidget *>(g.grid->ControlEdit())
                              : static_cast<QWidget *>(g.grid->ControlCombo());
        ASSERT_NE(editor, nullptr);
        // The combo's list is closed so the typed keys go to its line edit, not to the list.
        if (auto *combo = g.grid->ControlCombo(); combo && editor == combo)
            combo->hidePopup();
        QCoreApplication::processEvents();
        QWidget *typing = QApplication::focusWidget();
        // For the combo, focus sits in its child line edit, which is why an ancestor check is
        // allowed.
        ASSERT_TRUE(typing == editor || editor->isAncestorOf(typing));
        QTest::keyClick(typing, Qt::Key_End);
        QTest::keyClicks(typing, QStringLiteral("z"));
        QTest::keyClick(typing, static_cast<Qt::Key>(c.key));
        QCoreApplication::processEvents();
        EXPECT_FALSE(editor->isVisible());
        // End then "z" appends to "x", and Enter or Tab must store "xz", report once, and give the
        // focus back to the grid.
        EXPECT_EQ(g.Value(), QStringLiteral("xz"));
        EXPECT_EQ(QApplication::focusWidget(), g.grid);
        EXPECT_EQ(g.done.size(), 1u);
    }
}
