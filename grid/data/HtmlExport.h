#pragma once
// The HTML table of the grid's export, widget-free: one CSS class for each
// distinct cell look, merged cells as spans, links, images by their paths.
//
// Text that is not markup is always entity-encoded (header row too); links
// are made only of texts that are whole http, https, ftp or mailto
// addresses, with a quoted, encoded href. With XHTML the page is a
// well-formed XML document: lower-case elements, quoted attributes, closed
// empty elements and numeric character references instead of the named
// entities XML does not define; its declaration names the encoding the
// caller writes. Without XHTML the table keeps the classic form (upper-case
// TABLE, TR and TD, bare nowrap and width attributes).

#include "grid/core/GridTypes.h"
#include "grid/data/PlainTextCodec.h"

#include "platform/core/Colors.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace grid {

struct THtmlOptions {
    int BorderSize = 1;
    int CellSpacing = 0;
    int CellPadding = 0;
    int Width = 100;
    QString Summary;
    QString TableStyle;
    QString PrefixTag;
    QString SuffixTag;
    bool XHTML = false;
    bool ConvertSpecialChars = false;
    bool NonBreakingText = false;
    bool SaveColor = true;
    bool URLShow = false;
    bool URLFull = false;
    // The encoding the XHTML declaration names.
    QString Encoding = QStringLiteral("utf-8");
};

// One cell element.
struct THtmlCell {
    int ColSpan = 1;
    int RowSpan = 1;
    QString Text;
    // Markup (kept as it is, not encoded).
    bool IsMarkup = false;
    platform::TColor Background = platform::clNone;
    platform::TColor FontColor = platform::clNone;
    int FontSize = 0;
    bool Bold = false;
    bool Italic = false;
    QString FontName;
    TTextAlign HAlign = TTextAlign::Left;
    TVAlignment VAlign = vtaTop;
    bool WordWrap = true;
    // The width attribute; -1 none.
    int Width = -1;
    // Content: TextPrefix, the images before, the text (unless ShowText is
    // off), the images after. Images are given by their paths.
    QString TextPrefix;
    QStringList ImagesBefore;
    bool ShowText = true;
    QStringList ImagesAfter;
};

class THtmlTableWriter {
public:
    explicit THtmlTableWriter(const THtmlOptions &options);

    void BeginRow();
    // Header: the header row's text rules (no blanks to non-breaking
    // spaces, only an empty text becomes a non-breaking space).
    void Cell(const THtmlCell &cell, bool header);
    void EndRow();
    // The prolog (with XHTML), the style block and the table's lines, each
    // followed by CR LF.
    QString Result() const;

private:
    QString Encode(const QString &text) const;
    QString Content(const THtmlCell &cell, bool header) const;
    int StyleIndex(const QString &style);

    THtmlOptions m_options;
    QStringList m_styles;
    QStringList m_lines;
};

// Non-ASCII characters as numeric character references "&#N;".
QString HtmlAsciiOnly(const QString &text);

} // namespace grid
