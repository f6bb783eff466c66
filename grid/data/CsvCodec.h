#pragma once
// Delimiter-separated values, widget-free: writing one field, guessing the
// delimiter of a file and reading a whole text into a table of fields.
//
// Writing. Double quotes are doubled. A field is enclosed in double quotes
// with AlwaysQuotes, or when it holds a double quote, the delimiter, a
// leading blank, or (without JavaCSV) any line break; inside the quotes
// each CR LF pair becomes the character #11. With JavaCSV line breaks
// become "~" instead (CR, LF dropped). An empty field is "^" with JavaCSV,
// two double quotes with QuoteEmptyCells, else nothing.
//
// Reading. CR LF, LF and a lone CR end a line (a last line may lack one).
// At the start of each field blanks are skipped while at least two
// characters remain on the line. A field that starts with a double quote
// ends at the last quote of the first run of an odd number of quotes; line
// breaks before it belong to the field, doubled quotes inside become one,
// and anything between the closing quote and the next delimiter is
// dropped. A quote that is never closed keeps its text up to the end of its
// line, and reading goes on with the next line. Every other field ends at
// the delimiter or the line's end; "a,,b" has an empty middle field and a
// line ending with the delimiter an empty last one. An empty line is a
// row without fields. Then #11 becomes CR LF (with JavaCSV: "~" becomes CR
// LF and a field that is exactly "^" empty). Reading is linear in the
// text's length.

#include "platform/core/TextBlock.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace grid {

struct TCsvWriteOptions {
    QChar Delimiter = u',';
    bool JavaCSV = false;
    bool AlwaysQuotes = false;
    bool QuoteEmptyCells = true;
};

// Appends one field as the options write it.
void AppendCsvField(QString &out, const QString &text, const TCsvWriteOptions &options);

// Writes one field as AppendCsvField writes it, straight as UTF-8 at Out,
// which must have room for 3 bytes per character of the text plus 2.
// Answers the end of what was written, or null for a field it leaves to
// AppendCsvField (empty, holding a line break or a surrogate, or under a
// delimiter beyond ASCII); the bytes it may have put there then count for
// nothing.
char *AppendCsvFieldUtf8(char *out, QStringView text, const TCsvWriteOptions &options);

// The delimiter a file's first two lines suggest (the second empty for a
// one-line file), from ",", ";", "#", tab, "|", "@", "*", "-", "+" and "&":
// first the candidate with the most unpaired occurrences, as many on both
// lines; then the one with the most occurrences, as many on both lines;
// then the one occurring most on either line. Earlier candidates win ties.
// A null character when none occurs.
QChar GuessCsvDelimiter(QStringView line1, QStringView line2);
// The first two lines of a text (split at CR LF, LF or CR).
void FirstTwoLines(QStringView text, QStringView &line1, QStringView &line2);

// Rows of fields read from a text. A field is held as a stretch of the
// text read (or, when reading changed it, of the table's own buffer), so
// a field's string is made once, when it is asked for. The text read must
// outlive the table.
class TCsvTable {
public:
    int RowCount() const { return static_cast<int>(m_rowStart.size()); }
    int FieldCount(int row) const { return End(row) - m_rowStart[static_cast<size_t>(row)]; }
    QString Field(int row, int index) const
    {
        const TSpan &f = FieldSpan(row, index);
        return f.Pos < 0 ? QString(m_own.constData() + ~f.Pos, f.Len) : QString(m_text.data() + f.Pos, f.Len);
    }
    // The same text as a string sharing Text (the block the table was read
    // from) or the table's own buffer: no allocation per field. Loaders
    // filling many cells take this one.
    QString SharedField(int row, int index, platform::TTextBlock &text)
    {
        const TSpan &f = FieldSpan(row, index);
        return f.Pos < 0 ? m_own.Slice(~f.Pos, f.Len) : text.Slice(f.Pos, f.Len);
    }
    // The most fields of one row.
    int MaxFieldCount() const { return m_maxFields; }
    qsizetype TotalFields() const { return static_cast<qsizetype>(m_fields.size()); }

private:
    friend TCsvTable ReadCsv(QStringView text, QChar delimiter, bool javaCsv, bool skipFirst, int maxRows);
    // Pos into the text read, or ~Pos into the table's own buffer.
    // 32 bits each: a million fields take 8 MB, not 16 (texts are bounded
    // by kMaxCsvTextSize).
    struct TSpan {
        qint32 Pos;
        qint32 Len;
    };
    const TSpan &FieldSpan(int row, int index) const
    {
        return m_fields[static_cast<size_t>(m_rowStart[static_cast<size_t>(row)] + index)];
    }
    int End(int row) const
    {
        return row + 1 < RowCount() ? m_rowStart[static_cast<size_t>(row) + 1] : static_cast<int>(m_fields.size());
    }
    QStringView m_text;
    // Changed fields, each followed by a null character (a slice's
    // terminator lands there, never on the next field).
    platform::TTextBlock m_own{QString()};
    std::vector<TSpan> m_fields;
    std::vector<int> m_rowStart;
    int m_maxFields = 0;
};

// The longest text ReadCsv reads, in characters (a field and its changed
// copy are both addressed in 32 bits).
constexpr qsizetype kMaxCsvTextSize = qsizetype(1) << 29;

// Delimiter: a null character reads each line as one field. SkipFirst:
// the first line is passed over. MaxRows > 0: at most that many rows after
// it. The table refers to Text, which must outlive it. A text longer than
// kMaxCsvTextSize raises std::length_error. Reading stops as soon as the
// table holds one row, one field of a row or one field in all more than
// the file limits allow (GridFileCommon.h): such a table is refused whole
// by the loader, and the rest of the text is not looked at.
TCsvTable ReadCsv(QStringView text, QChar delimiter, bool javaCsv, bool skipFirst, int maxRows);
// A temporary text would be gone before its table.
TCsvTable ReadCsv(QString &&text, QChar delimiter, bool javaCsv, bool skipFirst, int maxRows) = delete;

} // namespace grid
