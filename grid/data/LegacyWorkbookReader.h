#pragma once
// Reads legacy binary workbooks (BIFF records in a compound document, the
// .xls of older spreadsheet programs): the worksheets in workbook order and
// a sheet's values as text with the range of the cells present, in the
// shape the workbook reader answers. Widget-free; QtCore and the C
// library's character set conversion only. Read only: the grid writes
// workbooks as zip packages.
//
// Both forms of the format are read: the newer one (a "Workbook" stream,
// texts in UTF-16 or Latin-1) and the older one (a "Book" stream, texts in
// the workbook's code page). The file is checked as it is read: its size
// against kMaxGridFileBytes, the compound document's directory and sector
// chains, every record's length against the stream, every text against its
// record. Memory follows the records present: nothing is sized by what a
// record declares (a sheet's dimensions, the string table's count). Any
// fault raises EOfficeFileError saying what is wrong; nothing is answered
// half.

#include "grid/data/WorkbookReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace grid::office {

// Whether the first bytes are those of a compound document (the container
// of legacy workbooks, documents and the like).
bool IsCompoundDocument(const QByteArray &head);

// Texts as the workbook reader gives them: numbers under their format with
// SheetNumberText in the workbook's date system, Booleans with BooleanText,
// error values (and numbers that are not finite) marked with no text. A
// formula cell holds the result the workbook stored with it.
class TLegacyWorkbookReader {
public:
    // maxCells bounds the values one sheet holds (when not given: as many
    // as a grid file may hold, kMaxFileCells).
    explicit TLegacyWorkbookReader(const QString &fileName);
    TLegacyWorkbookReader(const QString &fileName, qint64 maxCells);
    ~TLegacyWorkbookReader();
    TLegacyWorkbookReader(const TLegacyWorkbookReader &) = delete;
    TLegacyWorkbookReader &operator=(const TLegacyWorkbookReader &) = delete;

    // The worksheets' names in order (chart and macro sheets are left out).
    QStringList WorksheetNames() const;
    // The worksheet on the workbook's selected tab; the first worksheet
    // when that tab is a chart or macro sheet or out of the list.
    int ActiveSheet() const { return m_active; }
    // The last worksheet of that name (exact), -1 when none.
    int FindSheet(const QString &name) const;
    TSheetContent ReadSheet(int index);

    // The shared strings held (at most as many as the table holds, whatever
    // its header counts).
    qsizetype SharedStringCount() const { return m_strings.size(); }

private:
    struct TSheet {
        QString Name;
        qsizetype Offset = 0; // its BOF record in the stream
    };
    struct TConverterClose {
        void operator()(void *converter) const;
    };

    void ReadGlobals();
    // The text at 'at' in a record ending at end: its length of lengthBytes,
    // then its characters; at moves past it. With continued, characters
    // past the record's end are read on in the CONTINUE records after it.
    // Raises for a text longer than its record (and continuations).
    QString RecordText(qsizetype end, qsizetype &at, int lengthBytes, bool continued = false);
    // Single-byte characters: Latin-1 in the newer form, the workbook's
    // code page in the older one.
    QString Text8(const char *bytes, qsizetype count);
    QString NumberCellText(double number, quint16 xf) const;

    qint64 m_maxCells = 0;
    QByteArray m_stream;
    bool m_biff8 = true;
    bool m_date1904 = false;
    int m_codePage = 1252;
    // The code page's converter, opened for the first text that needs it.
    std::unique_ptr<void, TConverterClose> m_converter;
    QList<TSheet> m_sheets;
    int m_active = 0;
    QStringList m_strings;
    // Per cell format (XF record), whether its number format shows a date
    // or time.
    std::vector<bool> m_xfDates;
};

} // namespace grid::office
