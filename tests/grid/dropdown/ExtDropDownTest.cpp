// The drop-down edit and its popup on the offscreen desktop: opening and
// closing by button, keys and deactivation with their events in order,
// refusals, the 250 ms rule on the tick count, the remembered size,
// EditorEnabled, ReturnIsTab, dialogs, streaming and copying, pixels of the
// popup and a screenshot.

#include "tests/grid/dropdown/DropDownFixture.h"

#include "platform/controls/Dialogs.h"
#include "platform/core/ComponentStream.h"
#include "tests/support/QtPrinters.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace dropdowntest;
using platform::clNone;

namespace {

// Takes Escape as a dialog's cancel button does.
class CancelButton : public platform::TCustomControl {
public:
    using platform::TCustomControl::TCustomControl;
    // Cancels counts each Escape that DialogKey claimed; the Escape test expects 0 while the popup
    // takes the key and 1 once the popup is closed.
    int Cancels = 0;

protected:
    // Returns true only for VK_ESCAPE, taking the key as a dialog's cancel button would; any other
    // key returns false and goes on unhandled.
    bool DialogKey(quint16 key, TShiftState) override
    {
        if (key != platform::VK_ESCAPE)
            return false;
        ++Cancels;
        return true;
    }
};

} // namespace

// Built without the drop-down fixture, so the checks see the control's state straight after
// construction, with no hosted control or popup opened.
TEST(ExtDropDown, ANewDropDownHasItsDefaults)
{
    testsupport::App();
    TExtCustomDropDown e;
    EXPECT_EQ(e.width(), 200);
    EXPECT_EQ(e.DropDownButtonWidth(), 17);
    EXPECT_EQ(e.Button()->ButtonWidth(), 17);
    EXPECT_EQ(e.Version(), QStringLiteral("1.2.1.4"));
    EXPECT_EQ(e.DropPosition(), dpAuto);
    EXPECT_TRUE(e.EditorEnabled());
    EXPECT_EQ(e.EditType(), etString);
    EXPECT_EQ(e.DropDownBorderWidth(), 1);
    EXPECT_TRUE(e.DropDownShadow());
    EXPECT_TRUE(e.DropDownSizeable());
    EXPECT_TRUE(e.DefaultHandling());
    EXPECT_TRUE(e.CanUndo());
    EXPECT_TRUE(e.AutoThousandSeparator());
    EXPECT_TRUE(e.FocusDraw());
    EXPECT_FALSE(e.DroppedDown());
    EXPECT_EQ(e.UserDropDownWidth(), -1);
    EXPECT_EQ(e.UserDropDownHeight(), -1);
    EXPECT_EQ(e.GetComponentStyle(), tsOffice2007Luna);
    EXPECT_EQ(e.SelectionColorStyle(), scOffice2007);
    // The colours the constructor's style gives.
    EXPECT_EQ(e.DropDownColor(), 0xF3E5DAu);
    EXPECT_EQ(e.DropDownColorTo(), 0xF0DED0u);
    // Under the constructor's style, the popup border colour and the edit border colour both stay
    // clNone, while the fills, header, footer and button get real colours.
    EXPECT_EQ(e.DropDownBorderColor(), clNone);
    EXPECT_EQ(e.DropDownHeader().Color(), 0xFFEFE3u);
    EXPECT_EQ(e.DropDownHeader().ColorTo(), 0xFFD2AFu);
    EXPECT_EQ(e.DropDownHeader().Font().Color(), 0x723708u);
    EXPECT_EQ(e.DropDownFooter().BorderColor(), 0xFFD2AFu);
    EXPECT_EQ(e.ButtonAppearance().ColorTo(), 0xFFDDC4u);
    EXPECT_EQ(e.SelectionColor(), 0xD7FFFDu);
    EXPECT_EQ(e.SelectionColorTo(), 0x58D4FCu);
    EXPECT_EQ(e.BorderColor(), clNone);
    // The popup form reports DropDownSizeable true on the edit, yet the form itself is not
    // Sizeable. It cancels on deactivation and does not block activation by default.
    EXPECT_TRUE(e.DropDownForm()->CancelOnDeActivate());
    EXPECT_FALSE(e.DropDownForm()->BlockActivate());
    EXPECT_FALSE(e.DropDownForm()->Sizeable());
    // tsCustom changes only the stored style.
    e.SetComponentStyle(tsCustom);
    EXPECT_EQ(e.GetComponentStyle(), tsCustom);
    EXPECT_EQ(e.DropDownColor(), 0xF3E5DAu);
    // Unlike tsCustom, a selection style does recolour: scWindows7 turns 0xD7FFFD into 0xFCEBDC.
    // scCustom afterwards leaves that last value in place.
    e.SetSelectionColorStyle(scWindows7);
    EXPECT_EQ(e.SelectionColor(), 0xFCEBDCu);
    e.SetSelectionColorStyle(scCustom);
    EXPECT_EQ(e.SelectionColor(), 0xFCEBDCu) << "custom keeps the colours";
}

