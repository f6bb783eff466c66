/*
 * Binds a collection of column items to an extended string grid, so each column carries its own
 * colours, fonts, editor, sort format, filter, print settings and size limits. The grid's
 * cell-query hooks look up the item at a column index when Covered(col) holds, adjust the result
 * from it, and then usually pass it on to the inherited hook. Item setters report through the
 * collection's Update, which resizes the grid and rebuilds the header list. That loop is cut while
 * FNoRecursiveUpdate is set, inside an update block, during loading or while the grid is being
 * destroyed. The grid sets FNoRecursiveUpdate around its own SyncColumnItems calls, so resizing
 * the item list never feeds back into SetColCount. Column order is tracked through DefIdx, and
 * item settings travel to and from bytes as TColumnSettings records.
 */
#include "grid/core/ExtColumnGrid.h"

#include "grid/core/CellGraphic.h"
#include "grid/core/CellProperties.h"
#include "grid/core/EditLink.h"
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
    // A null collection makes a detached item, as FSaveCol and stream reading use; otherwise the
    // colour and fonts start from the grid's before the item joins the collection.
    if (collection) {
        const TExtColumnGrid *grid = collection->Grid();
        FColor = grid->Color();
        FFont = grid->Font();
        FHeaderFont = grid->Font();
        FPrintFont = grid->Font();
        SetCollection(collection);
    }
}

void TGridColumnItem::SetEditLink(TEditLink *value)
{
    // The link is held by pointer only; a null value just clears it and asks for no notification.
    FEditLink = value;
    // Items share links: the grid's watch stays until the link goes.
    if (value && Grid())
        value->FreeNotification(Grid());
}

TGridColumnCollection *TGridColumnItem::Columns() const { return static_cast<TGridColumnCollection *>(Collection()); }

// Null for a detached item, which is why every forwarding accessor below checks Grid() first.
TExtColumnGrid *TGridColumnItem::Grid() const { return Columns() ? Columns()->Grid() : nullptr; }

void TGridColumnItem::Changed()
{
    // Changes go through the collection so an open update block can hold them back; a detached
    // item reports nothing.
    if (Columns())
        Columns()->ItemChanged(this);
}

void TGridColumnItem::Repaint()
{
    // Only invalidates; setters that call Changed instead also let the collection resize the grid
    // and resync headers.
    if (Grid())
        Grid()->Invalidate();
}

// The part shared by Assign and AssignVisuals; colour, fonts, header, name, tag, combo items and
// drop-down count are left to each caller.
void TGridColumnItem::CopyCommon(const TGridColumnItem &s)
{
    FAlignment = s.FAlignment;
    FHeaderAlignment = s.FHeaderAlignment;
    FBorderPen = s.FBorderPen;
    FBorders = s.FBorders;
    FCheckFalse = s.FCheckFalse;
    FCheckTrue = s.FCheckTrue;
    FEditLength = s.FEditLength;
    // Through the setter so that the grid of this item also watches the shared link.
    SetEditLink(s.FEditLink);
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
    // DefIdx is copied with the rest, so an item reshuffled by a column move keeps its default
    // position.
    DefIdx = s.DefIdx;
    FFloatFormat = s.FFloatFormat;
}

void TGridColumnItem::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TGridColumnItem *>(source);
    // A source of any other type is ignored without notice.
    if (!s)
        return;
    CopyCommon(*s);
    // Unlike AssignVisuals, the source's own colour, fonts, header, name and tag are taken too.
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
    // The new column takes the grid's colour and font instead of the source's and keeps its own
    // header and name; with no grid, FColor and FFont stay unchanged.
    if (const TExtColumnGrid *grid = Grid()) {
        FColor = grid->Color();
        FFont = grid->Font();
    }
}

QString TGridColumnItem::GetDisplayName() const
{
    // Item 2 named "Price" shows as "Col 2: Price"; unnamed it shows as "Column 2".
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
    // No equality test: the pen is stored and Changed runs on every call.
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
    // Only a switch to or from edDataCheckBox repaints, since that editor alone changes how empty
    // data cells are typed and drawn in GetCellType and GetCellGraphic.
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
    // Stored even on a detached item, so Settings and streaming carry it.
    FHeader = value;
    TExtColumnGrid *grid = Grid();
    if (!grid)
        return;
    // Row 0 holds the header text only when the grid has fixed rows, and it is not written while
    // AfterColumnMove has FColMoving set.
    if (grid->FixedRows() > 0 && !grid->FColMoving) {
        grid->SetCells(Index(), 0, value);
        Changed();
    }
    // The header list is rebuilt in every case, including when no cell was written.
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
    // The live width comes from the grid; FWidth is only the stored copy that SetWidth and
    // ColWidthsChanged keep up to date.
    return grid ? grid->AllColWidths(Index()) : 0;
}

