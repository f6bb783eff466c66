// The track bar and memo drop-downs on the offscreen desktop: values,
// keys, dragging, the display text, the round trip through the memo,
// cancelled and kept closes, AutoDrop and screenshots of both popups.

#include "grid/dropdown/ExtMemoDropDown.h"
#include "grid/dropdown/ExtTrackBarDropDown.h"

#include "tests/grid/dropdown/PickerFixture.h"

#include <gtest/gtest.h>

using namespace grid;
using pickertest::PickerFixture;
using platform::TObject;

namespace {

using TrackFixture = PickerFixture<TExtTrackBarDropDown>;
using MemoFixture = PickerFixture<TExtMemoDropDown>;

// Writes the lines into the drop-down's MemoText through SetMemoText.
void SetLines(TExtMemoDropDown &e, std::initializer_list<const char *> lines)
{
    // The lines are gathered first and handed over in one call, so each SetLines replaces all of
    // MemoText.
    platform::TStringList list;
    for (const char *l : lines)
        list.Add(QString::fromUtf8(l));
    e.SetMemoText(list);
}

} // namespace

TEST(ExtTrackBarDropDown, ANewTrackBarDropDown)
{
    TrackFixture f;
    TExtTrackBarDropDown &e = *f.edit;
    EXPECT_FALSE(e.EditorEnabled());
    EXPECT_TRUE(e.DropDownEnabled());
    // The defaults are: a numeric edit that cannot be typed into, range 0 to 10, Frequency 1,
    // PageSize 2 and position 0, shown as "0".
    EXPECT_EQ(e.EditType(), etNumeric);
    EXPECT_FALSE(e.DropDownHeader().Visible());
    EXPECT_FALSE(e.DropDownFooter().Visible());
    EXPECT_TRUE(e.ForceShadow());
    EXPECT_EQ(e.Min(), 0);
    EXPECT_EQ(e.Max(), 10);
    EXPECT_EQ(e.Frequency(), 1);
    EXPECT_EQ(e.PageSize(), 2);
    EXPECT_EQ(e.Position(), 0);
    EXPECT_EQ(e.Text(), QStringLiteral("0"));
    ASSERT_NE(e.TrackBar(), nullptr);
    // The track bar is a child of the popup widget even before the popup ever opens.
    EXPECT_EQ(e.TrackBar()->parentWidget(), f.Popup()) << "made with the popup";
}

TEST(ExtTrackBarDropDown, PositionFollowsTheTrackBarsRange)
{
    TrackFixture f;
    TExtTrackBarDropDown &e = *f.edit;
    int changes = 0, tracks = 0;
    e.OnChange = [&](TObject *) { ++changes; };
    e.OnTrackChange = [&](TObject *) { ++tracks; };
    e.SetPosition(50);
    // The position is clamped to Max, 50 becomes 10, and OnTrackChange fires once.
    EXPECT_EQ(e.Position(), 10) << "the track bar keeps it within Max";
    EXPECT_EQ(e.Text(), QStringLiteral("10"));
    EXPECT_EQ(tracks, 1);
    changes = tracks = 0;
    e.SetPosition(10);
    EXPECT_EQ(tracks, 0) << "the value the bar holds moves nothing";
    // Setting the position the bar already holds raises neither event.
    EXPECT_EQ(changes, 0) << "and leaves the edit alone";
    e.SetMax(6);
    EXPECT_EQ(e.Max(), 6);
    // Lowering Max below the position drags the position and the text down to 6.
    EXPECT_EQ(e.Position(), 6);
    EXPECT_EQ(e.Text(), QStringLiteral("6"));
    e.SetMin(-5);
    e.SetPosition(-9);
    // -9 is clamped to the new Min of -5.
    EXPECT_EQ(e.Position(), -5);
    // A written integer becomes the position; a text that is none leaves it.
    e.SetText(QStringLiteral("3"));
    EXPECT_EQ(e.Position(), 3);
    EXPECT_EQ(e.TrackBar()->Position(), 3);
    e.SetRawText(QStringLiteral("4x"));
    // "4x" does not parse as a whole integer, so the position keeps 3.
    EXPECT_EQ(e.Position(), 3) << "no integer, no change, no error";
    e.SetText(QStringLiteral("abc"));
    EXPECT_EQ(e.Position(), 3);
}

