/*
 * Checks TFxButton through its public setters and through events sent to it: the defaults of a new
 * button, the colour presets, the kinds with their glyphs, captions and modal results, and how the
 * mouse, keys, the default and cancel keys and accelerators make it click. The FxButtonTest
 * fixture gives each test a fresh 300 by 200 form. AddButton puts counting buttons on it, and
 * ShowForm and Focus have to come before any key event. FakeFadeTimers, a fixture member, replaces
 * each fade timer a button makes with one the test advances by Tick, so hover and fade steps are
 * checked without waiting. Only the FxButtonThread test runs a real fade, serving it with
 * CheckSynchronize.
 */
#include "controls/button/FxButton.h"

#include "FxButtonTestSupport.h"

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Threads.h"
#include "tests/support/TestApp.h"

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class FxButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs first, before the form or any button is made.
        testsupport::App();
        form = std::make_unique<TForm>();
        form->resize(300, 200);
    }

    // A button on the form, counting its clicks.
    TFxButton *AddButton(const QString &caption, int *clicks, int top = 10)
    {
        // Parented to the form. It shows with the form when added before ShowForm, and it is freed
        // when the fixture's unique_ptr destroys the form.
        auto *b = new TFxButton(form.get());
        b->SetCaption(caption);
        b->SetBounds(10, top, 100, 23);
        // Captures the counter's address, so each OnClick adds one to the caller's int.
        b->OnClick = [clicks](TObject *) { ++*clicks; };
        return b;
    }

    void ShowForm()
    {
        form->Show();
        form->activateWindow();
        // Key events go to the active window, so keyboard tests cannot start until the form is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void Focus(QWidget *w)
    {
        w->setFocus(Qt::OtherFocusReason);
        // setFocus can be refused, for example while the widget is hidden, so the focus is checked
        // before any key is sent.
        ASSERT_TRUE(w->hasFocus());
    }

    static void Enter(QWidget *w)
    {
        // All three positions are (5, 5), which lies inside every button these tests make. The
        // event goes straight to the widget, without moving the real cursor.
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(w, &e);
    }
    static void Leave(QWidget *w)
    {
        // A plain Leave event, sent the same way, ends the hover.
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }

    // Declared before form, so the form and its buttons are destroyed first. Their timer handles
    // mark the fakes released while the fakes still exist, and only after that is the earlier
    // factory restored.
    FakeFadeTimers fades;
    std::unique_ptr<TForm> form;
};

} // namespace

TEST_F(FxButtonTest, DefaultsAfterConstruction)
{
    // A button with no parent, checked right after construction.
    TFxButton b;
    EXPECT_EQ(b.Width(), 100);
    EXPECT_EQ(b.Height(), 23);
    EXPECT_EQ(b.Alignment(), taCenter);
    EXPECT_EQ(b.Caption(), QString());
    EXPECT_EQ(b.Color(), clBtnFace);
    EXPECT_EQ(b.ColorStyle(), lcsCustom);
    EXPECT_EQ(b.ColorWhenDown(), clNone);
    EXPECT_EQ(b.HotTrackColor(), clNone);
    EXPECT_FALSE(b.Default());
    EXPECT_FALSE(b.Cancel());
    EXPECT_FALSE(b.Flat());
    EXPECT_TRUE(b.Glyph().Empty());
    EXPECT_EQ(b.NumGlyphs(), 0);
    EXPECT_EQ(b.Kind(), bkCustom);
    EXPECT_EQ(b.Layout(), blGlyphLeft);
    EXPECT_EQ(b.LightColor(), clWhite);
    EXPECT_EQ(b.ShadowColor(), clGray);
    EXPECT_EQ(b.ModalResult(), 0);
    EXPECT_FALSE(b.SlowDecease());
    EXPECT_EQ(b.Style(), bsNormal);
    EXPECT_FALSE(b.WordWrap());
    EXPECT_TRUE(b.TabStop());
    EXPECT_FALSE(b.UseHotTrackFont());
}

