// Tab in the editor of a control inside a cell's markup: on to the cell's
// next control that takes typing, opened where a click on it opens it, and
// back to the grid after the last one; with AdvanceAuto on to the next
// cell instead. Real clicks and keys on an offscreen grid.

#include "tests/grid/editing/EditFixture.h"

#include "grid/core/operations/ControlEditors.h"
#include "grid/markup/MarkupText.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include <gtest/gtest.h>

namespace gridtest {
namespace {

// Builds one grid cell whose markup holds several inline controls, then drives it with real clicks
// and keys to check which control's editor opens, where it sits and which done events reach the
// log. TControlsCell puts the markup at Col, Row, sends every OnControlEditDone into the fixture's
// Log and makes that cell current. Its helpers find a control's painted rectangle by hit test,
// click its centre, and read a control's value back out of the cell text. The Tab test first
// clicks controls to record the geometry a click gives, then holds what Tab produces against it.
constexpr int Col = 1;
constexpr int Row = 2;

struct TControlsCell : TEditFixture {
    explicit TControlsCell(const QString &markup)
    {
        // Six controls of WIDTH 60 take 360 of these 420 pixels, which leaves the rest for the
        // spaces between them.
        g->SetColWidths(Col, 420);
        g->SetRowHeights(Row, 30);
        g->SetCells(Col, Row, markup);
        // The handler gets the row before the column, but the log writes col,row, so "done 1,2"
        // means Col 1, Row 2.
        g->OnControlEditDone = [this](platform::TObject *, int row, int col, const QString &id, const QString &type,
                                      const QString &value) {
            Log << QStringLiteral("done %1,%2 %3 %4 %5").arg(col).arg(row).arg(id, type, value);
        };
        // The cell is made current here because Enter and F2 in the last test act on the current
        // cell.
        Goto(Col, Row);
    }
    // The handler captures this, so it is cleared before the fixture and its grid go away.
    ~TControlsCell() { g->OnControlEditDone = nullptr; }
    // Where the control lies as the cell paints it.
    platform::TRect ControlRect(const char *id) const
    {
        grid::TMarkupDrawOutput out;
        // The point -1,-1 together with the id asks for that control's rectangle, not for whatever
        // lies under a point; a false result is reported with the id.
        EXPECT_TRUE(g->MarkupHitTest(Col, Row, -1, -1, out, QString::fromLatin1(id))) << id;
        return out.ControlRect;
    }
    void ClickControl(const char *id)
    {
        const platform::TRect r = ControlRect(id);
        // For example, Left 100 and Right 160 give x 130.
        const QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Processing events lets the editor that the click opens be shown before the caller looks
        // for it.
        QCoreApplication::processEvents();
    }
    QString Value(const char *id) const
    {
        QString value;
        // The value is read from the cell's markup, so it only sees values already written back
        // into the cell.
        grid::GetMarkupControlValue(g->Cells(Col, Row), QLatin1String(id), value);
        return value;
    }
};

// The trailing space keeps controls apart when several of these strings are joined.
QString Control(const char *type, const char *id, const char *value)
{
    return QStringLiteral("<CONTROL TYPE=\"%1\" ID=\"%2\" VALUE=\"%3\" WIDTH=\"60\"> ")
        .arg(QLatin1String(type), QLatin1String(id), QLatin1String(value));
}

TEST(MarkupControlTab, TabOpensTheCellsNextTypedControlWhereAClickWouldThenTheGrid)
{
    // Only the EDIT, COMBO and PASSWORD controls take typing, so Tab should visit a, b and d in
    // that order.
    TControlsCell t(Control("EDIT", "a", "1") + Control("CHECK", "c", "TRUE") + Control("BUTTON", "k", "Go") +
                    Control("COMBO", "b", "x") + Control("RADIO", "r", "FALSE") + Control("PASSWORD", "d", "p"));
    // Where a click opens each one, for comparing.
    t.ClickControl("d");
    grid::TControlEdit *edit = t.g->ControlEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    const QRect clickedD = edit->geometry();
    t.ClickControl("b");
    grid::TControlCombo *combo = t.g->ControlCombo();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isVisible());
    const QRect clickedB = combo->geometry();
    // The combo's open popup would otherwise take the next click.
    combo->hidePopup();
    t.ClickControl("a");
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(t.g->ControlEditID(), QStringLiteral("a"));
    // Clears the done events logged by the three clicks, so the final comparison sees only the
    // ones Tab caused.
    t.TakeLog();

