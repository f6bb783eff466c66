#include "grid/core/ExtColumnGrid.h"

#include "grid/core/CellGraphic.h"
#include "grid/core/CellProperties.h"
#include "grid/core/GridLists.h"
#include "platform/grid/InplaceEdit.h"

#include "platform/core/Property.h"
#include "platform/core/Colors.h"
#include "platform/core/IniStore.h"
#include "platform/core/Format.h"
#include "platform/core/NumberParse.h"

#include <QIODevice>

#include <array>
#include <functional>

using platform::TColor;
using platform::TStreamItem;
using platform::TStreamValue;

namespace grid {

// ==== column item ======================================================

TGridColumnItem::TGridColumnItem(TGridColumnCollection *collection)
{
    if (collection) {
        const TExtColumnGrid *grid = collection->Grid();
        FColor = grid->Color();
        FFont = grid->Font();
        FHeaderFont = grid->Font();
        FPrintFont = grid->Font();
        SetCollection(collection);
    }
}

TGridColumnCollection *TGridColumnItem::Columns() const { return static_cast<TGridColumnCollection *>(Collection()); }

TExtColumnGrid *TGridColumnItem::Grid() const { return Columns() ? Columns()->Grid() : nullptr; }

void TGridColumnItem::Changed()
{
    if (Columns())
        Columns()->ItemChanged(this);
}

void TGridColumnItem::Repaint()
{
    if (Grid())
        Grid()->Invalidate();
}

void TGridColumnItem::CopyCommon(const TGridColumnItem &s)
{
    FAlignment = s.FAlignment;
    FHeaderAlignment = s.FHeaderAlignment;
    FBorderPen = s.FBorderPen;
    FBorders = s.FBorders;
    FCheckFalse = s.FCheckFalse;
    FCheckTrue = s.FCheckTrue;
    FEditLength = s.FEditLength;
    FEditLink = s.FEditLink;
    FEditMask = s.FEditMask;
    FEditor = s.FEditor;
    FFixed = s.FFixed;
    FPassword = s.FPassword;
    FPrintBorderPen = s.FPrintBorderPen;
    FPrintBorders = s.FPrintBorders;
    FPrintColor = s.FPrintColor;
    FPrintFont = s.FPrintFont;
    FReadOnly = s.FReadOnly;
    FSortPrefix = s.FSortPrefix;
    FSortStyle = s.FSortStyle;
    FSortSuffix = s.FSortSuffix;
    FSpinMax = s.FSpinMax;
    FSpinMin = s.FSpinMin;
    FSpinStep = s.FSpinStep;
    FColumnPopup = s.FColumnPopup;
    FWidth = s.FWidth;
    FShowBands = s.FShowBands;
    FMinSize = s.FMinSize;
    FMaxSize = s.FMaxSize;
    FAutoMinSize = s.FAutoMinSize;
    FAutoMaxSize = s.FAutoMaxSize;
    FFilter = s.FFilter;
    FFilterCaseSensitive = s.FFilterCaseSensitive;
    DefIdx = s.DefIdx;
    FFloatFormat = s.FFloatFormat;
}

void TGridColumnItem::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TGridColumnItem *>(source);
    if (!s)
        return;
    CopyCommon(*s);
    FColor = s->FColor;
    FComboItems = s->FComboItems;
    FDropDownCount = s->FDropDownCount;
    FFont = s->FFont;
    FHeaderFont = s->FHeaderFont;
    FHeader = s->FHeader;
    FName = s->FName;
    FTag = s->FTag;
}

void TGridColumnItem::AssignVisuals(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TGridColumnItem *>(source);
    if (!s)
        return;
    CopyCommon(*s);
    if (const TExtColumnGrid *grid = Grid()) {
        FColor = grid->Color();
        FFont = grid->Font();
    }
}

QString TGridColumnItem::GetDisplayName() const
{
    if (!FName.isEmpty())
        return QStringLiteral("Col %1: %2").arg(Index()).arg(FName);
    return QStringLiteral("Column %1").arg(Index());
}

void TGridColumnItem::SetAlignment(platform::TAlignment value)
{
    if (platform::SetIfChanged(FAlignment, value))
        Repaint();
}

void TGridColumnItem::SetBorders(TCellBorders value)
{
    if (platform::SetIfChanged(FBorders, value))
        Changed();
}

void TGridColumnItem::SetBorderPen(const platform::TPen &value)
{
    FBorderPen = value;
    Changed();
}

void TGridColumnItem::SetColor(TColor value)
{
    if (platform::SetIfChanged(FColor, value))
        Changed();
}

void TGridColumnItem::SetEditor(TEditorType value)
{
    if (value == FEditor)
        return;
    const bool repaint = value == edDataCheckBox || FEditor == edDataCheckBox;
    FEditor = value;
    if (repaint)
        Repaint();
}

void TGridColumnItem::SetFilter(const QStringList &value)
{
    if (platform::SetIfChanged(FFilter, value))
        Repaint();
}

void TGridColumnItem::SetFixed(bool value)
{
    if (platform::SetIfChanged(FFixed, value))
        Changed();
}

void TGridColumnItem::SetFloatFormat(const QString &value)
{
    if (platform::SetIfChanged(FFloatFormat, value))
        Repaint();
}

void TGridColumnItem::SetFont(const platform::TFont &value)
{
    if (platform::SetIfChanged(FFont, value))
        Changed();
}

void TGridColumnItem::SetHeader(const QString &value)
{
    FHeader = value;
    TExtColumnGrid *grid = Grid();
    if (!grid)
        return;
    if (grid->FixedRows() > 0 && !grid->FColMoving) {
        grid->SetCells(Index(), 0, value);
        Changed();
    }
    grid->RebuildColumnHeaders();
}

void TGridColumnItem::SetHeaderAlignment(platform::TAlignment value)
{
    if (platform::SetIfChanged(FHeaderAlignment, value))
        Repaint();
}

void TGridColumnItem::SetHeaderFont(const platform::TFont &value)
{
    if (platform::SetIfChanged(FHeaderFont, value))
        Repaint();
}

void TGridColumnItem::SetPassword(bool value)
{
    if (platform::SetIfChanged(FPassword, value))
        Changed();
}

void TGridColumnItem::SetShowBands(bool value)
{
    if (platform::SetIfChanged(FShowBands, value))
        Changed();
}

int TGridColumnItem::Width() const
{
    const TExtColumnGrid *grid = Grid();
    return grid ? grid->AllColWidths(Index()) : 0;
}

