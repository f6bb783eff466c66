// The string grid's CSV files and streams, the aligned plain-text export
// and the fixed-width files (CsvCodec.h, PlainTextCodec.h).

#include "grid/data/CsvCodec.h"
#include "grid/data/GridFileAccess.h"
#include "grid/data/PlainTextCodec.h"
#include "grid/markup/TextUtils.h"

#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/TextFile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIODevice>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <span>
#include <typeinfo>
#include <vector>

namespace grid {

using namespace files;

namespace {

// The text of a CSV file or stream: a mark picks UTF-8 or UTF-16; without
// one the OEM code page with OemConvert, else the grid's text rule.
QString DecodeCsv(const QByteArray &bytes, bool oem)
{
    if (oem && !platform::HasByteOrderMark(bytes))
        return platform::StringFromOem(bytes);
    return platform::DecodeTextFileBytes(bytes);
}

// Existing text followed by more lines: a line break is added between them
// when the existing text does not end with one.
QString Appended(QString existing, const QString &more)
{
    if (!existing.isEmpty() && !existing.endsWith(u'\n') && !existing.endsWith(u'\r'))
        existing += QLatin1String("\r\n");
    return existing + more;
}

// The hourglass while a long export runs.
class TWaitCursor {
public:
    TWaitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_set = true;
        }
    }
    ~TWaitCursor()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;

private:
    bool m_set = false;
};

// Whether a cell's saved text can be read where it is stored: the grid's
// own SaveCell (a descendant's may change any text), no hook that changes
// texts on the way out. Copying every text through the hook costs most of
// a large save.
bool SavesStoredTextsInPlace(const TExtStringGrid &grid)
{
    return typeid(grid) == typeid(TExtStringGrid) && !grid.OnSaveCell && grid.SaveVirtCells() &&
           !grid.OnGetFloatFormat;
}

// The stored text when it is exactly what SaveCell would give, else null
// (merged or display-hooked cells, empty cells that may save a check box's
// state, rich text, and markup saved without its tags take the hook).
inline const QString *StoredTextAsSaved(bool saveWithHTML, const QString *text)
{
    if (!text || text->isEmpty())
        return nullptr;
    // Rich text is known by its first two characters; markup, which needs
    // a look at the whole text, only matters when it is saved without tags.
    if (text->size() >= 2 && text->front() == u'{' && text->at(1) == u'\\')
        return nullptr;
    if (!saveWithHTML && ClassifyCellText(*text, true) == ctkMarkup)
        return nullptr;
    return text;
}

// Writes the CSV lines of the save range, one row at a time, into Sink:
// Field (each field after the first follows a delimiter), then EndLine.
template <typename TSink>
void WriteCsvRows(TExtStringGrid &grid, TSink &sink)
{
    const int startCol = grid.SaveStartCol();
    const int endCol = grid.SaveEndCol() + SavedHiddenColumns(grid);
    std::vector<int> columns;
    for (int c = startCol; c <= endCol; ++c)
        columns.push_back(SavedColumn(grid, c));
    const bool inPlace = SavesStoredTextsInPlace(grid);
    const bool allPlain = inPlace && grid.Model().AllCellTextsPlain();
    const bool saveWithHTML = grid.SaveWithHTML();
    TFileProgress progress = Progress(grid);
    grid.ExportNotification(esExportStart, grid.SaveStartRow());
    for (int r = grid.SaveStartRow(); r <= grid.SaveEndRow(); ++r) {
        grid.ExportNotification(esExportNextRow, r);
        std::span<const QString> texts;
        if (allPlain)
            texts = grid.Model().Store().RowTexts(r);
        for (size_t i = 0; i < columns.size(); ++i) {
            const int c = columns[i];
            const QString *stored = nullptr;
            if (inPlace) {
                const QString *text = !allPlain                     ? grid.Model().PlainCellText(c, r)
                                      : size_t(c) < texts.size() ? &texts[size_t(c)]
                                                                 : nullptr;
                stored = StoredTextAsSaved(saveWithHTML, text);
            }
            if (stored)
                sink.Field(*stored, i == 0);
            else
                sink.Field(SavedText(grid, c, r), i == 0);
        }
        sink.EndLine();
        progress.Report(r, grid.RowCount() - 1);
    }
    grid.ExportNotification(esExportDone, -1);
}

