#pragma once
// A picker on a shown form with a fixed screen, a tick count and a timer
// service the test steps (the incremental search's key timer), and helpers
// for keys, clicks, grabs and screenshots.

#include "grid/dropdown/ExtDropDown.h"
#include "tests/grid/dropdown/DropDownFixture.h"
#include "tests/grid/dropdown/WindowInput.h"

#include "platform/controls/Forms.h"
#include "platform/controls/ScreenInfo.h"
#include "platform/core/TimerService.h"
#include "tests/support/InputFakes.h"
#include "tests/support/TestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace itempickertest {

using namespace grid;
using platform::TColor;
using platform::TObject;

using dropdowntest::FixedScreen;

inline TColor PixelOf(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return platform::TColorFromRGB(qRed(p), qGreen(p), qBlue(p));
}

inline QString ScreenshotDir() { return dropdowntest::DropDownFixture::ScreenshotDir(); }

template <class Picker> class ItemPickerFixture {
public:
    ItemPickerFixture()
    {
        testsupport::App();
        form = std::make_unique<platform::TForm>();
        form->setGeometry(100, 100, 420, 300);
        picker = new Picker(form.get());
        picker->setGeometry(20, 20, 200, 21);
        next = new QLineEdit(form.get());
        next->setGeometry(20, 200, 100, 21);
        picker->OnSelect = [this](TObject *s) {
            EXPECT_EQ(s, picker);
            ++Selects;
        };
        picker->OnChange = [this](TObject *) { ++Changes; };
        form->Show();
        if (!QTest::qWaitForWindowActive(form.get()))
            ADD_FAILURE() << "the form never became active";
        picker->setFocus();
        QCoreApplication::processEvents();
        Selects = 0;
        Changes = 0;
    }

    ~ItemPickerFixture()
    {
        picker->HideDropDown(false);
        form.reset();
    }

    bool Open() const { return picker->DropDownForm()->isVisible(); }
    // A key as the desktop delivers it to the active window (to the open
    // popup first).
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        dropdowntest::SendKey(form->windowHandle(), key, modifiers);
    }
    void Type(const QString &text) { dropdowntest::SendText(form->windowHandle(), text); }
    // A click on a widget of the open popup.
    void Click(QWidget *w, QPoint at)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // A notch of the wheel (down: negative) over the edit, or over the
    // popup while it is open (Qt gives the wheel to nothing else then).
    void Wheel(int delta)
    {
        QWidget *target = Open() ? static_cast<QWidget *>(picker->DropDownForm()) : picker;
        QWheelEvent event(QPointF(1, 1), target->mapToGlobal(QPointF(1, 1)), {}, QPoint(0, delta), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
        QCoreApplication::processEvents();
    }
    QImage GrabPicker()
    {
        picker->repaint();
        return picker->grab().toImage();
    }
    QImage GrabPopup()
    {
        QCoreApplication::processEvents();
        return picker->DropDownForm()->grab().toImage();
    }

    testsupport::TInputFakes fakes;
    FixedScreen screen;
    platform::ScopedScreenInfo scopedScreen{&screen};
    platform::TManualTimerService clock;
    std::unique_ptr<platform::TForm> form;
    Picker *picker = nullptr;
    QLineEdit *next = nullptr;
    int Selects = 0;
    int Changes = 0;
};

} // namespace itempickertest
