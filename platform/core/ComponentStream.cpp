/*
 * Writes the stored Qt properties of a QObject as text and reads such text back onto an existing
 * object. Writing walks the meta-object's properties in declaration order, descends into
 * properties that hold a QObject pointer as dotted paths ("Font.Size"), and ends each line with
 * CRLF inside an "object ... end" block. Reading first parses the whole text into path and value
 * pairs, then resolves each path through the same property list and converts the value to the
 * property's own type. Integer properties can be written and read as named constants through a
 * registry of converter pairs keyed by type name; a class links properties to a registered type
 * with Q_CLASSINFO, and a mutex guards the registry.
 */
#include "ComponentStream.h"

#include "platform/core/CodePage.h"

#include <QHash>
#include <QIODevice>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <cstring>
#include <limits>
#include <variant>
#include <vector>

namespace platform {

namespace {

// Either converter may be empty; both users test it before calling.
struct IntegerConsts {
    IdentToIntFunc identToInt;
    IntToIdentFunc intToIdent;
};

// Guards the registry only; findConsts hands out a copy, so the converters run outside the lock.
QMutex constsMutex;

QHash<QString, IntegerConsts> &constsRegistry()
{
    static QHash<QString, IntegerConsts> registry;
    return registry;
}

// Returns a copy of the entry, so a later registration under the same name cannot change
// converters already in use.
std::optional<IntegerConsts> findConsts(const QString &typeName)
{
    QMutexLocker lock(&constsMutex);
    const auto it = constsRegistry().constFind(typeName);
    if (it == constsRegistry().constEnd())
        return std::nullopt;
    return *it;
}

// Drops any namespace qualification: "platform::TBox" becomes "TBox".
QString shortClassName(const QMetaObject *meta)
{
    QString name = QString::fromLatin1(meta->className());
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    return colon >= 0 ? name.mid(colon + 2) : name;
}

// The registered constant type that a class assigns to one of its
// properties through Q_CLASSINFO, if any.
QString constTypeOf(const QMetaObject *meta, const char *propertyName)
{
    // Each class-info entry names a type and lists, separated by spaces, the properties that use
    // it, e.g. Q_CLASSINFO("TColor", "Color FontColor"). The first entry listing the property
    // wins; property names are matched with case, and an empty string means none.
    const QString property = QString::fromLatin1(propertyName);
    for (int i = 0; i < meta->classInfoCount(); ++i) {
        const QMetaClassInfo info = meta->classInfo(i);
        const QStringList properties =
            QString::fromLatin1(info.value()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (properties.contains(property))
            return QString::fromLatin1(info.name());
    }
    return {};
}

// A property whose type is a pointer to a QObject is treated as a group: its object's own
// properties are streamed under the group's path.
bool isGroup(const QMetaProperty &property)
{
    return property.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

// Bool is left out on purpose: it is written and read as True/False, never as a number.
// Enumerations are handled before this test is reached.
bool isIntegral(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isUnsigned(int typeId)
{
    return typeId == QMetaType::UInt || typeId == QMetaType::UShort || typeId == QMetaType::UChar ||
           typeId == QMetaType::ULong || typeId == QMetaType::ULongLong;
}

// The properties a class declares below QObject, in declaration order.
std::vector<QMetaProperty> streamedProperties(const QMetaObject *meta)
{
    // Starting at QObject's own property count skips objectName and any other QObject property.
    // Writing and reading both use this list, so a property that is not readable and stored can be
    // neither written nor set from text.
    std::vector<QMetaProperty> result;
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isReadable() && property.isStored())
            result.push_back(property);
    }
    return result;
}

// Names are matched without case, so "width" in a text sets Width.
std::optional<QMetaProperty> findProperty(const QMetaObject *meta, const QString &name)
{
    for (const QMetaProperty &property : streamedProperties(meta))
        if (name.compare(QLatin1String(property.name()), Qt::CaseInsensitive) == 0)
            return property;
    return std::nullopt;
}

// ---- writing ---------------------------------------------------------------

QString quoteString(const QString &value)
{
    // Printable ASCII except the quote goes inside quotes; every other UTF-16 unit becomes #code
    // between quoted runs. "It's" gives 'It'#39's', and "a<tab>b" gives 'a'#9'b'. The empty string
    // needs an explicit '' pair, because the loop would produce nothing.
    if (value.isEmpty())
        return QStringLiteral("''");
    QString result;
    bool inQuotes = false;
    for (const QChar ch : value) {
        const ushort code = ch.unicode();
        const bool plain = code >= 32 && code < 127 && ch != QLatin1Char('\'');
        if (plain) {
            if (!inQuotes) {
                result += QLatin1Char('\'');
                inQuotes = true;
            }
            result += ch;
        } else {
            if (inQuotes) {
                result += QLatin1Char('\'');
                inQuotes = false;
            }
            result += QLatin1Char('#') + QString::number(code);
        }
    }
    if (inQuotes)
        result += QLatin1Char('\'');
    return result;
}

// Uses a constant name only when the property is linked to a registered type whose converter names
// this value; otherwise the decimal number is written.
QString integerText(const QMetaObject *meta, const QMetaProperty &property, qint64 value)
{
    const QString constType = constTypeOf(meta, property.name());
    if (!constType.isEmpty())
        if (const auto consts = findConsts(constType); consts && consts->intToIdent)
            if (const auto ident = consts->intToIdent(value))
                return *ident;
    return QString::number(value);
}

// The value text of a leaf property, or nothing when it is not written.
std::optional<QString> valueText(const QObject &object, const QMetaProperty &property)
{
    // A flag set is written as its key names in brackets, with valueToKeys' '|' turned into ", ",
    // e.g. [akLeft, akTop]. A plain enumeration value without a key is written as its number.
    const QVariant value = property.read(&object);
    if (property.isEnumType()) {
        const QMetaEnum enumerator = property.enumerator();
        const int number = value.toInt();
        if (enumerator.isFlag())
            return QLatin1Char('[') + QString::fromLatin1(enumerator.valueToKeys(number)).replace(QLatin1Char('|'), QLatin1String(", ")) +
                   QLatin1Char(']');
        const char *key = enumerator.valueToKey(number);
        return key ? QString::fromLatin1(key) : QString::number(number);
    }
    const int typeId = property.metaType().id();
    if (typeId == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isIntegral(typeId)) {
        // Unsigned types are read through toULongLong, so a UInt of 4294967295 is written as
        // 4294967295, not -1.
        const qint64 number = isUnsigned(typeId) ? static_cast<qint64>(value.toULongLong()) : value.toLongLong();
        return integerText(object.metaObject(), property, number);
    }
    if (typeId == QMetaType::Float || typeId == QMetaType::Double) {
        const double number = value.toDouble();
        // A zero float is left out, so reading the text leaves the property at whatever value the
        // object already holds.
        if (number == 0.0)
            return std::nullopt;
        return QString::number(number, 'f', 18);
    }
    if (typeId == QMetaType::QString)
        return quoteString(value.toString());
    // Types without a branch above (other value types, lists) are not written at all.
    return std::nullopt;
}

// Recurses with the group's path and a dot as prefix; a group whose pointer is null writes no
// lines.
void writeProperties(const QObject &object, const QString &prefix, QString &out)
{
    for (const QMetaProperty &property : streamedProperties(object.metaObject())) {
        const QString path = prefix + QLatin1String(property.name());
        if (isGroup(property)) {
            const QObject *group = property.read(&object).value<QObject *>();
            if (group)
                writeProperties(*group, path + QLatin1Char('.'), out);
            continue;
        }
        if (const auto text = valueText(object, property))
            out += QLatin1String("  ") + path + QLatin1String(" = ") + *text + QLatin1String("\r\n");
    }
}

// ---- reading ---------------------------------------------------------------

struct Ident {
    // A bare identifier: an enumeration key, True/False or a registered constant name; which one
    // is decided only when the target property is known.
    QString name;
};
struct SetValue {
    // The names in a bracketed set, in text order, not yet checked against any enumeration.
    QStringList names;
};
using Value = std::variant<qint64, double, QString, Ident, SetValue>;

// One "Path = value" line, with the dotted path exactly as written.
struct PropertyLine {
    QString path;
    Value value;
};

// Reads one header line, then "path = value" lines until "end". The header's keyword must be
// object, inherited or inline, but its name and class are skipped and never checked against the
// target object.
class Parser {
public:
    explicit Parser(QString text) : m_text(std::move(text)) {}

    // "object Box: TBox" and "object TBox" are both accepted: the first identifier is the name
    // only when a colon follows.
    std::vector<PropertyLine> parse()
    {
        skipBlanks();
        const QString keyword = identifier();
        if (keyword.compare(QLatin1String("object"), Qt::CaseInsensitive) != 0 &&
            keyword.compare(QLatin1String("inherited"), Qt::CaseInsensitive) != 0 &&
            keyword.compare(QLatin1String("inline"), Qt::CaseInsensitive) != 0)
            error(QStringLiteral("'object' expected"));
        skipBlanks();
        identifier(); // class name, or the name when a colon follows
        skipBlanks();
        if (peek() == QLatin1Char(':')) {
            ++m_pos;
            skipBlanks();
            identifier();
            skipBlanks();
        }
        std::vector<PropertyLine> lines;
        for (;;) {
            skipBlanks();
            if (atEnd())
                error(QStringLiteral("'end' expected"));
            const QString path = dottedIdentifier();
            if (path.compare(QLatin1String("end"), Qt::CaseInsensitive) == 0)
                break;
            skipBlanks();
            if (peek() != QLatin1Char('='))
                error(QStringLiteral("'=' expected"));
            ++m_pos;
            // Only spaces and tabs are skipped here, so "Width =" with the value on the next line
            // fails with "Invalid property value".
            skipSpaces(); // a value starts on the line of its property
            lines.push_back({path, value()});
        }
        return lines;
    }

private:
    [[noreturn]] void error(const QString &what) const
    {
        // m_line counts only the line breaks that skipBlanks and the string continuation pass
        // over, starting from 1.
        throw EParserError(QStringLiteral("%1 on line %2").arg(what).arg(m_line));
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // The null QChar at the end matches none of the characters the callers test for, so they reach
    // their own error paths.
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }

    void skipBlanks()
    {
        while (!atEnd()) {
            const QChar ch = m_text.at(m_pos);
            if (ch == QLatin1Char('\n'))
                ++m_line;
            else if (!ch.isSpace())
                return;
            ++m_pos;
        }
    }

    void skipSpaces()
    {
        while (!atEnd() && (m_text.at(m_pos) == QLatin1Char(' ') || m_text.at(m_pos) == QLatin1Char('\t')))
            ++m_pos;
    }

    static bool identStart(QChar ch) { return ch.isLetter() || ch == QLatin1Char('_'); }
    static bool identPart(QChar ch) { return ch.isLetterOrNumber() || ch == QLatin1Char('_'); }

    // QChar::isLetter accepts non-ASCII letters, so identifiers are not limited to ASCII.
    QString identifier()
    {
        if (!identStart(peek()))
            error(QStringLiteral("Identifier expected"));
        const qsizetype start = m_pos;
        while (!atEnd() && identPart(m_text.at(m_pos)))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // No blanks are allowed around the dots: "Font . Size" stops after "Font" and then fails on
    // '=' expected.
    QString dottedIdentifier()
    {
        QString path = identifier();
        while (peek() == QLatin1Char('.')) {
            ++m_pos;
            path += QLatin1Char('.') + identifier();
        }
        return path;
    }

    Value value()
    {
        const QChar ch = peek();
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('#'))
            return string();
        if (ch == QLatin1Char('-') || ch == QLatin1Char('+') || ch == QLatin1Char('$') || ch.isDigit())
            return number();
        if (identStart(ch))
            return Ident{identifier()};
        if (ch == QLatin1Char('['))
            return set();
        error(QStringLiteral("Invalid property value"));
    }

    // A '$' after an optional sign reads hexadecimal: "-$10" gives -16, and "$" without digits
    // fails because the empty text does not convert.
    Value number()
    {
        const qsizetype start = m_pos;
        if (peek() == QLatin1Char('-') || peek() == QLatin1Char('+'))
            ++m_pos;
        if (peek() == QLatin1Char('$')) {
            ++m_pos;
            const qsizetype digits = m_pos;
            while (!atEnd() && isxdigit(m_text.at(m_pos).toLatin1()))
                ++m_pos;
            bool ok = false;
            const qint64 magnitude = m_text.mid(digits, m_pos - digits).toLongLong(&ok, 16);
            if (!ok)
                error(QStringLiteral("Number expected"));
            return m_text.at(start) == QLatin1Char('-') ? -magnitude : magnitude;
        }
        // Any '.' or exponent marks the token as real: "1.5" and "2e3" become doubles, and "12"
        // stays an integer.
        bool isFloat = false;
        while (!atEnd()) {
            const QChar c = m_text.at(m_pos);
            if (c.isDigit()) {
                ++m_pos;
            } else if (c == QLatin1Char('.') || c == QLatin1Char('e') || c == QLatin1Char('E')) {
                isFloat = true;
                ++m_pos;
                if ((c == QLatin1Char('e') || c == QLatin1Char('E')) &&
                    (peek() == QLatin1Char('-') || peek() == QLatin1Char('+')))
                    ++m_pos;
            } else {
                break;
            }
        }
        // A letter or underscore right after the digits, as in "12px", is refused instead of being
        // left for the next line.
        if (!atEnd() && identPart(m_text.at(m_pos)))
            error(QStringLiteral("Number expected"));
        const QString token = m_text.mid(start, m_pos - start);
        bool ok = false;
        // An integer too large for qint64, such as twenty nines, fails toLongLong and is kept as a
        // double instead.
        if (!isFloat) {
            const qint64 integer = token.toLongLong(&ok);
            if (ok)
                return integer;
        }
        const double real = token.toDouble(&ok);
        if (!ok)
            error(QStringLiteral("Number expected"));
        return real;
    }

    // Concatenates quoted runs and #codes with nothing between them: 'a'#13#10'b' gives a, CR, LF,
    // b. A doubled quote inside a run stands for one quote, and a run may not cross a line break.
    Value string()
    {
        QString result;
        for (;;) {
            const QChar ch = peek();
            if (ch == QLatin1Char('\'')) {
                ++m_pos;
                for (;;) {
                    if (atEnd() || peek() == QLatin1Char('\n') || peek() == QLatin1Char('\r'))
                        error(QStringLiteral("Unterminated string"));
                    const QChar c = m_text.at(m_pos++);
                    if (c == QLatin1Char('\'')) {
                        if (peek() == QLatin1Char('\'')) {
                            result += c;
                            ++m_pos;
                            continue;
                        }
                        break;
                    }
                    result += c;
                }
            } else if (ch == QLatin1Char('#')) {
                ++m_pos;
                const qsizetype start = m_pos;
                while (!atEnd() && m_text.at(m_pos).isDigit())
                    ++m_pos;
                bool ok = false;
                const uint code = m_text.mid(start, m_pos - start).toUInt(&ok);
                // A code must fit one UTF-16 unit; "#" without digits fails the conversion and is
                // reported the same way.
                if (!ok || code > 0xFFFF)
                    error(QStringLiteral("Invalid character code"));
                result += QChar(static_cast<char16_t>(code));
            } else {
                // A string may go on after a '+' on the next line.
                const qsizetype save = m_pos;
                const int saveLine = m_line;
                skipBlanks();
                if (peek() == QLatin1Char('+')) {
                    ++m_pos;
                    skipBlanks();
                    if (peek() != QLatin1Char('\'') && peek() != QLatin1Char('#'))
                        error(QStringLiteral("String expected"));
                    continue;
                }
                m_pos = save;
                m_line = saveLine;
                return result;
            }
        }
    }

    // Blanks, line breaks included, may surround the names and commas; "[]" gives an empty set.
    Value set()
    {
        ++m_pos;
        SetValue result;
        skipBlanks();
        if (peek() == QLatin1Char(']')) {
            ++m_pos;
            return result;
        }
        for (;;) {
            skipBlanks();
            result.names << identifier();
            skipBlanks();
            if (peek() == QLatin1Char(']')) {
                ++m_pos;
                return result;
            }
            if (peek() != QLatin1Char(','))
                error(QStringLiteral("',' expected"));
            ++m_pos;
        }
    }

    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

[[noreturn]] void invalidValue()
{
    throw EReadError(QStringLiteral("Invalid property value"));
}

[[noreturn]] void unknownProperty(const QString &path)
{
    throw EReadError(QStringLiteral("Property %1 does not exist").arg(path));
}

// Checks the value against the property's own width, so a UChar of 256 or an Int of 2147483648
// becomes "Invalid property value". Long and LongLong take any qint64; the remaining unsigned
// types (ULong, ULongLong) only require a value that is not negative.
bool inRange(int typeId, qint64 v)
{
    switch (typeId) {
    case QMetaType::Char:
    case QMetaType::SChar:
        return v >= std::numeric_limits<qint8>::min() && v <= std::numeric_limits<qint8>::max();
    case QMetaType::UChar:
        return v >= 0 && v <= std::numeric_limits<quint8>::max();
    case QMetaType::Short:
        return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
    case QMetaType::UShort:
        return v >= 0 && v <= std::numeric_limits<quint16>::max();
    case QMetaType::Int:
        return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    case QMetaType::UInt:
        return v >= 0 && v <= std::numeric_limits<quint32>::max();
    case QMetaType::Long:
    case QMetaType::LongLong:
        return true;
    default:
        return v >= 0;
    }
}

// A variant of the property's own type holding an integer (enumerations and
// integers alike, whatever their width).
QVariant integerVariant(const QMetaType &type, qint64 value)
{
    // Builds a default value of the property's exact type and copies the low bytes of the number
    // into it, so enumerations and integers of each width are set without a QVariant conversion:
    // 300 into a 2-byte type stores the quint16 300. A type whose size is not 1, 2, 4 or 8 is
    // refused.
    QVariant variant(type, nullptr);
    void *data = variant.data();
    switch (type.sizeOf()) {
    case 1: { const auto v = static_cast<quint8>(value); std::memcpy(data, &v, 1); break; }
    case 2: { const auto v = static_cast<quint16>(value); std::memcpy(data, &v, 2); break; }
    case 4: { const auto v = static_cast<quint32>(value); std::memcpy(data, &v, 4); break; }
    case 8: { const auto v = static_cast<quint64>(value); std::memcpy(data, &v, 8); break; }
    default: invalidValue();
    }
    return variant;
}

QVariant convertValue(const QObject &object, const QMetaProperty &property, const Value &value)
{
    const QMetaType type = property.metaType();
    const int typeId = type.id();
    if (property.isEnumType()) {
        const QMetaEnum enumerator = property.enumerator();
        auto keyValue = [&](const QString &name) -> std::optional<int> {
            for (int i = 0; i < enumerator.keyCount(); ++i)
                if (name.compare(QLatin1String(enumerator.key(i)), Qt::CaseInsensitive) == 0)
                    return enumerator.value(i);
            return std::nullopt;
        };
        // Each set name must be a key of the flag enumeration; their values are OR-ed, and an
        // empty set gives 0.
        if (enumerator.isFlag()) {
            const auto *set = std::get_if<SetValue>(&value);
            if (!set)
                invalidValue();
            int bits = 0;
            for (const QString &name : set->names) {
                const auto v = keyValue(name);
                if (!v)
                    invalidValue();
                bits |= *v;
            }
            return integerVariant(type, bits);
        }
        // A plain enumeration accepts only a key name; a number in the text is refused.
        const auto *ident = std::get_if<Ident>(&value);
        if (!ident)
            invalidValue();
        const auto v = keyValue(ident->name);
        if (!v)
            invalidValue();
        return integerVariant(type, *v);
    }
    if (typeId == QMetaType::Bool) {
        const auto *ident = std::get_if<Ident>(&value);
        if (ident && ident->name.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (ident && ident->name.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return QVariant(false);
        invalidValue();
    }
    // Accepts a literal integer or, for a property linked to a registered type, a constant name
    // converted through identToInt; both then pass the same range check.
    if (isIntegral(typeId)) {
        qint64 number = 0;
        if (const auto *integer = std::get_if<qint64>(&value)) {
            number = *integer;
        } else if (const auto *ident = std::get_if<Ident>(&value)) {
            const QString constType = constTypeOf(object.metaObject(), property.name());
            const auto consts = constType.isEmpty() ? std::nullopt : findConsts(constType);
            const auto v = consts && consts->identToInt ? consts->identToInt(ident->name) : std::nullopt;
            if (!v)
                invalidValue();
            number = *v;
        } else {
            invalidValue();
        }
        if (!inRange(typeId, number))
            invalidValue();
        return integerVariant(type, number);
    }
    // A float property takes an integer literal as well, converted to double, and narrows to float
    // only at the end.
    if (typeId == QMetaType::Float || typeId == QMetaType::Double) {
        double number = 0;
        if (const auto *integer = std::get_if<qint64>(&value))
            number = static_cast<double>(*integer);
        else if (const auto *real = std::get_if<double>(&value))
            number = *real;
        else
            invalidValue();
        return typeId == QMetaType::Float ? QVariant(static_cast<float>(number)) : QVariant(number);
    }
    // Only a string literal is accepted; an identifier or number is refused, not converted.
    if (typeId == QMetaType::QString) {
        if (const auto *text = std::get_if<QString>(&value))
            return QVariant(*text);
        invalidValue();
    }
    invalidValue();
}

void applyLine(QObject &root, const PropertyLine &line)
{
    // For "Font.Size" the loop walks the Font group, which must hold a non-null object, and the
    // last name is then the property set on that object.
    const QStringList names = line.path.split(QLatin1Char('.'));
    QObject *object = &root;
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        const auto property = findProperty(object->metaObject(), names.at(i));
        if (!property || !isGroup(*property))
            unknownProperty(line.path);
        object = property->read(object).value<QObject *>();
        if (!object)
            unknownProperty(line.path);
    }
    const auto property = findProperty(object->metaObject(), names.last());
    if (!property)
        unknownProperty(line.path);
    // A group cannot be assigned as a whole, and a read-only property is refused; a write that Qt
    // rejects is reported the same way.
    if (isGroup(*property) || !property->isWritable())
        invalidValue();
    if (!property->write(object, convertValue(*object, *property, line.value)))
        invalidValue();
}

} // namespace

void RegisterIntegerConsts(const QString &typeName, IdentToIntFunc identToInt, IntToIdentFunc intToIdent)
{
    QMutexLocker lock(&constsMutex);
    // insert replaces an earlier entry with the same type name, so the latest registration wins.
    constsRegistry().insert(typeName, IntegerConsts{std::move(identToInt), std::move(intToIdent)});
}

QByteArray ComponentToText(const QObject &component)
{
    // The object's name is written only when set, e.g. "object Box: TBox" followed by "  Width =
    // 300" and "end", each line ending in CRLF.
    QString out = QLatin1String("object ");
    if (!component.objectName().isEmpty())
        out += component.objectName() + QLatin1String(": ");
    out += shortClassName(component.metaObject()) + QLatin1String("\r\n");
    writeProperties(component, QString(), out);
    out += QLatin1String("end\r\n");
    return AnsiFromString(out); // plain ASCII: other characters are written as #codes
}

void SaveComponentToStream(const QObject &component, QIODevice &stream)
{
    const QByteArray text = ComponentToText(component);
    // A short write raises EInOutError with the device's own error text.
    if (stream.write(text) != text.size())
        throw EInOutError(QStringLiteral("Stream write error: %1").arg(stream.errorString()));
}

void LoadComponentFromText(QObject &component, const QByteArray &text)
{
    // The whole text is parsed before any property is touched, so a syntax error leaves the object
    // unchanged; a value error stops partway, keeping the lines already applied.
    const std::vector<PropertyLine> lines = Parser(StringFromAnsi(text)).parse();
    for (const PropertyLine &line : lines)
        applyLine(component, line);
}

void LoadComponentFromStream(QObject &component, QIODevice &stream)
{
    // Reads from the device's current position to its end.
    LoadComponentFromText(component, stream.readAll());
}

QString ComponentToCode(const QObject &component, const QString &name)
{
    return TextToCode(StringFromAnsi(ComponentToText(component)), name);
}

// Drops the first line (the header) and the last (end), trims each remaining line and turns " = "
// into " := ". With name "Box", "  Width = 300" becomes "Box.Width := 300;". Text of two lines or
// fewer gives an empty result.
QString TextToCode(const QString &text, const QString &name)
{
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break after the last line
    if (lines.size() <= 2)
        return {};
    QString result;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        QString line = lines.at(i).trimmed();
        line.replace(QLatin1String(" = "), QLatin1String(" := "));
        result += name + QLatin1Char('.') + line + QLatin1String(";\r\n");
    }
    return result;
}

} // namespace platform
