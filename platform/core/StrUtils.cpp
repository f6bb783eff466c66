/*
 * Walks a start and an end index inward past units up to 0x20, then copies what lies between them
 * with mid.
 */
#include "StrUtils.h"

namespace platform {

QString Trim(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 0x20)
        ++first;
    while (last > first && text[last - 1].unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}

QByteArray Trim(const QByteArray &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // The unsigned cast keeps bytes from 0x80 up above 0x20; read as signed chars they would be
    // trimmed.
    const auto low = [&](qsizetype i) { return static_cast<unsigned char>(text[i]) <= 0x20; };
    while (first < last && low(first))
        ++first;
    while (last > first && low(last - 1))
        --last;
    return text.mid(first, last - first);
}

} // namespace platform
