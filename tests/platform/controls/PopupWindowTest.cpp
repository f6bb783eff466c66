// The popup window and the screen information: a popup closes only
// through its deactivation seam, which names the window taking the
// activation; windows it owns keep it open and get their mouse and keys;
// the focus in a popup stays with the control that opened it.

#include "platform/controls/CustomControl.h"
#include "platform/controls/Forms.h"
#include "platform/controls/PopupWindow.h"
#include "platform/controls/ScreenInfo.h"
#include "tests/support/InputFakes.h"
#include "tests/support/TestApp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Logs its focus hooks and the focus changes the dispatcher reports.
class FocusProbe : public TCustomControl {
public:
    FocusProbe(QWidget *parent, QStringList &log, const QString &name) : TCustomControl(parent), m_log(log), m_name(name)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void DoEnter() override { m_log << m_name + QStringLiteral(" DoEnter"); }
    void DoExit() override { m_log << m_name + QStringLiteral(" DoExit"); }
    void WMSetFocus() override
    {
        m_log << m_name + QStringLiteral(" WMSetFocus");
        TCustomControl::WMSetFocus();
    }
    void WMKillFocus() override
    {
        m_log << m_name + QStringLiteral(" WMKillFocus");
        TCustomControl::WMKillFocus();
    }

private:
    QStringList &m_log;
    QString m_name;
};

class LoggingPopup : public TPopupWindow {
public:
    using TPopupWindow::TPopupWindow;
    QList<QPointer<QWidget>> Calls;
    bool Block = false;

protected:
    void Deactivated(QWidget *activated) override
    {
        Calls << activated;
        if (!Block)
            TPopupWindow::Deactivated(activated);
    }
};

class PopupWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::App();
        form = std::make_unique<TForm>();
        form->setGeometry(100, 100, 400, 300);
        owner = new FocusProbe(form.get(), log, QStringLiteral("owner"));
        owner->setGeometry(10, 10, 100, 24);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        owner->setFocus();
        popup = std::make_unique<LoggingPopup>(owner);
        popup->setGeometry(150, 250, 120, 80);
        inner = new FocusProbe(popup.get(), log, QStringLiteral("inner"));
        inner->setGeometry(0, 0, 120, 80);
        log.clear();
    }

    void Open()
    {
        popup->Show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(popup->isVisible());
    }

    // A press and release at a point of the form, as the desktop delivers
    // it (through the window, so an open popup hears it first).
    void ClickForm(QPoint at) { QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at); }

    testsupport::TInputFakes fakes;
    QStringList log;
    std::unique_ptr<TForm> form;
    FocusProbe *owner = nullptr;
    std::unique_ptr<LoggingPopup> popup;
    FocusProbe *inner = nullptr;
};

} // namespace

TEST_F(PopupWindowTest, APressOutsideNamesTheWindowAndHides)
{
    Open();
    EXPECT_EQ(popup->windowHandle()->transientParent(), form->windowHandle());
    EXPECT_EQ(QApplication::activeWindow(), form.get()) << "the form keeps the active look";
    ClickForm(QPoint(20, 20));
    ASSERT_EQ(popup->Calls.size(), 1);
    EXPECT_EQ(popup->Calls[0], form.get());
    EXPECT_FALSE(popup->isVisible());

    // A refusing popup stays open.
    popup->Calls.clear();
    popup->Block = true;
    Open();
    ClickForm(QPoint(20, 20));
    EXPECT_EQ(popup->Calls.size(), 1);
    EXPECT_TRUE(popup->isVisible());
    popup->Hide();
    EXPECT_FALSE(popup->isVisible()) << "the program's own hiding needs no seam";
    EXPECT_EQ(popup->Calls.size(), 1);
}