void TGridColumnItem::SetWidth(int value)
{
    FWidth = value;
    if (TExtColumnGrid *grid = Grid())
        grid->SetAllColWidths(Index(), value);
}

QString TGridColumnItem::Rows(int row) const { return Grid() ? Grid()->Cells(Index(), row) : QString(); }

void TGridColumnItem::SetRows(int row, const QString &value)
{
    if (Grid())
        Grid()->SetCells(Index(), row, value);
}

int TGridColumnItem::Ints(int row) const { return Grid() ? Grid()->Ints(Index(), row) : 0; }

void TGridColumnItem::SetInts(int row, int value)
{
    if (Grid())
        Grid()->SetInts(Index(), row, value);
}

double TGridColumnItem::Floats(int row) const { return Grid() ? Grid()->Floats(Index(), row) : 0.0; }

void TGridColumnItem::SetFloats(int row, double value)
{
    if (Grid())
        Grid()->SetFloats(Index(), row, value);
}

// ---- the item in the stream

namespace {

// The names of the enumerations as the stream spells them.
const QStringList &AlignmentNames()
{
    static const QStringList names{QStringLiteral("taLeftJustify"), QStringLiteral("taRightJustify"),
                                   QStringLiteral("taCenter")};
    return names;
}

const QStringList &BorderNames()
{
    static const QStringList names{QStringLiteral("cbTop"), QStringLiteral("cbLeft"), QStringLiteral("cbRight"),
                                   QStringLiteral("cbBottom")};
    return names;
}

const QStringList &PopupTypeNames()
{
    static const QStringList names{QStringLiteral("cpFixedCellsRClick"),  QStringLiteral("cpFixedCellsLClick"),
                                   QStringLiteral("cpNormalCellsRClick"), QStringLiteral("cpNormalCellsLClick"),
                                   QStringLiteral("cpAllCellsRClick"),    QStringLiteral("cpAllCellsLClick")};
    return names;
}

const QStringList &EditorNames()
{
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
    static const QStringList names = QStringLiteral(
        "ssAutomatic ssAlphabetic ssNumeric ssDate ssAlphaNoCase ssAlphaCase ssShortDateEU ssShortDateUS ssCustom "
        "ssFinancial ssAnsiAlphaCase ssAnsiAlphaNoCase ssRaw ssHTML ssImages ssCheckBox ssDateTime ssTime "
        "ssAlphaNumeric ssAlphaNumericNoCase").split(u' ');
    return names;
}

const QStringList &FontStyleNames()
{
    static const QStringList names{QStringLiteral("fsBold"), QStringLiteral("fsItalic"),
                                   QStringLiteral("fsUnderline"), QStringLiteral("fsStrikeOut")};
    return names;
}

const QStringList &PenStyleNames()
{
    static const QStringList names{QStringLiteral("psSolid"), QStringLiteral("psClear")};
    return names;
}

[[noreturn]] void BadValue(const QString &property)
{
    throw platform::EReadError(QStringLiteral("Invalid property value of %1 in the column stream").arg(property));
}

TStreamValue ColorValue(TColor c)
{
    if (const auto name = platform::ColorToIdent(c))
        return TStreamValue::Ident(*name);
    return TStreamValue::Integer(c);
}

TColor ReadColor(const QString &property, const TStreamValue &v)
{
    if (v.IsInteger() && v.Int >= INT32_MIN && v.Int <= INT32_MAX)
        return static_cast<TColor>(v.Int);
    if (v.Type == platform::vaIdent)
        if (const auto c = platform::IdentToColor(v.Text))
            return *c;
    BadValue(property);
}

int ReadInt(const QString &property, const TStreamValue &v)
{
    if (!v.IsInteger() || v.Int < INT32_MIN || v.Int > INT32_MAX)
        BadValue(property);
    return static_cast<int>(v.Int);
}

bool ReadBool(const QString &property, const TStreamValue &v)
{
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
    const int i = v.Type == platform::vaIdent ? names.indexOf(v.Text) : -1;
    if (i < 0)
        BadValue(property);
    return i;
}

unsigned ReadSet(const QString &property, const TStreamValue &v, const QStringList &names)
{
    if (v.Type != platform::vaSet)
        BadValue(property);
    unsigned bits = 0;
    for (const QString &m : v.Names) {
        const int i = names.indexOf(m);
        if (i < 0)
            BadValue(property);
        bits |= 1u << i;
    }
    return bits;
}

TStreamValue SetValue(unsigned bits, const QStringList &names)
{
    QStringList members;
    for (int i = 0; i < names.size(); ++i)
        if (bits & (1u << i))
            members.append(names[i]);
    return TStreamValue::Set(members);
}

QStringList ReadStrings(const QString &property, const TStreamValue &v)
{
    if (v.Type != platform::vaList)
        BadValue(property);
    QStringList out;
    for (const TStreamValue &e : v.List)
        out.append(ReadString(property, e));
    return out;
}

unsigned BorderBits(TCellBorders b)
{
    unsigned bits = 0;
    for (int i = 0; i < 4; ++i)
        if (b.Contains(static_cast<TCellBorder>(i)))
            bits |= 1u << i;
    return bits;
}

TCellBorders BordersOf(unsigned bits)
{
    TCellBorders b;
    for (int i = 0; i < 4; ++i)
        if (bits & (1u << i))
            b.Include(static_cast<TCellBorder>(i));
    return b;
}

// Font height in the stream's pixels at 96 dots per inch (negative: the
// character height without leading) and back.
int FontHeight(int size) { return -((size * 96 + 36) / 72); }
int FontSize(int height)
{
    const int h = height < 0 ? -height : height;
    return (h * 72 + 48) / 96;
}

void WriteFont(TStreamItem &out, const QString &prefix, const platform::TFont &f)
{
    out.push_back({prefix + QStringLiteral(".Color"), ColorValue(f.Color())});
    out.push_back({prefix + QStringLiteral(".Height"), TStreamValue::Integer(FontHeight(f.Size()))});
    if (!f.Name().isEmpty())
        out.push_back({prefix + QStringLiteral(".Name"), TStreamValue::String(f.Name())});
    out.push_back({prefix + QStringLiteral(".Style"), SetValue(f.Style(), FontStyleNames())});
}

bool ReadFont(const QString &name, const QString &prefix, const TStreamValue &v, platform::TFont &f)
{
    if (!name.startsWith(prefix + u'.'))
        return false;
    const QString sub = name.mid(prefix.size() + 1);
    if (sub == u"Color")
        f.SetColor(ReadColor(name, v));
    else if (sub == u"Height")
        f.SetSize(FontSize(ReadInt(name, v)));
    else if (sub == u"Size")
        f.SetSize(ReadInt(name, v));
    else if (sub == u"Name")
        f.SetName(ReadString(name, v));
    else if (sub == u"Style")
        f.SetStyle(ReadSet(name, v, FontStyleNames()));
    else
        return false;
    return true;
}

void WritePen(TStreamItem &out, const QString &prefix, const platform::TPen &p)
{
    out.push_back({prefix + QStringLiteral(".Color"), ColorValue(p.Color)});
    out.push_back({prefix + QStringLiteral(".Style"), TStreamValue::Ident(PenStyleNames()[p.Style])});
    out.push_back({prefix + QStringLiteral(".Width"), TStreamValue::Integer(p.Width)});
}

bool ReadPen(const QString &name, const QString &prefix, const TStreamValue &v, platform::TPen &p)
{
    if (!name.startsWith(prefix + u'.'))
        return false;
    const QString sub = name.mid(prefix.size() + 1);
    if (sub == u"Color")
        p.Color = ReadColor(name, v);
    else if (sub == u"Style")
        p.Style = static_cast<platform::TPenStyle>(ReadEnum(name, v, PenStyleNames()));
    else if (sub == u"Width")
        p.Width = ReadInt(name, v);
    else
        return false;
    return true;
}

} // namespace

