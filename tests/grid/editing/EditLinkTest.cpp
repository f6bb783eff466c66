// Edit links: a small link written here around an edit box, in the cell
// and in its popup; the keys that leave it and the Want flags that keep
// them, Escape, the popup's place and width, each link's own popup, the
// grid's focus after a popup is left, the column grid's links, and a
// picture of a popup over its cell.

#include "tests/grid/editing/EditFixture.h"

#include "grid/core/EditLink.h"
#include "grid/core/ExtColumnGrid.h"

#include "platform/controls/MaskEdit.h"

#include <QPainter>
#include <QPointer>

#include <gtest/gtest.h>

namespace gridtest {
namespace {

// The fourth of the fixture's four columns, so no column lies to its right. Its cells start as the
// fixture's "c3r2" pattern, and the fixture gives it the custom editor kind.
constexpr int LinkCol = 3;

// The link's control: an edit box that keeps the arrows, Enter and Escape
// for its key-down (so the link sees them) and reports leaving the focus.
class TLinkBox : public platform::TCustomMaskEdit {
public:
    using platform::TCustomMaskEdit::TCustomMaskEdit;
    // DoExit calls this when the box loses the focus. CreateEditor points it at the link's
    // EditExit.
    std::function<void()> OnLeave;

protected:
    platform::TWantedKeys WantedKeys() const override
    {
        return {platform::wkArrows, platform::wkEnter, platform::wkEscape};
    }
    void DoExit() override
    {
        if (OnLeave)
            OnLeave();
    }
};

// A test link that records each hook it is called with in Calls. The tests can then check the
// order and the value the grid hands over.
class TBoxLink : public grid::TEditLink {
public:
    using grid::TEditLink::TEditLink;
    // The control goes with its link.
    ~TBoxLink() override { delete Box.data(); }
    // A QPointer becomes null once the box is deleted. LinkOpen and GetEditorValue test it before
    // using the box.
    QPointer<TLinkBox> Box;
    QStringList Calls;
    QColor CellColor;

