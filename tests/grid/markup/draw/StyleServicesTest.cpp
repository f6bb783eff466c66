/*
 * Tests the style helpers against a fake desktop: each test sets profile fields, or writes keys
 * and values into a registry file in a temporary folder, and checks the versions, font, colour
 * scheme and theme derived from them. The second half covers TThemeNotifier, which watches one
 * theme key and, when it changes, first calls OnOfficeThemeChange and then sends a
 * TOfficeThemeChangeEvent to each registered window in turn; Receiver logs those events so the
 * order can be compared. Profiles are changed through UseProfile, so env and the provider see the
 * same one. TearDown requires that every theme library load has been freed by the end of each
 * test.
 */
#include "grid/markup/draw/StyleServices.h"

#include "DrawTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

using namespace grid;
using platform::TObject;
using platform::TPlatformProfile;
using platform::TRegistry;

namespace {

// Registry paths whose presence, or whose Theme value, the detection reads; the test names call
// them by their numbers.
const QString k11 = "Software\\Microsoft\\Office\\11.0\\Common\\General";
const QString k12 = "Software\\Microsoft\\Office\\12.0\\Common\\General";
const QString k14 = "Software\\Microsoft\\Office\\14.0\\Common\\General";
const QString kTheme12 = "Software\\Microsoft\\Office\\12.0\\Common";
const QString kTheme14 = "Software\\Microsoft\\Office\\14.0\\Common";

// A fake desktop: a profile, a registry file in a temporary folder and a
// Fusion theme library.
class StyleServicesTest : public ::testing::Test {
protected:
    // env points at the fixture's own profile and provider, and at a registry file that exists
    // only once a helper writes to it.
    void SetUp() override
    {
        provider = std::make_unique<platform::TThemeProvider>(drawtest::Fusion(), profile);
        env.Profile = &profile;
        env.RegistryFile = dir.filePath("registry.ini");
        env.Provider = provider.get();
    }
    void TearDown() override
    {
        EXPECT_EQ(provider->LoadCount(), 0); // every load freed again
    }
    // Creates the key, and the file if needed, without any value.
    void Key(const QString &key) { TRegistry(env.RegistryFile).OpenKey(key, true); }
    // Writes an integer Theme value, creating the key when it is absent.
    void Theme(const QString &key, int value)
    {
        TRegistry reg(env.RegistryFile);
        reg.OpenKey(key, true);
        reg.WriteInteger("Theme", value);
    }
    void UseProfile(const TPlatformProfile &p)
    {
        profile = p;
        provider->SetProfile(p);
    }

    QTemporaryDir dir;
    TPlatformProfile profile;
    std::unique_ptr<platform::TThemeProvider> provider;
    TStyleEnvironment env;
};

// Records the order in which windows receive the theme message.
class Receiver : public QWidget {
public:
    // The log belongs to the test and must outlive the receiver.
    Receiver(QString name, QStringList *log) : m_name(std::move(name)), m_log(log) {}

protected:
    bool event(QEvent *e) override
    {
        // Only the theme change event is logged, as name, root key in hex and key path; every
        // event still goes on to QWidget.
        if (e->type() == OfficeThemeChangeEventType()) {
            auto *change = static_cast<TOfficeThemeChangeEvent *>(e);
            *m_log << QStringLiteral("%1 %2 %3").arg(m_name).arg(change->RootKey, 0, 16).arg(change->Key);
        }
        return QWidget::event(e);
    }

private:
    QString m_name;
    QStringList *m_log;
};

} // namespace

TEST_F(StyleServicesTest, VersionsFromTheProfile)
{
    struct Row {
        int major, minor, comctl;
        bool localeEx;
        bool xp, comctl6, vista;
        const char *font;
    } rows[] = {
        {6, 1, 6, true, true, true, true, "Segoe UI"},
        {5, 1, 6, false, true, true, false, "Tahoma"},
        {5, 0, 5, false, false, false, false, "Tahoma"},
        {4, 9, 0x106, false, false, true, false, "Tahoma"}, // low 8 bits: 6
    };
    // With these rows, 5.1 and up counts as XP or later and only 6.x as Vista; a 4.9 system passes
    // the version 6 test only by the low byte of its value.
    for (const Row &row : rows) {
        TPlatformProfile p;
        p.OsMajor = row.major;
        p.OsMinor = row.minor;
        p.ComCtlMajor = row.comctl;
        p.HasGetLocaleInfoEx = row.localeEx;
        UseProfile(p);
        EXPECT_EQ(IsWinXPOrLater(env), row.xp) << row.major << "." << row.minor;
        EXPECT_EQ(IsComCtlVersion6(env), row.comctl6) << row.comctl;
        EXPECT_EQ(IsVistaOrLater(env), row.vista);
        EXPECT_EQ(GetDefaultFontName(env), row.font);
    }
}

