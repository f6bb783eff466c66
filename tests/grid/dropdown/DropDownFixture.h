/*
 * A LoggingDropDown and a QLineEdit sit on one form, and the QLineEdit exists only to take focus
 * away from the edit. A HostedList is made without a parent and handed to the edit as both its
 * drop-down control and its focus control. The edit's drop events, the popup's hiding, and the
 * hosted list's keys and focus all append to the one shared log, so a test can read their order
 * across both controls. Construction waits for the form to become active, focuses the edit, and
 * then clears the log.
 */
#pragma once
// A drop-down edit on a shown form with a hosted test control, a fixed
// screen, a scripted keyboard, a memory clipboard and a tick count the test
// sets; the edit's events go to one log.

#include "grid/dropdown/ExtDropDown.h"

#include "platform/controls/Forms.h"
#include "platform/controls/ScreenInfo.h"
#include "platform/core/TickCount.h"
#include "tests/grid/dropdown/WindowInput.h"
#include "tests/support/InputFakes.h"
#include "tests/support/TestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace dropdowntest {

using namespace grid;
using platform::TObject;
using platform::TShiftState;

// Fixed screen metrics: a 768-pixel primary screen, a 1024 x 740 work area near any point, a
// 17-pixel scroll bar and a 1-pixel border. Height and WorkArea are public, so a test can change
// them.
class FixedScreen : public platform::TScreenInfo {
public:
    int PrimaryScreenHeight() const override { return Height; }
    platform::TRect WorkAreaNear(const platform::TPoint &) const override { return WorkArea; }
    int VerticalScrollBarWidth() const override { return 17; }
    int BorderWidth() const override { return 1; }

    int Height = 768;
    platform::TRect WorkArea{0, 0, 1024, 740};
};

// The control shown in the popup: it paints a short list and logs its keys.
class HostedList : public platform::TCustomControl {
public:
    // Strong focus lets the list take keyboard focus; 160 x 90 is the size it starts with.
    HostedList(QWidget *parent, QStringList &log) : platform::TCustomControl(parent), m_log(log)
    {
        setFocusPolicy(Qt::StrongFocus);
        resize(160, 90);
    }

protected:
    // White ground, with the second row (y 18 to 36) filled as a highlight and five items 18
    // pixels apart. The clear brush keeps text from painting a background over the highlight, and
    // the solid style is put back afterwards.
    void Paint() override
    {
        platform::TCanvas &c = Canvas();
        c.Brush.Color = platform::clWhite;
        c.FillRect(platform::TRect(0, 0, width(), height()));
        c.Brush.Color = 0xF0D8C0;
        c.FillRect(platform::TRect(0, 18, width(), 36));
        c.Brush.Style = platform::bsClear;
        const char *items[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
        for (int i = 0; i < 5; ++i)
            c.TextOut(6, 2 + 18 * i, QString::fromLatin1(items[i]));
        c.Brush.Style = platform::bsSolid;
    }
    // Logs the key code first, then passes the key on so the base handling still runs.
    void KeyDown(quint16 &key, TShiftState shift) override
    {
        m_log << QStringLiteral("hosted key %1").arg(key);
        platform::TCustomControl::KeyDown(key, shift);
    }
    void DoEnter() override { m_log << QStringLiteral("hosted focused"); }

private:
    QStringList &m_log;
};

// Logs the popup's hiding as the edit sees it.
class LoggingDropDown : public TExtCustomDropDown {
public:
    LoggingDropDown(QWidget *parent, QStringList &log) : TExtCustomDropDown(parent), m_log(log) {}

    // Logs "hidden" before the base hides the popup. "edit focused" is logged only if the edit
    // holds focus after that call.
    void DropDownFormHide() override
    {
        m_log << QStringLiteral("hidden");
        TExtCustomDropDown::DropDownFormHide();
        if (hasFocus())
            m_log << QStringLiteral("edit focused");
    }

private:
    QStringList &m_log;
};

class DropDownFixture {
public:
    DropDownFixture()
    {
        testsupport::App();
        form = std::make_unique<platform::TForm>();
        form->setGeometry(100, 100, 420, 300);
        edit = new LoggingDropDown(form.get(), log);
        edit->setGeometry(20, 20, 200, 21);
        next = new QLineEdit(form.get());
        next->setGeometry(20, 60, 100, 21);
        hosted = new HostedList(nullptr, log);
        edit->SetDropDownControl(hosted);
        edit->SetFocusControl(hosted);
        edit->OnBeforeDropDown = [this](TObject *) { log << QStringLiteral("OnBeforeDropDown"); };
        // Accept decides the answer, so a test sets it false to refuse the drop-down.
        edit->OnDropDown = [this](TObject *, bool &accept) {
            log << QStringLiteral("OnDropDown");
            accept = Accept;
        };
        edit->OnBeforeDropUp = [this](TObject *) { log << QStringLiteral("OnBeforeDropUp"); };
        edit->OnDropUp = [this](TObject *, bool cancelled) {
            // Records whether the drop-up was cancelled and the edit's text at that moment.
            log << QStringLiteral("OnDropUp %1 text=%2").arg(cancelled ? "cancelled" : "kept", edit->Text());
        };
        edit->OnChange = [this](TObject *) { ++Changes; };
        form->Show();
        // Keys are sent to the form's window, so it must be active; a timeout is recorded but
        // setup goes on.
        if (!QTest::qWaitForWindowActive(form.get()))
            ADD_FAILURE() << "the form never became active";
        edit->setFocus();
        QCoreApplication::processEvents();
        // Cleared after the focus changes of setup, so tests start with an empty log.
        log.clear();
    }

    ~DropDownFixture()
    {
        // Closes any open popup before the form and its children go.
        edit->HideDropDown(false);
        form.reset();
    }


    TDropDownForm *Popup() const { return edit->DropDownForm(); }
    bool Open() const { return Popup()->isVisible(); }
    // A key as the desktop delivers it to the active window (to the open
    // popup first).
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        SendKey(form->windowHandle(), key, modifiers);
    }
    void Type(const QString &text) { SendText(form->windowHandle(), text); }
    // A click at a point of the form, through the window.
    void ClickForm(QPoint at) { SendClick(form->windowHandle(), at); }
    // In form coordinates, as ClickForm expects.
    QPoint ButtonCenter() const
    {
        QWidget *b = edit->Button();
        return b->mapTo(form.get(), b->rect().center());
    }
    static QString ScreenshotDir()
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        return dir;
    }

    // Declared before form, so the fakes, screen and tick source are made before it and outlive
    // it.
    testsupport::TInputFakes fakes;
    FixedScreen screen;
    platform::ScopedScreenInfo scopedScreen{&screen};
    // The tick source reads this field on each call, so assigning it moves the clock.
    quint32 ticks = 50000;
    platform::ScopedTickSource scopedTicks{[this] { return ticks; }};
    QStringList log;
    std::unique_ptr<platform::TForm> form;
    LoggingDropDown *edit = nullptr;
    QLineEdit *next = nullptr;
    HostedList *hosted = nullptr;
    bool Accept = true;
    int Changes = 0;
};

} // namespace dropdowntest
