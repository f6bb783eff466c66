#include "app/ULanguage.h"

#include "platform/core/StrUtils.h"

#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList Lang_Texts;
int Lang_Texts_Count = 0;
QString Lang_Version = QStringLiteral("NO VER.");

namespace {

using platform::Trim; // blanks and control characters, as the file format trims them

// ASCII letters only: other scripts' case rules play no part in the keyword.
bool StartsWithNoCase(const QString &s, QLatin1StringView prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        char16_t c = s[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        if (c != char16_t(prefix[i].unicode()))
            return false;
    }
    return true;
}

// A decimal integer with an optional sign; nothing else is a text number.
bool ParseTextNumber(const QString &s, int &number)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    if (i == s.size())
        return false;
    qint64 value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
        if (value > Lang_Texts_Slots * 10)
            value = Lang_Texts_Slots * 10; // far out of range either way
    }
    number = int(negative ? -value : value);
    return true;
}

constexpr QChar kKeepMark(0x00B6); // pilcrow: marks blanks that belong to the text
const QLatin1StringView kComment("/#/");
const QLatin1StringView kVersion("//VERSION");

// One line of a translation file applied to `texts`.
void ApplyLine(const QString &rawLine, QStringList &texts, bool &versionSeen)
{
    const QString line = Trim(rawLine);

    if (StartsWithNoCase(line, kVersion)) {
        if (!versionSeen) {
            versionSeen = true;
            Lang_Version = Trim(line.mid(kVersion.size()));
        }
        return;
    }

    if (!line.startsWith(QLatin1StringView("STR")))
        return;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return;

    // The character just before "=" is the separator and never part of the
    // number (so "STR12=x" names text 1).
    int number = 0;
    const qsizetype numberLength = eq - 1 - 3;
    if (numberLength <= 0 || !ParseTextNumber(Trim(line.mid(3, numberLength)), number))
        return;
    if (number < 0 || number >= Lang_Texts_Count || number >= texts.size())
        return;

    QString text = Trim(line.mid(eq + 1));
    if (text.isEmpty())
        return;

    const qsizetype comment = text.indexOf(kComment);
    if (comment >= 0) {
        text = Trim(text.left(comment));
        // A line that is only a comment leaves the entry alone, as an empty
        // text does; write "¶¶" to store an empty text.
        if (text.isEmpty())
            return;
    }

    if (text.startsWith(kKeepMark))
        text.remove(0, 1);
    const qsizetype mark = text.indexOf(kKeepMark);
    if (mark >= 0)
        text.truncate(mark);

    texts[number] = text;
}

} // namespace

const QStringList &Lang_Names()
{
    static const QStringList names{
        QStringLiteral("English"),
        QStringLiteral("Italiano"),
        QStringLiteral("Deutsch"),
        QStringLiteral("Espa\u00F1ol"),
    };
    return names;
}

QString Lang_Text(int n)
{
    if (n < 0 || n >= Lang_Texts.size())
        return QString();
    return Lang_Texts.at(n);
}

void Load_Default_Texts()
{
    Lang_Texts.clear();
    Lang_Texts.append(Built_In_English_Texts());
    Lang_Texts_Count = Lang_Texts_Slots;
}

void Load_Language_File(const QString &FileName)
{
    // Read everything first: a file that fails half-way changes nothing. A
    // translation of all 1000 texts takes some hundred kilobytes.
    constexpr qint64 kMaxLanguageFileBytes = 4 * 1024 * 1024;
    const QStringList lines = platform::LoadTextFileLines(FileName, kMaxLanguageFileBytes);

    QStringList texts = Lang_Texts;
    bool versionSeen = false;
    for (const QString &line : lines)
        ApplyLine(line, texts, versionSeen);
    Lang_Texts = texts;
}

QString Language_File_Name(const QString &languagePath, const QString &language)
{
    if (languagePath.isEmpty() || language.isEmpty() || language == u"." || language == u".."
        || language.contains(u'/') || language.contains(u'\\'))
        return QString();
    return languagePath + u'/' + language + QStringLiteral(".lng");
}

QStringList Shipped_Language_Files()
{
    // The files are compiled into this static library; nothing else refers
    // to them, so the linker keeps them only through this call.
    static const bool registered = [] {
        Q_INIT_RESOURCE(languages);
        return true;
    }();
    Q_UNUSED(registered)
    return QDir(QStringLiteral(":/LANGUAGE")).entryList(QDir::Files, QDir::Name);
}

QByteArray Shipped_Language_File(const QString &name)
{
    if (!Shipped_Language_Files().contains(name))
        return QByteArray();
    QFile file(QStringLiteral(":/LANGUAGE/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Install_Language_Files(const QString &languagePath)
{
    QStringList written;
    if (languagePath.isEmpty() || !QFileInfo(languagePath).isDir())
        return written;
    for (const QString &name : Shipped_Language_Files()) {
        const QString target = languagePath + u'/' + name;
        // Whatever stands there (a file, a folder, a link, even a broken
        // one) stays.
        const QFileInfo present(target);
        if (present.exists() || present.isSymLink())
            continue;
        try {
            platform::WriteFileAtomically(target, Shipped_Language_File(name));
            written << name;
        } catch (const platform::Exception &) {
            // Not installed: the language falls back to English.
        }
    }
    return written;
}

void Load_Language(const QString &languagePath, QString &curLanguage)
{
    Load_Default_Texts();
    Lang_Version = QStringLiteral("NO VER.");

    const auto isFile = [](const QString &fileName) {
        return !fileName.isEmpty() && QFileInfo(fileName).isFile();
    };

    const QString chosen = Language_File_Name(languagePath, curLanguage);
    if (isFile(chosen)) {
        Load_Language_File(chosen);
        return;
    }
    curLanguage = QString(Lang_Default_Name);
    const QString english = Language_File_Name(languagePath, curLanguage);
    if (isFile(english))
        Load_Language_File(english);
}
