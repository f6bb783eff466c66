/*
 * Checks the options tree of a strip the same way as the look-and-feel: the values a SpyStrip
 * starts with, the constructor values of groups that stand alone, which writers log an update and
 * which only store, and that whole groups cannot be assigned. It also follows MinWidth against
 * MaxWidth, the choice between a movement animation's own settings and the defaults, the saved and
 * program text, and a full round trip with its count of updates. The last tests cover how loading
 * fails and how files are written, including a save cut short by a file size limit that has to
 * leave the older file as it was.
 */
#include "SpyStrip.h"
#include "TreeWalk.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>

using namespace sleektabs;

namespace {

// Saves into an in-memory buffer and returns the bytes, so each test can inspect the text or load
// it again.
QByteArray saved(const TOptions &options)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveOptions(options, buffer);
    return buffer.data();
}

// The buffer is filled before it is opened, so reading starts at the first line.
void load(TOptions &options, const QByteArray &text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    LoadOptions(options, buffer);
}

// Wraps property lines in the header and end lines that an options load expects.
QByteArray optionsText(const QByteArray &lines)
{
    return "object TTabsOptions\r\n" + lines + "end\r\n";
}

} // namespace

TEST(OptionsTest, ANewStripHasItsDefaults)
{
    SpyStrip strip;
    TOptions *o = strip.Options.get();
    // Values are compared as treewalk text: booleans in lowercase, enums by name, floats such as
    // 0.5 in short form. DragCursor reads 0 here, while the saved text writes it by name.
    const struct {
        const char *path;
        const char *value;
    } rows[] = {
        {"Display.CloseButton.Offsets.Vertical", "6"},
        {"Display.CloseButton.Offsets.Horizontal", "2"},
        {"Display.CloseButton.Height", "14"},
        {"Display.CloseButton.Width", "14"},
        {"Display.CloseButton.AutoHide", "true"},
        {"Display.CloseButton.Visibility", "bvAll"},
        {"Display.CloseButton.AutoHideWidth", "20"},
        {"Display.CloseButton.CrossRadialOffset", "4"},
        {"Display.AddButton.Offsets.Vertical", "10"},
        {"Display.AddButton.Offsets.Horizontal", "2"},
        {"Display.AddButton.Height", "14"},
        {"Display.AddButton.Width", "31"},
        {"Display.AddButton.ShowPlusSign", "false"},
        {"Display.AddButton.Visibility", "avRightFloating"},
        {"Display.AddButton.HorizontalOffsetFloating", "-3"},
        {"Display.ScrollButtonLeft.Offsets.Vertical", "10"},
        {"Display.ScrollButtonLeft.Offsets.Horizontal", "1"},
        {"Display.ScrollButtonLeft.Height", "15"},
        {"Display.ScrollButtonRight.Width", "15"},
        {"Display.TabModifiedGlow.Style", "msRightToLeft"},
        {"Display.TabModifiedGlow.VerticalOffset", "-6"},
        {"Display.TabModifiedGlow.Height", "30"},
        {"Display.TabModifiedGlow.Width", "100"},
        {"Display.TabModifiedGlow.AnimationPeriodMS", "4000"},
        {"Display.TabModifiedGlow.EaseType", "ttEaseInOutQuad"},
        {"Display.TabModifiedGlow.AnimationUpdateMS", "50"},
        {"Display.Tabs.SeeThroughTabs", "false"},
        {"Display.Tabs.TabOverlap", "15"},
        {"Display.Tabs.ContentOffsetLeft", "18"},
        {"Display.Tabs.ContentOffsetRight", "16"},
        {"Display.Tabs.OffsetLeft", "0"},
        {"Display.Tabs.OffsetTop", "4"},
        {"Display.Tabs.OffsetRight", "0"},
        {"Display.Tabs.OffsetBottom", "0"},
        {"Display.Tabs.MinWidth", "25"},
        {"Display.Tabs.MaxWidth", "200"},
        {"Display.Tabs.TabWidthFromContent", "false"},
        {"Display.Tabs.PinnedWidth", "39"},
        {"Display.Tabs.ImageOffsetLeft", "13"},
        {"Display.Tabs.TextTrimType", "tttFade"},
        {"Display.Tabs.Orientation", "toTop"},
        {"Display.Tabs.BaseLineTabRegionOnly", "false"},
        {"Display.Tabs.WordWrap", "false"},
        {"Display.Tabs.TextAlignmentHorizontal", "taLeftJustify"},
        {"Display.Tabs.TextAlignmentVertical", "taVerticalCenter"},
        {"Display.Tabs.ShowImages", "true"},
        {"Display.Tabs.ShowPinnedTabText", "false"},
        {"Display.TabContainer.TransparentBackground", "true"},
        {"Display.TabContainer.OverlayButtons", "true"},
        {"Display.TabContainer.PaddingLeft", "0"},
        {"Display.TabContainer.PaddingRight", "0"},
        {"Display.TabMouseGlow.Height", "200"},
        {"Display.TabMouseGlow.Width", "200"},
        {"Display.TabMouseGlow.Visible", "true"},
        {"Display.TabSpinners.Upload.ReverseDirection", "true"},
        {"Display.TabSpinners.Upload.RenderedAnimationStep", "2"},
        {"Display.TabSpinners.Upload.Position.Height", "16"},
        {"Display.TabSpinners.Upload.Position.Width", "16"},
        {"Display.TabSpinners.Upload.SweepAngle", "135"},
        {"Display.TabSpinners.Download.ReverseDirection", "false"},
        {"Display.TabSpinners.Download.RenderedAnimationStep", "5"},
        {"Display.TabSpinners.Download.SweepAngle", "135"},
        {"Display.TabSpinners.AnimationUpdateMS", "50"},
        {"Display.TabSpinners.HideImagesWhenSpinnerVisible", "true"},
        {"DragDrop.DragType", "dtBetweenContainers"},
        {"DragDrop.DragOutsideImageAlpha", "220"},
        {"DragDrop.DragOutsideDistancePixels", "30"},
        {"DragDrop.DragStartPixels", "2"},
        {"DragDrop.DragControlImageResizeFactor", "0.5"},
        {"DragDrop.DragCursor", "0"},
        {"DragDrop.DragDisplay", "ddTabAndControl"},
        {"DragDrop.DragFormBorderWidth", "2"},
        {"DragDrop.DragFormBorderColor", "8421504"},
        {"DragDrop.ContrainDraggedTabWithinContainer", "true"},
        {"Animation.DefaultMovementAnimationTimeMS", "100"},
        {"Animation.DefaultStyleAnimationTimeMS", "300"},
        {"Animation.AnimationTimerInterval", "15"},
        {"Animation.MinimumTabAnimationWidth", "40"},
        {"Animation.DefaultMovementEaseType", "ttLinearTween"},
        {"Animation.DefaultStyleEaseType", "ttLinearTween"},
        {"Animation.MovementAnimations.TabAdd.UseDefaultEaseType", "true"},
        {"Animation.MovementAnimations.TabAdd.UseDefaultAnimationTime", "true"},
        {"Animation.MovementAnimations.TabAdd.EaseType", "ttEaseOutExpo"},
        {"Animation.MovementAnimations.TabAdd.AnimationTimeMS", "500"},
        {"Animation.MovementAnimations.TabDelete.UseDefaultEaseType", "true"},
        {"Animation.MovementAnimations.TabDelete.EaseType", "ttEaseOutExpo"},
        {"Animation.MovementAnimations.TabMove.UseDefaultEaseType", "false"},
        {"Animation.MovementAnimations.TabMove.UseDefaultAnimationTime", "false"},
        {"Animation.MovementAnimations.TabMove.AnimationTimeMS", "500"},
        {"Behaviour.BackgroundDblClickMaximiseRestoreForm", "true"},
        {"Behaviour.BackgroundDragMovesForm", "true"},
        {"Behaviour.TabSmartDeleteResizing", "true"},
        {"Behaviour.TabSmartDeleteResizeCancelDelay", "700"},
        {"Behaviour.UseBuiltInPopupMenu", "true"},
        {"Behaviour.TabRightClickSelect", "true"},
        {"Behaviour.ActivateNewTab", "true"},
        {"Behaviour.DebugMode", "false"},
        {"Behaviour.IgnoreDoubleClicksWhileAnimatingMovement", "true"},
        {"Scrolling.Enabled", "true"},
        {"Scrolling.ScrollButtons", "csbRight"},
        {"Scrolling.ScrollStep", "20"},
        {"Scrolling.ScrollRepeatDelay", "20"},
        {"Scrolling.AutoHideButtons", "false"},
        {"Scrolling.DragScroll", "true"},
        {"Scrolling.DragScrollOffset", "50"},
        {"Scrolling.MouseWheelScroll", "true"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(treewalk::text(o, QLatin1String(row.path)), QLatin1String(row.value)) << row.path;
    // CanvasSmoothingMode is compared as a number through its getter.
    EXPECT_EQ(o->Display()->Tabs()->CanvasSmoothingMode(), 2);
}

TEST(OptionsTest, AGroupOutsideAStripHasItsConstructorValues)
{
    // Options with no owner strip show their constructors' values, which differ from a new
    // strip's: the close button is 13 high here and 14 in a strip, and scrolling starts off.
    TOptions o(nullptr);
    const struct {
        const char *path;
        const char *value;
    } rows[] = {
        {"Display.CloseButton.Offsets.Horizontal", "0"},
        {"Display.CloseButton.Height", "13"},
        {"Display.AddButton.Offsets.Vertical", "9"},
        {"Display.AddButton.Width", "25"},
        {"Display.AddButton.ShowPlusSign", "true"},
        {"Display.AddButton.HorizontalOffsetFloating", "0"},
        {"Display.TabMouseGlow.Height", "70"},
        {"Display.Tabs.OffsetTop", "0"},
        {"Display.Tabs.MinWidth", "20"},
        {"Display.TabContainer.TransparentBackground", "false"},
        {"DragDrop.DragOutsideImageAlpha", "120"},
        {"Animation.AnimationTimerInterval", "25"},
        {"Animation.MovementAnimations.TabAdd.EaseType", "ttLinearTween"},
        {"Animation.MovementAnimations.TabAdd.AnimationTimeMS", "200"},
        {"Animation.MovementAnimations.TabMove.EaseType", "ttEaseOutExpo"},
        {"Behaviour.BackgroundDragMovesForm", "false"},
        {"Scrolling.Enabled", "false"},
        {"Scrolling.AutoHideButtons", "true"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(treewalk::text(&o, QLatin1String(row.path)), QLatin1String(row.value)) << row.path;

    // A control position and spinner options built alone start from zero and false.
    TSleekTabsControlPosition alone(nullptr);
    EXPECT_EQ(alone.Height(), 0);
    EXPECT_EQ(alone.Offsets()->Vertical(), 0);
    TSleekTabsSpinnerOptions spinner(nullptr);
    EXPECT_FALSE(spinner.ReverseDirection());
    EXPECT_EQ(spinner.SweepAngle(), 0);
}

TEST(OptionsTest, WhichWritersReport)
{
    SpyStrip strip;
    // Groups whose writers only store; everything else reports every write.
    const QStringList storing = {"DragDrop.", "Animation.", "Behaviour.", "Display.TabSpinners.AnimationUpdateMS"};
    const QStringList paths = treewalk::leafPaths(strip.Options.get());
    // The size guard makes sure the walk found the tree at all.
    ASSERT_GT(paths.size(), 100);
    for (const QString &path : paths) {
        strip.Log.clear();
        // Each leaf gets its current value written back twice. A reporting writer must log both
        // writes, so none of them skips the update for an unchanged value, and a writer under the
        // storing prefixes must log nothing.
        treewalk::writeSame(strip.Options.get(), path);
        treewalk::writeSame(strip.Options.get(), path);
        const bool stores = std::any_of(storing.begin(), storing.end(), [&](const QString &s) { return path.startsWith(s); });
        const QStringList expected = stores ? QStringList() : QStringList({"tcPropertyUpdated -", "tcPropertyUpdated -"});
        EXPECT_EQ(strip.Log, expected) << path.toStdString();
    }
}

TEST(OptionsTest, MaxWidthIsClampedToMinWidthButNotTheOtherWay)
{
    SpyStrip strip;
    TSleekTabsOptions *tabs = strip.Options->Display()->Tabs();
    // With MinWidth 25 in force, a MaxWidth of 10 is raised to 25. Raising MinWidth to 300 leaves
    // MaxWidth at 25, so MinWidth can end up above MaxWidth.
    tabs->SetMaxWidth(10);
    EXPECT_EQ(tabs->MaxWidth(), 25);
    tabs->SetMinWidth(300);
    EXPECT_EQ(tabs->MinWidth(), 300);
    EXPECT_EQ(tabs->MaxWidth(), 25);
}

TEST(OptionsTest, AssigningAWholeGroupFailsAndKeepsIt)
{
    SpyStrip strip;
    TSleekTabsAnimationOptions *animation = strip.Options->Animation();
    try {
        // Assigning nil to a group throws and leaves the same group object in place.
        strip.Options->SetAnimation(nullptr);
        FAIL();
    } catch (const platform::EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a nil to a TSleekTabsAnimationOptions"));
    }
    EXPECT_EQ(strip.Options->Animation(), animation);

    TOptions other(nullptr);
    other.Display()->Tabs()->SetTabOverlap(99);
    try {
        // A group from another tree is refused too; the strip keeps its overlap of 15, not the 99
        // set in the other tree.
        strip.Options->SetDisplay(other.Display());
        FAIL();
    } catch (const platform::EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TSleekTabsDisplayOptions to a TSleekTabsDisplayOptions"));
    }
    EXPECT_EQ(strip.Options->Display()->Tabs()->TabOverlap(), 15);
    // Nested positions and animation types are refused the same way, and no failed assignment logs
    // an update.
    EXPECT_THROW(strip.Options->Display()->CloseButton()->SetOffsets(other.Display()->AddButton()->Offsets()),
                 platform::EConvertError);
    EXPECT_THROW(strip.Options->Animation()->MovementAnimations()->SetTabAdd(nullptr), platform::EConvertError);
    EXPECT_TRUE(strip.Log.isEmpty());
}

TEST(OptionsTest, MovementAnimationsTakeTheDefaultsWhenAsked)
{
    SpyStrip strip;
    TSleekTabsAnimationOptions *animation = strip.Options->Animation();
    TSleekTabsMovementAnimationTypes *add = animation->MovementAnimations()->TabAdd();
    // With the default ease type but its own time, TabAdd takes ttLinearTween from the animation
    // defaults and its own 500 ms. Switching to the default time gives 100, and turning the
    // default ease off gives the type's own ttEaseOutExpo.
    add->SetUseDefaultEaseType(true);
    add->SetUseDefaultAnimationTime(false);
    add->SetAnimationTimeMS(500);
    EXPECT_EQ(animation->GetMovementAnimationEaseType(add), ttLinearTween);
    EXPECT_EQ(animation->GetMovementAnimationTime(add), 500u);
    add->SetUseDefaultAnimationTime(true);
    EXPECT_EQ(animation->GetMovementAnimationTime(add), 100u);
    add->SetUseDefaultEaseType(false);
    EXPECT_EQ(animation->GetMovementAnimationEaseType(add), ttEaseOutExpo);
}

TEST(OptionsTest, SavedTextBeginsWithTheCloseButtonPosition)
{
    SpyStrip strip;
    // Properties are written in tree order, starting with the close button position: booleans as
    // True, floats with eighteen decimals, the drag cursor by name, and Scrolling.MouseWheelScroll
    // as the last line before end.
    const QByteArray text = saved(*strip.Options);
    EXPECT_TRUE(text.startsWith("object TTabsOptions\r\n"
                                "  Options.Display.CloseButton.Offsets.Vertical = 6\r\n"
                                "  Options.Display.CloseButton.Offsets.Horizontal = 2\r\n"
                                "  Options.Display.CloseButton.Height = 14\r\n"
                                "  Options.Display.CloseButton.Width = 14\r\n"
                                "  Options.Display.CloseButton.AutoHide = True\r\n"
                                "  Options.Display.CloseButton.Visibility = bvAll\r\n"))
        << text.left(400).toStdString();
    EXPECT_TRUE(text.endsWith("\r\nend\r\n"));
    EXPECT_TRUE(text.contains("  Options.DragDrop.DragControlImageResizeFactor = 0.500000000000000000\r\n"));
    EXPECT_TRUE(text.contains("  Options.DragDrop.DragCursor = crDefault\r\n"));
    EXPECT_TRUE(text.contains("  Options.DragDrop.DragFormBorderColor = 8421504\r\n"));
    EXPECT_TRUE(text.contains("  Options.Display.AddButton.HorizontalOffsetFloating = -3\r\n"));
    EXPECT_TRUE(text.contains("  Options.Display.Tabs.TextAlignmentVertical = taVerticalCenter\r\n"));
    EXPECT_TRUE(text.contains("  Options.Scrolling.MouseWheelScroll = True\r\nend\r\n"));
}

TEST(OptionsTest, ProgramTextBeginsWithTheCloseButtonPosition)
{
    SpyStrip strip;
    // Every line of the program text is an assignment under SleekTabs1.Options. that ends in a
    // semicolon.
    const QString code = OptionsToCode(*strip.Options);
    EXPECT_TRUE(code.startsWith(QStringLiteral("SleekTabs1.Options.Display.CloseButton.Offsets.Vertical := 6;\r\n"
                                               "SleekTabs1.Options.Display.CloseButton.Offsets.Horizontal := 2;\r\n"
                                               "SleekTabs1.Options.Display.CloseButton.Height := 14;\r\n"
                                               "SleekTabs1.Options.Display.CloseButton.Width := 14;\r\n")))
        << code.left(300).toStdString();
    const QStringList lines = code.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("SleekTabs1.Options.")) && line.endsWith(QLatin1Char(';')))
            << line.toStdString();
    // The saved text holds the same properties plus its header and end lines, hence the minus 2.
    EXPECT_EQ(lines.size(), QString::fromLatin1(saved(*strip.Options)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size() - 2);
}

TEST(OptionsTest, SaveAndLoadRoundTripEveryProperty)
{
    SpyStrip source;
    TOptions *o = source.Options.get();
    // Move every value away from the defaults.
    o->Display()->CloseButton()->Offsets()->SetVertical(-7);
    o->Display()->CloseButton()->SetVisibility(bvActive);
    o->Display()->AddButton()->SetVisibility(avLeft);
    o->Display()->Tabs()->SetMinWidth(30);
    o->Display()->Tabs()->SetMaxWidth(250);
    o->Display()->Tabs()->SetOrientation(toBottom);
    o->Display()->Tabs()->SetTextAlignmentHorizontal(taCenter);
    // 4000000000 is beyond a 32-bit signed int, so the round trip checks that this unsigned value
    // survives the text; the sweep angle 65535 and the negative cursor and colour check other edge
    // values.
    o->Display()->TabSpinners()->SetAnimationUpdateMS(4000000000u);
    o->Display()->TabSpinners()->Download()->SetSweepAngle(65535);
    o->DragDrop()->SetDragOutsideImageAlpha(1);
    o->DragDrop()->SetDragControlImageResizeFactor(0.125);
    o->DragDrop()->SetDragCursor(-21);
    o->DragDrop()->SetDragFormBorderColor(-1);
    o->Animation()->SetDefaultStyleEaseType(ttEaseInOutCirc);
    o->Animation()->MovementAnimations()->TabMove()->SetAnimationTimeMS(1);
    o->Behaviour()->SetDebugMode(true);
    o->Scrolling()->SetScrollButtons(csbLeftAndRight);

    SpyStrip target;
    // Clearing the log first means the count below holds only the updates logged while loading.
    target.Log.clear();
    load(*target.Options, saved(*o));
    for (const QString &path : treewalk::leafPaths(o))
        EXPECT_EQ(treewalk::read(target.Options.get(), path), treewalk::read(o, path)) << path.toStdString();
    // The negative cursor value set above is written by name.
    EXPECT_TRUE(saved(*o).contains("Options.DragDrop.DragCursor = crHandPoint"));
    // One report per line whose writer reports.
    int reportingLines = 0;
    // One update is expected for each saved line under Display, except
    // TabSpinners.AnimationUpdateMS, and for each line under Scrolling; these are the reporting
    // writers found in WhichWritersReport.
    for (const QByteArray &line : saved(*o).split('\n'))
        if ((line.startsWith("  Options.Display.") && !line.contains("TabSpinners.AnimationUpdateMS")) ||
            line.startsWith("  Options.Scrolling."))
            ++reportingLines;
    EXPECT_EQ(target.Log.size(), reportingLines);
}

TEST(OptionsTest, AZeroFactorIsNotWrittenAndSoKeepsTheLoadingValue)
{
    SpyStrip source;
    // A zero factor is left out of the saved text, so loading that text into a strip whose factor
    // is 0.75 keeps 0.75 instead of setting zero.
    source.Options->DragDrop()->SetDragControlImageResizeFactor(0);
    const QByteArray text = saved(*source.Options);
    EXPECT_FALSE(text.contains("DragControlImageResizeFactor"));
    SpyStrip target;
    target.Options->DragDrop()->SetDragControlImageResizeFactor(0.75);
    load(*target.Options, text);
    EXPECT_EQ(target.Options->DragDrop()->DragControlImageResizeFactor(), 0.75);
}

TEST(OptionsTest, LoadingAppliesLinesInOrderAndKeepsMissingProperties)
{
    SpyStrip strip;
    strip.Log.clear();
    // Lines are applied one by one in order: MaxWidth 10 meets the MinWidth of 25 in force at that
    // moment and becomes 25, and then MinWidth drops to 5 without touching MaxWidth.
    load(*strip.Options, optionsText("  Options.Display.Tabs.MaxWidth = 10\r\n"
                                     "  Options.Display.Tabs.MinWidth = 5\r\n"
                                     "  Options.Behaviour.DebugMode = True\r\n"));
    EXPECT_EQ(strip.Options->Display()->Tabs()->MaxWidth(), 25) << "clamped by the MinWidth in force";
    EXPECT_EQ(strip.Options->Display()->Tabs()->MinWidth(), 5);
    EXPECT_TRUE(strip.Options->Behaviour()->DebugMode());
    // A property absent from the text keeps its value, and only the two Display lines log updates,
    // because the Behaviour writer only stores.
    EXPECT_EQ(strip.Options->Display()->Tabs()->TabOverlap(), 15);
    EXPECT_EQ(strip.Log, QStringList({"tcPropertyUpdated -", "tcPropertyUpdated -"}));
}

TEST(OptionsTest, LoadingFailures)
{
    const struct {
        QByteArray text;
        QString message;
    } rows[] = {
        {"object TTabsOptions\r\n  Options.Display.Tabs.TabOverlap = 40\r\n  Options.Display = \r\nend\r\n",
         "Invalid property value on line 3"},
        {optionsText("  Options.Display.Tabs.TabOverlap = 40\r\n  Options.Display.Tabs.Overlap = 3\r\n"),
         "Property Options.Display.Tabs.Overlap does not exist"},
        {optionsText("  Options.Display.Tabs.TabOverlap = 40\r\n  Options.Display.Tabs.Orientation = toLeft\r\n"),
         "Invalid property value"},
        {optionsText("  Options.Display.Tabs.TabOverlap = 40\r\n  Options.DragDrop.DragOutsideImageAlpha = 999\r\n"),
         "Invalid property value"},
        {optionsText("  Options.Display.Tabs.TabOverlap = 40\r\n  Options.Display.Tabs = 1\r\n"),
         "Invalid property value"},
        {"object TTabsLookAndFeel\r\n  LookAndFeel.Tabs.BaseLine.Alpha = 1\r\nend\r\n",
         "Property LookAndFeel.Tabs.BaseLine.Alpha does not exist"},
    };
    for (const auto &row : rows) {
        SpyStrip strip;
        try {
            load(*strip.Options, row.text);
            ADD_FAILURE() << "no error: " << row.text.toStdString();
        } catch (const platform::Exception &e) {
            EXPECT_EQ(e.Message(), row.message) << row.text.toStdString();
        }
        // The overlap must still be 15 after a parse error or when the text holds no overlap line,
        // and 40 in every other row.
        const bool parseError = row.message.contains(QStringLiteral(" on line "));
        EXPECT_EQ(strip.Options->Display()->Tabs()->TabOverlap(), parseError || row.text.startsWith("object TTabsLookAndFeel") ? 15 : 40)
            << row.text.toStdString();
    }
}

TEST(OptionsTest, FilesAreWrittenWholeAndReadBack)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("tabs.txt"));
    SpyStrip source;
    source.Options->Display()->Tabs()->SetTabOverlap(33);
    // Saving to a file and loading it back carries the overlap of 33, and afterwards the directory
    // must hold only tabs.txt, so no file made during the save is left behind.
    SaveOptions(*source.Options, fileName);
    SpyStrip target;
    LoadOptions(*target.Options, fileName);
    EXPECT_EQ(target.Options->Display()->Tabs()->TabOverlap(), 33);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"tabs.txt"})) << "no temporary file left";

    // A file in a directory that does not exist can be neither opened nor created; each message
    // starts with the quoted file name and then gives a reason.
    const QString missing = dir.filePath(QStringLiteral("nowhere/tabs.txt"));
    try {
        LoadOptions(*target.Options, missing);
        FAIL();
    } catch (const platform::EInOutError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(missing))) << e.Message().toStdString();
    }
    try {
        SaveOptions(*target.Options, missing);
        FAIL();
    } catch (const platform::EInOutError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(missing))) << e.Message().toStdString();
    }
}

TEST(OptionsTest, AFailedSaveKeepsTheOlderFile)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("tabs.txt"));
    {
        // Older content is written first, so the test can see whether a failed save replaced it.
        QFile old(fileName);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older settings");
    }
    // Let writing fail part-way: files may not grow beyond 200 bytes.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; with the
    // signal ignored, the write fails with an error instead, and the save can throw EInOutError.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SpyStrip strip;
    bool failed = false;
    try {
        SaveOptions(*strip.Options, fileName);
    } catch (const platform::EInOutError &) {
        failed = true;
    }
    // The limit and the signal handler are put back before any expectation, so no later check or
    // test runs under the 200-byte limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(failed);
    QFile old(fileName);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The file must still hold the older settings, so a save that failed part-way did not replace
    // it.
    EXPECT_EQ(old.readAll(), QByteArray("older settings"));
}
