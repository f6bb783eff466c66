#pragma once
// Table contents shared by the grid benchmarks, so that benchmarks that
// measure neighbouring things measure them on the same kind of data.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <random>
#include <vector>

namespace bench {

// A three-column screen's texts: the row number, a name and an amount.
inline QString ScreenText(int col, int row)
{
    switch (col) {
    case 0: return QString::number(row);
    case 1: return QStringLiteral("Name %1").arg(row);
    default: return QString::number(row * 1.25, 'f', 2);
    }
}

// Rows x 10 cells, row by row, of the mixed kinds a file or the clipboard
// carries: numbers, names, decimals, dates, blanks, quotes, an accented
// word, and in column 3 every seventh row the text Special (a text the
// format under test has to quote).
inline std::vector<QString> MixedCells(int rows, unsigned seed, const QString &special)
{
    std::mt19937 rng(seed);
    std::vector<QString> cells;
    cells.reserve(size_t(rows) * 10);
    for (int r = 0; r < rows; ++r) {
        cells.push_back(QString::number(r));
        cells.push_back(QString::number(int(rng() % 1000000)));
        cells.push_back(QStringLiteral("Name %1").arg(rng() % 50000));
        cells.push_back(r % 7 == 0 ? special : QStringLiteral("plain"));
        cells.push_back(r % 11 == 0 ? QStringLiteral("say \"hi\"") : QStringLiteral("x"));
        cells.push_back(QStringLiteral("%1.%2").arg(rng() % 10000).arg(rng() % 100, 2, 10, QLatin1Char('0')));
        cells.push_back(QStringLiteral("2024-01-%1").arg(1 + r % 28, 2, 10, QLatin1Char('0')));
        cells.push_back(QStringLiteral("word"));
        cells.push_back(r % 3 == 0 ? QString() : QStringLiteral("z"));
        cells.push_back(QStringLiteral("caf\u00E9 %1").arg(r % 100));
    }
    return cells;
}

// A CSV field as the grid writes it (quoted where it holds the delimiter, a
// quote, a line break or a leading blank; empty as ""), for the Qt sides
// that write the same file.
inline void AppendCsvField(QString &out, const QString &s)
{
    if (s.isEmpty()) {
        out += QLatin1String("\"\"");
        return;
    }
    if (s.contains(u',') || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r') || s.front() == u' ') {
        QString q = s;
        q.replace(QLatin1String("\""), QLatin1String("\"\""));
        out += u'"' + q + u'"';
        return;
    }
    out += s;
}

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.commit();
}

} // namespace bench
