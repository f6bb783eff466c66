#pragma once
// The independent side of the legacy workbook tests: /usr/bin/python3
// with xlwt and xlrd (legacy_files.py beside this file) makes .xls
// workbooks and reads them back, as JSON.

#include "tests/grid/data/PythonOffice.h"

namespace legacytest {

inline constexpr officetest::TPythonScript kLegacyScript{"legacy_files.py", "python3-xlwt and python3-xlrd"};

inline QByteArray RunScript(const QString &command, const QString &argument)
{
    return officetest::RunPythonScript(kLegacyScript, command, argument);
}

inline QJsonObject ReadWorkbook(const QString &file)
{
    return officetest::ReadPythonJson(kLegacyScript, QStringLiteral("read-workbook"), file);
}

// The workbooks legacy_files.py makes (mixed.xls, dates1904.xls,
// single.xls), made once per test suite in a folder of their own.
using TLegacySuite = officetest::TScriptSuite<kLegacyScript>;

} // namespace legacytest
