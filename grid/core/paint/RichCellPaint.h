#pragma once
// Rich-text cells: the cell's stored RTF laid out as a document in the cell's
// font, painted into the cell's text rectangle and measured for sizing.
// A cell text that starts like rich text but does not read is no document:
// the callers show and measure it as the text it is.

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Rect.h"

#include <QColor>
#include <QFont>
#include <QSize>

class QTextDocument;

namespace grid {

// Loads the cell's rich text (one character per byte) into doc, with font
// as the document's default; false when it does not read (its content
// unchanged).
bool LoadRichCellDocument(const QString &cellText, const QFont &font, QTextDocument &doc);

// Gives every character of the document the colour (a selected cell's text
// colour).
void ColorRichCellDocument(QTextDocument &doc, const QColor &color);

// Paints the document inside rect, wrapped at its width, clipped to it;
// textColor is the colour of text without one of its own.
void PaintRichCellDocument(platform::TCanvas &canvas, const platform::TRect &rect, QTextDocument &doc,
                           const QColor &textColor);

// The size the document asks for: unwrapped when width is below 1, else
// wrapped at width.
QSize RichCellDocumentSize(QTextDocument &doc, int width);

} // namespace grid
