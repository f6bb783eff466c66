/*
 * Tests the text form of component properties on two QObject classes whose Qt properties the
 * stream reaches by name. TRoot holds a TInner with no setter, so TInner's own properties appear
 * as "Inner.X" lines. The TTint class info, together with registerTints, lets the Tint value 0xFF
 * be written as the identifier tnRed. The tests cover the exact text written, string quoting, a
 * round trip through a QBuffer, lenient reading, Windows-1252 bytes, and error messages. They also
 * cover how much of an object a failed load has already changed, and the conversion of property
 * lines to assignment code.
 */
#include "platform/core/ComponentStream.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QObject>

namespace streamtest {
// Q_NAMESPACE and Q_ENUM_NS give TShape's values their names, so the stream writes and reads
// shSquare rather than a number; the moc include at the end of the file builds this meta-data.
Q_NAMESPACE

enum TShape : quint8 { shCircle, shSquare, shTriangle };
Q_ENUM_NS(TShape)

class TInner : public QObject {
    Q_OBJECT
    Q_CLASSINFO("TTint", "Tint")
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_PROPERTY(int Tint READ Tint WRITE SetTint)
    Q_PROPERTY(quint8 Alpha READ Alpha WRITE SetAlpha)
public:
    int Count() const { return m_count; }
    // writes counts every setter call, so a test can check that each text line goes through
    // SetCount.
    void SetCount(int v) { m_count = v; ++writes; }
    // The class info ties Tint to the TTint constants registered in registerTints, so 0xFF is
    // written as tnRed and other values stay numbers.
    int Tint() const { return m_tint; }
    void SetTint(int v) { m_tint = v; }
    quint8 Alpha() const { return m_alpha; }
    void SetAlpha(quint8 v) { m_alpha = v; }
    int writes = 0;

private:
    // These defaults appear in the expected text. The error tests check that Count is still -3 to
    // show a load changed nothing.
    int m_count = -3;
    int m_tint = 0xFF;
    quint8 m_alpha = 255;
};

class TRoot : public QObject {
    Q_OBJECT
    Q_PROPERTY(streamtest::TInner *Inner READ Inner)
    Q_PROPERTY(bool Flag READ Flag WRITE SetFlag)
    Q_PROPERTY(streamtest::TShape Shape READ Shape WRITE SetShape)
    Q_PROPERTY(double Factor READ Factor WRITE SetFactor)
    Q_PROPERTY(float Width READ Width WRITE SetWidth)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(quint32 Time READ Time WRITE SetTime)
public:
    // The property has no WRITE, so the stream cannot assign Inner itself and descends into its
    // properties instead. The const_cast is needed only because the getter is const.
    TInner *Inner() const { return const_cast<TInner *>(&m_inner); }
    bool Flag() const { return m_flag; }
    void SetFlag(bool v) { m_flag = v; }
    TShape Shape() const { return m_shape; }
    void SetShape(TShape v) { m_shape = v; }
    double Factor() const { return m_factor; }
    void SetFactor(double v) { m_factor = v; }
    float Width() const { return m_width; }
    void SetWidth(float v) { m_width = v; }
    QString Name() const { return m_name; }
    void SetName(const QString &v) { m_name = v; }
    quint32 Time() const { return m_time; }
    void SetTime(quint32 v) { m_time = v; }

private:
    TInner m_inner;
    bool m_flag = true;
    TShape m_shape = shSquare;
    double m_factor = 0.5;
    float m_width = 0;
    QString m_name = QStringLiteral("Segoe UI");
    quint32 m_time = 100;
};

} // namespace streamtest

using streamtest::TRoot;

