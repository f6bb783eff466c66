/*
 * Exercises TZipWriter and TZipReader as a pair: archives are built in memory with the writer,
 * sometimes altered byte for byte, then opened with the reader. Opening parses the entry list and
 * checks names and the entry count; data is inflated only when Read is called, where per-entry,
 * total and declared-size limits apply and BytesRead counts what was returned. Failures surface as
 * EZipError, which ZipFailure turns into text, and the tests treat "<no error>" as the text of a
 * call that raised nothing. A reader is expected to stay usable after one entry fails to read.
 */
#include "platform/zip/ZipArchive.h"

#include "tests/support/ErrorText.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ZipBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace platform;

namespace {

// Writes each entry with the default method and the same fixed modification time, then returns the
// finished archive bytes.
QByteArray Zip(const QList<std::pair<QString, QByteArray>> &entries)
{
    TZipWriter writer;
    for (const auto &[name, data] : entries)
        writer.Add(name, data, 1700000000);
    return writer.Finish();
}

// Changes a name in both headers (same length), as a hostile archive would
// carry it.
QByteArray Renamed(QByteArray zip, const QByteArray &from, const QByteArray &to)
{
    // replace changes every occurrence, and names of a different length would shift the offsets
    // stored in the headers, so only equal lengths keep the rest of the archive consistent.
    EXPECT_EQ(from.size(), to.size());
    return zip.replace(from, to);
}

template <typename F>
QString ZipFailure(F &&f)
{
    return testsupport::ErrorText<EZipError>(std::forward<F>(f));
}

} // namespace

