#include "grid/data/WorkbookReader.h"

#include "grid/data/CellAddress.h"
#include "grid/data/GridFileCommon.h"

#include "platform/core/DateText.h"
#include "platform/core/FormatSettings.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace grid::office {

QString NumberText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // also -0
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) {
        // 1e+20 -> 1E20, 1.5e-07 -> 1.5E-7.
        const QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(u'-');
        if (exponent.startsWith(u'+') || negative)
            exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        text = mantissa + u'E' + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    text.replace(u'.', platform::FormatSettings().DecimalSeparator);
    return text;
}

QString BooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString DateTimeText(platform::TDateTime value)
{
    double day = std::floor(value);
    qint64 ms = qint64(std::llround((value - day) * 86400000.0));
    if (ms >= 86400000) {
        day += 1;
        ms -= 86400000;
    }
    QString text = platform::DateToStr(day);
    if (ms / 1000 != 0)
        text += u' ' + platform::TimeToStr(day + double(ms) / 86400000.0);
    return text;
}

bool SerialToDateTime(double serial, bool date1904, platform::TDateTime &value)
{
    if (!(serial >= 0))
        return false;
    platform::TDateTime when = serial;
    if (date1904)
        when = serial + 1462;
    else if (serial >= 1 && serial < 60)
        when = serial + 1;
    // The last day a date can show is 31/12/9999, in either system: the
    // 1904 system reaches it 1462 days earlier.
    if (when > 2958465.99999)
        return false;
    value = when;
    return true;
}

QString SheetNumberText(double number, bool dateFormat, bool date1904)
{
    if (!dateFormat)
        return NumberText(number);
    // Below one day in the 1900 system the day is the platform's day 0,
    // which a date's text leaves out: the time of day alone. In the 1904
    // system the serial 0 is a real day, 1 January 1904.
    if (!date1904 && number >= 0 && number < 1)
        return TimeOfDayText(number);
    platform::TDateTime when = 0;
    return SerialToDateTime(number, date1904, when) ? DateTimeText(when) : NumberText(number);
}

bool ReadSheetNumber(const QString &text, double &number)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    number = trimmed.toDouble(&ok);
    if (ok)
        return true;
    // A number past the doubles, or one a writer spelt as not finite: what a
    // spreadsheet shows as an error.
    static const QRegularExpression kNumber(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    static const QRegularExpression kNotFinite(QStringLiteral(R"(^[+-]?(nan|inf|infinity)$)"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (kNotFinite.match(trimmed).hasMatch()) {
        number = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (!kNumber.match(trimmed).hasMatch())
        return false;
    number = std::strtod(trimmed.toLatin1().constData(), nullptr);
    return true;
}

namespace {

// A number format's first section in lower case, without quoted text,
// escaped, spacing and fill characters, bracketed parts (but for elapsed
// time, [h], [mm], [ss], kept as its letter) and the word "general": the
// letters that decide what it shows.
QString FormatLetters(const QString &code)
{
    QString plain;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u';')
            break; // the first section decides
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            i = end < 0 ? code.size() : end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // an escaped, spacing or fill character
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i + 1);
            const QString inside = code.mid(i + 1, (end < 0 ? code.size() : end) - i - 1).toLower();
            // Elapsed time ([h], [mm], [ss]) is a time; colours, conditions
            // and locales are not.
            if (!inside.isEmpty() && std::all_of(inside.begin(), inside.end(), [&](QChar k) { return k == inside[0]; })
                && (inside[0] == u'h' || inside[0] == u'm' || inside[0] == u's'))
                plain += inside[0];
            i = end < 0 ? code.size() : end;
        } else {
            plain += c.toLower();
        }
    }
    plain.remove(QStringLiteral("general"));
    return plain;
}

} // namespace

bool IsDateNumberFormat(int id, const QString &code)
{
    if (code.isEmpty())
        return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
    const QString plain = FormatLetters(code);
    for (QChar c : plain)
        if (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u's')
            return true;
    return false;
}

QString TimeOfDayText(double fraction)
{
    qint64 ms = qint64(std::llround(fraction * 86400000.0));
    ms = std::clamp<qint64>(ms, 0, 86400000 - 1000);
    return platform::TimeToStr(double(ms) / 86400000.0);
}

