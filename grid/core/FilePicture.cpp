/*
 * Loads a picture file once when its name is set, only to learn its width and height, and loads it
 * again on every draw. Copying from another file picture takes only the name and size.
 */
#include "grid/core/FilePicture.h"

#include "grid/markup/draw/PictureContainer.h"
#include "platform/graphics/Canvas.h"

#include <QFile>

namespace grid {

void TFilePicture::SetFilename(const QString &value)
{
    // The name is stored before the file is opened. A file that fails to open or decode still
    // leaves its name set, while Width and Height keep their old values.
    m_filename = value;
    QFile file(value);
    if (!file.open(QIODevice::ReadOnly))
        throw EPictureError(QStringLiteral("Could not load image"));
    THTMLPicture picture;
    picture.LoadFromStream(&file); // raises on data it cannot decode
    m_width = picture.Width();
    m_height = picture.Height();
}

void TFilePicture::DrawPicture(platform::TCanvas &canvas, const platform::TRect &rect) const
{
    if (m_filename.isEmpty())
        return;
    THTMLPicture picture;
    picture.LoadFromFile(m_filename);
    if (picture.Empty())
        return;
    picture.SetStretch(true);
    canvas.StretchDraw(rect, picture);
}

void TFilePicture::Assign(const platform::TPersistent *source)
{
    if (const auto *other = dynamic_cast<const TFilePicture *>(source)) {
        m_filename = other->m_filename;
        m_width = other->m_width;
        m_height = other->m_height;
        return;
    }
    TPersistent::Assign(source);
}

} // namespace grid