void TGridColumnItem::SetWidth(int value)
{
    // Stored first, so a detached item still reports the value through Settings.
    FWidth = value;
    if (TExtColumnGrid *grid = Grid())
        grid->SetAllColWidths(Index(), value);
}

// Rows, Ints and Floats read the grid's cell at this item's index; a detached item gives an empty
// string, 0 or 0.0 and ignores writes.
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

// Flattens a font into plain values for the settings record; FromValues writes them back through
// the font's setters.
TFontValues ValuesOf(const platform::TFont &f) { return {f.Name(), f.Size(), f.Style(), f.Color()}; }

void FromValues(platform::TFont &f, const TFontValues &stored)
{
    f.SetName(stored.Name);
    f.SetSize(stored.Size);
    f.SetStyle(stored.Style);
    f.SetColor(stored.Color);
}

TPenValues ValuesOf(const platform::TPen &p) { return {p.Color, p.Width, static_cast<int>(p.Style)}; }

platform::TPen PenOf(const TPenValues &stored)
{
    // Only a stored style of 1 becomes psClear; any other number is read as psSolid.
    return {stored.Color, stored.Width, stored.Style == 1 ? platform::psClear : platform::psSolid};
}

// Bit i is set when border ordinal i is in the set, e.g. borders 0 and 2 give binary 101, which is
// 5; only ordinals 0 to 3 are looked at.
unsigned BorderBits(TCellBorders b)
{
    unsigned bits = 0;
    for (int i = 0; i < 4; ++i)
        if (b.Contains(static_cast<TCellBorder>(i)))
            bits |= 1u << i;
    return bits;
}

// The reverse of BorderBits; bits above the fourth are ignored, so 0x15 reads back as borders 0
// and 2.
TCellBorders BordersOf(unsigned bits)
{
    TCellBorders b;
    for (int i = 0; i < 4; ++i)
        if (bits & (1u << i))
            b.Include(static_cast<TCellBorder>(i));
    return b;
}

// A stored number outside 0..count-1 falls back to ordinal 0, e.g. Ordinal<TAlignment>(7, 3) gives
// the first alignment, so a damaged record cannot yield an out-of-range enum.
template <typename E> E Ordinal(int value, int count) { return static_cast<E>(value >= 0 && value < count ? value : 0); }

} // namespace

TColumnSettings TGridColumnItem::Settings() const
{
    // A snapshot of every streamed field as plain values, used for saving and as the starting
    // record when reading.
    TColumnSettings s;
    s.AutoMinSize = FAutoMinSize;
    s.AutoMaxSize = FAutoMaxSize;
    s.Alignment = FAlignment;
    s.Borders = BorderBits(FBorders);
    s.BorderPen = ValuesOf(FBorderPen);
    s.CheckFalse = FCheckFalse;
    s.CheckTrue = FCheckTrue;
    s.Color = FColor;
    // A popup is recorded by object name only; SetSettings does not look it up again.
    if (FColumnPopup)
        s.ColumnPopup = FColumnPopup->objectName();
    s.ColumnPopupType = FColumnPopupType;
    s.ComboItems = FComboItems;
    s.DropDownCount = FDropDownCount;
    s.EditLength = FEditLength;
    s.EditMask = FEditMask;
    s.Editor = FEditor;
    s.Filter = FFilter;
    s.FilterCaseSensitive = FFilterCaseSensitive;
    s.Fixed = FFixed;
    s.FloatFormat = FFloatFormat;
    s.Font = ValuesOf(FFont);
    s.Header = FHeader;
    s.HeaderAlignment = FHeaderAlignment;
    s.HeaderFont = ValuesOf(FHeaderFont);
    s.MinSize = FMinSize;
    s.MaxSize = FMaxSize;
    s.Name = FName;
    s.Password = FPassword;
    s.PrintBorderCustom = FPrintBorderCustom;
    s.PrintBorders = BorderBits(FPrintBorders);
    s.PrintBorderPen = ValuesOf(FPrintBorderPen);
    s.PrintColor = FPrintColor;
    s.PrintFontCustom = FPrintFontCustom;
    s.PrintFont = ValuesOf(FPrintFont);
    s.ReadOnly = FReadOnly;
    s.ShowBands = FShowBands;
    s.SortStyle = FSortStyle;
    s.SortPrefix = FSortPrefix;
    s.SortSuffix = FSortSuffix;
    s.SpinMax = FSpinMax;
    s.SpinMin = FSpinMin;
    s.SpinStep = FSpinStep;
    s.Tag = FTag;
    // The grid's live width wins when attached; a detached item reports its stored FWidth.
    s.Width = Grid() ? Width() : FWidth;
    return s;
}

