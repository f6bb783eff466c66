/*
 * Builds word-processing zip packages that hold a text table, either as a new package or by
 * splicing the table and a title paragraph into an existing document part. TFragmentWriter writes
 * the "w:"-prefixed XML for runs, paragraphs and tables, and declares the namespace on a
 * fragment's root only when the target document binds it under another prefix. NewDocument writes
 * a whole document part and zips it with its content types and relationships. DocumentWithTable
 * scans the existing part for text offsets, renders the fragments to strings, inserts them into
 * the part's text and copies every zip entry into a new package. Both call CheckTable first, so a
 * bad table raises before anything is written.
 */
#include "grid/data/DocumentWriter.h"

#include <QXmlStreamWriter>

#include <algorithm>

namespace grid::office {

namespace {

const QString kWordNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
// The width the table takes (twentieths of a point): an A4 page less two
// centimetres on either side.
constexpr int kTableWidth = 9638;

// The fragments are written with the prefix "w"; where the document binds
// its namespace otherwise, each fragment declares it.
struct TFragmentWriter {
    QString Declaration; // the namespace to declare on a fragment's root, or empty

    // Only a fragment's outermost element calls this; nested elements inherit the declaration from
    // it.
    void Root(QXmlStreamWriter &w, const QString &name) const
    {
        w.writeStartElement(name);
        if (!Declaration.isEmpty())
            w.writeAttribute(QStringLiteral("xmlns:w"), Declaration);
    }

    // The runs of a text: line breaks as breaks, tabs as tabs, characters
    // a document cannot hold left out.
    static void Runs(QXmlStreamWriter &w, const QString &text)
    {
        // An empty text writes no run at all, so an empty paragraph has no w:r inside it.
        if (text.isEmpty())
            return;
        w.writeStartElement(QStringLiteral("w:r"));
        QString pending;
        // Plain characters gather in pending and are written as one w:t with xml:space="preserve",
        // so leading and trailing spaces survive; an empty pending writes nothing, so two breaks
        // in a row leave no empty w:t between them.
        const auto flush = [&] {
            if (pending.isEmpty())
                return;
            w.writeStartElement(QStringLiteral("w:t"));
            w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            w.writeCharacters(pending);
            w.writeEndElement();
            pending.clear();
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u'\r' || c == u'\n') {
                // A CR LF pair is one break, and a lone CR or LF is one break each: "a\r\nb" gives
                // a, br, b.
                if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                    ++i;
                flush();
                w.writeEmptyElement(QStringLiteral("w:br"));
            } else if (c == u'\t') {
                flush();
                w.writeEmptyElement(QStringLiteral("w:tab"));
            } else if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF
                       || (c.isHighSurrogate() && !(i + 1 < text.size() && text[i + 1].isLowSurrogate()))
                       || (c.isLowSurrogate() && !(i > 0 && text[i - 1].isHighSurrogate()))) {
                // Tab, CR and LF are handled above, so this drops the remaining control
                // characters, U+FFFE, U+FFFF and unpaired surrogate halves, none of which XML 1.0
                // can hold; a valid surrogate pair passes through as two QChars.
                continue;
            } else {
                pending += c;
            }
        }
        flush();
        w.writeEndElement();
    }

    // root is true when the paragraph is itself a fragment's root and may need the declaration; it
    // is false inside a body or a cell.
    void Paragraph(QXmlStreamWriter &w, const QString &text, TParagraphAlign align, bool root) const
    {
        if (root)
            Root(w, QStringLiteral("w:p"));
        else
            w.writeStartElement(QStringLiteral("w:p"));
        // Left writes no w:pPr; Center and Right each write a w:jc.
        if (align != TParagraphAlign::Left) {
            w.writeStartElement(QStringLiteral("w:pPr"));
            w.writeEmptyElement(QStringLiteral("w:jc"));
            w.writeAttribute(QStringLiteral("w:val"), align == TParagraphAlign::Right ? QStringLiteral("right") : QStringLiteral("center"));
            w.writeEndElement();
        }
        Runs(w, text);
        w.writeEndElement();
    }

