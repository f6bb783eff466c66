/*
 * Turns a TStreamComponent tree into TPF0 stream bytes and back. The TStreamValue factories fill
 * the fields that a tag uses. TWriter appends to one growing byte array, going from component to
 * properties to values, and picks integer and string tags afresh from the content. TReader walks a
 * borrowed byte array with one position, checks every read through Need, fails with an EReadError
 * that gives the position, and bounds its recursion with a depth count.
 */
#include "platform/core/BinaryComponentStream.h"

#include "platform/core/CodePage.h"

#include <QtEndian>

namespace platform {

TStreamValue TStreamValue::Integer(qint64 value)
{
    TStreamValue v;
    // The smallest tag whose signed range holds the value: 100 gives vaInt8, 200 vaInt16, 70000
    // vaInt32, 5000000000 vaInt64.
    v.Type = value >= -128 && value <= 127           ? vaInt8
             : value >= -32768 && value <= 32767     ? vaInt16
             : value >= INT32_MIN && value <= INT32_MAX ? vaInt32
                                                     : vaInt64;
    v.Int = value;
    return v;
}

TStreamValue TStreamValue::Boolean(bool value)
{
    TStreamValue v;
    v.Type = value ? vaTrue : vaFalse;
    // Int holds what the reader stores for these tags: 1 for true, 0 for false.
    v.Int = value ? 1 : 0;
    return v;
}

TStreamValue TStreamValue::Ident(const QString &name)
{
    TStreamValue v;
    v.Type = vaIdent;
    v.Text = name;
    return v;
}

TStreamValue TStreamValue::Set(const QStringList &members)
{
    TStreamValue v;
    v.Type = vaSet;
    v.Names = members;
    return v;
}

TStreamValue TStreamValue::String(const QString &text)
{
    TStreamValue v;
    v.Type = vaString;
    v.Text = text;
    return v;
}

TStreamValue TStreamValue::Strings(const QStringList &strings)
{
    TStreamValue v;
    v.Type = vaList;
    // Each string becomes its own String value, so its tag is chosen on its own when written.
    for (const QString &s : strings)
        v.List.push_back(String(s));
    return v;
}

TStreamValue TStreamValue::Collection(std::vector<TStreamItem> items)
{
    TStreamValue v;
    v.Type = vaCollection;
    v.Items = std::move(items);
    return v;
}

namespace {

// Deepest nesting the reader accepts; depth grows by one for each child component and for each
// nested property list, list element or collection item.
constexpr int kMaxDepth = 32;

class TWriter {
public:
    QByteArray Out;

