#pragma once
// Text operations on markup that the grid uses when it saves, exports,
// searches, filters, highlights and edits cells: plain text, highlighting of
// search hits without touching tags, HTML entities, and the CONTROL tags that
// put edit boxes, check boxes, radio buttons, combo boxes and buttons into
// cells. All are pure functions except SetMarkupControlValue, which rewrites
// its text argument.

#include <QString>

namespace grid {

// "<BR>" and "<HR>" (any letter case) become CRLF, then every "<" and what
// follows up to and including the next ">" is removed. A "<" with no ">"
// after it is kept with the rest of the text. Entities stay as they are.
QString MarkupToPlainText(const QString &text);

// Removes tags from the front while the first "<" comes before the first
// ">"; from then on the rest is kept as it is.
QString StripMarkupTags(const QString &text);

// The 1-based position in the markup text just after its (n-1)-th visible
// character (1 for n = 1), so tags standing before the n-th visible
// character lie at or after it; the text's length + 1 for n one past the last
// visible character; 0 for n beyond that or below 1.
int VisibleToRawIndex(const QString &text, int n);

// Skips the first `skip` characters of the visible text and looks for search
// there (after upper-casing both unless caseSensitive); answers skip + its
// 1-based position there, also stored in position; 0 when absent.
int FindVisibleText(const QString &search, const QString &visibleText, int skip, bool caseSensitive, int &position);

// Wraps every occurrence of search in the visible text in "<tag>" and
// "</tag>", leaving the tags of the text in place. A hit directly after the
// previous one is not wrapped.
QString HiLightMarkup(const QString &text, const QString &search, const QString &tagName, bool caseSensitive);

// Removes every opening and closing tag of tagName (any letter case), then
// turns "&lt;" into "<" and "&gt;" into ">".
QString UnHiLightMarkup(const QString &text, const QString &tagName);

// "&lt;", "&gt;", "&amp;", "&quot;" (and with allEntities the named
// entities of the table) into their characters, in one left-to-right pass,
// so "&amp;quot;" becomes "&quot;". Entities match exactly (letter case too).
QString DecodeHTMLEntities(const QString &text, bool allEntities);

// The reverse, in one pass: "&", the double quote, "<", ">" (and with
// allEntities the table's characters) into entities.
// DecodeHTMLEntities(EncodeHTMLEntities(s, a), a) == s for every s.
QString EncodeHTMLEntities(const QString &text, bool allEntities);

// Every blank becomes "&nbsp;".
QString SpacesToNbsp(const QString &text);

// Whether the text contains "<CONTROL" in any letter case.
bool HasMarkupControl(const QString &text);

// The attributes of one CONTROL tag; a missing attribute is empty.
struct TMarkupControl {
    QString Type;   // upper case
    QString ID;
    QString Value;  // entities decoded
    QString Width;
    QString Height;
    QString Prop;   // entities decoded
    QString MaxLen;
};

// Reads the text of a CONTROL tag (what follows "<CONTROL " up to its ">").
// Attributes are NAME="value" pairs (names in any letter case, the first
// occurrence winning); only pairs outside double quotes count, so a value
// can never pass for another attribute. An unquoted value runs to the next
// blank or ">".
TMarkupControl ParseControlTag(const QString &tagText);

// The VALUE of the first CONTROL tag whose ID equals id exactly; false (and
// value untouched) when there is none.
bool GetMarkupControlValue(const QString &text, const QString &id, QString &value);

// The PROP of that tag; empty when none.
QString GetMarkupControlProp(const QString &text, const QString &id);

// The MAXLEN of that tag read as a number; 0 when there is no such tag or no MAXLEN.
int GetMarkupControlMaxLen(const QString &text, const QString &id);

// The ID of the first CONTROL tag after the one with id (from the start when
// id is empty) whose TYPE is none of BUTTON, CHECK and RADIO; empty when none.
QString GetNextMarkupEditControl(const QString &text, const QString &id);

// Every CONTROL tag of TYPE RADIO gets VALUE "FALSE".
QString UncheckMarkupRadios(const QString &text);

// Rewrites the first CONTROL tag whose ID equals id exactly with the new
// value (entities encoded) and its ID, WIDTH, HEIGHT, TYPE, PROP and MAXLEN;
// false, text unchanged, when no tag has that ID.
bool SetMarkupControlValue(QString &text, const QString &id, const QString &value);

// As many "*" as the text has characters.
QString PasswordMask(const QString &text);

} // namespace grid
