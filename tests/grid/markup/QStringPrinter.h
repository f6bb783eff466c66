#pragma once
// Readable QString values in test failure messages.

#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"';
    for (QChar c : text) {
        if (c.unicode() < 32)
            *os << "#" << int(c.unicode());
        else
            *os << QString(c).toStdString();
    }
    *os << '"';
}
