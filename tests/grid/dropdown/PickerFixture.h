#pragma once
// A picker drop-down on a shown form with a field after it, a fixed screen,
// a scripted keyboard, a memory clipboard, a tick count the test sets and a
// manual timer service; keys and clicks go through the window as the
// desktop delivers them. Screenshots compose the form and the open popup.

#include "platform/controls/Forms.h"
#include "platform/controls/ScreenInfo.h"
#include "platform/core/TickCount.h"
#include "platform/core/TimerService.h"
#include "tests/grid/dropdown/DropDownFixture.h"
#include "tests/support/InputFakes.h"
#include "tests/support/TestApp.h"

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pickertest {

template <class Picker> class PickerFixture {
public:
    PickerFixture()
    {
        testsupport::App();
        form = std::make_unique<platform::TForm>();
        form->setGeometry(100, 100, 420, 320);
        edit = new Picker(form.get());
        edit->setGeometry(20, 20, 200, 21);
        next = new QLineEdit(form.get());
        next->setGeometry(20, 280, 100, 21);
        form->Show();
        if (!QTest::qWaitForWindowActive(form.get()))
            ADD_FAILURE() << "the form never became active";
        edit->setFocus();
        QCoreApplication::processEvents();
    }
    ~PickerFixture()
    {
        edit->HideDropDown(false);
        form.reset();
    }

    grid::TDropDownForm *Popup() const { return edit->DropDownForm(); }
    bool Open() const { return Popup()->isVisible(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        dropdowntest::SendKey(form->windowHandle(), key, modifiers);
    }
    void Type(const QString &text) { dropdowntest::SendText(form->windowHandle(), text); }
    void ClickForm(QPoint at) { dropdowntest::SendClick(form->windowHandle(), at); }
    // The form with the open popup drawn where it shows, saved under the
    // test's screenshot folder.
    QImage Screenshot(const QString &name)
    {
        QImage image = form->grab().toImage();
        QPainter painter(&image);
        painter.drawImage(edit->pos(), edit->grab().toImage());
        if (Open())
            painter.drawImage(form->mapFromGlobal(Popup()->pos()), Popup()->grab().toImage());
        painter.end();
        EXPECT_TRUE(image.save(dropdowntest::DropDownFixture::ScreenshotDir() + QLatin1Char('/') + name));
        return image;
    }

    testsupport::TInputFakes fakes;
    dropdowntest::FixedScreen screen;
    platform::ScopedScreenInfo scopedScreen{&screen};
    quint32 ticks = 50000;
    platform::ScopedTickSource scopedTicks{[this] { return ticks; }};
    // Timers run only when the test advances this clock.
    platform::TManualTimerService timers{false};
    std::unique_ptr<platform::TForm> form;
    Picker *edit = nullptr;
    QLineEdit *next = nullptr;
};

} // namespace pickertest
