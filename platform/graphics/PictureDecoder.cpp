/*
 * Recognizes a picture format from its first bytes, then decodes it with a QImageReader over an
 * in-memory buffer, refusing images whose pixel memory would exceed kMaxPictureBytes before and
 * after reading. GIFs are cut to their first image descriptor, found by walking the header, colour
 * table and extension blocks. Every success is converted to premultiplied ARGB32.
 */
#include "platform/graphics/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace platform {

namespace {

bool StartsWith(const QByteArray &bytes, const char *magic, int length)
{
    // False when the array is shorter than the signature, so short input never reads past its end.
    return bytes.size() >= length && std::equal(magic, magic + length, bytes.constData());
}

int Byte(const QByteArray &bytes, qsizetype at) { return static_cast<unsigned char>(bytes.at(at)); }

// Reads a little-endian 16-bit value; callers check that both bytes exist.
int Word(const QByteArray &bytes, qsizetype at) { return Byte(bytes, at) | Byte(bytes, at + 1) << 8; }

QByteArray ReaderFormat(TPictureFormat format)
{
    switch (format) {
    case TPictureFormat::Bmp: return "bmp";
    case TPictureFormat::Png: return "png";
    case TPictureFormat::Jpeg: return "jpeg";
    case TPictureFormat::Ico: return "ico";
    case TPictureFormat::Gif: return "gif";
    case TPictureFormat::Unknown: break;
    }
    return QByteArray();
}

} // namespace

TPictureFormat SniffPictureFormat(const QByteArray &bytes)
{
    // Signatures are tried in a fixed order; the icon test runs last because it only checks three
    // header words.
    if (StartsWith(bytes, "BM", 2))
        return TPictureFormat::Bmp;
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8))
        return TPictureFormat::Png;
    if (StartsWith(bytes, "\xFF\xD8\xFF", 3))
        return TPictureFormat::Jpeg;
    if (StartsWith(bytes, "GIF8", 4))
        return TPictureFormat::Gif;
    // Icon directory: reserved 0, type 1, at least one entry.
    if (bytes.size() >= 6 && Word(bytes, 0) == 0 && Word(bytes, 2) == 1 && Word(bytes, 4) > 0)
        return TPictureFormat::Ico;
    return TPictureFormat::Unknown;
}

bool FirstGifImageRect(const QByteArray &bytes, TGifImageRect &rect)
{
    const qsizetype size = bytes.size();
    // Header (6) and logical screen descriptor (7).
    if (size < 13 || !StartsWith(bytes, "GIF8", 4))
        return false;
    qsizetype at = 13;
    const int packed = Byte(bytes, 10);
    // Bit 0x80 of the packed field marks a global colour table of 3 * 2^(n + 1) bytes, e.g. n = 7
    // gives 768 bytes to skip.
    if (packed & 0x80)
        at += qsizetype(3) << ((packed & 7) + 1);
    while (at < size) {
        const int introducer = Byte(bytes, at);
        if (introducer == 0x2C) {
            // The descriptor's introducer and its four words take 9 bytes.
            if (at + 9 > size)
                return false;
            rect.Left = Word(bytes, at + 1);
            rect.Top = Word(bytes, at + 3);
            rect.Width = Word(bytes, at + 5);
            rect.Height = Word(bytes, at + 7);
            return true;
        }
        // Any block that is neither an image descriptor nor an extension, such as the trailer,
        // ends the search with false.
        if (introducer != 0x21 || at + 2 > size)
            return false;
        // Extension: label, then data sub-blocks up to an empty one.
        at += 2;
        while (at < size) {
            const int length = Byte(bytes, at);
            // Each sub-block is a length byte plus that many bytes; this may step past the end,
            // which the outer loop then stops at.
            at += 1 + length;
            if (length == 0)
                break;
        }
    }
    return false;
}

TPictureDecodeResult DecodePictureBytes(const QByteArray &bytes, QImage &image)
{
    image = QImage();
    const TPictureFormat format = SniffPictureFormat(bytes);
    if (format == TPictureFormat::Unknown)
        return TPictureDecodeResult::InvalidFormat;
    // QBuffer needs a non-const array, so the bytes are put in a local one.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return TPictureDecodeResult::NoStream;
    QImageReader reader(&buffer, ReaderFormat(format));
    // Orientation metadata is ignored, so the pixels come out as stored.
    reader.setAutoTransform(false);
    const QSize declared = reader.size();
    // The declared size is checked before reading, e.g. 8192 x 4096 x 4 is exactly 128 MiB and
    // passes, while one more column fails.
    if (declared.isValid() && qint64(declared.width()) * declared.height() * 4 > kMaxPictureBytes)
        return TPictureDecodeResult::InvalidFormat;
    QImage decoded;
    if (!reader.read(&decoded))
        return TPictureDecodeResult::InvalidFormat;
    if (decoded.isNull())
        return TPictureDecodeResult::NoImage;
    // Checked again after decoding, since the declared size may be missing or differ from what the
    // reader produced.
    if (qint64(decoded.width()) * decoded.height() * 4 > kMaxPictureBytes)
        return TPictureDecodeResult::InvalidFormat;
    if (format == TPictureFormat::Gif) {
        TGifImageRect frame;
        if (!FirstGifImageRect(bytes, frame))
            return TPictureDecodeResult::InvalidFormat;
        // The descriptor rect is intersected with the decoded image, so a rect lying partly
        // outside is trimmed and one entirely outside fails.
        const QRect area = QRect(frame.Left, frame.Top, frame.Width, frame.Height) & decoded.rect();
        if (area.isEmpty())
            return TPictureDecodeResult::InvalidFormat;
        if (area != decoded.rect())
            decoded = decoded.copy(area);
    }
    image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image.isNull() ? TPictureDecodeResult::NoImage : TPictureDecodeResult::Ok;
}

} // namespace platform
