/*
 * Converts the grid's saved settings to and from text. The column-state string is parsed all or
 * nothing, so a malformed value yields no states. The key=value visual-properties file is handled
 * by a writer and a reader. The writer accumulates lines in one string and encodes them only in
 * Bytes. The reader splits the text once in its constructor into a case-folded map that every
 * typed read goes through, so reads may come in any order.
 */
#include "grid/data/GridSettingsCodec.h"

#include "grid/data/GridFileCommon.h"

#include "platform/core/NumberParse.h"
#include "platform/core/TextFile.h"

namespace grid {

namespace {

// Example: {64, 80} gives "64,80". An empty list gives an empty string, which Ints reads back as
// an empty list.
QString Join(const std::vector<int> &values)
{
    QString s;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            s += u',';
        s += QString::number(values[i]);
    }
    return s;
}

// The comma list of integers; none when an item is no integer.
std::optional<std::vector<int>> Ints(QStringView text)
{
    std::vector<int> values;
    // An empty field is an empty list, not a failure, so an empty order field stays valid.
    if (text.isEmpty())
        return values;
    for (const QStringView item : text.split(u',')) {
        int v = 0;
        if (!platform::TryStrToInt(item.toString(), v))
            return std::nullopt;
        values.push_back(v);
    }
    return values;
}

// Index i is the name of style bit 1 << i; Font and FontStyle both rely on this order.
const char *const kStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

} // namespace

bool IsPermutation(const std::vector<int> &list, int count)
{
    if (int(list.size()) != count)
        return false;
    std::vector<bool> seen(size_t(std::max(0, count)), false);
    for (int v : list) {
        // Example: {2, 0, 1} with count 3 passes; {0, 0, 2} fails on the repeated 0.
        if (v < 0 || v >= count || seen[size_t(v)])
            return false;
        seen[size_t(v)] = true;
    }
    return true;
}

QString ColumnStatesToText(const TColumnStates &states)
{
    QString visible;
    for (size_t i = 0; i < states.Visible.size(); ++i) {
        if (i > 0)
            visible += u',';
        visible += states.Visible[i] ? u'1' : u'0';
    }
    // Example: count 2, widths {64, 80}, no order and visibility {true, false} give
    // "2#64,80##1,0", which ParseColumnStates accepts.
    return QString::number(states.Count) + u'#' + Join(states.Widths) + u'#' + Join(states.Order) + u'#' + visible;
}

std::optional<TColumnStates> ParseColumnStates(const QString &value)
{
    const QList<QStringView> fields = QStringView(value).split(u'#');
    // Fewer or more than three '#' separators make the whole string malformed.
    if (fields.size() != 4)
        return std::nullopt;
    TColumnStates states;
    if (!platform::TryStrToInt(fields[0].toString(), states.Count) || states.Count < 0 ||
        states.Count > kMaxFileColumns)
        return std::nullopt;
    const auto widths = Ints(fields[1]);
    const auto order = Ints(fields[2]);
    // Widths beyond Count are kept and range-checked too; fewer than Count fail.
    if (!widths || !order || int(widths->size()) < states.Count)
        return std::nullopt;
    for (int w : *widths)
        if (w < 0 || w > kMaxFileCellSize)
            return std::nullopt;
    if (!order->empty() && !IsPermutation(*order, states.Count))
        return std::nullopt;
    states.Widths = *widths;
    states.Order = *order;
    if (!fields[3].isEmpty())
        for (const QStringView item : fields[3].split(u',')) {
            if (item != u"0" && item != u"1")
                return std::nullopt;
            states.Visible.push_back(item == u"1");
        }
    // An empty visibility field gives no items, so it passes only for Count 0; extra items beyond
    // Count are kept.
    if (int(states.Visible.size()) < states.Count)
        return std::nullopt;
    return states;
}

// ---- visual properties

void TVisualPropsWriter::String(const QString &key, const QString &value)
{
    m_text += key;
    m_text += u'=';
    m_text += value;
    // Values are written as given. The reader splits at the first '=', so a value may itself
    // contain '='.
    m_text += QLatin1String("\r\n");
}

void TVisualPropsWriter::Color(const QString &key, platform::TColor color) { String(key, platform::ColorToString(color)); }

void TVisualPropsWriter::Bool(const QString &key, bool value)
{
    String(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void TVisualPropsWriter::Int(const QString &key, int value) { String(key, QString::number(value)); }

void TVisualPropsWriter::Font(const QString &prefix, platform::TColor color, platform::TFontStyles style, int size,
                              const QString &name)
{
    Color(prefix + QStringLiteral(".Color"), color);
    QStringList styles;
    for (int i = 0; i < 4; ++i)
        if (style & (1u << i))
            styles << QLatin1String(kStyleNames[i]);
    String(prefix + QStringLiteral(".Style"), styles.join(u','));
    Int(prefix + QStringLiteral(".Size"), size);
    String(prefix + QStringLiteral(".Name"), name);
}

QByteArray TVisualPropsWriter::Bytes() const
{
    return platform::EncodeTextFile(m_text, platform::TTextWriteEncoding::System);
}

TVisualPropsReader::TVisualPropsReader(const QString &text)
{
    for (const QString &line : platform::SplitTextLines(text)) {
        // Only the first '=' separates, so a key cannot contain one; lines without '=' are
        // skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).toCaseFolded();
        if (!m_values.contains(key))
            m_values.insert(key, line.mid(eq + 1));
    }
}

QString TVisualPropsReader::String(const QString &key) const { return m_values.value(key.toCaseFolded()); }

platform::TColor TVisualPropsReader::Color(const QString &key) const
{
    const QString v = String(key);
    return v.isEmpty() ? platform::clNone : platform::StringToColor(v);
}

bool TVisualPropsReader::Bool(const QString &key) const { return String(key).toUpper() == QLatin1String("TRUE"); }

int TVisualPropsReader::Int(const QString &key) const { return platform::StrToInt(String(key)); }

platform::TFontStyles TVisualPropsReader::FontStyle(const QString &key) const
{
    const QString v = String(key);
    platform::TFontStyles style = 0;
    // This is a substring test, so "fsBold" inside any longer text still sets bold.
    for (int i = 0; i < 4; ++i)
        if (v.contains(QLatin1String(kStyleNames[i])))
            style |= 1u << i;
    return style;
}

std::optional<int> TVisualPropsReader::Name(const QString &key, const QStringList &names) const
{
    const QString v = String(key);
    // An empty value matches no name, even an empty entry in Names.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (!v.isEmpty() && v.compare(names[i], Qt::CaseInsensitive) == 0)
            return int(i);
    return std::nullopt;
}

} // namespace grid
