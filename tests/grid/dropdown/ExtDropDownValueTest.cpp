// The value of a drop-down edit through the widget: the Text writer, type
// and precision changes, the normalisation on leaving, typing with its
// change events, the clipboard with its events; under both separator pairs.

#include "tests/grid/dropdown/DropDownFixture.h"
#include "tests/grid/dropdown/SeparatorPairs.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace dropdowntest;
using testsupport::kSeparatorPairs;

// Each step builds on the edit state left by the one before: the type and precision set earlier in
// a pass decide how the next SetText is formatted, so reordering the calls changes what each
// expectation checks.
TEST(ExtDropDownValue, TheTextWriterAndTheNumbers)
{
    DropDownFixture f;
    for (const auto &pair : kSeparatorPairs) {
        // The scoped settings last for one pass of the loop, while the fixture's edit keeps its
        // state across passes; each pass therefore sets its type and precision again.
        const platform::ScopedFormatSettings scoped(pair.Settings());
        f.edit->SetEditType(etMoney);
        f.edit->SetPrecision(2);
        // A money edit with precision 2 groups the thousands and pads to two decimals, so "1234.5"
        // shows as "1,234.50" in the pair's separators.
        f.edit->SetText(pair("1234.5"));
        EXPECT_EQ(f.edit->Text(), pair("1,234.50")) << pair.Name();
        EXPECT_EQ(f.edit->OldText(), pair("1,234.50"));
        EXPECT_FALSE(f.edit->Modified());
        // An empty text in a money edit is shown as zero at the edit's precision.
        f.edit->SetText(QString());
        EXPECT_EQ(f.edit->Text(), pair("0.00")) << pair.Name();
        // Unlike SetText above, writing a number through FloatToDisplay marks the edit modified.
        f.edit->FloatToDisplay(-1234.5);
        EXPECT_EQ(f.edit->Text(), pair("-1,234.50")) << pair.Name();
        EXPECT_TRUE(f.edit->IsModified());
        f.edit->SetEditType(etHex);
        // The hex type upper-cases the digits; reading "FF" back gives 255, and writing 255 gives
        // the same text.
        f.edit->SetText(QStringLiteral("ff"));
        EXPECT_EQ(f.edit->Text(), QStringLiteral("FF"));
        EXPECT_DOUBLE_EQ(f.edit->DisplayToFloat(), 255);
        f.edit->SetIntValue(255);
        EXPECT_EQ(f.edit->Text(), QStringLiteral("FF"));
        f.edit->SetEditType(etFloat);
        f.edit->SetPrecision(3);
        f.edit->SetText(QStringLiteral("2"));
        EXPECT_EQ(f.edit->Text(), pair("2.000")) << pair.Name();
        // A text that is no number is kept as written, and reading it as a number gives 0.
        f.edit->SetText(QStringLiteral("Error"));
        EXPECT_EQ(f.edit->Text(), QStringLiteral("Error"));
        EXPECT_DOUBLE_EQ(f.edit->DisplayToFloat(), 0);
        // A numeric edit turns an empty text into "0" without decimals, whereas a string edit
        // leaves it empty.
        f.edit->SetEditType(etNumeric);
        f.edit->SetText(QString());
        EXPECT_EQ(f.edit->Text(), QStringLiteral("0"));
        f.edit->SetEditType(etString);
        f.edit->SetText(QString());
        EXPECT_EQ(f.edit->Text(), QString());
    }
}

