#pragma once
// The UI text table: 1000 texts indexed by text number, in blocks of 100 per
// panel (0 menu and general messages, 100 new configuration, 200 load
// configuration, 300 device settings, 400 inputs, 500 outputs, 600 date and
// time, 700 profiles, 800 update, 900 preferences).
//
// The table is filled with the built-in English texts and then overlaid by
// the translation file of the chosen language, "<language folder>/<name>.lng".
// A translation file is read whole: a byte-order mark selects UTF-8 or
// UTF-16 (LE or BE), otherwise the file is Windows-1252. Each line is trimmed
// of blanks and control characters, then:
//   STR<n> =<text>   sets text n (0 <= n < Lang_Texts_Count). The number is
//                    what stands between "STR" and the character just before
//                    the first "="; that character is a separator and is
//                    dropped, so "STR12=x" sets text 1. The text is what
//                    follows the first "=", trimmed; an empty text changes
//                    nothing. "/#/" starts a comment. A leading "¶" is
//                    dropped and a further "¶" ends the text, which keeps
//                    blanks at either end ("¶Digital Input ¶").
//   //VERSION <v>    (any letter case) the first such line sets Lang_Version.
// Every other line is ignored; the last line naming a number wins; numbers a
// file does not name keep their built-in text.
//
// Everything here runs on the UI thread.

#include <QString>
#include <QStringList>

// Number of text slots of a filled table.
inline constexpr int Lang_Texts_Slots = 1000;

// The texts of the current language, indexed by text number. Empty until the
// first fill; every fill clears it and appends all 1000 entries in order.
extern QStringList Lang_Texts;

// Number of text slots: 0 until the first fill, then 1000. A translation
// file may set the numbers 0 to Lang_Texts_Count - 1.
extern int Lang_Texts_Count;

// Version text of the translation file read last; "NO VER." before a file is
// read and when the file has no version line.
extern QString Lang_Version;

// The language the table falls back to; also the default language setting.
inline constexpr QLatin1StringView Lang_Default_Name("English");

// The languages the window offers, in menu order:
// "English", "Italiano", "Deutsch", "Español".
const QStringList &Lang_Names();

// The 1000 built-in English texts ("" never occurs: unnamed numbers are " ").
const QStringList &Built_In_English_Texts();

// Text n of the current table; an empty string when n is not a slot of the
// table (never for 0..999 once the table is filled).
QString Lang_Text(int n);

// Clears Lang_Texts, appends the 1000 built-in texts and sets Lang_Texts_Count
// to 1000. Lang_Version is left alone.
void Load_Default_Texts();

// Applies one translation file to Lang_Texts by the rules above. Raises
// platform::EInOutError when the file cannot be opened or read; the table is
// then unchanged.
void Load_Language_File(const QString &FileName);

// The translation file of a language: "<languagePath>/<language>.lng".
// Empty when the name cannot be a plain file name in that folder (empty,
// contains "/" or "\", or is "." or ".."), or when languagePath is empty:
// such a language has no file.
QString Language_File_Name(const QString &languagePath, const QString &language);

// The translation files the program carries for its four languages
// ("English.lng", "Italiano.lng", "Deutsch.lng", "Español.lng"), each with
// a text for every number the window uses; the English one holds the
// built-in texts.
QStringList Shipped_Language_Files();

// The bytes of a shipped translation file; empty for another name.
QByteArray Shipped_Language_File(const QString &name);

// Writes into languagePath (an existing folder) each shipped translation
// file it lacks; a file already there is kept as it is, edited or not.
// Answers the names written. A file that cannot be written is left out
// (its language then falls back to English, as for any missing file).
QStringList Install_Language_Files(const QString &languagePath);

// Rebuilds the table for curLanguage: built-in texts, Lang_Version "NO VER.",
// then the file of curLanguage in languagePath when it exists; otherwise
// curLanguage becomes "English" and "English.lng" is applied when it exists.
// Raises platform::EInOutError when the chosen file exists but cannot be read;
// the table then holds the built-in texts.
void Load_Language(const QString &languagePath, QString &curLanguage);
