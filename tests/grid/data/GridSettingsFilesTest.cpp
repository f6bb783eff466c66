// The grid's saved settings on real grids: the column-state string with
// moved and hidden columns both ways, malformed strings and stored orders
// that change nothing, widths and order in an INI file and in the registry
// stand-in, and the visual-properties file.

#include "tests/grid/data/FileGrid.h"

#include "grid/core/ExtGridCells.h"
#include "grid/data/GridFileCommon.h"
#include "grid/suite/StandardServices.h"

#include "platform/core/IniStore.h"
#include "platform/core/Registry.h"
#include "platform/core/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace grid;
using namespace filetest;

namespace {

// Columns 0, 1, 2 of a plain grid, texts "A", "B", "C" in row 0, widths
// 64, 80, 50.
std::unique_ptr<FileGrid> ThreeColumns()
{
    auto f = FileGrid::Plain(3, 2);
    const char *names[] = {"A", "B", "C"};
    const int widths[] = {64, 80, 50};
    // Each column gets its own letter and width, so later checks can tell from the text which real
    // column sits at which position.
    for (int c = 0; c < 3; ++c) {
        f->grid->SetCells(c, 0, QString::fromLatin1(names[c]));
        f->grid->SetColWidths(c, widths[c]);
    }
    return f;
}

// The texts of row 0 as displayed (hidden columns left out).
QString Shown(TExtStringGrid &g)
{
    QString s;
    // The loop runs over displayed positions, which leave out hidden columns, and RealColIndex
    // maps each position to the column whose cell is read.
    for (int c = 0; c < g.ColCount(); ++c)
        s += g.Cells(g.RealColIndex(c), 0);
    return s;
}

TEST(GridColumnStates, AGridNeverRearranged)
{
    auto f = ThreeColumns();
    // An untouched grid gives the identity order and every column visible, with the widths set in
    // ThreeColumns.
    EXPECT_EQ(f->grid->ColumnStatesToString(), QStringLiteral("3#64,80,50#0,1,2#1,1,1"));
}

TEST(GridColumnStates, MovedAndHiddenColumnsBothWays)
{
    auto f = ThreeColumns();
    f->grid->StringToColumnStates(QStringLiteral("3#30,31,32#2,0,1#1,0,1"));
    // Position j holds the column whose home is order[j]: C, A, B; then
    // real column 1 (A) hidden; the shown columns take the widths in turn.
    EXPECT_EQ(Shown(*f->grid), QStringLiteral("CB"));
    EXPECT_EQ(f->grid->NumHiddenColumns(), 1);
    EXPECT_EQ(f->grid->ColWidths(0), 30);
    EXPECT_EQ(f->grid->ColWidths(1), 31);
    const QString state = f->grid->ColumnStatesToString();
    // Only the start and end are pinned; the third width, belonging to the hidden column, is not
    // checked.
    EXPECT_TRUE(state.startsWith(QStringLiteral("3#30,31,"))) << state.toStdString();
    EXPECT_TRUE(state.endsWith(QStringLiteral("#2,0,1#1,0,1"))) << state.toStdString();

    // Its own string again changes nothing, and the plain string puts
    // everything back.
    f->grid->StringToColumnStates(state);
    EXPECT_EQ(Shown(*f->grid), QStringLiteral("CB"));
    EXPECT_EQ(f->grid->ColumnStatesToString(), state);
    f->grid->StringToColumnStates(QStringLiteral("3#64,80,50#0,1,2#1,1,1"));
    EXPECT_EQ(Shown(*f->grid), QStringLiteral("ABC"));
    EXPECT_EQ(f->grid->ColumnStatesToString(), QStringLiteral("3#64,80,50#0,1,2#1,1,1"));
    // After the moves and the hide are undone, the model's own consistency check must still pass.
    EXPECT_TRUE(f->grid->Model().isConsistent());
}

TEST(GridColumnStates, MalformedStringsChangeNothing)
{
    auto f = ThreeColumns();
    // A non-identity order with a hidden column is set first, so "unchanged" cannot be confused
    // with a reset to the defaults.
    f->grid->StringToColumnStates(QStringLiteral("3#30,31,32#1,2,0#1,1,0"));
    const QString before = f->grid->ColumnStatesToString();
    const QString shown = Shown(*f->grid);
    // Repeated order items, too few widths, non-numeric widths, too few visibility items, and a
    // count and order that do not fit the grid's three columns.
    for (const char *bad : {"garbage", "3#1,2,3#0,0,1#1,1,1", "3#1,2#0,1,2#1,1,1", "3#a,b,c#0,1,2#1,1,1",
                            "3#1,2,3#0,1,2#1,1", "4#1,2,3,4#0,1,2,9#1,1,1,1"}) {
        f->grid->StringToColumnStates(QString::fromLatin1(bad));
        EXPECT_EQ(f->grid->ColumnStatesToString(), before) << bad;
        EXPECT_EQ(Shown(*f->grid), shown) << bad;
    }
}

TEST(GridColumnStates, WidthsAndOrderInAnIniFile)
{
    auto f = ThreeColumns();
    const QString ini = f->Path(QStringLiteral("cols.ini"));
    // Location, key and section together say where sizes go: with clIniFile the key is the file
    // path and the section is the INI group.
    f->grid->ColumnSize().SetLocation(clIniFile);
    f->grid->ColumnSize().SetKey(ini);
    f->grid->ColumnSize().SetSection(QStringLiteral("Grid"));
    // The file does not exist yet when this load runs.
    f->grid->LoadColSizes();
    EXPECT_TRUE(QFile::exists(ini)) << "loading writes the file back, creating it";
    EXPECT_EQ(f->grid->ColWidths(1), 80) << "no stored key keeps every width";

    f->grid->SaveColSizes();
    platform::TIniStore store(ini);
    // Each width is stored under "Col" followed by the real column number.
    EXPECT_EQ(store.ReadInteger(QStringLiteral("Grid"), QStringLiteral("Col1"), -1), 80);
    f->grid->SetColWidths(1, 5);
    // Loading puts the stored 80 back over the width of 5 set just before.
    f->grid->LoadColSizes();
    EXPECT_EQ(f->grid->ColWidths(1), 80);

    // No "Pos0": positions stay.
    f->grid->LoadColPositions();
    EXPECT_EQ(Shown(*f->grid), QStringLiteral("ABC"));
    // Order 1,2,0 puts B, C, A at positions 0, 1, 2.
    f->grid->StringToColumnStates(QStringLiteral("3#64,80,50#1,2,0#1,1,1"));
    EXPECT_EQ(Shown(*f->grid), QStringLiteral("BCA"));
    f->grid->SaveColPositions();
    f->grid->StringToColumnStates(QStringLiteral("3#64,80,50#0,1,2#1,1,1"));
    // Column A is hidden before the load; the load moves it to the end without showing it, which
    // is why the unhide that follows gives "BCA".
    f->grid->HideColumn(0); // A hidden; it stays hidden wherever it goes
    f->grid->LoadColPositions();
    EXPECT_EQ(Shown(*f->grid), QStringLiteral("BC"));
    f->grid->UnHideColumnsAll();
    EXPECT_EQ(Shown(*f->grid), QStringLiteral("BCA"));

    // A stored order that is no arrangement of the columns changes nothing.
    store.Reload();
    // Pos1 cannot already be 0, since the saved order loads correctly; writing 0 there makes two
    // stored positions equal, so they are no longer a permutation.
    store.WriteInteger(QStringLiteral("Grid"), QStringLiteral("Pos1"), 0);
    store.Save();
    // The grid is reset to the identity first, so any effect of the load would show in the text.
    f->grid->StringToColumnStates(QStringLiteral("3#64,80,50#0,1,2#1,1,1"));
    f->grid->LoadColPositions();
    EXPECT_EQ(Shown(*f->grid), QStringLiteral("ABC"));
}

// A grid made after the suite is installed, as the program's grids are,
// copies another grid's cells and keeps its widths in the INI file, when it
// goes too (ColumnSize.Save), without being given any service by hand.
TEST(GridColumnStates, TheInstalledSuiteCopiesCellsAndKeepsWidths)
{
    // The services are installed globally, and the two checks below show that a grid made
    // afterwards has them without being given them.
    grid::InstallStandardGridServices();
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("suite.ini"));
    testsupport::TGridForm<TExtStringGrid> source(5);
    source.grid->SetCells(1, 2, QStringLiteral("copied"));
    source.grid->SetColWidths(2, 73);
    {
        // The target's scope ends at the closing brace, and with Save set the widths are written
        // to the INI file as it is destroyed, which the reads after the block rely on.
        testsupport::TGridForm<TExtStringGrid> target(3);
        EXPECT_EQ(target.grid->Services().Files, &GridFileService());
        EXPECT_EQ(target.grid->Services().ColumnSizes, &ColumnSizeStore());
        target.grid->Assign(source.grid);
        EXPECT_EQ(target.grid->Cells(1, 2), QStringLiteral("copied"));
        EXPECT_EQ(target.grid->ColWidths(2), 73);
        target.grid->ColumnSize().SetLocation(clIniFile);
        target.grid->ColumnSize().SetKey(ini);
        target.grid->ColumnSize().SetSection(QStringLiteral("Suite"));
        target.grid->ColumnSize().SetSave(true);
        // Set after the save settings, so the stored 91 differs from the 73 copied by Assign.
        target.grid->SetColWidths(2, 91);
    }
    platform::TIniStore store(ini);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("Suite"), QStringLiteral("Col2"), -1), 91);
    // The other widths came over with Assign too, so Col1 holds the source's width.
    EXPECT_EQ(store.ReadInteger(QStringLiteral("Suite"), QStringLiteral("Col1"), -1), source.grid->ColWidths(1));
}