TStreamItem TGridColumnItem::ToStream() const
{
    TStreamItem out;
    const auto add = [&out](const char *name, TStreamValue v) { out.push_back({QLatin1String(name), std::move(v)}); };
    const auto addString = [&out](const char *name, const QString &s) {
        if (!s.isEmpty())
            out.push_back({QLatin1String(name), TStreamValue::String(s)});
    };
    const auto addStrings = [&out](const char *name, const QStringList &list) {
        if (!list.isEmpty())
            out.push_back({QLatin1String(name) + QStringLiteral(".Strings"), TStreamValue::Strings(list)});
    };
    add("AutoMinSize", TStreamValue::Integer(FAutoMinSize));
    add("AutoMaxSize", TStreamValue::Integer(FAutoMaxSize));
    add("Alignment", TStreamValue::Ident(AlignmentNames()[FAlignment]));
    add("Borders", SetValue(BorderBits(FBorders), BorderNames()));
    WritePen(out, QStringLiteral("BorderPen"), FBorderPen);
    addString("CheckFalse", FCheckFalse);
    addString("CheckTrue", FCheckTrue);
    add("Color", ColorValue(FColor));
    if (FColumnPopup && !FColumnPopup->objectName().isEmpty())
        add("ColumnPopup", TStreamValue::Ident(FColumnPopup->objectName()));
    add("ColumnPopupType", TStreamValue::Ident(PopupTypeNames()[FColumnPopupType]));
    addStrings("ComboItems", FComboItems);
    add("DropDownCount", TStreamValue::Integer(FDropDownCount));
    add("EditLength", TStreamValue::Integer(FEditLength));
    addString("EditMask", FEditMask);
    add("Editor", TStreamValue::Ident(EditorNames()[FEditor]));
    addStrings("Filter", FFilter);
    add("FilterCaseSensitive", TStreamValue::Boolean(FFilterCaseSensitive));
    add("Fixed", TStreamValue::Boolean(FFixed));
    addString("FloatFormat", FFloatFormat);
    WriteFont(out, QStringLiteral("Font"), FFont);
    addString("Header", FHeader);
    add("HeaderAlignment", TStreamValue::Ident(AlignmentNames()[FHeaderAlignment]));
    WriteFont(out, QStringLiteral("HeaderFont"), FHeaderFont);
    add("MinSize", TStreamValue::Integer(FMinSize));
    add("MaxSize", TStreamValue::Integer(FMaxSize));
    addString("Name", FName);
    add("Password", TStreamValue::Boolean(FPassword));
    if (!FPrintBorderCustom)
        add("PrintBorderCustom", TStreamValue::Boolean(false));
    add("PrintBorders", SetValue(BorderBits(FPrintBorders), BorderNames()));
    WritePen(out, QStringLiteral("PrintBorderPen"), FPrintBorderPen);
    add("PrintColor", ColorValue(FPrintColor));
    if (!FPrintFontCustom)
        add("PrintFontCustom", TStreamValue::Boolean(false));
    WriteFont(out, QStringLiteral("PrintFont"), FPrintFont);
    add("ReadOnly", TStreamValue::Boolean(FReadOnly));
    add("ShowBands", TStreamValue::Boolean(FShowBands));
    add("SortStyle", TStreamValue::Ident(SortStyleNames()[FSortStyle]));
    addString("SortPrefix", FSortPrefix);
    addString("SortSuffix", FSortSuffix);
    add("SpinMax", TStreamValue::Integer(FSpinMax));
    add("SpinMin", TStreamValue::Integer(FSpinMin));
    add("SpinStep", TStreamValue::Integer(FSpinStep));
    add("Tag", TStreamValue::Integer(FTag));
    add("Width", TStreamValue::Integer(Grid() ? Width() : FWidth));
    return out;
}