TEST(ExtDropDown, OpeningAndClosingInOrder)
{
    DropDownFixture f;
    f.edit->SetText(QStringLiteral("first"));
    f.Changes = 0;
    // The handler logs the text at the moment OnChange fires, so the Escape log shows OnChange
    // already carrying the restored text.
    f.edit->OnChange = [&](TObject *) { f.log << QStringLiteral("OnChange %1").arg(f.edit->Text()); };
    f.ClickForm(f.ButtonCenter());
    ASSERT_TRUE(f.Open());
    EXPECT_TRUE(f.edit->DroppedDown());
    // The fixture's handlers log the two drop-down events before the focus moves into the hosted
    // control, which is reparented onto the popup form.
    EXPECT_EQ(f.log, QStringList({"OnBeforeDropDown", "OnDropDown", "hosted focused"}));
    EXPECT_TRUE(f.hosted->hasFocus());
    EXPECT_EQ(f.hosted->parentWidget(), f.Popup());
    // Typed in the popup, the characters go to the edit.
    f.log.clear();
    // The focus is in the hosted control, but the character is appended to the edit: "first"
    // becomes "firstx".
    f.Type(QStringLiteral("x"));
    EXPECT_EQ(f.edit->Text(), QStringLiteral("firstx"));
    f.log.clear();
    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(f.Open());
    // The hosted control sees key 27 first. Then OnBeforeDropUp, the hide and the focus return to
    // the edit run, followed by OnChange with the restored "first", and OnDropUp last with the
    // cancel flag.
    EXPECT_EQ(f.log, QStringList({"hosted key 27", "OnBeforeDropUp", "hidden", "edit focused", "OnChange first",
                                  "OnDropUp cancelled text=first"}))
        << "Escape puts back the last text written";

    // This reopening follows an Escape close, not a button click, and no ticks are advanced before
    // it.
    f.ClickForm(f.ButtonCenter());
    ASSERT_TRUE(f.Open()) << "the button again, long after";
    f.Type(QStringLiteral("y"));
    f.log.clear();
    f.Key(Qt::Key_Return);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(f.log.last(), QStringLiteral("OnDropUp kept text=firsty")) << "Enter keeps the text";
}

TEST(ExtDropDown, F4AndAltDownInTheEditAndInTheHostedControl)
{
    DropDownFixture f;
    // The first F4 goes to the edit and opens. The second arrives while the hosted control has the
    // focus and is passed on to the edit, which closes.
    f.Key(Qt::Key_F4);
    EXPECT_TRUE(f.Open());
    f.Key(Qt::Key_F4);
    EXPECT_FALSE(f.Open()) << "F4 in the popup reaches the edit";
    // The fake keyboard state reports Alt held while the Alt+arrow keys are sent, matching the Qt
    // modifier. It is cleared again before KeyDown is called directly.
    f.fakes.state.Keyboard = {platform::ssAlt};
    f.Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(f.Open()) << "Alt+Down in the edit";
    EXPECT_TRUE(f.hosted->hasFocus());
    f.Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(f.Open()) << "Alt+Down in the hosted control closes";
    f.Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_TRUE(f.Open()) << "Alt+Up toggles too";
    f.fakes.state.Keyboard = {};
    f.edit->HideDropDown(false);
    // A grid editor hands its key to KeyDown with Alt in the shift state.
    quint16 key = platform::VK_UP;
    // Calling KeyDown directly with VK_UP and ssAlt in the shift state opens the popup, just as
    // the Alt+Up key event did.
    f.edit->KeyDown(key, {platform::ssAlt});
    EXPECT_TRUE(f.Open());
    // KeyPress sees Enter and leaves #0.
    QChar seen;
    f.edit->OnKeyPress = [&](TObject *, QChar &k) { seen = k; };
    QChar enter(13);
    // OnKeyPress still sees character 13, and afterwards the character passed in has been set to
    // null, so Enter goes no further.
    f.edit->KeyPress(enter);
    EXPECT_EQ(seen, QChar(13));
    EXPECT_TRUE(enter.isNull());
}

