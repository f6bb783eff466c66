#include "grid/data/GridTextCodec.h"

#include "grid/data/GridFileCommon.h"

#include "grid/core/ExtGridCells.h"
#include "grid/markup/TextUtils.h"

#include "platform/core/NumberParse.h"
#include "platform/core/TextBlock.h"
#include "platform/core/TextFile.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace grid {

namespace {

// The next line of Text from Pos: [start, end) and Pos moved past its break.
// With CrLfOnly only CR LF ends a line.
bool NextLine(QStringView text, qsizetype &pos, bool crLfOnly, qsizetype &start, qsizetype &end)
{
    const qsizetype n = text.size();
    if (pos >= n)
        return false;
    start = pos;
    if (crLfOnly) {
        qsizetype i = pos;
        for (;;) {
            i = text.indexOf(u'\r', i);
            if (i < 0 || i + 1 >= n) {
                end = n;
                pos = n;
                // A final CR with nothing after it ends the line too.
                if (i >= 0 && i + 1 == n)
                    end = i;
                return true;
            }
            if (text[i + 1] == u'\n') {
                end = i;
                pos = i + 2;
                return true;
            }
            ++i;
        }
    }
    qsizetype i = pos;
    while (i < n && text[i] != u'\r' && text[i] != u'\n')
        ++i;
    end = i;
    if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
        ++i;
    pos = i < n ? i + 1 : n;
    return true;
}

// Text before the first comma (empty when there is none) and the rest
// after it (the whole text when there is none).
void SplitField(QStringView line, QStringView &field, QStringView &rest)
{
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0) {
        field = QStringView();
        rest = line;
        return;
    }
    field = line.left(comma);
    rest = line.mid(comma + 1);
}

QString Restore(QStringView escaped, bool multiLine)
{
    return DecodeCellLineBreaks(escaped.toString(), multiLine);
}

// A cell's text from [From, From + Count) of the file's text.
struct TCopyCut {
    QStringView Text;
    QString operator()(qsizetype from, qsizetype count) const { return Text.mid(from, count).toString(); }
};

struct TSliceCut {
    platform::TTextBlock &Block;
    QString operator()(qsizetype from, qsizetype count) const
    {
        return count > 0 ? Block.Slice(from, count) : QString();
    }
};

} // namespace

// ---- writer

namespace {

// An integer's decimal digits appended without a string of their own.
void AppendNumber(QString &out, int value)
{
    char16_t digits[12];
    qsizetype at = 12;
    unsigned v = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[--at] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (value < 0)
        digits[--at] = u'-';
    out.append(reinterpret_cast<const QChar *>(digits + at), 12 - at);
}

} // namespace

void TGridTextWriter::Header(int cols, int rows)
{
    m_text += QString::number(cols);
    m_text += u',';
    m_text += QString::number(rows);
    m_text += QLatin1String("\r\n");
}

void TGridTextWriter::Width(int index, int width)
{
    m_text += QLatin1String("cw ");
    m_text += QString::number(index);
    m_text += u',';
    m_text += QString::number(width);
    m_text += QLatin1String("\r\n");
}

void TGridTextWriter::Cell(int col, int row, const QString &text)
{
    if (text.isEmpty())
        return;
    AppendNumber(m_text, col);
    m_text += u',';
    AppendNumber(m_text, row);
    m_text += u',';
    m_text += EncodeCellLineBreaks(text);
    m_text += QLatin1String("\r\n");
}

QByteArray TGridTextWriter::FileBytes(bool unicode) const
{
    return platform::EncodeTextFile(m_text, unicode ? platform::TTextWriteEncoding::Utf16LEMark
                                                    : platform::TTextWriteEncoding::System);
}

QByteArray TGridTextWriter::StreamBytes() const
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    return encoder.encode(m_text);
}

// ---- file

namespace {

// Where each cell of a load sits in its list: open addressing over the
// list's indexes (the address is read back from the entry), so a cell
// costs a few bytes beside its entry and a line for a cell already listed
// costs nothing.
class TCellPlaces {
public:
    explicit TCellPlaces(const std::vector<TGridTextCell> &cells) : m_cells(cells) {}

    // The index of the entry for (Col, Row), or -1 when it has none yet;
    // then Add must follow with the entry's index.
    qint64 Find(int col, int row)
    {
        if (m_slots.empty())
            return -1;
        const size_t mask = m_slots.size() - 1;
        for (size_t at = Home(col, row, mask);; at = (at + 1) & mask) {
            const quint32 held = m_slots[at];
            if (held == 0) {
                m_free = at;
                return -1;
            }
            const TGridTextCell &cell = m_cells[held - 1];
            if (cell.Col == col && cell.Row == row)
                return qint64(held) - 1;
        }
    }

