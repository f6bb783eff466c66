#pragma once
// The Qt side's reading of a delimited text (a CSV file, a pasted block) into
// a QStandardItemModel, written the way a Qt programmer would: one pass over
// the text, a field without quotes made from its characters at once, a
// quoted one from the pieces between its doubled quotes; the items are
// gathered row by row and handed to the model once its size is known.

#include <QList>
#include <QStandardItemModel>
#include <QString>

#include <algorithm>
#include <vector>

namespace bench {

// Lines end at LF or CR LF, fields at Separator. With LineBreaksAsCrLf a
// line break inside quotes is given back as CR LF (as a pasted block's
// reader does); otherwise it stays as it stands.
inline void ReadDelimitedIntoModel(const QString &text, QChar separator, bool lineBreaksAsCrLf,
                                   QStandardItemModel &m)
{
    std::vector<QList<QStandardItem *>> rows;
    QList<QStandardItem *> row;
    int cols = 0;
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    const auto endRow = [&] {
        cols = std::max(cols, int(row.size()));
        rows.push_back(std::move(row));
        row = QList<QStandardItem *>();
        row.reserve(cols);
    };
    while (p < end) {
        QString field;
        if (*p == u'"') {
            const QChar *start = ++p;
            while (p < end) {
                if (*p == u'"') {
                    if (p + 1 < end && p[1] == u'"') {
                        field.append(start, p + 1 - start);
                        p += 2;
                        start = p;
                    } else {
                        break;
                    }
                } else if (lineBreaksAsCrLf && *p == u'\n') {
                    field.append(start, p - start);
                    field += QLatin1String("\r\n");
                    start = ++p;
                } else {
                    ++p;
                }
            }
            field.append(start, p - start);
            if (p < end)
                ++p; // the closing quote
        }
        const QChar *start = p;
        while (p < end && *p != separator && *p != u'\r' && *p != u'\n')
            ++p;
        if (p > start)
            field.append(start, p - start);
        row.push_back(new QStandardItem(field));
        if (p == end) {
            endRow();
            break;
        }
        if (*p == separator) {
            ++p;
            continue;
        }
        if (*p == u'\r' && p + 1 < end && p[1] == u'\n')
            ++p;
        ++p;
        endRow();
    }
    m.setColumnCount(cols);
    m.setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c)
            m.setItem(r, c, rows[size_t(r)][c]);
}

} // namespace bench
