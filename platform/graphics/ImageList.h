#pragma once
// A list of equally sized images addressed by index (the tab strip's and
// the grid's image lists). A component, so that controls using it hear
// when it is freed.
// Header only: it holds nothing but the images.

#include "platform/core/Component.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <QImage>

#include <vector>

namespace platform {

class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(int width = 16, int height = 16, TComponent *owner = nullptr)
        : TComponent(owner), m_width(width), m_height(height)
    {
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return static_cast<int>(m_images.size()); }

    // Appends an image, scaled to the list's size when it differs; answers its index.
    int Add(const QImage& image)
    {
        m_images.push_back(image.size() == QSize(m_width, m_height)
                               ? image
                               : image.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return Count() - 1;
    }
    // A null image for an index outside the list.
    QImage GetImage(int index) const
    {
        return index >= 0 && index < Count() ? m_images[static_cast<std::size_t>(index)] : QImage();
    }

    // Draws image `index` with its top-left at (x, y); disabled, it shows
    // in light grey tones. An index outside the list draws nothing.
    void Draw(TCanvas &canvas, int x, int y, int index, bool enabled = true) const
    {
        QImage image = GetImage(index);
        if (image.isNull())
            return;
        if (!enabled) {
            image = image.convertToFormat(QImage::Format_ARGB32);
            for (int row = 0; row < image.height(); ++row) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
                for (int col = 0; col < image.width(); ++col) {
                    // Grey, lifted halfway towards white, alpha kept.
                    const int grey = 128 + qGray(line[col]) / 2;
                    line[col] = qRgba(grey, grey, grey, qAlpha(line[col]));
                }
            }
        }
        canvas.DrawImage(x, y, image);
    }

    // Image `index` as a bitmap of the list's size (printing scales
    // bitmaps); an index outside the list leaves the bitmap empty.
    void GetBitmap(int index, TBitmap &bitmap) const
    {
        bitmap.SetImage(GetImage(index));
    }

private:
    int m_width;
    int m_height;
    std::vector<QImage> m_images;
};

} // namespace platform