TEST(ExtDropDown, RefusedAndImpossibleOpenings)
{
    DropDownFixture f;
    // With Accept false, the fixture's OnDropDown refuses. Both events are still logged, but the
    // popup never shows and DroppedDown stays false.
    f.Accept = false;
    f.edit->ShowDropDown();
    EXPECT_FALSE(f.Open());
    EXPECT_FALSE(f.edit->DroppedDown());
    EXPECT_EQ(f.log, QStringList({"OnBeforeDropDown", "OnDropDown"})) << "refused by OnDropDown";
    f.Accept = true;
    f.log.clear();
    // While read-only, ShowDropDown, F4 and the button click all fail to open.
    f.edit->SetReadOnly(true);
    f.edit->ShowDropDown();
    f.Key(Qt::Key_F4);
    f.ClickForm(f.ButtonCenter());
    EXPECT_FALSE(f.Open());
    f.edit->SetReadOnly(false);
    f.edit->setEnabled(false);
    f.edit->ShowDropDown();
    EXPECT_FALSE(f.Open());
    // The log stays empty, so for read-only and disabled edits not even OnBeforeDropDown fires.
    EXPECT_TRUE(f.log.isEmpty()) << "read-only and disabled never open";
    f.edit->setEnabled(true);
    // HideDropDown(true) on a closed popup fires neither OnBeforeDropUp nor OnDropUp.
    f.edit->HideDropDown(true);
    EXPECT_TRUE(f.log.isEmpty()) << "hiding what is not shown does nothing";
}

TEST(ExtDropDown, AClickOutsideClosesUnlessTheActivationStaysWithThePopup)
{
    DropDownFixture f;
    f.edit->SetText(QStringLiteral("kept"));
    f.edit->ShowDropDown();
    f.Type(QStringLiteral("z"));
    // (300, 250) is a point on the form outside the popup. The deactivation closes the popup as a
    // cancellation and drops the typed "z".
    f.ClickForm(QPoint(300, 250));
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(f.log.last(), QStringLiteral("OnDropUp cancelled text=kept")) << "a cancellation";

    // With CancelOnDeActivate false, the same outside click still closes the popup but keeps
    // "keptw".
    f.Popup()->SetCancelOnDeActivate(false);
    f.edit->ShowDropDown();
    f.Type(QStringLiteral("w"));
    f.ClickForm(QPoint(300, 250));
    EXPECT_EQ(f.log.last(), QStringLiteral("OnDropUp kept text=keptw")) << "without CancelOnDeActivate";

    // With BlockActivate true, the outside click leaves the popup open.
    f.Popup()->SetBlockActivate(true);
    f.edit->ShowDropDown();
    f.ClickForm(QPoint(300, 250));
    EXPECT_TRUE(f.Open()) << "BlockActivate";
    f.Popup()->SetBlockActivate(false);

    // A window opened from the popup belongs to it.
    auto *floating = new platform::TForm(f.hosted);
    floating->setGeometry(700, 100, 80, 60);
    floating->Show();
    QCoreApplication::processEvents();
    QTest::mouseClick(floating->windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(f.Open()) << "an owned window";
    delete floating;

    // A modal box opened by a handler inside the popup keeps it open.
    bool openDuringBox = false;
    // For this scope MessageDlg runs the lambda. It builds a modal form whose OK button sets mrOk.
    // The zero-delay timer fires inside ShowModal's loop, records whether the popup is still open,
    // then clicks OK to end the modal loop.
    platform::ScopedMessageDialogService boxes([&](const QString &, platform::TMsgDlgType, platform::TMsgDlgButtons) {
        platform::TForm box;
        box.setGeometry(500, 500, 100, 50);
        auto *ok = new QPushButton(QStringLiteral("OK"), &box);
        ok->setGeometry(0, 0, 100, 50);
        QObject::connect(ok, &QPushButton::clicked, [&] { box.SetModalResult(platform::mrOk); });
        QTimer::singleShot(0, [&] {
            openDuringBox = f.Open();
            QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, QPoint(50, 25));
        });
        return box.ShowModal();
    });
    ASSERT_TRUE(f.Open());
    // F2 sent while the popup is open reaches the edit's OnKeyDown, which shows the box and
    // expects mrOk back.
    f.edit->OnKeyDown = [&](TObject *, quint16 &key, TShiftState) {
        if (key == platform::VK_F2) {
            EXPECT_EQ(platform::MessageDlg(QStringLiteral("Sure?"), platform::mtConfirmation, platform::mbOK),
                      platform::mrOk);
        }
    };
    f.Key(Qt::Key_F2);
    EXPECT_TRUE(openDuringBox);
    // Pending activation events from the box closing run here, before the popup is checked again.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Open()) << "the box came and went; the popup stays";
}

