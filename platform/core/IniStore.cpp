#include "platform/core/IniStore.h"

#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <limits>

namespace platform {

namespace {

bool SameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The grid's text-file rule: a mark, else UTF-8 when valid, else Windows-1252.
QString DecodeIniBytes(const QByteArray &bytes) { return DecodeTextFileBytes(bytes); }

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
    if (m_fileName.isEmpty() || !QFileInfo::exists(m_fileName))
        return;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(m_fileName, file.errorString()));
    if (file.size() > kMaxIniFileBytes)
        throw EInOutError(QStringLiteral("File \"%1\" is too large for a settings file (%2 bytes)")
                              .arg(m_fileName)
                              .arg(file.size()));
    // Read at most the limit plus one byte: a file that grows while it is
    // read is refused as well.
    const QByteArray bytes = file.read(kMaxIniFileBytes + 1);
    if (bytes.size() > kMaxIniFileBytes)
        throw EInOutError(QStringLiteral("File \"%1\" is too large for a settings file").arg(m_fileName));
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot read file \"%1\". %2").arg(m_fileName, file.errorString()));
    Parse(bytes);
}

void TIniStore::Parse(const QByteArray &bytes)
{
    m_sections.clear();
    const QString text = DecodeIniBytes(bytes);
    Section *current = nullptr;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        const QString line = text.mid(pos, end - pos).trimmed();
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
            current = Find(name);
            if (!current) {
                m_sections.push_back(Section{name, {}});
                current = &m_sections.back();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        bool known = false;
        for (const Entry &e : current->entries)
            known = known || SameName(e.key, key);
        if (!known)
            current->entries.push_back(Entry{key, line.mid(eq + 1).trimmed()});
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
