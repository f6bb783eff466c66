#pragma once
// Reads workbooks (zip packages of sheet XML): the sheets in workbook
// order, the active one, and a sheet's values as text with the range of
// the cells present. Widget-free; QtCore and the zip reader only.
//
// Everything read is checked: the package and its parts must be there and
// well-formed, cell references must lie within the format, string indexes
// within the string table. Any fault raises EOfficeFileError (or the zip
// reader's EZipError) saying what is wrong; nothing is answered half.

#include "grid/data/OfficeXml.h"

#include "platform/core/DateUtils.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace grid::office {

// One cell read: its row and column from 1, its value as text. An error
// value (#N/A and the like) is marked and has no text.
struct TSheetValue {
    int Row = 0;
    int Col = 0;
    QString Text;
    bool Error = false;
};

struct TSheetContent {
    // The range of the cells present, with a value or a format alone, as an
    // absolute address ("$B$2:$D$4", "$C$5"; "$A$1" for an empty sheet).
    // Where the formatted cells would take it past what a grid holds, the
    // cells with a value alone decide it.
    QString UsedRange;
    // One entry per cell with a value (an error value included), by row,
    // then column. Values spread over more than a grid holds raise while
    // the sheet is read.
    std::vector<TSheetValue> Values;
};

// Values as text, the platform's way, in the regional settings in force:
// numbers with up to 15 significant digits and the decimal separator
// ("1E20" past 15 digits), Booleans "True" and "False", dates as the short
// date followed by the long time unless it is midnight.
QString NumberText(double value);
QString BooleanText(bool value);
QString DateTimeText(platform::TDateTime value);
// A sheet's serial day number as a date: the 1900 system counts 29
// February 1900, which never was, so days before it are one off; the 1904
// system counts from 1 January 1904. False for a negative serial and for
// one past 31 December 9999.
bool SerialToDateTime(double serial, bool date1904, platform::TDateTime &value);
// The text of a sheet's number under its cell format, for every workbook
// reader: under a date or time format (elapsed time included) a value
// under one day in the 1900 system shows its time of day alone, any other
// its date and, unless it is midnight, its time; a serial no date can show
// (below zero, past 31 December 9999) and a number under any other format
// show as the number.
QString SheetNumberText(double number, bool dateFormat, bool date1904);
// A number cell's text as a number: false when it is none. A number past
// what a double holds, or spelt as not finite (NaN, INF), reads as a
// number that is not finite: a cell a spreadsheet shows as an error.
bool ReadSheetNumber(const QString &text, double &number);
// Whether a number format shows a date or time: the built-in formats by
// id, a custom one by its code (its first section, with quoted text,
// escaped characters and bracketed parts left out, holds d, m, y, h or s).
bool IsDateNumberFormat(int id, const QString &code);
// A serial's fraction of a day as the long time alone.
QString TimeOfDayText(double fraction);
// A sheet's values by row, then column; a cell given twice keeps the
// value given last.
void OrderSheetValues(std::vector<TSheetValue> &values);

// The part readers the workbook reader uses, on a part's bytes (the name
// is for messages). Each raises EOfficeFileError as the reader does.
// The string table's texts, in order.
QStringList ReadStringTablePart(const QString &partName, const QByteArray &bytes);
// Per cell format (the styles part's cellXfs), whether it shows a date.
std::vector<bool> ReadDateStylesPart(const QString &partName, const QByteArray &bytes);
// What a sheet's values refer to: the string table, the date formats and
// the workbook's date system.
struct TSheetContext {
    const QStringList &Strings;
    const std::vector<bool> &DateStyles;
    bool Date1904 = false;
};
TSheetContent ReadSheetPart(const QString &partName, const QByteArray &bytes, const TSheetContext &context);

class TWorkbookReader {
public:
    struct TSheetInfo {
        QString Name;
        QString Part;            // the sheet's part name
        bool Worksheet = false;  // not a chart or dialog sheet
    };

    // Raises when the bytes are no workbook package or break the limits.
    explicit TWorkbookReader(const QByteArray &package, const platform::TZipLimits &limits = PackageLimits());
    ~TWorkbookReader();

    // Every sheet in workbook order, and the active one (index).
    const QList<TSheetInfo> &Sheets() const { return m_sheets; }
    int ActiveSheet() const { return m_active; }
    // The worksheets' names in order.
    QStringList WorksheetNames() const;
    // The last sheet of that name (exact), -1 when none.
    int FindSheet(const QString &name) const;
    // Raises for a sheet that is not a worksheet.
    TSheetContent ReadSheet(int index);

private:
    void ReadWorkbookPart();
    void ReadSharedStrings();
    void ReadStyles();

    std::unique_ptr<platform::TZipReader> m_zip;
    QString m_workbookPart;
    QList<TRelationship> m_workbookRels;
    QList<TSheetInfo> m_sheets;
    int m_active = 0;
    bool m_date1904 = false;
    bool m_stringsRead = false;
    QStringList m_strings;
    bool m_stylesRead = false;
    std::vector<bool> m_dateStyles;
};

} // namespace grid::office
