#pragma once
// A grid on a shown, active form, for the grid widget tests: 8 columns of 50
// pixels and rows of 20, one fixed row and column, no border, a 300 x 200
// client (the fixed row and 9 rows, the fixed column and 5 columns), an edit
// after the grid in the focus order, the grid focused. An error escaping a
// hook is recorded instead of shown in a box, and fails the test. Also the
// printers
// of the grid's own value types for failure messages. The tests that use
// it link platform_grid.

#include "platform/controls/Forms.h"
#include "platform/core/ExceptionBoundary.h"
#include "platform/grid/Grid.h"
#include "tests/support/PlatformPrinters.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestApp.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace platform {
inline void PrintTo(const TGridRect &r, std::ostream *os)
{
    *os << "[" << r.Left << "," << r.Top << "-" << r.Right << "," << r.Bottom << "]";
}
inline void PrintTo(const TGridCoord &c, std::ostream *os) { *os << "(" << c.X << "," << c.Y << ")"; }
} // namespace platform

namespace testsupport {

template <class TGrid> struct TGridForm {
    explicit TGridForm(int rows, platform::TScrollStyle bars = platform::ssNone)
    {
        App();
        platform::SetApplicationExceptionHandler(
            [this](const std::exception &e) { Errors << platform::ExceptionMessage(e); });
        form = std::make_unique<platform::TForm>();
        form->setGeometry(50, 50, 420, 300);
        grid = new TGrid(form.get());
        grid->SetBorderStyle(platform::bsNone);
        grid->SetScrollBars(bars);
        grid->SetGridLineWidth(0);
        grid->SetDefaultColWidth(50);
        grid->SetDefaultRowHeight(20);
        grid->SetColCount(8);
        grid->SetRowCount(rows);
        grid->setGeometry(0, 0, 300, 200);
        after = new QLineEdit(form.get());
        after->setGeometry(0, 250, 100, 20);
    }

    // Shows the form, makes it the active window and focuses the grid.
    void Show()
    {
        form->show();
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form.get());
        grid->setFocus();
        QCoreApplication::processEvents();
    }

    ~TGridForm()
    {
        form.reset();
        platform::SetApplicationExceptionHandler({});
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QStringLiteral("; ")).toStdString();
    }

    std::unique_ptr<platform::TForm> form;
    TGrid *grid = nullptr;
    QLineEdit *after = nullptr;
    QStringList Errors; // errors that escaped a hook
};

} // namespace testsupport
