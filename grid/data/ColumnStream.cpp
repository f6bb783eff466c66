/*
 * Converts grid column settings to and from the platform's binary component stream. ColumnsToBytes
 * turns each TColumnSettings into a list of named properties through ColumnSettingsToStream, and
 * writes them as the Items collection of one component. ColumnsFromBytes parses such bytes, checks
 * the class and the property layout, and fills each column from a caller-given start value through
 * ReadColumnSettings. Enumerations and sets travel by name through the name tables below, so a
 * table's order fixes which stored ordinal each name means. Fonts and pens are flattened into
 * dotted sub-properties under a prefix, and any malformed value raises platform::EReadError.
 */
#include "grid/data/ColumnStream.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <utility>

namespace grid {

using platform::TColor;
using platform::TStreamItem;
using platform::TStreamValue;

namespace {

// The class name that ColumnsToBytes writes; ColumnsFromBytes rejects a component of any other
// class.
const QString kIOClass = QStringLiteral("TExtColumnGridIO");

// The names of the enumerations as the stream spells them.
const QStringList &AlignmentNames()
{
    // In every name table the index of a name is the ordinal kept in the settings, so reordering a
    // table changes what stored values mean; here taCenter is 2.
    static const QStringList names{QStringLiteral("taLeftJustify"), QStringLiteral("taRightJustify"),
                                   QStringLiteral("taCenter")};
    return names;
}

const QStringList &BorderNames()
{
    // Set members: the name at index i stands for bit 1 << i in Borders and PrintBorders, so cbTop
    // is 1 and cbBottom is 8.
    static const QStringList names{QStringLiteral("cbTop"), QStringLiteral("cbLeft"), QStringLiteral("cbRight"),
                                   QStringLiteral("cbBottom")};
    return names;
}

const QStringList &PopupTypeNames()
{
    // Ordinals 0 to 5 of ColumnPopupType, in this order.
    static const QStringList names{QStringLiteral("cpFixedCellsRClick"),  QStringLiteral("cpFixedCellsLClick"),
                                   QStringLiteral("cpNormalCellsRClick"), QStringLiteral("cpNormalCellsLClick"),
                                   QStringLiteral("cpAllCellsRClick"),    QStringLiteral("cpAllCellsLClick")};
    return names;
}

const QStringList &EditorNames()
{
    // Split from one space-separated literal; the position in the resulting list is the Editor
    // ordinal, so edNormal is 0 and edSpinEdit is 1.
    static const QStringList names = QStringLiteral(
        "edNormal edSpinEdit edComboEdit edComboList edEditBtn edCheckBox edDateEdit edDateEditUpDown edTimeEdit "
        "edButton edDataCheckBox edNumeric edPositiveNumeric edFloat edCapital edMixedCase edPassword "
        "edUnitEditBtn edLowerCase edUpperCase edFloatSpinEdit edTimeSpinEdit edDateSpinEdit edNumericEditBtn "
        "edFloatEditBtn edCustom edRichEdit edNone edDateTimeEdit edValidChars edTrackbarDropDown "
        "edMemoDropDown edCalculatorDropDown edTimePickerDropDown edDetailDropDown edGridDropDown "
        "edColorPickerDropDown edImagePickerDropDown edExtGridDropDown edPositiveFloat edNumericUnitEditBtn "
        "edFloatUnitEditBtn edMaskEditBtn").split(u' ');
    return names;
}

const QStringList &SortStyleNames()
{
    // Split the same way as the editor names; ssAutomatic is 0 and ssAlphabetic is 1.
    static const QStringList names = QStringLiteral(
        "ssAutomatic ssAlphabetic ssNumeric ssDate ssAlphaNoCase ssAlphaCase ssShortDateEU ssShortDateUS ssCustom "
        "ssFinancial ssAnsiAlphaCase ssAnsiAlphaNoCase ssRaw ssHTML ssImages ssCheckBox ssDateTime ssTime "
        "ssAlphaNumeric ssAlphaNumericNoCase").split(u' ');
    return names;
}

const QStringList &FontStyleNames()
{
    // Font style bits: fsBold is bit 0 and fsItalic is bit 1, so a Style of 3 is written as the
    // set [fsBold, fsItalic].
    static const QStringList names{QStringLiteral("fsBold"), QStringLiteral("fsItalic"),
                                   QStringLiteral("fsUnderline"), QStringLiteral("fsStrikeOut")};
    return names;
}

const QStringList &PenStyleNames()
{
    // Only two pen styles exist, so ReadEnum rejects any other identifier for a pen's Style.
    static const QStringList names{QStringLiteral("psSolid"), QStringLiteral("psClear")};
    return names;
}

// The name of an ordinal, the first name for one out of range (a stored
// value is never out of range).
QString NameOf(const QStringList &names, int index)
{
    return index >= 0 && index < names.size() ? names[index] : names.front();
}

[[noreturn]] void BadValue(const QString &property)
{
    // Every value check in this file ends here on failure; the message carries the full property
    // name, such as "Font.Height".
    throw platform::EReadError(QStringLiteral("Invalid property value of %1 in the column stream").arg(property));
}

TStreamValue ColorValue(TColor c)
{
    // A colour that has an identifier is written as that identifier, and any other colour as its
    // integer; ReadColor accepts both forms.
    if (const auto name = platform::ColorToIdent(c))
        return TStreamValue::Ident(*name);
    return TStreamValue::Integer(c);
}

TColor ReadColor(const QString &property, const TStreamValue &v)
{
    // Integers outside the 32-bit range are rejected, not truncated.
    if (v.IsInteger() && v.Int >= INT32_MIN && v.Int <= INT32_MAX)
        return static_cast<TColor>(v.Int);
    // An identifier that IdentToColor does not know falls through to BadValue.
    if (v.Type == platform::vaIdent)
        if (const auto c = platform::IdentToColor(v.Text))
            return *c;
    // BadValue is noreturn, so the function needs no return after it.
    BadValue(property);
}

int ReadInt(const QString &property, const TStreamValue &v)
{
    // The stream's integer may be wider than int, so its range is checked before the narrowing
    // cast.
    if (!v.IsInteger() || v.Int < INT32_MIN || v.Int > INT32_MAX)
        BadValue(property);
    return static_cast<int>(v.Int);
}

bool ReadBool(const QString &property, const TStreamValue &v)
{
    // Only the two Boolean value types are accepted; an integer 0 or 1 is a bad value.
    if (v.Type != platform::vaTrue && v.Type != platform::vaFalse)
        BadValue(property);
    return v.Type == platform::vaTrue;
}

QString ReadString(const QString &property, const TStreamValue &v)
{
    if (!v.IsString())
        BadValue(property);
    return v.Text;
}

int ReadEnum(const QString &property, const TStreamValue &v, const QStringList &names)
{
    // indexOf is an exact match, and a value that is not an identifier also gives -1, so both
    // cases end in BadValue.
    const int i = v.Type == platform::vaIdent ? names.indexOf(v.Text) : -1;
    if (i < 0)
        BadValue(property);
    return i;
}

unsigned ReadSet(const QString &property, const TStreamValue &v, const QStringList &names)
{
    if (v.Type != platform::vaSet)
        BadValue(property);
    // An empty set reads as 0, and a member named twice only sets its bit again.
    unsigned bits = 0;
    for (const QString &m : v.Names) {
        const int i = names.indexOf(m);
        if (i < 0)
            BadValue(property);
        // i is below the table's size, at most four here, so the shift stays within the unsigned
        // range.
        bits |= 1u << i;
    }
    return bits;
}

TStreamValue SetValue(unsigned bits, const QStringList &names)
{
    QStringList members;
    // Bits at or beyond the table's size have no name, so they are dropped from the written set.
    for (int i = 0; i < names.size(); ++i)
        if (bits & (1u << i))
            members.append(names[i]);
    return TStreamValue::Set(members);
}

QStringList ReadStrings(const QString &property, const TStreamValue &v)
{
    // A list containing any element that is not a string fails the whole property through
    // ReadString.
    if (v.Type != platform::vaList)
        BadValue(property);
    QStringList out;
    for (const TStreamValue &e : v.List)
        out.append(ReadString(property, e));
    return out;
}

// Font height in the stream's pixels at 96 dots per inch (negative: the
// character height without leading) and back. Worked out in 64 bits: a
// stream may give any integer, and a size read that way still writes, as
// a character height (a size below zero is taken by its amount, as a
// height is), kept within the integers.
int FontHeight(int size)
{
    // Rounds to the nearest whole number: size 10 gives (960 + 36) / 72 = 13, written as -13, and
    // a size of -10 gives -13 as well; a huge size is clamped to -INT_MAX.
    const qint64 amount = size < 0 ? -qint64(size) : qint64(size);
    return int(-std::min<qint64>((amount * 96 + 36) / 72, std::numeric_limits<int>::max()));
}
int FontSize(int height)
{
    const qint64 h = height < 0 ? -qint64(height) : qint64(height);
    // Inverse of FontHeight: height -13 gives (936 + 48) / 96 = 10, so size 10 survives the round
    // trip; even the largest amount yields a result that fits an int.
    return int((h * 72 + 48) / 96);
}

void WriteFont(TStreamItem &out, const QString &prefix, const TFontValues &f)
{
    // Colour, height and style are always written, the name only when it is not empty, and the
    // size always as a negative Height.
    out.push_back({prefix + QStringLiteral(".Color"), ColorValue(f.Color)});
    out.push_back({prefix + QStringLiteral(".Height"), TStreamValue::Integer(FontHeight(f.Size))});
    if (!f.Name.isEmpty())
        out.push_back({prefix + QStringLiteral(".Name"), TStreamValue::String(f.Name)});
    out.push_back({prefix + QStringLiteral(".Style"), SetValue(f.Style, FontStyleNames())});
}

bool ReadFont(const QString &name, const QString &prefix, const TStreamValue &v, TFontValues &f)
{
    // The dot keeps "HeaderFont.Color" from matching the prefix "Font", and returning false lets
    // the caller try the next prefix.
    if (!name.startsWith(prefix + u'.'))
        return false;
    const QString sub = name.mid(prefix.size() + 1);
    if (sub == u"Color")
        f.Color = ReadColor(name, v);
    else if (sub == u"Height")
        f.Size = FontSize(ReadInt(name, v));
    else if (sub == u"Size")
        f.Size = ReadInt(name, v);
    else if (sub == u"Name")
        f.Name = ReadString(name, v);
    else if (sub == u"Style")
        f.Style = ReadSet(name, v, FontStyleNames());
    else
        return false;
    return true;
}

void WritePen(TStreamItem &out, const QString &prefix, const TPenValues &p)
{
    out.push_back({prefix + QStringLiteral(".Color"), ColorValue(p.Color)});
    // The style goes by name from PenStyleNames, and an ordinal outside that table is written as
    // psSolid.
    out.push_back({prefix + QStringLiteral(".Style"), TStreamValue::Ident(NameOf(PenStyleNames(), p.Style))});
    out.push_back({prefix + QStringLiteral(".Width"), TStreamValue::Integer(p.Width)});
}

bool ReadPen(const QString &name, const QString &prefix, const TStreamValue &v, TPenValues &p)
{
    if (!name.startsWith(prefix + u'.'))
        return false;
    const QString sub = name.mid(prefix.size() + 1);
    if (sub == u"Color")
        p.Color = ReadColor(name, v);
    else if (sub == u"Style")
        p.Style = ReadEnum(name, v, PenStyleNames());
    else if (sub == u"Width")
        p.Width = ReadInt(name, v);
    else
        return false;
    return true;
}

// A component reference: an identifier, or nil.
void ReadReference(const QString &name, const TStreamValue &v)
{
    // References to other components are checked only for shape; the value is dropped and the
    // settings are left unchanged.
    if (v.Type != platform::vaIdent && v.Type != platform::vaNil)
        BadValue(name);
}

using TSetter = std::function<void(TColumnSettings &, const QString &, const TStreamValue &)>;

const std::vector<std::pair<QString, TSetter>> &Setters()
{
    using S = TColumnSettings;
    using V = TStreamValue;
    // Each entry pairs a full property name with a lambda that checks the value and stores it; the
    // table is built once and searched by exact name.
    static const std::vector<std::pair<QString, TSetter>> setters = {
        {QStringLiteral("AutoMinSize"), [](S &s, const QString &n, const V &v) { s.AutoMinSize = ReadInt(n, v); }},
        {QStringLiteral("AutoMaxSize"), [](S &s, const QString &n, const V &v) { s.AutoMaxSize = ReadInt(n, v); }},
        {QStringLiteral("Alignment"), [](S &s, const QString &n, const V &v) { s.Alignment = ReadEnum(n, v, AlignmentNames()); }},
        {QStringLiteral("Borders"), [](S &s, const QString &n, const V &v) { s.Borders = ReadSet(n, v, BorderNames()); }},
        {QStringLiteral("CheckFalse"), [](S &s, const QString &n, const V &v) { s.CheckFalse = ReadString(n, v); }},
        {QStringLiteral("CheckTrue"), [](S &s, const QString &n, const V &v) { s.CheckTrue = ReadString(n, v); }},
        {QStringLiteral("Color"), [](S &s, const QString &n, const V &v) { s.Color = ReadColor(n, v); }},
        {QStringLiteral("ColumnPopup"), [](S &, const QString &n, const V &v) { ReadReference(n, v); }},
        {QStringLiteral("ColumnPopupType"), [](S &s, const QString &n, const V &v) { s.ColumnPopupType = ReadEnum(n, v, PopupTypeNames()); }},
        {QStringLiteral("ComboItems.Strings"), [](S &s, const QString &n, const V &v) { s.ComboItems = ReadStrings(n, v); }},
        {QStringLiteral("DropDownCount"), [](S &s, const QString &n, const V &v) { s.DropDownCount = ReadInt(n, v); }},
        {QStringLiteral("EditLength"), [](S &s, const QString &n, const V &v) { s.EditLength = ReadInt(n, v); }},
        {QStringLiteral("EditLink"), [](S &, const QString &n, const V &v) { ReadReference(n, v); }},
        {QStringLiteral("EditMask"), [](S &s, const QString &n, const V &v) { s.EditMask = ReadString(n, v); }},
        {QStringLiteral("Editor"), [](S &s, const QString &n, const V &v) { s.Editor = ReadEnum(n, v, EditorNames()); }},
        {QStringLiteral("Filter.Strings"), [](S &s, const QString &n, const V &v) { s.Filter = ReadStrings(n, v); }},
        {QStringLiteral("FilterCaseSensitive"), [](S &s, const QString &n, const V &v) { s.FilterCaseSensitive = ReadBool(n, v); }},
        {QStringLiteral("Fixed"), [](S &s, const QString &n, const V &v) { s.Fixed = ReadBool(n, v); }},
        {QStringLiteral("FloatFormat"), [](S &s, const QString &n, const V &v) { s.FloatFormat = ReadString(n, v); }},
        {QStringLiteral("Header"), [](S &s, const QString &n, const V &v) { s.Header = ReadString(n, v); }},
        {QStringLiteral("HeaderAlignment"), [](S &s, const QString &n, const V &v) { s.HeaderAlignment = ReadEnum(n, v, AlignmentNames()); }},
        {QStringLiteral("MinSize"), [](S &s, const QString &n, const V &v) { s.MinSize = ReadInt(n, v); }},
        {QStringLiteral("MaxSize"), [](S &s, const QString &n, const V &v) { s.MaxSize = ReadInt(n, v); }},
        {QStringLiteral("Name"), [](S &s, const QString &n, const V &v) { s.Name = ReadString(n, v); }},
        {QStringLiteral("Password"), [](S &s, const QString &n, const V &v) { s.Password = ReadBool(n, v); }},
        {QStringLiteral("PrintBorderCustom"), [](S &s, const QString &n, const V &v) { s.PrintBorderCustom = ReadBool(n, v); }},
        {QStringLiteral("PrintBorders"), [](S &s, const QString &n, const V &v) { s.PrintBorders = ReadSet(n, v, BorderNames()); }},
        {QStringLiteral("PrintColor"), [](S &s, const QString &n, const V &v) { s.PrintColor = ReadColor(n, v); }},
        {QStringLiteral("PrintFontCustom"), [](S &s, const QString &n, const V &v) { s.PrintFontCustom = ReadBool(n, v); }},
        {QStringLiteral("ReadOnly"), [](S &s, const QString &n, const V &v) { s.ReadOnly = ReadBool(n, v); }},
        {QStringLiteral("ShowBands"), [](S &s, const QString &n, const V &v) { s.ShowBands = ReadBool(n, v); }},
        {QStringLiteral("SortStyle"), [](S &s, const QString &n, const V &v) { s.SortStyle = ReadEnum(n, v, SortStyleNames()); }},
        {QStringLiteral("SortPrefix"), [](S &s, const QString &n, const V &v) { s.SortPrefix = ReadString(n, v); }},
        {QStringLiteral("SortSuffix"), [](S &s, const QString &n, const V &v) { s.SortSuffix = ReadString(n, v); }},
        {QStringLiteral("SpinMax"), [](S &s, const QString &n, const V &v) { s.SpinMax = ReadInt(n, v); }},
        {QStringLiteral("SpinMin"), [](S &s, const QString &n, const V &v) { s.SpinMin = ReadInt(n, v); }},
        {QStringLiteral("SpinStep"), [](S &s, const QString &n, const V &v) { s.SpinStep = ReadInt(n, v); }},
        {QStringLiteral("Tag"), [](S &s, const QString &n, const V &v) { s.Tag = ReadInt(n, v); }},
        {QStringLiteral("Width"), [](S &s, const QString &n, const V &v) { s.Width = ReadInt(n, v); }},
    };
    return setters;
}

} // namespace

TStreamItem ColumnSettingsToStream(const TColumnSettings &s)
{
    TStreamItem out;
    // add always writes, while addString and addStrings leave out empty values, so on reading
    // those fields keep the start column's value.
    const auto add = [&out](const char *name, TStreamValue v) { out.push_back({QLatin1String(name), std::move(v)}); };
    const auto addString = [&out](const char *name, const QString &text) {
        if (!text.isEmpty())
            out.push_back({QLatin1String(name), TStreamValue::String(text)});
    };
    const auto addStrings = [&out](const char *name, const QStringList &list) {
        if (!list.isEmpty())
            out.push_back({QLatin1String(name) + QStringLiteral(".Strings"), TStreamValue::Strings(list)});
    };
    add("AutoMinSize", TStreamValue::Integer(s.AutoMinSize));
    add("AutoMaxSize", TStreamValue::Integer(s.AutoMaxSize));
    add("Alignment", TStreamValue::Ident(NameOf(AlignmentNames(), s.Alignment)));
    add("Borders", SetValue(s.Borders, BorderNames()));
    WritePen(out, QStringLiteral("BorderPen"), s.BorderPen);
    addString("CheckFalse", s.CheckFalse);
    addString("CheckTrue", s.CheckTrue);
    add("Color", ColorValue(s.Color));
    // ColumnPopup is written only when set; EditLink is accepted on reading but never written.
    if (!s.ColumnPopup.isEmpty())
        add("ColumnPopup", TStreamValue::Ident(s.ColumnPopup));
    add("ColumnPopupType", TStreamValue::Ident(NameOf(PopupTypeNames(), s.ColumnPopupType)));
    addStrings("ComboItems", s.ComboItems);
    add("DropDownCount", TStreamValue::Integer(s.DropDownCount));
    add("EditLength", TStreamValue::Integer(s.EditLength));
    addString("EditMask", s.EditMask);
    add("Editor", TStreamValue::Ident(NameOf(EditorNames(), s.Editor)));
    addStrings("Filter", s.Filter);
    add("FilterCaseSensitive", TStreamValue::Boolean(s.FilterCaseSensitive));
    add("Fixed", TStreamValue::Boolean(s.Fixed));
    addString("FloatFormat", s.FloatFormat);
    WriteFont(out, QStringLiteral("Font"), s.Font);
    addString("Header", s.Header);
    add("HeaderAlignment", TStreamValue::Ident(NameOf(AlignmentNames(), s.HeaderAlignment)));
    WriteFont(out, QStringLiteral("HeaderFont"), s.HeaderFont);
    add("MinSize", TStreamValue::Integer(s.MinSize));
    add("MaxSize", TStreamValue::Integer(s.MaxSize));
    addString("Name", s.Name);
    add("Password", TStreamValue::Boolean(s.Password));
    // PrintBorderCustom and PrintFontCustom are written only when false; a true value is left out
    // and read back as the start column's value.
    if (!s.PrintBorderCustom)
        add("PrintBorderCustom", TStreamValue::Boolean(false));
    add("PrintBorders", SetValue(s.PrintBorders, BorderNames()));
    WritePen(out, QStringLiteral("PrintBorderPen"), s.PrintBorderPen);
    add("PrintColor", ColorValue(s.PrintColor));
    if (!s.PrintFontCustom)
        add("PrintFontCustom", TStreamValue::Boolean(false));
    WriteFont(out, QStringLiteral("PrintFont"), s.PrintFont);
    add("ReadOnly", TStreamValue::Boolean(s.ReadOnly));
    add("ShowBands", TStreamValue::Boolean(s.ShowBands));
    add("SortStyle", TStreamValue::Ident(NameOf(SortStyleNames(), s.SortStyle)));
    addString("SortPrefix", s.SortPrefix);
    addString("SortSuffix", s.SortSuffix);
    add("SpinMax", TStreamValue::Integer(s.SpinMax));
    add("SpinMin", TStreamValue::Integer(s.SpinMin));
    add("SpinStep", TStreamValue::Integer(s.SpinStep));
    add("Tag", TStreamValue::Integer(s.Tag));
    add("Width", TStreamValue::Integer(s.Width));
    return out;
}

void ReadColumnSettings(const TStreamItem &properties, TColumnSettings &settings)
{
    // Read into a copy: a property that fails leaves the settings as they were.
    TColumnSettings s = settings;
    for (const platform::TStreamProperty &p : properties) {
        // The || chain stops at the first font or pen reader that claims the name; the prefixes
        // differ before their dots, so only one of them can match.
        bool known = ReadFont(p.Name, QStringLiteral("Font"), p.Value, s.Font) ||
                     ReadFont(p.Name, QStringLiteral("HeaderFont"), p.Value, s.HeaderFont) ||
                     ReadFont(p.Name, QStringLiteral("PrintFont"), p.Value, s.PrintFont) ||
                     ReadPen(p.Name, QStringLiteral("BorderPen"), p.Value, s.BorderPen) ||
                     ReadPen(p.Name, QStringLiteral("PrintBorderPen"), p.Value, s.PrintBorderPen);
        // A name already claimed by a font or pen reader skips every setter; otherwise the first
        // setter with an equal name stores the value.
        for (const auto &[name, set] : Setters())
            if (!known && name == p.Name) {
                set(s, p.Name, p.Value);
                known = true;
            }
        // An unmatched name throws here; because reading goes into the copy, the caller's settings
        // stay as they were.
        if (!known)
            throw platform::EReadError(QStringLiteral("Property %1 does not exist").arg(p.Name));
    }
    // Only after every property has been read are the settings replaced as a whole.
    settings = std::move(s);
}

QByteArray ColumnsToBytes(const std::vector<TColumnSettings> &columns)
{
    // A single component with no children, whose one property is the Items collection.
    platform::TStreamComponent io;
    io.ClassName = kIOClass;
    std::vector<TStreamItem> items;
    items.reserve(columns.size());
    for (const TColumnSettings &column : columns)
        items.push_back(ColumnSettingsToStream(column));
    // The columns go into the collection in the order of the vector.
    io.Properties.push_back({QStringLiteral("Items"), TStreamValue::Collection(std::move(items))});
    return platform::WriteBinaryComponent(io);
}

std::vector<TColumnSettings> ColumnsFromBytes(const QByteArray &bytes, const TColumnSettings &start)
{
    // The class and the absence of children are checked before any property is read.
    const platform::TStreamComponent io = platform::ReadBinaryComponent(bytes);
    if (io.ClassName != kIOClass)
        throw platform::EReadError(QStringLiteral("Class %1 is not a column stream").arg(io.ClassName));
    if (!io.Children.empty())
        throw platform::EReadError(QStringLiteral("A column stream holds no child components"));
    const std::vector<TStreamItem> *items = nullptr;
    // Any property other than Items is an error; if Items appears more than once, the last one is
    // used, since the pointer is overwritten.
    for (const platform::TStreamProperty &p : io.Properties) {
        if (p.Name != u"Items")
            throw platform::EReadError(QStringLiteral("Property %1 does not exist").arg(p.Name));
        if (p.Value.Type != platform::vaCollection)
            throw platform::EReadError(QStringLiteral("Invalid property value of Items in the column stream"));
        items = &p.Value.Items;
    }
    std::vector<TColumnSettings> read;
    // Without an Items property the result is an empty vector.
    if (items)
        for (const TStreamItem &properties : *items) {
            // Each column starts as a copy of start, so properties left out of the stream keep
            // start's values; a failure in any column throws and nothing is returned.
            TColumnSettings column = start;
            ReadColumnSettings(properties, column);
            read.push_back(std::move(column));
        }
    return read;
}

} // namespace grid
