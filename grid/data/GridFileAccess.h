#pragma once
// How the grid's file members read and write cells and files: the narrow
// roads every format shares.
//
// A saved cell's text is what the grid's SaveCell gives for it; a loaded
// text goes to the grid's LoadCell, which stores it (both fire the grid's
// events).
// Files are replaced atomically; a file that cannot be written raises the
// platform's file error.

#include "grid/core/ExtStringGrid.h"
#include "grid/data/CellStreamCodec.h"
#include "grid/data/GridFileCommon.h"

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace grid::files {

QString SavedText(TExtStringGrid &grid, int realCol, int row);
void StoreLoaded(TExtStringGrid &grid, int realCol, int row, QString text);
// The real column of saved column C: C itself when hidden columns are
// saved, else the real column of displayed column C.
int SavedColumn(TExtStringGrid &grid, int c);
// The number of hidden columns the save range adds (SaveHiddenCells).
int SavedHiddenColumns(TExtStringGrid &grid);

// OnFileProgress of the grid as a progress reporter.
TFileProgress Progress(TExtStringGrid &grid);

// The start of a load that changes the grid (its first row), and its end:
// the import hook told, the whole grid reported changed, then CellsLoaded.
void LoadStart(TExtStringGrid &grid, int firstRow);
void LoadDone(TExtStringGrid &grid);

// Every byte the stream has left from its position. A stream holding more
// than kMaxGridFileBytes raises EInOutError, read no further than one byte
// past the limit (a stream that knows its size, not at all).
QByteArray ReadRest(QIODevice *stream);
// A block that starts at the stream's position: Parse gets every byte
// left and answers how many of them the block took. The stream is left
// after the block, or where it was when Parse raises.
void ReadStreamBlock(QIODevice *stream, const std::function<qsizetype(const QByteArray &bytes)> &parse);
// The cell stream block at the start of Bytes placed at Point as a block
// (a whole grid in it replaces nothing): read, checked and its pictures
// decoded first, then Ready hears its header (a paste makes room then),
// then its cells are placed. A block that fails changes nothing. Answers
// the block's length in bytes.
qsizetype LoadCellStreamBlock(TExtStringGrid &grid, const platform::TPoint &point, QByteArrayView bytes,
                              const std::function<void(const TCellStreamHeader &header)> &ready);
// Raises EInOutError when the stream takes less than all of it.
void WriteAll(QIODevice *stream, const QByteArray &bytes);
// A memory buffer's room for End bytes, made at once and hinted for huge
// pages, so that a big write does not stop at every fresh 4 KB page; it
// still doubles, for a buffer written block after block. Only the
// buffer's capacity changes.
void ReserveBufferRoom(QBuffer &buffer, qsizetype end);

} // namespace grid::files
