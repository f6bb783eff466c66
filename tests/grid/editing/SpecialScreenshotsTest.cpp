// Pictures of the special editors over their cells, saved under the build
// folder (screenshots/ beside the test binary) to be looked at.

#include "tests/grid/editing/EditFixture.h"

#include "grid/editing/EditorAccessors.h"
#include "grid/editing/GridCheckBox.h"
#include "grid/editing/GridDatePicker.h"
#include "grid/editing/GridEditBtn.h"
#include "grid/editing/GridSpin.h"

#include "platform/controls/Menus.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/WallClock.h"

#include <QImage>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

namespace gridtest {
namespace {

// Opens one special editor at a time over cell (3,2) of an editing fixture, composites the form,
// the grid's viewport and the editor into one image, checks that the editor sits over its cell,
// and saves the picture under ScreenshotDir. Format settings and the wall clock are pinned for the
// fixture's life, so the date pickers draw the same values on every run. The unit edit's menu is
// captured from inside a menu-runner callback, because the menu exists only while the runner is
// being called.
constexpr int KindCol = 3;

struct TShotFixture : TEditFixture {
    explicit TShotFixture(grid::TEditorType kind, const QString &cell)
    {
        Kind = kind;
        // Inside the fixture KindCol names the inherited member, so the namespace constant has to
        // be qualified wherever it is meant.
        KindCol = gridtest::KindCol;
        // Column 3 and row 2 are sized before the cell text is set, so the editor opens over a 170
        // by 24 cell.
        g->SetColWidths(gridtest::KindCol, 170);
        g->SetRowHeights(2, 24);
        g->SetCells(gridtest::KindCol, 2, cell);
    }
    void Open()
    {
        Goto(gridtest::KindCol, 2);
        // F2 opens the column's editor on the current cell.
        Key(Qt::Key_F2);
    }
    // The form, the grid's client painted in (it paints opaquely, so it is
    // grabbed on its own), the editor over it.
    QImage Grab(QWidget *editor)
    {
        QImage image = f.form->grab().toImage();
        QPainter painter(&image);
        QWidget *client = g->viewport();
        // mapTo turns the viewport's origin into form coordinates, so its picture lands where the
        // viewport sits on the form.
        painter.drawImage(client->mapTo(f.form.get(), QPoint(0, 0)), client->grab().toImage());
        // A hidden editor is left out, so a closed editor never paints over the cell.
        if (editor && editor->isVisible())
            painter.drawImage(editor->mapTo(f.form.get(), QPoint(0, 0)), editor->grab().toImage());
        return image;
    }
    // The editor covers its cell's area.
    void Save(QWidget *editor, const char *name)
    {
        // ASSERT returns from Save at once, so no image is written for a missing or hidden editor.
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        const QImage image = Grab(editor);
        const platform::TRect r = g->CellRect(gridtest::KindCol, 2);
        // CellRect is in viewport coordinates; it is mapped to the form, and only the cell's
        // center must fall inside the editor.
        const QRect cell(g->viewport()->mapTo(f.form.get(), QPoint(r.Left, r.Top)), QSize(r.Width() - 1, r.Height() - 1));
        EXPECT_TRUE(QRect(editor->mapTo(f.form.get(), QPoint(0, 0)), editor->size()).contains(cell.center()));
        EXPECT_TRUE(image.save(ScreenshotDir() + QStringLiteral("/%1.png").arg(QLatin1String(name))));
    }

