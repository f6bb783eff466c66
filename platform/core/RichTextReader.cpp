#include "platform/core/RichTextReader.h"

#include "platform/core/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace platform {

namespace {

// Stands for \line inside a run; RichTextPlainText turns it into '\r'.
constexpr char16_t kLineSeparator = 0x2028;

// Windows-1252 byte to character, made once.
QChar AnsiChar(unsigned char byte)
{
    // All 256 byte values are converted through StringFromAnsi once, so each later lookup is an
    // index into this table.
    static const QString table = [] {
        QByteArray all(256, 0);
        for (int k = 0; k < 256; ++k)
            all[k] = char(k);
        return StringFromAnsi(all);
    }();
    return table.at(byte);
}

enum class TDestination : std::uint8_t { Text, FontTable, ColorTable, Skip };

struct TGroupState
{
    TRichCharState Char;
    TRichAlign Align = TRichAlign::Left;
    TDestination Destination = TDestination::Text;
    int FallbackLength = 1; // \uc
};

// Destinations that carry no text of the document.
bool IsSkippedDestination(const QByteArray &word)
{
    // Compared by exact word, so the text of an unlisted destination is kept unless \* marks it.
    static const char *const names[] = {
        "stylesheet", "info",      "pict",      "header",      "headerl",           "headerr", "headerf",
        "footer",     "footerl",   "footerr",   "footerf",     "footnote",          "object",  "listtable",
        "listoverridetable",       "rsidtbl",   "generator",   "themedata",         "colorschememapping",
        "latentstyles",            "datastore", "xmlnstbl",    "filetbl",           "revtbl",  "nonshppict",
        "shp",        "private",   "userprops", "fldinst",     "bkmkstart",         "bkmkend", "template"};
    for (const char *name : names)
        if (word == name)
            return true;
    return false;
}

// Parses the whole input into paragraphs and tables; the caller takes them
// only when the parse succeeded.
class TReader
{
public:
    explicit TReader(const QByteArray &rtf) : m_in(rtf) {}

    bool Parse(QString &error);
    std::vector<TRichParagraph> Paragraphs;
    QHash<int, QString> Fonts;
    std::vector<TRichColor> Colors;
    int DefaultFont = -1;

private:
    bool Fail(QString &error, const QString &message)
    {
        error = message;
        return false;
    }
    TGroupState &State() { return m_stack.back(); }
    void PutChar(QChar c);
    void EndParagraph();
    void SetAlign(TRichAlign align);
    void ControlWord(const QByteArray &word, bool hasParam, int param);
    void ConsumeFallback() { if (m_skip > 0) --m_skip; }