void TGridColumnItem::FromStream(const TStreamItem &properties)
{
    using Setter = std::function<void(TGridColumnItem &, const QString &, const TStreamValue &)>;
    static const std::vector<std::pair<QString, Setter>> setters = {
        {QStringLiteral("AutoMinSize"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FAutoMinSize = ReadInt(n, v); }},
        {QStringLiteral("AutoMaxSize"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FAutoMaxSize = ReadInt(n, v); }},
        {QStringLiteral("Alignment"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) {
             i.FAlignment = static_cast<platform::TAlignment>(ReadEnum(n, v, AlignmentNames()));
         }},
        {QStringLiteral("Borders"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) {
             i.FBorders = BordersOf(ReadSet(n, v, BorderNames()));
         }},
        {QStringLiteral("CheckFalse"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FCheckFalse = ReadString(n, v); }},
        {QStringLiteral("CheckTrue"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FCheckTrue = ReadString(n, v); }},
        {QStringLiteral("Color"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FColor = ReadColor(n, v); }},
        // A menu is a reference to a component of the form; a stream alone
        // cannot resolve it, so the column keeps its own.
        {QStringLiteral("ColumnPopup"), [](TGridColumnItem &, const QString &n, const TStreamValue &v) {
             if (v.Type != platform::vaIdent && v.Type != platform::vaNil)
                 BadValue(n);
         }},
        {QStringLiteral("ColumnPopupType"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) {
             i.FColumnPopupType = static_cast<TColumnPopupType>(ReadEnum(n, v, PopupTypeNames()));
         }},
        {QStringLiteral("ComboItems.Strings"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FComboItems = ReadStrings(n, v); }},
        {QStringLiteral("DropDownCount"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FDropDownCount = ReadInt(n, v); }},
        {QStringLiteral("EditLength"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FEditLength = ReadInt(n, v); }},
        {QStringLiteral("EditLink"), [](TGridColumnItem &, const QString &n, const TStreamValue &v) {
             if (v.Type != platform::vaIdent && v.Type != platform::vaNil)
                 BadValue(n);
         }},
        {QStringLiteral("EditMask"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FEditMask = ReadString(n, v); }},
        {QStringLiteral("Editor"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) {
             i.FEditor = static_cast<TEditorType>(ReadEnum(n, v, EditorNames()));
         }},
        {QStringLiteral("Filter.Strings"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FFilter = ReadStrings(n, v); }},
        {QStringLiteral("FilterCaseSensitive"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FFilterCaseSensitive = ReadBool(n, v); }},
        {QStringLiteral("Fixed"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FFixed = ReadBool(n, v); }},
        {QStringLiteral("FloatFormat"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FFloatFormat = ReadString(n, v); }},
        {QStringLiteral("Header"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FHeader = ReadString(n, v); }},
        {QStringLiteral("HeaderAlignment"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) {
             i.FHeaderAlignment = static_cast<platform::TAlignment>(ReadEnum(n, v, AlignmentNames()));
         }},
        {QStringLiteral("MinSize"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FMinSize = ReadInt(n, v); }},
        {QStringLiteral("MaxSize"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FMaxSize = ReadInt(n, v); }},
        {QStringLiteral("Name"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FName = ReadString(n, v); }},
        {QStringLiteral("Password"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FPassword = ReadBool(n, v); }},
        {QStringLiteral("PrintBorderCustom"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FPrintBorderCustom = ReadBool(n, v); }},
        {QStringLiteral("PrintBorders"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) {
             i.FPrintBorders = BordersOf(ReadSet(n, v, BorderNames()));
         }},
        {QStringLiteral("PrintColor"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FPrintColor = ReadColor(n, v); }},
        {QStringLiteral("PrintFontCustom"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FPrintFontCustom = ReadBool(n, v); }},
        {QStringLiteral("ReadOnly"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FReadOnly = ReadBool(n, v); }},
        {QStringLiteral("ShowBands"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FShowBands = ReadBool(n, v); }},
        {QStringLiteral("SortStyle"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) {
             i.FSortStyle = static_cast<TSortStyle>(ReadEnum(n, v, SortStyleNames()));
         }},
        {QStringLiteral("SortPrefix"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FSortPrefix = ReadString(n, v); }},
        {QStringLiteral("SortSuffix"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FSortSuffix = ReadString(n, v); }},
        {QStringLiteral("SpinMax"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FSpinMax = ReadInt(n, v); }},
        {QStringLiteral("SpinMin"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FSpinMin = ReadInt(n, v); }},
        {QStringLiteral("SpinStep"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FSpinStep = ReadInt(n, v); }},
        {QStringLiteral("Tag"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FTag = ReadInt(n, v); }},
        {QStringLiteral("Width"), [](TGridColumnItem &i, const QString &n, const TStreamValue &v) { i.FWidth = ReadInt(n, v); }},
    };
    for (const platform::TStreamProperty &p : properties) {
        bool known = ReadFont(p.Name, QStringLiteral("Font"), p.Value, FFont) ||
                     ReadFont(p.Name, QStringLiteral("HeaderFont"), p.Value, FHeaderFont) ||
                     ReadFont(p.Name, QStringLiteral("PrintFont"), p.Value, FPrintFont) ||
                     ReadPen(p.Name, QStringLiteral("BorderPen"), p.Value, FBorderPen) ||
                     ReadPen(p.Name, QStringLiteral("PrintBorderPen"), p.Value, FPrintBorderPen);
        for (const auto &[name, set] : setters)
            if (!known && name == p.Name) {
                set(*this, p.Name, p.Value);
                known = true;
            }
        if (!known)
            throw platform::EReadError(QStringLiteral("Property %1 does not exist").arg(p.Name));
    }
}

// ==== collection =======================================================

TGridColumnCollection::TGridColumnCollection(TExtColumnGrid *owner)
    : platform::TCollection([](platform::TCollection *c) {
          return new TGridColumnItem(static_cast<TGridColumnCollection *>(c));
      }),
      FOwner(owner)
{
}

platform::TPersistent *TGridColumnCollection::GetOwner() const { return FOwner; }

TGridColumnItem *TGridColumnCollection::Add()
{
    auto *item = static_cast<TGridColumnItem *>(platform::TCollection::Add());
    if (Count() > 1)
        item->AssignVisuals(Items(Count() - 2));
    return item;
}

TGridColumnItem *TGridColumnCollection::Insert(int index)
{
    auto *item = static_cast<TGridColumnItem *>(platform::TCollection::Add());
    item->SetIndex(index);
    return item;
}

void TGridColumnCollection::ItemChanged(TGridColumnItem *item)
{
    if (UpdateCount() == 0)
        Update(item);
}

void TGridColumnCollection::Update(platform::TCollectionItem *item)
{
    platform::TCollection::Update(item);
    if (UpdateCount() > 0 || FNoRecursiveUpdate || FOwner->ComponentState().Contains(platform::csLoading) ||
        FOwner->FDestroying)
        return;
    const int n = Count() - FOwner->NumHiddenColumns();
    if (n != FOwner->ColCount() && n > FOwner->FixedCols())
        FOwner->SetColCount(n);
    FOwner->SyncColumnHeaders();
    FOwner->Invalidate();
}

void TGridColumnCollection::SetOrganization()
{
    const bool old = FNoRecursiveUpdate;
    FNoRecursiveUpdate = true;
    FOwner->SyncColumnItems();
    FNoRecursiveUpdate = old;
    for (int i = 0; i < Count(); ++i)
        Items(i)->DefIdx = i;
}

