#pragma once
// Texts streamed into test failure messages ("<< message"), JSON values
// printed as JSON, and JSON arrays built without the brace ambiguity of
// QJsonArray({QJsonArray(...)}) (which some compilers read as a copy).

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <initializer_list>
#include <ostream>

QT_BEGIN_NAMESPACE
inline std::ostream &operator<<(std::ostream &os, const QString &text)
{
    return os << text.toStdString();
}

inline void PrintTo(const QJsonArray &array, std::ostream *os)
{
    *os << QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

inline void PrintTo(const QJsonObject &object, std::ostream *os)
{
    *os << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}
QT_END_NAMESPACE

namespace officetest {

inline QJsonArray Array(std::initializer_list<QJsonValue> values)
{
    QJsonArray array;
    for (const QJsonValue &v : values)
        array.append(v);
    return array;
}

} // namespace officetest
