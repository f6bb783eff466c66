#pragma once
// Image file bytes into pixels: BMP, PNG, JPEG, ICO and GIF, read by Qt's
// image readers from a buffer (never from a file name or the network).
//
// The format is told by the first bytes, not by a name, and only these five
// are accepted; anything else (WMF and EMF included, which have no decoder
// here) fails as an invalid format. An image whose declared size would need
// more than kMaxPictureBytes of pixels fails the same way before any pixel
// memory is taken.
//
// A GIF decodes as the first image in its bytes, at the size and position of
// that image's descriptor: Qt's reader paints it on the whole logical screen,
// which is cut back to the descriptor's rectangle here, because whoever
// draws the frame places it at the descriptor's position itself.

#include <QByteArray>
#include <QImage>

namespace platform {

enum class TPictureFormat { Unknown, Bmp, Png, Jpeg, Ico, Gif };

// The format announced by the first bytes; Unknown for anything else.
TPictureFormat SniffPictureFormat(const QByteArray &bytes);

// Largest pixel memory a decoded picture may take (32 bits per pixel).
constexpr qint64 kMaxPictureBytes = qint64(128) * 1024 * 1024;

// The left, top, width and height of a GIF's first image descriptor; false
// when the bytes hold no complete descriptor. Reads nothing past the bytes.
struct TGifImageRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};
bool FirstGifImageRect(const QByteArray &bytes, TGifImageRect &rect);

enum class TPictureDecodeResult {
    Ok,
    // The buffer over the bytes could not be opened.
    NoStream,
    // Unknown format, bytes the reader rejects, or an image beyond
    // kMaxPictureBytes.
    InvalidFormat,
    // The reader answered without pixels.
    NoImage,
};

// Decodes the bytes; image is null unless the result is Ok.
TPictureDecodeResult DecodePictureBytes(const QByteArray &bytes, QImage &image);

} // namespace platform