    // Holds a reference, so the input array must outlive the reader.
    const QByteArray &m_in;
    std::vector<TGroupState> m_stack;
    QString m_fontName;
    // Font number of the font-table entry being read; -1 until a \f word inside the table.
    int m_fontIndex = -1;
    TRichColor m_color;
    // Set by any \red, \green or \blue since the last ';'; an entry with none of them is marked
    // Automatic.
    bool m_colorGiven = false;
    int m_skip = 0; // fallback characters of a \uN still to drop
    // True right after '{' until the next token, so in text a \* is honoured only as the first
    // token of a group.
    bool m_groupStart = false;
};

void TReader::PutChar(QChar c)
{
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    TGroupState &s = State();
    const char16_t u = c.unicode();
    // Characters a document holds as structure, not text: control codes
    // (a tab aside), object anchors and Qt's own frame and block marks.
    if ((u < 0x20 && u != u'\t') || u == QChar::ObjectReplacementCharacter || u == 0xFDD0 || u == 0xFDD1)
        return;
    if (u == QChar::ParagraphSeparator) {
        EndParagraph();
        return;
    }
    switch (s.Destination) {
    case TDestination::Skip:
        return;
    case TDestination::FontTable:
        if (u == u'\t') {
            // A name keeps no tab: it is written back as text.
        } else if (c == u';') {
            // The first entry for a font number wins; later duplicates are ignored.
            if (m_fontIndex >= 0 && !Fonts.contains(m_fontIndex))
                Fonts.insert(m_fontIndex, m_fontName.trimmed());
            m_fontName.clear();
        } else {
            m_fontName.append(c);
        }
        return;
    case TDestination::ColorTable:
        if (c == u';') {
            // A bare ';' with no colour words gives an automatic entry.
            m_color.Automatic = !m_colorGiven;
            Colors.push_back(m_color);
            m_color = TRichColor();
            m_colorGiven = false;
        }
        return;
    case TDestination::Text:
        break;
    }
    if (Paragraphs.empty())
        Paragraphs.emplace_back();
    TRichParagraph &p = Paragraphs.back();
    // A new run starts only when the format differs from the last run's, so consecutive characters
    // of equal format share one run.
    if (p.Runs.empty() || !(p.Runs.back().Format == s.Char))
        p.Runs.push_back(TRichRun{QString(), s.Char});
    p.Runs.back().Text.append(c);
}

void TReader::EndParagraph()
{
    // Paragraph marks inside tables or skipped groups end nothing.
    if (State().Destination != TDestination::Text)
        return;
    if (Paragraphs.empty())
        Paragraphs.emplace_back();
    // A paragraph takes the alignment in force at its mark, and the next one
    // starts with it.
    Paragraphs.back().Align = State().Align;
    Paragraphs.emplace_back();
    Paragraphs.back().Align = State().Align;
}

void TReader::SetAlign(TRichAlign align)
{
    State().Align = align;
    if (State().Destination != TDestination::Text)
        return;
    if (Paragraphs.empty())
        Paragraphs.emplace_back();
    // Alignment also applies to the paragraph already under way, so \qc after some text still
    // centres it.
    Paragraphs.back().Align = align;
}

void TReader::ControlWord(const QByteArray &w, bool hasParam, int param)
{
    TGroupState &s = State();
    // A toggle with no parameter, or a nonzero one, turns on: \b and \b1 set bold, \b0 clears it.
    const bool on = !hasParam || param != 0;
    if (w == "fonttbl") {
        s.Destination = TDestination::FontTable;
        return;
    }
    if (w == "colortbl") {
        s.Destination = TDestination::ColorTable;
        return;
    }
    if (IsSkippedDestination(w)) {
        s.Destination = TDestination::Skip;
        return;
    }
    // Inside the font table only \f matters: it starts a new entry and drops any name collected so
    // far.
    if (s.Destination == TDestination::FontTable) {
        if (w == "f" && hasParam) {
            m_fontIndex = param;
            m_fontName.clear();
        }
        // Family, pitch and charset words carry nothing the document uses.
        return;
    }
    if (s.Destination == TDestination::ColorTable) {
        // Colour components are clamped, e.g. \red300 stores 255.
        const int v = std::clamp(param, 0, 255);
        if (w == "red") {
            m_color.Red = v;
            m_colorGiven = true;
        } else if (w == "green") {
            m_color.Green = v;
            m_colorGiven = true;
        } else if (w == "blue") {
            m_color.Blue = v;
            m_colorGiven = true;
        }
        return;
    }
    if (s.Destination == TDestination::Skip)
        return;

    if (w == "u" && hasParam) {
        // A negative parameter is the unit above 32767, as writers keep it
        // within a signed 16-bit number.
        const int unit = param < 0 ? param + 65536 : param;
        if (unit >= 0 && unit <= 0xFFFF) {
            const int fallback = s.FallbackLength;
            m_skip = 0;
            PutChar(QChar(char16_t(unit)));
            m_skip = fallback;
        }
        return;
    }
    // Any other control word uses up one pending fallback character, so a fallback written as a
    // control word is dropped too.
    ConsumeFallback();
    if (w == "uc") {
        s.FallbackLength = std::clamp(param, 0, 16);
    } else if (w == "deff" && hasParam) {
        DefaultFont = param;
    } else if (w == "par") {
        EndParagraph();
    } else if (w == "line") {
        PutChar(QChar(kLineSeparator));
    } else if (w == "tab") {
        PutChar(QChar(u'\t'));
    } else if (w == "pard") {
        SetAlign(TRichAlign::Left);
    } else if (w == "ql") {
        SetAlign(TRichAlign::Left);
    } else if (w == "qc") {
        SetAlign(TRichAlign::Center);
    } else if (w == "qr") {
        SetAlign(TRichAlign::Right);
    } else if (w == "qj") {
        SetAlign(TRichAlign::Justify);
    } else if (w == "plain") {
        s.Char = TRichCharState();
    } else if (w == "f") {
        // A bare \f resets to -1, no font.
        s.Char.Font = hasParam ? param : -1;
    } else if (w == "fs") {
        // E.g. \fs24 is 24 half points (12 pt); a bare \fs gives 0.
        s.Char.HalfPoints = hasParam ? std::clamp(param, 0, 3276) : 0;
    } else if (w == "b") {
        s.Char.Bold = on;
    } else if (w == "i") {
        s.Char.Italic = on;
    } else if (w == "ul") {
        s.Char.Underline = on;
    } else if (w == "ulnone") {
        s.Char.Underline = false;
    } else if (w == "strike") {
        s.Char.Strike = on;
    } else if (w == "cf") {
        s.Char.Color = std::max(0, param);
    } else if (w == "highlight") {
        s.Char.Highlight = std::max(0, param);
    } else if (w == "up") {
        // Half points; the editor keeps twips.
        s.Char.Offset = std::clamp(hasParam ? param : 6, -3276, 3276) * 10;
    } else if (w == "dn") {
        s.Char.Offset = -std::clamp(hasParam ? param : 6, -3276, 3276) * 10;
    } else if (w == "super") {
        s.Char.Offset = kRichTextSuperscriptOffset;
    } else if (w == "sub") {
        s.Char.Offset = kRichTextSubscriptOffset;
    } else if (w == "nosupersub") {
        s.Char.Offset = 0;
    }
}

bool TReader::Parse(QString &error)
{
    const qsizetype n = m_in.size();
    if (!m_in.startsWith("{\\rtf"))
        return Fail(error, QStringLiteral("The data is no rich text: it does not start with {\\rtf."));
    qsizetype i = 0;
    bool closed = false;
    while (i < n && !closed) {
        const char c = m_in.at(i);
        if (c == '{') {
            // Depth is checked before pushing, so deeply nested input fails instead of growing the
            // state stack.
            if (int(m_stack.size()) >= kMaxRichTextDepth)
                return Fail(error, QStringLiteral("The rich text nests groups deeper than %1 levels at byte %2.")
                                       .arg(kMaxRichTextDepth)
                                       .arg(i));
            // The outermost group starts from the default state; inner groups inherit the
            // enclosing one.
            m_stack.push_back(m_stack.empty() ? TGroupState() : m_stack.back());
            m_skip = 0;
            m_groupStart = true;
            ++i;
            continue;
        }
        if (c == '}') {
            // A font table entry without its closing ";" still names its font.
            if (State().Destination == TDestination::FontTable && m_fontIndex >= 0 && !m_fontName.trimmed().isEmpty()
                && !Fonts.contains(m_fontIndex)) {
                Fonts.insert(m_fontIndex, m_fontName.trimmed());
                m_fontName.clear();
            }
            m_stack.pop_back();
            m_skip = 0;
            ++i;
            // The loop stops as soon as the outer group closes, so the stack is never popped or
            // read while empty.
            if (m_stack.empty())
                closed = true;
            continue;
        }
        if (c == '\r' || c == '\n' || c == 0) {
            ++i;
            continue;
        }
        // Plain bytes are read as Windows-1252; control bytes other than tab are dropped.
        if (c != '\\') {
            m_groupStart = false;
            if (c == '\t')
                PutChar(QChar(u'\t'));
            else if (static_cast<unsigned char>(c) >= 0x20)
                PutChar(AnsiChar(static_cast<unsigned char>(c)));
            ++i;
            continue;
        }
        // A backslash: control symbol or control word.
        if (i + 1 >= n)
            return Fail(error, QStringLiteral("The rich text ends with a lone backslash."));
        const char e = m_in.at(i + 1);
        const bool atGroupStart = m_groupStart;
        m_groupStart = false;
        if (e == '\\' || e == '{' || e == '}') {
            PutChar(QChar::fromLatin1(e));
            i += 2;
            continue;
        }
        if (e == '\'') {
            if (i + 3 >= n)
                return Fail(error, QStringLiteral("The rich text ends inside a \\' escape at byte %1.").arg(i));
            bool ok = false;
            // Each of the two bytes must itself be a hex digit; the toInt result alone is not
            // relied on for that.
            const int code = m_in.mid(i + 2, 2).toInt(&ok, 16);
            if (!ok || !std::isxdigit(static_cast<unsigned char>(m_in.at(i + 2)))
                || !std::isxdigit(static_cast<unsigned char>(m_in.at(i + 3))))
                return Fail(error, QStringLiteral("The \\' escape at byte %1 has no two hex digits.").arg(i));
            PutChar(AnsiChar(static_cast<unsigned char>(code)));
            i += 4;
            continue;
        }
        if (e == '*') {
            // \* skips the group only as its first token or where text is already not being
            // collected; elsewhere it is ignored.
            if (atGroupStart || State().Destination != TDestination::Text)
                State().Destination = TDestination::Skip;
            i += 2;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(e))) {
            // \~ gives a no-break space and \_ a non-breaking hyphen; an escaped line break ends
            // the paragraph.
            if (e == '~')
                PutChar(QChar(0xA0));
            else if (e == '_')
                PutChar(QChar(0x2011));
            else if (e == '\r' || e == '\n')
                EndParagraph();
            else
                ConsumeFallback(); // \- and unknown symbols show nothing
            i += 2;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && std::isalpha(static_cast<unsigned char>(m_in.at(j))))
            ++j;
        const QByteArray word = m_in.mid(i + 1, j - (i + 1));
        bool negative = false;
        bool hasParam = false;
        long long value = 0;
        // A '-' is part of the parameter only when a digit follows it.
        if (j < n && m_in.at(j) == '-' && j + 1 < n && std::isdigit(static_cast<unsigned char>(m_in.at(j + 1)))) {
            negative = true;
            ++j;
        }
        while (j < n && std::isdigit(static_cast<unsigned char>(m_in.at(j)))) {
            hasParam = true;
            // Saturates: no parameter the reader acts on comes near this.
            value = std::min<long long>(value * 10 + (m_in.at(j) - '0'), 1LL << 31);
            ++j;
        }
        // One space after a control word is its delimiter and is consumed, not text.
        if (j < n && m_in.at(j) == ' ')
            ++j;
        const int param = int(std::clamp<long long>(negative ? -value : value, -(1LL << 31), (1LL << 31) - 1));
        if (word == "bin") {
            // Raw bytes follow, braces and backslashes among them.
            if (param < 0 || param > n - j)
                return Fail(error, QStringLiteral("The \\bin block at byte %1 runs past the end of the data.").arg(i));
            j += param;
            i = j;
            continue;
        }
        ControlWord(word, hasParam, param);
        i = j;
    }
    // Data that ends before the outer '}' fails, so truncated documents are rejected.
    if (!closed)
        return Fail(error, QStringLiteral("The rich text ends inside a group."));
    if (Paragraphs.empty())
        Paragraphs.emplace_back();
    return true;
}

} // namespace

