// The readers of dropped data on any bytes: a data object with any of the
// grid's formats holding any bytes. The formats offered agree with what
// the readers give, a column number comes only from exactly four bytes,
// files are the URI list's local files, texts end at the data's end, the
// text block's size fits the text, and the drag data made from what was
// read reads back the same.
//
// Input: the first byte chooses the formats (one bit each) and the
// modifiers and actions of the drop effect; then, for each chosen format
// in turn, a length byte and that many bytes (cut at the input's end).

#include "FuzzInput.h"

#include "grid/core/model/TextBlock.h"
#include "grid/editing/DropData.h"

#include "platform/controls/MimeFormats.h"

#include <QMimeData>

#include <cstdint>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > fuzz::kMaxFileInput)
        return 0;
    const QString formats[] = {platform::MimePlainText, platform::MimeRichText,  platform::MimeGridColumn,
                               platform::MimeGridCells, platform::MimeUriList,
                               QStringLiteral("text/plain;charset=utf-8")};
    const std::uint8_t choice = data[0];
    std::size_t pos = 1;
    QMimeData mime;
    for (int i = 0; i < 6; ++i) {
        if (!(choice & (1 << i)))
            continue;
        std::size_t length = pos < size ? data[pos++] : 0;
        if (i == 3 || i == 4)
            length *= 8; // cell blocks and URI lists are longer
        length = std::min(length, size - pos);
        mime.setData(formats[i], QByteArray(reinterpret_cast<const char *>(data + pos), qsizetype(length)));
        pos += length;
    }

    const grid::TDropReader reader(&mime);
    const grid::TDropFormats offered = reader.Formats();
    check(bool(offered & grid::dfCol) == reader.HasCol());
    check(!reader.HasCol() || mime.data(platform::MimeGridColumn).size() == 4);
    if (!reader.HasCol())
        check(reader.Col() == -1);
    const QStringList files = reader.Files();
    check(reader.HasFile() == !files.isEmpty());
    for (const QString &f : files) {
        check(!f.isEmpty());
        (void)grid::DroppedFileKind(f);
    }
    if (!reader.HasURL())
        check(reader.URL().isEmpty());
    const QString text = reader.Text();
    check(!text.contains(QChar(u'\0')));
    check(!reader.RTF().contains(QChar(u'\0')));
    const QByteArray cells = reader.GridCells();
    check(reader.HasGridCells() == !cells.isEmpty());
    check(cells.size() <= grid::kMaxDroppedBlock);

    const QPoint block = grid::TextBlockSize(text);
    check(block.x() >= 0 && block.x() <= text.count(u'\t') + 1);
    check(block.y() <= text.size());

    const Qt::KeyboardModifiers mods = (choice & 0x40) ? Qt::ControlModifier : Qt::NoModifier;
    const Qt::DropActions allowed = (choice & 0x80) ? Qt::DropActions(Qt::CopyAction | Qt::MoveAction)
                                                    : Qt::DropActions(Qt::CopyAction);
    const Qt::DropAction effect = grid::ChooseDropEffect(mods, allowed);
    check(effect == Qt::CopyAction || (effect == Qt::MoveAction && !(choice & 0x40) && (choice & 0x80)));

    grid::TDragContent content;
    content.Text = text;
    content.Column = reader.Col();
    content.Cells = cells;
    const std::unique_ptr<QMimeData> again = grid::MakeDragData(content);
    const grid::TDropReader back(again.get());
    check(back.Text() == text);
    check(back.Col() == content.Column);
    check(back.GridCells() == cells);
    return 0;
}
