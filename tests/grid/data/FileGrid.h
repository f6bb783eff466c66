#pragma once
// A string grid on a form with the file services installed, a temporary
// folder for its files, and snapshots of its cells for "nothing changed"
// checks.

#include "grid/core/ExtStringGrid.h"
#include "grid/data/GridFileServices.h"
#include "tests/support/GridForm.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace filetest {

inline QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// The grid class is a parameter so that tests can compare the grid with a
// descendant of it.
template <class TGrid = grid::TExtStringGrid> struct BasicFileGrid : testsupport::TGridForm<TGrid> {
    using testsupport::TGridForm<TGrid>::grid;
    QTemporaryDir dir;

    explicit BasicFileGrid(int cols = 4, int rows = 4) : testsupport::TGridForm<TGrid>(rows)
    {
        grid::TGridServices services = grid->Services();
        services.Files = &grid::GridFileService();
        services.ColumnSizes = &grid::ColumnSizeStore();
        grid->SetServices(services);
        grid->SetColCount(cols);
    }
    // A grid of Cols x Rows without fixed cells.
    static std::unique_ptr<BasicFileGrid> Plain(int cols, int rows)
    {
        auto f = std::make_unique<BasicFileGrid>(cols, rows);
        f->grid->SetFixedRows(0);
        f->grid->SetFixedCols(0);
        return f;
    }
    QString Path(const QString &name) const { return dir.filePath(name); }
    // Every cell, "c,r=text" for those not empty, plus the counts.
    QStringList Snapshot() const
    {
        QStringList s;
        s << QStringLiteral("%1x%2").arg(grid->ColCount()).arg(grid->RowCount());
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->AllColCount(); ++c)
                if (!grid->Cells(c, r).isEmpty())
                    s << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(grid->Cells(c, r));
        return s;
    }
    // Row r's texts of columns 0 .. ColCount - 1.
    QStringList Row(int r) const
    {
        QStringList s;
        for (int c = 0; c < grid->ColCount(); ++c)
            s << grid->Cells(c, r);
        return s;
    }
};

using FileGrid = BasicFileGrid<>;

} // namespace filetest
