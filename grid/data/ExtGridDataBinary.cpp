// The string grid's binary cell stream and binary file: a rectangle of
// cells with their properties, graphics and pictures (CellStreamCodec.h).

#include "grid/core/FilePicture.h"
#include "grid/data/CellStreamCodec.h"
#include "grid/data/GridFileAccess.h"

#include "grid/markup/draw/PictureContainer.h"

#include "platform/core/ComponentStream.h"
#include "platform/core/Files.h"
#include "platform/core/HugePages.h"
#include "platform/core/NumberParse.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"

#include <QBuffer>
#include <QIODevice>
#include <QImage>

#include <algorithm>
#include <memory>

namespace grid {

using namespace files;

namespace {

bool IsJpeg(const QByteArray &b) { return b.startsWith("\xFF\xD8\xFF"); }
bool IsPng(const QByteArray &b) { return b.startsWith("\x89PNG\r\n\x1A\n"); }

QByteArray Png(const QImage &image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture object's bytes: PNG, or JPEG kept as it came.
QByteArray PictureBytes(platform::TObject *object)
{
    if (const auto *picture = dynamic_cast<const THTMLPicture *>(object)) {
        const QByteArray &data = picture->Data();
        if (IsJpeg(data) || IsPng(data))
            return data;
        return Png(picture->Image());
    }
    if (auto *graphic = dynamic_cast<platform::TGraphic *>(object)) {
        if (graphic->Empty())
            return QByteArray();
        platform::TBitmap bitmap(graphic->Width(), graphic->Height());
        bitmap.Canvas().Draw(0, 0, *graphic);
        return Png(bitmap.Image());
    }
    return QByteArray();
}

// The cell graphic's fields and its payload as the stream carries them.
TCellStreamGraphic StreamGraphic(const TCellGraphic &g)
{
    TCellStreamGraphic s;
    s.CellType = g.CellType();
    s.CellVAlign = g.CellVAlign();
    s.CellHAlign = g.CellHAlign();
    s.CellIndex = g.CellIndex();
    s.CellTransparent = g.CellTransparent();
    s.CellCreated = g.CellCreated();
    s.CellBoolean = g.CellBoolean();
    s.CellCheckBoxState = g.CellCheckBoxState();
    s.CellAngle = g.CellAngle();
    s.CellValue = g.CellValue();
    s.CellErrFrom = g.CellErrFrom();
    s.CellErrLen = g.CellErrLen();
    s.CellText = g.CellText();
    switch (PayloadKindOf(g.CellType())) {
    case TCellPayloadKind::None: break;
    case TCellPayloadKind::Bitmap:
    case TCellPayloadKind::Picture: s.Image = PictureBytes(g.CellBitmap()); break;
    case TCellPayloadKind::Icon: s.Image = PictureBytes(g.CellIcon()); break;
    case TCellPayloadKind::FilePicture:
        if (const auto *file = dynamic_cast<const TFilePicture *>(g.CellBitmap())) {
            s.FileName = file->Filename();
            s.FileWidth = file->Width();
            s.FileHeight = file->Height();
        }
        break;
    case TCellPayloadKind::Strings:
        if (const auto *list = dynamic_cast<const platform::TStringList *>(g.CellBitmap()))
            for (int i = 0; i < list->Count(); ++i)
                s.Strings << list->Strings(i);
        if (const auto *ints = dynamic_cast<const TIntList *>(g.CellBitmap()))
            for (int i = 0; i < ints->Count(); ++i)
                s.Strings << QString::number(ints->GetInteger(i));
        break;
    }
    return s;
}

TCellStreamProps StreamProps(const TCellProperties &p)
{
    TCellStreamProps s;
    s.IsBaseCell = p.IsBaseCell();
    s.CellSpanX = p.CellSpanX();
    s.CellSpanY = p.CellSpanY();
    s.Alignment = p.Alignment();
    s.BorderColor = p.BorderColor();
    s.BorderWidth = p.BorderWidth();
    s.BrushColor = p.BrushColor();
    s.BrushColorTo = p.BrushColorTo();
    s.BrushStyle = p.BrushStyle();
    s.FontColor = p.FontColor();
    s.FontName = p.FontName();
    s.FontSize = p.FontSize();
    s.FontStyle = p.FontStyle();
    s.Editor = p.Editor();
    s.GradientDirection = p.GradientDirection();
    s.ReadOnly = p.ReadOnly();
    s.VAlignment = p.VAlignment();
    s.WordWrap = p.WordWrap();
    s.NodeLevel = p.NodeLevel();
    return s;
}

// The given properties over the cell's (merging is done apart).
void ApplyProps(TCellProperties &p, const TCellStreamProps &s)
{
    if (s.Alignment)
        p.SetAlignment(*s.Alignment);
    if (s.BorderColor)
        p.SetBorderColor(*s.BorderColor);
    if (s.BorderWidth)
        p.SetBorderWidth(*s.BorderWidth);
    if (s.BrushColor)
        p.SetBrushColor(*s.BrushColor);
    if (s.BrushColorTo)
        p.SetBrushColorTo(*s.BrushColorTo);
    if (s.BrushStyle)
        p.SetBrushStyle(*s.BrushStyle);
    if (s.FontColor)
        p.SetFontColor(*s.FontColor);
    if (s.FontName)
        p.SetFontName(*s.FontName);
    if (s.FontSize)
        p.SetFontSize(*s.FontSize);
    if (s.FontStyle)
        p.SetFontStyle(*s.FontStyle);
    if (s.Editor)
        p.SetEditor(*s.Editor);
    if (s.GradientDirection)
        p.SetGradientDirection(*s.GradientDirection);
    if (s.ReadOnly)
        p.SetReadOnly(*s.ReadOnly);
    if (s.VAlignment)
        p.SetVAlignment(*s.VAlignment);
    if (s.WordWrap)
        p.SetWordWrap(*s.WordWrap);
    if (s.NodeLevel)
        p.SetNodeLevel(*s.NodeLevel);
}

// The object a graphic owns after the load, made before anything changes
// so that a picture that cannot be decoded fails the whole load.
std::unique_ptr<platform::TObject> PayloadObject(const TCellStreamGraphic &g, int col, int row)
{
    switch (PayloadKindOf(g.CellType)) {
    case TCellPayloadKind::None: return nullptr;
    case TCellPayloadKind::Bitmap:
    case TCellPayloadKind::Icon:
    case TCellPayloadKind::Picture: {
        auto picture = std::make_unique<THTMLPicture>();
        if (!g.Image.isEmpty()) {
            QByteArray bytes = g.Image;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            try {
                picture->LoadFromStream(&buffer);
            } catch (const platform::Exception &) {
                throw platform::EReadError(QStringLiteral("Invalid cell stream: the picture of cell [%1, %2] cannot be read").arg(col).arg(row));
            }
        }
        return picture;
    }
    case TCellPayloadKind::FilePicture: {
        auto picture = std::make_unique<TFilePicture>();
        picture->SetFileInfo(g.FileName, g.FileWidth, g.FileHeight);
        return picture;
    }
    case TCellPayloadKind::Strings:
        if (g.CellType == ctImages) {
            auto list = std::make_unique<TIntList>(col, row);
            for (const QString &s : g.Strings) {
                int v = 0;
                if (!platform::TryStrToInt(s, v))
                    throw platform::EReadError(QStringLiteral("Invalid cell stream: an image index of cell [%1, %2] is no integer").arg(col).arg(row));
                list->Add(v);
            }
            return list;
        } else {
            auto list = std::make_unique<platform::TStringList>();
            for (const QString &s : g.Strings)
                list->Add(s);
            return list;
        }
    }
    return nullptr;
}

} // namespace

void TExtStringGrid::SaveRectToBinStream(const platform::TRect &rect, QIODevice *stream)
{
    TCellStreamHeader header;
    header.ColCount = std::max(0, rect.Right - rect.Left + 1);
    header.RowCount = std::max(0, rect.Bottom - rect.Top + 1);
    header.FullGrid = SaveFixedCells()
                          ? RowCount() == header.RowCount && ColCount() == header.ColCount
                          : RowCount() - FixedRows() == header.RowCount && ColCount() - FixedCols() == header.ColCount;
    header.ID = GridID();
    for (int c = rect.Left; c <= rect.Right; ++c)
        header.ColWidths.push_back(ColWidths(c));
    for (int r = rect.Top; r <= rect.Bottom; ++r)
        header.RowHeights.push_back(RowHeights(r));

    // The bytes are laid out once at the size the cell records take (the
    // rare properties and graphics grow them further), so the texts are
    // sized before they are written. Where every cell reads its stored
    // text as it is (no display hook, no properties), both passes read the
    // store; otherwise each text is read once through Cells and kept for
    // the second pass.
    const bool plain = Model().AllCellTextsPlain();
    const platform::TCellStore &store = Model().Store();
    std::vector<int> reals;
    for (int c = rect.Left; c <= rect.Right; ++c)
        reals.push_back(RealColIndex(c));
    std::vector<QString> texts;
    if (!plain)
        texts.reserve(size_t(header.ColCount) * size_t(header.RowCount));
    qsizetype size = 64 + 4 * (qsizetype(header.ColCount) + header.RowCount);
    for (int r = rect.Top; r <= rect.Bottom; ++r)
        for (const int real : reals) {
            if (plain) {
                size += TCellStreamWriter::CellRecordSize(store.Text(real, r));
            } else {
                texts.push_back(Cells(real, r));
                size += TCellStreamWriter::CellRecordSize(texts.back());
            }
        }
    // A memory buffer written at its end (the clipboard's copy, a save to a
    // file) takes the records a piece at a time from a small block that
    // stays in the cache, so that only the buffer's own bytes are fresh
    // memory; a save that fails half-way cuts the buffer back to what it
    // held. Any other device gets the whole block in one write once it is
    // complete. A big block is written front to back once: huge pages
    // spare most of its page faults.
    constexpr qsizetype kPiece = qsizetype(1) << 18;
    auto *memory = qobject_cast<QBuffer *>(stream);
    const bool inPieces =
        memory && memory->isWritable() && memory->pos() == memory->buffer().size() && size > 2 * kPiece;
    const qsizetype heldBefore = inPieces ? memory->buffer().size() : 0;
    QByteArray bytes;
    if (inPieces) {
        ReserveBufferRoom(*memory, heldBefore + size);
        bytes.reserve(2 * kPiece);
    } else {
        bytes.reserve(size);
        platform::AdviseHugePages(bytes.constData(), size_t(bytes.capacity()));
    }
    const auto cutBack = [&] {
        if (inPieces && memory->buffer().size() > heldBefore) {
            memory->buffer().truncate(heldBefore);
            memory->seek(heldBefore);
        }
    };
    TCellStreamWriter writer(bytes);
    writer.Header(header);
    TFileProgress progress = Progress(*this);
    try {
        ExportNotification(esExportStart, rect.Top);
        size_t next = 0;
        for (int r = rect.Top; r <= rect.Bottom; ++r) {
            ExportNotification(esExportNextRow, r);
            for (int i = 0; i < int(reals.size()); ++i) {
                const int c = rect.Left + i;
                const int real = reals[size_t(i)];
                const TCellProperties *props = plain ? nullptr : Model().CellPropertiesOrNull(real, r);
                writer.Cell(c, r, plain ? store.Text(real, r) : texts[next++], props != nullptr);
                if (!props)
                    continue;
                TCellStreamProps p = StreamProps(*props);
                const auto *graphic = dynamic_cast<const TCellGraphic *>(props->GraphicObject());
                if (graphic && graphic->CellType() != ctEmpty)
                    // A picture the application only lent to the cell stays out.
                    p.HasGraphic = PayloadKindOf(graphic->CellType()) == TCellPayloadKind::None || graphic->CellCreated();
                writer.Props(p);
                if (p.HasGraphic)
                    writer.Graphic(StreamGraphic(*graphic));
            }
            progress.Report(r, rect.Bottom - rect.Top);
            if (inPieces && bytes.size() >= kPiece) {
                WriteAll(stream, bytes);
                bytes.resize(0); // the block keeps its room
            }
        }
        ExportNotification(esExportDone, -1);
        WriteAll(stream, bytes);
    } catch (...) {
        cutBack();
        throw;
    }
}

void TExtStringGrid::SaveToBinStream(QIODevice *stream)
{
    SaveRectToBinStream(platform::TRect(SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()), stream);
}

void TExtStringGrid::SaveToBinFile(const QString &fileName)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveToBinStream(&buffer);
    platform::WriteFileAtomically(fileName, buffer.data());
}

void TExtStringGrid::LoadAtPointFromBinStream(const platform::TPoint &point, QIODevice *stream)
{
    LoadAtPointFromBinStream(point, stream, false);
}

namespace {

// A block read and checked whole, with the objects its graphics will own.
struct TReadBlock {
    TCellStreamBlock Block;
    std::vector<std::unique_ptr<platform::TObject>> Payloads;
};

TReadBlock ReadBlock(QByteArrayView bytes, const platform::TPoint &point, qsizetype &consumed)
{
    TReadBlock read;
    TCellStreamBlock &block = read.Block;
    block = ReadCellStream(bytes, consumed);
    // The pictures are decoded now: one that cannot be fails the load
    // before the grid changes.
    read.Payloads.resize(block.Cells.size());
    for (size_t i = 0; i < block.Cells.size(); ++i)
        if (block.Cells[i].Graphic)
            read.Payloads[i] = PayloadObject(*block.Cells[i].Graphic, block.Cells[i].Col, block.Cells[i].Row);
    // A whole grid must fit the grid it is loaded into at that point.
    if (block.Header.FullGrid && !block.Cells.empty() &&
        !FitsFileLimits(point.X + qint64(block.Cells.front().Col) + block.Header.ColCount,
                        point.Y + qint64(block.Cells.front().Row) + block.Header.RowCount))
        throw platform::EReadError(QStringLiteral("Invalid cell stream: the whole grid it holds is too large"));
    return read;
}

// Places a block that was read and checked.
void PlaceBlock(TExtStringGrid &grid, const platform::TPoint &point, TReadBlock &read, bool asBlock)
{
    TCellStreamBlock &block = read.Block;
    TCellStreamHeader &h = block.Header;
    if (asBlock)
        h.FullGrid = false;
    qint64 originCol = 0;
    qint64 originRow = 0;
    if (!block.Cells.empty()) {
        originCol = block.Cells.front().Col;
        originRow = block.Cells.front().Row;
    }
    if (h.FullGrid) {
        // The grid takes the stream's size, holding every stored cell, and
        // the sizes go back to the columns and rows they came from.
        grid.Clear();
        const qint64 cols = point.X + originCol + h.ColCount;
        const qint64 rows = point.Y + originRow + h.RowCount;
        if (FitsFileLimits(cols, rows)) {
            grid.SetColCount(int(cols));
            grid.SetRowCount(int(rows));
        }
        for (size_t i = 0; i < h.ColWidths.size(); ++i)
            grid.SetColWidths(int(point.X + originCol + qint64(i)), h.ColWidths[i]);
        for (size_t i = 0; i < h.RowHeights.size(); ++i)
            grid.SetRowHeights(int(point.Y + originRow + qint64(i)), h.RowHeights[i]);
        originCol = 0;
        originRow = 0;
    }

    TExtGridCells &model = grid.Model();
    TFileProgress progress = Progress(grid);
    struct TBlock {
        int Col, Row, SpanX, SpanY;
    };
    std::vector<TBlock> merges;
    int lastRow = -1;
    for (size_t i = 0; i < block.Cells.size(); ++i) {
        TCellStreamCell &cell = block.Cells[i];
        const qint64 tc = cell.Col + qint64(point.X) - originCol;
        const qint64 tr = cell.Row + qint64(point.Y) - originRow;
        if (tc < 0 || tr < 0 || tc >= grid.ColCount() || tr >= grid.RowCount())
            continue;
        const int row = int(tr);
        const int real = grid.RealColIndex(int(tc));
        model.SetCellEx(real, row, cell.Text);
        if (row != lastRow) {
            lastRow = row;
            progress.Report(row, grid.RowCount());
        }
        if (!cell.Props)
            continue;
        if (TCellProperties *props = model.GetCellProperties(real, row)) {
            ApplyProps(*props, *cell.Props);
            const TCellStreamProps &p = *cell.Props;
            if (p.IsBaseCell.value_or(true) && (p.CellSpanX.value_or(-1) > 0 || p.CellSpanY.value_or(-1) > 0))
                merges.push_back({real, row, std::max(0, p.CellSpanX.value_or(0)), std::max(0, p.CellSpanY.value_or(0))});
        }
        if (!cell.Graphic)
            continue;
        const TCellStreamGraphic &s = *cell.Graphic;
        TCellGraphic *g = grid.CreateCellGraphic(real, row);
        if (!g)
            continue;
        g->SetCellType(s.CellType);
        g->SetCellVAlign(s.CellVAlign);
        g->SetCellHAlign(s.CellHAlign);
        g->SetCellIndex(s.CellIndex);
        g->SetCellTransparent(s.CellTransparent);
        g->SetCellBoolean(s.CellBoolean);
        g->SetCellCheckBoxState(s.CellCheckBoxState);
        g->SetCellAngle(s.CellAngle);
        g->SetCellValue(s.CellValue);
        g->SetCellErrFrom(s.CellErrFrom);
        g->SetCellErrLen(s.CellErrLen);
        g->SetCellText(s.CellText);
        g->SetCellCreated(s.CellCreated);
        if (platform::TObject *object = read.Payloads[i].release()) {
            // The graphic owns what the load made for it.
            g->SetCellCreated(true);
            if (PayloadKindOf(s.CellType) == TCellPayloadKind::Icon)
                g->SetCellIcon(object);
            else
                g->SetCellBitmap(object);
        }
    }
    for (const TBlock &m : merges)
        if (m.Col + m.SpanX < model.TotalColCount() && m.Row + m.SpanY < grid.RowCount())
            model.MergeCells(m.Col, m.Row, m.SpanX + 1, m.SpanY + 1);
}

} // namespace

qsizetype files::LoadCellStreamBlock(TExtStringGrid &grid, const platform::TPoint &point, QByteArrayView bytes,
                                     const std::function<void(const TCellStreamHeader &header)> &ready)
{
    qsizetype consumed = 0;
    TReadBlock read = ReadBlock(bytes, point, consumed);
    if (ready)
        ready(read.Block.Header);
    PlaceBlock(grid, point, read, true);
    return consumed;
}

void TExtStringGrid::LoadAtPointFromBinStream(const platform::TPoint &point, QIODevice *stream, bool asBlock)
{
    TReadBlock read;
    ReadStreamBlock(stream, [&](const QByteArray &bytes) {
        qsizetype consumed = 0;
        read = ReadBlock(bytes, point, consumed);
        return consumed;
    });
    PlaceBlock(*this, point, read, asBlock);
}

void TExtStringGrid::LoadFromBinStream(QIODevice *stream)
{
    LoadAtPointFromBinStream(platform::TPoint(0, 0), stream);
    Model().RecountNodes();
    if (Model().NumNodes() > 0)
        RepaintCol(0);
}

void TExtStringGrid::LoadFromBinFile(const QString &fileName)
{
    QByteArray bytes = platform::ReadFileBytes(fileName, kMaxGridFileBytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadFromBinStream(&buffer);
}

} // namespace grid

namespace grid {

bool TExtStringGrid::LoadCellBlockAt(const platform::TPoint &point, const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > kMaxGridFileBytes)
        return false;
    // The block is read and checked whole first: anything but exactly one
    // whole stream (short, with bytes after it, or damaged) loads nothing.
    try {
        // A dropped whole grid is placed like any block: a drop never
        // clears the grid.
        qsizetype consumed = 0;
        TReadBlock read = ReadBlock(bytes, point, consumed);
        if (consumed != bytes.size())
            return false;
        PlaceBlock(*this, point, read, true);
    } catch (const platform::Exception &) {
        return false;
    }
    return true;
}

} // namespace grid
