/*
 * Tests the file helpers: existence checks, folder creation, bounded reading of regular files,
 * atomic replacement of one or several files, listing by mask, and keeping a file beside another.
 * The FaultyFiles fixture installs TFileSystemCalls whose Write, DataSync, Exchange, Link and
 * Rename fail on demand and count their calls. Tests can then fail a chosen step of a save and
 * check that the old contents are back and no temporary is left. SetUp saves the calls in force
 * and TearDown restores them.
 */
#include "platform/core/Files.h"

#include "platform/core/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include "tests/support/NoFileOverride.h"

using namespace platform;

TEST(Files, ExistenceAndFolders)
{
    QTemporaryDir dir;
    const QString nested = QDir(dir.path()).filePath("a/b/c");
    EXPECT_FALSE(DirectoryExists(nested));
    // Every missing level of a/b/c is created.
    ForceDirectories(nested);
    EXPECT_TRUE(DirectoryExists(nested));
    ForceDirectories(nested); // already there: fine
    // FileExists is false for a folder.
    EXPECT_FALSE(FileExists(nested));

    const QString file = QDir(dir.path()).filePath("f.bin");
    WriteFileAtomically(file, "data");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(DirectoryExists(file));
    // The limit here, 1 << 24 = 16777216 bytes, is far above any content these tests write.
    EXPECT_EQ(ReadFileBytes(file, 1 << 24), QByteArray("data"));
    // A file in the way of a folder.
    EXPECT_THROW(ForceDirectories(QDir(dir.path()).filePath("f.bin/sub")), EInOutError);
    EXPECT_THROW(ReadFileBytes(QDir(dir.path()).filePath("missing"), 1 << 24), EInOutError);
    // Reading a folder raises, just as reading a missing file does.
    EXPECT_THROW(ReadFileBytes(dir.path(), 1 << 24), EInOutError);
}

TEST(Files, FailedWritesLeaveEveryPreviousFileAndNoTemporaries)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    WriteFilesAtomically({{d.filePath("one"), "old1"}, {d.filePath("two"), "old2"}});
    EXPECT_EQ(ReadFileBytes(d.filePath("one"), 1 << 24), QByteArray("old1"));

    // The second target cannot be created: the first is not replaced either.
    try {
        // The second target's folder does not exist, so the save fails before anything is
        // replaced, and the message names the file that failed.
        WriteFilesAtomically({{d.filePath("one"), "new1"}, {d.filePath("missing/two"), "new2"}});
        FAIL() << "no error raised";
    } catch (const EInOutError &e) {
        EXPECT_TRUE(e.Message().contains("two")) << e.Message().toStdString();
    }
    EXPECT_EQ(ReadFileBytes(d.filePath("one"), 1 << 24), QByteArray("old1"));
    // QDir::Hidden makes dot-named temporaries show up too; only the two targets may be listed.
    EXPECT_EQ(d.entryList(QDir::Files | QDir::Hidden), (QStringList{"one", "two"}));

    // Empty content gives an empty file, not a missing one.
    WriteFilesAtomically({{d.filePath("one"), "new1"}, {d.filePath("two"), ""}});
    EXPECT_EQ(ReadFileBytes(d.filePath("one"), 1 << 24), QByteArray("new1"));
    EXPECT_EQ(ReadFileBytes(d.filePath("two"), 1 << 24), QByteArray());
}