TEST_F(PopupWindowTest, AnotherWindowShownDeactivatesAnOwnedOneDoesNot)
{
    Open();
    // A window opened from the popup (its parent is inside it) with a button.
    auto *floating = new TForm(inner);
    floating->setGeometry(600, 100, 100, 60);
    auto *button = new QPushButton(QStringLiteral("pick"), floating);
    button->setGeometry(0, 0, 100, 60);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    floating->Show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->Owns(floating));
    for (QWidget *called : popup->Calls)
        EXPECT_EQ(called, floating);
    QTest::mouseClick(floating->windowHandle(), Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(clicks, 1) << "the owned window gets its mouse";
    EXPECT_TRUE(popup->isVisible());

    // A window of the form is no window of the popup.
    TForm other;
    other.setGeometry(600, 400, 50, 50);
    popup->Calls.clear();
    other.Show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(popup->Owns(&other));
    EXPECT_FALSE(popup->isVisible());
    ASSERT_FALSE(popup->Calls.isEmpty());
}

TEST_F(PopupWindowTest, AModalWindowOpenedFromThePopupKeepsItAndGetsItsInput)
{
    Open();
    TForm box;
    box.setGeometry(500, 300, 120, 80);
    auto *ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setGeometry(0, 0, 120, 40);
    auto *field = new QLineEdit(&box);
    field->setGeometry(0, 40, 120, 40);
    QObject::connect(ok, &QPushButton::clicked, [&] { box.SetModalResult(mrOk); });
    bool openMeanwhile = false;
    QTimer::singleShot(0, [&] {
        openMeanwhile = popup->isVisible();
        field->setFocus();
        // Keys typed while the box is up reach the box, not the popup.
        QTest::keyClick(box.windowHandle(), 'x');
        QTest::keyClick(box.windowHandle(), 'y');
        QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, QPoint(60, 20));
    });
    EXPECT_EQ(box.ShowModal(), mrOk) << "the box's button was reached through the popup";
    EXPECT_TRUE(openMeanwhile);
    EXPECT_EQ(field->text(), QStringLiteral("xy"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(popup->isVisible()) << "still open after the box";
    for (QWidget *called : popup->Calls)
        EXPECT_EQ(called, &box);
}

TEST_F(PopupWindowTest, TheFocusInThePopupStaysWithItsOwnerControl)
{
    Open();
    inner->setFocus();
    QCoreApplication::processEvents();
    popup->Hide();
    owner->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(log.contains(QStringLiteral("owner DoExit"))) << log.join(u',').toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("owner DoEnter"))) << log.join(u',').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("inner DoEnter"))) << log.join(u',').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("owner WMKillFocus"))) << log.join(u',').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("owner WMSetFocus"))) << log.join(u',').toStdString();
}

namespace {

class FixedScreen : public TScreenInfo {
public:
    int PrimaryScreenHeight() const override { return 768; }
    TRect WorkAreaNear(const TPoint &point) const override
    {
        return point.X < 1024 ? TRect(0, 0, 1024, 740) : TRect(1024, 0, 2048, 768);
    }
    int VerticalScrollBarWidth() const override { return 17; }
    int BorderWidth() const override { return 1; }
};

} // namespace

TEST(ScreenInformation, InstalledServiceIsUsedAndRestored)
{
    testsupport::App();
    FixedScreen fixed;
    {
        ScopedScreenInfo scoped(&fixed);
        EXPECT_EQ(ScreenInfo().PrimaryScreenHeight(), 768);
        EXPECT_EQ(ScreenInfo().WorkAreaNear(TPoint(1500, 10)).Left, 1024);
        EXPECT_EQ(ScreenInfo().VerticalScrollBarWidth(), 17);
    }
    EXPECT_EQ(SetScreenInfo(nullptr), nullptr) << "the desktop's is back";
    // The desktop's: a point far off every screen still finds the nearest.
    EXPECT_GT(ScreenInfo().PrimaryScreenHeight(), 0);
    const TRect far = ScreenInfo().WorkAreaNear(TPoint(-100000, -100000));
    EXPECT_FALSE(far.IsEmpty());
    EXPECT_GT(ScreenInfo().VerticalScrollBarWidth(), 0);
    EXPECT_EQ(ScreenInfo().BorderWidth(), 1);
}
