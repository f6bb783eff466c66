// A picture loaded from any bytes: decoded (or refused with its error),
// then every frame, some animation steps, drawn and stretched. Nothing may
// be read past the bytes, and a huge declared size must fail, not allocate.

#include "FuzzGui.h"

#include "grid/markup/draw/PictureContainer.h"

#include "platform/graphics/Canvas.h"

#include <QBuffer>
#include <QImage>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::GuiApp();
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    grid::THTMLPicture picture;
    try {
        picture.LoadFromStream(&buffer);
    } catch (const grid::EPictureError &) {
    }
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    const int frames = std::min(picture.FrameCount(), 64);
    for (int frame = 1; frame <= frames; ++frame) {
        picture.GetFrameTime(frame);
        try {
            picture.SetFrame(frame);
        } catch (const grid::EPictureError &) {
        }
    }
    for (int step = 0; step < 8; ++step) {
        try {
            picture.Step();
        } catch (const grid::EPictureError &) {
        }
    }
    canvas.Draw(2, 2, picture);
    canvas.StretchDraw(platform::TRect(0, 0, 40, 30), picture);
    picture.SetStretch(true);
    canvas.StretchDraw(platform::TRect(5, 5, 20, 45), picture);
    if (picture.Width() < 0 || picture.Height() < 0 || picture.MaxWidth() < 0)
        std::abort();
    return 0;
}