TEST(Files, ReadOnlyFolderRaisesAndKeepsTheFile)
{
    const testsupport::TNoFileOverride obeyPermissions;
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("keep");
    WriteFileAtomically(file, "old");
    // Taking away the owner's write permission on the folder stops any new entry, such as a
    // temporary, from being created in it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // If the probe still opens, this user is not bound by permissions; write access is put back
    // before skipping so the temporary folder can be removed.
    const bool writable = QFile(QDir(dir.path()).filePath("probe")).open(QIODevice::WriteOnly);
    if (writable) {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    EXPECT_THROW(WriteFileAtomically(file, "new"), EInOutError);
    // Write access is put back first so the read below and the folder's removal work.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadFileBytes(file, 1 << 24), QByteArray("old"));
}

namespace {

// Installs system calls that fail where a test says, and puts the real
// ones back afterwards.
class FaultyFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The real calls are captured before wrapping, and every lambda forwards to them when no
        // fault is set.
        real = SystemFileCalls();
        TFileSystemCalls calls = real;
        // The lambdas capture this; TearDown reinstalls the previous calls before the fixture is
        // destroyed.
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
            // The counter is raised before it is compared, so positions are one-based:
            // failExchangeAt 2 fails the second call, and 0 never matches. exchangeUnsupported
            // fails every call with EINVAL, the case the rows below call "no swaps".
            if (++exchanges == failExchangeAt || exchangeUnsupported) {
                errno = exchangeUnsupported ? EINVAL : EIO;
                return -1;
            }
            return real.Exchange(a, b);
        };
        calls.Link = [this](const char *from, const char *to) {
            if (linkError) {
                errno = linkError;
                return -1;
            }
            return real.Link(from, to);
        };
        calls.Rename = [this](const char *from, const char *to) {
            // Same one-based counting as for swaps; failRenameAt 0 never fails.
            if (++renames == failRenameAt) {
                errno = EIO;
                return -1;
            }
            return real.Rename(from, to);
        };
        // SetFileSystemCalls answers the calls that were in force, which TearDown puts back.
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
    // Left empty, writes go to the real call.
    std::function<long(int, const char *, unsigned long)> writeFault;
    int syncError = 0;
    int syncs = 0;
    int exchanges = 0, failExchangeAt = 0;
    bool exchangeUnsupported = false;
    int renames = 0, failRenameAt = 0;
    int linkError = 0;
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
             // "new content" is 11 bytes: the first call takes 4, the retry of 7 takes 4 more, and
             // the last 3 get ENOSPC.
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
        EXPECT_EQ(ReadFileBytes(path("f"), 1 << 24), QByteArray("old"));
        // Hidden entries are listed too, so a temporary left behind would show here.
        EXPECT_EQ(entries(), QStringList{"f"}) << "no temporary left";
    }
}