TEST(ExtDropDownValue, TypeAndPrecisionChanges)
{
    DropDownFixture f;
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        f.edit->SetEditType(etString);
        f.edit->SetPrecision(0);
        f.edit->SetText(QStringLiteral("abc"));
        f.edit->SetEditType(etHex);
        EXPECT_EQ(f.edit->Text(), QStringLiteral("abc")) << "hexadecimal already";
        // Switching to numeric turns "abc", which is no integer, into "0".
        f.edit->SetEditType(etNumeric);
        EXPECT_EQ(f.edit->Text(), QStringLiteral("0"));
        f.edit->SetPrecision(2);
        EXPECT_EQ(f.edit->Precision(), 0) << "a numeric edit takes no precision";
        f.edit->SetEditType(etString);
        f.edit->SetText(QStringLiteral("2.5")); // a string reads numbers with "."
        // The expectation goes through pair, so the redisplay uses the scoped decimal separator,
        // not the "." the string was read with.
        f.edit->SetPrecision(2);
        EXPECT_EQ(f.edit->Text(), pair("2.50")) << pair.Name() << ": a string edit becomes a number";
        // The password type sets '*' and turns undo off; going back to string clears the character
        // but not the undo setting, which is switched on again by hand.
        f.edit->SetEditType(etPassword);
        EXPECT_EQ(f.edit->PasswordChar(), QLatin1Char('*'));
        EXPECT_FALSE(f.edit->CanUndo());
        f.edit->SetEditType(etString);
        EXPECT_TRUE(f.edit->PasswordChar().isNull());
        f.edit->SetCanUndo(true);
        f.edit->SetText(QStringLiteral("x"));
        // "x" is no number, so switching to float gives zero at the precision 2 still set from the
        // string step.
        f.edit->SetEditType(etFloat);
        EXPECT_EQ(f.edit->Text(), pair("0.00")) << pair.Name();
    }
}

TEST(ExtDropDownValue, LeavingTheEditNormalisesTheValue)
{
    DropDownFixture f;
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        f.edit->SetEditType(etFloat);
        f.edit->SetPrecision(2);
        f.edit->setFocus();
        // SetRawText puts an unformatted text in place, so the reformatting seen once focus moves
        // to the next widget comes from leaving the edit.
        f.edit->SetRawText(QStringLiteral("3"));
        // Cleared first so that any modified flag seen afterwards could only come from the focus
        // change.
        f.edit->SetModified(false);
        f.next->setFocus();
        EXPECT_EQ(f.edit->Text(), pair("3.00")) << pair.Name();
        EXPECT_FALSE(f.edit->IsModified()) << "the reformatting is no modification";
        f.edit->setFocus();
        f.edit->SetRawText(QString());
        f.next->setFocus();
        EXPECT_EQ(f.edit->Text(), pair("0.00")) << pair.Name();
        // With this flag an emptied float or numeric edit stays empty on leaving instead of
        // becoming zero; it is reset at the end of the pass so the next pair starts from
        // zero-filling.
        f.edit->SetAllowNumericNullValue(true);
        f.edit->setFocus();
        f.edit->SetRawText(QString());
        f.next->setFocus();
        EXPECT_EQ(f.edit->Text(), QString()) << pair.Name() << ": allowed to stay empty";
        f.edit->SetAllowNumericNullValue(false);
        f.edit->SetEditType(etNumeric);
        f.edit->setFocus();
        f.edit->SetRawText(QString());
        f.next->setFocus();
        EXPECT_EQ(f.edit->Text(), QStringLiteral("0"));
        f.edit->SetAllowNumericNullValue(true);
        f.edit->setFocus();
        f.edit->SetRawText(QString());
        f.next->setFocus();
        EXPECT_EQ(f.edit->Text(), QString());
        f.edit->SetAllowNumericNullValue(false);
    }
}