void TGridColumnItem::SetSettings(const TColumnSettings &s)
{
    FAutoMinSize = s.AutoMinSize;
    FAutoMaxSize = s.AutoMaxSize;
    // Each enum is range-checked through Ordinal, with count 3 for the alignments.
    FAlignment = Ordinal<platform::TAlignment>(s.Alignment, 3);
    FBorders = BordersOf(s.Borders);
    FBorderPen = PenOf(s.BorderPen);
    FCheckFalse = s.CheckFalse;
    FCheckTrue = s.CheckTrue;
    FColor = s.Color;
    FColumnPopupType = Ordinal<TColumnPopupType>(s.ColumnPopupType, cpAllCellsLClick + 1);
    FComboItems = s.ComboItems;
    FDropDownCount = s.DropDownCount;
    FEditLength = s.EditLength;
    FEditMask = s.EditMask;
    FEditor = Ordinal<TEditorType>(s.Editor, edMaskEditBtn + 1);
    FFilter = s.Filter;
    FFilterCaseSensitive = s.FilterCaseSensitive;
    FFixed = s.Fixed;
    FFloatFormat = s.FloatFormat;
    FromValues(FFont, s.Font);
    FHeader = s.Header;
    FHeaderAlignment = Ordinal<platform::TAlignment>(s.HeaderAlignment, 3);
    FromValues(FHeaderFont, s.HeaderFont);
    FMinSize = s.MinSize;
    FMaxSize = s.MaxSize;
    FName = s.Name;
    FPassword = s.Password;
    FPrintBorderCustom = s.PrintBorderCustom;
    FPrintBorders = BordersOf(s.PrintBorders);
    FPrintBorderPen = PenOf(s.PrintBorderPen);
    FPrintColor = s.PrintColor;
    FPrintFontCustom = s.PrintFontCustom;
    FromValues(FPrintFont, s.PrintFont);
    FReadOnly = s.ReadOnly;
    FShowBands = s.ShowBands;
    FSortStyle = Ordinal<TSortStyle>(s.SortStyle, ssAlphaNumericNoCase + 1);
    FSortPrefix = s.SortPrefix;
    FSortSuffix = s.SortSuffix;
    FSpinMax = s.SpinMax;
    FSpinMin = s.SpinMin;
    FSpinStep = s.SpinStep;
    FTag = s.Tag;
    // Only stored; ApplyStreamItems pushes it to the grid afterwards through SetAllColWidths.
    FWidth = s.Width;
}

TStreamItem TGridColumnItem::ToStream() const { return ColumnSettingsToStream(Settings()); }

void TGridColumnItem::FromStream(const TStreamItem &properties)
{
    // The item's current settings are the starting record that ReadColumnSettings fills from the
    // properties.
    TColumnSettings s = Settings();
    // A stream without a width leaves the stored one.
    s.Width = FWidth;
    ReadColumnSettings(properties, s);
    SetSettings(s);
}

// ==== collection =======================================================

TGridColumnCollection::TGridColumnCollection(TExtColumnGrid *owner)
    : platform::TCollection([](platform::TCollection *c) {
          // Every item the base collection creates is a column item tied to this collection.
          return new TGridColumnItem(static_cast<TGridColumnCollection *>(c));
      }),
      FOwner(owner)
{
}

// The grid is the owner in the persistence chain.
platform::TPersistent *TGridColumnCollection::GetOwner() const { return FOwner; }

TGridColumnItem *TGridColumnCollection::Add()
{
    auto *item = static_cast<TGridColumnItem *>(platform::TCollection::Add());
    // Each column after the first copies the visuals of the one before it, e.g. a third column
    // copies formatting from index 1 while taking the grid's colour and font.
    if (Count() > 1)
        item->AssignVisuals(Items(Count() - 2));
    return item;
}

