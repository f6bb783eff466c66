#pragma once
// Edit masks in the toolkit's notation, translated into Qt's input masks in
// this one place, for every masked edit of the program.
//
// The toolkit's mask is "mask[;save literals[;blank]]": the save flag is
// "0" (the value leaves the literals out) or anything else (keeps them,
// also when the field is missing); the blank is the character shown in an
// empty position ('_' by default). Mask characters:
//   L letter required      l letter optional
//   A letter or digit req. a letter or digit optional
//   C any character req.   c any character optional
//   0 digit required       9 digit optional       (Qt's 9 and 0 reversed)
//   # digit or sign optional
//   > upper case from here, < lower case, <> no case change
//   \x the literal x; : and / the time and date separators of the user's
//   settings; _ a space; ! (blanks at the start) is accepted and ignored;
//   every other character stands for itself.
// A mask with no mask characters at all is no mask.
//
// QtCore only.

#include <QChar>
#include <QString>

namespace platform {

struct TEditMaskInfo {
    // For QLineEdit::setInputMask; empty for no mask.
    QString QtMask;
    bool SaveLiterals = true;
    QChar Blank = u'_';
    // One entry per position of the shown text: true where the user types,
    // false for a literal.
    QString Editable; // 'e' or 'l' per position
    bool IsMask() const { return !QtMask.isEmpty(); }
};

TEditMaskInfo TranslateEditMask(const QString &mask);

// The value of a masked edit from the text it shows (blanks in the empty
// positions): every empty position reads as a space, and literals are kept
// only when the mask saves them. Without a mask the text as it is.
QString MaskedValue(const TEditMaskInfo &mask, const QString &shownText);

} // namespace platform
