#pragma once
// The message of the error a call raises, or "<no error>" when it raises
// none: tests compare what a failure says without a try block each.

#include <QString>

namespace testsupport {

template <typename E, typename F>
QString ErrorText(F &&call)
{
    try {
        call();
    } catch (const E &e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

} // namespace testsupport
