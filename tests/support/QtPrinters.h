#pragma once
// Readable Qt values in test failure messages: GoogleTest finds these
// through argument-dependent lookup, so Qt's types must get them in Qt's
// namespace. Control characters show as #<code>.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"';
    for (QChar c : text) {
        if (c.unicode() < 32)
            *os << '#' << int(c.unicode());
        else
            *os << QString(c).toStdString();
    }
    *os << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"';
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) < 32)
            *os << '#' << int(static_cast<unsigned char>(c));
        else
            *os << c;
    }
    *os << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

QT_END_NAMESPACE
