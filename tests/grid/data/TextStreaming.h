#pragma once
// Texts streamed into test failure messages ("<< message").

#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
inline std::ostream &operator<<(std::ostream &os, const QString &text)
{
    return os << text.toStdString();
}
QT_END_NAMESPACE