TCsvWriteOptions CsvWriteOptions(const TExtStringGrid &grid)
{
    TCsvWriteOptions options;
    options.Delimiter = grid.Delimiter().isNull() ? QChar(u',') : grid.Delimiter();
    options.JavaCSV = grid.JavaCSV();
    options.AlwaysQuotes = grid.AlwaysQuotes();
    options.QuoteEmptyCells = grid.QuoteEmptyCells();
    return options;
}

QString CsvText(TExtStringGrid &grid)
{
    struct TTextSink {
        const TCsvWriteOptions &Options;
        QString Text;
        void Field(const QString &text, bool first)
        {
            if (!first)
                Text += Options.Delimiter;
            AppendCsvField(Text, text, Options);
        }
        void EndLine() { Text += QLatin1String("\r\n"); }
    };
    const TCsvWriteOptions options = CsvWriteOptions(grid);
    TTextSink sink{options, QString()};
    WriteCsvRows(grid, sink);
    return sink.Text;
}

bool HasSurrogates(QStringView text)
{
    for (const QChar c : text)
        if (c.isSurrogate())
            return true;
    return false;
}

// The saved file's bytes in UTF-8 (after a mark when asked), each field
// encoded as it is written: no text of the whole file in between.
QByteArray CsvUtf8(TExtStringGrid &grid, bool mark)
{
    class TUtf8Sink {
    public:
        TUtf8Sink(const TCsvWriteOptions &options, bool mark) : m_options(options)
        {
            if (mark) {
                memcpy(Room(3), "\xEF\xBB\xBF", 3);
                m_size = 3;
            }
        }
        void Field(const QString &text, bool first)
        {
            // One look at the room for the delimiter and the field.
            char *at = Room(3 * text.size() + 3);
            if (!first) {
                if (m_asciiDelimiter) {
                    *at++ = char(m_options.Delimiter.unicode());
                    m_size += 1;
                } else {
                    Append(QString(m_options.Delimiter));
                    at = Room(3 * text.size() + 2);
                }
            }
            if (char *end = AppendCsvFieldUtf8(at, text, m_options)) {
                m_size = end - m_data;
                return;
            }
            m_field.resize(0);
            AppendCsvField(m_field, text, m_options);
            Append(m_field);
        }
        void EndLine()
        {
            char *at = Room(2);
            at[0] = '\r';
            at[1] = '\n';
            m_size += 2;
        }
        QByteArray Take()
        {
            m_bytes.resize(m_size);
            m_data = nullptr;
            return std::move(m_bytes);
        }

    private:
        // Room for Count more bytes at the end of what is written. The
        // buffer is ours alone: its address is kept while it does not grow.
        char *Room(qsizetype count)
        {
            if (m_bytes.size() < m_size + count) {
                m_bytes.resize(std::max(2 * m_bytes.size(), m_size + count + 4096));
                m_data = m_bytes.data();
            }
            return m_data + m_size;
        }
        void Append(const QString &text)
        {
            // A surrogate without its partner is written as the whole-text
            // encoder writes it.
            if (HasSurrogates(text)) {
                const QByteArray bytes = text.toUtf8();
                memcpy(Room(bytes.size()), bytes.constData(), size_t(bytes.size()));
                m_size += bytes.size();
                return;
            }
            char *at = Room(m_utf8.requiredSpace(text.size()));
            m_size = m_utf8.appendToBuffer(at, text) - m_data;
        }

        const TCsvWriteOptions &m_options;
        const bool m_asciiDelimiter = m_options.Delimiter.unicode() < 0x80;
        QByteArray m_bytes;
        char *m_data = nullptr;
        qsizetype m_size = 0;
        QString m_field;
        QStringEncoder m_utf8{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
    };
    const TCsvWriteOptions options = CsvWriteOptions(grid);
    TUtf8Sink sink(options, mark);
    WriteCsvRows(grid, sink);
    return sink.Take();
}

// OemConvert means the file is in the OEM code page: its bytes are written
// as such, whatever Unicode says (a mark would only hide them).
platform::TTextWriteEncoding CsvEncoding(const TExtStringGrid &grid, bool unicode)
{
    if (grid.OemConvert())
        return platform::TTextWriteEncoding::Oem;
    return unicode ? platform::TTextWriteEncoding::Utf8Mark : platform::TTextWriteEncoding::System;
}

// Reads CSV text into the grid: from the start of the save range, or after
// its last row (Insert, above a visible floating footer).
void LoadCsvText(TExtStringGrid &grid, QString &&decoded, int maxRows, bool insert, const QString &name)
{
    // The cells share the text's characters (see TTextBlock).
    if (decoded.size() > kMaxCsvTextSize)
        throw EExtGridError(CorruptFileMessage(name));
    platform::TTextBlock block(std::move(decoded));
    const QStringView text(block.constData(), block.size());
    QChar delimiter = grid.Delimiter();
    if (delimiter.isNull()) {
        QStringView line1;
        QStringView line2;
        FirstTwoLines(text, line1, line2);
        delimiter = GuessCsvDelimiter(line1, line2);
    }
    TCsvTable table = ReadCsv(text, delimiter, grid.JavaCSV(), !grid.LoadFirstRow(), maxRows);

    const int hidden = SavedHiddenColumns(grid);
    const int startCol = grid.SaveStartCol();
    // A footer shown in the grid's last row keeps that row.
    const bool footer = grid.FloatingFooter().IsFixedLastRow();
    int firstRow = insert ? grid.RowCount() : grid.SaveStartRow();
    if (insert && footer)
        firstRow = grid.RowCount() - 1;
    const qint64 rows = qint64(firstRow) + table.RowCount() + grid.FixedFooters();
    const qint64 cols = std::max<qint64>(grid.ColCount(), qint64(startCol) + table.MaxFieldCount() - hidden);
    if (rows < 0 || !FitsFileLimits(cols + hidden, rows))
        throw EExtGridError(CorruptFileMessage(name));

    // Everything is known: the grid changes from here on.
    LoadStart(grid, firstRow);
    QStringList kept;
    if (footer && grid.RowCount() > 0) {
        const int last = grid.RowCount() - 1;
        for (int c = 0; c < grid.AllColCount(); ++c)
            kept << (insert ? grid.Cells(c, last) : QString());
        if (insert)
            grid.ResetRowCells(last);
    }
    if (cols > grid.ColCount())
        grid.SetColCount(int(cols));
    grid.SetRowCount(int(rows));
    grid.Model().SetMaxRowCount(int(rows));
    // The real column of each field, looked up once.
    std::vector<int> columns(size_t(table.MaxFieldCount()));
    for (size_t j = 0; j < columns.size(); ++j)
        columns[j] = SavedColumn(grid, startCol + int(j));
    // The grid's own LoadCell without a hook stores the text as read: it
    // goes straight into the store.
    const bool inPlace = typeid(grid) == typeid(TExtStringGrid) && !grid.OnLoadCell;
    platform::TCellStore &store = grid.Model().Store();
    // The rows the fields go to are made together, as wide as the fields
    // reach, so that the loop below only fills them.
    if (inPlace && !columns.empty())
        store.ReserveRows(firstRow, table.RowCount(), *std::max_element(columns.begin(), columns.end()) + 1);
    TFileProgress progress = Progress(grid);
    TUiPump pump;
    for (int k = 0; k < table.RowCount(); ++k) {
        const int row = firstRow + k;
        for (int j = 0; j < table.FieldCount(k); ++j) {
            if (inPlace)
                store.SetText(columns[size_t(j)], row, table.SharedField(k, j, block));
            else
                StoreLoaded(grid, columns[size_t(j)], row, table.Field(k, j));
        }
        progress.Report(k + 1, table.RowCount());
        pump.Pump();
    }
    if (footer && grid.RowCount() > 0) {
        const int last = grid.RowCount() - 1;
        for (int c = 0; c < kept.size() && c < grid.AllColCount(); ++c)
            grid.Model().SetCellEx(c, last, kept[c]);
    }
    LoadDone(grid);
}

void LoadCsvFile(TExtStringGrid &grid, const QString &fileName, int maxRows, bool insert)
{
    QString text;
    {
        // The bytes go as soon as they are decoded: the cells need the room.
        const QByteArray bytes = platform::ReadFileBytes(fileName, kMaxGridFileBytes);
        if (bytes.isEmpty())
            return; // a file of size 0 changes nothing
        text = DecodeCsv(bytes, grid.OemConvert());
    }
    if (text.isEmpty())
        throw platform::Exception(QStringLiteral("File is empty"));
    LoadCsvText(grid, std::move(text), maxRows, insert, fileName);
}

} // namespace