    QWidget *GetEditControl() override { return Box; }
    void CreateEditor(QWidget *parent) override
    {
        Calls << QStringLiteral("create");
        // The parent is the widget the grid passes. That is the grid itself inline, or the popup
        // form in the popup style, as the tests check.
        Box = new TLinkBox(parent);
        // Every key-down of the box goes to the base link's EditKeyDown. There it is decided
        // whether the key leaves the editor.
        Box->OnKeyDown = [this](platform::TObject *sender, quint16 &key, platform::TShiftState shift) {
            EditKeyDown(sender, key, shift);
        };
        Box->OnLeave = [this] { EditExit(this); };
    }
    void DestroyEditor() override
    {
        Calls << QStringLiteral("destroy");
        // The deletion waits for the event loop. The pointer is cleared at once, so later hooks
        // find no box.
        if (Box)
            Box->deleteLater();
        Box = nullptr;
    }
    void SetCellProps(platform::TColor color, const platform::TFont &font) override
    {
        Calls << QStringLiteral("props");
        // Kept only so that a test can check a colour arrived. The font is not used.
        CellColor = platform::ColorToQColor(color);
        Q_UNUSED(font)
    }
    QString GetEditorValue() override { return Box ? Box->Text() : QString(); }
    void SetEditorValue(const QString &s) override
    {
        Calls << QStringLiteral("value %1").arg(s);
        if (Box)
            Box->SetText(s);
    }
};

// Makes LinkCol a custom-kind column through the fixture's Kind and KindCol. It sets the column 90
// wide and the popup 120 by 24, then installs the link on the grid.
struct TLinkFixture : TEditFixture {
    // The link has no owner. It lives as a member of the fixture, so it dies with the fixture.
    explicit TLinkFixture(grid::TEditStyle style = grid::esInplace) : link(nullptr)
    {
        Kind = grid::edCustom;
        KindCol = LinkCol;
        g->SetColWidths(LinkCol, 90);
        link.SetEditStyle(style);
        link.SetPopupWidth(120);
        link.SetPopupHeight(24);
        g->SetEditLink(&link);
    }
    ~TLinkFixture()
    {
        // The popup belongs to the form's window: it goes first.
        if (QWidget *popup = link.PopupForm())
            popup->hide();
    }
    // Moves to the cell with the focus on the grid, then presses F2, so the editor starts from the
    // cell's own text.
    void Open(int row = 2)
    {
        Goto(LinkCol, row);
        Key(Qt::Key_F2);
    }
    bool LinkOpen() const { return link.Box && link.Box->isVisible(); }
    TBoxLink link;
};

} // namespace

// The link is created, given the cell's colour and font, and then given "c3r2". It is parented to
// the grid and takes the focus.
TEST(EditLink, ShowingCallsTheLinkInItsOrderWithTheCellsValue)
{
    TLinkFixture t;
    t.Open();
    ASSERT_TRUE(t.LinkOpen());
    EXPECT_EQ(t.link.Calls, (QStringList{"create", "props", "value c3r2"}));
    EXPECT_EQ(t.link.Grid(), t.g);
    EXPECT_EQ(t.link.EditCell(), platform::TPoint(LinkCol, 2));
    EXPECT_EQ(t.Focus(), t.link.Box.data());
    EXPECT_EQ(t.link.Box->parentWidget(), t.g);
    const platform::TRect r = t.g->CellRect(LinkCol, 2);
    // The box sits one grid line up and left of the cell rect, and is one line narrower and
    // shorter. With a line of 1, a rect from (10,20) to (100,40) gives QRect(9,19,89,19).
    const int line = t.g->GridLineWidth();
    EXPECT_EQ(t.link.Box->geometry(),
              QRect(r.Left - line, r.Top - line, r.Right - r.Left - line, r.Bottom - r.Top - line));
    EXPECT_TRUE(t.link.CellColor.isValid());

    // A cell without a link shows nothing.
    TLinkFixture u;
    // Without a link, F2 opens no editor and none of the link's hooks run.
    u.g->SetEditLink(nullptr);
    u.Open();
    EXPECT_FALSE(u.g->EditModeOn());
    EXPECT_TRUE(u.link.Calls.isEmpty());
}

TEST(EditLink, LeavingKeysAndTheWantFlagsThatKeepThem)
{
    using TSetter = void (grid::TEditLink::*)(bool);
    struct TCase {
        const char *name;
        int key;
        Qt::KeyboardModifiers mods;
        TSetter want; // null: no flag keeps the key
        int col, row; // the current cell once the key left the editor
    };
    // The expected cells follow from starting at (3,2). Up and Down change the row, and Left goes
    // to column 2. Right stays, as column 3 is the last. The other keys only close the editor.
    // Alt+K has no flag, so it runs only unwanted.
    const TCase cases[] = {
        {"Up", Qt::Key_Up, Qt::NoModifier, &grid::TEditLink::SetWantKeyUpDown, LinkCol, 1},
        {"Down", Qt::Key_Down, Qt::NoModifier, &grid::TEditLink::SetWantKeyUpDown, LinkCol, 3},
        {"Left", Qt::Key_Left, Qt::NoModifier, &grid::TEditLink::SetWantKeyLeftRight, 2, 2},
        {"Right", Qt::Key_Right, Qt::NoModifier, &grid::TEditLink::SetWantKeyLeftRight, LinkCol, 2},
        {"Home", Qt::Key_Home, Qt::NoModifier, &grid::TEditLink::SetWantKeyHomeEnd, LinkCol, 2},
        {"End", Qt::Key_End, Qt::NoModifier, &grid::TEditLink::SetWantKeyHomeEnd, LinkCol, 2},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, &grid::TEditLink::SetWantKeyPriorNext, LinkCol, 2},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, &grid::TEditLink::SetWantKeyPriorNext, LinkCol, 2},
        {"Enter", Qt::Key_Return, Qt::NoModifier, &grid::TEditLink::SetWantKeyReturn, LinkCol, 2},
        {"Alt+K", Qt::Key_K, Qt::AltModifier, nullptr, LinkCol, 2},
    };
    for (const TCase &c : cases) {
        for (bool wanted : {false, true}) {
            if (wanted && !c.want)
                continue;
            SCOPED_TRACE(std::string(c.name) + (wanted ? " wanted" : " not wanted"));
            TLinkFixture t;
            if (c.want)
                (t.link.*c.want)(wanted);
            t.Open();
            ASSERT_TRUE(t.LinkOpen());
            // The text is set on the box directly. When the key leaves the editor, the grid must
            // fetch it through GetEditorValue, store it and log a change of just cell 3,2.
            t.link.Box->SetText(QStringLiteral("typed"));
            t.Key(c.key, c.mods);
            if (wanted) {
                EXPECT_TRUE(t.LinkOpen()) << "the control keeps the key";
                EXPECT_EQ(t.Focus(), t.link.Box.data());
                EXPECT_EQ(t.g->Cells(LinkCol, 2), QStringLiteral("c3r2"));
            } else {
                EXPECT_FALSE(t.LinkOpen());
                EXPECT_EQ(t.g->Cells(LinkCol, 2), QStringLiteral("typed"));
                EXPECT_EQ(t.g->Col(), c.col);
                EXPECT_EQ(t.g->Row(), c.row);
                EXPECT_FALSE(t.g->EditModeOn());
                EXPECT_TRUE(t.TakeLog().contains(QStringLiteral("changed 3,2,3,2")));
            }
        }
    }
}

