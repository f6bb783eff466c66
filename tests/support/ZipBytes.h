#pragma once
// Hand edits of zip archives for tests of hostile input: the sizes an
// archive claims, changed in both places that state them (each entry's
// local header and the central directory), so that only the inflated data
// can tell the lie.

#include <QByteArray>
#include <QtEndian>

namespace testsupport {

inline quint32 ZipU32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(b.constData() + at));
}

inline void ZipSetU32(QByteArray &b, qsizetype at, quint32 value)
{
    qToLittleEndian<quint32>(value, reinterpret_cast<uchar *>(b.data() + at));
}

inline quint16 ZipU16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(b.constData() + at));
}

// Sets the declared uncompressed size of the entry named name. Answers how
// many headers were changed (2 for a well-formed archive).
inline int SetDeclaredZipSize(QByteArray &zip, const QByteArray &name, quint32 size)
{
    int changed = 0;
    for (qsizetype i = 0; i + 46 <= zip.size(); ++i) {
        const quint32 sig = ZipU32(zip, i);
        if (sig == 0x04034b50 && i + 30 <= zip.size()) {
            const quint16 n = ZipU16(zip, i + 26);
            if (zip.mid(i + 30, n) == name) {
                ZipSetU32(zip, i + 22, size);
                ++changed;
            }
        } else if (sig == 0x02014b50) {
            const quint16 n = ZipU16(zip, i + 28);
            if (zip.mid(i + 46, n) == name) {
                ZipSetU32(zip, i + 24, size);
                ++changed;
            }
        }
    }
    return changed;
}

} // namespace testsupport
