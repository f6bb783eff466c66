#include "grid/data/OfficeTransfer.h"

#include "grid/data/GridFileCommon.h"
#include "grid/data/JetDatabaseReader.h"
#include "grid/data/LegacyWorkbookReader.h"

#include "grid/core/ExtGridCells.h"

#include "platform/core/Files.h"

#include <QFile>

namespace grid {

namespace {

QString Reason(const std::exception &e)
{
    if (const auto *p = dynamic_cast<const platform::Exception *>(&e))
        return p->Message();
    return QString::fromUtf8(e.what());
}

// The zip package a file holds; raises EOfficeFileError for anything else
// (notPackage says what a file of other bytes is not).
QByteArray PackageBytes(const QString &fileName, const QString &notPackage = QStringLiteral("the file is not a zip package"))
{
    if (platform::PathAbsent(fileName))
        throw office::EOfficeFileError(QStringLiteral("the file does not exist"));
    const QByteArray bytes = platform::ReadFileBytes(fileName, kMaxGridFileBytes);
    const QString legacy = LegacyFormat(bytes.left(64));
    if (!legacy.isEmpty())
        throw office::EOfficeFileError(legacy + QStringLiteral(", into which nothing is written (workbooks and documents are written as zip packages)"));
    if (!bytes.startsWith("PK\x03\x04") && !bytes.startsWith("PK\x05\x06"))
        throw office::EOfficeFileError(bytes.isEmpty() ? QStringLiteral("the file is empty")
                                                       : notPackage);
    return bytes;
}

// A workbook to read that holds neither a zip package nor a legacy one.
QString NotWorkbook()
{
    return QStringLiteral("the file is not a workbook");
}

// The sniffers look only into regular files: opening a pipe would wait for
// a writer, forever when none comes. Anything else goes on to the reader
// that refuses it with its reason.

// Whether the file is a compound document, the container of legacy
// binary workbooks (read through their own reader).
bool IsLegacyWorkbook(const QString &fileName)
{
    QFile file(fileName);
    return platform::FileExists(fileName) && file.open(QIODevice::ReadOnly) && office::IsCompoundDocument(file.read(8));
}

// Whether the file begins like a Jet database (read through its own
// reader; everything else goes to the SQLite reader).
bool IsJetFile(const QString &fileName)
{
    QFile file(fileName);
    return platform::FileExists(fileName) && file.open(QIODevice::ReadOnly) && office::IsJetDatabase(file.read(32));
}

// The named sheet (the last of that name), or the active one.
template <typename Reader>
office::TSheetContent ReadNamedSheet(Reader &reader, const QString &sheetName)
{
    int index = reader.ActiveSheet();
    if (!sheetName.isEmpty()) {
        index = reader.FindSheet(sheetName);
        if (index < 0)
            throw EExtGridError(QStringLiteral("Excel worksheet ") + sheetName + QStringLiteral(" not found"));
    }
    return reader.ReadSheet(index);
}

class TOfficeFiles : public IOfficeTransfer {
public:
    QStringList SheetNames(const QString &fileName) override
    {
        return Reading(fileName, [&] {
            if (IsLegacyWorkbook(fileName))
                return office::TLegacyWorkbookReader(fileName).WorksheetNames();
            return office::TWorkbookReader(PackageBytes(fileName, NotWorkbook())).WorksheetNames();
        });
    }

    office::TSheetContent ReadSheet(const QString &fileName, const QString &sheetName) override
    {
        return Reading(fileName, [&] {
            if (IsLegacyWorkbook(fileName)) {
                office::TLegacyWorkbookReader reader(fileName);
                return ReadNamedSheet(reader, sheetName);
            }
            office::TWorkbookReader reader(PackageBytes(fileName, NotWorkbook()));
            return ReadNamedSheet(reader, sheetName);
        });
    }

    void WriteSheet(const QString &fileName, const QString &sheetName, const office::TTextTable &table) override
    {
        Writing(fileName, [&] {
            if (sheetName.isEmpty())
                return office::NewWorkbook(QStringLiteral("Sheet1"), table);
            if (platform::PathAbsent(fileName))
                return office::NewWorkbook(sheetName, table);
            return office::WorkbookWithSheet(PackageBytes(fileName), sheetName, table);
        });
    }

    void WriteDocument(const QString &fileName, const office::TDocumentTable &table, bool append,
                       const QString &bookmark) override
    {
        Writing(fileName, [&] {
            if (!append)
                return office::NewDocument(table);
            return office::DocumentWithTable(PackageBytes(fileName), table, bookmark);
        });
    }

    office::TQueryResult ReadQuery(const QString &fileName, const QString &sql, qint64 maxCells) override
    {
        try {
            if (IsJetFile(fileName))
                return office::ReadJetQuery(fileName, sql, maxCells);
            return office::ReadQuery(fileName, sql, maxCells);
        } catch (const office::EOfficeFileError &e) {
            throw EExtGridError(e.Message());
        }
    }

private:
    template <typename F>
    static auto Reading(const QString &fileName, F &&read) -> decltype(read())
    {
        try {
            return read();
        } catch (const EExtGridError &) {
            throw;
        } catch (const platform::Exception &e) {
            throw platform::Exception(QStringLiteral("Incorrect XLS file ") + fileName + QStringLiteral(": ") + Reason(e));
        } catch (const std::bad_alloc &) {
            throw platform::Exception(QStringLiteral("Incorrect XLS file ") + fileName + QStringLiteral(": too large to read"));
        }
    }

    template <typename F>
    static void Writing(const QString &fileName, F &&make)
    {
        try {
            platform::WriteFileAtomically(fileName, make());
        } catch (const platform::Exception &e) {
            throw EExtGridError(QStringLiteral("Cannot Create file ") + fileName + QStringLiteral(": ") + Reason(e));
        }
    }
};

} // namespace

QString LegacyFormat(const QByteArray &head)
{
    if (head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return QStringLiteral("a legacy binary office file (a compound document, as older spreadsheets and documents are)");
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        return QStringLiteral("a legacy binary database");
    if (head.startsWith("{\\rtf"))
        return QStringLiteral("a rich text document");
    return {};
}

IOfficeTransfer &OfficeFiles()
{
    static TOfficeFiles files;
    return files;
}

} // namespace grid
