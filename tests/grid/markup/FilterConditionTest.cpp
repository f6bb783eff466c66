// The condition read once (TFilterCondition) against the matcher that reads
// it for every text (MatchFilterExpression): the same answer for the fuzz
// corpus of the filter matcher, for every corpus condition against a spread
// of corpus values, for random conditions and values made of the characters
// the syntax gives meaning to, and for a table of plain cases.

#include "grid/markup/FilterMatch.h"

#include "platform/core/FormatSettings.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace grid;

namespace {

// The fuzz target's reading of its input: the first byte picks the regional
// settings, the rest is UTF-16 split at U+0001 into condition and value.
struct TCorpusCase {
    platform::TFormatSettings Settings;
    QString Condition;
    QString Value;
    QString Name;
};

platform::TFormatSettings settingsFromByte(unsigned char b)
{
    platform::TFormatSettings settings = platform::FormatSettingsWithDecimal(b & 1 ? u',' : u'.');
    if (b & 2)
        settings.ShortDateFormat = QStringLiteral("m/d/yyyy");
    if (b & 4)
        settings.DateSeparator = u'.';
    return settings;
}

std::vector<TCorpusCase> readCorpus()
{
    std::vector<TCorpusCase> cases;
    QDir dir(QStringLiteral(SMS_TEST_DATA_DIR "/../../../fuzz/seeds/filter_match"));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (bytes.isEmpty())
            continue;
        QString all;
        for (qsizetype i = 1; i + 1 < bytes.size(); i += 2)
            all += QChar(char16_t(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8));
        QStringList texts = all.split(QChar(1));
        while (texts.size() > 2)
            texts[1] += texts.takeLast();
        while (texts.size() < 2)
            texts += QString();
        cases.push_back({settingsFromByte(quint8(bytes[0])), texts[0], texts[1], name});
    }
    return cases;
}

// Both readings of one condition and one value, both letter cases.
void expectSame(const platform::TFormatSettings &settings, const QString &condition, const QString &value,
                const QString &what)
{
    platform::ScopedFormatSettings scope(settings);
    for (bool caseSensitive : {true, false}) {
        const bool expected = MatchFilterExpression(condition, value, caseSensitive);
        const TFilterCondition prepared(condition, caseSensitive, settings);
        ASSERT_EQ(prepared.Match(value), expected)
            << what.toStdString() << (caseSensitive ? " (case-sensitive)" : " (any case)") << ": condition \""
            << condition.toStdString() << "\" value \"" << value.toStdString() << '"';
    }
}

QString randomText(QRandomGenerator &rng, const QString &alphabet, int maxLength)
{
    const int n = rng.bounded(maxLength + 1);
    QString s;
    for (int i = 0; i < n; ++i)
        s += alphabet.at(rng.bounded(int(alphabet.size())));
    return s;
}

} // namespace

TEST(FilterCondition, AnswersAsTheMatcherForTheFuzzCorpus)
{
    const std::vector<TCorpusCase> cases = readCorpus();
    ASSERT_GT(cases.size(), 300u);
    for (const TCorpusCase &c : cases)
        expectSame(c.Settings, c.Condition, c.Value, c.Name);
}

TEST(FilterCondition, AnswersAsTheMatcherForCorpusConditionsAgainstOtherValues)
{
    const std::vector<TCorpusCase> cases = readCorpus();
    ASSERT_FALSE(cases.empty());
    // Every condition against every 23rd value (values of other cases).
    for (size_t i = 0; i < cases.size(); ++i)
        for (size_t j = i % 23; j < cases.size(); j += 23)
            expectSame(cases[i].Settings, cases[i].Condition, cases[j].Value,
                       cases[i].Name + QStringLiteral(" / ") + cases[j].Name);
}

TEST(FilterCondition, AnswersAsTheMatcherForRandomConditions)
{
    // Characters with a meaning in conditions, numbers and dates, letters in
    // both cases (one with a case partner of another length).
    const QString syntax = QStringLiteral("*?!<>=&|;^()\" ");
    const QString material = QStringLiteral("0123456789.,/:-aAbBzZ") + QChar(0xDF) + QChar(0xE9);
    const QString alphabet = syntax + material;
    QRandomGenerator rng(31);
    for (int i = 0; i < 3000; ++i) {
        const platform::TFormatSettings settings = settingsFromByte(quint8(rng.bounded(8)));
        QString condition = randomText(rng, alphabet, 12);
        if (rng.bounded(3) == 0)
            condition = QStringLiteral(">=<=!").mid(rng.bounded(5), rng.bounded(1, 3)) + condition;
        QString value;
        switch (rng.bounded(5)) {
        case 4: {
            // A number the condition names, so that comparisons meet equal values.
            static const QRegularExpression digits(QStringLiteral("[0-9]+([.,][0-9]+)?"));
            const QRegularExpressionMatch m = digits.match(condition);
            value = m.hasMatch() ? m.captured() : QStringLiteral("0");
            break;
        }
        case 0: value = randomText(rng, material, 8); break;
        case 1: value = QString::number(rng.bounded(2000) - 1000) + (rng.bounded(2) ? QStringLiteral(",5") : QString()); break;
        case 2:
            value = QStringLiteral("%1%4%2%4%3")
                        .arg(rng.bounded(1, 31))
                        .arg(rng.bounded(1, 13))
                        .arg(rng.bounded(1990, 2030))
                        .arg(settings.DateSeparator);
            break;
        default: value = randomText(rng, alphabet, 8); break;
        }
        expectSame(settings, condition, value, QStringLiteral("random case %1").arg(i));
    }
}