// A sync that fails fails the save: the old file stays.
TEST_F(FaultyFiles, FailingSyncFailsTheSave)
{
    WriteFileAtomically(path("f"), "old");
    // The first, fault-free save already called DataSync at least once.
    EXPECT_GE(syncs, 1) << "the data is synced";
    syncError = EIO;
    // A failing sync neither replaces f nor creates g.
    const QString message = failure([&] { WriteFilesAtomically({{path("f"), "new"}, {path("g"), "new"}}); });
    EXPECT_TRUE(message.contains("Input/output error")) << message.toStdString();
    EXPECT_EQ(ReadFileBytes(path("f"), 1 << 24), QByteArray("old"));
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
    // exchangeAt and renameAt are one-based call positions within the failing save; 0 means no
    // fault there. Rows with existing false have no targets, so the new files are renamed into
    // place.
    const Row rows[] = {
        {"swap of the second fails", true, false, 2, 0},
        {"rename of the second new file fails", false, false, 0, 2},
        {"no swaps: the second move aside fails", true, true, 0, 4},
        {"no swaps: the second rename fails", true, true, 0, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Both targets are removed so each row starts from the state it names.
        for (const char *name : {"bank1.bin", "bank2.bin"})
            QFile::remove(path(name));
        if (row.existing)
            WriteFilesAtomically({{path("bank1.bin"), "old1"}, {path("bank2.bin"), "old2"}});
        // Counters are reset after the setup save so the failure positions count only calls made
        // by the save under test.
        exchanges = renames = 0;
        exchangeUnsupported = row.unsupported;
        failExchangeAt = row.exchangeAt;
        failRenameAt = row.renameAt;
        const QString message =
            failure([&] { WriteFilesAtomically({{path("bank1.bin"), "new1"}, {path("bank2.bin"), "new2"}}); });
        EXPECT_TRUE(message.contains("bank2.bin")) << message.toStdString();
        if (row.existing) {
            EXPECT_EQ(ReadFileBytes(path("bank1.bin"), 1 << 24), QByteArray("old1"));
            EXPECT_EQ(ReadFileBytes(path("bank2.bin"), 1 << 24), QByteArray("old2"));
            EXPECT_EQ(entries(), (QStringList{"bank1.bin", "bank2.bin"}));
        } else {
            EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
        }
        // And without the fault the pair is replaced.
        failExchangeAt = failRenameAt = 0;
        exchanges = renames = 0;
        WriteFilesAtomically({{path("bank1.bin"), "new1"}, {path("bank2.bin"), "new2"}});
        EXPECT_EQ(ReadFileBytes(path("bank1.bin"), 1 << 24), QByteArray("new1"));
        EXPECT_EQ(ReadFileBytes(path("bank2.bin"), 1 << 24), QByteArray("new2"));
        EXPECT_EQ(entries(), (QStringList{"bank1.bin", "bank2.bin"}));
        exchangeUnsupported = false;
    }
}

// Permissions of the files replaced are kept; a link is never replaced nor
// followed, so nothing outside the folder is written.
TEST(Files, ReplacingKeepsPermissionsAndRefusesLinks)
{
    QTemporaryDir dir, outside;
    const QDir d(dir.path());
    WriteFileAtomically(d.filePath("f"), "old");
    // 0640 differs from what a fresh file would get, so keeping it shows the mode was carried
    // over.
    ASSERT_TRUE(QFile::setPermissions(d.filePath("f"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    WriteFileAtomically(d.filePath("f"), "new");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(d.filePath("f")).constData(), &st), 0);
    // 07777 keeps the permission and special bits and drops the file type.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const QString target = QDir(outside.path()).filePath("elsewhere");
    WriteFileAtomically(target, "outside");
    // One link leads outside the folder and one to a file inside; both must be refused.
    ASSERT_TRUE(QFile::link(target, d.filePath("link")));
    ASSERT_TRUE(QFile::link(d.filePath("f"), d.filePath("inner")));
    for (const char *name : {"link", "inner"}) {
        SCOPED_TRACE(name);
        try {
            WriteFileAtomically(d.filePath(name), "through the link");
            ADD_FAILURE() << "no error raised";
        } catch (const EInOutError &e) {
            EXPECT_TRUE(e.Message().contains("link")) << e.Message().toStdString();
        }
        // The name is still a link, so it was not replaced.
        EXPECT_TRUE(QFileInfo(d.filePath(name)).isSymLink());
    }
    EXPECT_EQ(ReadFileBytes(target, 100), QByteArray("outside"));
    EXPECT_EQ(ReadFileBytes(d.filePath("f"), 100), QByteArray("new"));
    EXPECT_THROW(WriteFileAtomically(dir.path(), "a folder"), EInOutError);
    // The listing includes links and special entries; nothing but the three names is left.
    EXPECT_EQ(d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), (QStringList{"f", "inner", "link"}));
}

// A pipe or a device under the name is refused and left as it was.
TEST(Files, ReplacingRefusesSpecialFiles)
{
    QTemporaryDir dir;
    const QString pipe = QDir(dir.path()).filePath("pipe");
    // A pipe under the target name must be refused, neither written through nor replaced.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_THROW(WriteFileAtomically(pipe, "data"), EInOutError);
    struct stat st {};
    // lstat examines the pipe itself, not what it leads to.
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"pipe"});
}

namespace {

// Answers the EInOutError message, or an empty string when the read succeeds.
QString readError(const QString &fileName, qint64 limit)
{
    try {
        ReadFileBytes(fileName, limit);
    } catch (const EInOutError &e) {
        return e.Message();
    }
    return QString();
}

} // namespace