    void Table(QXmlStreamWriter &w, const TDocumentTable &table) const
    {
        const TTextTable &cells = table.Cells;
        // Each column gets an equal share of kTableWidth; for example 4 columns get 9638 / 4 =
        // 2409 twentieths each. The outer max keeps the width at least 1 when there are more than
        // 9638 columns.
        const int width = std::max(1, kTableWidth / std::max(1, cells.Cols));
        Root(w, QStringLiteral("w:tbl"));
        w.writeStartElement(QStringLiteral("w:tblPr"));
        w.writeEmptyElement(QStringLiteral("w:tblW"));
        // The table width is left as auto; the widths come from the gridCol and tcW values below.
        w.writeAttribute(QStringLiteral("w:w"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("w:type"), QStringLiteral("auto"));
        w.writeStartElement(QStringLiteral("w:tblBorders"));
        // All six border sides, including the lines between rows and columns, get a single line of
        // size 4.
        for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
            w.writeEmptyElement(QStringLiteral("w:") + QString::fromLatin1(side));
            w.writeAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
            w.writeAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
            w.writeAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
        }
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("w:tblGrid"));
        for (int c = 0; c < cells.Cols; ++c) {
            w.writeEmptyElement(QStringLiteral("w:gridCol"));
            w.writeAttribute(QStringLiteral("w:w"), QString::number(width));
        }
        w.writeEndElement();
        for (int r = 0; r < cells.Rows; ++r) {
            w.writeStartElement(QStringLiteral("w:tr"));
            for (int c = 0; c < cells.Cols; ++c) {
                w.writeStartElement(QStringLiteral("w:tc"));
                w.writeStartElement(QStringLiteral("w:tcPr"));
                w.writeEmptyElement(QStringLiteral("w:tcW"));
                w.writeAttribute(QStringLiteral("w:w"), QString::number(width));
                w.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
                w.writeEndElement();
                // Align is read row by row, and the product is taken in size_t so it cannot
                // overflow int. For example, with Cols 3, cell (1, 2) reads index 5. Cells past
                // the end of Align are left-aligned.
                const size_t i = size_t(r) * size_t(cells.Cols) + size_t(c);
                Paragraph(w, cells.At(r, c), i < table.Align.size() ? table.Align[i] : TParagraphAlign::Left, false);
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
};

// Rows x Cols is computed in qint64, so two large counts cannot overflow int before they are
// compared with the number of texts.
void CheckTable(const TDocumentTable &table)
{
    const TTextTable &cells = table.Cells;
    if (cells.Rows < 1 || cells.Cols < 1)
        throw EOfficeFileError(QStringLiteral("A document table needs at least one row and one column"));
    if (qint64(cells.Rows) * cells.Cols != cells.Texts.size())
        throw EOfficeFileError(QStringLiteral("The table's texts do not match its size"));
}

// Renders a fragment to a string with no XML declaration, ready to be inserted into existing part
// text.
QString Fragment(const std::function<void(QXmlStreamWriter &)> &body)
{
    QString out;
    QXmlStreamWriter w(&out);
    body(w);
    return out;
}

} // namespace

// The page is 11906 x 16838 twentieths with 1134 margins, so 11906 − 2 × 1134 = 9638, which is
// kTableWidth. sectPr is written as the body's last child, after the table, the title and an empty
// paragraph.
QByteArray NewDocument(const TDocumentTable &table)
{
    CheckTable(table);
    const TFragmentWriter fragments;
    QByteArray document = XmlPart([&](QXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("w:document"));
        w.writeAttribute(QStringLiteral("xmlns:w"), kWordNs);
        w.writeStartElement(QStringLiteral("w:body"));
        fragments.Table(w, table);
        fragments.Paragraph(w, table.Title, TParagraphAlign::Left, false);
        fragments.Paragraph(w, QString(), TParagraphAlign::Left, false);
        w.writeStartElement(QStringLiteral("w:sectPr"));
        w.writeEmptyElement(QStringLiteral("w:pgSz"));
        w.writeAttribute(QStringLiteral("w:w"), QStringLiteral("11906"));
        w.writeAttribute(QStringLiteral("w:h"), QStringLiteral("16838"));
        w.writeEmptyElement(QStringLiteral("w:pgMar"));
        for (const auto &[name, value] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"w:top", "1134"}, {"w:right", "1134"}, {"w:bottom", "1134"}, {"w:left", "1134"},
                 {"w:header", "708"}, {"w:footer", "708"}, {"w:gutter", "0"}})
            w.writeAttribute(QString::fromLatin1(name), QString::fromLatin1(value));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
    });
    // The package holds three entries: the content types naming the main part, the package
    // relationships pointing to it, and the part itself.
    platform::TZipWriter zip;
    zip.Add(QStringLiteral("[Content_Types].xml"),
            ContentTypesPart({{QStringLiteral("/word/document.xml"),
                               QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml")}}));
    zip.Add(QStringLiteral("_rels/.rels"), PackageRelationshipsPart(QStringLiteral("word/document.xml")));
    zip.Add(QStringLiteral("word/document.xml"), document);
    return zip.Finish();
}

QByteArray DocumentWithTable(const QByteArray &package, const TDocumentTable &table, const QString &bookmark)
{
    CheckTable(table);
    platform::TZipReader zip(package, PackageLimits());
    const TPackageMain main = PackageMain(zip);
    if (main.Kind != TPackageKind::Document)
        throw EOfficeFileError(QStringLiteral("The package is %1, not a word-processing document").arg(PackageKindText(main)));
    // Every offset collected below is an index into document.Text.
    TPartText document = DecodePart(main.Part, zip.Read(main.Part));
    const QString &text = document.Text;

    // bodyOpenEnd is the offset just after the body's start tag, where the title paragraph goes.
    qint64 bodyOpenEnd = -1;
    qint64 endAt = -1;   // where the table goes without a bookmark
    qint64 tableAt = -1; // where it goes at the bookmark
    QString splitClose;  // a paragraph split at the bookmark: closed before
    QString splitOpen;   // the table and opened again after it
    TFragmentWriter fragments;
    {
        TPartReader r(main.Part, text);
        qint64 blockStart = -1; // the current child of the body
        QString blockName;
        QString blockQName;
        QString pPr;
        bool contentBefore = false;
        qint64 lastSectPr = -1; // a sectPr that is the body's last child
        // An empty bookmark never matches, so the table then goes to the end of the body.
        const auto isBookmark = [&] {
            return !bookmark.isEmpty() && r.Name() == u"bookmarkStart"
                   && r.AnyAttribute(u"name").compare(bookmark, Qt::CaseInsensitive) == 0;
        };
        while (r.Next()) {
            const int depth = r.Depth();
            if (depth == 2 && r.Name() == u"body") {
                if (r.IsStart()) {
                    bodyOpenEnd = r.Offset();
                    // The fragments say "w:"; a document that binds another
                    // prefix gets the namespace declared on each.
                    if (r.Prefix() != u"w")
                        fragments.Declaration = r.NamespaceUri().toString();
                } else {
                    // A self-closing body has no room for insertions, so it fails instead of being
                    // edited.
                    if (text.mid(r.Offset() - 2, 2) == u"/>")
                        r.Fail(QStringLiteral("has an empty body"));
                    // The table goes before a sectPr that is the body's last child, or else before
                    // the "</" of the body's end tag. For a body ending in "</w:p></w:body>", the
                    // backward search finds the start of "</w:body>".
                    endAt = lastSectPr >= 0 ? lastSectPr : text.lastIndexOf(QStringLiteral("</"), r.Offset() - 1);
                }
                continue;
            }
            if (depth < 3 || !r.IsStart())
                continue;
            if (depth == 3) {
                blockStart = r.TagStart();
                blockName = r.Name().toString();
                blockQName = r.QualifiedName().toString();
                pPr.clear();
                contentBefore = false;
                // Any later child resets lastSectPr, so only a sectPr that is the last child
                // survives to the end tag.
                lastSectPr = blockName == u"sectPr" ? blockStart : -1;
                // The first matching bookmark wins, and once tableAt is set, no later bookmark can
                // move it.
                if (tableAt < 0 && isBookmark())
                    tableAt = blockStart;
                continue;
            }
            // Once a place is found, only the depth-3 tracking above still runs, because endAt
            // still needs lastSectPr.
            if (tableAt >= 0)
                continue;
            if (depth == 4 && blockName == u"p") {
                if (r.Name() == u"pPr") {
                    const qint64 start = r.TagStart();
                    r.SkipElement();
                    // The pPr is copied verbatim, so the half reopened after the table keeps the
                    // paragraph's properties.
                    pPr = text.mid(start, r.Offset() - start);
                } else if (isBookmark()) {
                    // If only bookmarks and proofErr come before the bookmark, there is nothing to
                    // split, and the table goes before the whole paragraph.
                    if (!contentBefore) {
                        tableAt = blockStart;
                    } else {
                        // The text before the bookmark stays before the table.
                        tableAt = r.TagStart();
                        // For example, "<w:p><w:pPr/><w:r>ab</w:r><w:bookmarkStart…" becomes
                        // "<w:p><w:pPr/><w:r>ab</w:r></w:p>" followed by the table, then
                        // "<w:p><w:pPr/><w:bookmarkStart…".
                        splitClose = QStringLiteral("</") + blockQName + u'>';
                        splitOpen = u'<' + blockQName + u'>' + pPr;
                    }
                } else if (r.Name() != u"bookmarkStart" && r.Name() != u"bookmarkEnd" && r.Name() != u"proofErr") {
                    contentBefore = true;
                }
                continue;
            }
            // This covers a bookmark deeper than depth 4, or at depth 4 inside a block that is not
            // a paragraph, such as a table.
            if (isBookmark())
                tableAt = blockStart; // deeper: before the block that holds it
        }
    }
    // Both offsets are needed for the insertions; a part whose scan found no body start or no body
    // end raises here.
    if (bodyOpenEnd < 0 || endAt < 0)
        throw EOfficeFileError(QStringLiteral("The document part %1 has no body").arg(main.Part));

    const QString titleXml = Fragment([&](QXmlStreamWriter &w) { fragments.Paragraph(w, table.Title, TParagraphAlign::Left, true); });
    const QString tableXml = Fragment([&](QXmlStreamWriter &w) { fragments.Table(w, table); });
    QString atBookmark;
    qint64 tablePosition = tableAt;
    if (tableAt >= 0) {
        atBookmark = splitClose + tableXml + splitOpen;
    } else {
        // Without a bookmark, the table follows the last block and is itself followed by an empty
        // paragraph.
        tablePosition = endAt;
        atBookmark = tableXml + Fragment([&](QXmlStreamWriter &w) { fragments.Paragraph(w, QString(), TParagraphAlign::Left, true); });
    }
    // The later position first, so the earlier one stays valid.
    QString edited = text;
    edited.insert(tablePosition, atBookmark);
    edited.insert(bodyOpenEnd, titleXml);
    document.Text = edited;

    platform::TZipWriter out;
    // Entries keep their order, names and modified times. Only the main part, matched regardless
    // of letter case, gets the edited text; every other entry is read and added again.
    for (int i = 0; i < zip.Entries().size(); ++i) {
        const platform::TZipEntry &entry = zip.Entries()[i];
        if (entry.Name.compare(main.Part, Qt::CaseInsensitive) == 0)
            out.Add(entry.Name, EncodePart(document), entry.ModifiedTime);
        else
            out.Add(entry.Name, zip.Read(i), entry.ModifiedTime);
    }
    return out.Finish();
}

} // namespace grid::office