TGridColumnItem *TGridColumnCollection::Insert(int index)
{
    // Appended and then moved to index; unlike Add, it copies no visuals.
    auto *item = static_cast<TGridColumnItem *>(platform::TCollection::Add());
    item->SetIndex(index);
    return item;
}

void TGridColumnCollection::ItemChanged(TGridColumnItem *item)
{
    // Nothing happens while BeginUpdate is open.
    if (UpdateCount() == 0)
        Update(item);
}

void TGridColumnCollection::Update(platform::TCollectionItem *item)
{
    platform::TCollection::Update(item);
    // The grid is left alone in an update block, during internal syncing, while loading or while
    // being destroyed.
    if (UpdateCount() > 0 || FNoRecursiveUpdate || FOwner->ComponentState().Contains(platform::csLoading) ||
        FOwner->FDestroying)
        return;
    // Hidden columns have items but no visible grid column, so 6 items with 1 hidden give a
    // visible count of 5.
    const int n = Count() - FOwner->NumHiddenColumns();
    // The count is applied only when it stays above the fixed columns; the grid's SetColCount
    // resyncs the items under FNoRecursiveUpdate, so it does not come back here.
    if (n != FOwner->ColCount() && n > FOwner->FixedCols())
        FOwner->SetColCount(n);
    FOwner->SyncColumnHeaders();
    FOwner->Invalidate();
}

void TGridColumnCollection::SetOrganization()
{
    // The flag is saved and restored rather than cleared, so a caller that already set it keeps it
    // set.
    const bool old = FNoRecursiveUpdate;
    FNoRecursiveUpdate = true;
    FOwner->SyncColumnItems();
    FNoRecursiveUpdate = old;
    // The current order becomes the default: each item's DefIdx is set to its position.
    for (int i = 0; i < Count(); ++i)
        Items(i)->DefIdx = i;
}

void TGridColumnCollection::ResetOrganization()
{
    // A pass moves every column that stands after its place; with DefIdx
    // values that are no permutation the passes would never end.
    std::vector<bool> seen(static_cast<size_t>(Count()), false);
    // Every DefIdx must be in range and used once; otherwise nothing is reordered.
    for (int i = 0; i < Count(); ++i) {
        const int d = Items(i)->DefIdx;
        if (d < 0 || d >= Count() || seen[static_cast<size_t>(d)])
            return;
        seen[static_cast<size_t>(d)] = true;
    }
    bool moved = true;
    // Example: DefIdx 1, 2, 0. At i = 2 the value 0 is smaller, so column 2 moves to 0, giving 0,
    // 1, 2 once the items follow the move; the next pass moves nothing and the loop ends.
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
    // Items are made to match the inherited column count; the flag keeps Update from resizing the
    // grid back meanwhile.
    FColumnCollection->FNoRecursiveUpdate = true;
    SyncColumnItems();
    FColumnCollection->FNoRecursiveUpdate = false;
}

TExtColumnGrid::~TExtColumnGrid()
{
    // Set first so that Update, ColWidthsChanged, GetCellType and GetCellGraphic skip their work
    // while the items are deleted.
    FDestroying = true;
    FColumnCollection->Clear();
}

void TExtColumnGrid::SyncColumnItems()
{
    // Items cover visible and hidden columns; the qualified call reads the inherited count without
    // any override.
    const int n = TExtStringGrid::ColCount() + NumHiddenColumns();
    // Growing goes through Add, so new items copy the previous column's visuals.
    while (FColumnCollection->Count() < n)
        FColumnCollection->Add();
    while (FColumnCollection->Count() > n)
        FColumnCollection->Delete(FColumnCollection->Count() - 1);
    // At design time the first data row gets placeholder text, "Column 0", "Column 1" and so on.
    if (ComponentState().Contains(platform::csDesigning))
        for (int i = 0; i < TExtStringGrid::ColCount(); ++i)
            SetCells(i, FixedRows(), QStringLiteral("Column %1").arg(i));
}

void TExtColumnGrid::SyncColumnHeaders()
{
    // Without fixed rows there is no header cell to read.
    if (FixedRows() <= 0)
        return;
    for (int i = 0; i < FColumnCollection->Count(); ++i) {
        TGridColumnItem *item = Item(i);
        // Cell text fills only empty item headers; FHeader is written directly, bypassing
        // SetHeader's cell write and rebuild for each item.
        if (item->Header().isEmpty() && !Cells(i, 0).isEmpty())
            item->FHeader = Cells(i, 0);
    }
    RebuildColumnHeaders();
}

