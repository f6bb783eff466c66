/*
 * Checks the picture decoder, the GIF rectangle reader and the canvas's graphic drawing against
 * inputs built inside the test. Written has Qt's own writer encode one small two-colour image per
 * format, and the first test sniffs and decodes those bytes, then samples one pixel on each side
 * of the colour edge. GIF inputs come from BuildGif and go through both FirstGifImageRect and the
 * full decoder. The rejection test expects InvalidFormat and a cleared image for every row. The
 * canvas tests draw a probe graphic that records its target rectangle, and a scaled image whose
 * edges are read back pixel by pixel.
 */
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/PictureDecoder.h"

#include "tests/support/GifBuilder.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>

using namespace platform;
using testsupport::BuildGif;
using testsupport::TGifFrame;

namespace {

// A 5 x 3 picture, left half red and right half blue, written by Qt's writer.
QByteArray Written(const char *format)
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // Columns 0 and 1 turn red and columns 2 to 4 stay blue, so the samples at x 0 and x 4 in the
    // decode test lie on either side of the edge.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Only JPEG loses detail, so it alone is written at full quality; the drift that remains is
    // what the tolerance of 40 in the decode table absorbs.
    if (QByteArray(format) == "jpeg")
        writer.setQuality(100);
    // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions that
    // return void.
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

// Alpha is ignored, and each colour channel may differ by up to tolerance inclusive: a decoded
// (230, 12, 5) passes against pure red with 40, but not with 0.
bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

TEST(PictureDecoder, DecodesEveryFormatFromBytes)
{
    testsupport::App();
    struct Row { const char *format; TPictureFormat sniffed; int tolerance; };
    const Row rows[] = {
        {"bmp", TPictureFormat::Bmp, 0},
        {"png", TPictureFormat::Png, 0},
        {"jpeg", TPictureFormat::Jpeg, 40},
        {"ico", TPictureFormat::Ico, 0},
    };
    for (const Row &row : rows) {
        const QByteArray bytes = Written(row.format);
        EXPECT_EQ(SniffPictureFormat(bytes), row.sniffed) << row.format;
        QImage image;
        // ASSERT ends the test on failure, so the size and pixel checks after it never read an
        // unset image.
        ASSERT_EQ(DecodePictureBytes(bytes, image), TPictureDecodeResult::Ok) << row.format;
        EXPECT_EQ(image.size(), QSize(5, 3)) << row.format;
        EXPECT_TRUE(Near(image.pixel(0, 1), qRgb(255, 0, 0), row.tolerance)) << row.format;
        EXPECT_TRUE(Near(image.pixel(4, 1), qRgb(0, 0, 255), row.tolerance)) << row.format;
    }
}

TEST(PictureDecoder, GifIsItsFirstImageAtTheDescriptorsSize)
{
    testsupport::App();
    // An 8 x 6 screen whose first frame is the 3 x 2 block at (2, 1); the decoder must return that
    // frame alone, at its own size, and not the screen.
    const QByteArray gif = BuildGif(8, 6, {{2, 1, 3, 2, 10, 1}, {0, 0, 8, 6, 20, 2}});
    TGifImageRect rect;
    ASSERT_TRUE(FirstGifImageRect(gif, rect));
    EXPECT_EQ(rect.Left, 2);
    EXPECT_EQ(rect.Top, 1);
    EXPECT_EQ(rect.Width, 3);
    EXPECT_EQ(rect.Height, 2);
    QImage image;
    ASSERT_EQ(DecodePictureBytes(gif, image), TPictureDecodeResult::Ok);
    EXPECT_EQ(image.size(), QSize(3, 2));
    // Alpha is forced opaque before comparing, so only the colour decides, whatever alpha the
    // decoder leaves.
    EXPECT_EQ(image.pixel(0, 0) | 0xFF000000u, qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(2, 1) | 0xFF000000u, qRgb(0, 0, 255));
}

TEST(PictureDecoder, RejectsWhatItCannotDecode)
{
    testsupport::App();
    QByteArray hugeBmp("BM");
    // A header declaring 60000 x 60000 pixels of 32 bits, and nothing more.
    hugeBmp.append(QByteArray(8, '\0'));
    testsupport::AppendWord(hugeBmp, 54);
    testsupport::AppendWord(hugeBmp, 0);
    testsupport::AppendWord(hugeBmp, 40);
    testsupport::AppendWord(hugeBmp, 0);
    testsupport::AppendWord(hugeBmp, 60000);
    testsupport::AppendWord(hugeBmp, 0);
    testsupport::AppendWord(hugeBmp, 60000);
    testsupport::AppendWord(hugeBmp, 0);
    testsupport::AppendWord(hugeBmp, 1);
    testsupport::AppendWord(hugeBmp, 32);
    hugeBmp.append(QByteArray(24, '\0'));
    // Its only frame is 1 x 1, so the rejection here rests on the 65535 x 65535 screen size alone.
    const QByteArray hugeGif = BuildGif(65535, 65535, {{0, 0, 1, 1, 10, 0}});
    const struct Row { const char *name; QByteArray bytes; } rows[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("hello, picture")},
        {"metafile", QByteArray("\xD7\xCD\xC6\x9A\0\0\0\0\0\0\0\0", 12)},
        {"enhanced metafile", QByteArray("\x01\0\0\0\x6C\0\0\0\0\0\0\0 EMF", 16)},
        {"xpm", QByteArray("/* XPM */\nstatic char *x[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n")},
        {"png signature only", QByteArray("\x89PNG\r\n\x1a\n", 8)},
        {"huge bitmap", hugeBmp},
        {"huge gif screen", hugeGif},
    };
    for (const Row &row : rows) {
        // Starting from a non-null image shows that a failed decode also clears the output.
        QImage image(1, 1, QImage::Format_RGB32);
        EXPECT_EQ(DecodePictureBytes(row.bytes, image), TPictureDecodeResult::InvalidFormat) << row.name;
        EXPECT_TRUE(image.isNull()) << row.name;
    }
}