    void Byte(quint8 b) { Out.append(static_cast<char>(b)); }
    void Int32(qint32 v)
    {
        char buf[4];
        qToLittleEndian(v, buf);
        Out.append(buf, 4);
    }
    void Name(const QString &name)
    {
        // The limit applies to the Windows-1252 bytes: one byte per UTF-16 unit, with a surrogate
        // pair as one '?'.
        const QByteArray bytes = AnsiFromString(name);
        if (bytes.size() > 255)
            throw Exception(QStringLiteral("Name too long for the stream: %1").arg(name.left(40)));
        Byte(static_cast<quint8>(bytes.size()));
        Out.append(bytes);
    }
    void Text(const QString &text)
    {
        bool ascii = true;
        for (const QChar c : text)
            if (c.unicode() > 0x7F) {
                ascii = false;
                break;
            }
        // 7-bit text is the same in Latin-1 and Windows-1252, so toLatin1 gives exactly the bytes
        // that StringFromAnsi turns back.
        if (ascii) {
            const QByteArray bytes = text.toLatin1();
            if (bytes.size() < 256) {
                Byte(vaString);
                Byte(static_cast<quint8>(bytes.size()));
            } else {
                Byte(vaLString);
                Int32(static_cast<qint32>(bytes.size()));
            }
            Out.append(bytes);
            return;
        }
        // Example: "héllo" has 5 units and 6 UTF-8 bytes, under 10, so it goes as vaUTF8String;
        // three CJK characters take 9 bytes, at least 6, so they go as vaWString.
        const QByteArray utf8 = text.toUtf8();
        // A lone surrogate has no UTF-8 form: 16-bit units keep it as it is.
        if (utf8.size() >= 2 * text.size() || !QStringView(text).isValidUtf16()) {
            Byte(vaWString);
            Int32(static_cast<qint32>(text.size()));
            // Two bytes per UTF-16 unit, low byte first, as the reader's
            // qFromLittleEndian<quint16> expects.
            for (const QChar c : text) {
                Byte(static_cast<quint8>(c.unicode() & 0xFF));
                Byte(static_cast<quint8>(c.unicode() >> 8));
            }
        } else {
            Byte(vaUTF8String);
            Int32(static_cast<qint32>(utf8.size()));
            Out.append(utf8);
        }
    }
    void Value(const TStreamValue &v)
    {
        switch (v.Type) {
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64: {
            // The tag comes from Int, not from v.Type, so a value whose Type names another integer
            // width still gets the smallest fitting tag and a matching byte count.
            const TStreamValue i = TStreamValue::Integer(v.Int);
            Byte(i.Type);
            const int size = i.Type == vaInt8 ? 1 : i.Type == vaInt16 ? 2 : i.Type == vaInt32 ? 4 : 8;
            char buf[8];
            // All eight bytes are formed and only the first size are kept; in little-endian order
            // those are the low bytes, which hold the whole value for the picked tag: 300 gives
            // vaInt16 and 2C 01.
            qToLittleEndian(v.Int, buf);
            Out.append(buf, size);
            return;
        }
        case vaFalse:
        case vaTrue:
        case vaNull:
        case vaNil:
            Byte(v.Type);
            return;
        case vaIdent:
            Byte(vaIdent);
            Name(v.Text);
            return;
        case vaSet:
            Byte(vaSet);
            for (const QString &m : v.Names)
                Name(m);
            // A zero length byte is an empty name, which ends the member list for the reader.
            Byte(0);
            return;
        case vaString:
        case vaLString:
        case vaUTF8String:
        case vaWString:
            Text(v.Text);
            return;
        case vaList:
            Byte(vaList);
            for (const TStreamValue &e : v.List)
                Value(e);
            Byte(vaNull);
            return;
        case vaCollection:
            Byte(vaCollection);
            for (const TStreamItem &item : v.Items) {
                // Each item opens with vaList and closes with the 0 that Properties writes; no
                // position is written.
                Byte(vaList);
                Properties(item);
            }
            Byte(vaNull);
            return;
        case vaBinary:
            Byte(vaBinary);
            Int32(static_cast<qint32>(v.Raw.size()));
            Out.append(v.Raw);
            return;
        case vaExtended:
        case vaSingle:
        case vaCurrency:
        case vaDate:
            // These bytes have no length before them: the reader takes 10 for vaExtended, 4 for
            // vaSingle and 8 for vaCurrency and vaDate, so Raw has to hold that many.
            Byte(v.Type);
            Out.append(v.Raw);
            return;
        }
    }
    void Properties(const std::vector<TStreamProperty> &props)
    {
        for (const TStreamProperty &p : props) {
            Name(p.Name);
            Value(p.Value);
        }
        Byte(0);
    }
    void Component(const TStreamComponent &c)
    {
        // The length byte of a class name of 240 bytes or more looks like
        // the flags prefix ($F0 | flags) that a component may start with:
        // a prefix without flags goes first, so that the name reads back.
        if (AnsiFromString(c.ClassName).size() >= 0xF0)
            Byte(0xF0);
        Name(c.ClassName);
        Name(c.Name);
        Properties(c.Properties);
        for (const TStreamComponent &child : c.Children)
            Component(child);
        // Ends the child list; the reader stops at the first 0 where a child would begin.
        Byte(0);
    }
};

class TReader {
public:
    // Only a reference is kept, so bytes must outlive the reader; ReadBinaryComponent's reader
    // lasts just for the call.
    explicit TReader(const QByteArray &bytes) : m_bytes(bytes) {}

    TStreamComponent Stream()
    {
        if (m_bytes.size() < 4 || !m_bytes.startsWith("TPF0"))
            throw EReadError(QStringLiteral("Invalid stream format"));
        m_pos = 4;
        TStreamComponent c = Component(0);
        if (m_pos != m_bytes.size())
            Fail(QStringLiteral("Bytes after the end of the component"));
        return c;
    }

private:
    [[noreturn]] void Fail(const QString &what) const
    {
        throw EReadError(QStringLiteral("%1 at byte %2 of the column stream").arg(what).arg(m_pos));
    }
    void Need(qint64 count) const
    {
        // Comparing count with the bytes left, rather than m_pos + count with the size, means a
        // huge count cannot overflow; a negative count fails too.
        if (count < 0 || count > m_bytes.size() - m_pos)
            Fail(QStringLiteral("Stream read error: the stream ends early"));
    }
    quint8 Byte()
    {
        Need(1);
        return static_cast<quint8>(m_bytes[m_pos++]);
    }
    quint8 Peek() const
    {
        Need(1);
        return static_cast<quint8>(m_bytes[m_pos]);
    }
    QByteArray Bytes(qint64 count)
    {
        Need(count);
        QByteArray b = m_bytes.mid(m_pos, count);
        m_pos += count;
        return b;
    }
    qint64 LittleEndian(int size)
    {
        Need(size);
        const char *p = m_bytes.constData() + m_pos;
        m_pos += size;
        switch (size) {
        case 1:
            // Every size is read as signed and widened, so the vaInt8 byte FF reads as -1.
            return static_cast<qint8>(*p);
        case 2:
            return qFromLittleEndian<qint16>(p);
        case 4:
            return qFromLittleEndian<qint32>(p);
        default:
            return qFromLittleEndian<qint64>(p);
        }
    }
    qint64 Count()
    {
        // Four bytes FF FF FF FF read as -1 and are refused here, before any allocation.
        const qint64 n = LittleEndian(4);
        if (n < 0)
            Fail(QStringLiteral("Negative length"));
        return n;
    }
    // A length byte of 0 gives an empty name, which its callers take as an end marker or a fault.
    QString Name() { return StringFromAnsi(Bytes(Byte())); }
    void Depth(int depth) const
    {
        if (depth > kMaxDepth)
            Fail(QStringLiteral("Values nested too deeply"));
    }

