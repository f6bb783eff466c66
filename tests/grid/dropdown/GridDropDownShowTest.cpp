// Showing and applying the track-bar, memo, calculator and time drop-downs
// over a cell: the common steps, each kind's loading, the track bar's text
// that is no number, the memo's lines and its live write, the start
// character; and the editors made on first use.

#include "tests/grid/dropdown/DropDownEditorFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dropdowneditortest {
namespace {

using grid::TEditorType;

const TEditorType kMine[] = {grid::edTrackbarDropDown, grid::edMemoDropDown, grid::edCalculatorDropDown,
                             grid::edTimePickerDropDown};

TEST(GridDropDownShow, EachKindLoadsTheCellAndWritesItBack)
{
    // Opened on the cell and closed with Enter unchanged: the text comes
    // back as it was (nothing reported), also a memo's lines and a track
    // bar's text that is no number; the calculator's Enter completes its
    // number in its two decimals.
    struct TCase {
        TEditorType kind;
        const char *cell;
        const char *shown;
        int position; // the track bar's (-1: not a track bar)
        const char *written;
    };
    const TCase cases[] = {
        {grid::edTrackbarDropDown, "7", "7", 7, "7"},
        {grid::edTrackbarDropDown, "", "", 0, ""},
        {grid::edTrackbarDropDown, "abc", "abc", 0, "abc"},
        {grid::edMemoDropDown, "one\r\ntwo", "one\r\ntwo", -1, "one\r\ntwo"},
        {grid::edMemoDropDown, "", "", -1, ""},
        {grid::edCalculatorDropDown, "12", "12", -1, "12.00"},
        {grid::edTimePickerDropDown, "10:15:00", "10:15:00", -1, "10:15:00"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " '" << c.cell << "'");
        TEditorFixture t(c.kind);
        t.Open(QString::fromLatin1(c.cell));
        ASSERT_TRUE(t.EditorOpen());
        EXPECT_EQ(t.Editor()->Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(t.Focus(), t.Editor());
        if (c.position >= 0)
            EXPECT_EQ(dynamic_cast<grid::TGridTrackbarDropDown *>(t.Editor())->Position(), c.position);
        t.Key(Qt::Key_Return);
        EXPECT_FALSE(t.EditorOpen());
        EXPECT_EQ(t.Cell(), QString::fromLatin1(c.written));
        EXPECT_EQ(t.TakeLog().join(u' ').contains(QStringLiteral("changed")), strcmp(c.cell, c.written) != 0);
    }
}

TEST(GridTrackbarDropDown, ATextThatIsNoNumberGoesBackAsTheTrackBarMoved)
{
    TEditorFixture t(grid::edTrackbarDropDown);
    t.Open(QStringLiteral("abc"));
    auto *track = dynamic_cast<grid::TGridTrackbarDropDown *>(t.Editor());
    t.Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(t.PopupShown());
    ASSERT_NE(track->TrackBar(), nullptr);
    EXPECT_EQ(track->TrackBar()->Position(), track->Min());
    EXPECT_EQ(track->Text(), QStringLiteral("abc")) << "opening moves nothing";
    track->TrackBar()->SetPosition(4);
    t.Key(Qt::Key_Down, Qt::AltModifier);
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.Cell(), QStringLiteral("4"));
    EXPECT_TRUE(t.TakeLog().contains(QStringLiteral("changed 2,2")));
}

TEST(GridTrackbarDropDown, TheTrackBarOpensOnTheTypedNumber)
{
    // A digit typed over the whole value reports no change: the popup's
    // track bar still opens on it, and Enter writes it.
    TEditorFixture t(grid::edTrackbarDropDown);
    t.Open(QStringLiteral("5"));
    auto *track = dynamic_cast<grid::TGridTrackbarDropDown *>(t.Editor());
    t.Type(QStringLiteral("7"));
    t.Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(t.PopupShown());
    EXPECT_EQ(track->Text(), QStringLiteral("7"));
    EXPECT_EQ(track->TrackBar()->Position(), 7);
    t.Key(Qt::Key_Down, Qt::AltModifier);
    t.Key(Qt::Key_Return);
    EXPECT_EQ(t.Cell(), QStringLiteral("7"));
}

TEST(GridDropDownShow, TheCommonStepsPlaceStyleAndBindTheEditor)
{
    for (TEditorType kind : kMine) {
        SCOPED_TRACE(int(kind));
        TEditorFixture t(kind);
        t.g->ControlLook().DropDownHeader().SetCaption(QStringLiteral("Pick one"));
        t.g->ControlLook().DropDownFooter().SetCaption(QStringLiteral("Footer"));
        t.g->SetComponentStyle(grid::tsOffice2007Obsidian);
        QStringList events;
        t.g->OnGetEditorProp = [&events](platform::TObject *, int col, int row) {
            events << QStringLiteral("prop %1,%2").arg(col).arg(row);
        };
        t.g->OnDropDownHeaderButtonClick = [&events](platform::TObject *, int col, int row, int index) {
            events << QStringLiteral("header %1,%2,%3").arg(col).arg(row).arg(index);
        };
        t.g->OnDropDownFooterButtonClick = [&events](platform::TObject *, int col, int row, int index) {
            events << QStringLiteral("footer %1,%2,%3").arg(col).arg(row).arg(index);
        };
        t.Open(QStringLiteral("1"), 3);
        grid::TExtCustomDropDown *e = t.Editor();
        ASSERT_TRUE(t.EditorOpen());
        const platform::TRect r = t.g->CellRect(TEditorFixture::KindCol, 3);
        EXPECT_EQ(e->geometry(), QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
        EXPECT_FALSE(e->hasFrame());
        EXPECT_TRUE(e->isEnabled());
        EXPECT_EQ(e->DropDownHeader().Caption(), QStringLiteral("Pick one"));
        EXPECT_EQ(e->DropDownFooter().Caption(), QStringLiteral("Footer"));
        EXPECT_EQ(e->GetComponentStyle(), grid::tsOffice2007Obsidian);
        e->OnDropDownHeaderButtonClick(e, 1);
        e->OnDropDownFooterButtonClick(e, 0);
        EXPECT_EQ(events, QStringList({QStringLiteral("prop 2,3"), QStringLiteral("header 2,3,1"),
                                       QStringLiteral("footer 2,3,0")}));
        EXPECT_FALSE(t.PopupShown()) << "no DirectComboDrop";
        t.g->OnGetEditorProp = nullptr;
        t.g->OnDropDownHeaderButtonClick = nullptr;
        t.g->OnDropDownFooterButtonClick = nullptr;
    }
}

TEST(GridDropDownShow, ATypedCharacterStartsTheEditAndReachesTheEditor)
{
    struct TCase {
        TEditorType kind;
        const char *typed;
        const char *text;
    };
    const TCase cases[] = {
        {grid::edTrackbarDropDown, "7", "7"},
        {grid::edMemoDropDown, "x", "x"},
        {grid::edCalculatorDropDown, "3", "3"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(c.kind));
        TEditorFixture t(c.kind);
        t.g->SetCells(TEditorFixture::KindCol, 2, QStringLiteral("5"));
        t.Goto(TEditorFixture::KindCol, 2);
        t.Type(QString::fromLatin1(c.typed));
        ASSERT_TRUE(t.EditorOpen());
        EXPECT_EQ(t.Editor()->Text(), QString::fromLatin1(c.text));
    }
}

TEST(GridDropDownShow, AClickThatStartedTheEditPutsTheCaretUnderTheMouse)
{
    // The track bar, memo and calculator place the caret where the click
    // was (nothing selected, the click used up); the time picker keeps its
    // selection.
    struct TCase {
        TEditorType kind;
        const char *cell;
        bool caret;
    };
    const TCase cases[] = {
        {grid::edTrackbarDropDown, "123456", true},
        {grid::edMemoDropDown, "abcdef", true},
        {grid::edCalculatorDropDown, "123456", true},
        {grid::edTimePickerDropDown, "10:15:00", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(c.kind));
        TEditorFixture t(c.kind);
        if (c.kind == grid::edTrackbarDropDown)
            t.g->TrackbarDropDown()->SetMax(1000000);
        const platform::TRect r = t.g->CellRect(TEditorFixture::KindCol, 2);
        // Over the text's third character, in screen coordinates.
        const QPoint at = t.g->mapToGlobal(QPoint(r.Left + 3 + 2 * QFontMetrics(t.g->font()).averageCharWidth(),
                                                  (r.Top + r.Bottom) / 2));
        t.fakes.state.Cursor = platform::TPoint(at.x(), at.y());
        // The edit opens while the button that clicked is still down.
        t.g->LButFlg = true;
        t.fakes.state.Buttons.Include(platform::ssLeft);
        t.Open(QString::fromLatin1(c.cell));
        t.fakes.state.Buttons = {};
        grid::TExtCustomDropDown *e = t.Editor();
        ASSERT_TRUE(t.EditorOpen());
        const QPoint local = e->mapFromGlobal(at);
        const int under = e->CharFromPos(platform::TPoint(local.x(), local.y()));
        if (c.caret) {
            EXPECT_GT(under, 0);
            EXPECT_EQ(e->SelStart(), under);
            EXPECT_EQ(e->SelLength(), 0);
            EXPECT_FALSE(t.g->LButFlg) << "the click is used up";
        } else {
            EXPECT_GT(e->SelLength(), 0);
            EXPECT_TRUE(t.g->LButFlg);
        }
    }
}

TEST(GridMemoDropDown, DirectDropOpensTheMemoAndItsTypingReachesTheCellAtOnce)
{
    // The popup opens with the editor, the caret at the memo's start; Enter
    // in the memo types a line break; the cell follows every change, and
    // Escape puts it back.
    TEditorFixture t(grid::edMemoDropDown);
    t.g->MouseActions().SetDirectComboDrop(true);
    t.Open(QStringLiteral("memo"));
    ASSERT_TRUE(t.PopupShown());
    t.Type(QStringLiteral("x"));
    EXPECT_EQ(t.Cell(), QStringLiteral("xmemo"));
    t.Key(Qt::Key_Return);
    EXPECT_TRUE(t.EditorOpen());
    EXPECT_TRUE(t.PopupShown());
    EXPECT_EQ(t.Cell(), QStringLiteral("x\r\nmemo"));
    t.Key(Qt::Key_Escape);
    EXPECT_FALSE(t.EditorOpen());
    EXPECT_FALSE(t.PopupShown());
    EXPECT_EQ(t.Cell(), QStringLiteral("memo"));
}

TEST(GridMemoDropDown, TheMemosLinesAreWrittenBackWithoutATrailingBreak)
{
    TEditorFixture t(grid::edMemoDropDown);
    t.Open(QStringLiteral("one"));
    t.Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(t.PopupShown());
    // The memo shows the lines each with its break: the caret at the end
    // stands on the line after the last.
    t.Key(Qt::Key_End, Qt::ControlModifier);
    t.Type(QStringLiteral("two"));
    t.Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_FALSE(t.PopupShown());
    t.TakeLog();
    t.Key(Qt::Key_Return);
    EXPECT_FALSE(t.EditorOpen());
    EXPECT_EQ(t.Cell(), QStringLiteral("one\r\ntwo"));
}

// ---- the editors made on first use

TEST(GridDropDownAccessors, EachIsMadeOnceHiddenWithItsSetUp)
{
    TEditorFixture t(grid::edNormal);
    auto *track = t.g->TrackbarDropDown();
    auto *memo = t.g->MemoDropDown();
    auto *calc = t.g->CalculatorDropDown();
    auto *time = t.g->TimePickerDropDown();
    EXPECT_EQ(t.g->TrackbarDropDown(), track);
    EXPECT_EQ(t.g->MemoDropDown(), memo);
    EXPECT_EQ(t.g->CalculatorDropDown(), calc);
    EXPECT_EQ(t.g->TimePickerDropDown(), time);
    for (grid::TExtCustomDropDown *e : std::initializer_list<grid::TExtCustomDropDown *>{track, memo, calc, time}) {
        EXPECT_EQ(e->parentWidget(), t.g);
        EXPECT_FALSE(e->isVisible());
        EXPECT_EQ(e->GetComponentStyle(), t.g->ComponentStyle());
    }
    EXPECT_TRUE(track->EditorEnabled());
    EXPECT_TRUE(calc->EditorEnabled());
    EXPECT_FALSE(time->FocusDraw());
    EXPECT_EQ(track->OwningGrid(), t.g);
    // The editing dispatch uses the same control.
    t.Kind = grid::edCalculatorDropDown;
    t.Open(QStringLiteral("1"));
    EXPECT_EQ(t.Editor(), calc);
    EXPECT_TRUE(calc->isVisible());
}

TEST(GridDropDownAccessors, StyleAndTonesReachTheEditorsMadeBeforeAndAfter)
{
    TEditorFixture t(grid::edNormal);
    auto *before = t.g->MemoDropDown();
    t.g->SetComponentStyle(grid::tsOffice2007Silver);
    EXPECT_EQ(before->GetComponentStyle(), grid::tsOffice2007Silver);
    auto *after = t.g->CalculatorDropDown();
    EXPECT_EQ(after->GetComponentStyle(), grid::tsOffice2007Silver);
    grid::TColorTones tones;
    tones.Background = {0x112233, 0x445566, 0};
    tones.Hover = {0x778899, 0, 0};
    tones.Selected = {0x0A0B0C, 0, 0};
    t.g->SetColorTones(tones);
    EXPECT_EQ(before->BorderColor(), platform::TColor(0x445566));
    EXPECT_EQ(after->BorderColor(), platform::TColor(0x445566));
    auto *late = t.g->TimePickerDropDown();
    EXPECT_EQ(late->BorderColor(), platform::TColor(0x445566));
}

TEST(GridDropDownAccessors, AGridThatUsesNoneOfTheKindsMakesNone)
{
    TEditorFixture t(grid::edNormal);
    t.Open(QStringLiteral("text"));
    t.Type(QStringLiteral("abc"));
    t.Key(Qt::Key_Return);
    t.g->SetComponentStyle(grid::tsOffice2007Silver);
    EXPECT_TRUE(t.g->findChildren<grid::TExtCustomDropDown *>().isEmpty());
    for (TEditorType kind : kMine)
        EXPECT_EQ(grid::GridEditor(*t.g, grid::DropDownMember(kind).Family, false), nullptr);
}

} // namespace
} // namespace dropdowneditortest