void TExtStringGrid::SaveToCSV(const QString &fileName, bool unicode)
{
    if (OemConvert())
        platform::WriteFileAtomically(fileName, platform::EncodeTextFile(CsvText(*this), CsvEncoding(*this, unicode)));
    else
        platform::WriteFileAtomically(fileName, CsvUtf8(*this, unicode));
}

void TExtStringGrid::AppendToCSV(const QString &fileName, bool unicode)
{
    // A file that is not there fails here, before anything is written.
    const QString existing = DecodeCsv(platform::ReadFileBytes(fileName, kMaxGridFileBytes), OemConvert());
    const QString text = Appended(existing, CsvText(*this));
    platform::WriteFileAtomically(fileName, platform::EncodeTextFile(text, CsvEncoding(*this, unicode)));
}

void TExtStringGrid::LoadFromCSV(const QString &fileName, int maxRows) { LoadCsvFile(*this, fileName, maxRows, false); }

void TExtStringGrid::InsertFromCSV(const QString &fileName, int maxRows) { LoadCsvFile(*this, fileName, maxRows, true); }

void TExtStringGrid::LoadFromCSVStream(QIODevice *stream, int maxRows)
{
    QString text = DecodeCsv(ReadRest(stream), OemConvert());
    if (text.isEmpty())
        throw platform::Exception(QStringLiteral("File is empty"));
    LoadCsvText(*this, std::move(text), maxRows, false, QString());
}

