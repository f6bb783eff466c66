// The string grid's text file and text stream, the copy of another grid's
// cells through the stream, the cell's number, and the roads every file
// member shares (GridFileAccess.h).

#include "grid/data/GridFileAccess.h"
#include "grid/data/GridFileServices.h"
#include "grid/data/GridTextCodec.h"

#include "grid/markup/NumberText.h"

#include "platform/core/Files.h"
#include "platform/core/HugePages.h"
#include "platform/core/TextBlock.h"
#include "platform/core/TextFile.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QIODevice>

#include <algorithm>
#include <atomic>
#include <vector>

namespace grid {

namespace files {

// Wraps the grid's out-parameter SaveCell so callers get the saved text as a value.
QString SavedText(TExtStringGrid &grid, int realCol, int row)
{
    QString text;
    grid.SaveCell(realCol, row, text);
    return text;
}

void StoreLoaded(TExtStringGrid &grid, int realCol, int row, QString text) { grid.LoadCell(realCol, row, text); }

// When hidden cells are saved, the save range is widened by the hidden count and C already walks
// real columns; otherwise C is a displayed column and is mapped through RealColIndex.
int SavedColumn(TExtStringGrid &grid, int c) { return grid.SaveHiddenCells() ? c : grid.RealColIndex(c); }

int SavedHiddenColumns(TExtStringGrid &grid) { return grid.SaveHiddenCells() ? grid.NumHiddenColumns() : 0; }

// With no handler the reporter is empty; the lambda checks the handler again at each report, since
// it may be cleared during a long load, and it holds the grid by reference, so the reporter must
// not outlive the grid.
TFileProgress Progress(TExtStringGrid &grid)
{
    if (!grid.OnFileProgress)
        return TFileProgress();
    return TFileProgress([&grid](int percent) {
        if (grid.OnFileProgress)
            grid.OnFileProgress(&grid, percent);
    });
}

void LoadStart(TExtStringGrid &grid, int firstRow) { grid.ImportNotification(isImportStart, firstRow); }

void LoadDone(TExtStringGrid &grid)
{
    // The import hook hears the end first, then the whole grid is reported changed, and
    // CellsLoaded comes last, after every cell is in place.
    grid.ImportNotification(isImportDone, -1);
    grid.NotifyCellsChanged(platform::TRect(0, 0, grid.ColCount(), grid.RowCount()));
    grid.CellsLoaded();
}

QByteArray ReadRest(QIODevice *stream)
{
    if (!stream || !stream->isReadable())
        throw platform::EInOutError(QStringLiteral("Stream read error"));
    // A stream may be endless (a pipe, a socket, a device of its own): it
    // is read no further than a file would be.
    const QString tooLarge =
        QStringLiteral("Stream read error: the stream holds more than the %1 bytes a grid reads").arg(kMaxGridFileBytes);
    // A stream that knows its size is refused before any byte is read; a sequential one can only
    // be checked while reading.
    if (!stream->isSequential() && stream->size() - stream->pos() > kMaxGridFileBytes)
        throw platform::EInOutError(tooLarge);
    // Read in chunks and joined once: the bytes are copied one time only.
    // A stream that knows its size is read in one piece (and one byte more,
    // should it have grown).
    const qint64 chunkSize = stream->isSequential() ? 1024 * 1024 : stream->size() - stream->pos() + 1;
    std::vector<QByteArray> chunks;
    qint64 total = 0;
    for (;;) {
        // Each chunk asks for no more than one byte past the limit minus what has been read, and
        // at least one byte; so when total is ten bytes under the limit, the next read asks for at
        // most eleven, and the loop stops one byte over.
        QByteArray chunk(qsizetype(std::clamp<qint64>(kMaxGridFileBytes + 1 - total, 1, chunkSize)), Qt::Uninitialized);
        const qint64 got = stream->read(chunk.data(), chunk.size());
        // End of data and a read error (read gives -1) both end the loop; an error after some
        // bytes is not reported here.
        if (got <= 0)
            break;
        chunk.truncate(qsizetype(got));
        total += got;
        chunks.push_back(std::move(chunk));
        if (total > kMaxGridFileBytes)
            throw platform::EInOutError(tooLarge);
    }
    // The usual case for a sized stream: its one chunk is returned as it is, and squeeze drops the
    // capacity left unused by the truncate.
    if (chunks.size() == 1) {
        chunks.front().squeeze();
        return chunks.front();
    }
    QByteArray data;
    data.reserve(qsizetype(total));
    for (const QByteArray &chunk : chunks)
        data += chunk;
    return data;
}

void ReadStreamBlock(QIODevice *stream, const std::function<qsizetype(const QByteArray &bytes)> &parse)
{
    // The start is taken before ReadRest moves the stream; ReadRest raises on a null stream, so
    // the later calls on Stream never see null.
    const qint64 start = stream ? stream->pos() : 0;
    const QByteArray bytes = ReadRest(stream);
    qsizetype consumed = 0;
    try {
        consumed = parse(bytes);
    } catch (...) {
        // Only a seekable stream can be put back; a sequential one has already given up its bytes,
        // so a failed parse loses them.
        if (!stream->isSequential())
            stream->seek(start);
        throw;
    }
    // Seeking to start plus consumed leaves any bytes after the block for the next reader, even
    // though ReadRest read them all.
    if (!stream->isSequential())
        stream->seek(start + consumed);
}

void ReserveBufferRoom(QBuffer &buffer, qsizetype end)
{
    QByteArray &held = buffer.buffer();
    if (end <= held.capacity())
        return;
    // Growing to at least twice the capacity keeps repeated big writes amortised: with 4 MB held
    // and an end of 5 MB, 8 MB is reserved.
    held.reserve(std::max(end, 2 * held.capacity()));
    platform::AdviseHugePages(held.constData(), size_t(held.capacity()));
}

void WriteAll(QIODevice *stream, const QByteArray &bytes)
{
    // A memory buffer takes a big block in one copy into room made at once.
    auto *buffer = qobject_cast<QBuffer *>(stream);
    // Only blocks of at least one huge page get room made ahead; smaller writes are left to
    // QBuffer's own growth.
    if (buffer && buffer->isWritable() && bytes.size() >= qsizetype(platform::kHugePage))
        ReserveBufferRoom(*buffer, buffer->pos() + bytes.size());
    // A null stream and a short write both raise the same error.
    if (!stream || stream->write(bytes) != bytes.size())
        throw platform::EInOutError(QStringLiteral("Stream write error"));
}

} // namespace files

using namespace files;

int TExtStringGrid::GridID() const
{
    // Numbers start at a random point of each run, so a block another
    // program (or an earlier run) wrote hardly ever carries one of ours;
    // the paste checks that the clipboard still holds its own copy as well.
    static std::atomic<int> next{int(QRandomGenerator::system()->bounded(1, 1 << 30))};
    // Zero marks a grid that has no number yet; the number is given on the first call and kept
    // after that.
    if (FGridID == 0)
        FGridID = ++next;
    return FGridID;
}

void TExtStringGrid::SaveToFile(const QString &fileName, bool unicode)
{
    const int hidden = SavedHiddenColumns(*this);
    const int startCol = SaveStartCol();
    // The hidden columns lengthen the saved range, so with two hidden columns the loop runs two
    // columns past SaveEndCol.
    const int endCol = SaveEndCol() + hidden;
    TGridTextWriter writer;
    writer.Header(SaveColCount() + hidden, SaveRowCount());
    for (int c = startCol; c <= endCol; ++c)
        writer.Width(c, ColWidths(c));
    TFileProgress progress = Progress(*this);
    ExportNotification(esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (int c = startCol; c <= endCol; ++c)
            writer.Cell(c, r, SavedText(*this, SavedColumn(*this, c), r));
        progress.Report(r, SaveRowCount() - 1);
    }
    ExportNotification(esExportDone, -1);
    // The whole file is built in memory first, so a failure while the rows are collected leaves
    // the existing file as it was.
    platform::WriteFileAtomically(fileName, writer.FileBytes(unicode));
}

void TExtStringGrid::LoadFromFile(const QString &fileName)
{
    // The cells share the file's characters (see platform::TTextBlock).
    platform::TTextBlock text(platform::ReadTextFile(fileName, kMaxGridFileBytes));
    const bool fixedSaved = SaveFixedCells();
    // The file's cells start at column 0 when fixed cells or fixed columns are saved; otherwise
    // after the fixed columns, so with one fixed column and neither saved, the base is 1.
    const int baseCol = fixedSaved || SaveFixedCols() ? 0 : FixedCols();
    const int baseRow = fixedSaved || SaveFixedRows() ? 0 : FixedRows();
    // The file is parsed and planned before LoadStart, so a bad file raises before the grid is
    // changed.
    const TGridTextLoad load = PrepareGridTextFileLoad(text, baseCol, baseRow, ColCount(), RowCount(),
                                                       SavedHiddenColumns(*this), Multilinecells(), fileName);
    LoadStart(*this, baseRow);
    // Counts change only when the plan asks for it; otherwise cells fall into the grid as it
    // stands.
    if (load.SetsCounts) {
        SetColCount(load.ColCount);
        SetRowCount(load.RowCount);
    }
    for (const TGridTextWidth &w : load.Widths)
        SetColWidths(w.Index, w.Width);
    TFileProgress progress = Progress(*this);
    TUiPump pump;
    for (const TGridTextCell &cell : load.Cells) {
        StoreLoaded(*this, SavedColumn(*this, cell.Col), cell.Row, cell.Text);
        progress.Report(cell.Row, RowCount() - 1);
        // The pump runs once for each stored cell.
        pump.Pump();
    }
    LoadDone(*this);
}

void TExtStringGrid::SaveToStream(QIODevice *stream)
{
    TGridTextWriter writer;
    writer.Header(SaveColCount(), SaveRowCount());
    // Unlike the file, the widths of every column are written, not only the saved range.
    for (int c = 0; c < ColCount(); ++c)
        writer.Width(c, ColWidths(c));
    const int startCol = SaveStartCol();
    const int startRow = SaveStartRow();
    ExportNotification(esExportStart, startRow);
    for (int r = startRow; r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (int c = startCol; c <= SaveEndCol(); ++c)
            writer.Cell(c - startCol, r - startRow, SavedText(*this, RealColIndex(c), r));
    }
    ExportNotification(esExportDone, -1);
    WriteAll(stream, writer.StreamBytes());
}

void TExtStringGrid::LoadFromStream(QIODevice *stream)
{
    TGridTextLoad load;
    // Parsing inside ReadStreamBlock leaves a seekable stream just after the block, or back at its
    // start if the parse raises.
    ReadStreamBlock(stream, [&](const QByteArray &bytes) {
        qsizetype consumed = 0;
        load = PrepareGridTextStreamLoad(bytes, SaveStartCol(), SaveStartRow(), ColCount(), RowCount(),
                                         Multilinecells(), consumed);
        return consumed;
    });
    LoadStart(*this, SaveStartRow());
    if (load.SetsCounts) {
        SetColCount(load.ColCount);
        SetRowCount(load.RowCount);
    }
    for (const TGridTextWidth &w : load.Widths)
        SetColWidths(w.Index, w.Width);
    for (const TGridTextCell &cell : load.Cells)
        StoreLoaded(*this, RealColIndex(cell.Col), cell.Row, cell.Text);
    LoadDone(*this);
}

double TExtStringGrid::CellToReal(int col, int row)
{
    const QString cell = Cells(col, row);
    // An empty cell counts as zero instead of raising.
    if (cell.isEmpty())
        return 0;
    const QString text = ExtractNumberText(cell);
    // The longest beginning that is a number: sign, digits with one
    // decimal point, an exponent when digits follow it.
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    qsizetype digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 0x80)
        ++i, ++digits;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 0x80)
            ++i, ++digits;
    }
    // An exponent is taken only when digits follow it: in "12.5e3" it is, but in "1e" the scan
    // stops at the e, i is 1 and not 2, and the error reports position 2.
    if (digits > 0 && i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            ++j;
        if (j < n && text[j].isDigit() && text[j].unicode() < 0x80) {
            while (j < n && text[j].isDigit() && text[j].unicode() < 0x80)
                ++j;
            i = j;
        }
    }
    bool ok = digits > 0 && i == n;
    const double value = ok ? text.toDouble(&ok) : 0;
    if (!ok)
        throw EExtGridError(QStringLiteral("Error at position: %1 in Cell [%2, %3].")
                                .arg(i + 1)
                                .arg(col)
                                .arg(row));
    return value;
}

void TGridFileService::AssignCells(TExtStringGrid &grid, TExtStringGrid &source)
{
    QBuffer buffer;
    // ReadWrite lets one buffer take the save and then feed the load.
    buffer.open(QIODevice::ReadWrite);
    source.SaveToStream(&buffer);
    // The save leaves the position at the end, so it must be rewound or the load would find no
    // bytes.
    buffer.seek(0);
    grid.LoadFromStream(&buffer);
}

TGridFileService &GridFileService()
{
    // A function-local static, made on the first call and shared by every caller.
    static TGridFileService service;
    return service;
}

} // namespace grid