void TGridColumnCollection::ResetOrganization()
{
    // A pass moves every column that stands after its place; with DefIdx
    // values that are no permutation the passes would never end.
    std::vector<bool> seen(static_cast<size_t>(Count()), false);
    for (int i = 0; i < Count(); ++i) {
        const int d = Items(i)->DefIdx;
        if (d < 0 || d >= Count() || seen[static_cast<size_t>(d)])
            return;
        seen[static_cast<size_t>(d)] = true;
    }
    bool moved = true;
    while (moved) {
        moved = false;
        for (int i = 0; i < Count(); ++i) {
            const int d = Items(i)->DefIdx;
            if (d < i) {
                FOwner->MoveColumn(i, d);
                moved = true;
            }
        }
    }
}

// ==== grid =============================================================

TExtColumnGrid::TExtColumnGrid(QWidget *parent)
    : TExtStringGrid(parent), FColumnCollection(std::make_unique<TGridColumnCollection>(this)),
      FSaveCol(std::make_unique<TGridColumnItem>(nullptr)), FCellGraphic(std::make_unique<TCellGraphic>())
{
    FColumnCollection->FNoRecursiveUpdate = true;
    SyncColumnItems();
    FColumnCollection->FNoRecursiveUpdate = false;
}

TExtColumnGrid::~TExtColumnGrid()
{
    FDestroying = true;
    FColumnCollection->Clear();
}

void TExtColumnGrid::SyncColumnItems()
{
    const int n = TExtStringGrid::ColCount() + NumHiddenColumns();
    while (FColumnCollection->Count() < n)
        FColumnCollection->Add();
    while (FColumnCollection->Count() > n)
        FColumnCollection->Delete(FColumnCollection->Count() - 1);
    if (ComponentState().Contains(platform::csDesigning))
        for (int i = 0; i < TExtStringGrid::ColCount(); ++i)
            SetCells(i, FixedRows(), QStringLiteral("Column %1").arg(i));
}

void TExtColumnGrid::SyncColumnHeaders()
{
    if (FixedRows() <= 0)
        return;
    for (int i = 0; i < FColumnCollection->Count(); ++i) {
        TGridColumnItem *item = Item(i);
        if (item->Header().isEmpty() && !Cells(i, 0).isEmpty())
            item->FHeader = Cells(i, 0);
    }
    RebuildColumnHeaders();
}

void TExtColumnGrid::RebuildColumnHeaders()
{
    platform::TStringList headers;
    for (int i = 0; i < FColumnCollection->Count(); ++i)
        headers.Add(Item(i)->Header());
    SetColumnHeaders(headers);
}

void TExtColumnGrid::ColumnHeadersChanged()
{
    platform::TStringList &headers = ColumnHeaders();
    for (int i = 0; i < FColumnCollection->Count() && i < headers.Count(); ++i)
        Item(i)->FHeader = headers.Strings(i);
}

void TExtColumnGrid::SetColCount(int value)
{
    TExtStringGrid::SetColCount(value);
    FColumnCollection->FNoRecursiveUpdate = true;
    SyncColumnItems();
    FColumnCollection->FNoRecursiveUpdate = false;
}

void TExtColumnGrid::Loaded()
{
    TExtStringGrid::Loaded();
    FColumnCollection->FNoRecursiveUpdate = true;
    SyncColumnItems();
    FColumnCollection->FNoRecursiveUpdate = false;
    FColumnCollection->SetOrganization();
}

void TExtColumnGrid::CellsLoaded()
{
    TExtStringGrid::CellsLoaded();
    FColumnCollection->FNoRecursiveUpdate = true;
    SyncColumnItems();
    FColumnCollection->FNoRecursiveUpdate = false;
}

TGridColumnItem *TExtColumnGrid::GetColumnByName(const QString &value) const
{
    for (int i = 0; i < FColumnCollection->Count(); ++i)
        if (Item(i)->Name() == value)
            return Item(i);
    return nullptr;
}

void TExtColumnGrid::InsertCols(int colIndex, int count)
{
    TExtStringGrid::InsertCols(colIndex, count);
    FColumnCollection->FNoRecursiveUpdate = true;
    for (int i = 0; i < count; ++i)
        FColumnCollection->Insert(std::clamp(colIndex, 0, FColumnCollection->Count()));
    FColumnCollection->FNoRecursiveUpdate = false;
}

void TExtColumnGrid::RemoveCols(int colIndex, int count)
{
    TExtStringGrid::RemoveCols(colIndex, count);
    for (int i = 0; i < count && colIndex >= 0 && colIndex < FColumnCollection->Count(); ++i)
        FColumnCollection->Delete(colIndex);
}

void TExtColumnGrid::Group(int col)
{
    if (Covered(col))
        FSaveCol->Assign(Item(col));
    TExtStringGrid::Group(col);
}

void TExtColumnGrid::UnGroup()
{
    const int grouped = Model().GroupColumn();
    TExtStringGrid::UnGroup();
    if (grouped != -1 && Covered(grouped))
        Item(grouped)->Assign(FSaveCol.get());
}

bool TExtColumnGrid::IsDataCell(int col, int row) const
{
    return col >= FixedCols() && row >= FixedRows() &&
           col < TExtStringGrid::ColCount() + NumHiddenColumns() - FixedRightCols() &&
           row < RowCount() - FixedFooters();
}

void TExtColumnGrid::ColWidthsChanged()
{
    TExtStringGrid::ColWidthsChanged();
    if (ComponentState().Contains(platform::csLoading) || FDestroying || !FColumnCollection)
        return;
    for (int c = 0; c < TExtStringGrid::ColCount(); ++c) {
        const int real = RealColIndex(c);
        if (Covered(real))
            Item(real)->FWidth = ColWidths(c);
    }
}

void TExtColumnGrid::AfterColumnMove(int from, int to)
{
    TGridColumnCollection &cols = *FColumnCollection;
    if (!Covered(from) || !Covered(to))
        return;
    cols.FNoRecursiveUpdate = true;
    const int top = TopRow();
    cols.BeginUpdate();
    FColMoving = true;
    TGridColumnItem *spare = static_cast<TGridColumnItem *>(cols.platform::TCollection::Add());
    spare->Assign(cols.Items(from));
    cols.Delete(from);
    cols.Insert(to)->Assign(spare);
    cols.Delete(cols.Count() - 1);
    if (top != TopRow())
        SetTopRow(top);
    FColMoving = false;
    cols.EndUpdate();
    cols.FNoRecursiveUpdate = false;
    if (OnAfterColumnMoved)
        OnAfterColumnMoved(this, from, to);
}

// ---- the cell-property queries