void TExtColumnGrid::RebuildColumnHeaders()
{
    platform::TStringList headers;
    // One entry per item in collection order, hidden columns included.
    for (int i = 0; i < FColumnCollection->Count(); ++i)
        headers.Add(Item(i)->Header());
    SetColumnHeaders(headers);
}

void TExtColumnGrid::ColumnHeadersChanged()
{
    platform::TStringList &headers = ColumnHeaders();
    // The reverse of RebuildColumnHeaders: copies the grid's header list into the items, stopping
    // at whichever list is shorter.
    for (int i = 0; i < FColumnCollection->Count() && i < headers.Count(); ++i)
        Item(i)->FHeader = headers.Strings(i);
}

void TExtColumnGrid::SetColCount(int value)
{
    // The grid is resized first, then the items follow it without triggering Update.
    TExtStringGrid::SetColCount(value);
    FColumnCollection->FNoRecursiveUpdate = true;
    SyncColumnItems();
    FColumnCollection->FNoRecursiveUpdate = false;
}

void TExtColumnGrid::Loaded()
{
    // After loading, the items are synced and their current order becomes the default order.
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
    // The first item whose name matches exactly is returned; names are not checked for uniqueness,
    // and no match gives null.
    for (int i = 0; i < FColumnCollection->Count(); ++i)
        if (Item(i)->Name() == value)
            return Item(i);
    return nullptr;
}

void TExtColumnGrid::InsertCols(int colIndex, int count)
{
    TExtStringGrid::InsertCols(colIndex, count);
    FColumnCollection->FNoRecursiveUpdate = true;
    // Each item goes in at the same clamped index, so every insert pushes the earlier one right;
    // inserted items copy no visuals.
    for (int i = 0; i < count; ++i)
        FColumnCollection->Insert(std::clamp(colIndex, 0, FColumnCollection->Count()));
    FColumnCollection->FNoRecursiveUpdate = false;
}

void TExtColumnGrid::RemoveCols(int colIndex, int count)
{
    TExtStringGrid::RemoveCols(colIndex, count);
    // Deletes at the same index count times and stops once the index passes the end, e.g. removing
    // 3 from index 4 of 5 items deletes one.
    for (int i = 0; i < count && colIndex >= 0 && colIndex < FColumnCollection->Count(); ++i)
        FColumnCollection->Delete(colIndex);
}

void TExtColumnGrid::Group(int col)
{
    // The item's settings are kept before grouping, and UnGroup assigns them back to the same
    // index.
    if (Covered(col))
        FSaveCol->Assign(Item(col));
    TExtStringGrid::Group(col);
}

void TExtColumnGrid::UnGroup()
{
    // The grouped column is read before the inherited UnGroup runs.
    const int grouped = Model().GroupColumn();
    TExtStringGrid::UnGroup();
    if (grouped != -1 && Covered(grouped))
        Item(grouped)->Assign(FSaveCol.get());
}

bool TExtColumnGrid::IsDataCell(int col, int row) const
{
    // Hidden columns count toward the upper column bound; fixed right columns and footer rows are
    // excluded.
    return col >= FixedCols() && row >= FixedRows() &&
           col < TExtStringGrid::ColCount() + NumHiddenColumns() - FixedRightCols() &&
           row < RowCount() - FixedFooters();
}

