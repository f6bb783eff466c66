#pragma once
// Where a widget that paints opaquely leaves pixels alone: the widget is
// rendered on its own (no background, no children) over two different
// fills, and a pixel that differs between the two renders was not painted.
// The caller links Qt6::Widgets.

#include <QColor>
#include <QImage>
#include <QWidget>

namespace testsupport {

// The first row of `widget` with an unpainted pixel, or -1.
inline int FirstUnpaintedRow(QWidget *widget)
{
    QImage images[2];
    const QColor fills[2] = {QColor(255, 0, 255), QColor(0, 255, 0)};
    for (int i = 0; i < 2; ++i) {
        images[i] = QImage(widget->size(), QImage::Format_RGB32);
        images[i].fill(fills[i]);
        widget->render(&images[i], QPoint(), QRegion(), QWidget::RenderFlags());
    }
    for (int y = 0; y < images[0].height(); ++y)
        for (int x = 0; x < images[0].width(); ++x)
            if (images[0].pixel(x, y) != images[1].pixel(x, y))
                return y;
    return -1;
}

} // namespace testsupport
