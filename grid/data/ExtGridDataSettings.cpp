// The string grid's saved settings: the column-state string, the column
// widths and order kept in an INI file or the registry, and the visual
// properties file (GridSettingsCodec.h).

#include "grid/data/GridFileAccess.h"
#include "grid/data/GridFileServices.h"
#include "grid/data/GridSettingsCodec.h"

#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/TextFile.h"

#include <QDir>

#include <algorithm>
#include <memory>
#include <optional>

namespace grid {

using namespace files;

namespace {

// The home index of every real column, by the order list (identity when
// the list is empty).
std::vector<int> HomeOrder(TExtGridCells &cells)
{
    // Each position c maps to the home index the order list gives it, or to c itself past the
    // list's end. With list {2,0,1} the result is {2,0,1}; with an empty list and three columns it
    // is {0,1,2}.
    std::vector<int> order;
    const TIntList &list = cells.ColumnOrder();
    for (int c = 0; c < cells.AllColCount(); ++c)
        order.push_back(c < list.Count() ? list[c] : c);
    return order;
}

// Every column shown and back at its home position; the order list empty.
void ColumnsHome(TExtGridCells &cells)
{
    cells.UnHideColumnsAll();
    // The reset is skipped when the list is empty, since the columns then already sit at home. The
    // clear after it leaves an empty list either way.
    if (cells.ColumnOrder().Count() > 0)
        cells.ResetColumnOrder();
    cells.ColumnOrder().Clear();
}

// From home positions: position j takes the column whose home is Order[j].
void ArrangeColumns(TExtGridCells &cells, const std::vector<int> &order)
{
    // Precondition: the columns are at home (ColumnsHome ran) and order holds each of
    // 0..order.size()-1 exactly once, because its values index the inverse below. An empty order
    // leaves the columns at home.
    if (order.empty())
        return;
    // The inverse names each home column's target position. Order {2,0,1} gives inverse {1,2,0}:
    // home 0 goes to position 1, home 1 to 2, home 2 to 0.
    std::vector<int> inverse(order.size());
    for (size_t j = 0; j < order.size(); ++j)
        inverse[size_t(order[j])] = int(j);
    TIntList &list = cells.ColumnOrder();
    list.Clear();
    for (int v : inverse)
        list.Add(v);
    // ResetColumnOrder, run over the inverse loaded as the order list, does the move. Afterwards
    // the list is replaced by order itself, the position-to-home form that HomeOrder and
    // ColumnStatesToString read.
    cells.ResetColumnOrder();
    list.Clear();
    for (int v : order)
        list.Add(v);
}

// Sizes and positions are kept only when both a key and a section are set, and never while
// designing. OpenStore opens the key as an INI file or a registry key.
bool StoreUsable(IGridView &view)
{
    const TColumnSize &size = view.ColumnSize();
    return !size.Key().isEmpty() && !size.Section().isEmpty() && !view.Designing();
}

// Each call opens a new store, owned by the caller and released with its pointer. clIniFile
// selects an INI file; every other location selects the registry.
std::unique_ptr<platform::TCustomIniFile> OpenStore(IGridView &view)
{
    const TColumnSize &size = view.ColumnSize();
    if (size.Location() == clIniFile)
        return std::make_unique<platform::TIniFile>(size.Key());
    return std::make_unique<platform::TRegistryIniFile>(size.Key());
}

} // namespace

// ---- the column-state string

QString TExtStringGrid::ColumnStatesToString()
{
    // Count is AllColCount(), hidden columns included, so the string carries one width and one
    // visible flag for each of them.
    TColumnStates states;
    states.Count = AllColCount();
    for (int i = 0; i < states.Count; ++i) {
        states.Widths.push_back(ColWidths(i));
        states.Visible.push_back(!IsHiddenColumn(i));
    }
    // An empty order list is written as the identity 0..Count-1, so a grid in home order still
    // yields a full order in the string.
    const TIntList &order = ColumnOrder();
    if (order.Count() > 0)
        for (int i = 0; i < order.Count(); ++i)
            states.Order.push_back(order[i]);
    else
        for (int i = 0; i < states.Count; ++i)
            states.Order.push_back(i);
    return ColumnStatesToText(states);
}

void TExtStringGrid::StringToColumnStates(const QString &value)
{
    const std::optional<TColumnStates> states = ParseColumnStates(value);
    if (!states)
        return; // a malformed string changes nothing
    // The string tells the whole arrangement: it starts from the columns at
    // home, all shown.
    ColumnsHome(Model());
    // After ColumnsHome every column is shown, so this count is the full one that the order and
    // the visible flags index.
    SetColCount(states->Count);
    ArrangeColumns(Model(), states->Order);
    // This runs from the last position down, so a hide that shifts the displayed indices after it
    // does not move a column still to be checked. A false flag at c hides the column arranged at
    // position c.
    for (int c = states->Count - 1; c >= 0; --c)
        if (!states->Visible[size_t(c)])
            HideColumn(c);
    // Stretching is off while the widths are set and is restored at the end. When it was on, the
    // default width first takes the stretch column's width, or the last column's when
    // StretchColumn() is outside 0..ColCount()-1; with -1 and 5 columns, column 4's width is used.
    const bool stretch = ColumnSize().Stretch();
    ColumnSize().SetStretch(false);
    if (stretch && ColCount() > 0) {
        const int column = ColumnSize().StretchColumn();
        SetDefaultColWidth(ColWidths(column >= 0 && column < ColCount() ? column : ColCount() - 1));
    }
    // The widths are applied after the arrangement and the hides, to the ColCount() columns shown
    // at that point.
    for (int i = 0; i < ColCount(); ++i)
        SetColWidths(i, states->Widths[size_t(i)]);
    ColumnSize().SetStretch(stretch);
}

// ---- widths and order in the INI file or the registry (the column-size
// service of the grid; nothing without one)

void TExtStringGrid::SaveColSizes()
{
    // Without a column-size service the call does nothing; the service gets the cell model and the
    // view.
    if (m_services.ColumnSizes)
        m_services.ColumnSizes->SaveColSizes(Model(), View());
}

void TExtStringGrid::LoadColSizes()
{
    if (m_services.ColumnSizes)
        m_services.ColumnSizes->LoadColSizes(Model(), View());
}

void TColumnSizeStore::SaveColSizes(TExtGridCells &cells, IGridView &view)
{
    if (!StoreUsable(view))
        return;
    const std::unique_ptr<platform::TCustomIniFile> store = OpenStore(view);
    const QString section = view.ColumnSize().Section();
    // One key per shown column, "Col0", "Col1" and so on, holds its width. UpdateFile then writes
    // the buffered values out.
    for (int i = 0; i < cells.ColCount(); ++i)
        store->WriteInteger(section, QStringLiteral("Col%1").arg(i), view.ColWidths(i));
    store->UpdateFile();
}

void TColumnSizeStore::LoadColSizes(TExtGridCells &cells, IGridView &view)
{
    if (!StoreUsable(view))
        return;
    const std::unique_ptr<platform::TCustomIniFile> store = OpenStore(view);
    const QString section = view.ColumnSize().Section();
    for (int i = 0; i < cells.ColCount(); ++i) {
        // The current width is the default, so a missing key leaves its column as it is. A stored
        // width is applied only when it differs and lies in 0..kMaxFileCellSize; any other value
        // is passed over.
        const int width = store->ReadInteger(section, QStringLiteral("Col%1").arg(i), view.ColWidths(i));
        if (width != view.ColWidths(i) && width >= 0 && width <= kMaxFileCellSize)
            view.SetColWidths(i, width);
    }
    // Written back unchanged: an INI file that was not there is created.
    store->UpdateFile();
}

void TColumnSizeStore::SaveColPositions(TExtGridCells &cells, IGridView &view)
{
    if (!StoreUsable(view))
        return;
    const std::unique_ptr<platform::TCustomIniFile> store = OpenStore(view);
    const QString section = view.ColumnSize().Section();
    const TIntList &order = cells.ColumnOrder();
    // One "PosN" key is written per entry of the order list as it stands; an empty list writes no
    // key.
    for (int i = 0; i < order.Count(); ++i)
        store->WriteInteger(section, QStringLiteral("Pos%1").arg(i), order[i]);
    store->UpdateFile();
}

void TColumnSizeStore::LoadColPositions(TExtGridCells &cells, IGridView &view)
{
    if (!StoreUsable(view))
        return;
    const std::unique_ptr<platform::TCustomIniFile> store = OpenStore(view);
    const QString section = view.ColumnSize().Section();
    std::vector<int> stored;
    // An absent "Pos0" reads as the default -1, and then nothing is read. Otherwise each existing
    // "PosN" with N below AllColCount() is taken in turn, and a missing key is skipped rather than
    // filled.
    if (store->ReadInteger(section, QStringLiteral("Pos0"), -1) != -1) {
        for (int i = 0; i < cells.AllColCount(); ++i) {
            const QString key = QStringLiteral("Pos%1").arg(i);
            if (store->ValueExists(section, key))
                stored.push_back(store->ReadInteger(section, key, -1));
        }
    }
    // The store is flushed before the checks below, so it is written back even when the stored
    // order is turned away.
    store->UpdateFile();
    // A missing "Pos0", or an order that is no arrangement of the columns,
    // changes nothing.
    if (stored.empty() || !IsPermutation(stored, cells.AllColCount()))
        return;
    // The columns hidden now stay hidden, wherever the order puts them.
    const std::vector<int> home = HomeOrder(cells);
    // Hidden columns are remembered by home index, because the arrangement moves positions. With
    // the list {2,0,1} and position 1 hidden, home 0 is remembered.
    std::vector<int> hidden;
    for (int c = 0; c < cells.AllColCount(); ++c)
        if (cells.IsHiddenColumn(c))
            hidden.push_back(home[size_t(c)]);
    // The columns go home and take the stored order. Then each position whose home was remembered
    // is hidden again, last position first. For example, stored {1,0,2} with home 0 remembered
    // hides position 1.
    ColumnsHome(cells);
    ArrangeColumns(cells, stored);
    for (int j = int(stored.size()) - 1; j >= 0; --j)
        if (std::find(hidden.begin(), hidden.end(), stored[size_t(j)]) != hidden.end())
            cells.HideColumn(j);
}

// A single store serves the program, made on the first call. It is a function-local static, whose
// initialisation C++ runs once even across threads.
TColumnSizeStore &ColumnSizeStore()
{
    static TColumnSizeStore store;
    return store;
}

// ---- visual properties

namespace {

// A name's position is the value it stands for. The save writes the name at the property's integer
// value, and the load casts the position that Name finds back to the enum; the three lists below
// work the same way.
const QStringList &LookNames()
{
    static const QStringList names = {QStringLiteral("glStandard"), QStringLiteral("glSoft"),  QStringLiteral("glClassic"),
                                      QStringLiteral("glQLX"),      QStringLiteral("glXP"),    QStringLiteral("glListView"),
                                      QStringLiteral("glVista"),    QStringLiteral("glWin7"),  QStringLiteral("glOffice2007")};
    return names;
}

const QStringList &ControlStyleNames()
{
    static const QStringList names = {QStringLiteral("csClassic"), QStringLiteral("csFlat"),  QStringLiteral("csWinXP"),
                                      QStringLiteral("csKestrin"), QStringLiteral("csQLX"),   QStringLiteral("csGlyph"),
                                      QStringLiteral("csTheme")};
    return names;
}

const QStringList &DisplayNames()
{
    static const QStringList names = {QStringLiteral("bdTile"), QStringLiteral("bdFixed"), QStringLiteral("bdGradientHorz"),
                                      QStringLiteral("bdGradientVert")};
    return names;
}

const QStringList &CellsNames()
{
    static const QStringList names = {QStringLiteral("bcNormal"), QStringLiteral("bcFixed"), QStringLiteral("bcAll")};
    return names;
}

// A font is written as its colour, style, size and name under the given prefix.
void WriteFont(TVisualPropsWriter &w, const QString &prefix, const platform::TFont &font)
{
    w.Font(prefix, font.Color(), font.Style(), font.Size(), font.Name());
}

// A font as the file gives it; the read raises before anything is set.
platform::TFont ReadFont(const TVisualPropsReader &r, const QString &prefix, platform::TFont font)
{
    // The font parameter is a copy of the one passed in, so the grid's own font stays unchanged
    // until a setter applies the result.
    font.SetColor(r.Color(prefix + QStringLiteral(".Color")));
    font.SetStyle(r.FontStyle(prefix + QStringLiteral(".Style")));
    font.SetSize(r.Int(prefix + QStringLiteral(".Size")));
    font.SetName(r.String(prefix + QStringLiteral(".Name")));
    return font;
}

} // namespace

void TExtStringGrid::SaveVisualProps(const QString &fileName)
{
    // Every value is collected in the writer and the file is written once at the end. The order
    // here is the file's order, which LoadVisualProps follows when it applies the values.
    TVisualPropsWriter w;
    w.Color(QStringLiteral("Color"), Color());
    w.Color(QStringLiteral("HintColor"), HintColor());
    w.Color(QStringLiteral("SelectionColor"), SelectionColor());
    w.Color(QStringLiteral("SelectionColorTo"), SelectionColorTo());
    w.Color(QStringLiteral("SelectionMirrorColor"), SelectionMirrorColor());
    w.Color(QStringLiteral("SelectionMirrorColorTo"), SelectionMirrorColorTo());
    w.Color(QStringLiteral("SelectionTextColor"), SelectionTextColor());
    w.Color(QStringLiteral("URLColor"), URLColor());
    w.Bool(QStringLiteral("URLShow"), URLShow());
    w.Bool(QStringLiteral("URLShowInText"), URLShowInText());
    w.Color(QStringLiteral("ScrollColor"), ScrollColor());
    w.Color(QStringLiteral("ActiveRowColor"), ActiveRowColor());
    w.Bool(QStringLiteral("ActiveRowShow"), ActiveRowShow());
    w.Bool(QStringLiteral("ActiveCellShow"), ActiveCellShow());
    WriteFont(w, QStringLiteral("Font"), Font());
    w.Color(QStringLiteral("ActiveCellColor"), ActiveCellColor());
    w.Color(QStringLiteral("ActiveCellColorTo"), ActiveCellColorTo());
    WriteFont(w, QStringLiteral("ActiveCellFont"), ActiveCellFont());
    WriteFont(w, QStringLiteral("FixedFont"), FixedFont());
    w.Color(QStringLiteral("Balloon.BackgroundColor"), Balloon().BackgroundColor());
    w.Color(QStringLiteral("Balloon.TextColor"), Balloon().TextColor());
    w.Int(QStringLiteral("Balloon.Transparency"), Balloon().Transparency());
    w.Color(QStringLiteral("Bands.PrimaryColor"), Bands().PrimaryColor());
    w.Color(QStringLiteral("Bands.SecondaryColor"), Bands().SecondaryColor());
    w.Bool(QStringLiteral("Bands.Active"), Bands().Active());
    w.Color(QStringLiteral("SortSettings.IndexColor"), SortSettings().IndexColor());
    w.Color(QStringLiteral("FloatingFooter.Color"), FloatingFooter().Color());
    const TControlLook &look = ControlLook();
    w.Int(QStringLiteral("ControlLook.CheckSize"), look.CheckSize());
    w.Color(QStringLiteral("ControlLook.Color"), look.Color());
    w.Color(QStringLiteral("ControlLook.CommentColor"), look.CommentColor());
    // Names come through QStringList::value, which gives an empty string for a value outside the
    // list; the same holds for the background names below.
    w.String(QStringLiteral("ControlLook.ControlStyle"), ControlStyleNames().value(look.ControlStyle()));
    w.Color(QStringLiteral("ControlLook.FixedGradientFrom"), look.FixedGradientFrom());
    w.Color(QStringLiteral("ControlLook.FixedGradientTo"), look.FixedGradientTo());
    w.Int(QStringLiteral("ControlLook.RadioSize"), look.RadioSize());
    w.Bool(QStringLiteral("ControlLook.FlatButton"), look.FlatButton());
    w.Color(QStringLiteral("ControlLook.ProgressBorderColor"), look.ProgressBorderColor());
    w.Bool(QStringLiteral("ControlLook.ProgressXP"), look.ProgressXP());
    // glCustom is written as an empty name.
    w.String(QStringLiteral("Look"), Look() == glCustom ? QString() : LookNames().value(Look()));
    w.Color(QStringLiteral("SearchFooter.Color"), SearchFooter().Color());
    w.Color(QStringLiteral("SearchFooter.ColorTo"), SearchFooter().ColorTo());
    const TGrouping &g = Grouping();
    w.Color(QStringLiteral("Grouping.HeaderColor"), g.HeaderColor());
    w.Color(QStringLiteral("Grouping.HeaderColorTo"), g.HeaderColorTo());
    w.Color(QStringLiteral("Grouping.HeaderTextColor"), g.HeaderTextColor());
    w.Bool(QStringLiteral("Grouping.HeaderUnderline"), g.HeaderUnderline());
    w.Color(QStringLiteral("Grouping.HeaderLineColor"), g.HeaderLineColor());
    w.Int(QStringLiteral("Grouping.HeaderLineWidth"), g.HeaderLineWidth());
    w.Color(QStringLiteral("Grouping.SummaryColor"), g.SummaryColor());
    w.Color(QStringLiteral("Grouping.SummaryColorTo"), g.SummaryColorTo());
    w.Color(QStringLiteral("Grouping.SummaryTextColor"), g.SummaryTextColor());
    w.Bool(QStringLiteral("Grouping.SummaryLine"), g.SummaryLine());
    w.Color(QStringLiteral("Grouping.SummaryLineColor"), g.SummaryLineColor());
    w.Int(QStringLiteral("Grouping.SummaryLineWidth"), g.SummaryLineWidth());
    w.Color(QStringLiteral("GridLineColor"), GridLineColor());
    w.Color(QStringLiteral("GridFixedLineColor"), GridFixedLineColor());
    const TBackGround &b = BackGround();
    w.Int(QStringLiteral("BackGround.Top"), b.Top());
    w.Int(QStringLiteral("BackGround.Left"), b.Left());
    w.String(QStringLiteral("BackGround.Display"), DisplayNames().value(b.Display()));
    w.String(QStringLiteral("BackGround.Cells"), CellsNames().value(b.Cells()));
    w.Color(QStringLiteral("BackGround.Color"), b.Color());
    w.Color(QStringLiteral("BackGround.ColorTo"), b.ColorTo());
    try {
        platform::WriteFileAtomically(fileName, w.Bytes());
    } catch (const platform::EInOutError &) {
        throw platform::Exception(QStringLiteral("Cannot Create ") + fileName);
    }
}

namespace {

// Why a file could not be read, in a few words: the read's own reason
// without its repetition of the file's name.
QString ReadFault(const QString &fileName, const platform::EInOutError &e)
{
    // An absent path gets this short reason, whatever the read's message says.
    if (platform::PathAbsent(fileName))
        return QStringLiteral("it does not exist");
    // The message is searched for the file's name, quoted with native separators and followed by
    // ": ", and the reason is the text after its first mention. A message ending in "props.ini":
    // access denied gives "access denied"; a message without that mention is returned whole.
    const QString named = QLatin1Char('"') + QDir::toNativeSeparators(fileName) + QStringLiteral("\": ");
    const QString message = e.Message();
    const qsizetype at = message.indexOf(named);
    return at >= 0 ? message.mid(at + named.size()) : message;
}

} // namespace

void TExtStringGrid::LoadVisualProps(const QString &fileName)
{
    QString text;
    try {
        // The read is bounded by kMaxGridFileBytes. Any input/output failure becomes "Cannot open
        // file <name>: <reason>", with the reason taken from ReadFault.
        text = platform::ReadTextFile(fileName, kMaxGridFileBytes);
    } catch (const platform::EInOutError &e) {
        throw platform::Exception(QStringLiteral("Cannot open file ") + fileName + QStringLiteral(": ")
                                  + ReadFault(fileName, e));
    }
    const TVisualPropsReader r(text);
    // These helpers turn the literal keys into the reader's Color, Bool and Int lookups, which
    // raise on a value that does not convert.
    const auto color = [&](const char *key) { return r.Color(QLatin1String(key)); };
    const auto flag = [&](const char *key) { return r.Bool(QLatin1String(key)); };
    const auto number = [&](const char *key) { return r.Int(QLatin1String(key)); };

    // Every value is read (and converted) first: a value that does not
    // convert fails the load before anything changes.
    struct {
        platform::TColor Color, HintColor, SelectionColor, SelectionColorTo, SelectionMirrorColor,
            SelectionMirrorColorTo, SelectionTextColor, URLColor, ScrollColor, ActiveRowColor, ActiveCellColor,
            ActiveCellColorTo, BalloonBackground, BalloonText, BandsPrimary, BandsSecondary, IndexColor, FooterColor,
            LookColor, CommentColor, GradientFrom, GradientTo, ProgressBorder, SearchColor, SearchColorTo, GridLine,
            GridFixedLine, HeaderColor, HeaderColorTo, HeaderText, HeaderLine, SummaryColor, SummaryColorTo,
            SummaryText, SummaryLineColor, BackColor, BackColorTo;
        bool URLShow, URLShowInText, ActiveRowShow, ActiveCellShow, BandsActive, FlatButton, ProgressXP,
            HeaderUnderline, SummaryLine;
        int Transparency, CheckSize, RadioSize, HeaderLineWidth, SummaryLineWidth, BackTop, BackLeft;
        platform::TFont Font, ActiveCellFont, FixedFont;
        // A name is empty when Name finds no position for it. The matching property is then left
        // as it was, as the ifs further down do.
        std::optional<int> ControlStyle, Look, Display, Cells;
    } v;
    v.Color = color("Color");
    v.HintColor = color("HintColor");
    v.SelectionColor = color("SelectionColor");
    v.SelectionColorTo = color("SelectionColorTo");
    v.SelectionMirrorColor = color("SelectionMirrorColor");
    v.SelectionMirrorColorTo = color("SelectionMirrorColorTo");
    v.SelectionTextColor = color("SelectionTextColor");
    v.URLColor = color("URLColor");
    v.URLShow = flag("URLShow");
    v.URLShowInText = flag("URLShowInText");
    v.ScrollColor = color("ScrollColor");
    v.ActiveRowColor = color("ActiveRowColor");
    v.ActiveRowShow = flag("ActiveRowShow");
    v.ActiveCellShow = flag("ActiveCellShow");
    // Each font starts from the grid's current one, so only the four fields read from the file
    // change.
    v.Font = ReadFont(r, QStringLiteral("Font"), Font());
    v.ActiveCellColor = color("ActiveCellColor");
    v.ActiveCellColorTo = color("ActiveCellColorTo");
    v.ActiveCellFont = ReadFont(r, QStringLiteral("ActiveCellFont"), ActiveCellFont());
    v.FixedFont = ReadFont(r, QStringLiteral("FixedFont"), FixedFont());
    v.BalloonBackground = color("Balloon.BackgroundColor");
    v.BalloonText = color("Balloon.TextColor");
    v.Transparency = number("Balloon.Transparency");
    v.BandsPrimary = color("Bands.PrimaryColor");
    v.BandsSecondary = color("Bands.SecondaryColor");
    v.BandsActive = flag("Bands.Active");
    v.IndexColor = color("SortSettings.IndexColor");
    v.FooterColor = color("FloatingFooter.Color");
    v.CheckSize = number("ControlLook.CheckSize");
    v.LookColor = color("ControlLook.Color");
    v.CommentColor = color("ControlLook.CommentColor");
    // Name looks the file's text up in the given list and gives its position.
    v.ControlStyle = r.Name(QStringLiteral("ControlLook.ControlStyle"), ControlStyleNames());
    v.GradientFrom = color("ControlLook.FixedGradientFrom");
    v.GradientTo = color("ControlLook.FixedGradientTo");
    v.RadioSize = number("ControlLook.RadioSize");
    v.FlatButton = flag("ControlLook.FlatButton");
    v.ProgressBorder = color("ControlLook.ProgressBorderColor");
    v.ProgressXP = flag("ControlLook.ProgressXP");
    v.Look = r.Name(QStringLiteral("Look"), LookNames());
    v.SearchColor = color("SearchFooter.Color");
    v.SearchColorTo = color("SearchFooter.ColorTo");
    v.GridLine = color("GridLineColor");
    v.GridFixedLine = color("GridFixedLineColor");
    v.HeaderColor = color("Grouping.HeaderColor");
    v.HeaderColorTo = color("Grouping.HeaderColorTo");
    v.HeaderText = color("Grouping.HeaderTextColor");
    v.HeaderUnderline = flag("Grouping.HeaderUnderline");
    v.HeaderLine = color("Grouping.HeaderLineColor");
    v.HeaderLineWidth = number("Grouping.HeaderLineWidth");
    v.SummaryColor = color("Grouping.SummaryColor");
    v.SummaryColorTo = color("Grouping.SummaryColorTo");
    v.SummaryText = color("Grouping.SummaryTextColor");
    v.SummaryLine = flag("Grouping.SummaryLine");
    v.SummaryLineColor = color("Grouping.SummaryLineColor");
    v.SummaryLineWidth = number("Grouping.SummaryLineWidth");
    v.BackTop = number("BackGround.Top");
    v.BackLeft = number("BackGround.Left");
    v.Display = r.Name(QStringLiteral("BackGround.Display"), DisplayNames());
    v.Cells = r.Name(QStringLiteral("BackGround.Cells"), CellsNames());
    v.BackColor = color("BackGround.Color");
    v.BackColorTo = color("BackGround.ColorTo");

    // In the file's order, through the setters (which repaint), except that
    // the grid line colours follow the search footer's.
    SetColor(v.Color);
    SetHintColor(v.HintColor);
    SetSelectionColor(v.SelectionColor);
    SetSelectionColorTo(v.SelectionColorTo);
    SetSelectionMirrorColor(v.SelectionMirrorColor);
    SetSelectionMirrorColorTo(v.SelectionMirrorColorTo);
    SetSelectionTextColor(v.SelectionTextColor);
    SetURLColor(v.URLColor);
    SetURLShow(v.URLShow);
    SetURLShowInText(v.URLShowInText);
    SetScrollColor(v.ScrollColor);
    SetActiveRowColor(v.ActiveRowColor);
    SetActiveRowShow(v.ActiveRowShow);
    SetActiveCellShow(v.ActiveCellShow);
    SetFont(v.Font);
    SetActiveCellColor(v.ActiveCellColor);
    SetActiveCellColorTo(v.ActiveCellColorTo);
    SetActiveCellFont(v.ActiveCellFont);
    SetFixedFont(v.FixedFont);
    Balloon().SetBackgroundColor(v.BalloonBackground);
    Balloon().SetTextColor(v.BalloonText);
    Balloon().SetTransparency(v.Transparency);
    Bands().SetPrimaryColor(v.BandsPrimary);
    Bands().SetSecondaryColor(v.BandsSecondary);
    Bands().SetActive(v.BandsActive);
    SortSettings().SetIndexColor(v.IndexColor);
    FloatingFooter().SetColor(v.FooterColor);
    TControlLook &look = ControlLook();
    look.SetCheckSize(v.CheckSize);
    look.SetColor(v.LookColor);
    look.SetCommentColor(v.CommentColor);
    // The control style, like the look and the background's display and cells below, changes only
    // when its name was found.
    if (v.ControlStyle)
        look.SetControlStyle(TControlStyle(*v.ControlStyle));
    look.SetFixedGradientFrom(v.GradientFrom);
    look.SetFixedGradientTo(v.GradientTo);
    look.SetRadioSize(v.RadioSize);
    look.SetFlatButton(v.FlatButton);
    look.SetProgressBorderColor(v.ProgressBorder);
    look.SetProgressXP(v.ProgressXP);
    if (v.Look)
        SetLook(TGridLook(*v.Look));
    SearchFooter().SetColor(v.SearchColor);
    SearchFooter().SetColorTo(v.SearchColorTo);
    SetGridLineColor(v.GridLine);
    SetGridFixedLineColor(v.GridFixedLine);
    TGrouping &g = Grouping();
    g.SetHeaderColor(v.HeaderColor);
    g.SetHeaderColorTo(v.HeaderColorTo);
    g.SetHeaderTextColor(v.HeaderText);
    g.SetHeaderUnderline(v.HeaderUnderline);
    g.SetHeaderLineColor(v.HeaderLine);
    g.SetHeaderLineWidth(v.HeaderLineWidth);
    g.SetSummaryColor(v.SummaryColor);
    g.SetSummaryColorTo(v.SummaryColorTo);
    g.SetSummaryTextColor(v.SummaryText);
    g.SetSummaryLine(v.SummaryLine);
    g.SetSummaryLineColor(v.SummaryLineColor);
    g.SetSummaryLineWidth(v.SummaryLineWidth);
    TBackGround &b = BackGround();
    b.SetTop(v.BackTop);
    b.SetLeft(v.BackLeft);
    if (v.Display)
        b.SetDisplay(TBackGroundDisplay(*v.Display));
    if (v.Cells)
        b.SetCells(TBackGroundCells(*v.Cells));
    b.SetColor(v.BackColor);
    b.SetColorTo(v.BackColorTo);
    // The whole grid is repainted once, after every value is in place.
    Invalidate();
}

} // namespace grid