// Only regular files are read, and only up to the caller's limit: a pipe
// without a writer answers at once, a device or a huge file is refused
// before it is read, and the message names the file and why.
TEST(Files, ReadingTakesRegularFilesUpToALimit)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    const QString pipe = d.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zeros = d.filePath("zeros");
    // A device reached through a link would never end, so it must be refused without being read.
    ASSERT_TRUE(QFile::link("/dev/zero", zeros));
    const QString huge = d.filePath("huge");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A sparse file of 1 << 32 = 4294967296 bytes, refused by its size before reading.
        ASSERT_TRUE(file.resize(qint64(1) << 32)); // 4 GB, sparse: nothing is written
    }
    WriteFileAtomically(d.filePath("ten"), "0123456789");

    struct Case {
        QString file;
        qint64 limit;
        const char *reason; // null: reads
    };
    const Case cases[] = {
        {pipe, 100, "not a regular file"},
        {zeros, 100, "not a regular file"},
        {dir.path(), 100, "folder"},
        {huge, 1 << 20, "larger than the 1048576 bytes"},
        {d.filePath("ten"), 9, "larger than the 9 bytes"},
        {d.filePath("ten"), 10, nullptr},
        {d.filePath("missing"), 100, "No such file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString message = readError(c.file, c.limit);
        if (!c.reason) {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            continue;
        }
        EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << message.toStdString();
        // The message holds the path with the platform's native separators.
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.file))) << message.toStdString();
    }
    EXPECT_EQ(ReadFileBytes(d.filePath("ten"), 10), QByteArray("0123456789"));
    // A file of the system's own folders reports no size; it is read to its
    // end all the same, and the limit still holds.
    EXPECT_TRUE(ReadFileBytes("/proc/self/status", 1 << 20).contains("Name:"));
    // This file's content is longer than 8 bytes, so the limit is enforced while reading even
    // though no size is reported.
    EXPECT_THROW(ReadFileBytes("/proc/self/status", 8), EInOutError);
}

// FileExists means a regular file (through a link); PathAbsent is true only
// where nothing has the name.
TEST(Files, ExistenceOfSpecialNames)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    WriteFileAtomically(d.filePath("f"), "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(d.filePath("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(d.filePath("f"), d.filePath("to-file")));
    ASSERT_TRUE(QFile::link(d.filePath("gone"), d.filePath("dangling")));
    ASSERT_TRUE(QFile::link("/dev/null", d.filePath("to-device")));
    ForceDirectories(d.filePath("sub"));
    struct Case {
        QString name;
        bool file, absent;
    };
    const Case cases[] = {
        {d.filePath("f"), true, false},         {d.filePath("to-file"), true, false},
        {d.filePath("pipe"), false, false},     {d.filePath("to-device"), false, false},
        {d.filePath("sub"), false, false},      {d.filePath("dangling"), false, false},
        {d.filePath("missing"), false, true},   {d.filePath("f/below"), false, true},
        {QString(), false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FileExists(c.name), c.file) << c.name.toStdString();
        EXPECT_EQ(PathAbsent(c.name), c.absent) << c.name.toStdString();
    }
}