bool ParseRichText(const QByteArray &rtf, TRichTextContent &content, QString *error)
{
    TReader reader(rtf);
    QString message;
    if (!reader.Parse(message)) {
        if (error)
            *error = message;
        return false;
    }
    // Content is replaced only on success; on failure it keeps what it held.
    content.Paragraphs = std::move(reader.Paragraphs);
    content.Fonts = std::move(reader.Fonts);
    content.Colors = std::move(reader.Colors);
    content.DefaultFont = reader.DefaultFont;
    return true;
}

std::optional<QString> RichTextPlainText(const QByteArray &rtf)
{
    TReader reader(rtf);
    QString message;
    if (!reader.Parse(message))
        return std::nullopt;
    QString out;
    bool first = true;
    for (const TRichParagraph &p : reader.Paragraphs) {
        // Paragraphs are joined by '\r', e.g. paragraphs "a" and "b" give "a\rb".
        if (!first)
            out += u'\r';
        first = false;
        for (const TRichRun &run : p.Runs)
            out += run.Text;
    }
    out.replace(QChar(kLineSeparator), QChar(u'\r'));
    // The last paragraph mark ends the text, it adds no empty line.
    while (out.endsWith(u'\r'))
        out.chop(1);
    return out;
}

QByteArray RichTextBytesFromCell(const QString &cellText)
{
    QByteArray bytes;
    // Keeps only the low byte of each character, the inverse of RichTextCellFromBytes, so bytes
    // stored as Latin-1 text come back unchanged.
    bytes.resize(cellText.size());
    for (qsizetype i = 0; i < cellText.size(); ++i)
        bytes[i] = char(cellText.at(i).unicode() & 0xFF);
    return bytes;
}

// Latin-1 maps each byte to the character of the same code, so any byte string survives the round
// trip.
QString RichTextCellFromBytes(const QByteArray &rtf) { return QString::fromLatin1(rtf); }

} // namespace platform
