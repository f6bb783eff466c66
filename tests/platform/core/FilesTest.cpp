#include "platform/core/Files.h"

#include "platform/core/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

TEST(Files, ExistenceAndFolders)
{
    QTemporaryDir dir;
    const QString nested = QDir(dir.path()).filePath("a/b/c");
    EXPECT_FALSE(DirectoryExists(nested));
    ForceDirectories(nested);
    EXPECT_TRUE(DirectoryExists(nested));
    ForceDirectories(nested); // already there: fine
    EXPECT_FALSE(FileExists(nested));

    const QString file = QDir(dir.path()).filePath("f.bin");
    WriteFileAtomically(file, "data");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(DirectoryExists(file));
    EXPECT_EQ(ReadFileBytes(file), QByteArray("data"));
    // A file in the way of a folder.
    EXPECT_THROW(ForceDirectories(QDir(dir.path()).filePath("f.bin/sub")), EInOutError);
    EXPECT_THROW(ReadFileBytes(QDir(dir.path()).filePath("missing")), EInOutError);
    EXPECT_THROW(ReadFileBytes(dir.path()), EInOutError);
}

TEST(Files, FailedWritesLeaveEveryPreviousFileAndNoTemporaries)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    WriteFilesAtomically({{d.filePath("one"), "old1"}, {d.filePath("two"), "old2"}});
    EXPECT_EQ(ReadFileBytes(d.filePath("one")), QByteArray("old1"));

    // The second target cannot be created: the first is not replaced either.
    try {
        WriteFilesAtomically({{d.filePath("one"), "new1"}, {d.filePath("missing/two"), "new2"}});
        FAIL() << "no error raised";
    } catch (const EInOutError &e) {
        EXPECT_TRUE(e.Message().contains("two")) << e.Message().toStdString();
    }
    EXPECT_EQ(ReadFileBytes(d.filePath("one")), QByteArray("old1"));
    EXPECT_EQ(d.entryList(QDir::Files | QDir::Hidden), (QStringList{"one", "two"}));

    WriteFilesAtomically({{d.filePath("one"), "new1"}, {d.filePath("two"), ""}});
    EXPECT_EQ(ReadFileBytes(d.filePath("one")), QByteArray("new1"));
    EXPECT_EQ(ReadFileBytes(d.filePath("two")), QByteArray());
}

TEST(Files, ReadOnlyFolderRaisesAndKeepsTheFile)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("keep");
    WriteFileAtomically(file, "old");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool writable = QFile(QDir(dir.path()).filePath("probe")).open(QIODevice::WriteOnly);
    if (writable) {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    EXPECT_THROW(WriteFileAtomically(file, "new"), EInOutError);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadFileBytes(file), QByteArray("old"));
}