TEST(ExtDropDown, TheButtonClosesAnOpenPopupAndReopensItOnlyLater)
{
    DropDownFixture f;
    f.ClickForm(f.ButtonCenter());
    ASSERT_TRUE(f.Open());
    // The click that closes the popup starts the 250 ms window. This same click must not reopen
    // it.
    f.ClickForm(f.ButtonCenter());
    EXPECT_FALSE(f.Open()) << "the click that closed it does not reopen it";
    // Ticks 100 after the close are still inside the window. Adding 151 more gives 251, which is
    // past it.
    f.ticks += 100;
    f.ClickForm(f.ButtonCenter());
    EXPECT_FALSE(f.Open()) << "within 250 ms of the close";
    f.ticks += 151;
    f.ClickForm(f.ButtonCenter());
    EXPECT_TRUE(f.Open()) << "251 ms after the close";
    // Across the wrap of the tick counter.
    f.ticks = 0xFFFFFF00u;
    f.ClickForm(QPoint(300, 250));
    ASSERT_FALSE(f.Open());
    f.ticks = 0x00000010u; // 0x110 = 272 ms later
    f.ClickForm(f.ButtonCenter());
    EXPECT_TRUE(f.Open());
    f.ticks = 0xFFFFFFF0u;
    f.ClickForm(QPoint(300, 250));
    f.ticks = 0x00000020u; // 48 ms later
    f.ClickForm(f.ButtonCenter());
    EXPECT_FALSE(f.Open());
}

TEST(ExtDropDown, PlacementSizeAndTheRememberedSize)
{
    DropDownFixture f;
    // Border 1 on each side around the hosted control (no bars).
    f.edit->DropDownHeader().SetVisible(false);
    f.edit->DropDownFooter().SetVisible(false);
    // The hosted control's own size, taken at the opening (filling the
    // popup, it takes the popup's size).
    f.hosted->resize(160, 90);
    f.edit->ShowDropDown();
    // The hosted width 160 becomes the popup width. The height 90 plus a 1-pixel border top and
    // bottom gives 92. The hosted control then fills the client as (1, 1, 158, 90).
    EXPECT_EQ(f.Popup()->size(), QSize(160, 92));
    EXPECT_EQ(f.hosted->geometry(), QRect(1, 1, 158, 90));
    const QPoint editOnScreen = f.form->mapToGlobal(f.edit->pos());
    // The popup's left edge lines up with the edit, and its top sits one pixel above the edit's
    // bottom edge, overlapping its last row.
    EXPECT_EQ(f.Popup()->pos(), QPoint(editOnScreen.x(), editOnScreen.y() + f.edit->height() - 1));
    // Resizing the popup by hand and then hiding it stores 240 and 130 as the user width and
    // height, which the next opening reuses.
    f.Popup()->resize(240, 130);
    f.edit->HideDropDown(false);
    EXPECT_EQ(f.edit->UserDropDownWidth(), 240);
    f.edit->ShowDropDown();
    EXPECT_EQ(f.Popup()->size(), QSize(240, 130)) << "the size it had when it closed";
    f.edit->HideDropDown(false);
    // SetDropDownWidth resets only UserDropDownWidth to -1. The next opening takes width 300 from
    // the property and height 130 from the stored user height.
    f.edit->SetDropDownWidth(300);
    EXPECT_EQ(f.edit->UserDropDownWidth(), -1);
    EXPECT_EQ(f.edit->UserDropDownHeight(), 130) << "only the width is forgotten";
    f.edit->ShowDropDown();
    EXPECT_EQ(f.Popup()->size(), QSize(300, 130));
    f.edit->HideDropDown(false);
    // Opening above on a short screen; the right edge kept in the work area.
    f.screen.Height = editOnScreen.y() + 50;
    f.screen.WorkArea = platform::TRect(0, 0, editOnScreen.x() + 100, 740);
    f.edit->ShowDropDown();
    EXPECT_EQ(f.Popup()->pos(), QPoint(editOnScreen.x() + 100 - 300, editOnScreen.y() - 130));
}

