// The grid's rich-text editor: the offsets of sub- and superscript, the
// conversions between a cell's stored rich text and the editor, editing an
// edRichEdit cell over the grid (applying, row growth while typing, Tab and
// the vertical arrows), and a picture of it.

#include "tests/grid/editing/EditFixture.h"

#include "grid/editing/EditorAccessors.h"
#include "grid/editing/ExtRichEdit.h"

#include "platform/graphics/RichText.h"

#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace gridtest {
namespace {

// Column used as the rich-text column by every fixture in this file.
constexpr int RichCol = 3;

// "H2O x2" with the 2s below and above the line, the O bold and red.
const QString kFormula = QStringLiteral(
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}{\\colortbl ;\\red200\\green0\\blue0;}"
    "\\f0\\fs20 H\\dn4 2\\dn0 {\\b\\cf1 O} x\\up4 2\\up0}");

// Edit fixture set up so that column 3 opens the rich editor, made 110 wide.
struct TRichFixture : TEditFixture {
    TRichFixture()
    {
        Kind = grid::edRichEdit;
        KindCol = RichCol;
        g->SetColWidths(RichCol, 110);
    }
    // Goes to the cell and presses F2 to open the editor there. Row 2 is the default.
    void Open(int row = 2)
    {
        Goto(RichCol, row);
        Key(Qt::Key_F2);
    }
    // The returned editor can be null, so RichOpen checks that it exists before asking whether it
    // is visible.
    grid::TExtRichEdit *Rich() const { return grid::GridEditorAs<grid::TExtRichEdit>(*g, grid::efRichEdit, false); }
    bool RichOpen() const { return Rich() && Rich()->isVisible(); }
};

} // namespace

