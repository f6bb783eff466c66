#pragma once
// How the markup engine reads a text: the preparation of a whole text, the
// entities of a text run, the recognition of one tag by its key letters, and
// the reading of attribute values. The layout and drawing of what the tags
// ask for belong to the renderer.
//
// The language is not HTML: a tag runs from "<" to the first ">" after it
// and is told by one or two letters, attributes are found by searching the
// tag's text, nothing nests.

#include "ColorMath.h"

#include <QString>

namespace grid {

// The whole text, before layout: the entities "&amp;" (as "&&", which the
// ampersand prefix rule shows as one "&"), "&quot;", "&sect;", "&permil;",
// "&reg;", "&copy;", "&para;", "&trade;" and "&euro;" in any ASCII letter
// case, in one left-to-right pass; then the "<#" literal rule; then CR as
// "<BR>" with LF dropped.
QString PrepareMarkupText(const QString &text);

// One visible text run, just before it is measured or drawn: "&nbsp;",
// "&lt;" and "&gt;" (lower case as written) become " ", "<" and ">".
QString DecodeMarkupRunEntities(const QString &run);

enum class TMarkupTagKind {
    Unknown,        // consumed without effect
    Bold,           // B;  closing: "</B>" exactly
    BlinkOrBody,    // closing only: any other closing tag with key letter B
    LineBreak,      // BR
    Blink,          // BLINK
    Body,           // BODY
    Anchor,         // A
    Control,        // CONTROL
    ErrorMark,      // E
    Font,           // FONT
    Highlight,      // HI; closing: any closing tag with key letter H
    HorizontalRule, // HR
    Italic,         // I
    Indent,         // IND
    Image,          // IMG
    ListItem,       // LI; closing: any with key letter L (a line break)
    Paragraph,      // P
    Rotate,         // R
    StrikeOut,      // S
    Shadow,         // SHAD
    Subscript,      // SUB; closing: "</SU..." ends subscript and superscript
    Superscript,    // SUP
    Underline,      // U; closing: any with key letter U (see ExactUnderline)
    List,           // UL
    Hidden,         // Z
};

struct TMarkupTag {
    TMarkupTagKind Kind = TMarkupTagKind::Unknown;
    bool Closing = false;
    // Closing tag "</U>" of exactly four characters: always underline off
    // (another closing U ends underline only at list level 0).
    bool ExactUnderline = false;
    // The tag's text from just after its key letter up to its ">" (not
    // included): where attributes are looked for.
    QString Text;
    // Characters the tag takes from the text, its ">" included.
    qsizetype Length = 0;
    // No ">" follows (or at most one character follows the "<"): the rest of
    // the text is dropped.
    bool DropsRest = false;
};

// Reads the tag that starts with the "<" at index `at` of text.
TMarkupTag ReadMarkupTag(const QString &text, qsizetype at);

// The value of attribute `name` (upper case, as " COLOR" or "SRC") in a
// tag's text: the text between the first two double quotes after the first
// occurrence of the name in the upper-cased tag text; upper-cased unless
// keepCase. False when the name does not occur (an empty value is found).
bool MarkupTagAttribute(const QString &tagText, const QString &name, bool keepCase, QString &value);

// Largest font size markup can ask for, in points.
constexpr int kMaxMarkupFontSize = 400;

// FONT SIZE: the number after the first "=" after "SIZE" (after a double
// quote when one follows); 1..5 stand for 8, 10, 12, 14, 16 points, any other
// number for that many points, at most kMaxMarkupFontSize. False when the tag
// has no SIZE or the size is 0 or less (the size is then left alone).
bool MarkupFontSize(const QString &tagText, int &points);

// A FONT, P or BODY colour value: "#RRGGBB" through HexToColor, anything
// else lower-cased and looked up by ColorNameToColor (unknown names: black).
TColorValue MarkupColorValue(const QString &value);

// BODY BGCOLOR: HexToColor from a "#" anywhere, else the name lookup when the
// value contains "CL"; false for any other value.
bool MarkupBodyColorValue(const QString &value, TColorValue &color);

} // namespace grid
