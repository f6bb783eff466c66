// The multi-column drop-down on a shown form: type-ahead in the edit, the
// incremental search of the open list, the stepping keys, the popup's
// height, width and column fit, cancelling and keeping a choice, the list's
// drawing (header, selection pieces, lines, images, wrapped rows), the
// styles and a screenshot.

#include "grid/dropdown/ExtMultiColumnDropDown.h"

#include "tests/grid/dropdown/ItemPickerFixture.h"

#include <QPainter>

using namespace itempickertest;
using namespace grid::multicolumn;

namespace {

// Records the pieces the list asks the selection painter for.
class RecordingDropDown : public TExtMultiColumnDropDown {
public:
    using TExtMultiColumnDropDown::TExtMultiColumnDropDown;
    struct Call {
        TRect Rect;
        quint8 Piece;
    };
    QList<Call> Selections;
    void DrawSelectionBackground(platform::TCanvas &canvas, const TRect &rect, TColor bkColor, quint8 piece) override
    {
        Selections.append({rect, piece});
        TExtMultiColumnDropDown::DrawSelectionBackground(canvas, rect, bkColor, piece);
    }
};

class MultiColumnFixture : public ItemPickerFixture<RecordingDropDown> {
public:
    // Items of two columns: the lookup column 0 holds the names.
    explicit MultiColumnFixture(const QStringList &names = {QStringLiteral("Alpha"), QStringLiteral("Beta"),
                                                            QStringLiteral("Alphabet")})
    {
        TDropDownColumn *name = picker->Columns().Add();
        name->SetHeader(QStringLiteral("Name"));
        name->SetWidth(80);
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
    TExtColGrid &List() { return *picker->List(); }
    void ClickForm(QPoint at) { dropdowntest::SendClick(form->windowHandle(), at); }
    // A click on the open list, at a point of its client.
    void ClickList(QPoint at)
    {
        QTest::mouseClick(picker->List()->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // A notch of the wheel over the open list (down: negative).
    void ListWheel(int delta)
    {
        QWidget *viewport = picker->List()->viewport();
        QWheelEvent wheel(QPointF(20, 40), QPointF(viewport->mapToGlobal(QPoint(20, 40))), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
        QCoreApplication::processEvents();
    }
    // One key of the open list, as the desktop gives it to the popup.
    void ListKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(picker->List(), key, modifiers);
        QCoreApplication::processEvents();
    }
    void ListType(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(picker->List(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    void OpenPopup()
    {
        picker->ShowDropDown();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Open());
    }
    QImage GrabList()
    {
        QCoreApplication::processEvents();
        return picker->List()->grab().toImage();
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

TEST(MultiColumnDropDown, TypeAheadCompletesFromTheLookupColumn)
{
    MultiColumnFixture f;
    RecordingDropDown &p = *f.picker;
    QWindow *w = f.form->windowHandle();

    // 'a': the first entry that starts with it wins; the typed character
    // keeps its case until the key is released.
    QTest::keyPress(w, 'a');
    EXPECT_EQ(p.Text(), QStringLiteral("alpha"));
    EXPECT_EQ(p.selectedText(), QStringLiteral("lpha"));
    EXPECT_EQ(p.ItemIndex(), 0);
    QTest::keyRelease(w, 'a');
    EXPECT_EQ(p.Text(), QStringLiteral("Alpha"));
    EXPECT_EQ(p.selectedText(), QStringLiteral("lpha"));
    f.Type(QStringLiteral("l"));
    EXPECT_EQ(p.Text(), QStringLiteral("Alpha"));
    EXPECT_EQ(p.selectedText(), QStringLiteral("pha"));
    EXPECT_EQ(f.Selects, 0) << "type-ahead picks without OnSelect";

    // A character no entry continues cuts the text at the caret.
    f.Type(QStringLiteral("x"));
    EXPECT_EQ(p.Text(), QStringLiteral("Alx"));
    EXPECT_EQ(p.cursorPosition(), 3);
    EXPECT_EQ(p.ItemIndex(), 0) << "the item stays";
}

TEST(MultiColumnDropDown, EnterIgnoresCaseWhileGetItemIndexDoesNotAndEscapeClears)
{
    MultiColumnFixture f;
    RecordingDropDown &p = *f.picker;
    EXPECT_EQ(p.GetItemIndex(QStringLiteral("beta")), -1);
    EXPECT_EQ(p.GetItemIndex(QStringLiteral("Beta")), 1);
    p.SetText(QStringLiteral("beta"));
    f.Key(Qt::Key_Return);
    EXPECT_EQ(p.ItemIndex(), 1);
    EXPECT_EQ(p.Text(), QStringLiteral("Beta"));

    p.SetText(QStringLiteral("gamma"));
    quint16 esc = platform::VK_ESCAPE;
    p.KeyDown(esc, {});
    EXPECT_EQ(p.ItemIndex(), -1);
    EXPECT_EQ(p.Text(), QString());
}

TEST(MultiColumnDropDown, ItemIndexWritesTheLookupText)
{
    MultiColumnFixture f;
    RecordingDropDown &p = *f.picker;
    struct Case {
        int lookupColumn;
        int index;
        int expectedIndex;
        const char *expectedText;
    };
    const Case cases[] = {
        {0, 1, 1, "Beta"},
        {1, 2, 2, "102"},
        {0, 3, 2, "102"},  // at or above the count: ignored
        {0, -1, -1, ""},
        {5, 0, 0, ""},     // an item without that line shows an empty edit
        {-1, 1, 1, ""},
    };
    for (const Case &c : cases) {
        p.SetLookupColumn(c.lookupColumn);
        p.SetItemIndex(c.index);
        EXPECT_EQ(p.ItemIndex(), c.expectedIndex) << c.lookupColumn << " " << c.index;
        EXPECT_EQ(p.Text(), QString::fromLatin1(c.expectedText)) << c.lookupColumn << " " << c.index;
    }
    EXPECT_EQ(f.Selects, 0);
    // The lookup texts follow the column at EndUpdate only.
    p.SetLookupColumn(1);
    EXPECT_EQ(p.LookupItems().first(), QStringLiteral("Alpha"));
    p.EndUpdate();
    EXPECT_EQ(p.LookupItems(), (QStringList{"100", "101", "102"}));
    p.SetLookupColumn(-1);
    p.EndUpdate();
    EXPECT_TRUE(p.LookupItems().isEmpty());
}

TEST(MultiColumnDropDown, TheOpenListSearchesIncrementally)
{
    MultiColumnFixture f;
    RecordingDropDown &p = *f.picker;
    f.OpenPopup();
    f.ListType(QStringLiteral("b"));
    f.ListType(QStringLiteral("e"));
    EXPECT_EQ(p.ItemIndex(), 1);
    EXPECT_EQ(p.Text(), QStringLiteral("Beta"));
    EXPECT_EQ(p.selectedText(), QStringLiteral("ta"));
    EXPECT_EQ(f.List().Row(), 2);
    EXPECT_EQ(p.LookupEntry(), QStringLiteral("be"));
    EXPECT_TRUE(f.Open());
    // 'x' fails for 'bex' and for 'x' alone: the collected characters go.
    f.ListType(QStringLiteral("x"));
    EXPECT_EQ(p.LookupEntry(), QString());
    EXPECT_EQ(p.ItemIndex(), 1);
    // A character that fails the collected text restarts from itself.
    f.ListType(QStringLiteral("b"));
    f.ListType(QStringLiteral("a"));
    EXPECT_EQ(p.LookupEntry(), QStringLiteral("a"));
    EXPECT_EQ(p.ItemIndex(), 0);
    EXPECT_EQ(f.List().Row(), 1);

    // Backspace without a selection drops the last collected character.
    f.ListType(QStringLiteral("l"));
    EXPECT_EQ(p.LookupEntry(), QStringLiteral("al"));
    p.setCursorPosition(int(p.text().size()));
    f.ListKey(Qt::Key_Backspace);
    EXPECT_EQ(p.LookupEntry(), QStringLiteral("a"));
    EXPECT_EQ(p.Text(), QStringLiteral("a"));
    // With a selection it removes the selection as the edit would; the
    // collected characters become the text before the caret.
    f.ListType(QStringLiteral("l"));
    ASSERT_EQ(p.selectedText(), QStringLiteral("pha"));
    f.ListKey(Qt::Key_Backspace);
    EXPECT_EQ(p.Text(), QStringLiteral("Al"));
    EXPECT_EQ(p.LookupEntry(), QStringLiteral("Al"));
    // Enter clears the collected characters and picks.
    f.ListKey(Qt::Key_Return);
    EXPECT_EQ(p.LookupEntry(), QString());
    EXPECT_FALSE(f.Open());
}

TEST(MultiColumnDropDown, SteppingKeysAndPages)
{
    MultiColumnFixture f(Numbered(100));
    RecordingDropDown &p = *f.picker;
    struct Case {
        int start;
        void (TExtMultiColumnDropDown::*step)();
        int expected;
    };
    const Case cases[] = {
        {95, &TExtMultiColumnDropDown::SelectNextPage, 99},
        {5, &TExtMultiColumnDropDown::SelectPreviousPage, 0},
        {-1, &TExtMultiColumnDropDown::SelectNextPage, 0},
        {-1, &TExtMultiColumnDropDown::SelectPreviousPage, 0},
        {-1, &TExtMultiColumnDropDown::SelectNext, 0},
        {-1, &TExtMultiColumnDropDown::SelectPrevious, 0},
        {99, &TExtMultiColumnDropDown::SelectNext, 99},
        {0, &TExtMultiColumnDropDown::SelectPrevious, 0},
        {50, &TExtMultiColumnDropDown::SelectLast, 99},
        {50, &TExtMultiColumnDropDown::SelectFirst, 0},
    };
    for (const Case &c : cases) {
        p.SetItemIndex(c.start);
        (p.*c.step)();
        EXPECT_EQ(p.ItemIndex(), c.expected) << "from " << c.start;
    }

    // The keys of the closed edit; Home and End only when it takes no typing.
    struct KeyCase {
        bool editorEnabled;
        Qt::Key key;
        int start;
        int expected;
    };
    const KeyCase keys[] = {
        {true, Qt::Key_Down, 10, 11},     {true, Qt::Key_Up, 10, 9},
        {true, Qt::Key_PageDown, 10, 20}, {true, Qt::Key_PageUp, 10, 0},
        {true, Qt::Key_Home, 10, 10},     {true, Qt::Key_End, 10, 10},
        {false, Qt::Key_Home, 10, 0},     {false, Qt::Key_End, 10, 99},
    };
    for (const KeyCase &k : keys) {
        p.SetEditorEnabled(k.editorEnabled);
        p.SetItemIndex(k.start);
        f.Key(k.key);
        EXPECT_EQ(p.ItemIndex(), k.expected) << "key " << k.key << " editable " << k.editorEnabled;
        EXPECT_FALSE(f.Open());
    }
    // No items: nothing moves.
    f.Fill({});
    p.SetItemIndex(-1);
    p.SelectNextPage();
    p.SelectLast();
    EXPECT_EQ(p.ItemIndex(), -1);
}

TEST(MultiColumnDropDown, PopupHeightIsWholeRowsAndAutoWidthWins)
{
    for (const QStringList &names : {Numbered(30), Numbered(3)}) {
        MultiColumnFixture f(names);
        RecordingDropDown &p = *f.picker;
        p.SetDropDownWidth(400);
        f.OpenPopup();
        EXPECT_EQ(p.DropDownForm()->height(), 181) << names.size() << " items";
        const int bar = names.size() > 7 ? f.screen.VerticalScrollBarWidth() : 0;
        EXPECT_EQ(p.DropDownForm()->width(), 80 + 60 + bar + 2) << names.size() << " items";
        p.HideDropDown(true);
        // Without auto width the popup keeps DropDownWidth.
        p.SetDropDownAutoWidth(false);
        p.ForgetUserDropDownSize();
        f.OpenPopup();
        EXPECT_EQ(p.DropDownForm()->width(), 400);
    }
    // The row height is kept at 1 or more: it divides the height.
    MultiColumnFixture f;
    f.picker->SetDropDownRowHeight(0);
    EXPECT_EQ(f.picker->DropDownRowHeight(), 1);
    f.picker->SetDropDownRowHeight(-4);
    EXPECT_EQ(f.picker->DropDownRowHeight(), 1);
}

TEST(MultiColumnDropDown, ColumnsAreStretchedToThePopup)
{
    MultiColumnFixture f;
    RecordingDropDown &p = *f.picker;
    p.Columns().Items(0)->SetWidth(80);
    p.Columns().Items(1)->SetWidth(80);
    p.Columns().Add()->SetWidth(80);
    p.SetDropDownAutoWidth(false);
    // The list inside the popup's border is 200 wide.
    p.SetDropDownWidth(202);
    f.OpenPopup();
    ASSERT_EQ(f.List().width(), 200);
    EXPECT_EQ(f.List().ColWidths(0), 66);
    EXPECT_EQ(f.List().ColWidths(1), 66);
    EXPECT_EQ(f.List().ColWidths(2), 67) << "the carried rounding";
    EXPECT_EQ(p.Columns().Items(0)->Width(), 80) << "the stored widths stay";
}

TEST(MultiColumnDropDown, CancelRestoresTheItemAndWheelTurnsDoNotPick)
{
    MultiColumnFixture f(Numbered(20));
    RecordingDropDown &p = *f.picker;
    p.SetItemIndex(3);
    f.OpenPopup();
    EXPECT_EQ(f.List().Row(), 4);
    f.ListKey(Qt::Key_Down);
    f.ListKey(Qt::Key_Down);
    EXPECT_EQ(p.ItemIndex(), 5) << "the keys move the item at once";
    EXPECT_EQ(p.Text(), QStringLiteral("Item 005"));
    f.ListKey(Qt::Key_Escape);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 3);
    EXPECT_EQ(p.Text(), QStringLiteral("Item 003"));

    // The wheel moves the highlight only; an outside click keeps the item.
    f.OpenPopup();
    f.ListWheel(-120);
    f.ListWheel(-120);
    EXPECT_GT(f.List().Row(), 4);
    EXPECT_EQ(p.ItemIndex(), 3);
    f.ClickForm(QPoint(350, 250));
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 3);
    EXPECT_EQ(f.Selects, 0);

    // A click on an item row picks it and fires OnSelect once.
    f.OpenPopup();
    const TRect cell = f.List().CellRect(0, 2);
    f.ClickList(QPoint(cell.Left + 5, cell.Top + 5));
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 1);
    EXPECT_EQ(f.Selects, 1);
}

TEST(MultiColumnDropDown, AHeaderClickPicksNothing)
{
    MultiColumnFixture f;
    RecordingDropDown &p = *f.picker;
    p.SetItemIndex(2);
    f.OpenPopup();
    f.ClickList(QPoint(10, 10));
    EXPECT_TRUE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 2);
    EXPECT_EQ(f.Selects, 0);
}

TEST(MultiColumnDropDown, ListDrawsHeaderSelectionPiecesAndLines)
{
    MultiColumnFixture f;
    RecordingDropDown &p = *f.picker;
    p.Columns().Add()->SetWidth(50);
    p.SetItemIndex(1);
    p.SetHeaderColor(0x00C0FF);
    p.SetHeaderColorTo(platform::clNone);
    f.OpenPopup();
    p.Selections.clear();
    const QImage shot = f.GrabList();
    // The selected row: first, middle and last pieces, in the column's colour
    // for the corners.
    QList<int> pieces;
    for (const auto &c : p.Selections)
        if (c.Rect.Top == f.List().CellRect(0, 2).Top)
            pieces.append(c.Piece);
    EXPECT_EQ(pieces, (QList<int>{1, 3, 2}));
    // A flat header in HeaderColor when HeaderColorTo is clNone.
    const TRect h = f.List().CellRect(1, 0);
    EXPECT_EQ(PixelOf(shot, h.Left + 3, h.Top + 2), TColor(0x00C0FF));
    EXPECT_EQ(PixelOf(shot, h.Left + 3, h.Bottom - 3), TColor(0x00C0FF));
    // The header's bottom line in FixedLineColor, the items' in LineColor.
    EXPECT_EQ(PixelOf(shot, h.Left + 3, h.Bottom - 1), p.FixedLineColor());
    const TRect item = f.List().CellRect(1, 3);
    EXPECT_EQ(PixelOf(shot, item.Left + 3, item.Bottom - 1), p.LineColor());
    EXPECT_EQ(PixelOf(shot, item.Right - 1, item.Top + 3), p.LineColor());
    p.HideDropDown(true);

    // With a gradient the header's top and bottom differ.
    p.SetHeaderColorTo(0x404040);
    f.OpenPopup();
    const QImage gradient = f.GrabList();
    EXPECT_NE(PixelOf(gradient, h.Left + 3, h.Top + 1), PixelOf(gradient, h.Left + 3, h.Bottom - 3));
}

TEST(MultiColumnDropDown, NoItemsGiveOneRowWithoutHeader)
{
    MultiColumnFixture f{QStringList()};
    f.OpenPopup();
    EXPECT_EQ(f.List().RowCount(), 1);
    EXPECT_EQ(f.List().FixedRows(), 0);
    f.ListKey(Qt::Key_Return);
    EXPECT_EQ(f.picker->ItemIndex(), -1);
}

TEST(MultiColumnDropDown, AutoSizeColumnsAndWrappedRows)
{
    MultiColumnFixture f;
    RecordingDropDown &p = *f.picker;
    // An auto-size column whose cells are all empty is 0 wide; one with
    // text as wide as its widest text and margin.
    TDropDownColumn *empty = p.Columns().Add();
    empty->SetAutoSize(true);
    p.Columns().Items(0)->SetAutoSize(true);
    p.SetColumnSizeWithDropDown(false);
    f.OpenPopup();
    EXPECT_EQ(f.List().ColWidths(2), 0);
    EXPECT_EQ(p.Columns().Items(2)->Width(), 80) << "the drop-down's own column stays";
    platform::TCanvas &canvas = f.List().Canvas();
    canvas.Font = p.Columns().Items(0)->Font();
    EXPECT_EQ(f.List().ColWidths(0), canvas.TextWidth(QStringLiteral("Alphabet")) + 6);
    p.HideDropDown(true);

    // Wrapped rows are at least 24 high and grow with their text.
    p.Columns().Items(0)->SetAutoSize(false);
    p.Columns().Items(0)->SetWidth(40);
    p.Columns().Items(0)->SetWordwrap(true);
    p.Items().Items(1)->Text()[0] = QStringLiteral("a long name that wraps over several lines");
    p.SetDropDownRowHeight(10);
    f.OpenPopup();
    EXPECT_EQ(f.List().RowHeights(1), 24);
    EXPECT_GT(f.List().RowHeights(2), 24);
    EXPECT_EQ(f.List().RowHeights(0), 25) << "the header row";
}

TEST(MultiColumnDropDown, StylesSetHeaderLinesAndSelection)
{
    MultiColumnFixture f;
    RecordingDropDown &p = *f.picker;
    // The construction's colours: the Luna header font, white-to-grey
    // header and the Office 2007 lines.
    EXPECT_EQ(p.HeaderFont().Color(), TColor(0x723708));
    EXPECT_EQ(p.HeaderColor(), TColor(0xFFFFFF));
    EXPECT_EQ(p.HeaderColorTo(), TColor(0x808080));
    EXPECT_EQ(p.LineColor(), TColor(0xF1EDEB));
    EXPECT_EQ(p.FixedLineColor(), TColor(0xD1BBA4));
    EXPECT_EQ(p.DropDownHeight(), 200);
    EXPECT_EQ(p.DropDownRowHeight(), 22);

    struct Case {
        TQLXStyle style;
        TColor header, headerTo, font;
        TSelectionColorStyle sel;
        TColor line, fixedLine, selectionText;
    };
    const Case cases[] = {
        {tsOffice2003Blue, 0xD68759, 0x933803, 0xFFFFFF, scOffice2007, 0x962D00, 0x962D00, 0},
        {tsWindowsXP, platform::clBtnFace, platform::clBtnFace, 0, scCustom, 0xC0C0C0, 0, platform::clHighlightText},
        {tsWindowsVista, 0xFFFDF9, 0xFFFAF0, 0, scWindowsVista, 0xFCF2DA, 0xFCF2DA, 0},
        {tsWindows7, 0xFDFBFA, 0xFDF3EB, 0, scWindows7, 0xFBD6B8, 0xFBD6B8, 0},
        {tsOffice2010Black, 0x828282, platform::clNone, 0xD7D7D6, scCustom, 0xEEDDCF, 0xEEDDCF, 0},
        {tsOffice2007Luna, 0xFFEFE3, 0xFFD2AF, 0x723708, scOffice2007, 0xFFD2AF, 0xFFD2AF, 0},
    };
    for (const Case &c : cases) {
        p.SetComponentStyle(c.style);
        EXPECT_EQ(p.HeaderColor(), c.header) << c.style;
        EXPECT_EQ(p.HeaderColorTo(), c.headerTo) << c.style;
        EXPECT_EQ(p.HeaderFont().Color(), c.font) << c.style;
        EXPECT_EQ(p.SelectionColorStyle(), c.sel) << c.style;
        EXPECT_EQ(p.LineColor(), c.line) << "the style's lines are final, " << c.style;
        EXPECT_EQ(p.FixedLineColor(), c.fixedLine) << c.style;
        EXPECT_EQ(p.SelectionTextColor(), c.selectionText) << c.style;
    }
    p.SetComponentStyle(tsOffice2010Blue);
    EXPECT_EQ(p.SelectionColor(), TColor(0x6CD0FF));
    EXPECT_EQ(p.SelectionColorTo(), TColor(0x6CD0FF));
    // Silver keeps the header font's colour; tsCustom keeps everything.
    p.SetComponentStyle(tsOffice2003Silver);
    EXPECT_EQ(p.HeaderFont().Color(), TColor(0x5B391E));
    EXPECT_EQ(p.LineColor(), TColor(0x947C7C));
    p.SetComponentStyle(tsCustom);
    EXPECT_EQ(p.LineColor(), TColor(0x947C7C));
    // The selection presets set the line colours on their own.
    p.SetSelectionColorStyle(scWindows7);
    EXPECT_EQ(p.LineColor(), TColor(0xECECF0));
    EXPECT_EQ(p.FixedLineColor(), TColor(0xD4D2D1));
}

TEST(MultiColumnDropDown, AssignCopiesTheListSettingsButNotTheText)
{
    MultiColumnFixture f;
    RecordingDropDown &p = *f.picker;
    p.SetItemIndex(2);
    p.SetHeaderHeight(30);
    p.SetCaseSensitive(true);
    p.SetLookupColumn(1);
    auto *copy = new TExtMultiColumnDropDown(f.form.get());
    copy->Assign(&p);
    EXPECT_EQ(copy->Items().Count(), 3);
    EXPECT_EQ(copy->Columns().Items(1)->Header(), QStringLiteral("Code"));
    EXPECT_EQ(copy->HeaderHeight(), 30);
    EXPECT_TRUE(copy->CaseSensitive());
    EXPECT_EQ(copy->LookupColumn(), 1);
    EXPECT_EQ(copy->ItemIndex(), 2);
    EXPECT_EQ(copy->Text(), QString()) << "the index only";
    EXPECT_TRUE(copy->LookupItems().isEmpty());
    copy->EndUpdate();
    EXPECT_EQ(copy->LookupItems().size(), 3);
    // From another class nothing of the list is copied.
    TExtMultiColumnDropDown other(f.form.get());
    other.Assign(f.form.get());
    EXPECT_EQ(other.Items().Count(), 0);
}

TEST(MultiColumnDropDown, ScreenshotWithImagesAndWrappedText)
{
    MultiColumnFixture f;
    RecordingDropDown &p = *f.picker;
    platform::TCustomImageList images(16, 16);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(16, 16, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    images.Add(red);
    images.Add(blue);
    p.SetImages(&images);
    TDropDownColumn *name = p.Columns().Items(0);
    name->SetColumnType(ctImage);
    name->SetWidth(110);
    TDropDownColumn *notes = p.Columns().Add();
    notes->SetHeader(QStringLiteral("Notes"));
    notes->SetWidth(120);
    notes->SetWordwrap(true);
    for (int i = 0; i < p.Items().Count(); ++i) {
        p.Items().Items(i)->SetImageIndex(i % 2);
        p.Items().Items(i)->Text().append(i == 1 ? QStringLiteral("a longer note that wraps onto a second line")
                                                 : QStringLiteral("short"));
    }
    p.SetItemIndex(1);
    f.OpenPopup();
    EXPECT_GT(f.List().RowHeights(2), 24);
    const QImage shot = f.GrabPopup();
    EXPECT_TRUE(shot.save(ScreenshotDir() + QStringLiteral("/multicolumn-popup.png")));
    // The image of item 0 is drawn 2 pixels in from its cell.
    const TRect cell = f.List().CellRect(0, 1);
    const QImage list = f.GrabList();
    EXPECT_EQ(PixelOf(list, cell.Left + 1 + 2 + 4, cell.Top + (cell.Height() - 16) / 2 + 4), TColor(0x0000FF));
}