TEST(Files, ListingAFoldersFilesByMask)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    for (const char *name : {"b.png", "A.PNG", ".hidden.png", "notes.txt", "c.png.bak"})
        WriteFileAtomically(d.filePath(name), "x");
    ForceDirectories(d.filePath("folder.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(d.filePath("pipe.png")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(d.filePath("b.png"), d.filePath("link.png")));
    ASSERT_TRUE(QFile::link(d.filePath("folder.png"), d.filePath("dirlink.png")));
    ASSERT_TRUE(QFile::link(d.filePath("gone.png"), d.filePath("dangling.png")));

    const QString folder = d.path() + QLatin1Char('/');
    struct Case {
        QString pathAndMask;
        QStringList names;
    };
    const Case cases[] = {
        {folder + "*.png", {".hidden.png", "A.PNG", "b.png", "link.png"}},
        {folder + "?.PnG", {"A.PNG", "b.png"}},
        {folder + "*", {".hidden.png", "A.PNG", "b.png", "c.png.bak", "link.png", "notes.txt"}},
        {folder + "notes.txt", {"notes.txt"}},
        {folder, {}},
        {folder + "missing/*.png", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListFolderFiles(c.pathAndMask), c.names) << c.pathAndMask.toStdString();

    // Folder keeps its trailing separator; with no separator, Folder is empty and the whole text
    // is the mask.
    EXPECT_EQ(SplitFolderMask("a/b/*.png").Folder, QStringLiteral("a/b/"));
    EXPECT_EQ(SplitFolderMask("a/b/*.png").Mask, QStringLiteral("*.png"));
    EXPECT_EQ(SplitFolderMask("*.png").Folder, QString());
    EXPECT_EQ(SplitFolderMask("*.png").Mask, QStringLiteral("*.png"));
}

// What is kept beside a file takes the first free name and never replaces
// what is there; a regular file stays in place, anything else is moved.
TEST(Files, KeepingBesideNeverReplacesAnEarlierOne)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    const QString file = d.filePath("Configuration.xml");
    WriteFileAtomically(file, "first");
    // FreeNameBeside only answers the name; KeepBeside also takes it, and a regular file stays in
    // place.
    EXPECT_EQ(FreeNameBeside(file, ".unreadable"), file + ".unreadable");
    EXPECT_EQ(KeepBeside(file, ".unreadable"), file + ".unreadable");
    EXPECT_EQ(ReadFileBytes(file, 100), QByteArray("first"));
    // The save that follows leaves the kept content alone.
    WriteFileAtomically(file, "second");
    EXPECT_EQ(ReadFileBytes(file + ".unreadable", 100), QByteArray("first"));
    // With .unreadable taken, a number is added: .unreadable.1, then .2 and .3 below.
    EXPECT_EQ(FreeNameBeside(file, ".unreadable"), file + ".unreadable.1");
    EXPECT_EQ(KeepBeside(file, ".unreadable"), file + ".unreadable.1");
    WriteFileAtomically(file, "third");
    EXPECT_EQ(ReadFileBytes(file + ".unreadable", 100), QByteArray("first"));
    EXPECT_EQ(ReadFileBytes(file + ".unreadable.1", 100), QByteArray("second"));

    // A folder and a pipe are moved aside, past the names taken.
    QFile::remove(file);
    ForceDirectories(file);
    // A folder is moved aside, leaving nothing under the name.
    EXPECT_EQ(KeepBeside(file, ".unreadable"), file + ".unreadable.2");
    EXPECT_TRUE(PathAbsent(file));
    EXPECT_TRUE(DirectoryExists(file + ".unreadable.2"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    EXPECT_EQ(KeepBeside(file, ".unreadable"), file + ".unreadable.3");
    EXPECT_TRUE(PathAbsent(file));
    // With nothing under the name, there is nothing to keep, so KeepBeside raises.
    EXPECT_THROW(KeepBeside(file, ".unreadable"), EInOutError); // nothing left to keep
}

// Where the file system has no second links, the file kept beside is a copy
// (with the file's permissions); a copy that fails leaves nothing behind.
TEST_F(FaultyFiles, KeepingCopiesWhereTheFileSystemHasNoLinks)
{
    WriteFileAtomically(path("c.xml"), "content");
    ASSERT_TRUE(QFile::setPermissions(path("c.xml"), QFile::ReadOwner | QFile::WriteOwner));
    // Link failing with EPERM stands for a file system without second links, so KeepBeside copies.
    linkError = EPERM;
    EXPECT_EQ(KeepBeside(path("c.xml"), ".unreadable"), path("c.xml.unreadable"));
    EXPECT_EQ(ReadFileBytes(path("c.xml.unreadable"), 100), QByteArray("content"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path("c.xml.unreadable")).constData(), &st), 0);
    // The copy gets the original's 0600 mode.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(KeepBeside(path("c.xml"), ".unreadable"), path("c.xml.unreadable.1"));

    // Every write fails, so the third copy cannot be made and no partial .unreadable.2 may remain.
    writeFault = [](int, const char *, unsigned long) -> long {
        errno = ENOSPC;
        return -1;
    };
    const QString message = failure([&] { KeepBeside(path("c.xml"), ".unreadable"); });
    // qt_error_string gives the system's text for ENOSPC, which the message must contain.
    EXPECT_TRUE(message.contains(qt_error_string(ENOSPC))) << message.toStdString();
    EXPECT_EQ(entries(), (QStringList{"c.xml", "c.xml.unreadable", "c.xml.unreadable.1"}));
}
