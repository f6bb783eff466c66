#pragma once
// The independent side of the office file tests: /usr/bin/python3 with
// openpyxl and python-docx (office_files.py beside this file) makes
// workbooks and documents and reads back what the grid writes, as JSON.

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace officetest {

// A helper script beside the tests, and the Debian packages it needs (for
// the failure message).
struct TPythonScript {
    const char *file;
    const char *needs;
};

inline constexpr TPythonScript kOfficeScript{"office_files.py", "python3-openpyxl and python3-docx"};

// Runs a command of a helper script; answers its output, or fails the
// test with what the script said.
inline QByteArray RunPythonScript(const TPythonScript &script, const QString &command, const QString &argument)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(SMS_TEST_DATA_DIR "/") + QString::fromLatin1(script.file), command, argument});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << script.file << " " << command.toStdString() << " " << argument.toStdString()
                      << " failed (needs " << script.needs << "): " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

inline QByteArray RunScript(const QString &command, const QString &argument)
{
    return RunPythonScript(kOfficeScript, command, argument);
}

inline QJsonObject ReadPythonJson(const TPythonScript &script, const QString &command, const QString &file)
{
    const QByteArray out = RunPythonScript(script, command, file);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << out.toStdString();
    return doc.object();
}

inline QJsonObject ReadJson(const QString &command, const QString &file)
{
    return ReadPythonJson(kOfficeScript, command, file);
}

// A test suite over the files a helper script's make-workbooks command
// makes: made once for the suite, in a folder of their own; Path names a
// file in the test's folder.
template <const TPythonScript &Made> class TScriptSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_fixtures = new QTemporaryDir;
        RunPythonScript(Made, QStringLiteral("make-workbooks"), s_fixtures->path());
    }
    static void TearDownTestSuite()
    {
        delete s_fixtures;
        s_fixtures = nullptr;
    }
    static QString Fixture(const char *name) { return QDir(s_fixtures->path()).filePath(QString::fromLatin1(name)); }
    QString Path(const char *name) const { return QDir(m_dir.path()).filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;

private:
    static inline QTemporaryDir *s_fixtures = nullptr;
};

// The workbooks office_files.py makes.
using TWorkbookSuite = TScriptSuite<kOfficeScript>;

} // namespace officetest