TEST(PictureDecoder, TruncatedGifDescriptorsAreNotRead)
{
    const QByteArray gif = BuildGif(8, 6, {{2, 1, 3, 2, 10, 1}});
    const qsizetype descriptor = gif.indexOf('\x2C', 13 + 12);
    ASSERT_GT(descriptor, 0);
    // 0x2C is the GIF image separator. A prefix of descriptor + 9 bytes holds it and the eight
    // bytes of left, top, width and height, so every shorter prefix, the empty one included, must
    // fail, and that one must succeed.
    for (qsizetype size = 0; size < descriptor + 9; ++size) {
        TGifImageRect rect;
        EXPECT_FALSE(FirstGifImageRect(gif.left(size), rect)) << size;
    }
    TGifImageRect rect;
    EXPECT_TRUE(FirstGifImageRect(gif.left(descriptor + 9), rect));
}

namespace {

// A graphic that records the rectangle it is drawn into.
class TProbeGraphic : public TGraphic {
public:
    // Width and height are fixed at 7 and 4, so Draw at (3, 5) must pass the rectangle (3, 5, 10,
    // 9); while empty is set, the test expects the canvas to skip the graphic.
    bool Empty() const override { return empty; }
    int Width() const override { return 7; }
    int Height() const override { return 4; }
    void LoadFromFile(const QString &) override {}
    void LoadFromStream(QIODevice *) override {}
    void SaveToStream(QIODevice *) const override {}

    bool empty = false;
    QList<TRect> drawn;

protected:
    // Protected, so it is reached only through the canvas's Draw and StretchDraw; each call
    // appends its rectangle.
    void Draw(TCanvas &, const TRect &rect) override { drawn << rect; }
};

} // namespace

TEST(CanvasGraphic, DrawPassesTheGraphicsSizeAndStretchDrawTheRectangle)
{
    testsupport::App();
    TBitmap bitmap(20, 20);
    TProbeGraphic graphic;
    bitmap.Canvas().Draw(3, 5, graphic);
    bitmap.Canvas().StretchDraw(TRect(1, 2, 11, 12), graphic);
    // The third draw happens with the graphic empty, so only two rectangles are recorded.
    graphic.empty = true;
    bitmap.Canvas().Draw(0, 0, graphic);
    ASSERT_EQ(graphic.drawn.size(), 2);
    EXPECT_EQ(graphic.drawn[0], TRect(3, 5, 10, 9));
    EXPECT_EQ(graphic.drawn[1], TRect(1, 2, 11, 12));
}

TEST(CanvasGraphic, DrawImageScalesIntoTheRectangle)
{
    testsupport::App();
    TBitmap bitmap(10, 10);
    QImage red(2, 2, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    // The 2 x 2 image stretched over (2, 3)-(6, 9) covers x 2 to 5 and y 3 to 8. The right and
    // bottom edges are exclusive, so (6, 8) and (5, 9) keep the bitmap's white.
    bitmap.Canvas().DrawImage(TRect(2, 3, 6, 9), red);
    EXPECT_EQ(bitmap.Canvas().Pixel(2, 3), clRed);
    EXPECT_EQ(bitmap.Canvas().Pixel(5, 8), clRed);
    EXPECT_EQ(bitmap.Canvas().Pixel(6, 8), clWhite);
    EXPECT_EQ(bitmap.Canvas().Pixel(5, 9), clWhite);
    EXPECT_EQ(bitmap.Canvas().PixelsPerInch(), 96);
}