TEST_F(FxButtonTest, HotTrackFontStartsAsTheFormsFont)
{
    // A face, size, style and colour that all differ from a default font, so a match cannot come
    // from defaults alone.
    TFont font(QStringLiteral("DejaVu Serif"), 11, fsItalic, clNavy);
    form->SetFont(font);
    TFxButton b(form.get());
    // The hot-track font is expected to equal the parent form's font as it was at construction.
    EXPECT_EQ(b.HotTrackFont(), font);
}

TEST_F(FxButtonTest, ColorPresetsApplyAndAreNotKept)
{
    struct Row {
        TFxColorStyle style;
        TColor color, light, shadow, down, hot;
        bool flat;
        TFxButtonStyle look;
        TColor font;
    };
    // Each row gives the preset, then the colour, light, shadow, down and hot colours, the
    // flatness, the button style and the font colour it should leave behind.
    const Row rows[] = {
        {lcsGold, 0x00C0C0, 0x00FFFF, 0x008080, clNone, 0x00DFDF, false, bsModern, clBlack},
        {lcsSleek, 0xC0C0C0, 0xFFFFFF, 0x808080, clNone, clNone, false, bsModern, clBlack},
        {lcsBlue, 0xFF8000, 0xFFFF00, 0xFF0000, clNone, clNone, false, bsModern, clBlack},
        {lcsRed, 0x0000FF, 0xC0C0FF, 0x0000C0, clNone, clNone, false, bsModern, clBlack},
        {lcsUltraFlat1, clBtnFace, 0xB59284, 0xB59284, 0xB59284, 0xDED3D6, true, bsNormal, clBlack},
        {lcsUltraFlat2, clBtnFace, 0x000000, 0x000000, 0x24DABC, 0x8CF6E4, true, bsNormal, clBlack},
        {lcsUltraFlatXP, 0xD1D8DB, 0xB59284, 0xB59285, 0xB59285, 0xD2BDB6, true, bsNormal, clBlack},
        {lcsAqua, 0xECCE94, 0xFCE6D4, 0x000000, clNone, clNone, false, bsModern, clBlack},
        {lcsDefault, clBtnFace, 0xFFFFFF, 0x808080, clNone, clNone, false, bsNormal, clBlack},
        {lcsQuicken, 0x603000, 0xC0C0C0, 0xC0C0C0, 0xAD6529, 0xCEAE9C, false, bsQuicken, clWhite},
    };
    for (const Row &row : rows) {
        TFxButton b;
        // Set to the opposite of the row's value first, so a match afterwards proves the preset
        // changed Flat.
        b.SetFlat(!row.flat);
        b.SetColorStyle(row.style);
        // The enum value tags each failure with its row.
        const int n = int(row.style);
        // The preset is applied once and not kept, so the style reads back as lcsCustom.
        EXPECT_EQ(b.ColorStyle(), lcsCustom) << n;
        EXPECT_EQ(b.Color(), row.color) << n;
        EXPECT_EQ(b.LightColor(), row.light) << n;
        EXPECT_EQ(b.ShadowColor(), row.shadow) << n;
        EXPECT_EQ(b.ColorWhenDown(), row.down) << n;
        EXPECT_EQ(b.HotTrackColor(), row.hot) << n;
        EXPECT_EQ(b.Flat(), row.flat) << n;
        EXPECT_EQ(b.Style(), row.look) << n;
        EXPECT_EQ(b.Font().Color(), row.font) << n;
    }
    // lcsCustom changes nothing.
    TFxButton b;
    b.SetColor(clRed);
    b.SetColorStyle(lcsCustom);
    EXPECT_EQ(b.Color(), clRed);
}

TEST_F(FxButtonTest, GlyphSetsNumGlyphsAndCustomKind)
{
    TFxButton b;
    // A kind is set first, so the glyph can be seen to turn it back to bkCustom.
    b.SetKind(bkOK);
    // A 64 by 16 picture is expected to hold four glyphs.
    b.SetGlyph(TBitmap(64, 16));
    EXPECT_EQ(b.NumGlyphs(), 4);
    EXPECT_EQ(b.Kind(), bkCustom);
    EXPECT_EQ(b.Glyph().Width(), 64);
    // An empty bitmap clears both the glyph and its count.
    b.SetGlyph(TBitmap());
    EXPECT_EQ(b.NumGlyphs(), 0);
    EXPECT_TRUE(b.Glyph().Empty());
}