    void Add(size_t index)
    {
        // At most half full: probes stay short.
        if (2 * (m_used + 1) > m_slots.size()) {
            Grow();
            Place(index);
        } else {
            m_slots[m_free] = quint32(index + 1);
        }
        ++m_used;
    }

private:
    static size_t Home(int col, int row, size_t mask)
    {
        const quint64 key = (quint64(quint32(col)) << 32) | quint32(row);
        return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    }
    void Place(size_t index)
    {
        const TGridTextCell &cell = m_cells[index];
        const size_t mask = m_slots.size() - 1;
        size_t at = Home(cell.Col, cell.Row, mask);
        while (m_slots[at] != 0)
            at = (at + 1) & mask;
        m_slots[at] = quint32(index + 1);
    }
    void Grow()
    {
        std::vector<quint32> old;
        old.swap(m_slots);
        m_slots.assign(std::max<size_t>(64, 2 * old.size()), 0);
        for (const quint32 held : old)
            if (held != 0)
                Place(held - 1);
    }

    const std::vector<TGridTextCell> &m_cells;
    std::vector<quint32> m_slots; // entry index + 1; 0 is free
    size_t m_used = 0;
    size_t m_free = 0; // the free slot the last Find ended at
};

// A cell line's text into the load: the last line for a cell gives its
// text, so endless lines for the same few cells hold no more than those
// cells. Past MaxCells distinct cells raises EExtGridError with TooMany.
void KeepCell(TGridTextLoad &load, TCellPlaces &places, int col, int row, QString text, qint64 maxCells,
              const QString &tooMany)
{
    const qint64 known = places.Find(col, row);
    if (known >= 0) {
        load.Cells[size_t(known)].Text = std::move(text);
        return;
    }
    if (qint64(load.Cells.size()) >= maxCells)
        throw EExtGridError(tooMany);
    load.Cells.push_back({col, row, std::move(text)});
    places.Add(load.Cells.size() - 1);
}

// Cut makes a cell's text from its place in Text; it is called once the
// line is read, and never for characters read after it.
template <class TCut>
TGridTextLoad FileLoad(QStringView text, int baseCol, int baseRow, int curCols, int curRows, int extraCols,
                       bool multiLine, const QString &fileName, qint64 maxCells, const TCut &cut)
{
    TGridTextLoad load;
    const bool crLfOnly = text.contains(QLatin1String("\r\n"));
    qsizetype pos = 0;
    qsizetype start = 0;
    qsizetype end = 0;
    qint64 cols = curCols;
    qint64 rows = curRows;
    if (NextLine(text, pos, crLfOnly, start, end) && end > start) {
        QStringView field;
        QStringView rest;
        const QStringView header = text.mid(start, end - start);
        const qsizetype comma = header.indexOf(u',');
        field = comma < 0 ? header : header.left(comma);
        rest = comma < 0 ? QStringView() : header.mid(comma + 1);
        cols = qint64(baseCol) + LenientInteger(field);
        rows = qint64(baseRow) + LenientInteger(rest);
        load.SetsCounts = true;
    }
    if (cols <= 0 || rows <= 0 || !FitsFileLimits(cols, rows))
        throw EExtGridError(CorruptFileMessage(fileName));
    load.ColCount = int(cols);
    load.RowCount = int(rows);

    const qint64 colLimit = cols + std::max(0, extraCols);
    TCellPlaces places(load.Cells);
    const QString tooMany =
        QStringLiteral("The file %1 gives more than %2 cells, more than the grid loads").arg(fileName).arg(maxCells);
    while (NextLine(text, pos, crLfOnly, start, end)) {
        const QStringView line = text.mid(start, end - start);
        if (line.startsWith(QLatin1String("cw"))) {
            QStringView field;
            QStringView rest;
            const QStringView body = line.size() > 3 ? line.mid(3) : QStringView();
            const qsizetype comma = body.indexOf(u',');
            field = comma < 0 ? body : body.left(comma);
            rest = comma < 0 ? QStringView() : body.mid(comma + 1, 255);
            const qint64 index = LenientInteger(field);
            const qint64 width = LenientInteger(rest);
            if (index >= 0 && index < cols && width >= 0 && width <= kMaxFileCellSize)
                load.Widths.push_back({int(index), int(width)});
            continue;
        }
        QStringView colField;
        QStringView rowField;
        QStringView rest;
        SplitField(line, colField, rest);
        SplitField(rest, rowField, rest);
        const qint64 c = LenientInteger(colField);
        const qint64 r = LenientInteger(rowField);
        if (c < 0 || c >= colLimit || r < 0 || r >= rows)
            continue;
        KeepCell(load, places, int(c), int(r),
                 DecodeCellLineBreaks(cut(rest.data() - text.data(), rest.size()), multiLine), maxCells, tooMany);
    }
    return load;
}

} // namespace