TEST(RichEditor, SubAndSuperscriptQueries)
{
    TRichFixture t;
    grid::TExtRichEdit *rich = t.g->InplaceRichEdit();
    ASSERT_NE(rich, nullptr);
    rich->setPlainText(QStringLiteral("abc"));
    // Selects the single character "b" at position 1 of "abc".
    rich->SetSelection(1, 1);
    // Each case has a setter, the expected answers of the three queries, and the offset property
    // expected on the selected character.
    struct TCase { const char *name; void (grid::TExtRichEdit::*set)(); bool normal, sub, super; int offset; };
    const TCase cases[] = {
        {"superscript", &grid::TExtRichEdit::SelSuperscript, false, false, true, 40},
        {"subscript", &grid::TExtRichEdit::SelSubscript, false, true, false, -40},
        {"normal", &grid::TExtRichEdit::SelNormal, true, false, false, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        (rich->*c.set)();
        EXPECT_EQ(rich->IsSelNormal(), c.normal);
        EXPECT_EQ(rich->IsSelSubscript(), c.sub);
        EXPECT_EQ(rich->IsSelSuperscript(), c.super);
        // Only the selected character carries it.
        QTextCursor b(rich->document());
        // A QTextCursor's charFormat is that of the character before its position. Position 2
        // therefore reads "b" and position 1 reads "a".
        b.setPosition(2);
        EXPECT_EQ(b.charFormat().intProperty(platform::kRichTextOffsetProperty), c.offset);
        QTextCursor a(rich->document());
        a.setPosition(1);
        EXPECT_EQ(a.charFormat().intProperty(platform::kRichTextOffsetProperty), 0);
    }
    // Written out and read back, the offset stays: \up4 / \dn4.
    rich->SelSuperscript();
    EXPECT_TRUE(rich->RichText().contains("\\up4 b"));
}

TEST(RichEditor, RichToCellThenCellToRichKeepsTheDocument)
{
    TRichFixture t;
    // RichEdit is a hidden buffer separate from the in-place editor, and repeated calls return the
    // same object.
    grid::TExtRichEdit *buffer = t.g->RichEdit();
    ASSERT_NE(buffer, nullptr);
    EXPECT_NE(buffer, t.g->InplaceRichEdit());
    EXPECT_TRUE(buffer->isHidden());
    EXPECT_EQ(t.g->RichEdit(), buffer);

    t.g->SetCells(1, 1, kFormula);
    t.g->CellToRich(1, 1, buffer);
    EXPECT_EQ(buffer->toPlainText(), QStringLiteral("H2O x2"));
    const QByteArray first = buffer->RichText();
    // Written to another cell and read back into a cleared buffer, the bytes match, and
    // RichToString gives the stored cell text.
    t.g->RichToCell(1, 2, buffer);
    EXPECT_TRUE(t.g->Cells(1, 2).startsWith(QStringLiteral("{\\rtf1")));
    buffer->Clear();
    t.g->CellToRich(1, 2, buffer);
    EXPECT_EQ(buffer->RichText(), first);
    EXPECT_EQ(t.g->RichToString(buffer), t.g->Cells(1, 2));
    QTextCursor c(buffer->document());
    c.setPosition(2);
    // Position 2 reads the "2" after "H", which carries the subscript offset.
    EXPECT_EQ(c.charFormat().intProperty(platform::kRichTextOffsetProperty), -40);

    // An empty cell clears the editor; a cell of plain text opens as that text.
    t.g->SetCells(1, 3, QString());
    t.g->CellToRich(1, 3, buffer);
    EXPECT_TRUE(buffer->document()->isEmpty());
    // Text that starts with a brace but is not rich text opens as plain text.
    t.g->SetCells(1, 3, QStringLiteral("{not rich"));
    t.g->CellToRich(1, 3, buffer);
    EXPECT_EQ(buffer->toPlainText(), QStringLiteral("{not rich"));
}

TEST(RichEditor, EditingACellAppliesItsRichTextWhenTheGridTakesTheFocus)
{
    TRichFixture t;
    t.g->SetCells(RichCol, 2, kFormula);
    t.Open();
    ASSERT_TRUE(t.RichOpen());
    EXPECT_EQ(t.Focus(), t.Rich());
    EXPECT_EQ(t.Rich()->toPlainText(), QStringLiteral("H2O x2"));
    EXPECT_EQ(t.Rich()->SelLength(), 6) << "EditSelectAll";
    const platform::TRect r = t.g->CellRect(RichCol, 2);
    // The editor covers the cell rectangle less one pixel in width and height.
    EXPECT_EQ(t.Rich()->geometry(), QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));

    // Leaving without a change keeps the cell's bytes as they were.
    t.g->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.RichOpen());
    // Without an edit the cell keeps its exact stored bytes and is not rewritten.
    EXPECT_EQ(t.g->Cells(RichCol, 2), kFormula);

    t.Open();
    t.Key(Qt::Key_End);
    t.Type(QStringLiteral("!"));
    t.g->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.RichOpen());
    const QString stored = t.g->Cells(RichCol, 2);
    EXPECT_EQ(platform::RichTextPlainText(platform::RichTextBytesFromCell(stored)), QStringLiteral("H2O x2!"));
    // The subscript survives an edit elsewhere in the text.
    EXPECT_TRUE(stored.contains(QStringLiteral("\\dn4 2}")));
    // The cell above is untouched.
    EXPECT_EQ(t.g->Cells(RichCol, 1), QStringLiteral("c3r1"));
    EXPECT_FALSE(t.g->EditModeOn());

    // A typed character opens the editor and goes into it.
    t.Goto(RichCol, 3);
    // On a closed cell, a typed character opens the editor and becomes its whole text.
    t.Type(QStringLiteral("Z"));
    ASSERT_TRUE(t.RichOpen());
    EXPECT_EQ(t.Rich()->toPlainText(), QStringLiteral("Z"));
}

TEST(RichEditor, TypingLinesGrowsTheRowToTheContentPlusTen)
{
    TRichFixture t;
    // Height growth while typing is turned on only for this first grid.
    t.g->SizeWhileTyping().SetHeight(true);
    QStringList sized;
    t.g->OnEndRowSize = [&](platform::TObject *, int row) { sized << QString::number(row); };
    t.g->SetCells(RichCol, 2, QString());
    const int before = t.g->RowHeights(2);
    t.Open();
    ASSERT_TRUE(t.RichOpen());
    // Loading the cell's content into the editor leaves the row height alone.
    EXPECT_EQ(t.g->RowHeights(2), before) << "loading grows nothing";
    t.Type(QStringLiteral("one"));
    for (const char *line : {"two", "three"}) {
        t.Key(Qt::Key_Return);
        t.Type(QString::fromLatin1(line));
    }
    const int asked = t.Rich()->ReqHeight();
    EXPECT_GT(asked, before);
    // The row becomes the editor's requested height plus 10, and the editor sits one pixel shorter
    // than the row.
    EXPECT_EQ(t.g->RowHeights(2), asked + 10);
    EXPECT_EQ(t.Rich()->height(), asked + 9);
    EXPECT_FALSE(sized.isEmpty());
    // The last OnEndRowSize report is for the edited row, 2.
    EXPECT_EQ(sized.last(), QStringLiteral("2"));

    // Without SizeWhileTyping.Height the row keeps its height.
    TRichFixture u;
    // A second fixture where SizeWhileTyping.Height stays off.
    const int kept = u.g->RowHeights(2);
    u.Open();
    for (int i = 0; i < 3; ++i) {
        u.Type(QStringLiteral("line"));
        u.Key(Qt::Key_Return);
    }
    EXPECT_EQ(u.g->RowHeights(2), kept);
}

