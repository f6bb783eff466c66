// Grids wider than a row slab of the cell store takes at first (a 4 KB slab
// holds no row of 168 columns): the first write into a row of every width
// class, and the loaders that make such rows without announcing them (a
// workbook, a database table, an XML file).

#include "grid/core/ExtStringGrid.h"

#include "tests/grid/data/FileGrid.h"
#include "tests/grid/data/HostileWorkbooks.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

using filetest::FileGrid;
using filetest::WriteBytes;

namespace {

// Widths around the sizes a row slab takes (4 KB doubling to 512 KB, past
// which a row takes a heap block of its own), in text slots.
std::vector<int> WideColumnCounts()
{
    std::vector<int> counts{165, 166, 167, 168, 169, 170, 171, 200};
    for (int bytes = 8 << 10; bytes <= 1 << 20; bytes *= 2)
        for (int around : {-2, 0, 2})
            counts.push_back(bytes / int(sizeof(QString)) + around);
    return counts;
}

} // namespace

TEST(WideGrid, TheFirstWriteIntoARowOfEveryWidthClassHolds)
{
    for (const int cols : WideColumnCounts()) {
        SCOPED_TRACE(testing::Message() << cols << " columns");
        auto f = FileGrid::Plain(1, 3);
        f->grid->SetColCount(cols);
        f->grid->SetCells(0, 0, QStringLiteral("x"));
        f->grid->SetCells(cols - 1, 1, QStringLiteral("last"));
        EXPECT_EQ(f->grid->Cells(0, 0), QStringLiteral("x"));
        EXPECT_EQ(f->grid->Cells(cols - 1, 1), QStringLiteral("last"));
        EXPECT_EQ(f->grid->Cells(cols - 1, 0), QString());
    }
}

TEST(WideGrid, AWorkbookWithCellsInA1AndFL1Loads)
{
    auto f = FileGrid::Plain(1, 1);
    const QString path = f->Path(QStringLiteral("wide.xlsx"));
    WriteBytes(path, officetest::Workbook({{QStringLiteral("xl/worksheets/sheet1.xml"),
                                            officetest::Sheet("<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c>"
                                                              "<c r=\"FL1\"><v>2</v></c></row></sheetData>")}}));
    f->grid->LoadFromXLS(path);
    ASSERT_EQ(f->grid->ColCount(), 168);
    EXPECT_EQ(f->grid->Cells(0, 0), QStringLiteral("1"));
    EXPECT_EQ(f->grid->Cells(167, 0), QStringLiteral("2"));
}

TEST(WideGrid, ADatabaseTableOf200ColumnsLoads)
{
    auto f = FileGrid::Plain(1, 1);
    const QString path = f->Path(QStringLiteral("wide.db"));
    QStringList fields, values;
    for (int c = 0; c < 200; ++c) {
        fields << QStringLiteral("F%1 TEXT").arg(c);
        values << QStringLiteral("'v%1'").arg(c);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wide"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Wide (%1)").arg(fields.join(u',')))) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Wide VALUES (%1)").arg(values.join(u','))));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("wide"));
    f->grid->LoadFromMDBTable(path, QStringLiteral("Wide"));
    ASSERT_EQ(f->grid->ColCount(), 200);
    EXPECT_EQ(f->grid->Cells(0, 0), QStringLiteral("v0"));
    EXPECT_EQ(f->grid->Cells(199, 0), QStringLiteral("v199"));
}

TEST(WideGrid, AnXmlFileOf200FieldsLoads)
{
    auto f = FileGrid::Plain(1, 1);
    const QString path = f->Path(QStringLiteral("wide.xml"));
    QByteArray xml = "<rows><row>";
    for (int c = 0; c < 200; ++c)
        xml += QStringLiteral("<FIELD%1>v%1</FIELD%1>").arg(c).toLatin1();
    xml += "</row></rows>";
    WriteBytes(path, xml);
    f->grid->LoadFromXML(path);
    ASSERT_EQ(f->grid->ColCount(), 200);
    EXPECT_EQ(f->grid->Cells(0, 0), QStringLiteral("v0"));
    EXPECT_EQ(f->grid->Cells(199, 0), QStringLiteral("v199"));
}
