/*
 * Filters the characters typed into the edit-with-button editors by kind, and splits a text that
 * ends in a unit into number and unit. Both functions depend only on their arguments, except that
 * the float rule reads the separators from the platform's format settings on each call.
 */
#include "grid/editing/EditBtnRules.h"

#include "platform/core/FormatSettings.h"

namespace grid {

namespace {

bool IsNumericKind(TEditorType kind) { return kind == edNumericEditBtn || kind == edNumericUnitEditBtn; }
bool IsFloatKind(TEditorType kind) { return kind == edFloatEditBtn || kind == edFloatUnitEditBtn; }

} // namespace

TCharVerdict EditBtnCharVerdict(TEditorType kind, QChar ch, const QString &text, int selStart, int selLength,
                                bool ctrl)
{
    // Enter and Tab are dropped before the kind is looked at, so no kind types them.
    if (ch == QChar(13) || ch == QChar(9))
        return cvDrop;
    const bool digit = ch >= u'0' && ch <= u'9';
    const bool control = ch == QChar(8) || ch == QChar(27);
    if (kind == edEditBtn || kind == edMaskEditBtn || kind == edUnitEditBtn)
        return cvAccept;
    const QString selected = text.mid(selStart, selLength);
    if (IsNumericKind(kind)) {
        if (control || digit)
            return cvAccept;
        // The selection is not considered here: with text "-5" fully selected, typing "-" beeps
        // because the text holds a "-".
        if (ch == u'-')
            return !text.contains(u'-') && selStart == 0 ? cvAccept : cvBeep;
        return cvBeep;
    }
    if (IsFloatKind(kind)) {
        const platform::TFormatSettings fs = platform::FormatSettings();
        if (control || digit)
            return cvAccept;
        if (ch == fs.ThousandSeparator)
            return cvDrop;
        if (ch == fs.DecimalSeparator) {
            const QString outside = text.left(selStart) + text.mid(selStart + selLength);
            // Example with "." as decimal separator: text "1.5" with the "." selected gives
            // outside "15", so a new "." is accepted.
            return outside.contains(fs.DecimalSeparator) ? cvDrop : cvAccept;
        }
        if (ch == u'-')
            return (selStart != 0 || text.contains(u'-')) && !selected.contains(u'-') ? cvBeep : cvAccept;
        // Reached only for a "," or "." that is neither configured separator.
        if (ch == u',' || ch == u'.')
            return cvAccept;
        return ctrl ? cvAccept : cvBeep;
    }
    return cvDrop;
}

bool SplitUnit(const QString &text, const QStringList &units, QString &number, QString &unit)
{
    for (const QString &u : units) {
        if (u.isEmpty())
            continue;
        const qsizetype at = text.indexOf(u);
        // Example: "5 mm" with units "m" then "mm". "m" first occurs at 2, which does not end the
        // text; "mm" occurs at 2, which equals 4 minus 2, giving "5 " and "mm".
        if (at >= 0 && at == text.size() - u.size()) {
            number = text.left(at);
            unit = text.mid(at);
            return true;
        }
    }
    return false;
}

} // namespace grid
