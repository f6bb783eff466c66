// The analogue clock: its geometry and point rules as tables, the keys,
// clicks, animation and label roll on the manual timer service (never
// sleeping), the running clock on a set wall clock, marks and numbers on a
// recording canvas, the style colour table, and the twelve presets as a
// screenshot.

#include "grid/dropdown/ExtWatch.h"

#include "platform/controls/Forms.h"
#include "platform/core/TimerService.h"
#include "platform/core/WallClock.h"
#include "tests/grid/dropdown/DropDownFixture.h"
#include "tests/support/TestApp.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace grid;
using platform::EncodeTime;
using platform::TObject;

namespace {

// Decodes a TDateTime and formats only hours and minutes, each zero-padded to two digits. Seconds
// and milliseconds are dropped, so times that differ only in those compare equal.
QString HhMm(TDateTime t)
{
    int h = 0, m = 0, s = 0, ms = 0;
    platform::DecodeTime(t, h, m, s, ms);
    return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

// A clock on a shown form, its timers on a manual clock.
struct ClockFixture {
    // App() runs first so that a Qt application exists before any widget is made. The clock gets
    // the form as parent and is never deleted here. Members are destroyed in reverse order, so the
    // form and its clock go before the timers. Waiting for exposure makes later mouse clicks land
    // on a painted widget.
    ClockFixture()
    {
        testsupport::App();
        form = std::make_unique<platform::TForm>();
        form->setGeometry(100, 100, 220, 220);
        clock = new TExtWatch(form.get());
        clock->move(10, 10);
        // Every OnChange appends the reported hour:minute, so tests can count reports and see
        // their values.
        clock->OnChange = [this](TObject *) { changes << HhMm(clock->Time()); };
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Runs the clock's timers for ms milliseconds, one millisecond at a
    // time, noting each hour and minute shown.
    void Run(int ms)
    {
        // Advancing one millisecond at a time catches every intermediate step. seen only grows
        // when the hour:minute differs from its last entry, so a value held over several ticks is
        // recorded once.
        for (int i = 0; i < ms; ++i) {
            timers.Advance(1);
            const QString now = HhMm(clock->Time());
            if (seen.isEmpty() || seen.last() != now)
                seen << now;
        }
    }
    void Click(int x, int y)
    {
        QTest::mouseClick(clock, Qt::LeftButton, {}, QPoint(x, y));
    }

    platform::TManualTimerService timers;
    std::unique_ptr<platform::TForm> form;
    TExtWatch *clock = nullptr;
    QStringList changes;
    QStringList seen;
};

} // namespace

TEST(WatchGeometry, TheFaceOfA180By180Clock)
{
    // Size 0 on a 180 by 180 control gives a 160 face inset by 10, centred at 90,90, with R 80.
    // MarkRadius subtracts half the integer width: 80 - 4/2 = 78.
    const TWatchGeometry g = WatchGeometry(TRect(0, 0, 180, 180), 0);
    EXPECT_EQ(g.Face, platform::Bounds(10, 10, 160, 160));
    EXPECT_EQ(g.Center, TPoint(90, 90));
    EXPECT_EQ(g.R, 80.0);
    EXPECT_EQ(MarkRadius(g, 4), 78.0);
    EXPECT_EQ(MarkRadius(g, 1), 80.0) << "half of 1 is 0";
    // A Size larger than the control takes the control's smaller side.
    EXPECT_EQ(WatchGeometry(TRect(0, 0, 180, 150), 500).Face, platform::Bounds(15, 0, 150, 150));
    EXPECT_EQ(WatchGeometry(TRect(0, 0, 180, 180), 100).Face, platform::Bounds(40, 40, 100, 100));
    // Angle 0 points up: 90 - 70.2 = 19.8 rounds to y 20. At 90 degrees, 90 + 78 gives x 168. The
    // tail at 0 goes the other way, down to y 98.
    EXPECT_EQ(WatchPoint(TPoint(90, 90), 70.2, 0), TPoint(90, 20));
    EXPECT_EQ(WatchPoint(TPoint(90, 90), 78, 90), TPoint(168, 90));
    EXPECT_EQ(WatchTail(TPoint(90, 90), 8, 0), TPoint(90, 98));
}

TEST(WatchGeometry, MinuteAndHourOfAPoint)
{
    const TPoint c(90, 90);
    struct Row {
        int x, y, minute, amHour, pmHour;
    };
    // Points around the centre 90,90, clockwise from the top: minute 0 at 12, 15 at 3, 30 at 6, 45
    // at 9. The PM hour is the AM hour plus 12.
    const Row rows[] = {
        {150, 90, 15, 3, 15},  {90, 150, 30, 6, 18},   {30, 90, 45, 9, 21},
        {90, 30, 0, 0, 12},    {150, 30, 7, 1, 13},    // 45 deg: 7.5 rounds to 8, 15 - 8
        {85, 30, 59, 0, 12},   // just left of 12: still this half
        {95, 30, 1, 0, 12},    // just right of 12
        {150, 150, 23, 5, 17}, {30, 30, 53, 11, 23},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(MinuteFromPoint(c, r.x, r.y), r.minute) << r.x << "," << r.y;
        EXPECT_EQ(HourFromPoint(c, r.x, r.y, true), r.amHour) << r.x << "," << r.y;
        EXPECT_EQ(HourFromPoint(c, r.x, r.y, false), r.pmHour) << r.x << "," << r.y;
    }
    // InFace tests the round face, not its square: 90,11 lies inside, while the square's corner at
    // 12,12 lies outside.
    EXPECT_TRUE(InFace(platform::Bounds(10, 10, 160, 160), 90, 11));
    EXPECT_FALSE(InFace(platform::Bounds(10, 10, 160, 160), 12, 12)) << "a corner of the square";
}

TEST(WatchGeometry, AnimationStepsSlowDownTowardTheTarget)
{
    // StepHour moves by the distance divided by the factor, rounded and at least 1. From 0 to 23
    // the distance 23 gives 2.3, rounded to 2, so the hand moves forward to 2 rather than back to
    // 23.
    EXPECT_EQ(StepHour(12, 21, 10), 13) << "9 / 10 rounds to 1";
    EXPECT_EQ(StepHour(0, 23, 10), 2);
    EXPECT_EQ(StepHour(20, 21, 10), 21);
    EXPECT_EQ(StepHour(21, 21, 10), 21);
    EXPECT_EQ(StepHour(20, 2, 0), 2) << "a factor below 1 counts as 1";
    // StepMinute goes the short way round: from 40 to 0 the 20 minutes forward give 2, so 42; from
    // 20 it goes back, 20 / 10 = 2, so 18. With factor 2, 10 to 50 moves 40 / 2 = 20, so 30.
    EXPECT_EQ(StepMinute(40, 0, 10), 42) << "to 0 from past the half: forward over the top";
    EXPECT_EQ(StepMinute(59, 0, 10), 0);
    EXPECT_EQ(StepMinute(20, 0, 10), 18) << "from before the half: back";
    EXPECT_EQ(StepMinute(10, 50, 2), 30);
}

TEST(ExtWatch, TheKeyTable)
{
    ClockFixture f;
    TExtWatch &c = *f.clock;
    // Without animation every key acts at once, so each row can check the resulting time and the
    // report count right after WatchKeyDown.
    c.SetAnimation(false);
    struct Row {
        const char *from;
        quint16 key;
        const char *to;
    };
    // Right and Left step the minute and carry into the hour and the day. PageUp and PageDown step
    // the hour with a wrap. A and P pick the half. End sets minute 0 and Home sets hour 12. Numpad
    // 1, F1, Up and Down leave the time alone.
    const Row rows[] = {
        {"10:59", platform::VK_RIGHT, "11:00"}, {"11:00", platform::VK_LEFT, "10:59"},
        {"00:00", platform::VK_LEFT, "23:59"},  {"10:20", platform::VK_RIGHT, "10:21"},
        {"23:10", platform::VK_PRIOR, "00:10"}, {"00:10", platform::VK_NEXT, "23:10"},
        {"05:10", platform::VK_PRIOR, "06:10"}, {"15:30", 'A', "03:30"},
        {"03:30", 'A', "03:30"},                {"03:30", 'P', "15:30"},
        {"03:30", 97, "03:30"},                 // numpad 1
        {"03:30", 112, "03:30"},                // F1
        {"03:30", platform::VK_UP, "03:30"},    {"03:30", platform::VK_DOWN, "03:30"},
        {"03:30", platform::VK_END, "03:00"},   {"03:30", platform::VK_HOME, "12:30"},
    };
    for (const Row &r : rows) {
        const QStringList hm = QString::fromLatin1(r.from).split(u':');
        c.SetTime(EncodeTime(hm[0].toInt(), hm[1].toInt(), 0, 0));
        f.changes.clear();
        c.WatchKeyDown(r.key);
        EXPECT_EQ(HhMm(c.Time()), QString::fromLatin1(r.to)) << r.from << " key " << r.key;
        const bool moved = QString::fromLatin1(r.from) != QString::fromLatin1(r.to);
        EXPECT_EQ(f.changes.size(), moved ? 1 : 0) << "every change of a clock without animation reports: " << r.from
                                                   << " key " << r.key;
    }
    // A minute of 60 throws; the second call inside try checks the exception's message text.
    EXPECT_THROW(c.SetMinute(60), platform::Exception);
    try {
        c.SetMinute(60);
    } catch (const platform::Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid time"));
    }
    // With animation, PageUp at 23 and Home still jump at once and report.
    c.SetAnimation(true);
    // With animation on, PageUp at 23 wraps at once to 00:05 without starting an animation, and
    // Home jumps to 12:05 at once. Each reports once.
    c.SetTime(EncodeTime(23, 5, 0, 0));
    f.changes.clear();
    c.WatchKeyDown(platform::VK_PRIOR);
    EXPECT_EQ(HhMm(c.Time()), QStringLiteral("00:05"));
    EXPECT_FALSE(c.Animating());
    c.WatchKeyDown(platform::VK_HOME);
    EXPECT_EQ(HhMm(c.Time()), QStringLiteral("12:05"));
    EXPECT_EQ(f.changes, QStringList({"00:05", "12:05"}));
}

TEST(ExtWatch, AnAnimatedClickPassesTheHoursBetweenAndReportsOnce)
{
    ClockFixture f;
    TExtWatch &c = *f.clock;
    // A TDateTime of 0.5 is half a day, so noon, in the PM half. A click at 9 o'clock therefore
    // targets 21:00.
    c.SetTime(0.5); // 12:00, the PM half
    ASSERT_FALSE(c.AM());
    f.Click(30, 90); // 9 o'clock
    EXPECT_TRUE(c.Animating());
    EXPECT_TRUE(f.changes.isEmpty());
    f.Run(40);
    EXPECT_FALSE(c.Animating());
    EXPECT_EQ(HhMm(c.Time()), QStringLiteral("21:00"));
    // The hour hand walks one hour per step from 13:00 to 21:00 within 40 ms, and only the final
    // value is reported.
    EXPECT_EQ(f.seen, QStringList({"13:00", "14:00", "15:00", "16:00", "17:00", "18:00", "19:00", "20:00", "21:00"}));
    EXPECT_EQ(f.changes, QStringList({"21:00"})) << "one OnChange, at the end";
    // The minute hand: a click outside the face at 3 o'clock.
    f.seen.clear();
    // 175,90 lies outside the face at 3 o'clock and still sets minute 15. The changes list then
    // holds 21:00 and 21:15.
    f.Click(175, 90);
    f.Run(40);
    EXPECT_EQ(HhMm(c.Time()), QStringLiteral("21:15"));
    EXPECT_EQ(f.changes.last(), QStringLiteral("21:15"));
    EXPECT_EQ(f.changes.size(), 2);
    EXPECT_EQ(f.seen.first(), QStringLiteral("21:02")) << "15 / 10 rounds to 2";
    // Right at 21:59 goes forward over the top into the next hour.
    c.SetTime(EncodeTime(21, 59, 0, 0));
    c.WatchKeyDown(platform::VK_RIGHT);
    f.Run(5);
    EXPECT_EQ(HhMm(c.Time()), QStringLiteral("22:00"));
    // AnimationFactor is kept at 1 or more.
    c.SetAnimationFactor(0);
    EXPECT_EQ(c.AnimationFactor(), 1);
    // At 22:00, End sets minute 0, which is already the minute, so the time stays put even with
    // factor 1.
    c.WatchKeyDown(platform::VK_END);
    f.Run(2);
    EXPECT_EQ(HhMm(c.Time()), QStringLiteral("22:00"));
}

TEST(ExtWatch, TheAMPMBoxRollsItsLabelFromATimer)
{
    ClockFixture f;
    TExtWatch &c = *f.clock;
    c.SetTime(EncodeTime(3, 20, 0, 0));
    const TRect box = c.GetAMPMRect();
    ASSERT_GT(box.Height(), 2);
    // The box top is the centre's y plus a third of R minus the box height, rounded.
    EXPECT_EQ(box.Top, 90 + qRound((80 - box.Height()) / 3.0));
    const int paints = c.FacePaints();
    // A click in the box's middle switches the half at once, so 03:20 becomes 15:20 and is
    // reported immediately. Only the label rolls afterwards.
    f.Click(box.Left + box.Width() / 2, box.Top + box.Height() / 2);
    EXPECT_TRUE(c.Rolling());
    EXPECT_FALSE(c.AM());
    EXPECT_EQ(HhMm(c.Time()), QStringLiteral("15:20")) << "the hour moves by 12 at once";
    EXPECT_EQ(f.changes, QStringList({"15:20"}));
    // One pixel per 10 ms: the inner box's height in steps.
    const int steps = box.Height() - 2;
    // After steps - 1 ticks of 10 ms the label is still rolling; the last tick ends the roll. The
    // repaint calls force the paint, so the full face paint that follows is counted.
    f.timers.Advance(10 * (steps - 1));
    EXPECT_TRUE(c.Rolling());
    c.repaint();
    f.timers.Advance(10);
    EXPECT_FALSE(c.Rolling());
    c.repaint();
    EXPECT_GT(c.FacePaints(), paints) << "a full paint follows";
    // Without animation the box switches at once.
    c.SetAnimation(false);
    f.Click(box.Left + box.Width() / 2, box.Top + box.Height() / 2);
    EXPECT_FALSE(c.Rolling());
    EXPECT_TRUE(c.AM());
    EXPECT_EQ(HhMm(c.Time()), QStringLiteral("03:20"));
}

TEST(ExtWatch, MovingHandsRepaintNoFace)
{
    ClockFixture f;
    TExtWatch &c = *f.clock;
    c.SetAnimation(false);
    c.repaint();
    // FacePaints counts face redraws. Moving the hands must leave it unchanged, while a new
    // background colour invalidates the cached face and costs exactly one more paint.
    const int paints = c.FacePaints();
    c.SetTime(EncodeTime(1, 10, 0, 0));
    c.repaint();
    c.SetTime(EncodeTime(2, 40, 0, 0));
    c.repaint();
    EXPECT_EQ(c.FacePaints(), paints) << "the cached face is reused";
    c.Appearance().SetBackgroundColor(0x00FFFF);
    c.repaint();
    EXPECT_EQ(c.FacePaints(), paints + 1);
}

TEST(ExtWatch, TheRunningClockFollowsTheWallClockAndIgnoresTheUser)
{
    // The wall clock reads 14:30:15 on a date 45000 days on. The lambda captures wall by
    // reference, so later changes to wall are seen. An offset of 90 then gives 16:00, in the PM
    // half.
    TDateTime wall = EncodeTime(14, 30, 15, 0) + 45000;
    platform::ScopedWallClock scoped([&wall] { return wall; });
    ClockFixture f;
    TExtWatch &c = *f.clock;
    c.Settings().SetTimeOffset(90);
    c.Settings().SetAuto(true);
    EXPECT_EQ(HhMm(c.CurrentTime()), QStringLiteral("16:00"));
    EXPECT_FALSE(c.AM());
    EXPECT_EQ(f.timers.Pending(), 1) << "the 100 ms timer";
    const TDateTime before = c.Time();
    // While Auto runs, clicks on both hands, PageUp and A change nothing, start no animation and
    // report nothing.
    f.Click(30, 90);
    f.Click(175, 90);
    c.WatchKeyDown(platform::VK_PRIOR);
    c.WatchKeyDown('A');
    EXPECT_EQ(c.Time(), before);
    EXPECT_FALSE(c.Animating());
    EXPECT_TRUE(f.changes.isEmpty());
    // 1/24 of a day is one hour, so the next 100 ms tick shows 17:00. Turning Auto off leaves no
    // pending timer.
    wall += 1.0 / 24;
    f.timers.Advance(100);
    EXPECT_EQ(HhMm(c.CurrentTime()), QStringLiteral("17:00"));
    c.Settings().SetAuto(false);
    EXPECT_EQ(f.timers.Pending(), 0);
}

TEST(WatchPainting, MarksAndNumbersFollowTickMarks)
{
    testsupport::App();
    TWatchAppearance a;
    const TWatchGeometry g = WatchGeometry(TRect(0, 0, 180, 180), 0);
    QImage image(180, 180, QImage::Format_RGB32);
    // Counts the recording canvas's log lines that start with a given call name.
    auto count = [](const QStringList &log, const QString &start) {
        int n = 0;
        for (const QString &l : log)
            n += l.startsWith(start) ? 1 : 0;
        return n;
    };
    struct Row {
        TTickMarks marks;
        THourMarkStyle style;
        int lines;
        int numbers;
    };
    // Per tick-mark setting: all gives 60 marks and 12 numbers; hours gives 12 marks and no
    // numbers; quarter hours gives 4 marks and 4 numbers (12 appears, 1 does not); none gives
    // nothing; the double-line style gives 8 lines.
    const Row rows[] = {
        {tmAll, hmsLine, 60, 12},        {tmHours, hmsLine, 12, 0},         {tmQuartHours, hmsLine, 4, 4},
        {tmNone, hmsLine, 0, 0},         {tmQuartHours, hmsQuartDblLine, 8, 4},
    };
    for (const Row &r : rows) {
        a.SetTickMarks(r.marks);
        a.SetHourMarkStyle(r.style);
        platform::TRecordingCanvas c(&image);
        DrawWatchTickMarks(c, a, g);
        DrawWatchNumbers(c, a, g);
        EXPECT_EQ(count(c.Log, QStringLiteral("LineTo")), r.lines) << r.marks;
        EXPECT_EQ(count(c.Log, QStringLiteral("TextOut")), r.numbers) << r.marks;
        if (r.marks == tmQuartHours && r.style == hmsLine) {
            EXPECT_TRUE(c.Log.filter(QStringLiteral("TextOut")).join(u' ').contains(QStringLiteral("\"12\"")));
            EXPECT_FALSE(c.Log.filter(QStringLiteral("TextOut")).join(u' ').contains(QStringLiteral("\"1\"")));
        }
        if (r.marks == tmAll) {
            // The 12 o'clock mark from 70.2 to 78 above the centre.
            EXPECT_EQ(c.Log.mid(0, 2), QStringList({"MoveTo(90,20)", "LineTo(90,12) pen=$00000000"}));
        }
        if (r.style == hmsQuartDblLine) {
            // The double 12 o'clock mark draws two lines at x 88 and x 92, each from y 20 to y 12.
            EXPECT_EQ(c.Log.mid(0, 4), QStringList({"MoveTo(88,20)", "LineTo(88,12) pen=$00000000", "MoveTo(92,20)",
                                                    "LineTo(92,12) pen=$00000000"}))
                << "two lines 4 pixels apart";
        }
    }
}

TEST(WatchPainting, HandsShadowsAndTheCentrePoint)
{
    testsupport::App();
    TWatchAppearance a;
    const TWatchGeometry g = WatchGeometry(TRect(0, 0, 180, 180), 0);
    QImage image(180, 180, QImage::Format_RGB32);
    platform::TRecordingCanvas c(&image);
    // At 3:00 the shadows come first. The hour shadow's tail lies 0.1 of R (8) opposite the hand,
    // at 82,90; the shadow offset moves it to 81,93. The hour hand is 0.5 of R, ending at 130,90.
    // The minute hand is 0.7 of R, 56 up to y 34. The centre is a 4-pixel ellipse.
    DrawWatchHands(c, a, g, EncodeTime(3, 0, 0, 0), false);
    // Hour shadow, minute shadow, hour, minute, then the centre point.
    const QStringList lines = c.Log.filter(QStringLiteral("LineTo"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("$FF000010")));
    EXPECT_EQ(c.Log[0], QStringLiteral("MoveTo(81,93)")) << "the hour shadow's tail at 0.1, moved by (-1, +3)";
    EXPECT_EQ(lines[2], QStringLiteral("LineTo(130,90) pen=$00000000")) << "the hour hand at 3 o'clock, 0.5 of R";
    EXPECT_EQ(lines[3], QStringLiteral("LineTo(90,34) pen=$00000000")) << "the minute hand up, 0.7 of R";
    EXPECT_EQ(c.Log.filter(QStringLiteral("Ellipse")), QStringList({"Ellipse(88,88,92,92) pen=$00000000 brush=$00000000"}));
    // No shadows with clNone; pointer hands are polygons.
    a.SetHourPointerShadow(platform::clNone);
    a.SetMinutePointerShadow(platform::clNone);
    c.Log.clear();
    // With both shadows set to clNone and the second hand requested, three lines remain. The
    // pointer style draws the two hands as polygons instead.
    DrawWatchHands(c, a, g, EncodeTime(3, 0, 0, 0), true);
    EXPECT_EQ(c.Log.filter(QStringLiteral("LineTo")).size(), 3) << "hour, minute and the second hand";
    a.SetPointerStyle(psPointer);
    c.Log.clear();
    DrawWatchHands(c, a, g, EncodeTime(3, 0, 0, 0), false);
    EXPECT_EQ(c.Log.filter(QStringLiteral("Polygon")).size(), 2);
}

TEST(WatchPainting, TheStyleColourTable)
{
    TWatchAppearance a;
    // Each component style writes a fixed set of appearance colours. The assertions sample some of
    // them, including fonts and centre-point borders.
    ApplyWatchStyleColors(a, tsOffice2003Blue);
    EXPECT_EQ(a.AMPMBorderColor(), 0x962D00u);
    EXPECT_EQ(a.AMPMColor(), 0xD68759u);
    EXPECT_EQ(a.BackgroundColor(), 0xFFD2AFu);
    EXPECT_EQ(a.BackgroundColorTo(), 0xFFD2AFu);
    EXPECT_EQ(a.HourPointer(), 0xD68759u);
    EXPECT_EQ(a.CenterPointOuterBorderColor(), 0u);
    EXPECT_EQ(a.HourFont().Color(), 0u);
    ApplyWatchStyleColors(a, tsOffice2007Luna);
    EXPECT_EQ(a.CenterPointColor(), 0xFFEFE3u);
    EXPECT_EQ(a.CenterPointBorderColor(), 0xFFEFE3u);
    EXPECT_EQ(a.MinuteColor(), 0x723708u);
    EXPECT_EQ(a.SecondPointer(), 0x723708u);
    ApplyWatchStyleColors(a, tsOffice2007Obsidian);
    EXPECT_EQ(a.AMPMFont().Color(), 0xF2F1F0u);
    EXPECT_EQ(a.HourFont().Color(), 0xF2F1F0u);
    ApplyWatchStyleColors(a, tsOffice2007Silver);
    EXPECT_EQ(a.CenterPointBorderColor(), 0xE8E0DBu);
    EXPECT_EQ(a.CenterPointColor(), 0x74706Fu);
    EXPECT_EQ(a.HourFont().Color(), 0u);
    ApplyWatchStyleColors(a, tsWindowsVista);
    EXPECT_EQ(a.BackgroundColorTo(), 0xFFFAF0u);
    ApplyWatchStyleColors(a, tsWindowsXP);
    EXPECT_EQ(a.AMPMColor(), platform::clBtnFace);
    ApplyWatchStyleColors(a, tsOffice2010Silver);
    EXPECT_EQ(a.HourPointerShadow(), 0xC0C0C0u);
    a.SetAMPMColor(0x010203);
    // tsCustom keeps the AMPMColor set just before it. SetComponentStyle on a clock writes into
    // that clock's Appearance.
    ApplyWatchStyleColors(a, tsCustom);
    EXPECT_EQ(a.AMPMColor(), 0x010203u) << "tsCustom changes nothing";
    testsupport::App();
    TExtWatch clock;
    clock.SetComponentStyle(tsWhidbey);
    EXPECT_EQ(clock.Appearance().BorderColor(), 0x7E9898u);
}

TEST(ExtWatchPixels, TheTwelvePresets)
{
    testsupport::App();
    const TWatchStyle styles[] = {wsClassic, wsTower,      wsFluorescent, wsEmerald, wsBlueStar, wsFuchsia,
                                  wsBlack,   wsBlackWhite, wsGray,        wsSuperNova, wsSports,  wsSmooth};
    // A 4 by 3 sheet of 180-pixel cells; preset i goes to column i % 4 and row i / 4.
    QImage sheet(4 * 180, 3 * 180, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int i = 0;
    for (TWatchStyle style : styles) {
        TExtWatch clock;
        clock.SetTime(EncodeTime(10, 10, 0, 0));
        clock.SetStyle(wsTower); // a different preset first, so that wsClassic applies
        clock.SetStyle(style);
        EXPECT_EQ(clock.Style(), style);
        // grab() paints the unshown clock into an image at 10:10. The pixel and property checks
        // below pick single presets.
        const QImage image = clock.grab().toImage();
        painter.drawImage((i % 4) * 180, (i / 4) * 180, image);
        if (style == wsBlack) {
            EXPECT_EQ(image.pixelColor(60, 120), QColor(0x20, 0x20, 0x20)) << "the dark face";
        }
        if (style == wsTower) {
            EXPECT_EQ(clock.Appearance().Shape(), wsRect);
            EXPECT_FALSE(clock.ShowNumbers());
        }
        if (style == wsSports) {
            EXPECT_EQ(clock.Appearance().CenterPointSize(), 50) << "round(180 / 3.6)";
        }
        if (style == wsSuperNova) {
            EXPECT_EQ(clock.Appearance().HourMarkLength(), 40);
        }
        ++i;
    }
    painter.end();
    // The save result is asserted, so a missing screenshot directory fails the test.
    EXPECT_TRUE(sheet.save(dropdowntest::DropDownFixture::ScreenshotDir() + QStringLiteral("/clock-presets.png")));
}
