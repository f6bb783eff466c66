#pragma once
// Random texts of the characters that matter to CSV, for the property tests
// of the codec and of the grid's files.

#include <QString>
#include <QStringList>

#include <random>

namespace csvtest {

// Up to MaxPieces pieces: letters, an accent, an emoji, the delimiters, a
// quote, a blank and every line break. Java's escapes carry line breaks as
// "~" (CR LF back): for them lone CR and LF are drawn as CR LF.
inline QString RandomText(std::mt19937 &rng, bool java, int maxPieces)
{
    static const QStringList pieces = {QStringLiteral("a"),  QStringLiteral("b"),  QStringLiteral("\u00E9"),
                                       QStringLiteral("\U0001F600"), QStringLiteral(","), QStringLiteral(";"),
                                       QStringLiteral("\t"), QStringLiteral("|"),  QStringLiteral("\""),
                                       QStringLiteral(" "),  QStringLiteral("\r\n"), QStringLiteral("\n"),
                                       QStringLiteral("\r")};
    const int n = std::uniform_int_distribution<int>(0, maxPieces)(rng);
    QString s;
    for (int i = 0; i < n; ++i) {
        QString p = pieces[std::uniform_int_distribution<int>(0, int(pieces.size()) - 1)(rng)];
        if (java && (p == QLatin1String("\n") || p == QLatin1String("\r")))
            p = QStringLiteral("\r\n");
        s += p;
    }
    return s;
}

} // namespace csvtest
