#pragma once
// The toolkit's textual component-stream format, over Qt's property system.
//
// A component is written as
//
//     object TClassName            (or "object Name: TClassName")
//       Group.Sub.Property = value
//       ...
//     end
//
// with lines ending in CR LF and the text in 8 bits (Windows-1252 when read). The readable, stored
// properties that a QObject class declares (those of QObject itself are left
// out) are walked depth first in declaration order; a property whose value is
// a QObject pointer is a group: it is never written itself, its own
// properties are written under a dotted path. Value spellings:
//   integers in decimal (or the name of a registered constant, see below),
//   Booleans True/False, enumerations by their key, floating-point values in
//   fixed notation with 18 decimals and only when not 0, strings in single
//   quotes with apostrophes, control and non-ASCII characters written outside
//   the quotes as #code.
//
// Reading parses the whole text first (a text that cannot be parsed raises
// EParserError "<what> on line <n>" and changes nothing), then writes each
// property through its writer in the order of the lines. A path that names
// no property raises EReadError "Property <path> does not exist", a value of
// the wrong kind "Invalid property value"; properties written before the
// failing line keep their new values.
//
// Named integer constants (colour and cursor names): a class marks its
// integer properties of such a type with Q_CLASSINFO("<TypeName>",
// "<Property> <Property> ..."), and the type's names are registered once with
// RegisterIntegerConsts.

#include "platform/core/SysUtils.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;
class QObject;

namespace platform {

// A text in the component-stream format could not be parsed.
class EParserError : public EConvertError {
public:
    using EConvertError::EConvertError;
};

// A parsed text named a property that does not exist or gave a bad value.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// Name for a value (empty optional when the value has none) and value for a
// name (empty optional when the name is unknown; names compare without case).
using IntToIdentFunc = std::function<std::optional<QString>(qint64)>;
using IdentToIntFunc = std::function<std::optional<qint64>(const QString &)>;

// Registers (or replaces) the named constants of an integer type.
void RegisterIntegerConsts(const QString &typeName, IdentToIntFunc identToInt, IntToIdentFunc intToIdent);

// The component as text (8-bit, CR LF line ends).
QByteArray ComponentToText(const QObject &component);
void SaveComponentToStream(const QObject &component, QIODevice &stream);

void LoadComponentFromText(QObject &component, const QByteArray &text);
// Reads the rest of Stream.
void LoadComponentFromStream(QObject &component, QIODevice &stream);

// The component's property assignments as program lines:
// "<Name>.<path> := <value>;" each ending in CR LF; see TextToCode.
QString ComponentToCode(const QObject &component, const QString &name);

// The conversion behind ComponentToCode: drops the first and last line of
// Text, trims every other line, replaces each " = " with " := " and makes it
// Name + "." + line + ";". Two lines or fewer give the empty string.
QString TextToCode(const QString &text, const QString &name);

} // namespace platform
