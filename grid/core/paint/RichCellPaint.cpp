/*
 * Loads a cell's stored rich text into a QTextDocument in the cell's font with no margin,
 * recolours it for a selected cell, paints it into a rectangle through the canvas's QPainter, and
 * measures it either unwrapped or wrapped at a width. Painting and measuring each set the
 * document's text width before they lay it out, so a measure at one width does not leak into a
 * later paint.
 */
#include "grid/core/paint/RichCellPaint.h"

#include "platform/graphics/RichText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace grid {

bool LoadRichCellDocument(const QString &cellText, const QFont &font, QTextDocument &doc)
{
    doc.setDefaultFont(font);
    // The cell's margins come from the grid's offsets; the document adds none.
    doc.setDocumentMargin(0);
    // The cell text is converted to bytes first; the answer is whatever ReadRichText returns.
    return platform::ReadRichText(platform::RichTextBytesFromCell(cellText), doc);
}

void ColorRichCellDocument(QTextDocument &doc, const QColor &color)
{
    QTextCursor all(&doc);
    // Selecting the whole document and merging a format that sets only the foreground recolours
    // every run while keeping its font, size and other attributes.
    all.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setForeground(color);
    all.mergeCharFormat(f);
}

void PaintRichCellDocument(platform::TCanvas &canvas, const platform::TRect &rect, QTextDocument &doc,
                           const QColor &textColor)
{
    QPainter *p = canvas.Handle();
    // With no painter or an empty rectangle nothing is drawn, and the text width is never set to
    // zero or less.
    if (!p || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    doc.setTextWidth(rect.Width());
    // The save and restore undo both the translation and the clip, leaving the caller's painter as
    // it was.
    p->save();
    p->translate(rect.Left, rect.Top);
    const QRectF clip(0, 0, rect.Width(), rect.Height());
    p->setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    // The palette's Text colour is what the layout uses for characters whose own format sets no
    // colour.
    context.palette.setColor(QPalette::Text, textColor);
    context.clip = clip;
    doc.documentLayout()->draw(p, context);
    p->restore();
}

QSize RichCellDocumentSize(QTextDocument &doc, int width)
{
    // A text width of -1 turns wrapping off; the width is idealWidth rounded up, so 87.3 gives 88.
    if (width < 1) {
        doc.setTextWidth(-1);
        return QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
    }
    doc.setTextWidth(width);
    return QSize(width, int(std::ceil(doc.size().height())));
}

} // namespace grid
