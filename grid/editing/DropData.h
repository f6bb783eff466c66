#pragma once
// What a drag carries and what a drop offers, as the grid reads and writes
// it: the data a drag from the grid offers (one QMimeData, made at the
// start of the drag) and the reader over the data dropped on the grid.
// Free of widgets (QtCore classes only), so the readers can be fuzzed and
// tested without a window.
//
// Formats (platform/controls/MimeFormats.h): plain text, rich text, a grid
// column number (exactly 4 bytes, little-endian signed), a block of grid
// cells (the grid's cell stream, exactly as the clipboard carries it), and
// a URI list whose file: entries are the dropped files and whose first
// other entry is the dropped URL.
//
// Every reader bounds what it reads by the bytes present: a column number
// of any other size is no column, texts end at the data's end (or at a
// terminating zero some programs leave), a cell block larger than the
// grid's file bound is no block.

#include "grid/core/SatelliteSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <Qt>

#include <cstdint>
#include <memory>

class QMimeData;

namespace grid {

// The kinds a drop can offer (bit values as the drop target reports them).
enum TDropFormat : std::uint8_t {
    dfText = 1,
    dfFile = 2,
    dfCol = 4,
    dfRTF = 8,
    dfURL = 16,
    dfGridCells = 32,
};
using TDropFormats = std::uint8_t;

// Copy when Ctrl is held; else move when the source allows it; else copy.
Qt::DropAction ChooseDropEffect(Qt::KeyboardModifiers shift, Qt::DropActions allowed);

// The largest cell block a drop takes (the grid's file bound).
inline constexpr qsizetype kMaxDroppedBlock = qsizetype(256) * 1024 * 1024;

// A dropped file's loader, chosen by the name's suffix in any letter case.
enum class TDroppedFileKind : std::uint8_t { None, Csv, Workbook };
TDroppedFileKind DroppedFileKind(const QString &fileName);

// The reader over dropped data. It keeps the data object (not owned);
// each answer is read from it when asked.
class TDropReader {
public:
    explicit TDropReader(const QMimeData *data);

    bool HasText() const;
    bool HasRTF() const;
    // Exactly 4 bytes of a column number.
    bool HasCol() const;
    bool HasURL() const;
    bool HasFile() const;
    bool HasGridCells() const;
    // The formats offered, whatever any accept switch says.
    TDropFormats Formats() const;

    // Empty, -1, empty list or no bytes when the format is missing.
    QString Text() const;
    QString RTF() const;
    int Col() const;
    // The first entry of the URI list that is not a local file; empty when
    // none reads as a URL. The list offers a URL (HasURL) when it holds
    // such an entry or no entry at all.
    QString URL() const;
    // The local files of the URI list, in order.
    QStringList Files() const;
    QByteArray GridCells() const;

private:
    const QMimeData *m_data;
};

// What a drag from the grid offers.
struct TDragContent {
    QString Text;
    QString RichText;
    int Column = -1;
    QByteArray Cells;
};

// The drag's data object: a format only when it has data (rich text only
// while RTFDropEnabled, and only beside text), in the order plain text,
// rich text, column, cells.
std::unique_ptr<QMimeData> MakeDragData(const TDragContent &content);

} // namespace grid
