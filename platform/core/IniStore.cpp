#include "platform/core/IniStore.h"

#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

bool SameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A name with every character case-folded as SameName compares them: two
// names are the same name exactly when their folded forms are equal.
QString FoldedName(const QString &name)
{
    QString folded;
    folded.reserve(name.size());
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = name.at(i);
        if (c.isHighSurrogate() && i + 1 < n && name.at(i + 1).isLowSurrogate()) {
            const char32_t folded32 = QChar::toCaseFolded(QChar::surrogateToUcs4(c, name.at(i + 1)));
            folded += QChar::fromUcs4(folded32);
            ++i;
        } else {
            folded += c.toCaseFolded();
        }
    }
    return folded;
}

QString DecodeIniBytes(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return StringFromAnsi(bytes);
}

QString OneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

TIniStore::TIniStore(const QString &fileName) : m_fileName(fileName) { Reload(); }

void TIniStore::Reload()
{
    m_sections.clear();
    if (PathAbsent(m_fileName))
        return;
    // A pipe, a device or a file past the limit is refused before anything
    // is read from it.
    Parse(ReadFileBytes(m_fileName, kMaxIniFileBytes));
}

void TIniStore::Parse(const QByteArray &bytes)
{
    m_sections.clear();
    const QString text = DecodeIniBytes(bytes);
    // Sections and keys are found through their folded names, so that each
    // line costs the same however many came before it.
    QHash<QString, size_t> sectionAt;
    std::vector<QHash<QString, size_t>> keysOf;
    const auto findSection = [&](const QString &name) -> qsizetype {
        const auto it = sectionAt.constFind(FoldedName(name));
        if (it == sectionAt.cend())
            return -1;
        if (SameName(m_sections[it.value()].name, name))
            return static_cast<qsizetype>(it.value());
        for (size_t i = 0; i < m_sections.size(); ++i)
            if (SameName(m_sections[i].name, name))
                return static_cast<qsizetype>(i);
        return -1;
    };
    qsizetype current = -1;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        const QString line = QStringView(text).mid(pos, end - pos).trimmed().toString();
        pos = end;
        if (pos < text.size() && text.at(pos) == u'\r')
            ++pos;
        if (pos < text.size() && text.at(pos) == u'\n')
            ++pos;
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            if (close < 0)
                continue;
            const QString name = line.mid(1, close - 1).trimmed();
            current = findSection(name);
            if (current < 0) {
                current = static_cast<qsizetype>(m_sections.size());
                m_sections.push_back(Section{name, {}});
                keysOf.emplace_back();
                sectionAt.insert(FoldedName(name), m_sections.size() - 1);
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || current < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        Section &section = m_sections[static_cast<size_t>(current)];
        QHash<QString, size_t> &keys = keysOf[static_cast<size_t>(current)];
        const QString folded = FoldedName(key);
        const auto it = keys.constFind(folded);
        if (it != keys.cend() && SameName(section.entries[it.value()].key, key))
            continue; // a key read again: its first value counts
        if (it != keys.cend()
            && std::any_of(section.entries.begin(), section.entries.end(),
                           [&](const Entry &e) { return SameName(e.key, key); }))
            continue;
        section.entries.push_back(Entry{key, line.mid(eq + 1).trimmed()});
        keys.insert(folded, section.entries.size() - 1);
    }
}

QByteArray TIniStore::ToBytes() const
{
    QString text;
    for (const Section &s : m_sections) {
        text += u'[' + s.name + QStringLiteral("]\r\n");
        for (const Entry &e : s.entries)
            text += e.key + u'=' + e.value + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

void TIniStore::Save() const
{
    if (m_fileName.isEmpty())
        throw EInOutError(QStringLiteral("The settings store has no file name"));
    WriteFileAtomically(m_fileName, ToBytes());
}

const TIniStore::Section *TIniStore::Find(const QString &section) const
{
    for (const Section &s : m_sections)
        if (SameName(s.name, section))
            return &s;
    return nullptr;
}

TIniStore::Section *TIniStore::Find(const QString &section)
{
    return const_cast<Section *>(static_cast<const TIniStore *>(this)->Find(section));
}

bool TIniStore::SectionExists(const QString &section) const { return Find(section) != nullptr; }

bool TIniStore::ValueExists(const QString &section, const QString &key) const
{
    const Section *s = Find(section);
    if (!s)
        return false;
    for (const Entry &e : s->entries)
        if (SameName(e.key, key))
            return true;
    return false;
}

QStringList TIniStore::ReadSections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

QStringList TIniStore::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *s = Find(section))
        for (const Entry &e : s->entries)
            keys << e.key;
    return keys;
}

QString TIniStore::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (const Section *s = Find(section))
        for (const Entry &e : s->entries)
            if (SameName(e.key, key))
                return e.value;
    return defaultValue;
}

int TIniStore::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    QString text = ReadString(section, key, QString()).trimmed();
    if (text.isEmpty())
        return defaultValue;
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.startsWith(u'-');
        text.remove(0, 1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text.remove(0, 2);
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, base);
    if (!ok || text.isEmpty() || !text.at(0).isLetterOrNumber())
        return defaultValue;
    const qlonglong signedValue = negative ? -value : value;
    // Hexadecimal values stand for the 32 bits they spell.
    if (base == 16 && !negative && value <= 0xFFFFFFFFLL)
        return static_cast<int>(static_cast<quint32>(value));
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(signedValue);
}

void TIniStore::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString name = OneLine(section).trimmed();
    const QString k = OneLine(key).trimmed();
    if (k.isEmpty() || k.contains(u'=') || k.startsWith(u'[') || k.startsWith(u';') || k.startsWith(u'#'))
        throw EConvertError(QStringLiteral("\"%1\" cannot be a settings key").arg(key));
    if (name.contains(u']'))
        throw EConvertError(QStringLiteral("\"%1\" cannot be a settings section").arg(section));
    Section *s = Find(name);
    if (!s) {
        m_sections.push_back(Section{name, {}});
        s = &m_sections.back();
    }
    const QString v = OneLine(value).trimmed();
    for (Entry &e : s->entries)
        if (SameName(e.key, k)) {
            e.value = v;
            return;
        }
    s->entries.push_back(Entry{k, v});
}

void TIniStore::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniStore::DeleteKey(const QString &section, const QString &key)
{
    if (Section *s = Find(section))
        std::erase_if(s->entries, [&](const Entry &e) { return SameName(e.key, key); });
}

void TIniStore::EraseSection(const QString &section)
{
    std::erase_if(m_sections, [&](const Section &s) { return SameName(s.name, section); });
}

bool TIniStore::operator==(const TIniStore &other) const { return ToBytes() == other.ToBytes(); }

} // namespace platform