    // a -> b: the check box and the button are passed over.
    t.Key(Qt::Key_End);
    // End puts the caret after the "1", so typing gives "1z".
    t.Type(QStringLiteral("z"));
    t.Key(Qt::Key_Tab);
    EXPECT_FALSE(edit->isVisible());
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(t.g->ControlEditID(), QStringLiteral("b"));
    EXPECT_EQ(combo->geometry(), clickedB);
    // Tab writes the edited value back into the markup before the next control opens.
    EXPECT_EQ(t.Value("a"), QStringLiteral("1z"));
    combo->hidePopup();
    QCoreApplication::processEvents();

    // b -> d: the radio button is passed over.
    t.Key(Qt::Key_Tab);
    EXPECT_FALSE(combo->isVisible());
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(t.g->ControlEditID(), QStringLiteral("d"));
    EXPECT_EQ(edit->geometry(), clickedD);
    EXPECT_EQ(edit->Text(), QStringLiteral("p"));
    EXPECT_EQ(t.Focus(), edit);

    // d is the last: the grid, on the same cell.
    t.Key(Qt::Key_Tab);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(t.g->ControlEditing());
    EXPECT_EQ(t.Focus(), t.g);
    EXPECT_EQ(t.g->Col(), Col);
    EXPECT_EQ(t.g->Row(), Row);
    // One done event per control that Tab left; the a control carries its typed value.
    EXPECT_EQ(t.TakeLog(), (QStringList{QStringLiteral("done 1,2 a EDIT 1z"), QStringLiteral("done 1,2 b COMBO x"),
                                        QStringLiteral("done 1,2 d PASSWORD p")}));
}

TEST(MarkupControlTab, WithAdvanceAutoTabGoesToTheNextCellInstead)
{
    TControlsCell t(Control("EDIT", "a", "1") + Control("EDIT", "e", "2"));
    // With this setting on, Tab leaves the cell instead of moving between its controls.
    t.g->Navigation().SetAdvanceAuto(true);
    t.ClickControl("a");
    ASSERT_TRUE(t.g->ControlEdit() && t.g->ControlEdit()->isVisible());
    t.Key(Qt::Key_Tab);
    EXPECT_FALSE(t.g->ControlEdit()->isVisible());
    // The id still names the last control opened; no control took its place.
    EXPECT_EQ(t.g->ControlEditID(), QStringLiteral("a")) << "no other control opened";
    EXPECT_NE(std::pair(t.g->Col(), t.g->Row()), std::pair(Col, Row)) << "the next cell";
}

TEST(MarkupControlKeys, EnterAndF2OpenTheCellsFirstTypedControl)
{
    struct TCase {
        const char *name;
        QString markup;
        Qt::Key key;
        const char *opened; // the control whose editor opens; "" none
        bool cellEditor;    // the cell's own editor opens instead
    };
    const TCase cases[]{
        {"Enter passes over a check box to the edit", Control("CHECK", "c", "TRUE") + Control("EDIT", "a", "1"),
         Qt::Key_Return, "a", false},
        {"F2 on a combo first", Control("COMBO", "b", "x") + Control("EDIT", "a", "1"), Qt::Key_F2, "b", false},
        {"Enter with only a button and a check box", Control("BUTTON", "k", "Go") + Control("CHECK", "c", "FALSE"),
         Qt::Key_Return, "", false},
        {"F2 on markup without controls", QStringLiteral("<B>bold</B>"), Qt::Key_F2, "", true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TControlsCell t(c.markup);
        t.Key(c.key);
        QCoreApplication::processEvents();
        // An empty opened string means no control editor should open.
        const bool opened = *c.opened != 0;
        EXPECT_EQ(t.g->ControlEditing(), opened);
        EXPECT_EQ(t.EditorOpen(), c.cellEditor);
        if (opened) {
            EXPECT_EQ(t.g->ControlEditID(), QLatin1String(c.opened));
            // b is the only COMBO in these cases; every other expected id opens the edit box.
            QWidget *editor = t.g->ControlEditID() == QLatin1String("b") ? static_cast<QWidget *>(t.g->ControlCombo())
                                                                          : static_cast<QWidget *>(t.g->ControlEdit());
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(editor->isVisible());
            // Closes a popup that would otherwise stay open into the next case.
            if (t.g->ControlCombo())
                t.g->ControlCombo()->hidePopup();
        } else if (!c.cellEditor) {
            EXPECT_EQ(t.Focus(), t.g) << "the grid keeps the focus";
        }
        EXPECT_EQ(t.g->Cells(Col, Row), c.markup) << "the key itself typed nothing";
        EXPECT_EQ(std::pair(t.g->Col(), t.g->Row()), std::pair(Col, Row));
    }
}

} // namespace
} // namespace gridtest