// ---- aligned plain text

namespace {

QString AlignedText(TExtStringGrid &grid)
{
    const bool fixedSaved = grid.SaveFixedCells();
    const int firstCol = fixedSaved || grid.SaveFixedCols() ? 0 : grid.FixedCols();
    const int firstRow = fixedSaved || grid.SaveFixedRows() ? 0 : grid.FixedRows();
    const int lastCol = grid.ColCount() - 1 + SavedHiddenColumns(grid);
    const int cols = std::max(0, lastCol - firstCol + 1);
    std::vector<QString> texts;
    std::vector<TTextAlign> aligns;
    grid.ExportNotification(esExportStart, firstRow);
    try {
        for (int r = firstRow; r < grid.RowCount(); ++r) {
            grid.ExportNotification(esExportNextRow, r);
            for (int c = firstCol; c <= lastCol; ++c) {
                const int real = SavedColumn(grid, c);
                texts.push_back(SavedText(grid, real, r));
                platform::TAlignment h = platform::taLeftJustify;
                TVAlignment v = vtaTop;
                grid.CalcCellAlignment(real, r, h, v);
                aligns.push_back(h == platform::taRightJustify ? TTextAlign::Right
                                 : h == platform::taCenter     ? TTextAlign::Center
                                                               : TTextAlign::Left);
            }
        }
    } catch (...) {
        grid.ExportNotification(esExportDone, -1);
        throw;
    }
    grid.ExportNotification(esExportDone, -1);
    const QStringList lines = WriteAlignedText(cols, texts, aligns, grid.Multilinecells());
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}

void WriteAligned(TExtStringGrid &grid, const QString &fileName, bool unicode, bool append)
{
    TWaitCursor wait;
    QString existing;
    if (append && platform::FileExists(fileName))
        existing = platform::ReadTextFile(fileName, kMaxGridFileBytes);
    const QString text = Appended(existing, AlignedText(grid));
    platform::WriteFileAtomically(fileName, platform::EncodeTextFile(text, unicode ? platform::TTextWriteEncoding::Utf16LEMark
                                                                                   : platform::TTextWriteEncoding::System));
}

} // namespace