void TExtColumnGrid::ColWidthsChanged()
{
    TExtStringGrid::ColWidthsChanged();
    // Widths set while loading or destroying are not copied into the items.
    if (ComponentState().Contains(platform::csLoading) || FDestroying || !FColumnCollection)
        return;
    for (int c = 0; c < TExtStringGrid::ColCount(); ++c) {
        // Visible index c maps to an item index through RealColIndex, so hidden columns do not
        // shift which item gets the width.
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
    // A spare item appended at the end holds the moved item's settings, because Delete frees the
    // source.
    TGridColumnItem *spare = static_cast<TGridColumnItem *>(cols.platform::TCollection::Add());
    spare->Assign(cols.Items(from));
    // Example with 4 items moving 1 to 3: the spare is at 4; deleting 1 puts it at 3; inserting at
    // 3 pushes it back to 4; the new item takes its copy; deleting the last removes the spare.
    cols.Delete(from);
    cols.Insert(to)->Assign(spare);
    cols.Delete(cols.Count() - 1);
    // The top row is put back if the reshuffle scrolled the grid.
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
        // Columns with no item use the grid's defaults.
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
    // Fixed rows use the header alignment, other rows the column alignment.
    defaults.HAlign = row < FixedRows() ? item->HeaderAlignment() : item->Alignment();
    defaults.VAlign = VAlignment();
    defaults.WordWrap = WordWrap();
    defaults.Gradient = GradientVertical;
    // Fixed cells and banded columns get no brush colour, so the fixed or band colour shows
    // through.
    if (IsFixed(col, row) || (item->ShowBands() && Bands().Active())) {
        defaults.BrushColor = platform::clNone;
        defaults.ColorTo = platform::clNone;
    }
}

void TExtColumnGrid::GetCellFloatFormat(int col, int row, QString &format)
{
    Q_UNUSED(row)
    format = FloatFormat();
    // A non-empty column format replaces the grid's FloatFormat.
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
        // Text counts as a float only if it parses and has no exponent, so "1e3" is returned as
        // typed while "12.5" is formatted from Floats.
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
    // Empty data cells in a check-box column are reported as data check boxes; headers and footers
    // keep their type.
    if (type == ctEmpty && !FDestroying && Covered(col) && Item(col)->Editor() == edDataCheckBox &&
        IsDataCell(col, row))
        return ctDataCheckBox;
    return type;
}

TCellGraphic *TExtColumnGrid::GetCellGraphic(int col, int row)
{
    TCellGraphic *graphic = TExtStringGrid::GetCellGraphic(col, row);
    // One graphic object is shared by every such cell, and its type and transparency are reset on
    // each call, so its settings hold only until the next call.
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
        // With MinSize 40 and MaxSize 200, a width of 30 becomes 40 and 250 becomes 200; a limit
        // of 0 turns that bound off. The inherited hook can still adjust the result.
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
        // The same clamping as UpdateColSize, with the limits used for automatic sizing.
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
        // Fixed columns take the grid's fixed colour; banded columns keep the brush so the bands
        // show; cell properties then override the colours.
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
        // Outside the data area only the font changes, to the fixed print font.
        if (!IsDataCell(col, row)) {
            font = PrintSettings().FixedFont();
        } else {
            const TCellProperties *p = HasCellProperties(col, row) ? Model().CellPropertiesOrNull(col, row) : nullptr;
            if (item->Fixed())
                brush.Color = FixedColor();
            else if (!(item->ShowBands() && Bands().Active() && Bands().Print()))
                brush.Color = item->PrintColor();
            // A cell's own brush colour wins over the column's.
            if (p && p->BrushColor() != platform::clNone)
                brush.Color = p->BrushColor();
            // The cell's font settings are added only on top of a custom column print font;
            // otherwise the grid's print font is used as it is.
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
    // Border settings apply to body cells only.
    if (Covered(col) && IsBodyCell(col, row)) {
        borders = Item(col)->Borders();
        pen = Item(col)->BorderPen();
    }
    TExtStringGrid::GetCellBorder(col, row, pen, borders);
}

void TExtColumnGrid::GetCellPrintBorder(int col, int row, platform::TPen &pen, TCellBorders &borders)
{
    // Print borders come from the column only when PrintBorderCustom is set.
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
        // A cell's own alignment wins over the column's.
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
    // The grid's shared editor state (link, spin range, combo list, drop-down count) is refilled
    // from the column on each call, so an earlier column's combo items do not linger.
    if (Covered(col)) {
        const TGridColumnItem *item = Item(col);
        if (IsBodyCell(col, row)) {
            editor = item->Editor();
            SetEditLink(item->EditLink());
            EditingPart().SetSpinEditorValues(item->SpinMin(), item->SpinMax(), item->SpinStep());
            ClearComboString();
            for (const QString &s : item->ComboItems())
                AddComboString(s);
            ControlLook().SetDropDownCount(item->DropDownCount());
        }
        // The column format also replaces the grid's float format and stays after editing moves
        // on.
        if (!item->FloatFormat().isEmpty())
            SetFloatFormat(item->FloatFormat());
    }
    TExtStringGrid::GetCellEditor(col, row, editor);
}

void TExtColumnGrid::Notification(platform::TComponent *component, platform::TOperation operation)
{
    // A freed link is forgotten by every column that edits with it.
    if (operation == platform::opRemove && component && FColumnCollection)
        for (int i = 0; i < FColumnCollection->Count(); ++i)
            if (TGridColumnItem *item = FColumnCollection->Items(i); item && item->FEditLink == component)
                item->FEditLink = nullptr;
    // The grid's own watched components are handled by the base as well.
    TExtStringGrid::Notification(component, operation);
}

void TExtColumnGrid::IsFixedCell(int col, int row, bool &isFixed)
{
    if (IsBodyCell(col, row)) {
        // Visible index to item index, as in ColWidthsChanged.
        const int real = RealColIndex(col);
        if (Covered(real))
            isFixed = Item(real)->Fixed();
    }
    TExtStringGrid::IsFixedCell(col, row, isFixed);
}

void TExtColumnGrid::CanEditCell(int col, int row, bool &canEdit)
{
    // Starts false, so cells with no item, outside the body or queried while loading are not
    // editable; no inherited hook is consulted.
    canEdit = false;
    if (Covered(col) && IsBodyCell(col, row) && !ComponentState().Contains(platform::csLoading))
        canEdit = !Item(col)->ReadOnly() && !Item(col)->Fixed();
    // Cell properties can only turn editing off, never on.
    if (canEdit && HasCellProperties(col, row))
        canEdit = !ReadOnly(col, row);
    // The handler gets the base cell, with the row (Y) passed before the column (X).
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
    // Only the two combo editors count; the handler may override the result.
    if (Covered(col) && IsBodyCell(col, row))
        has = Item(col)->Editor() == edComboEdit || Item(col)->Editor() == edComboList;
    if (OnHasComboBox)
        OnHasComboBox(this, col, row, has);
    return has;
}

void TExtColumnGrid::GetCheckTrue(int col, int row, QString &value)
{
    // Here the inherited value comes first and the column's value overrides it for data cells.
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
    // The inherited call runs for its side effects; its result is not used.
    TExtStringGrid::GetColumnFilter(col);
    if (!Covered(col) || Item(col)->Filter().isEmpty())
        return false;
    m_filterEntries.clear();
    // The list shows the part before the first '=', e.g. "Over 100=>100" shows as "Over 100".
    for (const QString &entry : Item(col)->Filter()) {
        const qsizetype eq = entry.indexOf(u'=');
        m_filterEntries.append(eq >= 0 ? entry.left(eq) : entry);
    }
    return true;
}

void TExtColumnGrid::FilterSelect(int index)
{
    // FFilterCol must point at an item and index at one of its filter entries; either way
    // FFilterCol is reset to -1 at the end, so a selection is handled once.
    if (FFilterCol >= 0 && FFilterCol < FColumnCollection->Count() && index >= 0 &&
        index < Item(FFilterCol)->Filter().size()) {
        TGridColumnItem *item = Item(FFilterCol);
        const QString s = item->Filter()[index];
        const qsizetype eq = s.indexOf(u'=');
        const QString name = eq >= 0 ? s.left(eq) : s;
        // With auto display, the chosen name becomes the column header.
        if (FAutoFilterDisplay)
            item->SetHeader(name);
        // The filter is turned off while its condition changes and back on afterwards.
        if (FAutoFilterUpdate)
            SetFilterActive(false);
        // The condition is the text after the first '='; an entry without '=' serves as both name
        // and condition. The handler may change it.
        QString condition = eq >= 0 ? s.mid(eq + 1) : s;
        if (OnFilterSelect)
            OnFilterSelect(this, FFilterCol, index, name, condition);
        // The column's one condition in the grid's filter.
        TFilterData *entry = Filter().GetColFilter(FFilterCol);
        entry->SetCondition(condition);
        entry->SetCaseSensitive(item->FilterCaseSensitive());
        if (FAutoFilterUpdate) {
            SetFilterActive(true);
            // Moves to the first data row unless there are no data rows.
            if (RowCount() != FixedRows() && !(RowCount() == 1 && FixedRowAlways()))
                SetRow(FixedRows());
            FilterDone();
        }
    }
    FFilterCol = -1;
}

int TExtColumnGrid::GetEditLimit()
{
    // The length limit comes from the item at the real index of the current column.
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
    // A non-empty inherited mask wins over the column's mask.
    return inherited.isEmpty() ? mask : inherited;
}

void TExtColumnGrid::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y)
{
    TExtStringGrid::MouseDown(button, shift, x, y);
    platform::TGridCoord cell{-1, -1};
    MouseToCell(x, y, cell.X, cell.Y);
    // Clicks outside any cell or on columns with no item do nothing more.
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
        // The handler fires when the button matches the popup kind, even if the menu is not shown,
        // e.g. a left click on a data cell with cpFixedCellsLClick.
        kindMatches = t == cpFixedCellsLClick || t == cpNormalCellsLClick || t == cpAllCellsLClick;
        // Fixed rows pop for the fixed or all-cells kinds, other rows for the normal or all-cells
        // kinds.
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
    // The menu is checked again after the handler and opens at the cell's bottom-left corner in
    // screen coordinates.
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
    // The visible inplace editor's text is validated before it hides; a special editor alone does
    // not trigger this.
    if (TExtStringGrid::EditorMode() && InplaceEditor() && !InplaceEditor()->isHidden())
        ValidateCell(InplaceEditor()->Text());
    TExtStringGrid::HideInplaceEdit();
}

// ---- organisation

void TExtColumnGrid::SaveColumnPositions(const QString &key, const QString &section)
{
    // Each item's DefIdx is written under CP0, CP1 and so on, in collection order.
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
    // Example: saved values 2, 0, 1 give items 2, 0 and 1 the DefIdx 0, 1 and 2, which
    // ResetOrganization then lays out.
    for (int j = 0; j < n; ++j)
        Item(positions[static_cast<size_t>(j)])->DefIdx = j;
    FColumnCollection->ResetOrganization();
    // Afterwards the saved values are written back by position, so they stay the defaults for the
    // next save.
    for (int k = 0; k < n; ++k)
        Item(k)->DefIdx = positions[static_cast<size_t>(k)];
}

void TExtColumnGrid::SaveColPositions()
{
    // Only the ini-file location uses this per-item scheme; other locations go to the inherited
    // code.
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
    // Each byte of the number, highest first, becomes one dotted part.
    return QStringLiteral("%1.%2.%3.%4 Aug, 2012").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

// ---- the column stream

QByteArray TExtColumnGrid::ColumnsToBytes()
{
    // One record per item, hidden columns included, in collection order.
    std::vector<TColumnSettings> columns;
    for (int i = 0; i < FColumnCollection->Count(); ++i)
        columns.push_back(Item(i)->Settings());
    return grid::ColumnsToBytes(columns);
}

void TExtColumnGrid::SaveColumnsToStream(QIODevice &stream)
{
    const QByteArray bytes = ColumnsToBytes();
    // A short write throws EInOutError.
    if (stream.write(bytes) != bytes.size())
        throw platform::EInOutError(QStringLiteral("Stream write error"));
}

void TExtColumnGrid::ColumnsFromBytes(const QByteArray &bytes)
{
    // Everything is read first: a stream that fails half-way leaves the
    // grid as it was. Each item starts as a spare item does.
    const std::vector<TColumnSettings> columns = grid::ColumnsFromBytes(bytes, TGridColumnItem(nullptr).Settings());
    // Detached items hold the read values until they are applied.
    std::vector<std::unique_ptr<TGridColumnItem>> read;
    for (const TColumnSettings &column : columns) {
        auto item = std::make_unique<TGridColumnItem>(nullptr);
        item->SetSettings(column);
        read.push_back(std::move(item));
    }
    ApplyStreamItems(read);
}

void TExtColumnGrid::ApplyStreamItems(std::vector<std::unique_ptr<TGridColumnItem>> &read)
{
    TGridColumnCollection &cols = *FColumnCollection;
    cols.FNoRecursiveUpdate = true;
    cols.BeginUpdate();
    // Only as many as both sides have: extra records are ignored and extra columns keep their
    // settings.
    const int n = std::min(static_cast<int>(read.size()), cols.Count());
    for (int i = 0; i < n; ++i)
        cols.Items(i)->Assign(read[static_cast<size_t>(i)].get());
    // The block ends while FNoRecursiveUpdate is still set, so Update does not resize the grid.
    cols.EndUpdate();
    for (int i = 0; i < n; ++i) {
        // Widths and header cells are pushed afterwards, since SetSettings only stores them.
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
    // One byte more than the limit is read, so an exactly 16 MiB stream passes and a larger one is
    // caught without reading the rest.
    const QByteArray bytes = stream.read(kMaxStreamBytes + 1);
    if (bytes.size() > kMaxStreamBytes)
        throw platform::EReadError(QStringLiteral("The column stream is too large"));
    ColumnsFromBytes(bytes);
}

} // namespace grid