TEST(RichEditor, TabAndTheVerticalArrows)
{
    // Each case gives the key pressed after typing "ab" in cell (2,2), the cell expected
    // afterwards, and whether an editor is open there.
    struct TCase {
        const char *name;
        bool goTabs;
        int key;
        bool wordWrap;
        int col, row;     // the current cell afterwards
        bool open;        // an editor is open there
        const char *text; // the editor's text when it stayed
    };
    const TCase cases[] = {
        {"Tab with goTabs moves on and reopens", true, Qt::Key_Tab, false, RichCol, 2, true, ""},
        {"Tab without goTabs types a tab", false, Qt::Key_Tab, false, 2, 2, true, "ab\t"},
        {"Down moves the row", false, Qt::Key_Down, false, 2, 3, false, ""},
        {"Up moves the row", false, Qt::Key_Up, false, 2, 1, false, ""},
        {"Down in a wrapping grid stays", false, Qt::Key_Down, true, 2, 2, true, "ab"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TRichFixture t;
        // Two rich columns side by side: the Tab from column 2 lands in 3.
        t.g->OnGetEditorType = [](platform::TObject *, int col, int, grid::TEditorType &editor) {
            // Columns 2 and above open the rich editor, so Tab from column 2 reaches another rich
            // cell.
            if (col >= 2)
                editor = grid::edRichEdit;
        };
        platform::TGridOptions o = t.g->Options();
        if (c.goTabs)
            o.Include(platform::goTabs);
        t.g->SetOptions(o);
        t.g->SetWordWrap(c.wordWrap);
        t.g->SetCells(2, 2, QString());
        t.g->SetCells(RichCol, 3, QString());
        t.Goto(2, 2);
        // The first character opens the editor and is posted to it.
        t.Type(QStringLiteral("a"));
        t.Type(QStringLiteral("b"));
        ASSERT_TRUE(t.RichOpen());
        t.Key(c.key);
        EXPECT_EQ(t.g->Col(), c.col);
        EXPECT_EQ(t.g->Row(), c.row);
        EXPECT_EQ(t.RichOpen(), c.open);
        // With goTabs, Tab saves "ab" to (2,2) and reopens the editor at (3,2) with the focus,
        // placed at that cell's top-left.
        if (c.goTabs) {
            EXPECT_EQ(platform::RichTextPlainText(platform::RichTextBytesFromCell(t.g->Cells(2, 2))),
                      QStringLiteral("ab"));
            EXPECT_EQ(t.Focus(), t.Rich());
            const platform::TRect r = t.g->CellRect(RichCol, 2);
            EXPECT_EQ(t.Rich()->geometry().topLeft(), QPoint(r.Left, r.Top));
        } else if (c.open) {
            EXPECT_EQ(t.Rich()->toPlainText(), QString::fromLatin1(c.text));
        } else {
            EXPECT_EQ(platform::RichTextPlainText(platform::RichTextBytesFromCell(t.g->Cells(2, 2))),
                      QStringLiteral("ab"));
        }
    }
}

TEST(RichEditorScreenshots, TheRichEditorWithSubAndSuperscript)
{
    TRichFixture t;
    // A taller row 2 leaves room for the raised and lowered 2s.
    t.g->SetRowHeights(2, 36);
    t.g->SetCells(RichCol, 2, kFormula);
    t.g->SetCells(RichCol, 3, kFormula);
    t.Open();
    ASSERT_TRUE(t.RichOpen());
    // Collapsing the selection keeps the selection highlight off the red O.
    t.Rich()->SetSelection(0, 0);
    QImage image = t.f.form->grab().toImage();
    {
        // The viewport's and the editor's own grabs are painted over the form picture at their
        // positions in the form. The editor is drawn last so it lies above the cell.
        QPainter painter(&image);
        QWidget *client = t.g->viewport();
        painter.drawImage(client->mapTo(t.f.form.get(), QPoint(0, 0)), client->grab().toImage());
        painter.drawImage(t.Rich()->mapTo(t.f.form.get(), QPoint(0, 0)), t.Rich()->grab().toImage());
    }
    // The editor over row 2 and the painted cell of row 3 both show the red O.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // Counts strongly red pixels (red above 150, green and blue below 80). More than 20
            // are expected from the red O's in the editor and in row 3.
            if (p.red() > 150 && p.green() < 80 && p.blue() < 80)
                ++red;
        }
    EXPECT_GT(red, 20);
    EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/grid-rich-editor.png")));
}

} // namespace gridtest