TEST(ExtTrackBarDropDown, UpAndDownStepByFrequencyWithinTheRange)
{
    TrackFixture f;
    TExtTrackBarDropDown &e = *f.edit;
    e.SetFrequency(2);
    e.SetPosition(9);
    f.Key(Qt::Key_Down);
    // A step that would leave the range is refused whole and not clamped: 9 + 2 = 11 > 10, so the
    // value stays 9 instead of becoming 10.
    EXPECT_EQ(e.Position(), 9) << "11 would pass Max";
    f.Key(Qt::Key_Up);
    // Up goes down by Frequency, 9 - 2 = 7, and Down goes up.
    EXPECT_EQ(e.Position(), 7);
    EXPECT_EQ(e.Text(), QStringLiteral("7"));
    EXPECT_FALSE(f.Open());
    e.SetPosition(1);
    f.Key(Qt::Key_Up);
    // 1 - 2 = -1 falls below Min 0, so Up is refused.
    EXPECT_EQ(e.Position(), 1) << "-1 would pass Min";
    f.Key(Qt::Key_Down);
    EXPECT_EQ(e.Position(), 3);
    // With Alt held the keys open and close the popup instead.
    f.fakes.state.Keyboard = {platform::ssAlt};
    f.Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(f.Open());
    EXPECT_EQ(e.Position(), 3);
    f.fakes.state.Keyboard = {};
    // Keys in the open popup reach the edit.
    f.Key(Qt::Key_Down);
    // With the popup open, Down still steps the edit, 3 to 5, and the bar follows.
    EXPECT_EQ(e.Position(), 5);
    EXPECT_EQ(e.TrackBar()->Position(), 5);
    // An editable track-bar edit leaves Up and Down to the edit.
    f.edit->HideDropDown(false);
    e.SetEditorEnabled(true);
    f.Key(Qt::Key_Down);
    // Once editing is enabled, Down moves nothing; the popup was closed first, so the key reaches
    // the closed edit.
    EXPECT_EQ(e.Position(), 5);
}

