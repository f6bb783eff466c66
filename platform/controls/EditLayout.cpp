/*
 * Computes where a single-line edit would draw a character without creating the edit. It asks the
 * style for the line-edit contents rectangle, centres one font line in it vertically, and measures
 * the horizontal offset with a one-line text layout.
 */
#include "platform/controls/EditLayout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

namespace platform {

namespace {

// The edit's own margins between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;

} // namespace

TEditLayout::TEditLayout(const QFont &font, QSize size, QStyle *style) : m_font(font), m_size(size), m_style(style) {}

TPoint TEditLayout::PosFromChar(const QString &text, int index) const
{
    QStyle *style = m_style ? m_style : QApplication::style();
    QStyleOptionFrame panel;
    panel.rect = QRect(QPoint(0, 0), m_size);
    panel.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, nullptr);
    panel.midLineWidth = 0;
    panel.state = QStyle::State_Enabled | QStyle::State_Sunken;
    panel.features = QStyleOptionFrame::None;
    const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &panel, nullptr);
    const QFontMetrics fm(m_font);
    // Centres the font's height in the contents and rounds an odd leftover down the edit. Example:
    // contents 17 high and font 14 high give (17 - 14 + 1) / 2 = 2, so the top is 2 pixels below
    // the contents top.
    const int top = contents.y() + (contents.height() - fm.height() + 1) / 2;

    QTextLayout layout(text, m_font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // The index is clamped to 0..size, so out-of-range indexes give the first or the after-last
    // position.
    const int clamped = std::clamp(index, 0, int(text.size()));
    const qreal x = line.isValid() ? line.cursorToX(clamped) : 0;
    return TPoint(contents.x() + kHorizontalMargin + qRound(x), top);
}

} // namespace platform