    platform::ScopedFormatSettings locale{platform::TFormatSettings{}};
    // The clock lambda returns one fixed moment, so anything reading the current date sees the
    // same value on every run.
    platform::ScopedWallClock clock{[] { return platform::EncodeDate(2024, 2, 29) + platform::EncodeTime(9, 30, 0, 0); }};
};

TEST(SpecialEditorScreenshots, SpinEditButtonCheckBoxAndButton)
{
    {
        TShotFixture t(grid::edSpinEdit, QStringLiteral("42"));
        t.Open();
        t.Save(t.g->SpinEdit(), "grid-spin-editor");
    }
    {
        TShotFixture t(grid::edEditBtn, QStringLiteral("C:\\data\\report.txt"));
        t.Open();
        t.Save(t.g->BtnEdit(), "grid-edit-button-editor");
    }
    {
        TShotFixture t(grid::edCheckBox, QStringLiteral("Enabled"));
        t.Open();
        t.g->EditCheck()->SetChecked(true);
        t.Save(t.g->EditCheck(), "grid-check-box-editor");
    }
    {
        TShotFixture t(grid::edButton, QStringLiteral("Choose..."));
        t.Open();
        t.Save(t.g->Btn(), "grid-button-editor");
    }
}

TEST(SpecialEditorScreenshots, TheUnitEditWithItsMenu)
{
    QImage withMenu;
    TShotFixture *fixture = nullptr;
    // The runner shows a real QMenu at the requested point, processes events so it is drawn, grabs
    // the editor scene with the menu painted at its own position, then closes it and returns -1.
    platform::ScopedMenuRunner runner([&](QWidget *owner, const QStringList &items, const QPoint &at) {
        QMenu menu(owner);
        for (const QString &item : items)
            menu.addAction(item);
        menu.popup(at);
        QCoreApplication::processEvents();
        // fixture is set only after the runner exists; the callback runs during the F4 key, by
        // which time it points at t.
        withMenu = fixture->Grab(fixture->g->BtnUnitEdit());
        QPainter painter(&withMenu);
        painter.drawImage(fixture->f.form->mapFromGlobal(menu.pos()), menu.grab().toImage());
        menu.close();
        return -1;
    });
    TShotFixture t(grid::edUnitEditBtn, QStringLiteral("12kg"));
    fixture = &t;
    t.g->BtnUnitEdit()->SetUnits({QStringLiteral("kg"), QStringLiteral("g"), QStringLiteral("mg")});
    t.Open();
    t.Save(t.g->BtnUnitEdit(), "grid-unit-editor");
    t.Key(Qt::Key_F4);
    // An empty image means F4 never reached the runner.
    ASSERT_FALSE(withMenu.isNull());
    EXPECT_TRUE(withMenu.save(ScreenshotDir() + QStringLiteral("/grid-unit-editor-menu.png")));
}

TEST(SpecialEditorScreenshots, TheDatePickerInEachLookAndTheDateAndTimePicker)
{
    struct TLook {
        const char *name;
        bool metro;
        platform::TColor button, border;
    };
    const TLook looks[] = {
        {"grid-date-picker-plain", false, platform::clNone, platform::clNone},
        {"grid-date-picker-metro", true, platform::clNone, platform::clNone},
        {"grid-date-picker-colours", true, 0xE0A060, 0x804000},
    };
    for (const TLook &look : looks) {
        SCOPED_TRACE(look.name);
        TShotFixture t(grid::edDateEdit, QStringLiteral("31/01/2024"));
        grid::TGridDatePicker *p = t.g->DateTimePicker();
        p->SetMetroStyle(look.metro);
        p->Look().ButtonColor = look.button;
        p->Look().ButtonTextColor = platform::clWhite;
        p->SetBorderColor(look.border);
        t.Open();
        t.Save(p, look.name);
    }
    TShotFixture t(grid::edDateTimeEdit, QStringLiteral("31/01/2024 10:15"));
    t.Open();
    // ASSERT first, so the visibility check never dereferences a null time picker.
    ASSERT_NE(t.g->DateAndTimePicker()->TimePicker(), nullptr);
    EXPECT_TRUE(t.g->DateAndTimePicker()->TimePicker()->isVisible());
    t.Save(t.g->DateAndTimePicker(), "grid-date-and-time-picker");
}

} // namespace
} // namespace gridtest