void TExtColumnGrid::GetCellDefaults(int col, int row, TCellDefaults &defaults)
{
    if (!Covered(col)) {
        TExtStringGrid::GetCellDefaults(col, row, defaults);
        return;
    }
    const TGridColumnItem *item = Item(col);
    defaults.FontName = item->Font().Name();
    defaults.FontSize = item->Font().Size();
    defaults.FontStyle = item->Font().Style();
    defaults.FontColor = item->Font().Color();
    defaults.BrushColor = item->Color();
    defaults.ColorTo = platform::clNone;
    defaults.HAlign = row < FixedRows() ? item->HeaderAlignment() : item->Alignment();
    defaults.VAlign = VAlignment();
    defaults.WordWrap = WordWrap();
    defaults.Gradient = GradientVertical;
    if (IsFixed(col, row) || (item->ShowBands() && Bands().Active())) {
        defaults.BrushColor = platform::clNone;
        defaults.ColorTo = platform::clNone;
    }
}

void TExtColumnGrid::GetCellFloatFormat(int col, int row, QString &format)
{
    Q_UNUSED(row)
    format = FloatFormat();
    if (Covered(col) && !Item(col)->FloatFormat().isEmpty())
        format = Item(col)->FloatFormat();
}

QString TExtColumnGrid::GetFormattedCell(int col, int row)
{
    if (!Covered(col))
        return TExtStringGrid::GetFormattedCell(col, row);
    QString format = Item(col)->FloatFormat();
    const QString text = Cells(col, row);
    bool isFloat = false;
    if (!text.trimmed().isEmpty()) {
        double value = 0;
        isFloat = platform::TryStrToFloat(text, value) && !text.contains(u'e', Qt::CaseInsensitive);
    }
    if (OnGetFloatFormat)
        OnGetFloatFormat(this, col, row, isFloat, format);
    if (!format.isEmpty() && isFloat)
        return platform::Format(format, {Floats(col, row)});
    return text;
}

TCellType TExtColumnGrid::GetCellType(int col, int row)
{
    const TCellType type = TExtStringGrid::GetCellType(col, row);
    if (type == ctEmpty && !FDestroying && Covered(col) && Item(col)->Editor() == edDataCheckBox &&
        IsDataCell(col, row))
        return ctDataCheckBox;
    return type;
}

TCellGraphic *TExtColumnGrid::GetCellGraphic(int col, int row)
{
    TCellGraphic *graphic = TExtStringGrid::GetCellGraphic(col, row);
    if (!graphic && !FDestroying && Covered(col) && Item(col)->Editor() == edDataCheckBox && IsDataCell(col, row)) {
        FCellGraphic->SetCellType(ctVirtCheckBox);
        FCellGraphic->SetCellTransparent(ControlLook().ControlStyle() == csFlat);
        return FCellGraphic.get();
    }
    return graphic;
}

void TExtColumnGrid::UpdateColSize(int col, int &width)
{
    if (Covered(col)) {
        const TGridColumnItem *item = Item(col);
        if (item->MinSize() > 0 && width < item->MinSize())
            width = item->MinSize();
        if (item->MaxSize() > 0 && width > item->MaxSize())
            width = item->MaxSize();
    }
    TExtStringGrid::UpdateColSize(col, width);
}

void TExtColumnGrid::UpdateAutoColSize(int col, int &width)
{
    if (Covered(col)) {
        const TGridColumnItem *item = Item(col);
        if (item->AutoMinSize() > 0 && width < item->AutoMinSize())
            width = item->AutoMinSize();
        if (item->AutoMaxSize() > 0 && width > item->AutoMaxSize())
            width = item->AutoMaxSize();
    }
    TExtStringGrid::UpdateAutoColSize(col, width);
}

void TExtColumnGrid::GetCellColor(int col, int row, platform::TGridDrawState state, platform::TBrush &brush,
                                  platform::TFont &font)
{
    if (Covered(col) && IsDataCell(col, row)) {
        const TGridColumnItem *item = Item(col);
        if (item->Fixed())
            brush.Color = FixedColor();
        else if (row >= FixedRows() && !(item->ShowBands() && Bands().Active()))
            brush.Color = item->Color();
        font = row < FixedRows() ? item->HeaderFont() : item->Font();
        if (HasCellProperties(col, row)) {
            const TCellProperties *p = Model().CellPropertiesOrNull(col, row);
            if (p->BrushColor() != platform::clNone)
                brush.Color = p->BrushColor();
            if (p->FontColor() != platform::clNone)
                font.SetColor(p->FontColor());
        }
    }
    TExtStringGrid::GetCellColor(col, row, state, brush, font);
}

void TExtColumnGrid::GetCellPrintColor(int col, int row, platform::TGridDrawState state, platform::TBrush &brush,
                                       platform::TFont &font)
{
    if (Covered(col)) {
        const TGridColumnItem *item = Item(col);
        if (!IsDataCell(col, row)) {
            font = PrintSettings().FixedFont();
        } else {
            const TCellProperties *p = HasCellProperties(col, row) ? Model().CellPropertiesOrNull(col, row) : nullptr;
            if (item->Fixed())
                brush.Color = FixedColor();
            else if (!(item->ShowBands() && Bands().Active() && Bands().Print()))
                brush.Color = item->PrintColor();
            if (p && p->BrushColor() != platform::clNone)
                brush.Color = p->BrushColor();
            if (item->PrintFontCustom()) {
                font = item->PrintFont();
                if (p)
                    ApplyCellFont(*p, font);
            } else {
                font = PrintSettings().Font();
            }
        }
    }
    TExtStringGrid::GetCellPrintColor(col, row, state, brush, font);
}

void TExtColumnGrid::GetCellBorder(int col, int row, platform::TPen &pen, TCellBorders &borders)
{
    if (Covered(col) && IsBodyCell(col, row)) {
        borders = Item(col)->Borders();
        pen = Item(col)->BorderPen();
    }
    TExtStringGrid::GetCellBorder(col, row, pen, borders);
}

void TExtColumnGrid::GetCellPrintBorder(int col, int row, platform::TPen &pen, TCellBorders &borders)
{
    if (Covered(col) && IsBodyCell(col, row) && Item(col)->PrintBorderCustom()) {
        borders = Item(col)->PrintBorders();
        pen = Item(col)->PrintBorderPen();
    }
    TExtStringGrid::GetCellPrintBorder(col, row, pen, borders);
}

void TExtColumnGrid::GetCellAlignment(int col, int row, platform::TAlignment &hAlign, TVAlignment &vAlign)
{
    if (Covered(col)) {
        hAlign = row < FixedRows() ? Item(col)->HeaderAlignment() : Item(col)->Alignment();
        if (HasCellProperties(col, row))
            hAlign = Model().CellPropertiesOrNull(col, row)->Alignment();
    }
    TExtStringGrid::GetCellAlignment(col, row, hAlign, vAlign);
}

