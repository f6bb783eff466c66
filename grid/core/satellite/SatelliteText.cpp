/*
 * Text helpers for the satellite windows. ExpandFooterTemplate walks the template tag by tag,
 * copying the literal runs and putting in column texts. BalloonText and BalloonTitle clean up and
 * shorten their strings through the shared CutWithEllipsis.
 */
#include "grid/core/satellite/SatelliteText.h"

namespace grid {

QString ExpandFooterTemplate(const QString &tmpl, int colCount, const std::function<QString(int col)> &cellText)
{
    static const QString open = QStringLiteral("<#");
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype tag = tmpl.indexOf(open, from);
        if (tag < 0) {
            result += tmpl.mid(from);
            return result;
        }
        result += tmpl.mid(from, tag - from);
        const qsizetype close = tmpl.indexOf(QLatin1Char('>'), tag + open.size());
        // An unterminated tag would otherwise be scanned for ever.
        if (close < 0)
            return result;
        bool ok = false;
        // E.g. "Sum: <#2>" with colCount 5 appends cellText(2). "<#x>" fails toInt and "<#9>" is
        // out of range, so both add nothing; a null cellText adds nothing too.
        const int col = tmpl.mid(tag + open.size(), close - tag - open.size()).toInt(&ok, 10);
        if (ok && col >= 0 && col < colCount && cellText)
            result += cellText(col);
        from = close + 1;
    }
}

namespace {

// Keeps the first Keep characters and adds "...", moving the cut back
// where it would split a surrogate pair.
QString CutWithEllipsis(const QString &text, int limit)
{
    if (text.size() <= limit)
        return text;
    // E.g. limit 100 keeps 97 characters, or 96 when the 97th is a high surrogate, so the pair is
    // not split.
    qsizetype keep = limit - 3;
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QStringLiteral("...");
}

} // namespace

QString BalloonText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    qsizetype start = 0;
    // Only leading whitespace is skipped; trailing blanks and line breaks stay in the text.
    while (start < t.size()) {
        const QChar c = t.at(start);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n') && c != QLatin1Char(' '))
            break;
        ++start;
    }
    return CutWithEllipsis(t.mid(start), BalloonTextLimit);
}

QString BalloonTitle(const QString &title) { return CutWithEllipsis(title, BalloonTitleLimit); }

} // namespace grid