// Escape brings back the text the cell had when the editor opened. The row stays 2, and no change
// is logged.
TEST(EditLink, EscapeRestoresTheCellAsItWasEnteredAndCloses)
{
    TLinkFixture t;
    t.Open();
    t.link.Box->SetText(QStringLiteral("typed"));
    t.Key(Qt::Key_Escape);
    EXPECT_FALSE(t.LinkOpen());
    EXPECT_EQ(t.g->Cells(LinkCol, 2), QStringLiteral("c3r2"));
    EXPECT_EQ(t.g->Row(), 2);
    EXPECT_FALSE(t.TakeLog().join(u' ').contains(QStringLiteral("changed")));

    // WantKeyEscape keeps it in the control.
    TLinkFixture u;
    u.link.SetWantKeyEscape(true);
    u.Open();
    u.link.Box->SetText(QStringLiteral("typed"));
    u.Key(Qt::Key_Escape);
    EXPECT_TRUE(u.LinkOpen());
}

// The validator refuses "bad". Down then leaves the row at 2, the link opens again and the cell
// keeps "c3r2". "good" passes, the cell takes it and the row moves on.
TEST(EditLink, ARefusedValueOpensTheLinkAgain)
{
    TLinkFixture t;
    t.g->OnCellValidate = [](platform::TObject *, int, int, QString &value, bool &valid) {
        valid = value != QStringLiteral("bad");
    };
    t.Open();
    t.link.Box->SetText(QStringLiteral("bad"));
    t.Key(Qt::Key_Down);
    EXPECT_EQ(t.g->Row(), 2);
    EXPECT_TRUE(t.LinkOpen());
    EXPECT_EQ(t.g->Cells(LinkCol, 2), QStringLiteral("c3r2"));
    t.link.Box->SetText(QStringLiteral("good"));
    t.Key(Qt::Key_Down);
    EXPECT_EQ(t.g->Row(), 3);
    EXPECT_EQ(t.g->Cells(LinkCol, 2), QStringLiteral("good"));
}

// The editor is in the last column. With goTabs and SetTabToNextAtEnd, Tab stores the text and
// wraps to column 0 of the next row.
TEST(EditLink, WithGoTabsTheControlsTabComesToTheLink)
{
    TLinkFixture t;
    platform::TGridOptions o = t.g->Options();
    o.Include(platform::goTabs);
    t.g->SetOptions(o);
    t.g->Navigation().SetTabToNextAtEnd(true);
    t.Open(2);
    t.link.Box->SetText(QStringLiteral("tabbed"));
    t.Key(Qt::Key_Tab);
    EXPECT_EQ(t.g->Cells(LinkCol, 2), QStringLiteral("tabbed"));
    EXPECT_EQ(t.g->Col(), 0);
    EXPECT_EQ(t.g->Row(), 3);
    EXPECT_FALSE(t.LinkOpen());
}

