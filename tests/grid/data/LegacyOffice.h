#pragma once
// The independent side of the legacy workbook tests: /usr/bin/python3
// with xlwt and xlrd (legacy_files.py beside this file) makes .xls
// workbooks and reads them back, as JSON.

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace legacytest {

// Runs a command of legacy_files.py; answers its output, or fails the test
// with what the script said.
inline QByteArray RunScript(const QString &command, const QString &argument)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(SMS_TEST_DATA_DIR "/legacy_files.py"), command, argument});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "legacy_files.py " << command.toStdString() << " " << argument.toStdString()
                      << " failed (needs python3-xlwt and python3-xlrd): "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

inline QJsonObject ReadWorkbook(const QString &file)
{
    const QByteArray out = RunScript(QStringLiteral("read-workbook"), file);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << out.toStdString();
    return doc.object();
}

// The workbooks legacy_files.py makes (mixed.xls, dates1904.xls,
// single.xls), made once per test suite in a folder of their own.
class TLegacySuite : public ::testing::Test {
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

} // namespace legacytest
