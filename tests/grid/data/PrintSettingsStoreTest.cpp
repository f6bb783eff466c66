// Print settings saved in and loaded from an INI section.

#include "grid/core/ExtStringGrid.h"

#include "platform/core/IniStore.h"

#include "tests/support/GridForm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using grid::TExtStringGrid;

namespace {

// Saves a grid's print settings into an INI file section and loads them into other grids'
// settings. The tests check the round trip, the exact stored text of some keys, and how odd or
// missing values are read. IniPath gives a path under temp beside the executable and removes any
// earlier file there, so each load sees only what was just written. Write puts raw INI text at
// that path for the reading cases. Same compares two settings objects accessor by accessor, with
// the title lines compared as lists.
QString IniPath(const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/temp"));
    dir.mkpath(QStringLiteral("."));
    const QString path = dir.filePath(name);
    QFile::remove(path);
    return path;
}

// gtest fatal assertions need a void function, so ASSERT_TRUE here returns from Write only; the
// failure is still recorded on the calling test. The file closes when f goes out of scope.
void Write(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

bool Same(const grid::TPrintSettings &a, const grid::TPrintSettings &b)
{
    // Copies the title lines into a QStringList, so the comparison checks both their count and
    // each line in order.
    auto lines = [](const grid::TPrintSettings &s) {
        QStringList out;
        for (int i = 0; i < s.TitleLines().Count(); ++i)
            out << s.TitleLines()[i];
        return out;
    };
    return a.ColumnSpacing() == b.ColumnSpacing() && a.RowSpacing() == b.RowSpacing() &&
           a.TitleSpacing() == b.TitleSpacing() && a.Centered() == b.Centered() && a.Borders() == b.Borders() &&
           a.BorderColor() == b.BorderColor() && a.Time() == b.Time() && a.Date() == b.Date() &&
           a.PageNr() == b.PageNr() && a.Title() == b.Title() && a.DateFormat() == b.DateFormat() &&
           a.TitleText() == b.TitleText() && a.FooterSize() == b.FooterSize() && a.HeaderSize() == b.HeaderSize() &&
           a.LeftSize() == b.LeftSize() && a.RightSize() == b.RightSize() && a.FitToPage() == b.FitToPage() &&
           a.Font() == b.Font() && a.HeaderFont() == b.HeaderFont() && a.FooterFont() == b.FooterFont() &&
           a.PageNumSep() == b.PageNumSep() && a.Orientation() == b.Orientation() && lines(a) == lines(b) &&
           a.PrintGraphics() == b.PrintGraphics() && a.UseDisplayFont() == b.UseDisplayFont() &&
           a.RepeatFixedRows() == b.RepeatFixedRows() && a.NoAutoSize() == b.NoAutoSize();
}

TEST(PrintSettingsStoreTest, DefaultsSavedAndLoadedAreTheSame)
{
    testsupport::TGridForm<TExtStringGrid> a(2), b(2);
    const QString path = IniPath(QStringLiteral("print-defaults.ini"));
    a.grid->SavePrintSettings(path, QStringLiteral("Print"));
    // Changes b's settings before loading, so the equality shows that the load overwrote them
    // rather than both grids simply keeping their defaults.
    b.grid->PrintSettings().SetCentered(false);
    b.grid->PrintSettings().SetPageNumSep(QStringLiteral("-"));
    b.grid->LoadPrintSettings(path, QStringLiteral("Print"));
    EXPECT_TRUE(Same(a.grid->PrintSettings(), b.grid->PrintSettings()));
}

TEST(PrintSettingsStoreTest, ValuesAsStoredAndRead)
{
    testsupport::TGridForm<TExtStringGrid> form(2);
    grid::TPrintSettings &s = form.grid->PrintSettings();
    s.TitleLines().Add(QStringLiteral("Alpha"));
    s.TitleLines().Add(QStringLiteral("Beta"));
    platform::TFont font = s.Font();
    // The system colour is checked as its exact stored number, and the reload below must map it
    // back to clWindowText.
    font.SetColor(platform::clWindowText);
    s.SetFont(font);
    const QString path = IniPath(QStringLiteral("print-values.ini"));
    form.grid->SavePrintSettings(path, QStringLiteral("P"));
    const platform::TIniStore ini(path);
    // Title lines are stored as one value, with a literal backslash-n after each line, including
    // the last.
    EXPECT_EQ(ini.ReadString(QStringLiteral("P"), QStringLiteral("TitleLines")), QStringLiteral("Alpha\\nBeta\\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("P"), QStringLiteral("FontColor")), QStringLiteral("-16777208"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("P"), QStringLiteral("Centered")), QStringLiteral("Y"));
    // Fixes the key order in the section: ColumnSpacing first and PrintGraphics last.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("P")).first(), QStringLiteral("ColumnSpacing"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("P")).last(), QStringLiteral("PrintGraphics"));

    testsupport::TGridForm<TExtStringGrid> other(2);
    other.grid->LoadPrintSettings(path, QStringLiteral("P"));
    ASSERT_EQ(other.grid->PrintSettings().TitleLines().Count(), 2);
    EXPECT_EQ(other.grid->PrintSettings().TitleLines()[1], QStringLiteral("Beta"));
    EXPECT_EQ(other.grid->PrintSettings().Font().Color(), platform::clWindowText);
}

TEST(PrintSettingsStoreTest, ReadingTable)
{
    struct Row {
        const char *name;
        QByteArray ini;
        bool (*check)(const grid::TPrintSettings &);
    };
    // Each row pairs raw INI text with a check on the loaded settings. The cases contrast
    // lowercase "y" with the stored "Y", and an out-of-range Borders or FitToPage that keeps the
    // current value with an out-of-range Time that reads as ppNone. They also cover a non-numeric
    // size that falls back to 100 and font style numbers that are combined or missing.
    const Row rows[] = {
        {"Centered=y is False", "[P]\nCentered=y\n", [](const grid::TPrintSettings &s) { return !s.Centered(); }},
        {"a missing Centered is True", "[P]\nBorders=2\n", [](const grid::TPrintSettings &s) { return s.Centered(); }},
        {"Borders=9 leaves Borders", "[P]\nBorders=9\n",
         [](const grid::TPrintSettings &s) { return s.Borders() == grid::pbAround; }},
        {"Borders=2 is double", "[P]\nBorders=2\n",
         [](const grid::TPrintSettings &s) { return s.Borders() == grid::pbDouble; }},
        {"Time=7 is no position", "[P]\nTime=7\n", [](const grid::TPrintSettings &s) { return s.Time() == grid::ppNone; }},
        {"Time=3 is top centre", "[P]\nTime=3\n",
         [](const grid::TPrintSettings &s) { return s.Time() == grid::ppTopCenter; }},
        {"a number that is none reads the default", "[P]\nLeftSize=abc\n",
         [](const grid::TPrintSettings &s) { return s.LeftSize() == 100; }},
        {"FitToPage=5 leaves the mode", "[P]\nFitToPage=5\n",
         [](const grid::TPrintSettings &s) { return s.FitToPage() == grid::fpShrink; }},
        {"a stored plain style makes a bold font plain", "[P]\nFontStyle=0\n",
         [](const grid::TPrintSettings &s) { return s.Font().Style() == 0; }},
        {"a missing style leaves it bold", "[P]\nFontSize=12\n",
         [](const grid::TPrintSettings &s) { return s.Font().Style() == platform::fsBold && s.Font().Size() == 12; }},
        {"italic and underline", "[P]\nFontStyle=6\n",
         [](const grid::TPrintSettings &s) { return s.Font().Style() == (platform::fsItalic | platform::fsUnderline); }},
    };
    // Each row gets a fresh grid set to pbAround, fpShrink and a bold font first. The "leaves"
    // cases can then tell an ignored value apart from a reset to the default.
    for (const Row &row : rows) {
        testsupport::TGridForm<TExtStringGrid> form(2);
        grid::TPrintSettings &s = form.grid->PrintSettings();
        s.SetBorders(grid::pbAround);
        s.SetFitToPage(grid::fpShrink);
        platform::TFont bold = s.Font();
        bold.SetStyle(platform::fsBold);
        s.SetFont(bold);
        // Every row reuses one file name, and IniPath removes the previous row's file first.
        const QString path = IniPath(QStringLiteral("print-read.ini"));
        Write(path, row.ini);
        form.grid->LoadPrintSettings(path, QStringLiteral("P"));
        // s refers to the form's own settings, so the check sees the values just loaded.
        EXPECT_TRUE(row.check(s)) << row.name;
    }
}

} // namespace
