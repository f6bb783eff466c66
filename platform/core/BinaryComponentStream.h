#pragma once
// The toolkit's binary component-stream format ("TPF0"), as a value tree.
//
// A stream holds one component:
//
//     "TPF0"  class name  component name  properties  0  child components  0
//
// Names (class, component, property, identifiers, set members) are a length
// byte and that many 8-bit characters. A property is its name and one tagged
// value; a name of length 0 ends a property list. Values start with a tag
// byte (TValueType): integers as vaInt8/vaInt16/vaInt32/vaInt64 (little
// endian), Booleans as vaFalse/vaTrue, enumerations and named constants as
// vaIdent and a name, sets as vaSet and member names ending in an empty name,
// lists as vaList, values and vaNull, collections as vaCollection, then per
// item an optional integer position, vaList, the item's properties, a 0,
// and vaNull after the last item. Strings: vaString (length byte) and
// vaLString (4-byte length) hold 8-bit text (Windows-1252 when read),
// vaUTF8String a 4-byte byte count and UTF-8, vaWString a 4-byte count of
// UTF-16 units. Floating-point, binary and date values are kept as their
// raw bytes.
//
// A component whose class name is 240 bytes or longer is written after a
// flags prefix without flags ($F0), since its length byte alone would read
// as such a prefix.
//
// Writing picks the smallest integer tag and, for strings: vaString for
// 7-bit text under 256 characters, vaLString for longer 7-bit text,
// vaWString when the UTF-8 form would take at least twice as many bytes as
// the text has characters (or the text holds a lone surrogate, which UTF-8
// cannot carry), else vaUTF8String.
//
// Reading is outside data: every length and count is checked against the
// bytes present, nesting is bounded, and any fault raises EReadError with
// what was wrong and where; nothing is returned then. QtCore only.

#include "platform/core/ComponentStream.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

enum TValueType : quint8 {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
};

struct TStreamProperty;
using TStreamItem = std::vector<TStreamProperty>;

// One tagged value. Which members count depends on Type: Int for the
// integer and Boolean tags, Text for strings and identifiers, Names for set
// members, List for vaList, Items for vaCollection, Raw for the kept bytes.
struct TStreamValue {
    TValueType Type = vaNull;
    qint64 Int = 0;
    QString Text;
    QStringList Names;
    std::vector<TStreamValue> List;
    std::vector<TStreamItem> Items;
    QByteArray Raw;

    static TStreamValue Integer(qint64 value);
    static TStreamValue Boolean(bool value);
    static TStreamValue Ident(const QString &name);
    static TStreamValue Set(const QStringList &members);
    // The string tag is picked when written.
    static TStreamValue String(const QString &text);
    static TStreamValue Strings(const QStringList &strings);
    static TStreamValue Collection(std::vector<TStreamItem> items);

    bool IsInteger() const { return Type == vaInt8 || Type == vaInt16 || Type == vaInt32 || Type == vaInt64; }
    bool IsString() const
    {
        return Type == vaString || Type == vaLString || Type == vaUTF8String || Type == vaWString;
    }
};

struct TStreamProperty {
    QString Name;
    TStreamValue Value;
};

struct TStreamComponent {
    QString ClassName;
    QString Name;
    std::vector<TStreamProperty> Properties;
    std::vector<TStreamComponent> Children;
};

// The stream's bytes.
QByteArray WriteBinaryComponent(const TStreamComponent &component);
// The component of a whole stream; EReadError on any fault, also when bytes
// follow the component.
TStreamComponent ReadBinaryComponent(const QByteArray &bytes);

} // namespace platform
