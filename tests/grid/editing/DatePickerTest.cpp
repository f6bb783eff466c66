// The date-time editor controls (field advance, the embedded time picker,
// the "no date" box, the label) and the grid's date editors over a cell.

#include "tests/grid/editing/EditFixture.h"
#include "tests/support/TestApp.h"

#include "grid/editing/GridDatePicker.h"

#include "platform/core/DateText.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/WallClock.h"

#include <gtest/gtest.h>

namespace gridtest {
namespace {

using platform::EncodeDate;
using platform::EncodeTime;

constexpr int KindCol = 3;

struct TPickerForm {
    TPickerForm()
    {
        form.resize(400, 200);
        form.show();
    }
    QApplication &app = testsupport::App();
    testsupport::TInputFakes fakes;
    platform::ScopedFormatSettings locale{platform::TFormatSettings{}};
    QWidget form;
};

void TypeInto(QWidget *w, const QString &text)
{
    for (QChar ch : text) {
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : w, QString(ch));
        QCoreApplication::processEvents();
    }
}

TEST(DateTimePickers, AutoTabMovesOnWhenADigitCompletesAField)
{
    struct TCase {
        const char *name;
        grid::TExtDateTimeKind kind;
        const char *format;
        int field;
        const char *typed;
        int fieldAfter;
    };
    const TCase cases[] = {
        {"dd/MM/yyyy: a day digit moves to the month", grid::dkDate, "dd/MM/yyyy", 0, "1", 1},
        {"MM/dd/yyyy: a month digit moves to the day", grid::dkDate, "MM/dd/yyyy", 0, "1", 1},
        {"MM/dd/yyyy: the year is the last field", grid::dkDate, "MM/dd/yyyy", 2, "2031", 2},
        {"time: an hour digit moves to the minutes", grid::dkTime, "HH:mm:ss", 0, "1", 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TPickerForm t;
        auto *p = new grid::TExtDateTimePicker(&t.form);
        p->SetExtKind(c.kind);
        if (c.kind == grid::dkTime)
            p->SetTimeFormat(QString::fromLatin1(c.format));
        else
            p->SetFormat(QString::fromLatin1(c.format));
        p->SetAutoTab(true);
        p->setGeometry(10, 10, 200, 24);
        p->show();
        p->SetDateTime(EncodeDate(2024, 3, 5) + EncodeTime(8, 30, 0, 0));
        t.form.activateWindow();
        p->setFocus();
        QCoreApplication::processEvents();
        p->SetCurrentField(c.field);
        TypeInto(p, QString::fromLatin1(c.typed));
        EXPECT_EQ(p->CurrentField(), c.fieldAfter);
    }
}

TEST(DateTimePickers, CompletingTheYearGivesTheFocusToTheTimePicker)
{
    TPickerForm t;
    auto *p = new grid::TExtDateTimePicker(&t.form);
    p->SetFormat(QStringLiteral("dd/MM/yyyy"));
    p->SetAutoTab(true);
    p->setGeometry(10, 10, 260, 24);
    p->show();
    ASSERT_NE(p->TimePicker(), nullptr);
    p->SetDateTime(EncodeDate(2024, 3, 5) + EncodeTime(8, 30, 0, 0));
    t.form.activateWindow();
    p->setFocus();
    QCoreApplication::processEvents();
    p->SetCurrentField(2);
    TypeInto(p, QStringLiteral("2031"));
    EXPECT_EQ(platform::DateToStr(p->DateTime()), QStringLiteral("05/03/2031"));
    EXPECT_EQ(QApplication::focusWidget(), p->TimePicker()) << "the time picker has the focus";
}

TEST(DateTimePickers, TheKindMakesAndFreesTheTimePicker)
{
    TPickerForm t;
    auto *p = new grid::TExtDateTimePicker(&t.form);
    p->setGeometry(10, 10, 260, 24);
    EXPECT_EQ(p->ExtKind(), grid::dkDateTime);
    QPointer<grid::TCustomDateTimePicker> first = p->TimePicker();
    ASSERT_NE(first, nullptr);
    p->SetExtKind(grid::dkDate);
    EXPECT_EQ(p->TimePicker(), nullptr);
    EXPECT_TRUE(first.isNull()) << "freed, not hidden";
    p->SetExtKind(grid::dkDateTime);
    ASSERT_NE(p->TimePicker(), nullptr);
    EXPECT_TRUE(p->TimePicker()->isVisible() || !p->isVisible());
}

TEST(DateTimePickers, ValuesKeepNoMillisecondsAndTheBoxDisablesTheTime)
{
    TPickerForm t;
    auto *p = new grid::TExtDateTimePicker(&t.form);
    p->setGeometry(10, 10, 260, 24);
    p->show();
    const platform::TDateTime whole = EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 58, 0);
    p->SetDateTime(whole + EncodeTime(0, 0, 0, 700));
    EXPECT_DOUBLE_EQ(p->DateTime(), whole);
    EXPECT_DOUBLE_EQ(p->TimePicker()->Time(), EncodeTime(23, 59, 58, 0));
    p->SetShowCheckbox(true);
    EXPECT_TRUE(p->TimePicker()->isEnabled());
    p->SetChecked(false);
    EXPECT_FALSE(p->TimePicker()->isEnabled());
    p->SetChecked(true);
    EXPECT_TRUE(p->TimePicker()->isEnabled());
}

TEST(DateTimePickers, TheLabelAndTheVersions)
{
    TPickerForm t;
    auto *p = new grid::TExtDateTimePicker(&t.form);
    p->setGeometry(100, 40, 200, 21);
    p->show();
    p->SetLabelCaption(QStringLiteral("Start"));
    p->PickerLabel()->resize(p->PickerLabel()->width(), 13);
    p->SetLabelPosition(grid::lpLeftCenter);
    EXPECT_EQ(p->PickerLabel()->y(), 40 + 4);
    EXPECT_LT(p->PickerLabel()->x() + p->PickerLabel()->width(), 100);
    EXPECT_EQ(p->Version(), QStringLiteral("1.2.0.0"));
    grid::TEsgDateTimePicker esg(&t.form);
    EXPECT_EQ(esg.Version(), QStringLiteral("1.0.0.0"));
}

TEST(DateTimePickers, FormatsTranslateToQts)
{
    EXPECT_EQ(platform::PickerFormatToQt(QStringLiteral("dd/MM/yyyy")), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(platform::PickerFormatToQt(QStringLiteral("hh:mm tt")), QStringLiteral("hh:mm AP"));
    EXPECT_EQ(platform::PickerFormatToQt(QStringLiteral("d MMM y 'at' H")), QStringLiteral("d MMM yy 'at' H"));
    platform::TFormatSettings fs;
    fs.ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    fs.DateSeparator = u'.';
    EXPECT_EQ(platform::ShortDateQtFormat(fs), QStringLiteral("MM.dd.yyyy"));
    EXPECT_EQ(platform::LongTimeQtFormat(fs), QStringLiteral("HH:mm:ss"));
}

TEST(DateTimePickers, F4AndAltDownOpenTheCalendar)
{
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        TPickerForm t;
        auto *p = new grid::TEsgDateTimePicker(&t.form);
        p->SetKind(platform::dtkDate);
        p->setGeometry(10, 10, 160, 24);
        p->show();
        p->setFocus();
        EXPECT_FALSE(p->DroppedDown());
        QTest::keyClick(p, mods == Qt::NoModifier ? Qt::Key_F4 : Qt::Key_Down, mods);
        QCoreApplication::processEvents();
        EXPECT_TRUE(p->DroppedDown());
    }
}

// ---- in the grid

struct TDateFixture : TEditFixture {
    explicit TDateFixture(grid::TEditorType kind)
    {
        Kind = kind;
        KindCol = gridtest::KindCol;
    }
    void Open(const QString &cell, int row = 2)
    {
        g->SetCells(gridtest::KindCol, row, cell);
        Goto(gridtest::KindCol, row);
        Key(Qt::Key_F2);
    }
    QString Cell(int row = 2) const { return g->Cells(gridtest::KindCol, row); }