TEST_F(StyleServicesTest, OfficeVersionFromTheNewestKey)
{
    // No keys give 0, and the 11 key alone also gives 0.
    EXPECT_EQ(DetectOfficeVersion(env), 0);
    Key(k11);
    EXPECT_EQ(DetectOfficeVersion(env), 0);
    Key(k14);
    // Once the 14 key exists the result is 2, even after the 12 key is added too.
    EXPECT_EQ(DetectOfficeVersion(env), 2);
    Key(k12);
    EXPECT_EQ(DetectOfficeVersion(env), 2);
    TRegistry(env.RegistryFile).DeleteKey(k14);
    // With the 14 key gone, the 12 key gives 1.
    EXPECT_EQ(DetectOfficeVersion(env), 1);
}

TEST_F(StyleServicesTest, ColourSchemeOfTheVisualStyle)
{
    struct Row {
        const char *scheme;
        bool active;
        int expected;
    } rows[] = {{"NormalColor", true, 1}, {"Normal", true, 1},   {"HomeStead", true, 2}, {"Metallic", true, 3},
                {"Metal", true, 3},       {"Royale", true, 0},   {"", true, 0},          {"NormalColor", false, 0}};
    // Full and short scheme names map alike; an unknown or empty name, or inactive themes, give 0.
    for (const Row &row : rows) {
        TPlatformProfile p;
        p.ColorScheme = row.scheme;
        p.ThemesActive = row.active;
        UseProfile(p);
        EXPECT_EQ(GetXPColorScheme(env), row.expected) << row.scheme;
    }
    // Only the OS version differs from the default profile, which on its own gives 1.
    TPlatformProfile old;
    old.OsMajor = 5;
    old.OsMinor = 0;
    UseProfile(old);
    EXPECT_EQ(GetXPColorScheme(env), 0);
    // With the theme library absent, even a default profile gives 0.
    provider->SetAbsent(true);
    UseProfile(TPlatformProfile());
    EXPECT_EQ(GetXPColorScheme(env), 0);
}

TEST_F(StyleServicesTest, OfficeThemeFrom14Then12ThenTheSystemScheme)
{
    EXPECT_EQ(GetOfficeThemeStyle(env), ot2003Blue); // NormalColor
    TPlatformProfile p;
    p.ThemesActive = false;
    UseProfile(p);
    EXPECT_EQ(GetOfficeThemeStyle(env), ot2003Classic);
    p.ThemesActive = true;
    p.ColorScheme = "HomeStead";
    UseProfile(p);
    EXPECT_EQ(GetOfficeThemeStyle(env), ot2003Olive);

    // A Theme value under the 12 key overrides the system scheme: 3 gives ot2007Black.
    Theme(kTheme12, 3);
    EXPECT_EQ(GetOfficeThemeStyle(env), ot2007Black);
    // An unknown value such as 9 gives ot2003Blue, not the ot2003Olive of the system scheme.
    Theme(kTheme12, 9);
    EXPECT_EQ(GetOfficeThemeStyle(env), ot2003Blue);
    struct Row {
        int value;
        TOfficeTheme expected;
    } rows[] = {{1, ot2010Blue}, {2, ot2010Silver}, {3, ot2010Black}, {0, ot2003Blue}, {4, ot2003Blue}};
    // The 14 key wins over the 12 key, which still holds 9; values 1 to 3 give the 2010 themes and
    // anything else gives ot2003Blue.
    for (const Row &row : rows) {
        Theme(kTheme14, row.value);
        EXPECT_EQ(GetOfficeThemeStyle(env), row.expected) << row.value;
    }
    TRegistry reg(env.RegistryFile);
    // A missing key and a string value both read as -1.
    EXPECT_EQ(ReadOfficeThemeValue(reg, "Software\\Nothing"), -1);
    reg.OpenKey(kTheme14, true);
    reg.WriteString("Theme", "blue");
    EXPECT_EQ(ReadOfficeThemeValue(reg, kTheme14), -1);
}

TEST_F(StyleServicesTest, WithoutOfficeTheNotifierStaysQuiet)
{
    QWidget owner;
    // With no theme keys there is nothing to watch: no monitor, no window, and registering does
    // nothing.
    TThemeNotifier notifier(&owner, env);
    EXPECT_EQ(notifier.Monitor(), nullptr);
    EXPECT_EQ(notifier.NotifierWindow(), nullptr);
    notifier.RegisterWindow(&owner);
    notifier.UnRegisterWindow(&owner); // nothing to do, no error
}