// A -1 in either coordinate places the popup at the cell's top-left in screen coordinates;
// otherwise it goes where the link says. With auto width the popup is as wide as the cell;
// otherwise it uses the set 120. The height is always the set 24.
TEST(EditLink, PopupPlacementAndWidth)
{
    struct TCase { const char *name; bool autoWidth; int left, top; };
    const TCase cases[] = {
        {"at the cell", false, -1, -1},
        {"at the cell, its width", true, -1, -1},
        {"where the link says", false, 40, 30},
        {"one coordinate -1 is the cell", false, 40, -1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TLinkFixture t(grid::esPopup);
        t.link.SetAutoPopupWidth(c.autoWidth);
        t.link.SetPopupLeft(c.left);
        t.link.SetPopupTop(c.top);
        t.Open();
        QWidget *popup = t.link.PopupForm();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->isVisible());
        EXPECT_TRUE(popup->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(popup->windowFlags() & Qt::WindowStaysOnTopHint);
        // The popup is a frameless tool window, kept on top and parented to the grid's form.
        EXPECT_EQ(popup->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_EQ(popup->parentWidget(), t.f.form.get()) << "placed against the grid's window";
        const platform::TRect r = t.g->CellRect(LinkCol, 2);
        const QPoint cell = t.g->viewport()->mapToGlobal(QPoint(r.Left, r.Top));
        const QPoint expected = c.left == -1 || c.top == -1 ? cell : QPoint(c.left, c.top);
        EXPECT_EQ(popup->pos(), expected);
        EXPECT_EQ(popup->width(), c.autoWidth ? r.Right - r.Left : 120);
        EXPECT_EQ(popup->height(), 24);
        EXPECT_EQ(t.link.Box->parentWidget(), popup);
        EXPECT_EQ(t.Focus(), t.link.Box.data());
    }
}

TEST(EditLink, APopupLeftWithEnterKeepsItsValue)
{
    TLinkFixture t(grid::esPopup);
    t.Open();
    ASSERT_TRUE(t.LinkOpen());
    t.Type(QStringLiteral("X"));
    const QString typed = t.link.Box->Text();
    EXPECT_TRUE(typed.endsWith(u'X'));
    t.Key(Qt::Key_Return);
    // One more turn of the event loop, so the deferred work of closing the popup has run before
    // its state is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(t.g->Cells(LinkCol, 2), typed);
    EXPECT_FALSE(t.link.PopupForm()->isVisible());
    EXPECT_TRUE(t.link.Calls.contains(QStringLiteral("destroy")));
    EXPECT_FALSE(t.g->EditModeOn());
}

// The QPointers show whether each popup form was deleted. The second link is installed only after
// the first one's editor was closed with Enter.
TEST(EditLink, TwoPopupLinksEachKeepTheirOwnForm)
{
    TLinkFixture t(grid::esPopup);
    auto second = std::make_unique<TBoxLink>(nullptr);
    second->SetEditStyle(grid::esPopup);
    second->SetPopupWidth(80);
    second->SetPopupHeight(20);

    t.Open(2);
    QPointer<QWidget> first = t.link.PopupForm();
    t.Key(Qt::Key_Return);
    ASSERT_FALSE(first.isNull());

    t.g->SetEditLink(second.get());
    t.Open(3);
    QPointer<QWidget> other = second->PopupForm();
    ASSERT_FALSE(other.isNull());
    EXPECT_NE(first.data(), other.data());
    EXPECT_FALSE(first.isNull()) << "the second link frees nothing of the first";
    t.Key(Qt::Key_Return);

    // Freeing the second link frees its own popup only, and the grid
    // forgets it; the first link shows in its same popup again.
    second.reset();
    EXPECT_TRUE(other.isNull());
    EXPECT_FALSE(first.isNull());
    // The grid drops its pointer to the freed link, so it does not keep a dangling one.
    EXPECT_EQ(t.g->EditLink(), nullptr);
    t.g->SetEditLink(&t.link);
    t.Open(4);
    EXPECT_EQ(t.link.PopupForm(), first.data());
    EXPECT_TRUE(first->isVisible());
    t.Key(Qt::Key_Escape);
}

TEST(EditLink, TheGridTakesTheFocusNormallyAfterAPopupIsLeft)
{
    TLinkFixture t(grid::esPopup);
    t.Open(2);
    t.link.Box->SetText(QStringLiteral("left"));
    // The user goes back to the grid's window: the popup loses the activation.
    t.f.form->activateWindow();
    (void)QTest::qWaitForWindowActive(t.f.form.get());
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.link.PopupForm()->isVisible());
    EXPECT_EQ(t.g->Cells(LinkCol, 2), QStringLiteral("left"));
    EXPECT_FALSE(t.g->EditModeOn());
    // The one focus that follows is ignored, after that the grid is itself.
    t.g->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.g->InvokedFocusChange());
    // The second focus is handled as usual. Down moves to row 3 without opening an editor.
    t.g->setFocus();
    t.Key(Qt::Key_Down);
    EXPECT_EQ(t.g->Row(), 3);
    EXPECT_FALSE(t.g->EditModeOn());
}

