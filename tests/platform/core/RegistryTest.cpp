/*
 * Tests the file-backed registry. Keys and values live in an INI file whose section names are the
 * root key name, a backslash and the key path. TRegistry opens keys for writing or reading.
 * TRegistryWatch emits Changed when its key or a sub-key changes, including when another process
 * replaces the file. The fixture makes sure a QCoreApplication exists, since QSignalSpy::wait runs
 * an event loop, and gives each test a fresh file in a temporary folder.
 */
#include "platform/core/Registry.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace platform;

namespace {

const QString kOffice = QStringLiteral("Software\\Microsoft\\Office\\14.0\\Common");

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, because QCoreApplication keeps references to argc and argv for its lifetime; the
        // application is created once and reused by later tests.
        static int argc = 1;
        static char name[] = "test";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        file = dir.filePath("registry.ini");
    }
    QTemporaryDir dir;
    QString file;
};

} // namespace

TEST_F(RegistryTest, KeysExistWithTheirSubKeysAndOpenReadOnly)
{
    TRegistry writer(file);
    ASSERT_TRUE(writer.OpenKey(kOffice + "\\General", true));
    writer.WriteInteger("Theme", 2);

    TRegistry reg(file);
    EXPECT_TRUE(reg.KeyExists(kOffice + "\\General"));
    EXPECT_TRUE(reg.KeyExists("\\software\\microsoft\\office\\14.0\\common\\")); // parent of a key, any case
    EXPECT_FALSE(reg.KeyExists("Software\\Microsoft\\Office\\12.0"));
    EXPECT_FALSE(reg.OpenKeyReadOnly("Software\\Microsoft\\Office\\12.0"));
    ASSERT_TRUE(reg.OpenKeyReadOnly(kOffice + "\\General"));
    EXPECT_TRUE(reg.ValueExists("theme"));
    EXPECT_EQ(reg.ReadInteger("Theme"), 2);
    // A read-only open refuses writes, and reading a missing value raises instead of returning a
    // default.
    EXPECT_THROW(reg.WriteInteger("Theme", 3), ERegistryException);
    EXPECT_THROW(reg.ReadInteger("Missing"), ERegistryException);

    // Values written under the default root, HKEY_CURRENT_USER, are not seen under
    // HKEY_LOCAL_MACHINE.
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.KeyExists(kOffice));
}

TEST_F(RegistryTest, ValuesAndKeysAreStoredInTheFile)
{
    TRegistry reg(file);
    // Without the create flag, a missing key is not opened.
    EXPECT_FALSE(reg.OpenKey(kOffice, false));
    ASSERT_TRUE(reg.OpenKey(kOffice, true));
    reg.WriteString("Name", "value");
    reg.WriteInteger("Theme", 1);
    // The file section is 'HKEY_CURRENT_USER\' plus the path, and the value name is matched
    // regardless of case.
    EXPECT_EQ(TIniStore(file).ReadString("HKEY_CURRENT_USER\\" + kOffice, "theme"), "1");
    // Deleting an ancestor removes every key under it and closes the open key, so CurrentPath is
    // empty and later writes raise.
    EXPECT_TRUE(reg.DeleteKey("Software\\Microsoft"));
    EXPECT_FALSE(TRegistry(file).KeyExists(kOffice));
    EXPECT_EQ(reg.CurrentPath(), QString());
    // Nothing is left to delete, so the second call returns false.
    EXPECT_FALSE(reg.DeleteKey("Software\\Microsoft"));
    EXPECT_THROW(reg.WriteString("x", "y"), ERegistryException);
}

TEST_F(RegistryTest, WatchReportsChangesOfItsKeyOnly)
{
    TRegistry reg(file);
    reg.OpenKey(kOffice, true);
    reg.WriteInteger("Theme", 1);
    TRegistryWatch watch(file, HKEY_CURRENT_USER, kOffice);
    QSignalSpy spy(&watch, &TRegistryWatch::Changed);

    TRegistry other(file);
    other.OpenKey("Software\\Elsewhere", true);
    other.WriteInteger("Theme", 5);
    // Check is called directly, so the write under another key is judged now instead of waiting
    // for the watch to notice it.
    watch.Check();
    EXPECT_EQ(spy.count(), 0);

    reg.WriteInteger("Theme", 2);
    // wait runs the event loop for up to five seconds until Changed arrives.
    EXPECT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.count(), 1);
    // A sub-key counts as a change of the key.
    TRegistry sub(file);
    sub.OpenKey(kOffice + "\\Sub", true);
    sub.WriteInteger("x", 1);
    EXPECT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(RegistryTest, WatchSeesAnotherProcessReplaceTheFile)
{
    TRegistry reg(file);
    reg.OpenKey(kOffice, true);
    reg.WriteInteger("Theme", 1);
    TRegistryWatch watch(file, HKEY_CURRENT_USER, kOffice);
    QSignalSpy spy(&watch, &TRegistryWatch::Changed);
    // Another program writes a new file beside and moves it over.
    const QString script = QStringLiteral("printf '[HKEY_CURRENT_USER\\\\%1]\\nTheme=3\\n' > '%2.new' && mv '%2.new' '%2'")
                               .arg(QString(kOffice).replace("\\", "\\\\"), file);
    // The script writes a new file beside the old one and renames it over it, so the file is
    // replaced, not written in place; the doubled backslashes survive both C++ and printf
    // escaping.
    ASSERT_EQ(QProcess::execute("/bin/sh", {"-c", script}), 0);
    EXPECT_TRUE(spy.wait(5000));
    TRegistry after(file);
    ASSERT_TRUE(after.OpenKeyReadOnly(kOffice));
    EXPECT_EQ(after.ReadInteger("Theme"), 3);
}
