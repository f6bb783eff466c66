/*
 * Translates the toolkit's edit masks into two parallel strings: a Qt input mask, and an 'e' or
 * 'l' marker for each shown position. TranslateEditMask first splits off the save and blank
 * fields, then maps the body character by character. MaskedValue later reads the markers to turn
 * the text an edit shows into its value.
 */
#include "platform/controls/EditMask.h"

#include "platform/core/FormatSettings.h"

namespace platform {

namespace {

// Characters Qt reads as mask characters; a literal one is escaped.
bool IsQtMaskChar(QChar c)
{
    static const QString special = QStringLiteral("AaNnXx90DdHhBb#<>!\\[]{};");
    return special.contains(c);
}

void AppendLiteral(TEditMaskInfo &info, QChar c)
{
    if (IsQtMaskChar(c))
        info.QtMask += QLatin1Char('\\');
    info.QtMask += c;
    info.Editable += QLatin1Char('l');
}

// The first unescaped ';' at or after from; -1 for none.
qsizetype FieldEnd(const QString &mask, qsizetype from)
{
    for (qsizetype i = from; i < mask.size(); ++i) {
        // A backslash skips the next character, so an escaped ';' never ends the mask body.
        if (mask.at(i) == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (mask.at(i) == QLatin1Char(';'))
            return i;
    }
    return -1;
}

} // namespace

TEditMaskInfo TranslateEditMask(const QString &mask)
{
    TEditMaskInfo info;
    const qsizetype first = FieldEnd(mask, 0);
    const QString body = first < 0 ? mask : mask.left(first);
    if (first >= 0) {
        const qsizetype second = mask.indexOf(QLatin1Char(';'), first + 1);
        const QString save = second < 0 ? mask.mid(first + 1) : mask.mid(first + 1, second - first - 1);
        // Only the exact text "0" turns saving off; an empty field keeps literals. Example:
        // "00/00;0;_" gives first 5, save "0" (not saved), blank '_'.
        info.SaveLiterals = save != QLatin1String("0");
        if (second >= 0 && second + 1 < mask.size())
            info.Blank = mask.at(second + 1);
    }
    const TFormatSettings settings = FormatSettings();
    bool anyMaskChar = false;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        QChar qt;
        // Required and optional characters swap case in Qt's notation, and '0' and '9' trade
        // places.
        switch (c.unicode()) {
        case 'L': qt = u'A'; break;
        case 'l': qt = u'a'; break;
        case 'A': qt = u'N'; break;
        case 'a': qt = u'n'; break;
        case 'C': qt = u'X'; break;
        case 'c': qt = u'x'; break;
        case '0': qt = u'9'; break;
        case '9': qt = u'0'; break;
        case '#': qt = u'#'; break;
        default: break;
        }
        if (!qt.isNull()) {
            info.QtMask += qt;
            info.Editable += QLatin1Char('e');
            anyMaskChar = true;
            continue;
        }
        switch (c.unicode()) {
        // Case markers add nothing to Editable, because Qt gives them no shown position. This
        // keeps Editable aligned with the text.
        case '>':
        case '<':
            // "<>" becomes Qt's '!' (case conversion off) and uses up both characters.
            if (c == QLatin1Char('<') && i + 1 < body.size() && body.at(i + 1) == QLatin1Char('>')) {
                info.QtMask += QLatin1Char('!');
                ++i;
            } else {
                info.QtMask += c;
            }
            break;
        case '!': break;
        case '\\':
            if (i + 1 < body.size())
                AppendLiteral(info, body.at(++i));
            break;
        case ':': AppendLiteral(info, settings.TimeSeparator); break;
        case '/': AppendLiteral(info, settings.DateSeparator); break;
        case '_': AppendLiteral(info, QLatin1Char(' ')); break;
        default: AppendLiteral(info, c); break;
        }
    }
    // A body made only of literals yields an empty QtMask, which IsMask reads as no mask.
    if (!anyMaskChar) {
        info.QtMask.clear();
        info.Editable.clear();
        return info;
    }
    // Qt takes the blank character after a ';' at the end of the input mask.
    info.QtMask += QLatin1Char(';');
    info.QtMask += info.Blank;
    return info;
}

QString MaskedValue(const TEditMaskInfo &mask, const QString &shownText)
{
    if (!mask.IsMask())
        return shownText;
    QString value;
    for (qsizetype i = 0; i < shownText.size(); ++i) {
        // Positions past the end of Editable count as typed, so longer text is kept whole.
        const bool editable = i >= mask.Editable.size() || mask.Editable.at(i) == QLatin1Char('e');
        const QChar c = shownText.at(i);
        if (!editable) {
            if (mask.SaveLiterals)
                value += c;
        } else {
            value += c == mask.Blank ? QChar(u' ') : c;
        }
    }
    return value;
}

} // namespace platform
