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

inline QString Script()
{
    return QStringLiteral(SMS_TEST_DATA_DIR "/office_files.py");
}

// Runs a command of office_files.py; answers its output, or fails the
// test with what the script said.
inline QByteArray RunScript(const QString &command, const QString &argument)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), {Script(), command, argument});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "office_files.py " << command.toStdString() << " " << argument.toStdString()
                      << " failed (needs python3-openpyxl and python3-docx): "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

inline QJsonObject ReadJson(const QString &command, const QString &file)
{
    const QByteArray out = RunScript(command, file);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << out.toStdString();
    return doc.object();
}

// A test suite over the workbooks office_files.py makes: made once for the
// suite, in a folder of their own; Path names a file in the test's folder.
class TWorkbookSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_fixtures = new QTemporaryDir;
        RunScript(QStringLiteral("make-workbooks"), s_fixtures->path());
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

} // namespace officetest
