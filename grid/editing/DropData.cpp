/*
 * Reads the formats dropped on the grid from a QMimeData, and builds the QMimeData that a drag
 * from the grid offers. Each reader method goes back to the data object on every call. UriEntries
 * parses the URI list afresh each time, and its entries split into local files (Files, HasFile)
 * and other entries (URL, HasURL). Texts pass through UpToZero. MakeDragData writes the same
 * formats the reader takes, so a drag from one grid reads back in another.
 */
#include "grid/editing/DropData.h"

#include "platform/controls/MimeFormats.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QtEndian>

#include <algorithm>

namespace grid {

namespace {

// The second plain-text format that HasText accepts; Text reads it only when the plain format is
// absent.
const QString PlainTextUtf8 = QStringLiteral("text/plain;charset=utf-8");

// Some programs end their text with a zero; the text ends there or at the
// data's end, whichever comes first.
QString UpToZero(QString text)
{
    // Example: "abc", a zero, then "junk" keeps "abc"; a text without a zero stays whole.
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

// One entry of a URI list: comment lines and blank lines are no entries.
struct TUriEntry {
    QString Line;
    QUrl Url;
};

QList<TUriEntry> UriEntries(const QMimeData *data)
{
    QList<TUriEntry> entries;
    if (!data || !data->hasFormat(platform::MimeUriList))
        return entries;
    const QByteArray bytes = data->data(platform::MimeUriList);
    // Splitting on '\n' leaves a '\r' at the end of CRLF lines, and trimmed removes it. Blank
    // lines and '#' lines are skipped, so a list of only comments yields no entries.
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = UpToZero(QString::fromUtf8(raw)).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A line that fails strict parsing still becomes an entry, with an invalid Url. HasURL
        // counts it as a non-file entry, while URL skips it.
        entries.append({line, QUrl(line, QUrl::StrictMode)});
    }
    return entries;
}

// A file entry is a valid file: URL that yields a non-empty local path.
bool IsFileEntry(const TUriEntry &e) { return e.Url.isValid() && e.Url.isLocalFile() && !e.Url.toLocalFile().isEmpty(); }

} // namespace

Qt::DropAction ChooseDropEffect(Qt::KeyboardModifiers shift, Qt::DropActions allowed)
{
    // Ctrl wins over everything. Without Ctrl, allowed Copy and Move gives Move, and allowed Copy
    // alone gives Copy.
    if (shift.testFlag(Qt::ControlModifier))
        return Qt::CopyAction;
    if (allowed.testFlag(Qt::MoveAction))
        return Qt::MoveAction;
    return Qt::CopyAction;
}

TDroppedFileKind DroppedFileKind(const QString &fileName)
{
    // The suffix is the text after the last dot, lowered: "Book.XLSX" gives "xlsx" and so
    // Workbook, while a name without a dot gives an empty suffix and None.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"csv")
        return TDroppedFileKind::Csv;
    if (suffix == u"xls" || suffix == u"xlsx")
        return TDroppedFileKind::Workbook;
    return TDroppedFileKind::None;
}

TDropReader::TDropReader(const QMimeData *data) : m_data(data) {}

bool TDropReader::HasText() const
{
    return m_data && (m_data->hasFormat(platform::MimePlainText) || m_data->hasFormat(PlainTextUtf8));
}

bool TDropReader::HasRTF() const { return m_data && m_data->hasFormat(platform::MimeRichText); }

bool TDropReader::HasCol() const
{
    // A column block of any length other than 4 is no column, so Col never reads past the bytes
    // present.
    return m_data && m_data->hasFormat(platform::MimeGridColumn) && m_data->data(platform::MimeGridColumn).size() == 4;
}

bool TDropReader::HasURL() const
{
    // A list that names no file is a URL drop, even when it holds no
    // readable URL (the drop then takes the data's text).
    if (!m_data || !m_data->hasFormat(platform::MimeUriList))
        return false;
    const QList<TUriEntry> entries = UriEntries(m_data);
    // Example: a list with one file: entry and one web address is both a file drop and a URL drop.
    return entries.isEmpty() || std::any_of(entries.begin(), entries.end(), [](const TUriEntry &e) { return !IsFileEntry(e); });
}

bool TDropReader::HasFile() const
{
    const QList<TUriEntry> entries = UriEntries(m_data);
    // UriEntries returns an empty list for null data, so a reader over null data reports no file.
    return std::any_of(entries.begin(), entries.end(), IsFileEntry);
}

bool TDropReader::HasGridCells() const
{
    if (!m_data || !m_data->hasFormat(platform::MimeGridCells))
        return false;
    const qsizetype size = m_data->data(platform::MimeGridCells).size();
    // An empty block, or one over 256 MiB, is refused, and GridCells then returns no bytes.
    return size > 0 && size <= kMaxDroppedBlock;
}

TDropFormats TDropReader::Formats() const
{
    // Each Has test is independent, so several bits may be set at once.
    TDropFormats f = 0;
    if (HasText())
        f |= dfText;
    if (HasFile())
        f |= dfFile;
    if (HasRTF())
        f |= dfRTF;
    if (HasCol())
        f |= dfCol;
    if (HasURL())
        f |= dfURL;
    if (HasGridCells())
        f |= dfGridCells;
    return f;
}

QString TDropReader::Text() const
{
    if (!m_data)
        return {};
    if (m_data->hasFormat(platform::MimePlainText))
        return UpToZero(QString::fromUtf8(m_data->data(platform::MimePlainText)));
    if (m_data->hasFormat(PlainTextUtf8))
        return UpToZero(QString::fromUtf8(m_data->data(PlainTextUtf8)));
    return {};
}

QString TDropReader::RTF() const
{
    if (!HasRTF())
        return {};
    // Rich text is 7-bit with escapes; any 8-bit byte is taken as Latin-1.
    return UpToZero(QString::fromLatin1(m_data->data(platform::MimeRichText)));
}

int TDropReader::Col() const
{
    if (!HasCol())
        return -1;
    const QByteArray bytes = m_data->data(platform::MimeGridColumn);
    // Reads the 4 bytes that HasCol guaranteed as a little-endian signed 32-bit number, so the
    // bytes 1, 0, 0, 0 give column 1.
    return qFromLittleEndian<qint32>(bytes.constData());
}

QString TDropReader::URL() const
{
    // The first valid non-file entry wins and invalid entries are passed over. A list of only
    // unparsable lines therefore gives an empty URL, even though HasURL is true.
    for (const TUriEntry &e : UriEntries(m_data))
        if (!IsFileEntry(e) && e.Url.isValid())
            return e.Url.toString();
    return {};
}

QStringList TDropReader::Files() const
{
    QStringList files;
    // Only file entries are taken, in list order, each turned into its local path.
    for (const TUriEntry &e : UriEntries(m_data))
        if (IsFileEntry(e))
            files.append(e.Url.toLocalFile());
    return files;
}

QByteArray TDropReader::GridCells() const
{
    if (!HasGridCells())
        return {};
    return m_data->data(platform::MimeGridCells);
}

std::unique_ptr<QMimeData> MakeDragData(const TDragContent &content)
{
    auto data = std::make_unique<QMimeData>();
    // Rich text is set only beside non-empty plain text, so a content with RichText but an empty
    // Text carries neither.
    if (!content.Text.isEmpty()) {
        data->setData(platform::MimePlainText, content.Text.toUtf8());
        if (RTFDropEnabled())
            data->setData(platform::MimeRichText, content.RichText.toLatin1());
    }
    // -1 means no column. Any other value, negative ones included, is written as the 4
    // little-endian bytes that HasCol demands.
    if (content.Column != -1) {
        QByteArray bytes(4, '\0');
        qToLittleEndian<qint32>(content.Column, bytes.data());
        data->setData(platform::MimeGridColumn, bytes);
    }
    if (!content.Cells.isEmpty())
        data->setData(platform::MimeGridCells, content.Cells);
    return data;
}

} // namespace grid