TEST(GridColumnStates, WidthsInTheRegistry)
{
    auto f = ThreeColumns();
    const QString file = f->Path(QStringLiteral("registry/registry.ini"));
    // The registry is redirected to a file in the test folder; the previous file is returned and
    // restored at the end.
    const QString previous = platform::SetDefaultRegistryFile(file);
    f->grid->ColumnSize().SetLocation(clRegistry);
    f->grid->ColumnSize().SetKey(QStringLiteral("Software\\SmsTest\\Grid"));
    f->grid->ColumnSize().SetSection(QStringLiteral("Sizes"));
    f->grid->SaveColSizes();
    platform::TRegistry reg(file);
    // The key read back is the configured key followed by "\\" and the section.
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\SmsTest\\Grid\\Sizes")));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Col2")), 50);
    f->grid->SetColWidths(2, 9);
    f->grid->LoadColSizes();
    EXPECT_EQ(f->grid->ColWidths(2), 50);
    // A key with a ".." segment is refused when saving, with ERegistryException.
    f->grid->ColumnSize().SetKey(QStringLiteral("Software\\..\\Other"));
    EXPECT_THROW(f->grid->SaveColSizes(), platform::ERegistryException);
    platform::SetDefaultRegistryFile(previous);
}

TEST(GridVisualProps, SavedAndLoadedEqual)
{
    auto f = FileGrid::Plain(2, 2);
    TExtStringGrid &s = *f->grid;
    // Properties across several sub-objects are set away from their defaults, so the saved file
    // shows that each of them is written and read back.
    s.SetColor(0x102030);
    s.SetURLShow(true);
    platform::TFont font(QStringLiteral("Courier New"), 11, platform::fsItalic | platform::fsUnderline, platform::clRed);
    s.SetFont(font);
    s.Balloon().SetTransparency(55);
    s.Bands().SetActive(true);
    s.ControlLook().SetControlStyle(csFlat);
    s.SetLook(glVista);
    s.Grouping().SetSummaryTextColor(0x00ABCDEF);
    s.BackGround().SetDisplay(bdGradientVert);
    s.BackGround().SetCells(bcAll);
    s.SetGridLineColor(0x777777);
    const QString path = f->Path(QStringLiteral("look.txt"));
    s.SaveVisualProps(path);
    const QByteArray bytes = ReadBytes(path);
    // The file starts with Color, then HintColor and SelectionColor at their default values.
    EXPECT_TRUE(bytes.startsWith("Color=$00102030\r\nHintColor=clInfoBk\r\nSelectionColor=$00EACAB6\r\n"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\nFont.Color=clRed\r\nFont.Style=fsItalic,fsUnderline\r\nFont.Size=11\r\n"
                               "Font.Name=Courier New\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nLook=glVista\r\n"));

    auto g = FileGrid::Plain(2, 2);
    // A fresh grid that loads the file and saves it again must give identical bytes, so loading
    // restores every value that saving writes.
    g->grid->LoadVisualProps(path);
    g->grid->SaveVisualProps(g->Path(QStringLiteral("again.txt")));
    EXPECT_EQ(ReadBytes(g->Path(QStringLiteral("again.txt"))), bytes);
    EXPECT_EQ(g->grid->Font().Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(g->grid->Look(), glVista);
    EXPECT_EQ(g->grid->Grouping().SummaryTextColor(), platform::TColor(0x00ABCDEF));
}

TEST(GridVisualProps, ValuesAsTheFileGivesThem)
{
    auto f = FileGrid::Plain(2, 2);
    const QString path = f->Path(QStringLiteral("look.txt"));
    f->grid->SaveVisualProps(path);
    QString text = QString::fromUtf8(ReadBytes(path));
    // The lambda returns a copy of the text with every "key=" line given the new value; text
    // itself stays as it is.
    const auto withLine = [&](const QString &key, const QString &value) {
        QStringList lines = text.split(QStringLiteral("\r\n"));
        for (QString &line : lines)
            if (line.startsWith(key + u'='))
                line = key + u'=' + value;
        return lines.join(QStringLiteral("\r\n"));
    };
    const struct {
        const char *value;
        bool shows;
    } flags[] = {{"True", true}, {"TRUE", true}, {"1", false}, {"yes", false}};
    for (const auto &c : flags) {
        WriteBytes(path, withLine(QStringLiteral("URLShow"), QString::fromLatin1(c.value)).toUtf8());
        // The flag is first set to the opposite of the expected result, so the check only passes
        // if the load really assigned it.
        f->grid->SetURLShow(!c.shows);
        f->grid->LoadVisualProps(path);
        EXPECT_EQ(f->grid->URLShow(), c.shows) << c.value;
    }
    WriteBytes(path, withLine(QStringLiteral("Font.Style"), QStringLiteral("fsItalic,fsBold")).toUtf8());
    f->grid->LoadVisualProps(path);
    EXPECT_EQ(f->grid->Font().Style(), platform::TFontStyles(platform::fsBold | platform::fsItalic));
    // An empty Font.Style clears every style, including the two set just before.
    WriteBytes(path, withLine(QStringLiteral("Font.Style"), QString()).toUtf8());
    f->grid->LoadVisualProps(path);
    EXPECT_EQ(f->grid->Font().Style(), 0u);

    // Without the line, HintColor is clNone; glCustom is written empty and
    // keeps the Look.
    f->grid->SetLook(glCustom);
    f->grid->SaveVisualProps(path);
    text = QString::fromUtf8(ReadBytes(path));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nLook=\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // With the HintColor line removed, the load gives clNone.
    lines.removeIf([](const QString &l) { return l.startsWith(QStringLiteral("HintColor=")); });
    WriteBytes(path, lines.join(QStringLiteral("\r\n")).toUtf8());
    f->grid->LoadVisualProps(path);
    EXPECT_EQ(f->grid->HintColor(), platform::clNone);
    EXPECT_EQ(f->grid->Look(), glCustom);
}

TEST(GridVisualProps, ABadValueChangesNothing)
{
    auto f = FileGrid::Plain(2, 2);
    const QString path = f->Path(QStringLiteral("look.txt"));
    f->grid->SaveVisualProps(path);
    const QString good = QString::fromUtf8(ReadBytes(path));
    f->grid->SetColor(0x010101);
    f->grid->SetURLShow(true);
    // A non-numeric size, an empty integer and an unknown colour name: each must throw
    // EConvertError, and the grid's Color and URLShow, set apart from the file's values, must stay
    // as they are.
    for (const auto &[key, value] : {std::pair{"Font.Size", "x"}, {"Grouping.HeaderLineWidth", ""},
                                     {"BackGround.ColorTo", "notacolour"}}) {
        QString text = good;
        // The pattern spans one whole CRLF-bounded line, and the key is escaped so its "." matches
        // only a dot.
        text.replace(QRegularExpression(QStringLiteral("\r\n%1=[^\r]*\r\n").arg(QRegularExpression::escape(QLatin1String(key)))),
                     QStringLiteral("\r\n%1=%2\r\n").arg(QLatin1String(key), QLatin1String(value)));
        WriteBytes(path, text.toUtf8());
        EXPECT_THROW(f->grid->LoadVisualProps(path), platform::EConvertError) << key;
        EXPECT_EQ(f->grid->Color(), platform::TColor(0x010101)) << key;
        EXPECT_TRUE(f->grid->URLShow()) << key;
    }
    // A missing file throws a platform::Exception whose message names the file and the reason.
    try {
        f->grid->LoadVisualProps(f->Path(QStringLiteral("none.txt")));
        ADD_FAILURE();
    } catch (const platform::Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot open file ") + f->Path(QStringLiteral("none.txt"))
                                   + QStringLiteral(": it does not exist"));
    }
}

