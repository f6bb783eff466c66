/*
 * Holds an INI file as an ordered vector of sections, each an ordered vector of entries, with
 * hashes from case-folded names to positions. Parse and Reload build the content through
 * AddSection and AddEntry, WriteString edits it, and ToBytes and Save write it out in vector
 * order. Every lookup goes through Find or FindKey, which try the index and then scan. DeleteKey
 * and EraseSection rebuild the indexes because a removal shifts the positions stored in them.
 */
#include "platform/core/IniStore.h"

#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TextFile.h"

#include <QHash>
#include <QStringDecoder>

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
        // A surrogate pair is folded as one code point, so letters outside the Basic Multilingual
        // Plane fold as SameName compares them. A lone surrogate is folded as a single unit.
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
    Clear();
    // Clear runs first, so a missing file leaves the store empty rather than holding old content.
    if (PathAbsent(m_fileName))
        return;
    // A pipe, a device or a file past the limit is refused before anything
    // is read from it.
    Parse(ReadFileBytes(m_fileName, kMaxIniFileBytes));
}

void TIniStore::Parse(const QByteArray &bytes)
{
    Clear();
    const QString text = DecodeIniBytes(bytes);
    Section *current = nullptr;
    qsizetype pos = 0;
    // CR, LF and CR LF each end one line, because the two checks below consume at most one CR and
    // one LF. So "a\r\n\r\nb" gives the lines "a", "" and "b".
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
            // Only the text up to the first ']' names the section, and anything after it is
            // ignored. A line with no ']' is skipped and leaves the current section unchanged.
            const qsizetype close = line.indexOf(u']');
            if (close < 0)
                continue;
            const QString name = line.mid(1, close - 1).trimmed();
            // A header seen again reopens the existing section, so "[A]" and "[a]" merge under the
            // first spelling.
            current = Find(name);
            if (!current)
                current = &AddSection(name);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // A line with no '=', or with nothing before it, is skipped, as is any key before the
        // first section. "a = b=c" gives key "a" and value "b=c".
        if (eq <= 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed();
        // A key read again keeps its first value.
        if (!key.isEmpty() && !FindKey(*current, key))
            AddEntry(*current, key, line.mid(eq + 1).trimmed());
    }
}

QByteArray TIniStore::ToBytes() const
{
    QString text;
    // Sections and entries come out in vector order, each section followed by a blank line. An
    // empty section still writes its header, and an empty store gives empty bytes.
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
    // A default-constructed store has no file to save to.
    if (m_fileName.isEmpty())
        throw EInOutError(QStringLiteral("The settings store has no file name"));
    WriteFileAtomically(m_fileName, ToBytes());
}

void TIniStore::Clear()
{
    m_sections.clear();
    m_sectionAt.clear();
}

const TIniStore::Section *TIniStore::Find(const QString &section) const
{
    // Names that compare equal fold equal: a name not in the index is in
    // no section. Two names folding equal are confirmed by the comparison
    // itself.
    const auto it = m_sectionAt.constFind(FoldedName(section));
    // Example: with "Data" stored, looking up "DATA" folds to the same key, the index names that
    // section and SameName confirms it. The scan below checks every section when the indexed name
    // is rejected by the comparison.
    if (it == m_sectionAt.cend())
        return nullptr;
    if (SameName(m_sections[it.value()].name, section))
        return &m_sections[it.value()];
    for (const Section &s : m_sections)
        if (SameName(s.name, section))
            return &s;
    return nullptr;
}

TIniStore::Section *TIniStore::Find(const QString &section)
{
    return const_cast<Section *>(static_cast<const TIniStore *>(this)->Find(section));
}

const TIniStore::Entry *TIniStore::FindKey(const Section &section, const QString &key)
{
    const auto it = section.keyAt.constFind(FoldedName(key));
    if (it == section.keyAt.cend())
        return nullptr;
    if (SameName(section.entries[it.value()].key, key))
        return &section.entries[it.value()];
    for (const Entry &e : section.entries)
        if (SameName(e.key, key))
            return &e;
    return nullptr;
}

