#pragma once
// An INI file held in memory: [sections] of key=value lines.
//
// Section and key names compare without regard to letter case and keep the
// spelling they were first written with. Values are raw: the text after
// the first "=" with the blanks around it trimmed, no quotes removed, no
// escapes read. Lines starting with ";" or "#" are comments; lines that are
// neither a section, a key nor a comment, and keys before the first
// section, are ignored when read and dropped when written. A key that
// occurs twice in one section reads as its first occurrence.
//
// Reading: a byte-order mark picks UTF-8 or UTF-16; without one the bytes
// are UTF-8 when they are valid UTF-8, else Windows-1252 (files edited by
// hand in an 8-bit editor). Files are outside data: a file larger than
// kMaxIniFileBytes is refused with EInOutError before it is read, and no
// line or count is trusted beyond the bytes present.
// Writing: UTF-8 without a byte-order mark, CR LF line ends, the file
// replaced atomically (a failed save leaves the previous file).
// QtCore only.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

constexpr qint64 kMaxIniFileBytes = 16 * 1024 * 1024;

class TIniStore {
public:
    // An empty store bound to no file (Save needs a file name).
    TIniStore() = default;
    // Reads fileName when it exists; a missing file is an empty store.
    // Raises EInOutError when the file exists but cannot be read or is too
    // large.
    explicit TIniStore(const QString &fileName);

    const QString &FileName() const { return m_fileName; }

    // Replaces the content with the file's (again); a missing file empties
    // the store.
    void Reload();
    // Replaces the content with the parsed bytes.
    void Parse(const QByteArray &bytes);
    // The content as the file's bytes.
    QByteArray ToBytes() const;
    // Writes the file atomically; raises EInOutError on failure.
    void Save() const;

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const;

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    // The value as a decimal (or "$"/"0x" hexadecimal) integer; a missing
    // key or a value that is no integer gives defaultValue.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;

    // Writes in memory; Save() writes the file. Line breaks in a value or
    // key would start new lines in the file and are replaced by blanks;
    // a key containing "=" cannot be read back and is refused (EConvertError).
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void DeleteKey(const QString &section, const QString &key);
    void EraseSection(const QString &section);
    void Clear();

    bool operator==(const TIniStore &other) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    // Names are found through their case-folded form, so that a lookup
    // costs the same however many names there are.
    struct Section {
        QString name;
        std::vector<Entry> entries;
        QHash<QString, size_t> keyAt;
    };
    const Section *Find(const QString &section) const;
    Section *Find(const QString &section);
    static const Entry *FindKey(const Section &section, const QString &key);
    Section &AddSection(const QString &name);
    static void AddEntry(Section &section, const QString &key, const QString &value);

    QString m_fileName;
    std::vector<Section> m_sections;
    QHash<QString, size_t> m_sectionAt;
};

} // namespace platform