TEST(ExtTrackBarDropDown, DraggingAcrossTheEditMovesInPageSizeSteps)
{
    TrackFixture f;
    TExtTrackBarDropDown &e = *f.edit;
    e.SetPosition(5);
    // The press at x = 40 starts a drag, and each move is measured from the point before it, not
    // from the press.
    QTest::mousePress(&e, Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseMove(&e, QPoint(45, 10));
    EXPECT_EQ(e.Position(), 7) << "5 pixels: 5 div 2 = 2";
    QTest::mouseMove(&e, QPoint(46, 10));
    // From 45 to 46 is 1 pixel, and 1 div 2 = 0, so nothing moves. Measured from the press it
    // would be 6 div 2 = 3, giving 8.
    EXPECT_EQ(e.Position(), 7) << "1 pixel: nothing";
    QTest::mouseMove(&e, QPoint(39, 10));
    // From 46 to 39 is -7 pixels, and -7 div 2 = -3, so 7 becomes 4. Measured from the press it
    // would be -1 div 2 = 0.
    EXPECT_EQ(e.Position(), 4) << "-7 pixels: truncated toward zero, -3";
    QTest::mouseRelease(&e, Qt::LeftButton, {}, QPoint(39, 10));
    EXPECT_FALSE(f.Open()) << "a drag does not open the popup";
    QTest::mouseMove(&e, QPoint(80, 10));
    EXPECT_EQ(e.Position(), 4) << "the drag ended";
    e.SetPageSize(0);
    QTest::mousePress(&e, Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseMove(&e, QPoint(42, 10));
    // From 40 to 42 is 2 pixels with a divisor of 1, so 4 becomes 6.
    EXPECT_EQ(e.Position(), 6) << "a PageSize of 0 counts as 1";
    QTest::mouseRelease(&e, Qt::LeftButton, {}, QPoint(42, 10));
    // A click that drags nothing opens the popup.
    QTest::mouseClick(&e, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_TRUE(f.Open());
}

TEST(ExtTrackBarDropDown, ThePopupShowsTheTrackBarAndKeepsItsMoves)
{
    TrackFixture f;
    TExtTrackBarDropDown &e = *f.edit;
    e.SetMax(20);
    e.SetFrequency(5);
    e.SetPageSize(4);
    e.SetPosition(8);
    e.ShowDropDown();
    ASSERT_TRUE(f.Open());
    platform::TTrackBar *bar = e.TrackBar();
    // The track bar is the popup's control, and Max, Position, tick spacing (Frequency) and
    // PageSize are copied to it when the popup opens.
    EXPECT_EQ(e.DropDownControl(), bar);
    EXPECT_EQ(bar->Max(), 20);
    EXPECT_EQ(bar->Position(), 8);
    EXPECT_EQ(bar->tickInterval(), 5);
    EXPECT_EQ(bar->PageSize(), 4);
    EXPECT_FALSE(f.Popup()->CancelOnDeActivate());
    // The popup is as wide as the edit, which the fixture made 200 pixels.
    EXPECT_EQ(f.Popup()->width(), 200) << "the edit's width";
    EXPECT_EQ(f.Popup()->height(), 50) << "2 + 40 for border and bar, raised to the popup's least height";
    int tracks = 0;
    e.OnTrackChange = [&](TObject *) { ++tracks; };
    bar->SetPosition(12);
    EXPECT_EQ(e.Position(), 12);
    EXPECT_EQ(e.Text(), QStringLiteral("12"));
    // Moving the bar writes the position and text of the edit and raises one OnTrackChange.
    EXPECT_EQ(tracks, 1);
    f.Screenshot(QStringLiteral("trackbar-dropdown.png"));
    // Losing the focus keeps the value.
    f.ClickForm(QPoint(350, 200));
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(e.Text(), QStringLiteral("12"));
}

TEST(ExtMemoDropDown, TheDisplayOfANonEditableEdit)
{
    MemoFixture f;
    TExtMemoDropDown &e = *f.edit;
    e.SetEditorEnabled(false);
    SetLines(e, {"first", "second"});
    // A non-editable edit shows only the first line, with "..." added when more lines follow.
    EXPECT_EQ(e.text(), QStringLiteral("first...")) << "more lines follow";
    SetLines(e, {"first"});
    EXPECT_EQ(e.text(), QStringLiteral("first"));
    const QString wide = QStringLiteral("a first line that is much too wide for this edit of 200 pixels");
    e.MemoText().SetText(wide + QStringLiteral("\r\nsecond"));
    const QString shown = e.text();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("..."))) << shown.toStdString();
    EXPECT_TRUE(wide.startsWith(shown.chopped(3))) << shown.toStdString();
    // A first line too wide for the edit is cut until it and the "..." fit inside EditRect, so the
    // text shown is a prefix of the line plus "...".
    EXPECT_LT(e.fontMetrics().horizontalAdvance(shown), e.EditRect().Width());
    e.MemoText().Clear();
    EXPECT_EQ(e.text(), QString());
    // An editable edit holds the whole text.
    e.SetEditorEnabled(true);
    SetLines(e, {"first", "second"});
    // When editable, the edit holds every line, with CR LF after each one, the last included.
    EXPECT_EQ(e.text(), QStringLiteral("first\r\nsecond\r\n"));
}

TEST(ExtMemoDropDown, LineBreaksSurviveTheRoundTripThroughTheEdit)
{
    MemoFixture f;
    TExtMemoDropDown &e = *f.edit;
    int changes = 0;
    e.OnChange = [&](TObject *) { ++changes; };
    // The CR LF in the written text splits it into two MemoText lines, and the write raises one
    // OnChange.
    e.SetText(QStringLiteral("alpha\r\nbeta"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(e.MemoText().Count(), 2);
    EXPECT_EQ(e.MemoText().Strings(1), QStringLiteral("beta"));
    e.ShowDropDown();
    ASSERT_TRUE(f.Open());
    EXPECT_TRUE(e.Memo()->hasFocus());
    EXPECT_EQ(e.Memo()->Lines(), QStringList({"alpha", "beta"}));
    EXPECT_EQ(e.Memo()->Text(), QStringLiteral("alpha\r\nbeta\r\n")) << "MemoText's text, a break after each line";
    EXPECT_EQ(f.Popup()->size(), QSize(200, 2 + 22 + 100 + 22))
        << "the memo as wide as the edit and 100 high, the border, header and footer";
    // At the end, on the empty last line; Enter stays in the memo.
    QTest::keyClick(e.Memo(), Qt::Key_End, Qt::ControlModifier);
    f.Type(QStringLiteral("gamma"));
    f.Key(Qt::Key_Return);
    f.Type(QStringLiteral("delta"));
    EXPECT_TRUE(f.Open());
    f.Key(Qt::Key_F4);
    EXPECT_FALSE(f.Open()) << "F4 closes, keeping the edits";
    EXPECT_EQ(e.MemoText().Text(), QStringLiteral("alpha\r\nbeta\r\ngamma\r\ndelta\r\n"));
    EXPECT_EQ(e.text(), QStringLiteral("alpha\r\nbeta\r\ngamma\r\ndelta\r\n"));
    EXPECT_EQ(e.SelStart(), 0);
    // After the popup closes, the edit's caret is at 0 with nothing selected.
    EXPECT_EQ(e.SelLength(), 0);
    e.ShowDropDown();
    EXPECT_EQ(e.Memo()->Lines(), QStringList({"alpha", "beta", "gamma", "delta"}));
    f.edit->HideDropDown(false);
    // Opening and closing again without typing leaves the four lines as they were.
    EXPECT_EQ(e.MemoText().Count(), 4) << "unchanged by a second trip";
}

TEST(ExtMemoDropDown, EscRestoresMemoTextAndAClickOutsideKeepsTheEdits)
{
    MemoFixture f;
    TExtMemoDropDown &e = *f.edit;
    e.SetEditorEnabled(false);
    SetLines(e, {"first", "second"});
    int memoChanges = 0;
    e.OnMemoChange = [&](TObject *) { ++memoChanges; };
    bool cancelled = false;
    QString textAtDropUp;
    // OnDropUp gets the cancel flag, and the handler records the edit's text at that moment so the
    // test can check the display was already updated.
    e.OnDropUp = [&](TObject *, bool c) {
        cancelled = c;
        textAtDropUp = e.text();
    };
    f.Key(Qt::Key_F4);
    ASSERT_TRUE(f.Open());
    f.Type(QStringLiteral("XY"));
    // Each typed character counts as one memo change, so "XY" gives two.
    EXPECT_EQ(memoChanges, 2);
    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(f.Open());
    EXPECT_TRUE(cancelled);
    // Esc marks the close as cancelled and puts MemoText back to what it was at opening.
    EXPECT_EQ(e.MemoText().Text(), QStringLiteral("first\r\nsecond\r\n")) << "the typing is dropped";
    EXPECT_EQ(textAtDropUp, QStringLiteral("first...")) << "MemoText shows, though it was never written as Text";

    f.Key(Qt::Key_F4);
    ASSERT_TRUE(f.Open());
    // Ctrl+Home puts the caret at the start of the first line, so "Z" goes in front of "first".
    QTest::keyClick(e.Memo(), Qt::Key_Home, Qt::ControlModifier);
    f.Type(QStringLiteral("Z"));
    f.ClickForm(QPoint(350, 200));
    EXPECT_FALSE(f.Open());
    // A click outside closes without cancelling, so the typing is kept and the display shows the
    // new first line.
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(e.MemoText().Strings(0), QStringLiteral("Zfirst")) << "losing the focus keeps the edits";
    EXPECT_EQ(e.text(), QStringLiteral("Zfirst..."));
}

TEST(ExtMemoDropDown, TheMemoTakesTheSettingsAtEachOpening)
{
    MemoFixture f;
    TExtMemoDropDown &e = *f.edit;
    platform::TPopupMenu menu;
    e.SetMemoPopup(&menu);
    // The popup menu, the scroll bars and the maximum length are set before opening, and the memo
    // picks them up when it opens.
    e.SetMemoScrollBars(platform::ssVertical);
    e.SetMaxLength(30);
    SetLines(e, {"one"});
    e.ShowDropDown();
    ASSERT_TRUE(f.Open());
    platform::TMemo *m = e.Memo();
    EXPECT_EQ(e.DropDownControl(), m);
    EXPECT_EQ(m->PopupMenu(), &menu);
    EXPECT_EQ(m->MaxLength(), 30);
    EXPECT_EQ(m->ScrollBars(), platform::ssVertical);
    EXPECT_FALSE(m->ReadOnly());
    e.SetMemoReadOnly(true);
    EXPECT_TRUE(m->ReadOnly()) << "passed on at once while open";
    f.Type(QStringLiteral("q"));
    // The read-only memo ignores the typed "q", so its text stays "one" plus a line break.
    EXPECT_EQ(m->Text(), QStringLiteral("one\r\n"));
    // Ctrl+A selects the whole memo.
    f.Key(Qt::Key_A, Qt::ControlModifier);
    // The 5 characters are "one" and the CR LF break after it.
    EXPECT_EQ(m->SelLength(), 5);
    SetLines(e, {"one", "two"});
    EXPECT_EQ(m->Lines(), QStringList({"one", "two"})) << "MemoText written while open goes to the memo";
    f.Screenshot(QStringLiteral("memo-dropdown.png"));
}

TEST(ExtMemoDropDown, AutoDropOpensOnEntryAndNotAgainAfterClosing)
{
    MemoFixture f;
    TExtMemoDropDown &e = *f.edit;
    e.SetAutoDrop(true);
    // The focus is first moved to the other field, so the next focus change counts as entering the
    // edit.
    f.next->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.Open());
    e.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Only a focus change with the Tab reason is used here, and it opens the popup because
    // AutoDrop is set.
    EXPECT_TRUE(f.Open()) << "entering opens the popup";
    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(f.Open());
    QCoreApplication::processEvents();
    EXPECT_TRUE(e.hasFocus()) << "the edit has the focus back";
    // The focus comes back to the edit after Esc, but that does not count as a new entry that
    // would open the popup again.
    EXPECT_FALSE(f.Open()) << "and the popup stays closed";
    EXPECT_TRUE(e.AutoDrop());
}
