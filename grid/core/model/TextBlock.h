#pragma once
// Cells as text, the form the clipboard and dropped text carry: fields
// separated by tabs, lines by line ends (CR LF, CR or LF). QtCore only.
//
// A cell that holds a line break, a tab or a leading double quote is
// written as one quoted field: inner quotes doubled, each line break one
// LF (or the character #11 in the spreadsheet form). The reader gives such
// a field back as it was: a field that starts with a double quote and
// whose quotes close it right before a tab, a line end or the end of the
// text is unquoted, doubled quotes collapsed and each LF, CR, CR LF or #11
// inside it returned as CR LF (so a #11 in a cell that needs quotes comes
// back as a line break). A field whose quotes do not form such a
// field is taken as it stands, so plain text from other programs keeps its
// quotes.

#include <QPoint>
#include <QString>
#include <QStringView>

namespace grid {

// The clipboard field of one cell text. Spreadsheet: line breaks inside a
// quoted field become #11, and a multi-line text is always quoted.
QString TextBlockField(const QString &text, bool spreadsheet = false);

enum class TFieldEnd { Tab, LineEnd, TextEnd };

struct TTextBlockField {
    QString Text;
    TFieldEnd End = TFieldEnd::TextEnd;
    // Nothing stood in the text for this field (not even a pair of quotes).
    bool Blank = true;
};

// Where a field stands in the text. A plain field is the characters
// [From, From + Length) as they stand; a quoted one (Quoted) is the
// characters between its quotes, which TTextBlockReader::Unquoted turns
// into the field's text.
struct TTextBlockSpan {
    qsizetype From = 0;
    qsizetype Length = 0;
    bool Quoted = false;
    TFieldEnd End = TFieldEnd::TextEnd;
    bool Blank = true;
};

// Walks the fields of a text in order.
class TTextBlockReader {
public:
    explicit TTextBlockReader(QStringView text) : m_text(text) {}
    // The next field; false when the text is used up. A text that is empty,
    // or ends with a tab or a line end, still yields the empty rest after it
    // (Blank, TextEnd).
    bool Next(TTextBlockField &field);
    // The same walk giving where each field stands, without making its
    // text: for callers that take the characters in place or only count.
    bool NextSpan(TTextBlockSpan &span);
    // Whether anything follows the field read last.
    bool AtEnd() const { return m_done || m_pos >= m_text.size(); }
    // The text of a quoted field from the characters between its quotes:
    // doubled quotes collapsed, each LF, CR, CR LF or #11 as CR LF.
    static QString Unquoted(QStringView inner);

private:
    // The closing quote of a quoted field that starts at the reader's
    // position, or -1 when the quotes do not form one.
    qsizetype ClosingQuote() const;
    QStringView m_text;
    qsizetype m_pos = 0;
    bool m_done = false;
};

// The size of a text block: X the largest number of fields of a line; Y
// one for each line followed by a line end, less one for each empty line,
// an empty rest after the last line end counting as an empty line (for
// ordinary text: the number of lines after the first).
QPoint TextBlockSize(QStringView text);

} // namespace grid
