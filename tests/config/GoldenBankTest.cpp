// Golden bank images: for every NAME.xml in golden/, compile it as the
// program does (as Configuration.xml of a project folder) and compare the
// written bank1.bin and bank2.bin byte for byte with NAME.bank1.bin and
// NAME.bank2.bin, worked out independently by golden/make_golden.py (the
// annotated hex dump is NAME.dump.txt). The system decimal separator is ','
// unless NAME.sep holds another.

#include "config/USaveBincc.h"

#include "platform/core/Files.h"
#include "platform/core/FormatSettings.h"
#include "platform/xml/XMLDoc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// SMS_TEST_DATA_DIR is joined to "/golden" by literal concatenation, so it must expand to a string
// literal.
const QString kGoldenDir = QStringLiteral(SMS_TEST_DATA_DIR "/golden");

// Lists the *.xml files sorted by name and chops the four characters of ".xml", so "rich.xml"
// yields "rich". The later tests depend on this order and set.
QStringList goldenNames()
{
    QStringList names;
    for (const QString &file : QDir(kGoldenDir).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        names << file.chopped(4);
    return names;
}

// Falls back to ',' when NAME.sep is missing or empty; otherwise only the first character of its
// UTF-8 text is used, so a trailing newline does no harm.
QChar separatorOf(const QString &name)
{
    const QString sepFile = QDir(kGoldenDir).filePath(name + QStringLiteral(".sep"));
    if (!platform::FileExists(sepFile))
        return u',';
    const QString text = QString::fromUtf8(platform::ReadFileBytes(sepFile, 1 << 24));
    return text.isEmpty() ? QChar(u',') : text.at(0);
}

// The first differing offset, for a readable failure.
std::string firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    const qsizetype n = std::min(actual.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i)
        if (actual[i] != expected[i])
            return QStringLiteral("first difference at offset %1 (0x%2): got 0x%3, expected 0x%4")
                .arg(i)
                .arg(i, 0, 16)
                .arg(static_cast<uchar>(actual[i]), 2, 16, QLatin1Char('0'))
                .arg(static_cast<uchar>(expected[i]), 2, 16, QLatin1Char('0'))
                .toStdString();
    return QStringLiteral("sizes differ: got %1 bytes, expected %2").arg(actual.size()).arg(expected.size()).toStdString();
}

// A project folder holding a copy of the golden file as Configuration.xml.
struct Project {
    // The member dir is constructed before this body runs, so its path is ready here. The
    // temporary folder and everything compiled into it go away with the Project.
    explicit Project(const QString &name)
    {
        const QString target = QDir(dir.path()).filePath(QStringLiteral("Configuration.xml"));
        platform::WriteFileAtomically(target, platform::ReadFileBytes(QDir(kGoldenDir).filePath(name + ".xml"), 1 << 24));
    }
    QString path() const { return dir.path(); }
    QByteArray bank(int n) const
    {
        // Reads bin/bankN.bin, the file Save_Bank_Files writes under the project folder.
        return platform::ReadFileBytes(QDir(dir.path()).filePath(QStringLiteral("bin/bank%1.bin").arg(n)), 1 << 24);
    }
    QTemporaryDir dir;
};

void compileAndSave(TBankCompiler &compiler, const Project &project, const QString &name)
{
    // The separator setting lives only for this call: it covers both compiling and saving and is
    // restored on return.
    platform::ScopedFormatSettings settings(platform::FormatSettingsWithDecimal(separatorOf(name)));
    // The path is set on every call, so a compiler built for another folder (or none) still
    // compiles this project; the reuse test relies on this.
    compiler.SetConf_Path(project.path());
    compiler.Compile_Configuration();
    compiler.Save_Bank_Files();
}

} // namespace

TEST(GoldenBank, EveryGoldenConfigurationCompilesToItsImages)
{
    const QStringList names = goldenNames();
    // At least two golden files are needed; on failure the message shows which folder was
    // searched.
    ASSERT_GE(names.size(), 2) << "golden folder: " << kGoldenDir.toStdString();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        Project project(name);
        platform::TXMLDocument doc;
        TBankCompiler compiler(doc, project.path());
        compileAndSave(compiler, project, name);
        for (int n : {1, 2}) {
            const QByteArray expected = platform::ReadFileBytes(
                QDir(kGoldenDir).filePath(QStringLiteral("%1.bank%2.bin").arg(name).arg(n)), 1 << 24);
            const QByteArray actual = project.bank(n);
            // Comparing with == and streaming firstDifference gives the offset of the first wrong
            // byte instead of printing both whole images.
            EXPECT_TRUE(actual == expected) << "bank" << n << ".bin: " << firstDifference(actual, expected);
        }
    }
}

// Compiling into one reused compiler must not let one file's state leak into the next. For N
// golden files, N × N ordered pairs run, including each file after itself.
TEST(GoldenBank, CompilingAfterAnotherFileGivesTheSameImagesAsCompilingAlone)
{
    const QStringList names = goldenNames();
    platform::TXMLDocument doc;
    // The reused compiler starts with an empty path; compileAndSave supplies the folder each time.
    TBankCompiler reused(doc, QString());
    // Every ordered pair: first, then second, with the same compiler object.
    for (const QString &first : names) {
        for (const QString &second : names) {
            SCOPED_TRACE((first + " then " + second).toStdString());
            Project a(first), b(second);
            compileAndSave(reused, a, first);
            compileAndSave(reused, b, second);

            // The reference result comes from a new document and compiler that compile only the
            // second file.
            platform::TXMLDocument freshDoc;
            Project alone(second);
            TBankCompiler fresh(freshDoc, alone.path());
            compileAndSave(fresh, alone, second);
            EXPECT_EQ(b.bank(1), alone.bank(1));
            EXPECT_EQ(b.bank(2), alone.bank(2));
        }
    }
}

TEST(GoldenBank, AProjectCompilesTheSameUnderEitherDecimalSeparator)
{
    // Voltages are read with the regional mark first, then with the other.
    for (const char *name : {"rich", "eightbit"}) {
        // Both separators are tried here whatever NAME.sep says, and both must give the same
        // golden images.
        for (QChar separator : {QChar(u','), QChar(u'.')}) {
            SCOPED_TRACE(std::string(name) + " under " + char(separator.unicode()));
            Project project(QString::fromLatin1(name));
            platform::TXMLDocument doc;
            TBankCompiler compiler(doc, project.path());
            // No SetConf_Path is called: the compiler keeps the project path from its constructor.
            // Only the in-memory images are compared; nothing is saved.
            platform::ScopedFormatSettings settings(platform::FormatSettingsWithDecimal(separator));
            compiler.Compile_Configuration();
            const QString golden = QDir(kGoldenDir).filePath(QString::fromLatin1(name));
            EXPECT_EQ(compiler.Bank1_Image(), platform::ReadFileBytes(golden + ".bank1.bin", 1 << 24));
            EXPECT_EQ(compiler.Bank2_Image(), platform::ReadFileBytes(golden + ".bank2.bin", 1 << 24));
        }
    }
}
