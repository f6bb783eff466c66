/*
 * Turns text tables into worksheet XML and either builds a new one-sheet workbook package or puts
 * a sheet into an existing workbook package. SheetXml writes each non-empty cell as a plain number
 * when PlainNumber accepts its text, else as an inline string; NewWorkbook wraps it with the
 * smallest set of parts a workbook needs. WorkbookWithSheet replaces the worksheet of the same
 * name or appends a new one, editing the workbook, relationships and content types parts as
 * decoded text through TSplice edits, so untouched text keeps its bytes. The output package copies
 * every entry in its original order, swapping changed parts, skipping removed ones and adding new
 * parts at the end.
 */
#include "grid/data/WorkbookWriter.h"

#include "grid/data/CellAddress.h"

#include "platform/core/FormatSettings.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamWriter>

#include <algorithm>

namespace grid::office {

namespace {

const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPackageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kWorksheetType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");

// Text with leading or trailing white space, a line feed or a tab gets xml:space="preserve" so
// those characters survive; " a" and "a\tb" qualify, and empty text never does.
bool NeedsPreserve(const QString &text)
{
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace() || text.contains(u'\n') || text.contains(u'\t'));
}

// The size limits are checked before the shape; a negative count passes the first test and is
// caught by the second.
void CheckTable(const TTextTable &table)
{
    if (table.Rows > kSheetMaxRows || table.Cols > kSheetMaxColumns)
        throw EOfficeFileError(QStringLiteral("%1 rows and %2 columns do not fit a sheet (at most %3 rows and %4 columns)")
                                   .arg(table.Rows)
                                   .arg(table.Cols)
                                   .arg(kSheetMaxRows)
                                   .arg(kSheetMaxColumns));
    // The product is taken in 64 bits so that two int counts cannot wrap before being compared
    // with the number of texts.
    if (table.Rows < 0 || table.Cols < 0 || qint64(table.Rows) * table.Cols != table.Texts.size())
        throw EOfficeFileError(QStringLiteral("The table's texts do not match its size"));
}

// Raises through CheckTable before anything is written, and never raises afterwards.
QByteArray SheetXml(const TTextTable &table)
{
    CheckTable(table);
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("worksheet"));
    w.writeDefaultNamespace(kMainNs);
    w.writeEmptyElement(QStringLiteral("dimension"));
    // The dimension spans the whole table from the first cell, even when its last rows or columns
    // are empty; a table with no rows or no columns gets "A1".
    w.writeAttribute(QStringLiteral("ref"), table.Rows > 0 && table.Cols > 0
                                                ? RangeReference(1, 1, table.Cols, table.Rows)
                                                : QStringLiteral("A1"));
    w.writeStartElement(QStringLiteral("sheetData"));
    // Column letters are worked out once per column rather than once per cell.
    QList<QString> letters;
    letters.reserve(table.Cols);
    for (int c = 0; c < table.Cols; ++c)
        letters.append(ColumnLetters(c + 1));
    // A row element is opened only at its first non-empty cell, so rows whose texts are all empty
    // are not written at all, and empty cells are never written.
    for (int r = 0; r < table.Rows; ++r) {
        bool rowOpen = false;
        for (int c = 0; c < table.Cols; ++c) {
            const QString &text = table.At(r, c);
            if (text.isEmpty())
                continue;
            if (!rowOpen) {
                w.writeStartElement(QStringLiteral("row"));
                w.writeAttribute(QStringLiteral("r"), QString::number(r + 1));
                rowOpen = true;
            }
            w.writeStartElement(QStringLiteral("c"));
            w.writeAttribute(QStringLiteral("r"), letters[c] + QString::number(r + 1));
            const QString number = PlainNumber(text);
            // A number cell carries no t attribute, so it is read as a number; any other text
            // becomes an inline string rather than a shared-string entry, which leaves no string
            // table to write.
            if (!number.isEmpty()) {
                w.writeTextElement(QStringLiteral("v"), number);
            } else {
                w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                w.writeStartElement(QStringLiteral("is"));
                w.writeStartElement(QStringLiteral("t"));
                if (NeedsPreserve(text))
                    w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                w.writeCharacters(EscapeOfficeText(text));
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        if (rowOpen)
            w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

void Relationship(QXmlStreamWriter &w, const QString &id, const QString &type, const QString &target)
{
    w.writeEmptyElement(QStringLiteral("Relationship"));
    w.writeAttribute(QStringLiteral("Id"), id);
    w.writeAttribute(QStringLiteral("Type"), type);
    w.writeAttribute(QStringLiteral("Target"), target);
}

// Each list holds one entry except fills, which holds the two patterns "none" and "gray125"; that
// is why fills is written by hand instead of through the list helper, which always writes
// count="1".
QByteArray MinimalStyles()
{
    return XmlPart([](QXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("styleSheet"));
        w.writeDefaultNamespace(kMainNs);
        const auto list = [&](const QString &name, const std::function<void()> &item) {
            w.writeStartElement(name);
            w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
            item();
            w.writeEndElement();
        };
        list(QStringLiteral("fonts"), [&] {
            w.writeStartElement(QStringLiteral("font"));
            w.writeEmptyElement(QStringLiteral("sz"));
            w.writeAttribute(QStringLiteral("val"), QStringLiteral("11"));
            w.writeEmptyElement(QStringLiteral("name"));
            w.writeAttribute(QStringLiteral("val"), QStringLiteral("Calibri"));
            w.writeEndElement();
        });
        w.writeStartElement(QStringLiteral("fills"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
        for (const char *pattern : {"none", "gray125"}) {
            w.writeStartElement(QStringLiteral("fill"));
            w.writeEmptyElement(QStringLiteral("patternFill"));
            w.writeAttribute(QStringLiteral("patternType"), QString::fromLatin1(pattern));
            w.writeEndElement();
        }
        w.writeEndElement();
        list(QStringLiteral("borders"), [&] {
            w.writeStartElement(QStringLiteral("border"));
            for (const char *side : {"left", "right", "top", "bottom", "diagonal"})
                w.writeEmptyElement(QString::fromLatin1(side));
            w.writeEndElement();
        });
        // The entry in cellXfs points at entry 0 of cellStyleXfs through xfId; the entry in
        // cellStyleXfs has no xfId.
        const auto xf = [&](bool withStyle) {
            w.writeEmptyElement(QStringLiteral("xf"));
            w.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("fontId"), QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("fillId"), QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("borderId"), QStringLiteral("0"));
            if (withStyle)
                w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        };
        list(QStringLiteral("cellStyleXfs"), [&] { xf(false); });
        list(QStringLiteral("cellXfs"), [&] { xf(true); });
        list(QStringLiteral("cellStyles"), [&] {
            w.writeEmptyElement(QStringLiteral("cellStyle"));
            w.writeAttribute(QStringLiteral("name"), QStringLiteral("Normal"));
            w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("builtinId"), QStringLiteral("0"));
        });
        w.writeEndElement();
    });
}

// ---- editing parts by hand: what is not touched keeps its bytes

struct TSplice {
    qint64 At = 0;
    qint64 Remove = 0;
    QString Insert;
};

QString Applied(QString text, QList<TSplice> splices)
{
    // Applying the edits from the highest offset down leaves every lower offset where it was; for
    // example, a removal at 40 followed by an insertion at 10 still finds both places.
    std::sort(splices.begin(), splices.end(), [](const TSplice &a, const TSplice &b) { return a.At > b.At; });
    for (const TSplice &s : std::as_const(splices))
        text.replace(s.At, s.Remove, s.Insert);
    return text;
}

// Inserts a fragment as the last child of the element whose start tag
// the reader has just passed and whose end it now stands on.
TSplice AppendChild(const QString &text, TPartReader &r, const QString &fragment)
{
    // For "<sheets/>" this turns the tag into "<sheets>fragment</sheets>", keeping the element's
    // prefix; otherwise the fragment goes just before the last "</" before the reader's offset,
    // that is before the end tag.
    const qint64 end = r.Offset();
    if (text.mid(end - 2, 2) == u"/>") {
        // An empty element written as one tag: open it.
        return TSplice{end - 2, 2, u'>' + fragment + QStringLiteral("</") + r.QualifiedName().toString() + u'>'};
    }
    return TSplice{text.lastIndexOf(QStringLiteral("</"), end - 1), 0, fragment};
}

// Prefix "x" and name "sheet" give "x:sheet"; with no prefix the name stands alone, so new
// elements follow the prefix the part already uses.
QString Qualified(QStringView prefix, const QString &name)
{
    return prefix.isEmpty() ? name : prefix.toString() + u':' + name;
}

// "rId7" gives 7 and "RID12" gives 12 (the prefix is matched without regard to case); "rIdx",
// "rId7a" and ids with another prefix give 0.
int NumberAfter(const QString &text, const QString &prefix)
{
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int n = text.mid(prefix.size()).toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// Accepts an optional minus, at least one digit and, optionally, the regional decimal separator
// followed by at least one digit, and returns the number with '.' as separator, or an empty
// string. With ',' as separator, "-12,50" gives "-12.5" and "5,00" gives "5"; "12,", "+1", "1e3",
// "1 000" and "" give nothing.
QString PlainNumber(const QString &text)
{
    const QChar decimal = platform::FormatSettings().DecimalSeparator;
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative)
        i = 1;
    const qsizetype wholeStart = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    const QString whole = text.mid(wholeStart, i - wholeStart);
    QString fraction;
    if (i < text.size() && text[i] == decimal) {
        const qsizetype start = ++i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        fraction = text.mid(start, i - start);
        if (fraction.isEmpty())
            return {};
    }
    // The whole part must reach the end of the text, so a separator other than the regional one
    // also rejects the text.
    if (i != text.size() || whole.isEmpty())
        return {};
    if (whole.size() > 1 && whole.startsWith(u'0'))
        return {}; // leading zeros: an identifier, not a number
    // A minus before nothing but zeros would be lost.
    QString digits = whole + fraction;
    // "-0" and "-0,00" are rejected: written as numbers they would read back as 0 without the
    // sign.
    if (negative && digits.count(u'0') == digits.size())
        return {};
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    digits = whole + fraction;
    // The count ignores leading zeros: "0,050" keeps the fraction "05", digits "5", and gives
    // "0.05".
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    // More than 15 significant digits is refused, since a double keeps no more and the cell would
    // read back altered; such text is written as a string instead.
    if (digits.size() > 15 || whole.size() > 15)
        return {};
    return (negative ? QStringLiteral("-") : QString()) + whole + (fraction.isEmpty() ? QString() : u'.' + fraction);
}

// An empty result means the name is acceptable. The length is counted in UTF-16 units, so a
// character outside the Basic Multilingual Plane counts as two.
QString SheetNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("A sheet name cannot be empty");
    if (name.size() > 31)
        return QStringLiteral("The sheet name \"%1\" is longer than 31 characters").arg(name);
    for (QChar c : name)
        if (QStringView(u":\\/?*[]").contains(c))
            return QStringLiteral("The sheet name \"%1\" holds the character %2, which sheet names cannot hold").arg(name, c);
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return QStringLiteral("The sheet name \"%1\" starts or ends with an apostrophe").arg(name);
    return {};
}

// The name and the table are checked before any part is written, so a bad input raises and yields
// no package. The new package's only sheet is rId1 with sheetId 1, and it is the active tab.
QByteArray NewWorkbook(const QString &sheetName, const TTextTable &table)
{
    const QString problem = SheetNameProblem(sheetName);
    if (!problem.isEmpty())
        throw EOfficeFileError(problem);
    const QByteArray sheet = SheetXml(table);
    platform::TZipWriter zip;
    zip.Add(QStringLiteral("[Content_Types].xml"),
            ContentTypesPart({{QStringLiteral("/xl/workbook.xml"),
                               QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml")},
                              {QStringLiteral("/xl/worksheets/sheet1.xml"), kWorksheetType},
                              {QStringLiteral("/xl/styles.xml"),
                               QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml")}}));
    zip.Add(QStringLiteral("_rels/.rels"), PackageRelationshipsPart(QStringLiteral("xl/workbook.xml")));
    zip.Add(QStringLiteral("xl/workbook.xml"), XmlPart([&](QXmlStreamWriter &w) {
                w.writeStartElement(QStringLiteral("workbook"));
                w.writeDefaultNamespace(kMainNs);
                w.writeNamespace(kRelNs, QStringLiteral("r"));
                w.writeStartElement(QStringLiteral("bookViews"));
                w.writeEmptyElement(QStringLiteral("workbookView"));
                w.writeAttribute(QStringLiteral("activeTab"), QStringLiteral("0"));
                w.writeEndElement();
                w.writeStartElement(QStringLiteral("sheets"));
                w.writeEmptyElement(QStringLiteral("sheet"));
                w.writeAttribute(QStringLiteral("name"), sheetName);
                w.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
                w.writeAttribute(kRelNs, QStringLiteral("id"), QStringLiteral("rId1"));
                w.writeEndElement();
                w.writeEndElement();
            }));
    zip.Add(QStringLiteral("xl/_rels/workbook.xml.rels"), XmlPart([](QXmlStreamWriter &w) {
                w.writeStartElement(QStringLiteral("Relationships"));
                w.writeDefaultNamespace(kPackageRelNs);
                // Targets are relative to the workbook part's folder, so "worksheets/sheet1.xml"
                // names xl/worksheets/sheet1.xml.
                Relationship(w, QStringLiteral("rId1"), RelationshipType(QStringLiteral("worksheet")), QStringLiteral("worksheets/sheet1.xml"));
                Relationship(w, QStringLiteral("rId2"), RelationshipType(QStringLiteral("styles")), QStringLiteral("styles.xml"));
                w.writeEndElement();
            }));
    zip.Add(QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
    zip.Add(QStringLiteral("xl/styles.xml"), MinimalStyles());
    return zip.Finish();
}

QByteArray WorkbookWithSheet(const QByteArray &package, const QString &sheetName, const TTextTable &table)
{
    // As in NewWorkbook, the name and table are checked before the package is opened.
    const QString problem = SheetNameProblem(sheetName);
    if (!problem.isEmpty())
        throw EOfficeFileError(problem);
    const QByteArray sheetBytes = SheetXml(table);

    platform::TZipReader zip(package, PackageLimits());
    const TPackageMain main = PackageMain(zip);
    if (main.Kind != TPackageKind::Workbook)
        throw EOfficeFileError(QStringLiteral("The package is %1, not a workbook").arg(PackageKindText(main)));
    const QString workbookPart = main.Part;
    const QString relsPart = RelationshipsPartName(workbookPart);
    const QList<TRelationship> rels = ReadRelationships(zip, workbookPart);
    const QString typesPart = QStringLiteral("[Content_Types].xml");
    // Both parts are edited below, so either one missing raises, naming the missing part.
    if (!zip.Contains(relsPart) || !zip.Contains(typesPart))
        throw EOfficeFileError(QStringLiteral("The workbook lacks %1").arg(zip.Contains(relsPart) ? typesPart : relsPart));

    // The workbook part: its sheets, the last one of the name, the highest
    // sheet id, where a new sheet goes.
    TPartText workbook = DecodePart(workbookPart, zip.Read(workbookPart));
    // replaceId is the relationship id of the last sheet named exactly sheetName; sameButCase is a
    // name equal to it except for letter case; newSheetAt.At stays -1 until the end tag of the
    // sheets list is seen.
    QString replaceId;
    QString sameButCase;
    QString relNamespace;
    int maxSheetId = 0;
    TSplice newSheetAt{-1, 0, {}};
    QString sheetElement;
    {
        TPartReader r(workbookPart, workbook.Text);
        while (r.Next()) {
            // The sheet element name takes the list's prefix, and the insertion point is recorded
            // at the list's end tag, with its text filled in only when a sheet is added.
            if (r.Depth() == 2 && r.IsEnd() && r.Name() == u"sheets") {
                sheetElement = Qualified(r.Prefix(), QStringLiteral("sheet"));
                newSheetAt = AppendChild(workbook.Text, r, {});
            }
            if (!r.IsStart() || r.Depth() != 3 || r.Name() != u"sheet")
                continue;
            const QString name = r.Attribute(u"name");
            // A missing or non-numeric sheetId counts as 0, so the new id is always at least 1.
            maxSheetId = std::max(maxSheetId, r.Attribute(u"sheetId").toInt());
            // The relationship namespace of the first sheet is reused for the new sheet's r:id.
            if (relNamespace.isEmpty())
                relNamespace = r.RelationshipNamespace();
            if (name == sheetName)
                replaceId = r.RelationshipId();
            else if (name.compare(sheetName, Qt::CaseInsensitive) == 0)
                sameButCase = name;
        }
    }
    if (newSheetAt.At < 0)
        throw EOfficeFileError(QStringLiteral("The workbook part %1 lists no sheets").arg(workbookPart));
    // An exact match takes precedence, so a same-named sheet is replaced even when another name
    // differs only by case.
    if (replaceId.isEmpty() && !sameButCase.isEmpty())
        throw EOfficeFileError(QStringLiteral("The workbook already has a sheet named \"%1\"; sheet names do not differ by letter case alone")
                                   .arg(sameButCase));

    // Keys are case-folded names, and entries are matched against them the same way below, so a
    // part is found whatever letter case the package uses for it.
    QHash<QString, QByteArray> changed; // part -> new bytes
    QSet<QString> removed;              // parts left out (folded names)
    QList<std::pair<QString, QByteArray>> added; // new parts, after the others
    QList<TSplice> relsSplices;
    QList<TSplice> typesSplices;
    TPartText relsText = DecodePart(relsPart, zip.Read(relsPart));
    TPartText typesText = DecodePart(typesPart, zip.Read(typesPart));

    // Removes the Override of a part from [Content_Types].xml.
    const auto dropOverride = [&](const QString &part) {
        // Every Override whose PartName matches the part, without its leading slash and regardless
        // of case, is cut from its start tag through its end.
        TPartReader r(typesPart, typesText.Text);
        while (r.Next()) {
            if (!r.IsStart() || r.Depth() != 2 || r.Name() != u"Override")
                continue;
            QString name = r.Attribute(u"PartName");
            if (name.startsWith(u'/'))
                name = name.mid(1);
            if (name.compare(part, Qt::CaseInsensitive) != 0)
                continue;
            const qint64 start = r.TagStart();
            r.SkipElement();
            typesSplices.append(TSplice{start, r.Offset() - start, {}});
        }
    };

    if (!replaceId.isEmpty()) {
        QString sheetPart;
        // The sheet part is the target of the last internal relationship with the sheet's id; the
        // next loop raises when any relationship with that id has a type other than worksheet.
        for (const TRelationship &rel : rels)
            if (rel.Id == replaceId && !rel.External)
                sheetPart = rel.Target;
        if (sheetPart.isEmpty())
            throw EOfficeFileError(QStringLiteral("The sheet \"%1\" has no part").arg(sheetName));
        for (const TRelationship &rel : rels)
            if (rel.Id == replaceId && !rel.Type.endsWith(u"/worksheet"))
                throw EOfficeFileError(QStringLiteral("The sheet \"%1\" is not a worksheet").arg(sheetName));
        // The old sheet part is replaced where it stands; if the package lacks it, the new content
        // is added under that name.
        if (zip.Contains(sheetPart))
            changed.insert(sheetPart.toCaseFolded(), sheetBytes);
        else
            added.append({sheetPart, sheetBytes});
        // What the old content referred to goes with it.
        removed.insert(RelationshipsPartName(sheetPart).toCaseFolded());
        // The calculation chain names formula cells, which may be gone; the
        // spreadsheet program rebuilds it.
        if (const TRelationship *chain = FindRelationship(rels, u"/calcChain")) {
            // The chain's part, its Override and its relationship in the workbook's relationships
            // are all dropped, so nothing is left pointing at it.
            removed.insert(chain->Target.toCaseFolded());
            dropOverride(chain->Target);
            TPartReader r(relsPart, relsText.Text);
            while (r.Next()) {
                if (r.IsStart() && r.Depth() == 2 && r.Name() == u"Relationship" && r.Attribute(u"Id") == chain->Id) {
                    const qint64 start = r.TagStart();
                    r.SkipElement();
                    relsSplices.append(TSplice{start, r.Offset() - start, {}});
                }
            }
        }
    } else {
        // A new part, a new relationship id, a new sheet id.
        const qsizetype slash = workbookPart.lastIndexOf(u'/');
        const QString folder = slash < 0 ? QString() : workbookPart.left(slash + 1);
        int n = 1;
        while (zip.Contains(folder + QStringLiteral("worksheets/sheet%1.xml").arg(n)))
            ++n;
        const QString target = QStringLiteral("worksheets/sheet%1.xml").arg(n);
        const QString sheetPart = folder + target;
        int maxRel = 0;
        // The type of an existing worksheet relationship is reused when one exists, so the new
        // relationship matches those already in the workbook.
        QString worksheetType = RelationshipType(QStringLiteral("worksheet"));
        for (const TRelationship &rel : rels) {
            maxRel = std::max(maxRel, NumberAfter(rel.Id, QStringLiteral("rId")));
            if (rel.Type.endsWith(u"/worksheet"))
                worksheetType = rel.Type;
        }
        // The id starts one past the highest rId number, so with "rId1", "rId3" and "RID5" it is
        // "rId6"; the loop then steps on while any relationship already has that id.
        QString relId = QStringLiteral("rId%1").arg(maxRel + 1);
        for (int k = maxRel + 1;; ++k) {
            relId = QStringLiteral("rId%1").arg(k);
            if (std::none_of(rels.begin(), rels.end(), [&](const TRelationship &rel) { return rel.Id == relId; }))
                break;
        }
        if (relNamespace.isEmpty())
            relNamespace = kRelNs;
        // The new sheet declares its own r prefix, so its r:id resolves whatever prefix the
        // workbook binds the namespace to; the name and namespace are escaped for the attribute
        // values.
        newSheetAt.Insert = QStringLiteral("<%1 name=\"%2\" sheetId=\"%3\" xmlns:r=\"%4\" r:id=\"%5\"/>")
                                .arg(sheetElement, XmlEscaped(sheetName))
                                .arg(maxSheetId + 1)
                                .arg(XmlEscaped(relNamespace), relId);
        // The workbook part changes only when a sheet is added; a replaced sheet keeps its entry,
        // name and id.
        workbook.Text = Applied(workbook.Text, {newSheetAt});
        changed.insert(workbookPart.toCaseFolded(), EncodePart(workbook));
        added.append({sheetPart, sheetBytes});
        {
            TPartReader r(relsPart, relsText.Text);
            // The relationship is appended at the end tag of the root element, depth 1, and
            // written with the root's prefix.
            while (r.Next())
                if (r.IsEnd() && r.Depth() == 1)
                    relsSplices.append(AppendChild(relsText.Text, r,
                                                   QStringLiteral("<%1 Id=\"%2\" Type=\"%3\" Target=\"%4\"/>")
                                                       .arg(Qualified(r.Prefix(), QStringLiteral("Relationship")), relId,
                                                            XmlEscaped(worksheetType), target)));
        }
        {
            TPartReader r(typesPart, typesText.Text);
            while (r.Next())
                if (r.IsEnd() && r.Depth() == 1)
                    typesSplices.append(AppendChild(typesText.Text, r,
                                                    QStringLiteral("<%1 PartName=\"/%2\" ContentType=\"%3\"/>")
                                                        .arg(Qualified(r.Prefix(), QStringLiteral("Override")),
                                                             XmlEscaped(sheetPart), kWorksheetType)));
        }
    }
    // The relationships and content types parts are rewritten only when something was spliced into
    // them.
    if (!relsSplices.isEmpty()) {
        relsText.Text = Applied(relsText.Text, relsSplices);
        changed.insert(relsPart.toCaseFolded(), EncodePart(relsText));
    }
    if (!typesSplices.isEmpty()) {
        typesText.Text = Applied(typesText.Text, typesSplices);
        changed.insert(typesPart.toCaseFolded(), EncodePart(typesText));
    }

    platform::TZipWriter out;
    // Entries keep their order and modification times; each changed part is erased once written,
    // so if two entries fold to the same name, only the first takes the new bytes.
    for (int i = 0; i < zip.Entries().size(); ++i) {
        const platform::TZipEntry &entry = zip.Entries()[i];
        const QString key = entry.Name.toCaseFolded();
        if (removed.contains(key))
            continue;
        const auto it = changed.constFind(key);
        if (it != changed.cend()) {
            out.Add(entry.Name, *it, entry.ModifiedTime);
            changed.erase(it);
        } else {
            out.Add(entry.Name, zip.Read(i), entry.ModifiedTime);
        }
    }
    // New parts come after all existing entries, in the order they were added.
    for (const auto &[name, bytes] : std::as_const(added))
        out.Add(name, bytes);
    return out.Finish();
}

} // namespace grid::office