TEST(ZipArchive, WrittenEntriesReadBackInOrderWithTheirTimes)
{
    // 200,000 identical bytes deflate to far less than the 5000-byte bound, so a small archive
    // shows the writer compressed.
    const QByteArray big(200000, 'x');
    const QByteArray zip = Zip({{"[Content_Types].xml", "<Types/>"}, {"xl/worksheets/sheet1.xml", big}, {"empty", ""}});
    ASSERT_TRUE(zip.startsWith("PK\x03\x04"));
    EXPECT_LT(zip.size(), 5000) << "entries are deflated";
    TZipReader reader(zip);
    ASSERT_EQ(reader.Entries().size(), 3);
    EXPECT_EQ(reader.Entries()[0].Name, "[Content_Types].xml");
    EXPECT_EQ(reader.Entries()[1].Name, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(reader.Entries()[1].Size, big.size());
    // Halves are compared because of the two-second steps: 1700000000 and 1700000001 both give
    // 850000000.
    EXPECT_EQ(reader.Entries()[0].ModifiedTime / 2, 1700000000 / 2) << "zip times have two-second steps";
    EXPECT_EQ(reader.Read("XL/Worksheets/SHEET1.xml"), big) << "names compare without letter case";
    EXPECT_EQ(reader.Read(0), "<Types/>");
    EXPECT_EQ(reader.Read("empty"), "");
    EXPECT_EQ(reader.IndexOf("missing"), -1);
    // Only data returned by Read counts: 200,000 bytes of the sheet, 8 of <Types/> and 0 of empty
    // make 200,008, and IndexOf adds nothing.
    EXPECT_EQ(reader.BytesRead(), big.size() + 8);
    EXPECT_NE(ZipFailure([&] { reader.Read("missing"); }).indexOf("no entry \"missing\""), -1);
}

TEST(ZipArchive, BytesThatAreNoArchiveAreRefused)
{
    const QByteArray good = Zip({{"a.txt", "hello"}});
    // Empty bytes, plain text, an unrelated eight-byte header followed by zeros, an archive short
    // of its last 10 bytes and half an archive must all fail on opening.
    const QList<QByteArray> cases = {
        QByteArray(),
        QByteArray("plain text, no zip"),
        QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\0'),
        good.left(good.size() - 10),       // directory cut off
        good.left(good.size() / 2),
    };
    for (const QByteArray &bytes : cases)
        EXPECT_NE(ZipFailure([&] { TZipReader reader(bytes); }), "<no error>") << bytes.left(16).toHex().constData();
}

TEST(ZipArchive, TheCountIsBoundedWhenOpeningAndEachSizeWhenItsEntryIsRead)
{
    const QByteArray four = Zip({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    TZipLimits limits;
    limits.MaxEntries = 3;
    // MaxEntries is checked on opening: four entries against a limit of 3 fail with the count in
    // the message.
    EXPECT_NE(ZipFailure([&] { TZipReader reader(four, limits); }).indexOf("4 entries"), -1);

    // An entry over the bound is refused when it is read, and only it: the
    // entries beside it read.
    limits = {};
    limits.MaxEntryBytes = 1000;
    const QByteArray large = Zip({{"big", QByteArray(1001, 'z')}, {"small", "s"}});
    // Opening succeeds although one entry declares 1001 bytes against a MaxEntryBytes of 1000; the
    // size is compared only when that entry is read.
    TZipReader withLarge(large, limits);
    EXPECT_EQ(withLarge.Entries().size(), 2);
    EXPECT_NE(ZipFailure([&] { withLarge.Read("big"); }).indexOf("claims 1001 bytes, more than the 1000 allowed"), -1);
    EXPECT_EQ(withLarge.BytesRead(), 0) << "refused before anything inflates";
    EXPECT_EQ(withLarge.Read("small"), "s");

    limits = {};
    limits.MaxTotalBytes = 1500;
    const QByteArray two = Zip({{"a", QByteArray(800, 'a')}, {"b", QByteArray(800, 'b')}});
    // MaxTotalBytes sums every Read: b's 800 bytes fit under 1500, but a's 800 more would make
    // 1600, so that read fails.
    TZipReader both(two, limits);
    EXPECT_EQ(both.Read("b"), QByteArray(800, 'b'));
    EXPECT_NE(ZipFailure([&] { both.Read("a"); }).indexOf("together"), -1);

    // A claim of 4 GB on a few bytes never gets to inflating.
    QByteArray lie = Zip({{"sheet.xml", "<x/>"}, {"other.xml", "<y/>"}});
    // 0xFFFFFFF0 is 4294967280, the size the message must quote; the helper must report 2 changes
    // for the test to go on.
    ASSERT_EQ(testsupport::SetDeclaredZipSize(lie, "sheet.xml", 0xFFFFFFF0u), 2);
    TZipReader liar(lie);
    EXPECT_NE(ZipFailure([&] { liar.Read("sheet.xml"); }).indexOf("claims 4294967280 bytes"), -1);
    // BytesRead stays 0 because the declared size is refused before inflating, and other.xml still
    // reads.
    EXPECT_EQ(liar.BytesRead(), 0);
    EXPECT_EQ(liar.Read("other.xml"), "<y/>");
}

TEST(ZipArchive, BytesAfterTheEndRecordAreLeftOut)
{
    const QByteArray zip = Zip({{"a.txt", "hello"}, {"b.txt", "world"}});
    // The archive's own comment stays part of it.
    QByteArray commented = zip;
    // An end record without a comment ends in its two-byte little-endian comment length; setting
    // the low byte to 3 declares a three-byte comment, which the appended abc fills.
    commented[commented.size() - 2] = char(3);
    commented += "abc";
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    // Each row adds bytes after a complete archive, among them an end-record signature, a copy of
    // the 22-byte end record, bytes after a real comment, and over 70,000 bytes of filler; the
    // reader must still find the real end record and both entries.
    const Case cases[] = {
        {"a newline", zip + "\n"},
        {"a CR LF", zip + "\r\n"},
        {"padding", zip + QByteArray(4096, '\0')},
        {"text", zip + "trailing words of no archive"},
        {"a stray signature in them", zip + QByteArray("PK\x05\x06", 4) + QByteArray(10, 'x')},
        {"a whole second end record", zip + zip.right(22)},
        {"after a comment", commented + "\n"},
        {"beyond the 64 kB a reader searches", zip + QByteArray(70000, 'q')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TZipReader> reader;
        // The reader is built inside the lambda so a failure comes back as text; if construction
        // raised, the pointer stays empty and the row is skipped.
        EXPECT_EQ(ZipFailure([&] { reader = std::make_unique<TZipReader>(c.bytes); }), "<no error>");
        if (!reader)
            continue;
        ASSERT_EQ(reader->Entries().size(), 2);
        EXPECT_EQ(reader->Read("a.txt"), "hello");
        EXPECT_EQ(reader->Read("b.txt"), "world");
    }
    // Bytes after no archive at all still make no archive.
    EXPECT_NE(ZipFailure([&] { TZipReader reader(zip.left(zip.size() - 22) + "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"); }),
              "<no error>");
}

TEST(ZipArchive, AnEntryInflatingPastItsDeclaredSizeStops)
{
    // A bomb: 20 MB of zeros that claims to be 100 bytes.
    QByteArray bomb = Zip({{"xl/sharedStrings.xml", QByteArray(20 * 1024 * 1024, '\0')}, {"ok", "fine"}});
    // The declared size becomes 100 while the data still inflates to 20 MiB; the read must stop
    // with an error once output passes the declared size.
    ASSERT_EQ(testsupport::SetDeclaredZipSize(bomb, "xl/sharedStrings.xml", 100), 2);
    TZipReader reader(bomb);
    // Entries reports the declared size, not the real one.
    EXPECT_EQ(reader.Entries()[0].Size, 100);
    EXPECT_NE(ZipFailure([&] { reader.Read(0); }).indexOf("more than the 100 bytes it claims"), -1);
    EXPECT_EQ(reader.Read("ok"), "fine") << "the reader stays usable";

    // The other way round: fewer bytes than claimed.
    QByteArray shortOne = Zip({{"a", "abc"}});
    // With 10 bytes declared and 3 present, the short output must fail as well.
    ASSERT_EQ(testsupport::SetDeclaredZipSize(shortOne, "a", 10), 2);
    TZipReader second(shortOne);
    EXPECT_NE(ZipFailure([&] { second.Read(0); }), "<no error>");
}

TEST(ZipArchive, TheTotalReadIsBounded)
{
    TZipLimits limits;
    limits.MaxTotalBytes = 1000;
    const QByteArray zip = Zip({{"a", QByteArray(600, 'a')}, {"b", QByteArray(300, 'b')}});
    TZipReader reader(zip, limits);
    reader.Read("a");
    // 600 and 300 make 900, under 1000; reading a again adds 600 more, 1500 in all, past the
    // limit.
    reader.Read("b");
    // Reading again counts again.
    EXPECT_NE(ZipFailure([&] { reader.Read("a"); }).indexOf("allowed together"), -1);
}

TEST(ZipArchive, DamagedDataIsRefused)
{
    QByteArray zip = Zip({{"data.bin", QByteArray(5000, 'q') + QByteArray("tail")}});
    // The deflated data follows the 30-byte local header and the name.
    zip[30 + 8 + 3] = char(zip[30 + 8 + 3] ^ 0x55);
    TZipReader reader(zip);
    EXPECT_NE(ZipFailure([&] { reader.Read(0); }), "<no error>");
}

TEST(ZipArchive, NamesWithoutOnePlainMeaningAreRefused)
{
    struct Case {
        QByteArray written, hostile;
    };
    // Each written name has the hostile name's length so Renamed can swap it in: a parent step at
    // the start or in the middle, a leading slash, a parent step with a backslash, and an empty
    // segment. The last is refused by the writer itself, so no archive is built for it.
    const QList<Case> cases = {
        {"zz/evil.xml", "../evil.xml"},
        {"xl/zz/sheet.xml", "xl/../sheet.xml"},
        {"zxl/a.xml", "/xl/a.xml"},
        {"zz_evil.xml", "..\\evil.xml"},
        {"xl//a.xml", "xl//a.xml"},
    };
    for (const Case &c : cases) {
        if (c.written == c.hostile) {
            EXPECT_NE(ZipFailure([&] { Zip({{QString::fromUtf8(c.written), "x"}}); }), "<no error>") << c.written.constData();
            continue;
        }
        const QByteArray zip = Renamed(Zip({{"ok.xml", "x"}, {QString::fromUtf8(c.written), "x"}}), c.written, c.hostile);
        // The reader must refuse the altered archive on opening with unsafe name in the message,
        // and the writer must refuse the same name.
        EXPECT_NE(ZipFailure([&] { TZipReader reader(zip); }).indexOf("unsafe name"), -1) << c.hostile.constData();
        EXPECT_NE(ZipFailure([&] { Zip({{QString::fromUtf8(c.hostile), "x"}}); }), "<no error>") << c.hostile.constData();
    }
    // A trailing slash and two dots inside a segment are allowed; an empty name is not.
    EXPECT_TRUE(IsSafeZipEntryName("xl/media/"));
    EXPECT_TRUE(IsSafeZipEntryName("a..b/c.xml"));
    EXPECT_FALSE(IsSafeZipEntryName(""));
}

TEST(ZipArchive, StoredEntriesReadBackAsTheyWereGiven)
{
    const QByteArray big(200000, 'x');
    TZipWriter writer;
    writer.Add("stored.bin", big, 1700000000, TZipMethod::Store);
    writer.Add("deflated.bin", big, 1700000000);
    const QByteArray zip = writer.Finish();
    EXPECT_GT(zip.size(), big.size()) << "the stored entry keeps its size";
    TZipReader reader(zip);
    EXPECT_EQ(reader.Entries()[0].CompressedSize, big.size());
    EXPECT_LT(reader.Entries()[1].CompressedSize, 5000);
    EXPECT_EQ(reader.Read("stored.bin"), big);
    EXPECT_EQ(reader.Read("deflated.bin"), big);
}

TEST(ZipArchive, BackslashesInNamesReadAsFolderSeparators)
{
    // Renaming with backslashes makes an archive the writer would not produce; the reader reports
    // the name with forward slashes and finds it by that form.
    const QByteArray zip = Renamed(Zip({{"xl_worksheets_s.xml", "cells"}, {"xl/b.xml", "b"}}), "xl_worksheets_s.xml",
                                   "xl\\worksheets\\s.xml");
    TZipReader reader(zip);
    EXPECT_EQ(reader.Entries()[0].Name, "xl/worksheets/s.xml");
    EXPECT_EQ(reader.Read("xl/worksheets/s.xml"), "cells");
    // The same name twice, once with each separator, is one name twice.
    const QByteArray twice = Renamed(Zip({{"xl_b.xml", "1"}, {"xl/b.xml", "2"}}), "xl_b.xml", "xl\\b.xml");
    // xl\b.xml and xl/b.xml are the same name once the separators match, so opening fails as a
    // duplicate.
    EXPECT_NE(ZipFailure([&] { TZipReader r(twice); }).indexOf("twice"), -1);
    // The writer still writes only "/".
    TZipWriter writer;
    EXPECT_NE(ZipFailure([&] { writer.Add("xl\\a.xml", "x"); }), "<no error>");
}

TEST(ZipArchive, NamesDifferingOnlyInCaseAreRefused)
{
    // other.xml becomes sheet.xml, of the same length, leaving Sheet.xml and sheet.xml; names
    // compare without letter case, so the reader sees a duplicate, as the writer does for A.XML
    // after a.xml.
    const QByteArray zip = Renamed(Zip({{"Sheet.xml", "1"}, {"other.xml", "2"}}), "other.xml", "sheet.xml");
    EXPECT_NE(ZipFailure([&] { TZipReader reader(zip); }).indexOf("twice"), -1);
    TZipWriter writer;
    writer.Add("a.xml", "1");
    EXPECT_NE(ZipFailure([&] { writer.Add("A.XML", "2"); }).indexOf("twice"), -1);
}