TGridTextLoad PrepareGridTextFileLoad(QStringView text, int baseCol, int baseRow, int curCols, int curRows,
                                      int extraCols, bool multiLine, const QString &fileName, qint64 maxCells)
{
    return FileLoad(text, baseCol, baseRow, curCols, curRows, extraCols, multiLine, fileName, maxCells,
                    TCopyCut{text});
}

TGridTextLoad PrepareGridTextFileLoad(platform::TTextBlock &text, int baseCol, int baseRow, int curCols, int curRows,
                                      int extraCols, bool multiLine, const QString &fileName, qint64 maxCells)
{
    // A slice overwrites the character after it: the line's end, which the
    // reader has passed by then.
    const QStringView chars(text.constData(), text.size());
    return FileLoad(chars, baseCol, baseRow, curCols, curRows, extraCols, multiLine, fileName, maxCells,
                    TSliceCut{text});
}

// ---- stream

TGridTextLoad PrepareGridTextStreamLoad(QByteArrayView bytes, int startCol, int startRow, int curCols, int curRows,
                                        bool multiLine, qsizetype &consumed, qint64 maxCells)
{
    consumed = 0;
    TGridTextLoad load;
    TCellPlaces places(load.Cells);
    const QString tooMany = QStringLiteral("The stream gives more than %1 cells, more than the grid loads").arg(maxCells);
    // Whole code units only; an odd last byte belongs to nothing.
    const QByteArrayView units = bytes.first(bytes.size() & ~qsizetype(1));
    QStringDecoder decoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(units);
    // Each unit stays one character: offsets in the text are units.
    const qsizetype n = text.size();
    qsizetype pos = 0;

    // One line: units up to a CR; the unit after the CR is taken unchecked.
    const auto nextLine = [&](qsizetype &start, qsizetype &end) {
        start = pos;
        qsizetype i = text.indexOf(u'\r', pos);
        if (i < 0) {
            end = n;
            pos = n;
        } else {
            end = i;
            pos = std::min(n, i + 2);
        }
    };
    const auto strict = [](QStringView field) { return platform::StrToInt(field.toString()); };

    qint64 cols = curCols;
    qint64 rows = curRows;
    qsizetype start = 0;
    qsizetype end = 0;
    if (pos < n) {
        // An empty first line sets nothing; the block goes on after it.
        nextLine(start, end);
        if (end > start) {
            const QStringView header = QStringView(text).mid(start, end - start);
            const qsizetype comma = header.indexOf(u',');
            cols = qint64(strict(comma < 0 ? QStringView() : header.left(comma))) + startCol;
            rows = qint64(strict(comma < 0 ? header : header.mid(comma + 1))) + startRow;
            if (!FitsFileLimits(cols, rows))
                throw EExtGridError(CorruptFileMessage(QString()));
            load.SetsCounts = true;
        }
    }
    load.ColCount = int(cols);
    load.RowCount = int(rows);
    consumed = pos * 2;

    while (pos < n) {
        nextLine(start, end);
        const QStringView line = QStringView(text).mid(start, end - start);
        if (line.startsWith(QLatin1String("cw"))) {
            const QStringView body = line.size() > 3 ? line.mid(3) : QStringView();
            const qsizetype comma = body.indexOf(u',');
            const int index = strict(comma < 0 ? QStringView() : body.left(comma));
            const int width = strict(comma < 0 ? body : body.mid(comma + 1));
            if (index >= 0 && index < cols && width >= 0 && width <= kMaxFileCellSize)
                load.Widths.push_back({index, width});
            consumed = pos * 2;
            continue;
        }
        const qsizetype first = line.indexOf(u',');
        const qsizetype second = first < 0 ? -1 : line.indexOf(u',', first + 1);
        int c = 0;
        int r = 0;
        if (first <= 0 || second < 0 || second == first + 1 ||
            !platform::TryStrToInt(line.left(first).toString(), c) ||
            !platform::TryStrToInt(line.mid(first + 1, second - first - 1).toString(), r))
            break; // a foreign line: the block ends before it
        consumed = pos * 2;
        const qint64 tc = qint64(c) + startCol;
        const qint64 tr = qint64(r) + startRow;
        if (tc < 0 || tc >= cols || tr < 0 || tr >= rows)
            continue;
        KeepCell(load, places, int(tc), int(tr), Restore(line.mid(second + 1), multiLine), maxCells, tooMany);
    }
    return load;
}

} // namespace grid