    platform::ScopedFormatSettings locale{platform::TFormatSettings{}};
    platform::TDateTime now = EncodeDate(2030, 6, 15) + EncodeTime(9, 45, 0, 0);
    platform::ScopedWallClock clock{[this] { return now; }};
};

TEST(GridDatePicker, OpensOnTheCellsDateOrNow)
{
    struct TCase {
        const char *cell;
        platform::TDateTime maxDate;
        platform::TDateTime expected;
    };
    const TCase cases[] = {
        {"31/01/2024", 0, EncodeDate(2024, 1, 31)},
        {"no date", 0, EncodeDate(2030, 6, 15)},
        {"", 0, EncodeDate(2030, 6, 15)},
        {"31/01/2024", EncodeDate(2020, 5, 10), EncodeDate(2020, 5, 9)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.cell);
        TDateFixture t(grid::edDateEdit);
        t.g->DateTimePicker()->SetMaxDate(c.maxDate);
        t.Open(QString::fromLatin1(c.cell));
        grid::TGridDatePicker *p = t.g->DateTimePicker();
        ASSERT_TRUE(p->isVisible());
        EXPECT_EQ(t.Focus(), p);
        EXPECT_DOUBLE_EQ(p->Date(), c.expected);
    }
}

TEST(GridDatePicker, EnterWritesTheTextEscapeTheCellAndNoDateWritesNothing)
{
    {
        TDateFixture t(grid::edDateEdit);
        t.Open(QStringLiteral("31/01/2024"));
        t.g->DateTimePicker()->SetDate(EncodeDate(2024, 2, 29));
        t.Key(Qt::Key_Return);
        EXPECT_FALSE(t.g->DateTimePicker()->isVisible());
        EXPECT_EQ(t.Cell(), QStringLiteral("29/02/2024"));
        EXPECT_EQ(t.Focus(), t.g);
    }
    {
        TDateFixture t(grid::edDateEdit);
        t.Open(QStringLiteral("31/01/2024"));
        t.g->DateTimePicker()->SetDate(EncodeDate(2024, 2, 29));
        t.Key(Qt::Key_Escape);
        EXPECT_FALSE(t.g->DateTimePicker()->isVisible());
        EXPECT_EQ(t.Cell(), QStringLiteral("31/01/2024"));
    }
    {
        TDateFixture t(grid::edDateEdit);
        t.g->DateTimePicker()->SetShowCheckbox(true);
        t.Open(QStringLiteral("31/01/2024"));
        t.g->DateTimePicker()->SetChecked(false);
        t.Key(Qt::Key_Return);
        EXPECT_EQ(t.Cell(), QString()) << "no date, an empty cell";
    }
    {
        TDateFixture t(grid::edTimeEdit);
        t.Open(QStringLiteral("10:15:00"));
        t.g->DateTimePicker()->SetTime(EncodeTime(11, 5, 0, 0));
        t.Key(Qt::Key_Return);
        EXPECT_EQ(t.Cell(), QStringLiteral("11:05:00"));
    }
}

TEST(GridDateTimePicker, EscapeGoesBackToTheStartAndEnterWritesDateAndTime)
{
    {
        TDateFixture t(grid::edDateTimeEdit);
        t.Open(QStringLiteral("31/01/2024 10:15"));
        grid::TGridDateTimePicker *p = t.g->DateAndTimePicker();
        ASSERT_TRUE(p->isVisible());
        EXPECT_DOUBLE_EQ(t.g->FOriginalDateTime, EncodeDate(2024, 1, 31) + EncodeTime(10, 15, 0, 0));
        p->SetDateTime(EncodeDate(2025, 5, 5) + EncodeTime(7, 0, 0, 0));
        t.Key(Qt::Key_Escape);
        EXPECT_DOUBLE_EQ(p->DateTime(), t.g->FOriginalDateTime);
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(t.Cell(), QStringLiteral("31/01/2024 10:15"));
        EXPECT_EQ(t.Focus(), t.g);
    }
    {
        TDateFixture t(grid::edDateTimeEdit);
        t.Open(QStringLiteral("unreadable"));
        grid::TGridDateTimePicker *p = t.g->DateAndTimePicker();
        EXPECT_DOUBLE_EQ(p->DateTime(), t.now) << "opens at now";
        p->SetDateTime(EncodeDate(2025, 5, 5) + EncodeTime(7, 3, 0, 0));
        t.Key(Qt::Key_Return);
        EXPECT_EQ(t.Cell(), QStringLiteral("05/05/2025 07:03"));
        EXPECT_FALSE(p->isVisible());
    }
}

} // namespace
} // namespace gridtest