void TExtColumnGrid::GetColumnFormat(int col, int &style, QString &prefix, QString &suffix)
{
    if (Covered(col)) {
        style = Item(col)->SortStyle();
        prefix = Item(col)->SortPrefix();
        suffix = Item(col)->SortSuffix();
    }
    TExtStringGrid::GetColumnFormat(col, style, prefix, suffix);
}

void TExtColumnGrid::GetCellEditor(int col, int row, TEditorType &editor)
{
    if (Covered(col)) {
        const TGridColumnItem *item = Item(col);
        if (IsBodyCell(col, row)) {
            editor = item->Editor();
            ClearComboString();
            for (const QString &s : item->ComboItems())
                AddComboString(s);
            ControlLook().SetDropDownCount(item->DropDownCount());
        }
        if (!item->FloatFormat().isEmpty())
            SetFloatFormat(item->FloatFormat());
    }
    TExtStringGrid::GetCellEditor(col, row, editor);
}

void TExtColumnGrid::IsFixedCell(int col, int row, bool &isFixed)
{
    if (IsBodyCell(col, row)) {
        const int real = RealColIndex(col);
        if (Covered(real))
            isFixed = Item(real)->Fixed();
    }
    TExtStringGrid::IsFixedCell(col, row, isFixed);
}

void TExtColumnGrid::CanEditCell(int col, int row, bool &canEdit)
{
    canEdit = false;
    if (Covered(col) && IsBodyCell(col, row) && !ComponentState().Contains(platform::csLoading))
        canEdit = !Item(col)->ReadOnly() && !Item(col)->Fixed();
    if (canEdit && HasCellProperties(col, row))
        canEdit = !ReadOnly(col, row);
    const platform::TPoint base = BaseCell(col, row);
    if (OnCanEditCell)
        OnCanEditCell(this, base.Y, base.X, canEdit);
}

void TExtColumnGrid::IsPasswordCell(int col, int row, bool &isPassword)
{
    if (Covered(col))
        isPassword = Item(col)->Password();
    TExtStringGrid::IsPasswordCell(col, row, isPassword);
}

bool TExtColumnGrid::HasComboBox(int col, int row)
{
    bool has = false;
    if (Covered(col) && IsBodyCell(col, row))
        has = Item(col)->Editor() == edComboEdit || Item(col)->Editor() == edComboList;
    if (OnHasComboBox)
        OnHasComboBox(this, col, row, has);
    return has;
}

void TExtColumnGrid::GetCheckTrue(int col, int row, QString &value)
{
    TExtStringGrid::GetCheckTrue(col, row, value);
    if (Covered(col) && IsDataCell(col, row))
        value = Item(col)->CheckTrue();
}

void TExtColumnGrid::GetCheckFalse(int col, int row, QString &value)
{
    TExtStringGrid::GetCheckFalse(col, row, value);
    if (Covered(col) && IsDataCell(col, row))
        value = Item(col)->CheckFalse();
}

bool TExtColumnGrid::GetColumnFilter(int col)
{
    TExtStringGrid::GetColumnFilter(col);
    if (!Covered(col) || Item(col)->Filter().isEmpty())
        return false;
    m_filterEntries.clear();
    for (const QString &entry : Item(col)->Filter()) {
        const qsizetype eq = entry.indexOf(u'=');
        m_filterEntries.append(eq >= 0 ? entry.left(eq) : entry);
    }
    return true;
}

void TExtColumnGrid::FilterSelect(int index)
{
    if (FFilterCol >= 0 && FFilterCol < FColumnCollection->Count() && index >= 0 &&
        index < Item(FFilterCol)->Filter().size()) {
        TGridColumnItem *item = Item(FFilterCol);
        const QString s = item->Filter()[index];
        const qsizetype eq = s.indexOf(u'=');
        const QString name = eq >= 0 ? s.left(eq) : s;
        if (FAutoFilterDisplay)
            item->SetHeader(name);
        if (FAutoFilterUpdate)
            SetFilterActive(false);
        QString condition = eq >= 0 ? s.mid(eq + 1) : s;
        if (OnFilterSelect)
            OnFilterSelect(this, FFilterCol, index, name, condition);
        if (FAutoFilterUpdate) {
            SetFilterActive(true);
            if (RowCount() != FixedRows() && !(RowCount() == 1 && FixedRowAlways()))
                SetRow(FixedRows());
            FilterDone();
        }
    }
    FFilterCol = -1;
}

int TExtColumnGrid::GetEditLimit()
{
    if (Covered(Col()) && Col() >= FixedCols()) {
        const int real = RealColIndex(Col());
        if (Covered(real))
            return Item(real)->EditLength();
    }
    return TExtStringGrid::GetEditLimit();
}

QString TExtColumnGrid::GetEditMask(int col, int row)
{
    QString mask;
    if (Covered(col) && col >= FixedCols()) {
        const int real = RealColIndex(col);
        if (Covered(real))
            mask = Item(real)->EditMask();
    }
    const QString inherited = TExtStringGrid::GetEditMask(col, row);
    return inherited.isEmpty() ? mask : inherited;
}

void TExtColumnGrid::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y)
{
    TExtStringGrid::MouseDown(button, shift, x, y);
    platform::TGridCoord cell{-1, -1};
    MouseToCell(x, y, cell.X, cell.Y);
    if (cell.X < 0 || cell.Y < 0 || !Covered(cell.X))
        return;
    TGridColumnItem *item = Item(cell.X);
    if (!item->ColumnPopup())
        return;
    const TColumnPopupType t = item->ColumnPopupType();
    const bool header = cell.Y < FixedRows();
    bool kindMatches = false;
    bool pops = false;
    if (button == platform::mbLeft) {
        kindMatches = t == cpFixedCellsLClick || t == cpNormalCellsLClick || t == cpAllCellsLClick;
        pops = header ? (t == cpFixedCellsLClick || t == cpAllCellsLClick)
                      : (t == cpNormalCellsLClick || t == cpAllCellsLClick);
    } else if (button == platform::mbRight) {
        kindMatches = t == cpFixedCellsRClick || t == cpNormalCellsRClick || t == cpAllCellsRClick;
        pops = header ? (t == cpFixedCellsRClick || t == cpAllCellsRClick)
                      : (t == cpNormalCellsRClick || t == cpAllCellsRClick);
    }
    if (!kindMatches)
        return;
    platform::TPopupMenu *menu = item->ColumnPopup();
    if (OnColumnPopup)
        OnColumnPopup(this, cell.X, cell.Y, menu);
    if (pops && menu) {
        const platform::TRect r = CellRect(cell.X, cell.Y);
        const QPoint p = mapToGlobal(QPoint(r.Left, r.Bottom));
        menu->Popup(p.x(), p.y());
    }
}