namespace {

// The text of a string item or an inline string (<si>, <is>): its own text
// or its runs' texts, without phonetic runs.
QString ReadRichText(TPartReader &r)
{
    QString text;
    const int depth = r.Depth();
    while (r.Next()) {
        if (r.IsEnd()) {
            if (r.Depth() == depth)
                return UnescapeOfficeText(text);
            continue;
        }
        if (r.Name() == u"rPh" || r.Name() == u"phoneticPr" || r.Name() == u"extLst")
            r.SkipElement();
        else if (r.Name() == u"t")
            text += r.ReadText();
    }
    r.Fail(QStringLiteral("ends inside a string"));
}

// The rows and columns some cells cover (from 1; empty when none).
struct TSpan {
    int FirstRow = 0, LastRow = -1, FirstCol = 0, LastCol = -1;
    bool Empty() const { return LastRow < FirstRow; }
    qint64 Rows() const { return Empty() ? 0 : qint64(LastRow) - FirstRow + 1; }
    qint64 Cols() const { return Empty() ? 0 : qint64(LastCol) - FirstCol + 1; }
    void Add(int row, int col)
    {
        if (Empty()) {
            FirstRow = LastRow = row;
            FirstCol = LastCol = col;
            return;
        }
        FirstRow = std::min(FirstRow, row);
        LastRow = std::max(LastRow, row);
        FirstCol = std::min(FirstCol, col);
        LastCol = std::max(LastCol, col);
    }
    void Add(const TSpan &other)
    {
        if (!other.Empty()) {
            Add(other.FirstRow, other.FirstCol);
            Add(other.LastRow, other.LastCol);
        }
    }
};

int ParseIndex(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

TWorkbookReader::TWorkbookReader(const QByteArray &package, const platform::TZipLimits &limits)
    : m_zip(std::make_unique<platform::TZipReader>(package, limits))
{
    const TPackageMain main = PackageMain(*m_zip);
    if (main.Kind != TPackageKind::Workbook)
        throw EOfficeFileError(QStringLiteral("The package is %1, not a workbook").arg(PackageKindText(main)));
    m_workbookPart = main.Part;
    m_workbookRels = ReadRelationships(*m_zip, m_workbookPart);
    ReadWorkbookPart();
}

TWorkbookReader::~TWorkbookReader() = default;

void TWorkbookReader::ReadWorkbookPart()
{
    const TPartText text = DecodePart(m_workbookPart, m_zip->Read(m_workbookPart));
    TPartReader r(m_workbookPart, text.Text);
    bool viewSeen = false;
    while (r.Next()) {
        if (!r.IsStart())
            continue;
        if (r.Name() == u"workbookPr") {
            const QString value = r.Attribute(u"date1904").toLower();
            m_date1904 = value == u"1" || value == u"true";
        } else if (r.Name() == u"workbookView" && !viewSeen) {
            viewSeen = true;
            m_active = ParseIndex(r.Attribute(u"activeTab"), 0);
        } else if (r.Name() == u"sheet" && r.Depth() == 3) {
            TSheetInfo info;
            info.Name = r.Attribute(u"name");
            const QString id = r.RelationshipId();
            for (const TRelationship &rel : std::as_const(m_workbookRels)) {
                if (rel.Id == id && !rel.External) {
                    info.Part = rel.Target;
                    info.Worksheet = rel.Type.endsWith(u"/worksheet");
                }
            }
            if (info.Part.isEmpty())
                r.Fail(QStringLiteral("lists the sheet \"%1\" without a part").arg(info.Name));
            m_sheets.append(info);
        } else if (r.Depth() == 2 && r.Name() != u"sheets" && r.Name() != u"bookViews" && r.Name() != u"workbookPr") {
            r.SkipElement();
        }
    }
    if (m_sheets.isEmpty())
        throw EOfficeFileError(QStringLiteral("The workbook has no sheet"));
    // A chart or dialog sheet can be the active tab, and a damaged view can
    // name a tab past the list: the first worksheet is read instead, as a
    // legacy workbook does. A workbook without one keeps its first sheet,
    // whose read says it is no worksheet.
    if (m_active < 0 || m_active >= m_sheets.size() || !m_sheets[m_active].Worksheet) {
        const auto first = std::find_if(m_sheets.cbegin(), m_sheets.cend(),
                                        [](const TSheetInfo &s) { return s.Worksheet; });
        m_active = first == m_sheets.cend() ? 0 : int(first - m_sheets.cbegin());
    }
}

QStringList TWorkbookReader::WorksheetNames() const
{
    QStringList names;
    for (const TSheetInfo &s : m_sheets)
        if (s.Worksheet)
            names.append(s.Name);
    return names;
}

int TWorkbookReader::FindSheet(const QString &name) const
{
    for (qsizetype i = m_sheets.size() - 1; i >= 0; --i)
        if (m_sheets[i].Name == name)
            return int(i);
    return -1;
}

void TWorkbookReader::ReadSharedStrings()
{
    if (m_stringsRead)
        return;
    m_stringsRead = true;
    const TRelationship *rel = FindRelationship(m_workbookRels, u"/sharedStrings");
    if (!rel)
        return;
    if (!m_zip->Contains(rel->Target))
        throw EOfficeFileError(QStringLiteral("The workbook's string table %1 is missing").arg(rel->Target));
    m_strings = ReadStringTablePart(rel->Target, m_zip->Read(rel->Target));
}

QStringList ReadStringTablePart(const QString &partName, const QByteArray &bytes)
{
    const TPartText text = DecodePart(partName, bytes);
    TPartReader r(partName, text.Text);
    QStringList strings;
    while (r.Next()) {
        if (r.IsStart() && r.Depth() == 2) {
            if (r.Name() == u"si")
                strings.append(ReadRichText(r));
            else
                r.SkipElement();
        }
    }
    return strings;
}

void TWorkbookReader::ReadStyles()
{
    if (m_stylesRead)
        return;
    m_stylesRead = true;
    const TRelationship *rel = FindRelationship(m_workbookRels, u"/styles");
    if (!rel || !m_zip->Contains(rel->Target))
        return; // no styles: no dates
    m_dateStyles = ReadDateStylesPart(rel->Target, m_zip->Read(rel->Target));
}

std::vector<bool> ReadDateStylesPart(const QString &partName, const QByteArray &bytes)
{
    const TPartText text = DecodePart(partName, bytes);
    TPartReader r(partName, text.Text);
    QHash<int, QString> codes;
    std::vector<int> formats;
    while (r.Next()) {
        if (!r.IsStart())
            continue;
        if (r.Depth() == 2 && r.Name() != u"numFmts" && r.Name() != u"cellXfs") {
            r.SkipElement();
        } else if (r.Depth() == 3 && r.Name() == u"numFmt") {
            codes.insert(ParseIndex(r.Attribute(u"numFmtId"), -1), r.Attribute(u"formatCode"));
        } else if (r.Depth() == 3 && r.Name() == u"xf") {
            formats.push_back(ParseIndex(r.Attribute(u"numFmtId"), 0));
            r.SkipElement();
        }
    }
    std::vector<bool> dateStyles;
    dateStyles.reserve(formats.size());
    for (int id : formats)
        dateStyles.push_back(IsDateNumberFormat(id, codes.value(id)));
    return dateStyles;
}

TSheetContent TWorkbookReader::ReadSheet(int index)
{
    if (index < 0 || index >= m_sheets.size())
        throw EOfficeFileError(QStringLiteral("The workbook has no sheet %1").arg(index + 1));
    const TSheetInfo &info = m_sheets[index];
    if (!info.Worksheet)
        throw EOfficeFileError(QStringLiteral("The sheet \"%1\" is not a worksheet").arg(info.Name));
    if (!m_zip->Contains(info.Part))
        throw EOfficeFileError(QStringLiteral("The sheet \"%1\" is missing its part %2").arg(info.Name, info.Part));
    ReadSharedStrings();
    ReadStyles();
    return ReadSheetPart(info.Part, m_zip->Read(info.Part), TSheetContext{m_strings, m_dateStyles, m_date1904});
}

void OrderSheetValues(std::vector<TSheetValue> &values)
{
    // Sheets list their cells in order nearly always: the sort is only for
    // the rest.
    const auto before = [](const TSheetValue &a, const TSheetValue &b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
    };
    if (!std::is_sorted(values.begin(), values.end(), before))
        std::stable_sort(values.begin(), values.end(), before);
    auto kept = values.begin();
    for (auto v = values.begin(); v != values.end(); ++v) {
        if (v != values.begin() && kept->Row == v->Row && kept->Col == v->Col)
            *kept = std::move(*v);
        else if (v != values.begin())
            *++kept = std::move(*v);
    }
    if (!values.empty())
        values.erase(kept + 1, values.end());
}

TSheetContent ReadSheetPart(const QString &partName, const QByteArray &bytes, const TSheetContext &context)
{
    const QStringList &strings = context.Strings;
    const std::vector<bool> &dateStyles = context.DateStyles;
    const TPartText text = DecodePart(partName, bytes);
    TPartReader r(partName, text.Text);

    TSheetContent content;
    int row = 0;
    int col = 0;
    // Cells with a value are kept; cells with a format alone only widen
    // the range they cover, so memory follows the values, not the range a
    // sheet's formatting claims.
    TSpan values;
    TSpan formatted;
    while (r.Next()) {
        if (!r.IsStart())
            continue;
        if (r.Depth() == 2 && r.Name() != u"sheetData") {
            r.SkipElement();
            continue;
        }
        if (r.Depth() == 3 && r.Name() == u"row") {
            const QString ref = r.Attribute(u"r");
            row = ref.isEmpty() ? row + 1 : ParseIndex(ref, -1);
            if (row < 1 || row > kSheetMaxRows)
                r.Fail(QStringLiteral("has a row outside the sheet: \"%1\"").arg(ref));
            col = 0;
            continue;
        }
        if (r.Depth() != 4 || r.Name() != u"c") {
            if (r.Depth() >= 3)
                r.SkipElement();
            continue;
        }
        // A cell.
        TSheetValue value;
        const QString ref = r.Attribute(u"r");
        if (ref.isEmpty()) {
            value.Row = row;
            value.Col = col + 1;
            if (value.Col > kSheetMaxColumns)
                r.Fail(QStringLiteral("has a cell past the last column in row %1").arg(row));
        } else if (!ParseCellReference(ref, value.Col, value.Row)) {
            r.Fail(QStringLiteral("has a cell outside the sheet: \"%1\"").arg(ref));
        }
        col = value.Col;
        const QString type = r.Attribute(u"t");
        const int style = ParseIndex(r.Attribute(u"s"), 0);
        QString raw;
        bool haveRaw = false;
        QString inlineText;
        while (r.Next()) {
            if (r.IsEnd()) {
                if (r.Depth() == 4)
                    break;
                continue;
            }
            if (r.Name() == u"v") {
                raw = r.ReadText();
                haveRaw = true;
            } else if (r.Name() == u"is") {
                inlineText = ReadRichText(r);
            } else {
                r.SkipElement();
            }
        }
        // An empty value element is no value (writers give shared-string
        // and number cells "<v/>"); only a formula's string result may be
        // an empty text.
        if (haveRaw && type != u"str" && raw.trimmed().isEmpty())
            haveRaw = false;
        if (type != u"e" && type != u"inlineStr" && !haveRaw) {
            // A cell with a format and no value: it covers its place.
            formatted.Add(value.Row, value.Col);
            continue;
        }
        if (type == u"e") {
            value.Error = true;
        } else if (type == u"inlineStr") {
            value.Text = inlineText;
        } else if (type == u"s") {
            bool ok = false;
            const int i = raw.trimmed().toInt(&ok);
            if (!ok || i < 0 || i >= strings.size())
                r.Fail(QStringLiteral("refers to string %1, which the string table does not hold").arg(raw.trimmed()));
            value.Text = strings[i];
        } else if (type == u"str") {
            value.Text = UnescapeOfficeText(raw);
        } else if (type == u"b") {
            const QString b = raw.trimmed().toLower();
            if (b == u"1" || b == u"true")
                value.Text = BooleanText(true);
            else if (b == u"0" || b == u"false")
                value.Text = BooleanText(false);
            else
                r.Fail(QStringLiteral("has a Boolean cell %1 holding \"%2\"").arg(ref, raw));
        } else if (type == u"d") {
            QDateTime when = QDateTime::fromString(raw.trimmed(), Qt::ISODateWithMs);
            if (!when.isValid()) {
                const QTime time = QTime::fromString(raw.trimmed(), Qt::ISODateWithMs);
                if (!time.isValid())
                    r.Fail(QStringLiteral("has a date cell %1 holding \"%2\"").arg(ref, raw));
                when = QDateTime(QDate(1899, 12, 30), time);
            }
            const qint64 days = QDate(1899, 12, 30).daysTo(when.date());
            const double fraction = when.time().msecsSinceStartOfDay() / 86400000.0;
            value.Text = days == 0 ? TimeOfDayText(fraction) : DateTimeText(double(days) + fraction);
        } else if (type.isEmpty() || type == u"n") {
            double number = 0;
            if (!ReadSheetNumber(raw, number))
                r.Fail(QStringLiteral("has a number cell %1 holding \"%2\"").arg(ref, raw));
            const bool isDate = style >= 0 && size_t(style) < dateStyles.size() && dateStyles[size_t(style)];
            if (std::isfinite(number))
                value.Text = SheetNumberText(number, isDate, context.Date1904);
            else
                value.Error = true; // shown as an error, read as one
        } else {
            r.Fail(QStringLiteral("has a cell %1 of the unknown type \"%2\"").arg(ref, type));
        }
        // Counted and bounded while reading: values a grid cannot hold stop
        // the read here, not after the whole sheet is gathered.
        values.Add(value.Row, value.Col);
        if (!FitsFileLimits(values.Cols(), values.Rows()) || qint64(content.Values.size()) >= kMaxFileCells)
            r.Fail(QStringLiteral("has values over %1 x %2 cells, more than a grid holds").arg(values.Cols()).arg(values.Rows()));
        content.Values.push_back(std::move(value));
    }

    OrderSheetValues(content.Values);

    // The range covers the formatted cells too, unless they would push it
    // past what a grid holds (some writers format whole rows and columns
    // to the sheet's end): then the values alone decide.
    TSpan used = values;
    used.Add(formatted);
    if (!FitsFileLimits(used.Cols(), used.Rows()))
        used = values;
    if (used.Empty()) {
        content.UsedRange = RangeAddress(1, 1, 1, 1);
        return content;
    }
    content.UsedRange = RangeAddress(used.FirstCol, used.FirstRow, used.LastCol, used.LastRow);
    return content;
}

} // namespace grid::office