TEST(ExtDropDownValue, TypingThroughTheWidget)
{
    DropDownFixture f;
    for (const auto &pair : kSeparatorPairs) {
        const platform::ScopedFormatSettings scoped(pair.Settings());
        f.edit->SetEditType(etMoney);
        f.edit->SetPrecision(2);
        f.edit->SetRawText(QString());
        f.edit->setFocus();
        f.Changes = 0;
        // The five digits are grouped as typed, so the caret ends at 6, after the digits and the
        // one inserted separator; no decimals are padded while the edit has focus.
        f.Type(QStringLiteral("12345"));
        EXPECT_EQ(f.edit->Text(), pair("12,345")) << pair.Name();
        EXPECT_EQ(f.edit->SelStart(), 6);
        EXPECT_EQ(f.Changes, 5) << "one change per digit; the regrouping is swallowed";
        // The decimal separator is typed in the pair's own form.
        f.Type(pair("."));
        f.Type(QStringLiteral("5"));
        EXPECT_EQ(f.edit->Text(), pair("12,345.5")) << pair.Name();
        EXPECT_TRUE(f.edit->IsModified());
        // Backspace over the whole value: emptied, one change event.
        f.edit->SelectAll();
        f.Changes = 0;
        f.Key(Qt::Key_Backspace);
        EXPECT_EQ(f.edit->Text(), QString());
        EXPECT_EQ(f.Changes, 1) << pair.Name();
        // Letters are refused silently; the keypad's separator types the
        // regional one with ExcelStyleDecimalSeparator.
        f.edit->SetEditType(etFloat);
        f.edit->SetRawText(QStringLiteral("1"));
        // Puts the caret after "1", so the keypad separator below is appended at the end.
        f.edit->SetSelStart(1);
        f.Type(QStringLiteral("q"));
        EXPECT_EQ(f.edit->Text(), QStringLiteral("1"));
        f.edit->SetExcelStyleDecimalSeparator(true);
        // The key goes to the form's window and reaches the edit because the edit holds the focus.
        QTest::keyClick(f.form->windowHandle(), Qt::Key_Period, Qt::KeypadModifier);
        EXPECT_EQ(f.edit->Text(), pair("1.")) << pair.Name();
        // Reset so that the next pass starts without the option.
        f.edit->SetExcelStyleDecimalSeparator(false);
    }
}

TEST(ExtDropDownValue, TheClipboardWithItsEvents)
{
    DropDownFixture f;
    QStringList events;
    f.edit->OnClipboardCopy = [&](TObject *, const QString &value, bool &) { events << QStringLiteral("copy ") + value; };
    f.edit->OnClipboardCut = [&](TObject *, const QString &value, bool &) { events << QStringLiteral("cut ") + value; };
    // The paste handler refuses any resulting text containing '!'; the other handlers only record
    // their value.
    f.edit->OnClipboardPaste = [&](TObject *, const QString &value, bool &allow) {
        events << QStringLiteral("paste ") + value;
        allow = !value.contains(QLatin1Char('!'));
    };
    f.edit->SetText(QStringLiteral("hello"));
    f.edit->setFocus();
    f.edit->SetSelStart(1);
    f.edit->SetSelLength(3);
    // The faked keyboard state reports Ctrl held alongside each key's ControlModifier; it is
    // cleared at the end of the test.
    f.fakes.state.Keyboard = {platform::ssCtrl};
    f.Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(f.fakes.clipboard.AsText(), QStringLiteral("ell"));
    // "ell" is still selected after the copy, so the cut removes it and leaves "ho".
    f.Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.edit->Text(), QStringLiteral("ho"));
    EXPECT_EQ(events, QStringList({"copy ell", "cut ell"})) << "a cut fires no copy event";
    f.fakes.clipboard.SetAsText(QStringLiteral("XY"));
    // After the cut the caret sits between "h" and "o", so "XY" is inserted there.
    f.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.edit->Text(), QStringLiteral("hXYo"));
    f.fakes.clipboard.SetAsText(QStringLiteral("!"));
    // The paste event receives the whole text the paste would produce, "hXY!o", not only the
    // clipboard's "!".
    f.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.edit->Text(), QStringLiteral("hXYo")) << "refused by the event";
    EXPECT_EQ(events.last(), QStringLiteral("paste hXY!o"));
    // A numeric edit refuses a paste that is no integer.
    f.edit->SetEditType(etNumeric);
    f.edit->SetText(QStringLiteral("1"));
    // With the caret after "1", an accepted paste would have given "12a".
    f.edit->SetSelStart(1);
    f.fakes.clipboard.SetAsText(QStringLiteral("2a"));
    f.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.edit->Text(), QStringLiteral("1"));
    f.fakes.state.Keyboard = {};
}