TEST(FilterCondition, AnswersAsTheMatcherForPlainCases)
{
    const char *const conditions[] = {
        ">500", "<=10", ">=1,5", "*ab*", "ab*", "*ab", "a?c", "\"a b\"", "!abc", "!*x*", ">3&<7", ">3^<7",
        "a|b", "(a|b)&*c", "=abc", "", "*", "**a**b**", ">01/02/2020", "<1.000,5", "a(b", "(a)b", "(*",
        ">=500", "<=499,5", ">=02/03/2020", "<=02/03/2020", ">=abc", "<=ABC", "!500", ">=5&<=5", ">=5^<=4",
    };
    const char *const values[] = {"", "500", "501", "499,5", "1.5", "ab", "xaby", "abc", "ABC", "a b", "a", "c",
                                  "bc", "5", "02/03/2020", "1000", "aXb", "(a)b"};
    for (char decimal : {'.', ','}) {
        const platform::TFormatSettings settings = platform::FormatSettingsWithDecimal(QChar(decimal));
        for (const char *c : conditions)
            for (const char *v : values)
                expectSame(settings, QString::fromUtf8(c), QString::fromUtf8(v), QStringLiteral("table"));
    }
}

TEST(FilterCondition, WildcardsMatchAsAGlobOverShortAndLongTexts)
{
    // An oracle apart from the matcher: Qt's glob reading of the same
    // pattern. Segments are searched with a plain loop in texts of up to
    // 64 characters and with the general search beyond.
    QRandomGenerator rng(11);
    const platform::TFormatSettings settings = platform::FormatSettingsWithDecimal(u'.');
    const auto pick = [&](const char *from, int length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar(from[rng.bounded(int(strlen(from)))]);
        return text;
    };
    for (int i = 0; i < 3000; ++i) {
        QString pattern = rng.bounded(2) ? QStringLiteral("*") : QString();
        const int segments = 1 + rng.bounded(3);
        for (int k = 0; k < segments; ++k) {
            if (k > 0)
                pattern += u'*';
            pattern += pick("abc?", 1 + rng.bounded(3));
        }
        if (rng.bounded(2))
            pattern += u'*';
        const int length = i % 3 == 0 ? 60 + rng.bounded(10) : rng.bounded(12);
        const QString value = pick("abc", length);
        const QRegularExpression glob(QRegularExpression::wildcardToRegularExpression(pattern));
        ASSERT_EQ(TFilterCondition(pattern, true, settings).Match(value), glob.match(value).hasMatch())
            << qPrintable(pattern) << " on " << qPrintable(value);
    }
}

TEST(FilterCondition, NestingBeyondTheLimitMatchesNothing)
{
    const platform::TFormatSettings settings;
    const QString deep = QString(kMaxFilterNesting + 2, u'(') + QStringLiteral("a");
    const QString stars = QStringLiteral("*a").repeated(kMaxFilterNesting + 1);
    platform::ScopedFormatSettings scope(settings);
    EXPECT_FALSE(TFilterCondition(deep, true, settings).Match(QStringLiteral("a")));
    EXPECT_EQ(TFilterCondition(stars, true, settings).Match(QStringLiteral("a").repeated(kMaxFilterNesting + 1)),
              MatchFilterExpression(stars, QStringLiteral("a").repeated(kMaxFilterNesting + 1), true));
}

TEST(FilterCondition, AnswersAsTheMatcherWithUnusualSeparators)
{
    // A blank (and a no-break blank) between thousands, separators that are
    // also signs or blanks: numbers with blanks, signs and digits around.
    const std::pair<char16_t, char16_t> separators[] = {
        {u',', u' '}, {u',', 0xA0}, {u'.', u'\''}, {u' ', u'.'}, {u'-', u','}, {u',', u'+'}, {u',', u','},
    };
    const char *const conditions[] = {">500", "<1 000,5", ">=-2", "<=1.000", "=12", ">0,5", "!500", ">0", "<0"};
    const char *const values[] = {"500", " 501 ", "1 000,5", "1\u00a0000,5", "-2", "- 2", "+3", "1.000", "1'000",
                                  "12,", ",5", "0 5", "5-0", "1,2,3", "12345678901234567", "0,000000000000001"};
    for (const auto &[decimal, thousand] : separators) {
        platform::TFormatSettings settings;
        settings.DecimalSeparator = QChar(decimal);
        settings.ThousandSeparator = QChar(thousand);
        for (const char *c : conditions)
            for (const char *v : values)
                expectSame(settings, QString::fromUtf8(c), QString::fromUtf8(v), QStringLiteral("separators"));
    }
}