TIniStore::Section &TIniStore::AddSection(const QString &name)
{
    // push_back may move every section, so a Section pointer or reference taken before this call
    // must not be used after it.
    m_sections.push_back(Section{name, {}, {}});
    // The first of several names folding equal keeps the index entry.
    const QString folded = FoldedName(name);
    // The index keeps the first section for each folded name; any later one is reached only
    // through the scan in Find.
    if (!m_sectionAt.contains(folded))
        m_sectionAt.insert(folded, m_sections.size() - 1);
    return m_sections.back();
}

void TIniStore::AddEntry(Section &section, const QString &key, const QString &value)
{
    section.entries.push_back(Entry{key, value});
    const QString folded = FoldedName(key);
    if (!section.keyAt.contains(folded))
        section.keyAt.insert(folded, section.entries.size() - 1);
}

bool TIniStore::SectionExists(const QString &section) const { return Find(section) != nullptr; }

bool TIniStore::ValueExists(const QString &section, const QString &key) const
{
    const Section *s = Find(section);
    return s && FindKey(*s, key);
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
        if (const Entry *e = FindKey(*s, key))
            return e->value;
    return defaultValue;
}

int TIniStore::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    QString text = ReadString(section, key, QString()).trimmed();
    if (text.isEmpty())
        return defaultValue;
    bool negative = false;
    // Only one sign is stripped. A second one, as in "--5", leaves text starting with '-', which
    // toLongLong would read but the isLetterOrNumber test below refuses.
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
    // A decimal outside the int range, such as "3000000000", answers the default rather than
    // wrapping.
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(signedValue);
}

void TIniStore::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Line breaks become blanks and names are trimmed, so what is stored matches what Parse reads
    // back from the saved line.
    const QString name = OneLine(section).trimmed();
    const QString k = OneLine(key).trimmed();
    // Keys like these would read back as another key, a section header or a comment.
    if (k.isEmpty() || k.contains(u'=') || k.startsWith(u'[') || k.startsWith(u';') || k.startsWith(u'#'))
        throw EConvertError(QStringLiteral("\"%1\" cannot be a settings key").arg(key));
    // The header ends at the first ']', so a name containing one would be cut short when read
    // back.
    if (name.contains(u']'))
        throw EConvertError(QStringLiteral("\"%1\" cannot be a settings section").arg(section));
    Section *s = Find(name);
    if (!s)
        s = &AddSection(name);
    const QString v = OneLine(value).trimmed();
    if (const Entry *e = FindKey(*s, k)) {
        // The entry lies in this non-const section, so the const_cast only undoes FindKey's const
        // return. The key keeps its first spelling.
        const_cast<Entry *>(e)->value = v;
        return;
    }
    AddEntry(*s, k, v);
}

void TIniStore::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniStore::DeleteKey(const QString &section, const QString &key)
{
    Section *s = Find(section);
    if (!s || !FindKey(*s, key))
        return;
    // keyAt positions shift when an entry goes, so the remaining entries are re-added in order to
    // rebuild the index.
    std::vector<Entry> entries = std::move(s->entries);
    s->entries.clear();
    s->keyAt.clear();
    for (const Entry &e : entries)
        if (!SameName(e.key, key))
            AddEntry(*s, e.key, e.value);
}

void TIniStore::EraseSection(const QString &section)
{
    if (!Find(section))
        return;
    // The sections are moved out and Clear empties both the vector and the index. The survivors
    // are then re-added with their order and their own key indexes kept.
    std::vector<Section> sections = std::move(m_sections);
    Clear();
    for (Section &s : sections)
        if (!SameName(s.name, section)) {
            m_sections.push_back(std::move(s));
            const QString folded = FoldedName(m_sections.back().name);
            if (!m_sectionAt.contains(folded))
                m_sectionAt.insert(folded, m_sections.size() - 1);
        }
}

// Compares the written bytes: the file name is ignored, while the order of sections and keys and
// the spelling of names count.
bool TIniStore::operator==(const TIniStore &other) const { return ToBytes() == other.ToBytes(); }

} // namespace platform