namespace {

// Registers both directions for TTint: reading matches tnRed without regard to case, and writing
// names only 0xFF. Returning nullopt for anything else leaves such values to the numeric path;
// 0x123456 round trips that way.
void registerTints()
{
    platform::RegisterIntegerConsts(
        QStringLiteral("TTint"),
        [](const QString &ident) -> std::optional<qint64> {
            if (ident.compare(QLatin1String("tnRed"), Qt::CaseInsensitive) == 0)
                return 0xFF;
            return std::nullopt;
        },
        [](qint64 value) -> std::optional<QString> {
            if (value == 0xFF)
                return QStringLiteral("tnRed");
            return std::nullopt;
        });
}

// Returns the message as a string, so a mismatch prints the actual error. A load that does not
// throw gives "<no error>" and fails the comparison too.
QString errorOf(QObject &object, const QByteArray &text)
{
    try {
        platform::LoadComponentFromText(object, text);
    } catch (const platform::Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(ComponentStreamTest, WritesTheLiteralText)
{
    registerTints();
    TRoot root;
    // The text uses CRLF endings and a two-space indent, with True for the bool and a fixed 18
    // decimals for the double. There is no Width line for its default of 0.
    const QByteArray expected = "object TRoot\r\n"
                                "  Inner.Count = -3\r\n"
                                "  Inner.Tint = tnRed\r\n"
                                "  Inner.Alpha = 255\r\n"
                                "  Flag = True\r\n"
                                "  Shape = shSquare\r\n"
                                "  Factor = 0.500000000000000000\r\n"
                                "  Name = 'Segoe UI'\r\n"
                                "  Time = 100\r\n"
                                "end\r\n";
    EXPECT_EQ(platform::ComponentToText(root), expected);
}

TEST(ComponentStreamTest, QuotesApostrophesAndControlCharactersOutsideTheQuotes)
{
    TRoot root;
    const struct {
        QString value;
        QString text;
    } rows[] = {
        {QStringLiteral("it's"), QStringLiteral("'it'#39's'")},
        {QString(), QStringLiteral("''")},
        {QStringLiteral("a\tb"), QStringLiteral("'a'#9'b'")},
        {QStringLiteral("'"), QStringLiteral("#39")},
        {QStringLiteral("caf\u00e9"), QStringLiteral("'caf'#233")},
    };
    for (const auto &row : rows) {
        root.SetName(row.value);
        const QString text = QString::fromLatin1(platform::ComponentToText(root));
        EXPECT_TRUE(text.contains(QStringLiteral("  Name = ") + row.text + QStringLiteral("\r\n"))) << text.toStdString();
        TRoot loaded;
        // The written text holds only ASCII here, so toLatin1 passes it back to the loader
        // unchanged.
        platform::LoadComponentFromText(loaded, text.toLatin1());
        EXPECT_EQ(loaded.Name(), row.value) << row.text.toStdString();
    }
}

TEST(ComponentStreamTest, RoundTripsEveryKindOfValue)
{
    registerTints();
    TRoot source;
    source.Inner()->SetCount(123456);
    source.Inner()->SetTint(0x123456);
    source.Inner()->SetAlpha(7);
    source.SetFlag(false);
    source.SetShape(streamtest::shTriangle);
    source.SetFactor(-2.25);
    source.SetWidth(1.5f);
    source.SetName(QStringLiteral("x'y"));
    // 4000000000 is above the largest int, so this checks that the unsigned property is kept whole
    // through the stream.
    source.SetTime(4000000000u);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    platform::SaveComponentToStream(source, buffer);
    buffer.seek(0);
    TRoot target;
    platform::LoadComponentFromStream(target, buffer);
    EXPECT_EQ(target.Inner()->Count(), 123456);
    EXPECT_EQ(target.Inner()->Tint(), 0x123456);
    EXPECT_EQ(target.Inner()->Alpha(), 7);
    EXPECT_FALSE(target.Flag());
    EXPECT_EQ(target.Shape(), streamtest::shTriangle);
    EXPECT_EQ(target.Factor(), -2.25);
    EXPECT_EQ(target.Width(), 1.5f);
    EXPECT_EQ(target.Name(), QStringLiteral("x'y"));
    EXPECT_EQ(target.Time(), 4000000000u);
}

TEST(ComponentStreamTest, ReadsIdentifiersWithoutCaseHexAndContinuedStrings)
{
    registerTints();
    TRoot root;
    root.Inner()->SetTint(0);
    // The lines check several things. "Named: TRoot" is accepted. Property names match without
    // regard to case. $10 is hex, giving 16. A trailing + continues a string onto the next line,
    // and #33 appends '!'. A blank line before end is skipped.
    platform::LoadComponentFromText(root, "object Named: TRoot\n"
                                          "  inner.count = $10\n"
                                          "  Inner.Tint = TNRED\n"
                                          "  Flag = false\n"
                                          "  Shape = SHCIRCLE\n"
                                          "  Name = 'ab' +\n"
                                          "    'cd'#33\n"
                                          "\n"
                                          "end\n");
    EXPECT_EQ(root.Inner()->Count(), 16);
    EXPECT_EQ(root.Inner()->Tint(), 0xFF);
    EXPECT_FALSE(root.Flag());
    EXPECT_EQ(root.Shape(), streamtest::shCircle);
    EXPECT_EQ(root.Name(), QStringLiteral("abcd!"));
}

TEST(ComponentStreamTest, EightBitTextIsReadAsWindows1252)
{
    TRoot root;
    // Byte 0xE9 becomes é and byte 0x80 becomes the euro sign, the Windows-1252 meanings of those
    // bytes.
    platform::LoadComponentFromText(root, "object TRoot\r\n  Name = 'caf\xe9 \x80'\r\nend\r\n");
    EXPECT_EQ(root.Name(), QStringLiteral("caf\u00e9 \u20ac"));
}

TEST(ComponentStreamTest, ParseErrorsNameTheLineAndChangeNothing)
{
    const struct {
        const char *text;
        const char *message;
    } rows[] = {
        {"thing TRoot\r\nend\r\n", "'object' expected on line 1"},
        {"object TRoot\r\n  Inner.Count 5\r\nend\r\n", "'=' expected on line 2"},
        {"object TRoot\r\n  Inner.Count = 5\r\n  Name = 'open\r\nend\r\n", "Unterminated string on line 3"},
        {"object TRoot\r\n  Inner.Count = 5\r\n", "'end' expected on line 3"},
        {"object TRoot\r\n  Inner.Count = 5\r\n  Flag = ?\r\nend\r\n", "Invalid property value on line 3"},
        {"object TRoot\r\n  Inner.Count = 5x\r\nend\r\n", "Number expected on line 2"},
        {"object TRoot\r\n  = 5\r\nend\r\n", "Identifier expected on line 2"},
    };
    // Count still being -3 even when "Inner.Count = 5" comes before the bad line shows a syntax
    // error is found before any property is assigned. The line number counts from 1, and a missing
    // end is reported on the line after the last one.
    for (const auto &row : rows) {
        TRoot root;
        EXPECT_EQ(errorOf(root, row.text), QString::fromLatin1(row.message)) << row.text;
        EXPECT_EQ(root.Inner()->Count(), -3) << row.text;
    }
    TRoot root;
    // The final text has no newline after end, and the error still comes out as EParserError.
    EXPECT_THROW(platform::LoadComponentFromText(root, "object TRoot\r\n  Flag = ?\r\nend"), platform::EParserError);
}

TEST(ComponentStreamTest, UnknownPropertiesAndBadValuesStopAtTheFailingLine)
{
    registerTints();
    const struct {
        const char *line;
        const char *message;
    } rows[] = {
        {"Inner.Missing = 1", "Property Inner.Missing does not exist"},
        {"Outer.Count = 1", "Property Outer.Count does not exist"},
        {"Flag.Count = 1", "Property Flag.Count does not exist"},
        {"Inner = 1", "Invalid property value"},
        {"Flag = 1", "Invalid property value"},
        {"Shape = shOval", "Invalid property value"},
        {"Shape = 1", "Invalid property value"},
        {"Inner.Count = 'five'", "Invalid property value"},
        {"Inner.Count = 1.5", "Invalid property value"},
        {"Inner.Count = 2147483648", "Invalid property value"},
        {"Inner.Alpha = 256", "Invalid property value"},
        {"Inner.Alpha = -1", "Invalid property value"},
        {"Inner.Tint = tnBlue", "Invalid property value"},
        {"Time = -1", "Invalid property value"},
        {"Name = 5", "Invalid property value"},
        {"Factor = True", "Invalid property value"},
    };
    // Unlike syntax errors, these fail while assigning, so the line before them (Count 77) has
    // already taken effect, and the Flag = False line after them is never read.
    for (const auto &row : rows) {
        TRoot root;
        const QByteArray text =
            QByteArray("object TRoot\r\n  Inner.Count = 77\r\n  ") + row.line + "\r\n  Flag = False\r\nend\r\n";
        EXPECT_EQ(errorOf(root, text), QString::fromLatin1(row.message)) << row.line;
        EXPECT_EQ(root.Inner()->Count(), 77) << "lines before the failure keep their effect: " << row.line;
        EXPECT_TRUE(root.Flag()) << "lines after the failure are not read: " << row.line;
    }
}

TEST(ComponentStreamTest, IntegersAreAcceptedForFloatsAndEachLineGoesThroughTheWriter)
{
    TRoot root;
    // An integer is accepted for the double, and the two Count lines each call the setter, so
    // writes ends at 2 with the last value winning.
    platform::LoadComponentFromText(root, "object TRoot\n Factor = 3\n Inner.Count = 1\n Inner.Count = 2\nend");
    EXPECT_EQ(root.Factor(), 3.0);
    EXPECT_EQ(root.Inner()->writes, 2);
    EXPECT_EQ(root.Inner()->Count(), 2);
}

TEST(ComponentStreamTest, TextToCodeTurnsPropertyLinesIntoAssignments)
{
    // Each property line becomes prefix.name := value; with a CRLF ending. An object with no
    // properties gives an empty string. Unindented lines with LF endings are read the same way.
    EXPECT_EQ(platform::TextToCode(QStringLiteral("object T\r\n  A = 1\r\nend\r\n"), QStringLiteral("X")),
              QStringLiteral("X.A := 1;\r\n"));
    EXPECT_EQ(platform::TextToCode(QStringLiteral("object T\r\nend\r\n"), QStringLiteral("X")), QString());
    EXPECT_EQ(platform::TextToCode(QStringLiteral("object T\nA.B = 'p = q'\nC = 2\nend"), QStringLiteral("S")),
              QStringLiteral("S.A.B := 'p := q';\r\nS.C := 2;\r\n"));

    TRoot root;
    const QString code = platform::ComponentToCode(root, QStringLiteral("SleekTabs1"));
    // ComponentToCode takes the component's text form, so its first line is the first property in
    // that text, Inner.Count.
    EXPECT_TRUE(code.startsWith(QStringLiteral("SleekTabs1.Inner.Count := -3;\r\n"))) << code.toStdString();
}

#include "ComponentStreamTest.moc"