TEST(ExtDropDown, AnEditOnlyForShowingOpensOnAnyClick)
{
    DropDownFixture f;
    f.edit->SetText(QStringLiteral("v"));
    // With the editor disabled, typing leaves "v" unchanged. A click 40 pixels left of the edit's
    // centre, away from the button, opens the popup.
    f.edit->SetEditorEnabled(false);
    f.Type(QStringLiteral("abc"));
    EXPECT_EQ(f.edit->Text(), QStringLiteral("v")) << "typing does nothing";
    f.ClickForm(f.edit->geometry().center() - QPoint(40, 0));
    EXPECT_TRUE(f.Open()) << "a click in the edit opens";
    // Enter, F4 and Escape still close, open and close as in an editable edit.
    f.Key(Qt::Key_Return);
    EXPECT_FALSE(f.Open());
    f.Key(Qt::Key_F4);
    EXPECT_TRUE(f.Open());
    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(f.Open());
}

TEST(ExtDropDown, ReturnIsTabMovesOnAndLeavesThePopupOpen)
{
    DropDownFixture f;
    // With ReturnIsTab, Enter in the open popup is treated as Tab and does not close it.
    f.edit->SetReturnIsTab(true);
    f.edit->ShowDropDown();
    f.Key(Qt::Key_Return);
    EXPECT_TRUE(f.Open()) << "Enter acts as Tab";
    f.edit->HideDropDown(false);
    f.edit->setFocus();
    f.Key(Qt::Key_Return);
    // Enter in the closed edit posts a Tab. The focus reaches the next control only after the
    // posted event is processed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.next->hasFocus()) << "the posted Tab moved the focus on";
}

TEST(ExtDropDown, EscapeOnADialogClosesThePopupNotTheDialog)
{
    DropDownFixture f;
    // The cancel button sits on the fixture's form, so any Escape reaching the dialog level raises
    // Cancels.
    auto *cancel = new CancelButton(f.form.get());
    cancel->setGeometry(300, 20, 20, 20);
    f.edit->ShowDropDown();
    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(cancel->Cancels, 0);
    // The want-special-key question answers 1 while dropped down.
    f.edit->SetCanUndo(false);
    f.edit->ShowDropDown();
    quint16 key = platform::VK_ESCAPE;
    EXPECT_EQ(f.edit->CMWantSpecialKey(key, {}), 1);
    f.edit->HideDropDown(false);
    key = platform::VK_ESCAPE;
    EXPECT_EQ(f.edit->CMWantSpecialKey(key, {}), 0);
    // Closed, Escape goes on to the dialog (the value selected first).
    f.edit->SetCanUndo(true);
    // Once closed, Escape first selects the whole "abc" (SelLength 3) and then reaches the cancel
    // button.
    f.edit->SetText(QStringLiteral("abc"));
    f.edit->setFocus();
    f.Key(Qt::Key_Escape);
    EXPECT_EQ(cancel->Cancels, 1);
    EXPECT_EQ(f.edit->SelLength(), 3);
}

TEST(ExtDropDown, TheHostedControlsKeyHandlersAreReplacedAtEachShowing)
{
    DropDownFixture f;
    int own = 0;
    // The hosted control's own OnKeyDown is set before showing. F4 then neither counts nor stays
    // with it, because ShowDropDown installs the popup's handler and F4 closes.
    f.hosted->OnKeyDown = [&](TObject *, quint16 &, TShiftState) { ++own; };
    f.edit->ShowDropDown();
    f.Key(Qt::Key_F4);
    EXPECT_EQ(own, 0) << "replaced";
    EXPECT_FALSE(f.Open());
    // Handlers assigned again between showings are overwritten again at the next ShowDropDown.
    f.hosted->OnKeyDown = [&](TObject *, quint16 &, TShiftState) { ++own; };
    f.edit->ShowDropDown();
    f.Key(Qt::Key_F4);
    EXPECT_EQ(own, 0) << "replaced again";
    EXPECT_FALSE(f.Open());
}