TEST_F(FxButtonTest, KindsBringGlyphCaptionAndModalResult)
{
    struct Row {
        TFxButtonKind kind;
        const char *caption;
        int modal;
        int glyphHeight;
    };
    // The captions are German. Each kind brings its own modal result and a two-frame glyph 36
    // pixels wide, 18 high except for bkAll's 19.
    const Row rows[] = {
        {bkOK, "OK", 1, 18},          {bkCancel, "Abbrechen", 2, 18}, {bkHelp, "Hilfe", 0, 18},
        {bkYes, "Ja", 6, 18},         {bkNo, "Nein", 7, 18},          {bkClose, "Schließen", 0, 18},
        {bkAbort, "Abbrechen", 3, 18}, {bkRetry, "Wiederholen", 4, 18}, {bkIgnore, "Ignorieren", 5, 18},
        {bkAll, "Alle", 12, 19},
    };
    for (const Row &row : rows) {
        TFxButton b;
        b.SetKind(row.kind);
        const int n = int(row.kind);
        EXPECT_EQ(b.Kind(), row.kind) << n;
        EXPECT_EQ(b.Caption(), QString::fromUtf8(row.caption)) << n;
        EXPECT_EQ(b.ModalResult(), row.modal) << n;
        EXPECT_EQ(b.NumGlyphs(), 2) << n;
        EXPECT_EQ(b.Glyph().Width(), 36) << n;
        EXPECT_EQ(b.Glyph().Height(), row.glyphHeight) << n;
    }
}

TEST_F(FxButtonTest, ModalResultAfterKindTurnsKindCustomButKeepsGlyphAndCaption)
{
    TFxButton b;
    b.SetKind(bkOK);
    // A modal result set by hand keeps bkOK's caption and glyph but no longer matches the kind, so
    // Kind reads bkCustom.
    b.SetModalResult(mrRetry);
    EXPECT_EQ(b.Kind(), bkCustom);
    EXPECT_EQ(b.ModalResult(), mrRetry);
    EXPECT_EQ(b.Caption(), "OK");
    EXPECT_EQ(b.Glyph().Width(), 36);
    // bkCustom itself changes nothing else.
    b.SetKind(bkCustom);
    EXPECT_EQ(b.Caption(), "OK");
    EXPECT_EQ(b.ModalResult(), mrRetry);
}

TEST_F(FxButtonTest, MousePressAndReleaseClickEvenWhenReleasedOutside)
{
    int clicks = 0;
    TFxButton *b = AddButton("Go", &clicks);
    ShowForm();
    // A left press makes the button down and gives it the focus, but the click waits for the
    // release.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(b->IsDown());
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(clicks, 0);
    // (250, 150) lies far outside the 100 by 23 button, yet the release still clicks.
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->IsDown());

    // A right press does not press the button.
    QTest::mouseClick(b, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);

    // A double click counts as two presses, so two clicks.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    // mouseClick has just raised the count to 2. This double-click event acts as a second press,
    // and the release below makes 3.
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &twice);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 3);

    // Disabled: nothing.
    const int before = clicks;
    // Disabled after the count is read, so any click below would show as a difference.
    b->SetEnabled(false);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, before);
}

TEST_F(FxButtonTest, EnterAndSpaceClickOnKeyUp)
{
    int clicks = 0;
    TFxButton *b = AddButton("Go", &clicks);
    ShowForm();
    Focus(b);
    // For each key: down on the press with no click yet, one click on the release, and up again
    // afterwards.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        const int before = clicks;
        QTest::keyPress(b, key);
        EXPECT_TRUE(b->IsDown()) << key;
        EXPECT_EQ(clicks, before) << key;
        QTest::keyRelease(b, key);
        EXPECT_EQ(clicks, before + 1) << key;
        EXPECT_FALSE(b->IsDown()) << key;
    }
    // Other keys do nothing.
    QTest::keyClick(b, Qt::Key_X);
    // Each of the three keys clicked once, so a count of 3 shows that Key_X added none.
    EXPECT_EQ(clicks, 3);
}

