/*
 * Implements the per-kind typing and paste rules of the grid's text editor as functions of their
 * arguments. TypedChar judges one key against a TEditCharState snapshot that the caller fills;
 * PastedText judges the whole text the editor would hold after a paste. The case kinds change the
 * character or text instead of refusing it.
 */
#include "grid/editing/EditCharRules.h"

#include "grid/markup/NumberText.h"
#include "grid/markup/TextUtils.h"

namespace grid {

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;

// Tab and Enter count as control keys here, so the numeric and float kinds accept them.
bool IsControlKey(QChar ch)
{
    const char16_t c = ch.unicode();
    return c == kBackspace || c == kTab || c == kEnter || c == kEscape;
}

bool IsAsciiDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

QString Selected(const TEditCharState &s) { return s.Text.mid(s.SelStart, s.SelLength); }

} // namespace

bool IsTextEditorKind(TEditorType kind)
{
    switch (kind) {
    case edNormal:
    case edNumeric:
    case edPositiveNumeric:
    case edFloat:
    case edCapital:
    case edMixedCase:
    case edPassword:
    case edLowerCase:
    case edUpperCase:
    case edValidChars:
    case edPositiveFloat: return true;
    default: return false;
    }
}

TCharVerdict TypedChar(TEditorType kind, const TEditCharState &s, QChar &ch)
{
    switch (kind) {
    case edNormal:
    case edPassword:
    case edMixedCase: return cvAccept;
    case edCapital:
    case edUpperCase:
        ch = ch.toUpper();
        return cvAccept;
    case edLowerCase:
        ch = ch.toLower();
        return cvAccept;
    case edNumeric:
        if (IsControlKey(ch) || IsAsciiDigit(ch))
            return cvAccept;
        // A minus only in front, and only one.
        if (ch == u'-' && s.SelStart == 0 && !s.Text.contains(u'-'))
            return cvAccept;
        return cvBeep;
    case edPositiveNumeric: return IsControlKey(ch) || IsAsciiDigit(ch) ? cvAccept : cvBeep;
    case edFloat:
    case edPositiveFloat: {
        if (IsControlKey(ch) || IsAsciiDigit(ch))
            return cvAccept;
        // With "," as thousand separator, typing "," is ignored silently rather than beeped.
        if (ch == s.ThousandSeparator)
            return cvIgnore;
        if (ch == s.DecimalSeparator) {
            // One separator, unless the selection replaces the one there.
            if (s.Text.contains(ch) && !Selected(s).contains(ch))
                return cvIgnore;
            return cvAccept;
        }
        // edPositiveFloat never takes this branch, so its "-" falls to the Ctrl rule below and is
        // ignored unless Ctrl is held.
        if (ch == u'-' && kind == edFloat) {
            const bool replacesMinus = Selected(s).contains(u'-');
            if (!replacesMinus && (s.SelStart != 0 || s.Text.contains(u'-')))
                return cvBeep;
            return cvAccept;
        }
        // Ctrl shortcuts (copy, paste...) keep working.
        return s.Ctrl ? cvAccept : cvIgnore;
    }
    case edValidChars:
        // Backspace and Enter always pass; Tab and Escape pass only when ValidChars lists them.
        if (ch.unicode() == kBackspace || ch.unicode() == kEnter)
            return cvAccept;
        return s.ValidChars.contains(ch) ? cvAccept : cvBeep;
    // Kinds outside the text editor's set get nothing typed.
    default: return cvIgnore;
    }
}

QString MixedCaseText(const QString &text) { return ToMixedCase(text); }

bool PastedText(TEditorType kind, const QString &newText, const QString &validChars, QString &accepted)
{
    // Accepted starts as NewText, so every kind that does not rewrite it returns it unchanged.
    accepted = newText;
    switch (kind) {
    case edNumeric:
    case edPositiveNumeric:
        // The positive kind refuses any "-": "-12" is refused for edPositiveNumeric but accepted
        // for edNumeric when it classifies as an integer.
        return ClassifyNumberText(newText) == nkInteger && (kind == edNumeric || !newText.contains(u'-'));
    case edFloat:
    case edPositiveFloat: {
        const quint8 k = ClassifyNumberText(newText);
        return (k == nkInteger || k == nkFloat) && (kind == edFloat || !newText.contains(u'-'));
    }
    case edMixedCase: accepted = ToMixedCase(newText); return true;
    case edLowerCase: accepted = newText.toLower(); return true;
    case edUpperCase: accepted = newText.toUpper(); return true;
    case edValidChars:
        // An empty paste passes this loop and is accepted.
        for (QChar c : newText)
            if (!validChars.contains(c))
                return false;
        return true;
    default: return true;
    }
}

} // namespace grid