TEST(ExtDropDown, StreamedStylesAndAssign)
{
    testsupport::App();
    TExtCustomDropDown e;
    // The defaults scOffice2007 and tsOffice2007Luna are streamed as SelectionColorStyle = 1 and
    // QLXStyle = 4.
    const QString text = QString::fromLatin1(platform::ComponentToText(e));
    EXPECT_TRUE(text.contains(QStringLiteral("SelectionColorStyle = 1\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("QLXStyle = 4\r\n")));
    platform::LoadComponentFromText(
        e, QByteArrayLiteral("object TExtCustomDropDown\r\n  SelectionColorStyle = 3\r\n  QLXStyle = 9\r\nend\r\n"));
    // Reading 3 and 9 gives scWindows7 and tsOffice2007Silver. Unlike SetSelectionColorStyle,
    // loading leaves the selection and popup colours as they were.
    EXPECT_EQ(e.SelectionColorStyle(), scWindows7);
    EXPECT_EQ(e.GetComponentStyle(), tsOffice2007Silver);
    EXPECT_EQ(e.SelectionColor(), 0xD7FFFDu) << "read back without applying colours";
    EXPECT_EQ(e.DropDownColor(), 0xF3E5DAu);

    TExtCustomDropDown source;
    source.SetEditType(etMoney);
    source.SetPrecision(2);
    source.SetPrefix(QStringLiteral("$"));
    source.SetDropDownBorderWidth(3);
    source.SetDropDownButtonWidth(21);
    source.SetDropPosition(dpUp);
    source.SetEditorEnabled(false);
    source.DropDownHeader().SetCaption(QStringLiteral("Pick"));
    // Assign copies the edit type, precision, prefix, border and button widths, drop position,
    // EditorEnabled and the header caption from another TExtCustomDropDown.
    e.Assign(&source);
    EXPECT_EQ(e.EditType(), etMoney);
    EXPECT_EQ(e.Precision(), 2);
    EXPECT_EQ(e.Prefix(), QStringLiteral("$"));
    EXPECT_EQ(e.DropDownBorderWidth(), 3);
    EXPECT_EQ(e.DropDownButtonWidth(), 21);
    EXPECT_EQ(e.DropPosition(), dpUp);
    EXPECT_FALSE(e.EditorEnabled());
    EXPECT_EQ(e.DropDownHeader().Caption(), QStringLiteral("Pick"));
    platform::TComponent other;
    // A source that is a plain TComponent changes nothing, so etMoney remains.
    e.Assign(&other);
    EXPECT_EQ(e.EditType(), etMoney) << "another class is ignored";
}

namespace {

// The popup is rendered to a pixmap and converted, so its pixels can be read without the desktop.
QImage GrabPopup(TDropDownForm *popup) { return popup->grab().toImage(); }

// Qt's RGB is repacked with red in the low byte and blue in bits 16 to 23. So 0x0000FF reads as
// pure red and 0x00FF00 as green.
TColor PixelAt(const QImage &image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return TColor(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}

} // namespace

TEST(ExtDropDownPixels, BackgroundAndBorder)
{
    DropDownFixture f;
    f.edit->DropDownHeader().SetVisible(false);
    f.edit->DropDownFooter().SetVisible(false);
    // The hidden hosted control lets the popup's own background paint show through.
    f.hosted->hide(); // the background shows
    f.edit->SetDropDownWidth(160);
    f.edit->SetDropDownHeight(100);
    f.edit->SetDropDownBorderColor(0x0000FF);
    // Bands from left to right.
    f.edit->SetDropDownColor(0x000000);
    f.edit->SetDropDownColorTo(0xFFFFFF);
    f.edit->ShowDropDown();
    QImage image = GrabPopup(f.Popup());
    // A 1-pixel border starts at the corner. The fill runs black at x = 3 to near white at x =
    // 150, and equal rows at y = 10 and y = 90 show the bands are vertical.
    EXPECT_EQ(PixelAt(image, 0, 0), 0x0000FFu) << "a border of width 1 from (0, 0)";
    EXPECT_LT(qRed(image.pixel(3, 50)), 16);
    EXPECT_GT(qRed(image.pixel(150, 50)), 220);
    EXPECT_EQ(image.pixel(40, 10), image.pixel(40, 90)) << "vertical bands";
    f.edit->HideDropDown(false);
    // Plain.
    f.edit->SetDropDownColor(0x00FF00);
    // With ColorTo clNone, the fill is one plain colour from corner to corner.
    f.edit->SetDropDownColorTo(clNone);
    f.edit->ShowDropDown();
    image = GrabPopup(f.Popup());
    EXPECT_EQ(PixelAt(image, 3, 3), 0x00FF00u);
    EXPECT_EQ(PixelAt(image, 150, 90), 0x00FF00u);
    f.edit->HideDropDown(false);
    // Unpainted.
    f.edit->SetDropDownColor(clNone);
    f.edit->ShowDropDown();
    image = GrabPopup(f.Popup());
    EXPECT_NE(PixelAt(image, 50, 50), 0x00FF00u);
    EXPECT_NE(PixelAt(image, 50, 50), 0x0000FFu);
    f.edit->HideDropDown(false);
    // Width 3: the outline from (1, 1), the child area inset by 3.
    f.edit->SetDropDownColor(0x00FF00);
    // With width 3, the outline covers pixels 1 and 2 and the far edge at (159, 99). The hosted
    // control is inset by 3 on every side: 160 - 6 = 154 and 100 - 6 = 94.
    f.edit->SetDropDownBorderWidth(3);
    f.hosted->show();
    f.edit->ShowDropDown();
    image = GrabPopup(f.Popup());
    EXPECT_NE(PixelAt(image, 0, 0), 0x0000FFu) << "the outline starts at (1, 1)";
    EXPECT_EQ(PixelAt(image, 1, 1), 0x0000FFu);
    EXPECT_EQ(PixelAt(image, 2, 2), 0x0000FFu);
    // The hosted control's pixels read white from (3, 3) onward.
    EXPECT_EQ(PixelAt(image, 3, 3), 0xFFFFFFu) << "the hosted control from (3, 3)";
    EXPECT_EQ(PixelAt(image, 159, 99), 0x0000FFu) << "to the client's right and bottom edge";
    EXPECT_EQ(f.hosted->geometry(), QRect(3, 3, 154, 94));
    f.edit->HideDropDown(false);
    // Width 0: no border, nothing inset.
    f.edit->SetDropDownBorderWidth(0);
    f.edit->ShowDropDown();
    // Width 0 insets nothing, so the hosted control takes the whole 160 x 100 client.
    EXPECT_EQ(f.hosted->geometry(), QRect(0, 0, 160, 100));
}

TEST(ExtDropDownPixels, ScreenshotOfAnOpenDropDown)
{
    DropDownFixture f;
    f.edit->SetText(QStringLiteral("Charlie"));
    f.edit->DropDownFooter().SetVisible(false);
    f.edit->DropDownHeader().SetCaption(QStringLiteral("Names"));
    f.edit->SetDropDownWidth(200);
    f.edit->SetDropDownHeight(120);
    f.edit->ShowDropDown();
    ASSERT_TRUE(f.Open());
    // The popup is a separate window, so the screenshot is composed: the form, the edit grabbed
    // over it, then the popup drawn at its screen position mapped into form coordinates.
    QImage image = f.form->grab().toImage();
    QPainter painter(&image);
    painter.drawImage(f.edit->pos(), f.edit->grab().toImage());
    const QPoint at = f.form->mapFromGlobal(f.Popup()->pos());
    painter.drawImage(at, GrabPopup(f.Popup()));
    painter.end();
    // The popup opens at the edit's left edge, overlapping its last row.
    EXPECT_EQ(at, QPoint(f.edit->x(), f.edit->y() + f.edit->height() - 1));
    // The drop button sits inside the right edge of the edit.
    EXPECT_LE(f.edit->Button()->geometry().right(), f.edit->width() - 1);
    // The button's left edge lies no more than 17 + 4 pixels inside the edit's right edge.
    EXPECT_GE(f.edit->Button()->geometry().left(), f.edit->width() - 17 - 4);
    // The header bar on top, the hosted control below it inside the border.
    ASSERT_NE(f.Popup()->Header(), nullptr);
    // The header is 22 high inside the 1-pixel border, 200 - 2 wide. The hosted control starts
    // below it at y = 23 and is 120 - 1 - 22 - 1 = 96 high.
    EXPECT_EQ(f.Popup()->Header()->geometry(), QRect(1, 1, 198, 22));
    EXPECT_EQ(f.hosted->geometry(), QRect(1, 23, 198, 96));
    EXPECT_TRUE(image.save(DropDownFixture::ScreenshotDir() + QStringLiteral("/dropdown-open.png")));
}