TEST_F(FxButtonTest, KeyUpWithoutKeyDownOnTheButtonDoesNotClick)
{
    // Enter that closed a message box arrives here as a lone key-up.
    int clicks = 0;
    TFxButton *b = AddButton("Go", &clicks);
    ShowForm();
    Focus(b);
    // Releases with no press on this button before them.
    QTest::keyRelease(b, Qt::Key_Return);
    QTest::keyRelease(b, Qt::Key_Space);
    EXPECT_EQ(clicks, 0);

    // A key held while the focus moves on clicks nothing either.
    int other = 0;
    TFxButton *next = AddButton("Next", &other, 50);
    // A widget added to a form that is already shown stays hidden until it is shown itself.
    next->show();
    // Space goes down on b, then the focus moves to next. b must come back up, and neither
    // release, on next or on b, may click.
    QTest::keyPress(b, Qt::Key_Space);
    Focus(next);
    EXPECT_FALSE(b->IsDown());
    QTest::keyRelease(next, Qt::Key_Space);
    QTest::keyRelease(b, Qt::Key_Space);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(other, 0);
}

// A default button shares the form with another button, a check box, a radio button and an edit.
TEST_F(FxButtonTest, DefaultButtonTakesEnterUnlessAnotherButtonHasFocus)
{
    int okClicks = 0, otherClicks = 0;
    TFxButton *ok = AddButton("OK", &okClicks, 10);
    ok->SetDefault(true);
    TFxButton *other = AddButton("Other", &otherClicks, 40);
    auto *check = new TCheckBox(form.get());
    check->setGeometry(10, 80, 100, 20);
    auto *radio = new TRadioButton(form.get());
    radio->setGeometry(10, 110, 100, 20);
    auto *edit = new TEdit(form.get());
    edit->setGeometry(10, 140, 100, 20);
    ShowForm();

    struct Row {
        const char *name;
        QWidget *focus;
        int ok, other;
    };
    // Return is sent to the focused widget. Only another button keeps it for itself; every other
    // widget passes it to the default button.
    const Row rows[] = {
        {"check box", check, 1, 0},
        {"radio button", radio, 1, 0},
        {"edit", edit, 1, 0},
        {"another button", other, 0, 1},
        {"the default button itself", ok, 1, 0},
    };
    for (const Row &row : rows) {
        // The counters are reset for each row, so each row shows only the clicks from its own key.
        okClicks = otherClicks = 0;
        Focus(row.focus);
        QTest::keyClick(row.focus, Qt::Key_Return);
        EXPECT_EQ(okClicks, row.ok) << row.name;
        EXPECT_EQ(otherClicks, row.other) << row.name;
    }

    // With Shift, Ctrl or Alt held, or the default button disabled: nothing.
    okClicks = 0;
    Focus(check);
    // Four Returns follow: one with Shift, one with Ctrl, one with the default button disabled and
    // one with it hidden. The count must stay at 0.
    QTest::keyClick(check, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(check, Qt::Key_Return, Qt::ControlModifier);
    ok->SetEnabled(false);
    QTest::keyClick(check, Qt::Key_Return);
    ok->SetEnabled(true);
    ok->SetVisible(false);
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_EQ(okClicks, 0);
}

// Escape clicks the cancel button with the focus on a check box, on another button and on the
// cancel button itself.
TEST_F(FxButtonTest, CancelButtonTakesEscapeWhateverHasFocus)
{
    int cancelClicks = 0, otherClicks = 0;
    TFxButton *cancel = AddButton("Cancel", &cancelClicks, 10);
    cancel->SetCancel(true);
    TFxButton *other = AddButton("Other", &otherClicks, 40);
    auto *check = new TCheckBox(form.get());
    check->setGeometry(10, 80, 100, 20);
    ShowForm();
    for (QWidget *focus : std::initializer_list<QWidget *>{check, other, cancel}) {
        Focus(focus);
        QTest::keyClick(focus, Qt::Key_Escape);
    }
    // One click per focus, three in all, and none for the other button.
    EXPECT_EQ(cancelClicks, 3);
    EXPECT_EQ(otherClicks, 0);
    // Enter is not the cancel key.
    Focus(check);
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_EQ(cancelClicks, 3);
}

TEST_F(FxButtonTest, AcceleratorClicksTheButton)
{
    int saveClicks = 0, plainClicks = 0;
    // "&Save" marks S. "Fish && Chips" has only a doubled ampersand and so no accelerator.
    TFxButton *save = AddButton("&Save", &saveClicks, 10);
    AddButton("Fish && Chips", &plainClicks, 40);
    auto *check = new TCheckBox(form.get());
    check->setGeometry(10, 80, 100, 20);
    auto *edit = new TEdit(form.get());
    edit->setGeometry(10, 110, 100, 20);
    ShowForm();

    Focus(check);
    // Alt+S sent from a check box clicks Save.
    QTest::keyClick(check, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(saveClicks, 1);
    // A control that takes no characters lets the plain letter through.
    QTest::keyClick(check, Qt::Key_S);
    EXPECT_EQ(saveClicks, 2);
    // An edit box keeps typed letters; Alt still reaches the button.
    Focus(edit);
    // The plain S goes into the edit as the text "s" and leaves the count at 2.
    QTest::keyClick(edit, Qt::Key_S);
    EXPECT_EQ(saveClicks, 2);
    EXPECT_EQ(edit->Text(), "s");
    QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(saveClicks, 3);
    // "&&" marks no accelerator; other letters do nothing.
    Focus(check);
    QTest::keyClick(check, Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(check, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(plainClicks, 0);
    EXPECT_EQ(saveClicks, 3);
    // Hidden or disabled buttons do not answer their accelerator.
    save->SetEnabled(false);
    QTest::keyClick(check, Qt::Key_S, Qt::AltModifier);
    save->SetEnabled(true);
    save->SetVisible(false);
    QTest::keyClick(check, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(saveClicks, 3);
}

TEST_F(FxButtonTest, IsAccelFindsTheMarkedCharacter)
{
    struct Row {
        const char *caption;
        QChar ch;
        bool expected;
    };
    // "&OK" matches o in either case but not K, which only follows the marked letter. "A&&B &Cut"
    // skips the doubled pair and finds C. A trailing & marks nothing, not even the letter before
    // it.
    const Row rows[] = {
        {"&OK", 'o', true},     {"&OK", 'O', true},      {"&OK", 'K', false},    {"Fish && Chips", 'C', false},
        {"A&&B &Cut", 'c', true}, {"Trailing&", 'g', false}, {"No marks", 'N', false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(IsAccel(row.ch, QString::fromLatin1(row.caption)), row.expected) << row.caption;
}

TEST_F(FxButtonTest, ModalResultEndsTheFormsModalShowing)
{
    int clicks = 0;
    TFxButton *ok = AddButton("OK", &clicks);
    ok->SetModalResult(mrOk);
    // Queued before ShowModal, which blocks, so the click runs inside the modal loop and ends it.
    QTimer::singleShot(0, ok, [ok] { ok->Click(); });
    // ShowModal returns the button's modal result, and the form keeps that result as well.
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->ModalResult(), mrOk);

    // A button without a modal result leaves the form open.
    TFxButton *plain = AddButton("Plain", &clicks, 40);
    ShowForm();
    // Cleared first, so the check below sees only what the plain button sets.
    form->SetModalResult(mrNone);
    plain->Click();
    EXPECT_EQ(form->ModalResult(), mrNone);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FxButtonTest, ClickNeedsAVisibleEnabledButton)
{
    int clicks = 0;
    TFxButton *b = AddButton("Go", &clicks);
    ShowForm();
    // Hidden, then disabled: neither Click may run OnClick. Once the button is enabled and visible
    // again, Click does.
    b->SetVisible(false);
    b->Click();
    b->SetVisible(true);
    b->SetEnabled(false);
    b->Click();
    EXPECT_EQ(clicks, 0);
    b->SetEnabled(true);
    b->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(FxButtonTest, ClickPopsUpTheMenuUnderTheButton)
{
    int clicks = 0;
    TFxButton *b = AddButton("Menu", &clicks);
    auto *menu = new TPopupMenu(form.get());
    menu->addAction(QStringLiteral("First"));
    b->SetPopupMenu(menu);
    ShowForm();
    // Click runs OnClick and also pops up the menu.
    b->Click();
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(menu->isVisible());
    // The menu's top-left corner is the button's bottom-left corner in screen coordinates.
    EXPECT_EQ(menu->pos(), b->mapToGlobal(QPoint(0, b->height())));
    // Hidden so that no popup stays open after the test.
    menu->hide();
}

TEST_F(FxButtonTest, HoverSetsFullHighlightAndLeavingDropsItAtOnce)
{
    int enters = 0, exits = 0;
    int clicks = 0;
    TFxButton *b = AddButton("Hover", &clicks);
    b->OnMouseEnter = [&](TObject *) { ++enters; };
    b->OnMouseExit = [&](TObject *) { ++exits; };
    ShowForm();
    Enter(b);
    EXPECT_TRUE(b->IsCursorOnButton());
    // 8 is the full highlight, and it is reached at once on entering, with no timer step.
    EXPECT_EQ(b->HotTrackStep(), 8);
    EXPECT_EQ(enters, 1);
    Leave(b);
    EXPECT_FALSE(b->IsCursorOnButton());
    // Without SlowDecease the highlight drops from 8 to 0 on leaving.
    EXPECT_EQ(b->HotTrackStep(), 0);
    EXPECT_EQ(exits, 1);
    // Without SlowDecease the fade timer is never resumed.
    ASSERT_EQ(fades.made.size(), 1u);
    EXPECT_EQ(fades.made[0]->resumes, 0);

    // A disabled button does not light up.
    b->SetEnabled(false);
    Enter(b);
    EXPECT_EQ(b->HotTrackStep(), 0);
    // OnMouseEnter does not fire either, so enters stays at 1.
    EXPECT_EQ(enters, 1);
}

TEST_F(FxButtonTest, FadeStepsTheHighlightDownInEightTicks)
{
    int clicks = 0;
    TFxButton *b = AddButton("Fade", &clicks);
    // With SlowDecease on, leaving starts a fade instead of dropping the highlight at once.
    b->SetSlowDecease(true);
    ShowForm();
    ASSERT_EQ(fades.made.size(), 1u);
    FakeFadeTimer &timer = *fades.made[0];
    Enter(b);
    Leave(b);
    // Leaving resumes the timer once and keeps the highlight at 8 until the first step.
    EXPECT_EQ(timer.resumes, 1);
    EXPECT_EQ(b->HotTrackStep(), 8);
    std::vector<int> steps;
    for (int i = 0; i < 10; ++i) {
        timer.Tick();
        steps.push_back(b->HotTrackStep());
    }
    // One step per tick takes 8 down to 0 in eight ticks, and the extra ticks leave it at 0. By
    // then the timer has been suspended exactly once.
    EXPECT_EQ(steps, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 0, 0}));
    EXPECT_EQ(timer.suspends, 1);
    EXPECT_TRUE(timer.Suspended());

    // Leaving again starts a new fade; entering meanwhile lights it fully.
    Enter(b);
    Leave(b);
    timer.Tick();
    timer.Tick();
    // Two ticks after the second leave: 8, then 7, then 6.
    EXPECT_EQ(b->HotTrackStep(), 6);
    Enter(b);
    // Entering in the middle of the fade jumps back to 8 without resuming the timer. resumes is
    // still 2, from the two leaves.
    EXPECT_EQ(b->HotTrackStep(), 8);
    EXPECT_EQ(timer.resumes, 2);
    // The highlight stays full while the mouse is over the button.
    timer.Tick();
    timer.Tick();
    EXPECT_EQ(b->HotTrackStep(), 8);
    // Ticks while the mouse is over the button leave the timer suspended.
    EXPECT_TRUE(timer.Suspended());
    Leave(b);
    // The third leave resumes the timer again, and one tick gives 7.
    EXPECT_EQ(timer.resumes, 3);
    timer.Tick();
    EXPECT_EQ(b->HotTrackStep(), 7);
}

TEST_F(FxButtonTest, TurningSlowDeceaseOffStopsTheFadeAndIgnoresALateStep)
{
    int clicks = 0;
    TFxButton *b = AddButton("Fade", &clicks);
    b->SetSlowDecease(true);
    ShowForm();
    FakeFadeTimer *timer = fades.made[0];
    Enter(b);
    Leave(b);
    timer->Tick();
    // Makes the fake run one more step from inside Stop, as a step already under way would.
    timer->stepDuringStop = true;
    b->SetSlowDecease(false);
    EXPECT_EQ(timer->stops, 1);
    EXPECT_EQ(timer->suspends, 0); // the late step did not touch the timer
    // Turning SlowDecease off drops the highlight to 0 and ends the fade, even after one tick has
    // taken it to 7.
    EXPECT_EQ(b->HotTrackStep(), 0);
    EXPECT_FALSE(b->FadeRunning());
    // Turning it on again makes a new timer.
    b->SetSlowDecease(true);
    EXPECT_EQ(fades.made.size(), 2u);
}

TEST(FxButtonThread, RealThreadFadesOutAndStopsCleanly)
{
    // No FakeFadeTimers here, so the button gets its fade timer from the factory installed outside
    // this test.
    testsupport::App();
    TForm form;
    auto *b = new TFxButton(&form);
    b->SetBounds(10, 10, 100, 23);
    b->SetSlowDecease(true);
    form.Show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(b, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b, &leave);
    // Leaving with SlowDecease on starts the fade.
    EXPECT_TRUE(b->FadeRunning());
    // Serve the thread's hand-overs until the fade is done (a generous
    // guard, not a timing assertion).
    QElapsedTimer guard;
    guard.start();
    // Stops once the highlight reaches 0 or after 10 seconds, whichever comes first.
    while (b->HotTrackStep() > 0 && guard.elapsed() < 10000) {
        CheckSynchronize(20);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(b->HotTrackStep(), 0);
    EXPECT_FALSE(b->FadeRunning());

    // Destroying a button in the middle of a fade returns.
    QApplication::sendEvent(b, &enter);
    QApplication::sendEvent(b, &leave);
    CheckSynchronize(40);
    // Deleted while its fade may still be running; reaching SUCCEED shows that the destructor
    // returned.
    delete b;
    SUCCEED();
}

TEST_F(FxButtonTest, WindowWithoutFocusedControlLeavesEnterAndEscapeToItsButtons)
{
    int okClicks = 0, cancelClicks = 0;
    TFxButton *ok = AddButton("OK", &okClicks, 10);
    ok->SetDefault(true);
    // Neither button takes focus by Tab, so once the focus is cleared no widget on the form has
    // it.
    ok->SetTabStop(false);
    TFxButton *cancel = AddButton("Cancel", &cancelClicks, 40);
    cancel->SetCancel(true);
    cancel->SetTabStop(false);
    ShowForm();
    if (QWidget *f = form->focusWidget())
        f->clearFocus();
    ASSERT_EQ(form->focusWidget(), nullptr);
    // The keys are sent to the form itself. With nothing focused, the default button takes Return
    // and the cancel button takes Escape.
    QTest::keyClick(form.get(), Qt::Key_Return);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cancelClicks, 1);

    // The same in a plain window that is not a form (no modal result to set).
    QWidget plain;
    int plainClicks = 0;
    auto *b = new TFxButton(&plain);
    b->SetDefault(true);
    // A modal result with no form to set it on must not stop the click.
    b->SetModalResult(mrOk);
    b->OnClick = [&](TObject *) { ++plainClicks; };
    plain.show();
    plain.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plain));
    plain.setFocus();
    // Key_Enter, the keypad key, reaches the default button as well.
    QTest::keyClick(&plain, Qt::Key_Enter);
    EXPECT_EQ(plainClicks, 1);
}