// ---- in-place editors

bool TExtColumnGrid::EditorMode() const
{
    // Shown by the grid, whether or not the grid itself is on view.
    return TExtStringGrid::EditorMode() || EditingPart().SpecialEditorShown();
}

void TExtColumnGrid::HideInplaceEdit()
{
    if (TExtStringGrid::EditorMode() && InplaceEditor() && !InplaceEditor()->isHidden())
        ValidateCell(InplaceEditor()->Text());
    TExtStringGrid::HideInplaceEdit();
}

// ---- organisation

void TExtColumnGrid::SaveColumnPositions(const QString &key, const QString &section)
{
    platform::TIniStore ini(key);
    for (int i = 0; i < FColumnCollection->Count(); ++i)
        ini.WriteInteger(section, QStringLiteral("CP%1").arg(i), Item(i)->DefIdx);
    ini.Save();
}

void TExtColumnGrid::LoadColumnPositions(const QString &key, const QString &section)
{
    const platform::TIniStore ini(key);
    const int n = FColumnCollection->Count();
    std::vector<int> positions;
    std::vector<bool> seen(static_cast<size_t>(n), false);
    for (int j = 0; j < n; ++j) {
        const int v = ini.ReadInteger(section, QStringLiteral("CP%1").arg(j), -1);
        // A missing key, a value out of range or one given twice: the
        // saved order cannot be laid out, so nothing changes.
        if (v < 0 || v >= n || seen[static_cast<size_t>(v)])
            return;
        seen[static_cast<size_t>(v)] = true;
        positions.push_back(v);
    }
    ResetColumnOrder();
    for (int j = 0; j < n; ++j)
        Item(positions[static_cast<size_t>(j)])->DefIdx = j;
    FColumnCollection->ResetOrganization();
    for (int k = 0; k < n; ++k)
        Item(k)->DefIdx = positions[static_cast<size_t>(k)];
}

void TExtColumnGrid::SaveColPositions()
{
    if (ColumnSize().Location() == clIniFile)
        SaveColumnPositions(ColumnSize().Key(), ColumnSize().Section());
    else
        TExtStringGrid::SaveColPositions();
}

void TExtColumnGrid::LoadColPositions()
{
    if (ColumnSize().Location() == clIniFile)
        LoadColumnPositions(ColumnSize().Key(), ColumnSize().Section());
    else
        TExtStringGrid::LoadColPositions();
}

quint32 TExtColumnGrid::GetVersionNr() { return 0x03010301u; }

QString TExtColumnGrid::GetVersionString()
{
    const quint32 v = GetVersionNr();
    return QStringLiteral("%1.%2.%3.%4 Aug, 2012").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

// ---- the column stream

namespace {
const QString kIOClass = QStringLiteral("TExtColumnGridIO");
}

QByteArray TExtColumnGrid::ColumnsToBytes()
{
    platform::TStreamComponent io;
    io.ClassName = kIOClass;
    std::vector<TStreamItem> items;
    for (int i = 0; i < FColumnCollection->Count(); ++i)
        items.push_back(Item(i)->ToStream());
    io.Properties.push_back({QStringLiteral("Items"), TStreamValue::Collection(std::move(items))});
    return platform::WriteBinaryComponent(io);
}

void TExtColumnGrid::SaveColumnsToStream(QIODevice &stream)
{
    const QByteArray bytes = ColumnsToBytes();
    if (stream.write(bytes) != bytes.size())
        throw platform::EInOutError(QStringLiteral("Stream write error"));
}

void TExtColumnGrid::ColumnsFromBytes(const QByteArray &bytes)
{
    const platform::TStreamComponent io = platform::ReadBinaryComponent(bytes);
    if (io.ClassName != kIOClass)
        throw platform::EReadError(QStringLiteral("Class %1 is not a column stream").arg(io.ClassName));
    if (!io.Children.empty())
        throw platform::EReadError(QStringLiteral("A column stream holds no child components"));
    const std::vector<TStreamItem> *items = nullptr;
    for (const platform::TStreamProperty &p : io.Properties) {
        if (p.Name != u"Items")
            throw platform::EReadError(QStringLiteral("Property %1 does not exist").arg(p.Name));
        if (p.Value.Type != platform::vaCollection)
            throw platform::EReadError(QStringLiteral("Invalid property value of Items in the column stream"));
        items = &p.Value.Items;
    }
    // Everything is read into spare items first: a stream that fails
    // half-way leaves the grid as it was.
    std::vector<std::unique_ptr<TGridColumnItem>> read;
    if (items)
        for (const TStreamItem &props : *items) {
            auto item = std::make_unique<TGridColumnItem>(nullptr);
            item->FromStream(props);
            read.push_back(std::move(item));
        }
    ApplyStreamItems(read);
}

void TExtColumnGrid::ApplyStreamItems(std::vector<std::unique_ptr<TGridColumnItem>> &read)
{
    TGridColumnCollection &cols = *FColumnCollection;
    cols.FNoRecursiveUpdate = true;
    cols.BeginUpdate();
    const int n = std::min(static_cast<int>(read.size()), cols.Count());
    for (int i = 0; i < n; ++i)
        cols.Items(i)->Assign(read[static_cast<size_t>(i)].get());
    cols.EndUpdate();
    for (int i = 0; i < n; ++i) {
        SetAllColWidths(i, cols.Items(i)->StoredWidth());
        if (FixedRows() > 0)
            SetCells(i, 0, cols.Items(i)->Header());
    }
    RebuildColumnHeaders();
    cols.FNoRecursiveUpdate = false;
    Invalidate();
}

void TExtColumnGrid::LoadColumnsFromStream(QIODevice &stream)
{
    // Bounded like the other settings files: a column stream is small.
    constexpr qint64 kMaxStreamBytes = 16 * 1024 * 1024;
    const QByteArray bytes = stream.read(kMaxStreamBytes + 1);
    if (bytes.size() > kMaxStreamBytes)
        throw platform::EReadError(QStringLiteral("The column stream is too large"));
    ColumnsFromBytes(bytes);
}

} // namespace grid
