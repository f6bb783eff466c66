#pragma once
// The grid suite's text vocabulary: how a cell text announces its kind, how
// line breaks travel through the grid's files and transfers, cell addresses,
// URL links, mixed case, and small search, count and limit operations.
//
// All operations are stateless. Character positions are 1-based, 0 meaning
// "not found". CR is u'\r' (13), LF is u'\n' (10).

#include <QPoint>
#include <QString>
#include <QStringList>

namespace grid {

// Kinds answered by ClassifyCellText.
enum : quint8 {
    ctkPlain = 0,
    ctkMarkup = 1,
    ctkRichText = 2,
    ctkFormula = 3,
    ctkWideText = 5,
};

// 0 plain, 1 markup, 2 rich text ("{\"), 3 formula ("="), 5 escaped wide
// text ("|\"; 3 when the escaped text itself starts with "=").
quint8 ClassifyCellText(const QString &text, bool markupEnabled);

// The text of a rich-text cell ("{\rtf...", one character per byte) as the
// rich text reader gives it (platform/core/RichTextReader.h): paragraphs
// separated by CR. A text that does not read as rich text is returned as
// it stands.
QString RichTextToPlainText(const QString &text);

// Escaped wide text: "|\" then, per UTF-16 unit, its high byte and its low
// byte as two characters. Decoding a text without the prefix returns it as is;
// an odd last character is ignored.
QString EncodeWideCellText(const QString &wideText);
QString DecodeWideCellText(const QString &text);

// The grid's own text file: CR -> #9, LF -> #8, NUL -> #1, so a cell never
// splits a line of the file. Encoding applies when the text holds a CR or an
// LF; decoding when it holds a #8. A lone CR is written as CRLF (#9 #8) so the
// reader decodes it. #9 also stands for itself in a text without breaks, so a
// tab in a text with breaks comes back as CR. Without multiLine, decoding
// keeps the first line only.
QString EncodeCellLineBreaks(const QString &text);
QString DecodeCellLineBreaks(const QString &text, bool multiLine);

// The text before the first CR (all of it when there is none). With keepRest
// the text keeps what follows that CR (and one LF right after it); otherwise,
// and whenever there is no CR, the text becomes empty.
QString ExtractFirstLine(QString &text, bool keepRest);

// 1 + the number of CRs when multiLine, else 1.
int CountTextLines(const QString &text, bool multiLine);

// CSV fields and clipboard text: each CRLF becomes #11, then the text is
// enclosed in double quotes (always). VTToLineBreaks turns #11 back into CRLF.
void QuoteMultiLineText(QString &text);
void VTToLineBreaks(QString &text);

void CRLFToLF(QString &text);
QString StripCR(const QString &text);
QString CRToLF(const QString &text);

// Fixed-format files: CR -> "~", LF dropped; back: "~" -> CRLF, and a field
// that is exactly "^" reads as empty.
void LineBreaksToTilde(QString &text);
void TildeToLineBreaks(QString &text);

// Print settings and headers: CR -> the two characters "\n", LF dropped;
// back: each "\n" -> CR.
QString EscapeLineBreaks(const QString &text);
QString UnescapeLineBreaks(const QString &text);

// HTML export: each CR -> "<br>" (LF kept).
QString LineBreaksToHTML(const QString &text);

// Every double quote doubled (body of a CSV field).
QString DoubleQuoteChars(const QString &text);

// Every pair of ch becomes one.
QString CollapseDoubledChar(QChar ch, const QString &text);

// The position of the last character of the first run of ch of odd length
// that another character follows, or of a ch that is the text's last
// character (any run length); 0 when neither occurs. Also stored in position.
int FindUnpairedChar(QChar ch, const QString &text, int &position);

// How many times FindUnpairedChar succeeds when the text is cut after each match.
int CountUnpairedChars(QChar ch, const QString &text);

int CountChar(QChar ch, const QString &text);

// Every character replaced by ch; the length stays (password cells).
void FillTextWithChar(QString &text, QChar ch);

// To the OEM code page, with the resulting bytes taken back as characters of
// the ANSI code page (so writing the text as ANSI writes OEM bytes), and back.
void ConvertToOem(QString &text);
void ConvertFromOem(QString &text);

// First letter of each word upper case, the others lower case; words break
// at blank, apostrophe, comma, hyphen and full stop. "Mc" names and the
// roman numerals " I"/" II" at the end are capitalised as such.
QString ToMixedCase(const QString &text);

int CharPos(QChar ch, const QString &text);
// As CharPos; stores the position only when found.
int VarCharPos(QChar ch, const QString &text, int &position);
// Position of subText in text, returned and stored (0 when absent).
int VarPos(const QString &subText, const QString &text, int &position);
// Position of subText (given upper case) in the upper-cased text; positions
// index the original text.
int UpperCasePos(const QString &subText, const QString &text);
int WidePos(const QString &subText, const QString &text);

// The text before the first delimiter, which is removed from the text with
// the delimiter; when the delimiter is absent the token is empty and the
// text unchanged.
QString ExtractToken(QString &text, QChar delimiter);

QString ConcatStrings(const QStringList &strings);

int MaxOf(int a, int b);
int MinOf(int a, int b);

// Unchanged when minimum equals maximum; otherwise raised to a positive
// minimum, then lowered to a positive maximum when the value as passed is
// above it. A bound of 0 or less is no bound.
int ClampValue(int value, int minimum, int maximum);

// Whether the cell lies inside a cell range (Left, Top, Right, Bottom fields,
// bounds included).
template<typename CellRect>
bool IsCellInRect(const CellRect &cells, int col, int row)
{
    return col >= cells.Left && col <= cells.Right && row >= cells.Top && row <= cells.Bottom;
}

// "R<row>C<col>" in any letter case into coordinate (x = column, y = row).
// False, with the coordinate unchanged, for any other form.
bool ParseCellAddress(const QString &text, QPoint &coordinate);

// Whether the text contains "://" or "mailto:".
bool IsUrlText(const QString &text);

// Deletes up to and including the first "://", else the first "mailto:".
void StripUrlScheme(QString &text);

// When the upper-cased text contains prefix (given upper case): result = the
// text with "<" and ">" escaped and the URL that starts at the prefix wrapped
// in an anchor; answers true. Otherwise false and result is left alone.
bool MakeUrlLink(const QString &text, const QString &prefix, QString &result);

} // namespace grid
