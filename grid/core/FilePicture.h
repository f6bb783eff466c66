#pragma once
// A cell picture that lives in a file: the grid keeps only its name and
// size, and reads the file again each time the picture is drawn.
//
// Setting Filename stores the name, loads the file through the picture
// loader (BMP, PNG, JPEG, ICO, GIF), keeps the picture's width and height
// and lets the picture go. A missing, unreadable or undecodable file raises
// the loader's EPictureError; the name is stored, Width and Height keep
// their previous values. Drawing a file that can no longer be read draws
// nothing.

#include "platform/core/Persistent.h"
#include "platform/graphics/Rect.h"

#include <QString>

namespace platform {
class TCanvas;
}

namespace grid {

class TFilePicture : public platform::TPersistent {
public:
    const QString &Filename() const { return m_filename; }
    void SetFilename(const QString &value);
    // Name and size as kept elsewhere (a stream of cells), without loading.
    void SetFileInfo(const QString &filename, int width, int height)
    {
        m_filename = filename;
        m_width = width;
        m_height = height;
    }
    // The picture's size in pixels, measured when Filename was set.
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // With a file name: the file loaded again, drawn stretched into Rect.
    void DrawPicture(platform::TCanvas &canvas, const platform::TRect &rect) const;

    // From another TFilePicture: name and size, without loading.
    void Assign(const platform::TPersistent *source) override;

private:
    QString m_filename;
    int m_width = 0;
    int m_height = 0;
};

} // namespace grid
