// The grid's print settings in an INI section: flags as "Y"/"N",
// enumerations as their ordinals, colours as their numbers, font styles as
// bits (bold 1, italic 2, underline 4, strike-out 8) and the title lines as
// one value with "\n" for each line end.

#include "grid/core/ExtStringGrid.h"
#include "grid/markup/TextUtils.h"

#include "platform/core/IniStore.h"

namespace grid {

namespace {

// Writes "Y" or "N". On reading, only an exact "Y" counts as true, so "y" or "yes" load as false.
QString YN(bool value) { return value ? QStringLiteral("Y") : QStringLiteral("N"); }

// Ordinals 1 to 6 become positions. Anything else, such as 0, 7 or −1, becomes ppNone.
TPrintPosition PositionOf(int value)
{
    return value >= 1 && value <= 6 ? static_cast<TPrintPosition>(value) : ppNone;
}

// Writes four keys per font under the given prefix; for example, the prefix "HeaderFont" writes
// HeaderFontName, HeaderFontSize, HeaderFontStyle and HeaderFontColor.
void SaveFont(platform::TIniStore &ini, const QString &section, const QString &prefix, const platform::TFont &font)
{
    ini.WriteString(section, prefix + QStringLiteral("Name"), font.Name());
    ini.WriteInteger(section, prefix + QStringLiteral("Size"), font.Size());
    // The mask 15 keeps only the four style bits; for example, bold plus underline is stored as 1
    // + 4 = 5.
    ini.WriteInteger(section, prefix + QStringLiteral("Style"), static_cast<int>(font.Style() & 15));
    ini.WriteInteger(section, prefix + QStringLiteral("Color"), static_cast<int>(font.Color()));
}

// The font is taken by value and returned changed. A missing name loads "Arial", a missing size
// loads 10 and a missing colour loads 0. A missing Style key leaves the style of the font passed
// in.
platform::TFont LoadFont(const platform::TIniStore &ini, const QString &section, const QString &prefix,
                         platform::TFont font)
{
    font.SetName(ini.ReadString(section, prefix + QStringLiteral("Name"), QStringLiteral("Arial")));
    font.SetSize(ini.ReadInteger(section, prefix + QStringLiteral("Size"), 10));
    // The stored style replaces the font's: a font saved plain loads plain.
    if (ini.ValueExists(section, prefix + QStringLiteral("Style")))
        font.SetStyle(static_cast<platform::TFontStyles>(ini.ReadInteger(section, prefix + QStringLiteral("Style"), 0) & 15));
    // The colour is read even when its key is missing, so a font saved without a colour ends up
    // with colour 0.
    font.SetColor(static_cast<platform::TColor>(ini.ReadInteger(section, prefix + QStringLiteral("Color"), 0)));
    return font;
}

} // namespace

// Opens a store on the key, writes every value into the one section, and calls Save only once,
// after all values are set.
void TExtStringGrid::SavePrintSettings(const QString &key, const QString &section)
{
    const TPrintSettings &p = PrintSettings();
    platform::TIniStore ini(key);
    ini.WriteInteger(section, QStringLiteral("ColumnSpacing"), p.ColumnSpacing());
    ini.WriteInteger(section, QStringLiteral("RowSpacing"), p.RowSpacing());
    ini.WriteInteger(section, QStringLiteral("TitleSpacing"), p.TitleSpacing());
    ini.WriteInteger(section, QStringLiteral("FixedHeight"), p.FixedHeight());
    ini.WriteInteger(section, QStringLiteral("FixedWidth"), p.FixedWidth());
    // Flags go through YN, so they can be read back by the exact "Y" test on load.
    ini.WriteString(section, QStringLiteral("Centered"), YN(p.Centered()));
    ini.WriteString(section, QStringLiteral("NoAutoSize"), YN(p.NoAutoSize()));
    ini.WriteString(section, QStringLiteral("UseFixedHeight"), YN(p.UseFixedHeight()));
    ini.WriteString(section, QStringLiteral("UseFixedWidth"), YN(p.UseFixedWidth()));
    ini.WriteString(section, QStringLiteral("RepeatFixedRows"), YN(p.RepeatFixedRows()));
    ini.WriteString(section, QStringLiteral("RepeatFixedCols"), YN(p.RepeatFixedCols()));
    ini.WriteString(section, QStringLiteral("UseDisplFont"), YN(p.UseDisplayFont()));
    ini.WriteString(section, QStringLiteral("UseDefOrientation"), YN(p.UseDefaultOrientation()));
    // Enumerations are written as plain ordinals; LoadPrintSettings range-checks each one before
    // using it.
    ini.WriteInteger(section, QStringLiteral("Borders"), p.Borders());
    ini.WriteInteger(section, QStringLiteral("BorderColor"), static_cast<int>(p.BorderColor()));
    ini.WriteInteger(section, QStringLiteral("BorderStyle"), p.BorderStyle());
    ini.WriteInteger(section, QStringLiteral("Date"), p.Date());
    ini.WriteInteger(section, QStringLiteral("PageNr"), p.PageNr());
    ini.WriteInteger(section, QStringLiteral("Title"), p.Title());
    ini.WriteInteger(section, QStringLiteral("Time"), p.Time());
    ini.WriteString(section, QStringLiteral("DateFormat"), p.DateFormat());
    ini.WriteString(section, QStringLiteral("TitleText"), p.TitleText());
    ini.WriteInteger(section, QStringLiteral("FooterSize"), p.FooterSize());
    ini.WriteInteger(section, QStringLiteral("HeaderSize"), p.HeaderSize());
    ini.WriteInteger(section, QStringLiteral("LeftSize"), p.LeftSize());
    ini.WriteInteger(section, QStringLiteral("RightSize"), p.RightSize());
    ini.WriteInteger(section, QStringLiteral("FitToPage"), p.FitToPage());
    SaveFont(ini, section, QStringLiteral("Font"), p.Font());
    SaveFont(ini, section, QStringLiteral("HeaderFont"), p.HeaderFont());
    SaveFont(ini, section, QStringLiteral("FooterFont"), p.FooterFont());
    ini.WriteString(section, QStringLiteral("PageNumSep"), p.PageNumSep());
    ini.WriteString(section, QStringLiteral("PageSuffix"), p.PageSuffix());
    ini.WriteString(section, QStringLiteral("PagePrefix"), p.PagePrefix());
    ini.WriteInteger(section, QStringLiteral("Orientation"), p.Orientation());
    // Puts "\r\n" after each title line, so the lines "A" and "B" give "A\r\nB\r\n".
    // EscapeLineBreaks then makes that a single INI value.
    QString lines;
    for (int i = 0; i < p.TitleLines().Count(); ++i)
        lines += p.TitleLines()[i] + QStringLiteral("\r\n");
    ini.WriteString(section, QStringLiteral("TitleLines"), EscapeLineBreaks(lines));
    ini.WriteString(section, QStringLiteral("PrintGraphics"), YN(p.PrintGraphics()));
    ini.Save();
}

// Most values fall back to the defaults given here when their key is missing, so loading a missing
// section does not keep the earlier settings.
void TExtStringGrid::LoadPrintSettings(const QString &key, const QString &section)
{
    TPrintSettings &p = PrintSettings();
    // The store is opened read-only and is never saved.
    const platform::TIniStore ini(key);
    // Compares the stored string with "Y", using def when the key is missing; for example,
    // flag("Centered", "Y") is true on an empty section.
    auto flag = [&](const char *name, const char *def) {
        return ini.ReadString(section, QLatin1String(name), QLatin1String(def)) == QLatin1String("Y");
    };
    auto integer = [&](const char *name, int def) { return ini.ReadInteger(section, QLatin1String(name), def); };
    p.SetColumnSpacing(integer("ColumnSpacing", 20));
    p.SetRowSpacing(integer("RowSpacing", 20));
    p.SetTitleSpacing(integer("TitleSpacing", 20));
    p.SetFixedHeight(integer("FixedHeight", 0));
    p.SetFixedWidth(integer("FixedWidth", 0));
    // Centered is the only flag whose default is "Y".
    p.SetCentered(flag("Centered", "Y"));
    p.SetNoAutoSize(flag("NoAutoSize", "N"));
    p.SetUseFixedHeight(flag("UseFixedHeight", "N"));
    p.SetUseFixedWidth(flag("UseFixedWidth", "N"));
    p.SetRepeatFixedRows(flag("RepeatFixedRows", "N"));
    p.SetRepeatFixedCols(flag("RepeatFixedCols", "N"));
    p.SetUseDisplayFont(flag("UseDisplFont", "N"));
    p.SetUseDefaultOrientation(flag("UseDefOrientation", "N"));
    // A stored number outside pbNoborder to pbCustom leaves the current borders as they are.
    const int borders = integer("Borders", 0);
    if (borders >= pbNoborder && borders <= pbCustom)
        p.SetBorders(static_cast<TPrintBorders>(borders));
    p.SetBorderColor(static_cast<platform::TColor>(integer("BorderColor", 0)));
    // Pen styles this grid draws (a stored inside-frame pen is not one).
    const int style = integer("BorderStyle", 0);
    // Any value outside psSolid to psClear leaves the current pen style as it is.
    if (style >= psSolid && style <= psClear)
        p.SetBorderStyle(static_cast<TPrintPenStyle>(style));
    // The four header and footer items share PositionOf, so each falls back to ppNone.
    p.SetDate(PositionOf(integer("Date", 0)));
    p.SetPageNr(PositionOf(integer("PageNr", 0)));
    p.SetTitle(PositionOf(integer("Title", 0)));
    p.SetTime(PositionOf(integer("Time", 0)));
    p.SetDateFormat(ini.ReadString(section, QStringLiteral("DateFormat")));
    p.SetTitleText(ini.ReadString(section, QStringLiteral("TitleText")));
    // The four margin sizes all default to 100.
    p.SetFooterSize(integer("FooterSize", 100));
    p.SetHeaderSize(integer("HeaderSize", 100));
    p.SetLeftSize(integer("LeftSize", 100));
    p.SetRightSize(integer("RightSize", 100));
    // Only values from fpNever to fpCustom are applied; any other value keeps the current fit.
    const int fit = integer("FitToPage", 0);
    if (fit >= fpNever && fit <= fpCustom)
        p.SetFitToPage(static_cast<TFitToPage>(fit));
    // The current font is passed in, so its style survives when no Style key was saved.
    p.SetFont(LoadFont(ini, section, QStringLiteral("Font"), p.Font()));
    p.SetHeaderFont(LoadFont(ini, section, QStringLiteral("HeaderFont"), p.HeaderFont()));
    p.SetFooterFont(LoadFont(ini, section, QStringLiteral("FooterFont"), p.FooterFont()));
    p.SetPageNumSep(ini.ReadString(section, QStringLiteral("PageNumSep")));
    p.SetPageSuffix(ini.ReadString(section, QStringLiteral("PageSuffix")));
    p.SetPagePrefix(ini.ReadString(section, QStringLiteral("PagePrefix")));
    const int orientation = integer("Orientation", 0);
    // Only the portrait and landscape ordinals are accepted; any other number keeps the current
    // orientation.
    if (orientation == poPortrait || orientation == poLandscape)
        p.SetOrientation(static_cast<TPrinterOrientation>(orientation));
    // Reverses the save: line breaks are unescaped and SetText splits the text back into title
    // lines.
    p.TitleLines().SetText(UnescapeLineBreaks(ini.ReadString(section, QStringLiteral("TitleLines"))));
    p.SetPrintGraphics(flag("PrintGraphics", "N"));
}

} // namespace grid
