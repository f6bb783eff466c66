#include "platform/core/Files.h"

#include "platform/core/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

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

namespace {

// Installs system calls that fail where a test says, and puts the real
// ones back afterwards.
class FaultyFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        real = SystemFileCalls();
        TFileSystemCalls calls = real;
        calls.Write = [this](int fd, const char *data, unsigned long size) -> long {
            if (writeFault)
                return writeFault(fd, data, size);
            return real.Write(fd, data, size);
        };
        calls.DataSync = [this](int fd) {
            ++syncs;
            if (syncError) {
                errno = syncError;
                return -1;
            }
            return real.DataSync(fd);
        };
        calls.Exchange = [this](const char *a, const char *b) {
            if (++exchanges == failExchangeAt || exchangeUnsupported) {
                errno = exchangeUnsupported ? EINVAL : EIO;
                return -1;
            }
            return real.Exchange(a, b);
        };
        calls.Rename = [this](const char *from, const char *to) {
            if (++renames == failRenameAt) {
                errno = EIO;
                return -1;
            }
            return real.Rename(from, to);
        };
        previous = SetFileSystemCalls(calls);
    }
    void TearDown() override { SetFileSystemCalls(previous); }

    QString path(const char *name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // Raises EInOutError; answers its message.
    QString failure(const std::function<void()> &write)
    {
        try {
            write();
        } catch (const EInOutError &e) {
            return e.Message();
        }
        ADD_FAILURE() << "no error raised";
        return QString();
    }

    QTemporaryDir dir;
    TFileSystemCalls real, previous;
    std::function<long(int, const char *, unsigned long)> writeFault;
    int syncError = 0;
    int syncs = 0;
    int exchanges = 0, failExchangeAt = 0;
    bool exchangeUnsupported = false;
    int renames = 0, failRenameAt = 0;
};

} // namespace

// A full disk: the write takes part of the data, then none. The message
// names the cause and the old file stays.
TEST_F(FaultyFiles, FullDiskNamesTheCause)
{
    WriteFileAtomically(path("f"), "old");
    struct Row {
        const char *what;
        std::function<long(int, const char *, unsigned long)> fault;
    };
    const Row rows[] = {
        {"short, then ENOSPC",
         [this](int fd, const char *data, unsigned long size) -> long {
             if (size > 4)
                 return real.Write(fd, data, 4);
             errno = ENOSPC;
             return -1;
         }},
        {"nothing taken", [](int, const char *, unsigned long) -> long { return 0; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        writeFault = row.fault;
        const QString message = failure([&] { WriteFileAtomically(path("f"), "new content"); });
        EXPECT_TRUE(message.contains("No space left on device")) << message.toStdString();
        EXPECT_TRUE(message.contains(path("f"))) << message.toStdString();
        EXPECT_EQ(ReadFileBytes(path("f")), QByteArray("old"));
        EXPECT_EQ(entries(), QStringList{"f"}) << "no temporary left";
    }
}

// A sync that fails fails the save: the old file stays.
TEST_F(FaultyFiles, FailingSyncFailsTheSave)
{
    WriteFileAtomically(path("f"), "old");
    EXPECT_GE(syncs, 1) << "the data is synced";
    syncError = EIO;
    const QString message = failure([&] { WriteFilesAtomically({{path("f"), "new"}, {path("g"), "new"}}); });
    EXPECT_TRUE(message.contains("Input/output error")) << message.toStdString();
    EXPECT_EQ(ReadFileBytes(path("f")), QByteArray("old"));
    EXPECT_EQ(entries(), QStringList{"f"});
}

// The second file's step fails after the first file was replaced: the first
// is put back, whether the targets existed or not, and whether the file
// system swaps in one step or not.
TEST_F(FaultyFiles, ASecondStepThatFailsLeavesBothOldFiles)
{
    struct Row {
        const char *what;
        bool existing;
        bool unsupported;
        int exchangeAt, renameAt;
    };
    const Row rows[] = {
        {"swap of the second fails", true, false, 2, 0},
        {"rename of the second new file fails", false, false, 0, 2},
        {"no swaps: the second move aside fails", true, true, 0, 4},
        {"no swaps: the second rename fails", true, true, 0, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        for (const char *name : {"bank1.bin", "bank2.bin"})
            QFile::remove(path(name));
        if (row.existing)
            WriteFilesAtomically({{path("bank1.bin"), "old1"}, {path("bank2.bin"), "old2"}});
        exchanges = renames = 0;
        exchangeUnsupported = row.unsupported;
        failExchangeAt = row.exchangeAt;
        failRenameAt = row.renameAt;
        const QString message =
            failure([&] { WriteFilesAtomically({{path("bank1.bin"), "new1"}, {path("bank2.bin"), "new2"}}); });
        EXPECT_TRUE(message.contains("bank2.bin")) << message.toStdString();
        if (row.existing) {
            EXPECT_EQ(ReadFileBytes(path("bank1.bin")), QByteArray("old1"));
            EXPECT_EQ(ReadFileBytes(path("bank2.bin")), QByteArray("old2"));
            EXPECT_EQ(entries(), (QStringList{"bank1.bin", "bank2.bin"}));
        } else {
            EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
        }
        // And without the fault the pair is replaced.
        failExchangeAt = failRenameAt = 0;
        exchanges = renames = 0;
        WriteFilesAtomically({{path("bank1.bin"), "new1"}, {path("bank2.bin"), "new2"}});
        EXPECT_EQ(ReadFileBytes(path("bank1.bin")), QByteArray("new1"));
        EXPECT_EQ(ReadFileBytes(path("bank2.bin")), QByteArray("new2"));
        EXPECT_EQ(entries(), (QStringList{"bank1.bin", "bank2.bin"}));
        exchangeUnsupported = false;
    }
}

// Permissions and links of the files replaced are kept.
TEST(Files, ReplacingKeepsPermissionsAndFollowsLinks)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    WriteFileAtomically(d.filePath("f"), "old");
    ASSERT_TRUE(QFile::setPermissions(d.filePath("f"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    WriteFileAtomically(d.filePath("f"), "new");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(d.filePath("f")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_TRUE(QFile::link(d.filePath("f"), d.filePath("link")));
    WriteFileAtomically(d.filePath("link"), "through the link");
    EXPECT_TRUE(QFileInfo(d.filePath("link")).isSymLink());
    EXPECT_EQ(ReadFileBytes(d.filePath("f")), QByteArray("through the link"));
    EXPECT_THROW(WriteFileAtomically(dir.path(), "a folder"), EInOutError);
}
