// Settings by section and name in an INI file and in the registry stand-in:
// defaults for what is missing or no integer, UpdateFile creating the file,
// registry writes merged into the file as it is then, key paths refused.

#include "platform/core/IniFiles.h"

#include "platform/core/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(IniFiles, IniFileReadsDefaultsAndUpdateCreatesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    {
        TIniFile ini(path);
        // A missing name answers the default.
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("Missing"), 7), 7);
        // Even with nothing written, UpdateFile creates the file.
        ini.UpdateFile();
        EXPECT_TRUE(QFile::exists(path)) << "written back, created";
        ini.WriteInteger(QStringLiteral("S"), QStringLiteral("Width"), 64);
        ini.WriteString(QStringLiteral("S"), QStringLiteral("Text"), QStringLiteral("x"));
        // Reading the file through a separate TIniStore shows that writes are held until
        // UpdateFile.
        EXPECT_FALSE(TIniStore(path).ValueExists(QStringLiteral("S"), QStringLiteral("Width"))) << "not before UpdateFile";
        ini.UpdateFile();
    }
    TIniFile again(path);
    // Section and name are matched regardless of case.
    EXPECT_EQ(again.ReadInteger(QStringLiteral("s"), QStringLiteral("WIDTH"), 0), 64);
    // Text that is no integer answers the default, though the value exists.
    EXPECT_EQ(again.ReadInteger(QStringLiteral("S"), QStringLiteral("Text"), -1), -1) << "no integer: the default";
    EXPECT_TRUE(again.ValueExists(QStringLiteral("S"), QStringLiteral("Text")));
}

TEST(IniFiles, RegistryKeysAreSectionsBelowTheKey)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("reg/registry.ini"));
    // The file lies in a reg folder that does not exist yet.
    TRegistryIniFile settings(QStringLiteral("Software\\Test"), file);
    EXPECT_EQ(settings.ReadInteger(QStringLiteral("Grid"), QStringLiteral("Col0"), 5), 5);
    // Unlike TIniFile, a registry UpdateFile with nothing written creates no file.
    settings.UpdateFile(); // nothing written: no file needed
    EXPECT_FALSE(QFile::exists(file));
    settings.WriteInteger(QStringLiteral("Grid"), QStringLiteral("Col0"), 70);

    // Another writer changes the file meanwhile; both values survive.
    TRegistry other(file);
    QDir().mkpath(dir.filePath(QStringLiteral("reg")));
    ASSERT_TRUE(other.OpenKey(QStringLiteral("Software\\Test\\Grid"), true));
    other.WriteInteger(QStringLiteral("Col1"), 71);
    // The pending Col0 is merged into the file as it is now, so Col1 from the other writer is
    // kept.
    settings.UpdateFile();

    TRegistry reg(file);
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Test\\Grid")));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Col0")), 70);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Col1")), 71);
    // A fresh TRegistryIniFile reads Grid as the section below Software\Test.
    EXPECT_EQ(TRegistryIniFile(QStringLiteral("Software\\Test"), file).ReadInteger(QStringLiteral("Grid"), QStringLiteral("Col1"), 0), 71);
}

TEST(IniFiles, RegistryPathsWithEmptyDotOrDotDotPartsAreRefused)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("registry.ini"));
    // Empty parts (a doubled separator), "." and ".." are refused when the object is built, also
    // with forward slashes.
    for (const char *path : {"Software\\..\\Other", "Software\\.\\Test", "Software\\\\Test", "a/../b"})
        EXPECT_THROW(TRegistryIniFile(QString::fromLatin1(path), file), ERegistryException) << path;
    TRegistry reg(file);
    EXPECT_THROW(reg.OpenKey(QStringLiteral("A\\..\\B"), true), ERegistryException);
    // Separators at either end are dropped rather than taken as empty parts.
    EXPECT_TRUE(reg.OpenKey(QStringLiteral("\\A\\B\\"), true)) << "outer separators are ignored";
    // Opening a key creates no entry named after it in the folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("B"))));
    // SetDefaultRegistryFile answers the previous file, which is put back so other tests keep
    // their default.
    const QString previous = SetDefaultRegistryFile(file);
    EXPECT_EQ(DefaultRegistryFile(), file);
    SetDefaultRegistryFile(previous);
    EXPECT_NE(DefaultRegistryFile(), file);
}

} // namespace