// One link serves columns 1 and 2. F2 on column 1 hands it to the grid. Freeing it clears both
// columns' links and the grid's.
TEST(EditLink, TheColumnGridHandsOnItsColumnsLinkAndForgetsAFreedOne)
{
    TEditFixtureOf<grid::TExtColumnGrid> t;
    auto link = std::make_unique<TBoxLink>(nullptr);
    grid::TGridColumnItem *item = t.g->Columns().Items(1);
    item->SetEditor(grid::edCustom);
    item->SetEditLink(link.get());
    t.g->Columns().Items(2)->SetEditLink(link.get());
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    EXPECT_EQ(t.g->EditLink(), link.get());
    ASSERT_TRUE(link->Box && link->Box->isVisible());
    t.Key(Qt::Key_Escape);
    link.reset();
    EXPECT_EQ(item->EditLink(), nullptr);
    EXPECT_EQ(t.g->Columns().Items(2)->EditLink(), nullptr);
    EXPECT_EQ(t.g->EditLink(), nullptr);
}

// The popup is a separate window. The viewport and the popup are drawn onto the form's picture,
// the popup at its screen position mapped into the form, with a dark grey frame around it.
TEST(EditLinkScreenshots, APopupLinkOverItsCell)
{
    TLinkFixture t(grid::esPopup);
    t.link.SetAutoPopupWidth(true);
    t.link.SetPopupHeight(60);
    t.Open(2);
    ASSERT_TRUE(t.LinkOpen());
    t.link.Box->SetText(QStringLiteral("in the popup"));
    QWidget *popup = t.link.PopupForm();
    QImage image = t.f.form->grab().toImage();
    {
        QPainter painter(&image);
        QWidget *client = t.g->viewport();
        painter.drawImage(client->mapTo(t.f.form.get(), QPoint(0, 0)), client->grab().toImage());
        const QPoint at = t.f.form->mapFromGlobal(popup->pos());
        painter.drawImage(at, popup->grab().toImage());
        painter.setPen(Qt::darkGray);
        painter.drawRect(QRect(at, popup->size()).adjusted(0, 0, -1, -1));
    }
    const platform::TRect r = t.g->CellRect(LinkCol, 2);
    // The popup's corner, mapped into the form, meets the cell's top-left.
    EXPECT_EQ(t.f.form->mapFromGlobal(popup->pos()), t.g->viewport()->mapTo(t.f.form.get(), QPoint(r.Left, r.Top)));
    EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/grid-edit-link-popup.png")));
}

} // namespace gridtest
