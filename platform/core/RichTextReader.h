#pragma once
// The rich text (RTF) reader of our own, QtCore only: it turns RTF bytes into
// paragraphs of formatted runs with their font and colour tables, and gives
// the plain text of a document. platform/graphics/RichText.h builds a
// QTextDocument from what it reads, and writes documents back.
//
// What is understood: groups; the font and colour tables; \f \fs \b \i \ul
// (\ulnone) \strike \cf \highlight; \par, \pard and the alignments \ql \qc
// \qr \qj; \plain; the vertical offsets \up and \dn (and \super, \sub,
// \nosupersub, which word processors write for the same thing); \uN with
// its \ucN fallback; \'hh in Windows-1252; \tab, \line and the symbols
// \~ \_ \- \\ \{ \}. Unknown control words are ignored, groups starting with
// \* and the known destinations that hold no document text (style sheet,
// document info, pictures, headers, footers...) are skipped.
//
// Reading either takes the whole input or fails with a message: the input
// must start with "{\rtf", groups nest at most kMaxRichTextDepth deep, every
// escape, parameter and \bin block must lie within the bytes given, and the
// outer group must be closed (bytes after it are ignored, as writers often
// end files with a line break or a zero byte).

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The vertical offset of characters, in twips, that the rich editor's
// superscript and subscript set (2 points up or down).
inline constexpr int kRichTextSuperscriptOffset = 40;
inline constexpr int kRichTextSubscriptOffset = -40;

// Deeper nesting than this is refused as unreadable (no writer goes near it).
inline constexpr int kMaxRichTextDepth = 200;

enum class TRichAlign : std::uint8_t { Left, Center, Right, Justify };

struct TRichCharState
{
    int Font = -1;      // index into the font table, -1 the default font
    int HalfPoints = 0; // 0: size not given
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    int Color = 0;     // colour table index, 0 automatic
    int Highlight = 0; // colour table index, 0 none
    int Offset = 0;    // twips, positive up
    bool operator==(const TRichCharState &) const = default;
};

struct TRichRun
{
    QString Text; // a \line is U+2028
    TRichCharState Format;
};

struct TRichParagraph
{
    TRichAlign Align = TRichAlign::Left;
    std::vector<TRichRun> Runs;
};

struct TRichColor
{
    bool Automatic = true; // an entry with no components: the default colour
    int Red = 0, Green = 0, Blue = 0;
};

// A document as read: at least one paragraph (the text after the last \par
// is one, empty or not).
struct TRichTextContent
{
    std::vector<TRichParagraph> Paragraphs;
    QHash<int, QString> Fonts;
    std::vector<TRichColor> Colors;
    int DefaultFont = -1; // \deff, -1 none
};

// Reads RTF bytes. Answers true when the whole input was read; otherwise
// false with the reason in *error when given, and content unchanged.
bool ParseRichText(const QByteArray &rtf, TRichTextContent &content, QString *error = nullptr);

// The text of an RTF document: paragraphs separated by CR (a \line too),
// trailing paragraph marks dropped. Nothing when the input is unreadable.
std::optional<QString> RichTextPlainText(const QByteArray &rtf);

// A grid cell keeps rich text as one character per byte. These convert
// between that cell text and the bytes (the low 8 bits of each unit).
QByteArray RichTextBytesFromCell(const QString &cellText);
QString RichTextCellFromBytes(const QByteArray &rtf);

} // namespace platform