// The message keeps its start and says what is wrong with the file.
TEST(GridVisualProps, AFileThatCannotBeReadSaysWhy)
{
    auto f = FileGrid::Plain(2, 2);
    const QString folder = f->Path(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString pipe = f->Path(QStringLiteral("pipe"));
    // A named pipe (POSIX mkfifo), which exists but is not a regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString dangling = f->Path(QStringLiteral("dangling"));
    // A symbolic link to a path that does not exist; for this case the reason is the system's
    // error text.
    ASSERT_TRUE(QFile::link(f->Path(QStringLiteral("gone")), dangling));
    // One byte past the limit, without writing it (a sparse file).
    const QString large = f->Path(QStringLiteral("large.txt"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // resize extends the file without writing its bytes, so the size check can be tested
        // cheaply.
        ASSERT_TRUE(file.resize(kMaxGridFileBytes + 1));
    }
    const struct {
        QString path;
        QString why;
    } cases[] = {
        {f->Path(QStringLiteral("none.txt")), QStringLiteral("it does not exist")},
        {folder, QStringLiteral("it is a folder")},
        {pipe, QStringLiteral("it is not a regular file")},
        {dangling, QStringLiteral("No such file or directory")},
        {large, QStringLiteral("it is larger than the 268435456 bytes such a file may hold")},
    };
    // The colour is set before the loads, so any value partly applied from a failed load would
    // show in the check after each case.
    f->grid->SetColor(0x010101);
    for (const auto &c : cases) {
        try {
            f->grid->LoadVisualProps(c.path);
            ADD_FAILURE() << c.path.toStdString();
        } catch (const platform::Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cannot open file ") + c.path + QStringLiteral(": ") + c.why);
        }
        EXPECT_EQ(f->grid->Color(), platform::TColor(0x010101)) << c.path.toStdString();
    }
}

} // namespace
