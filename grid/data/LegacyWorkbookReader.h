#pragma once
// Reads legacy binary workbooks (BIFF records in a compound document, the
// .xls of older spreadsheet programs) through libfreexl: the worksheets in
// workbook order and a sheet's values as text with the range of the cells
// present, in the shape the workbook reader answers. Widget-free; QtCore
// and libfreexl only. Read only: the grid writes workbooks as zip packages.
//
// The file is checked before the library reads its cells: its size
// against kMaxGridFileBytes, the compound document's directory and the
// workbook's records for the faults the library does not survive, and the
// cells its sheets declare against the cell bound (the library makes room
// for each sheet's declared cells when it opens the file). Any fault, the
// library's or a check's, raises EOfficeFileError saying what is wrong;
// nothing is answered half.

#include "grid/data/WorkbookReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace grid::office {

// Whether the first bytes are those of a compound document (the container
// of legacy workbooks, documents and the like).
bool IsCompoundDocument(const QByteArray &head);

// Texts as the workbook reader gives them: numbers with NumberText, dates
// and date-times with DateTimeText; a time-only cell holds its time of day
// (the library hands no day with it). The library reports Booleans as the
// numbers 1 and 0 and error values as empty cells.
class TLegacyWorkbookReader {
public:
    // maxCells bounds the cells all sheets declare together (when not
    // given: as many as one whole sheet of the format holds, 65,536 x 256).
    explicit TLegacyWorkbookReader(const QString &fileName);
    TLegacyWorkbookReader(const QString &fileName, qint64 maxCells);
    ~TLegacyWorkbookReader();
    TLegacyWorkbookReader(const TLegacyWorkbookReader &) = delete;
    TLegacyWorkbookReader &operator=(const TLegacyWorkbookReader &) = delete;

    // The worksheets' names in order.
    const QStringList &WorksheetNames() const { return m_names; }
    // The library does not tell which sheet was active: the first one.
    int ActiveSheet() const { return 0; }
    // The last sheet of that name (exact), -1 when none.
    int FindSheet(const QString &name) const;
    TSheetContent ReadSheet(int index);

private:
    const void *m_handle = nullptr;
    QStringList m_names;
};

} // namespace grid::office