TEST_F(StyleServicesTest, NotifierWatchesThe14KeyAndSendsInOrder)
{
    Key(k12);
    Key(k14);
    Theme(kTheme14, 1);
    QStringList log;
    Receiver owner("owner", &log);
    Receiver first("first", &log);
    Receiver second("second", &log);
    TThemeNotifier notifier(&owner, env);
    ASSERT_NE(notifier.Monitor(), nullptr);
    // Both keys exist, and the 14 one is the one watched.
    EXPECT_EQ(notifier.Monitor()->Key, kTheme14);
    EXPECT_EQ(notifier.Monitor()->Filter(), 4);
    int fired = 0;
    notifier.OnOfficeThemeChange = [&](TObject *sender) {
        EXPECT_EQ(sender, &notifier);
        log << "notifier";
        ++fired;
    };
    notifier.RegisterWindow(&first);
    notifier.RegisterWindow(&second);
    // The same window registered twice is kept once, so the list has 2 entries.
    notifier.RegisterWindow(&first); // kept once
    EXPECT_EQ(notifier.Monitor()->WinList.Count(), 2);
    notifier.UnRegisterWindow(&owner); // absent: nothing

    // The watch reacts after a delay, so the test waits up to five seconds for the callback.
    Theme(kTheme14, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 5000));
    // The notifier's own handler comes first, then each registered window in the order it was
    // registered; the unregistered owner gets nothing.
    EXPECT_EQ(log, QStringList({"notifier", "first 80000001 " + kTheme14, "second 80000001 " + kTheme14}));

    // A value of another key is no change of the watched one.
    log.clear();
    Theme(kTheme12, 2);
    // A 200 ms wait lets any stray report arrive; afterwards the log holds only what Notify
    // produces.
    QTest::qWait(200);
    notifier.Monitor()->Notify(); // the watch's own call, to show the order once more
    EXPECT_EQ(log, QStringList({"notifier", "first 80000001 " + kTheme14, "second 80000001 " + kTheme14}));
}

TEST_F(StyleServicesTest, UnregisteredAndDestroyedWindowsAreSkipped)
{
    Key(k12);
    Theme(kTheme12, 1);
    QStringList log;
    Receiver owner("owner", &log);
    TThemeNotifier notifier(&owner, env);
    ASSERT_NE(notifier.Monitor(), nullptr);
    EXPECT_EQ(notifier.Monitor()->Key, kTheme12);
    auto *gone = new Receiver("gone", &log);
    Receiver stays("stays", &log);
    notifier.RegisterWindow(gone);
    notifier.RegisterWindow(&stays);
    // A window deleted after registering is skipped when Notify sends, not sent to.
    delete gone;
    notifier.Monitor()->Notify();
    EXPECT_EQ(log, QStringList({"stays 80000001 " + kTheme12}));
    // Once unregistered, the last window gets nothing either.
    notifier.UnRegisterWindow(&stays);
    log.clear();
    notifier.Monitor()->Notify();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(StyleServicesTest, OneNotifierUntilItIsDestroyed)
{
    Key(k14);
    auto *owner = new QWidget;
    // The first call makes one notifier under the owner; later calls, even with nullptr, return
    // that same one.
    TThemeNotifier *first = GetThemeNotifier(owner, env);
    EXPECT_EQ(GetThemeNotifier(nullptr, env), first);
    EXPECT_EQ(first->parent(), owner);
    delete owner; // takes the notifier with it
    auto *other = new QWidget;
    // Once the old notifier is gone, a new call makes a fresh one under the new owner.
    TThemeNotifier *second = GetThemeNotifier(other, env);
    EXPECT_EQ(second->parent(), other);
    delete other;

    QObject notAWidget;
    // The owner must be a widget; any other QObject throws EInvalidCast.
    EXPECT_THROW(TThemeNotifier(&notAWidget, env), EInvalidCast);
}

TEST(HandleList, AddInsertDeleteAndLookUp)
{
    testsupport::App();
    QWidget a, b, c;
    THandleList list;
    list.Add(&a);
    list.Add(&b);
    list.Insert(0, &c);
    EXPECT_EQ(list.GetInteger(0), &c);
    EXPECT_TRUE(list.HasValue(&b));
    list.DeleteValue(&c);
    // Deleting a value that is no longer present does nothing, so the count stays 2.
    list.DeleteValue(&c);
    EXPECT_EQ(list.Count(), 2);
    // The list is a, b here, and index 1 becomes c.
    list.SetInteger(1, &c);
    EXPECT_EQ(list.GetInteger(1), &c);
    list.Delete(0);
    // Deleting index 5 of a two-item list after Delete(0) is ignored, leaving one item.
    list.Delete(5);
    EXPECT_EQ(list.Count(), 1);
    // Reading past the end gives nullptr rather than throwing.
    EXPECT_EQ(list.GetInteger(3), nullptr);
}