void TExtStringGrid::SaveToASCII(const QString &fileName, bool unicode) { WriteAligned(*this, fileName, unicode, false); }

void TExtStringGrid::AppendToASCII(const QString &fileName, bool unicode) { WriteAligned(*this, fileName, unicode, true); }

// ---- fixed width

void TExtStringGrid::SaveToFixed(const QString &fileName, TIntList &positions)
{
    const int startCol = SaveStartCol();
    const int endCol = SaveEndCol() + SavedHiddenColumns(*this);
    const int cols = std::max(0, endCol - startCol + 1);
    std::vector<std::vector<QString>> rows;
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        std::vector<QString> texts;
        for (int c = startCol; c <= endCol; ++c)
            texts.push_back(SavedText(*this, SavedColumn(*this, c), r));
        rows.push_back(std::move(texts));
    }
    // A column without a width takes its longest line and one blank.
    for (int i = positions.Count(); i < cols; ++i) {
        int longest = 0;
        for (const std::vector<QString> &texts : rows)
            longest = std::max(longest, LongestLineLength(texts[size_t(i)], true));
        positions.Add(longest + 1);
    }
    std::vector<int> widths;
    for (int i = 0; i < cols; ++i)
        widths.push_back(positions[i]);
    QString text;
    ExportNotification(esExportStart, SaveStartRow());
    for (size_t k = 0; k < rows.size(); ++k) {
        ExportNotification(esExportNextRow, SaveStartRow() + int(k));
        text += FixedWidthLine(rows[k], widths) + QLatin1String("\r\n");
    }
    ExportNotification(esExportDone, -1);
    try {
        platform::WriteFileAtomically(fileName, platform::EncodeTextFile(text, platform::TTextWriteEncoding::System));
    } catch (const platform::EInOutError &) {
        throw EExtGridError(QStringLiteral("Cannot Create file ") + fileName);
    }
}

void TExtStringGrid::LoadFromFixed(const QString &fileName, TIntList &positions, bool doTrim, int maxRows)
{
    QString text;
    try {
        text = platform::ReadTextFile(fileName, kMaxGridFileBytes);
    } catch (const platform::EInOutError &) {
        throw EExtGridError(QStringLiteral("File ") + fileName + QStringLiteral(" not found"));
    }
    std::vector<int> sorted;
    for (int i = 0; i < positions.Count(); ++i)
        sorted.push_back(positions[i]);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < positions.Count(); ++i)
        positions.SetInteger(i, sorted[size_t(i)]);
    if (sorted.size() < 2)
        return; // no column to read

    QStringList lines = platform::SplitTextLines(text);
    // -1 reads every line; any other value at least one and at most that many.
    if (maxRows != -1 && lines.size() > std::max(1, maxRows))
        lines = lines.mid(0, std::max(1, maxRows));
    const int startCol = SaveStartCol();
    const int startRow = SaveStartRow();
    const qint64 cols = std::max<qint64>(ColCount(), qint64(FixedCols()) + qint64(sorted.size()) - 1);
    const qint64 rows = std::max<qint64>(RowCount(), qint64(startRow) + lines.size());
    if (!FitsFileLimits(std::max<qint64>(cols, qint64(startCol) + qint64(sorted.size()) - 1), rows))
        throw EExtGridError(CorruptFileMessage(fileName));
    LoadStart(*this, startRow);
    if (cols > ColCount())
        SetColCount(int(cols));
    if (rows > RowCount())
        SetRowCount(int(rows));
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const std::vector<QString> fields = SplitFixedWidthLine(lines[k], sorted, doTrim);
        for (size_t j = 0; j < fields.size(); ++j)
            if (startCol + int(j) < ColCount())
                StoreLoaded(*this, RealColIndex(startCol + int(j)), startRow + int(k), fields[j]);
    }
    LoadDone(*this);
}

} // namespace grid
