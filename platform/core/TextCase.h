#pragma once
// Letter case of texts whose character positions matter.
//
// These map every UTF-16 code unit to exactly one code unit, so a position
// found in the converted text indexes the original text (QString::toUpper
// may lengthen a text: "ß" becomes "SS"). Letters whose case partner needs
// another length keep their case. The mapping follows Unicode, not the
// process locale, so it is the same on every machine.

#include <QString>

namespace platform {

QString AnsiUpperCase(const QString &text);
QString AnsiLowerCase(const QString &text);

// Only 'a'..'z' and 'A'..'Z' change.
QString UpperCaseAscii(const QString &text);

} // namespace platform