    TStreamComponent Component(int depth)
    {
        Depth(depth);
        // A flags prefix ($F0 | flags) of inherited and inline forms; the
        // child position it may announce is read and dropped.
        if ((Peek() & 0xF0) == 0xF0) {
            const quint8 flags = Byte() & 0x0F;
            // Bit 0x02 announces a child position; nothing more is read for the other bits.
            if (flags & 0x02) {
                const TStreamValue pos = Value(depth + 1);
                if (!pos.IsInteger())
                    Fail(QStringLiteral("Invalid child position"));
            }
        }
        TStreamComponent c;
        c.ClassName = Name();
        // At the top, a 0 byte where the component should start reads as an empty class name and
        // fails here.
        if (c.ClassName.isEmpty())
            Fail(QStringLiteral("Empty class name"));
        c.Name = Name();
        c.Properties = Properties(depth + 1);
        while (Peek() != 0)
            c.Children.push_back(Component(depth + 1));
        // Consumes the 0 that ended the child list.
        Byte();
        return c;
    }
    std::vector<TStreamProperty> Properties(int depth)
    {
        std::vector<TStreamProperty> props;
        for (;;) {
            const QString name = Name();
            if (name.isEmpty())
                return props;
            // Values sit at the list's own depth, one below the component.
            props.push_back({name, Value(depth)});
        }
    }
    TStreamValue Value(int depth)
    {
        Depth(depth);
        TStreamValue v;
        // Any byte is cast to TValueType; one that matches no case leaves the switch and reaches
        // the failure at the end.
        v.Type = static_cast<TValueType>(Byte());
        switch (v.Type) {
        case vaNull:
        case vaNil:
            return v;
        case vaFalse:
        case vaTrue:
            v.Int = v.Type == vaTrue;
            return v;
        case vaInt8:
            v.Int = LittleEndian(1);
            return v;
        case vaInt16:
            v.Int = LittleEndian(2);
            return v;
        case vaInt32:
            v.Int = LittleEndian(4);
            return v;
        case vaInt64:
            v.Int = LittleEndian(8);
            return v;
        case vaIdent:
            v.Text = Name();
            return v;
        case vaSet:
            for (;;) {
                const QString member = Name();
                if (member.isEmpty())
                    return v;
                v.Names.append(member);
            }
        case vaString:
            // A length byte, then that many Windows-1252 bytes.
            v.Text = StringFromAnsi(Bytes(Byte()));
            return v;
        case vaLString:
            v.Text = StringFromAnsi(Bytes(Count()));
            return v;
        case vaUTF8String:
            v.Text = QString::fromUtf8(Bytes(Count()));
            return v;
        case vaWString: {
            const qint64 units = Count();
            if (units > (m_bytes.size() - m_pos) / 2)
                Need(units * 2);
            const QByteArray raw = Bytes(units * 2);
            v.Text.resize(units);
            for (qint64 i = 0; i < units; ++i)
                v.Text[i] = QChar(qFromLittleEndian<quint16>(raw.constData() + 2 * i));
            return v;
        }
        case vaList:
            while (Peek() != vaNull)
                v.List.push_back(Value(depth + 1));
            Byte();
            return v;
        case vaCollection:
            while (Peek() != vaNull) {
                // An item may carry its position first.
                const quint8 tag = Peek();
                // Only these three tags count as a position; the value is read, depth-checked and
                // dropped.
                if (tag == vaInt8 || tag == vaInt16 || tag == vaInt32)
                    Value(depth + 1);
                if (Byte() != vaList)
                    Fail(QStringLiteral("Invalid collection item"));
                v.Items.push_back(Properties(depth + 1));
            }
            Byte();
            return v;
        case vaBinary:
            v.Raw = Bytes(Count());
            return v;
        case vaExtended:
            v.Raw = Bytes(10);
            return v;
        case vaSingle:
            v.Raw = Bytes(4);
            return v;
        case vaCurrency:
        case vaDate:
            v.Raw = Bytes(8);
            return v;
        }
        // Steps back over the tag so that the error gives the tag's own position.
        --m_pos;
        Fail(QStringLiteral("Invalid property value tag %1").arg(static_cast<int>(v.Type)));
    }

    const QByteArray &m_bytes;
    qint64 m_pos = 0;
};

} // namespace

QByteArray WriteBinaryComponent(const TStreamComponent &component)
{
    TWriter w;
    // The signature comes first; Stream refuses bytes that do not start with it.
    w.Out.append("TPF0", 4);
    w.Component(component);
    return w.Out;
}

TStreamComponent ReadBinaryComponent(const QByteArray &bytes) { return TReader(bytes).Stream(); }

} // namespace platform
