// The string grid's XML rows: the export and the import (XmlCodec.h).

#include "grid/data/GridFileAccess.h"
#include "grid/data/XmlCodec.h"

#include "platform/core/Files.h"
#include "platform/core/StringList.h"

namespace grid {

using namespace files;

void TExtStringGrid::SaveToXML(const QString &fileName, const QString &listDescr, const QString &recordDescr,
                               const platform::TStringList *fieldDescr, bool exportEmptyCells)
{
    TXmlRowsWriter writer(FXMLEncoding, listDescr, recordDescr);
    const int startCol = SaveStartCol();
    const int endCol = SaveEndCol() + SavedHiddenColumns(*this);
    TFileProgress progress = Progress(*this);
    ExportNotification(esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        writer.BeginRecord();
        for (int c = startCol; c <= endCol; ++c) {
            // The other cells of a merged block are not written.
            const int real = SavedColumn(*this, c);
            // Only the base cell of a merged block is written; the cells it covers are skipped.
            if (!Model().IsBaseCell(real, r))
                continue;
            QString s = SavedText(*this, real, r);
            if (s.isEmpty() && !exportEmptyCells)
                continue;
            // With FQuoteEmptyCells, an empty cell that is exported carries two quote characters,
            // so it can be told apart from an absent field.
            if (s.isEmpty() && FQuoteEmptyCells)
                s = QStringLiteral("\"\"");
            if (!XmlCanHold(s)) {
                // The export hook hears the failure for this row before the error is raised; it
                // never hears esExportDone for that export.
                ExportNotification(esExportFail, r);
                throw EExtGridError(QStringLiteral("Cell [%1, %2] holds a character XML cannot carry").arg(c).arg(r));
            }
            // The field index counts from the start of the save range, so the third saved column,
            // with two names given, is written as FIELD2.
            const int index = c - startCol;
            const QString name = fieldDescr && index < fieldDescr->Count() ? fieldDescr->Strings(index)
                                                                         : QStringLiteral("FIELD%1").arg(index);
            writer.Field(name, s);
        }
        writer.EndRecord();
        progress.Report(r, SaveEndRow() - SaveStartRow());
    }
    const QByteArray bytes = writer.Finish();
    ExportNotification(esExportDone, -1);
    // The I/O error is turned into a grid error that names the file.
    try {
        platform::WriteFileAtomically(fileName, bytes);
    } catch (const platform::EInOutError &) {
        throw EExtGridError(QStringLiteral("Cannot Create file ") + fileName);
    }
}

void TExtStringGrid::LoadFromXML(const QString &fileName, bool levelToRow, bool loadFieldDescr)
{
    // Only a name with nothing under it is "not found": a folder, a pipe or
    // a device is refused by the read, which says what it is.
    if (platform::PathAbsent(fileName))
        throw platform::Exception(QStringLiteral("XML file not found"));
    TXmlLoadOptions options;
    options.StartCol = SaveStartCol();
    // Rows start after the fixed rows when field descriptions are loaded or no headers are saved;
    // otherwise at row 0, where the headers go.
    options.StartRow = loadFieldDescr || !(SaveFixedCells() || SaveFixedRows()) ? FixedRows() : 0;
    options.LevelToRow = levelToRow;
    options.LoadFieldDescr = loadFieldDescr;
    options.Headers = SaveFixedCells() || SaveFixedRows();
    options.QuoteEmptyCells = FQuoteEmptyCells;
    // A column beyond the grid, or a grid with no rows, counts as having an empty header.
    options.HeaderEmpty = [this](int col) {
        return col >= ColCount() || RowCount() == 0 || Cells(RealColIndex(col), 0).isEmpty();
    };
    // The document (and the file's bytes) are gone before the cells fill.
    const TXmlLoad load =
        PlanXmlLoad(ParseXmlDocument(platform::ReadFileBytes(fileName, kMaxGridFileBytes)), options, fileName);
    LoadStart(*this, options.StartRow);
    // Unlike the text load, the XML load always sets both counts from the plan.
    SetColCount(load.ColCount);
    SetRowCount(load.RowCount);
    for (const TXmlLoad::TStore &s : load.Stores)
        StoreLoaded(*this, RealColIndex(s.Col), s.Row, s.Text);
    LoadDone(*this);
}

} // namespace grid
