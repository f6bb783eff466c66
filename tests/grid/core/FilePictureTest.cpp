// A picture kept as a file name: size measured when the name is set, the
// file read again at each draw, failures as the loader reports them.

#include "grid/core/FilePicture.h"
#include "grid/markup/draw/PictureContainer.h"

#include "platform/core/SysUtils.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphics.h"
#include "tests/support/TestApp.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using grid::EPictureError;
using grid::TFilePicture;
using platform::TRect;

namespace {

// Writes a solid w × h PNG into dir under name, overwriting any file already there, and returns
// its path. A failed save shows up as a test failure, but the path is still returned.
QString WritePng(const QTemporaryDir &dir, const QString &name, int w, int h, Qt::GlobalColor color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Reads one pixel of a Qt image and converts it to the platform colour type, so it can be compared
// directly with clRed, clWhite and clBlue.
platform::TColor Pixel(const QImage &image, int x, int y) { return platform::QColorToColor(QColor(image.pixel(x, y))); }

} // namespace

TEST(FilePictureTest, SizeFromTheFileAndADrawThatReadsItAgain)
{
    testsupport::App();
    QTemporaryDir dir;
    const QString red = WritePng(dir, QStringLiteral("red.png"), 7, 5, Qt::red);
    TFilePicture picture;
    // Setting the name is where the picture learns its size: the 7 × 5 checked next can only come
    // from the file just written.
    picture.SetFilename(red);
    EXPECT_EQ(picture.Filename(), red);
    EXPECT_EQ(picture.Width(), 7);
    EXPECT_EQ(picture.Height(), 5);

    QImage surface(40, 20, QImage::Format_RGB32);
    surface.fill(Qt::white);
    {
        platform::TCanvas canvas(&surface);
        picture.DrawPicture(canvas, TRect(0, 0, 28, 10)); // stretched fourfold and twofold
    }
    // The 7 × 5 picture is stretched into 28 × 10, so it fills columns 0..27 and rows 0..9. (27,
    // 9) is its last pixel, and one step right or down must still be the white surface.
    EXPECT_EQ(Pixel(surface, 27, 9), platform::clRed);
    EXPECT_EQ(Pixel(surface, 28, 9), platform::clWhite);
    EXPECT_EQ(Pixel(surface, 27, 10), platform::clWhite);

    // The file changes: the next draw shows the new picture; gone, nothing.
    WritePng(dir, QStringLiteral("red.png"), 7, 5, Qt::blue);
    {
        platform::TCanvas canvas(&surface);
        picture.DrawPicture(canvas, TRect(0, 0, 28, 10));
    }
    EXPECT_EQ(Pixel(surface, 3, 3), platform::clBlue);
    QFile::remove(red);
    surface.fill(Qt::white);
    {
        platform::TCanvas canvas(&surface);
        picture.DrawPicture(canvas, TRect(0, 0, 28, 10));
    }
    // After the file is removed, the draw must leave the freshly whitened surface as it was and
    // must not throw.
    EXPECT_EQ(Pixel(surface, 3, 3), platform::clWhite);
}

TEST(FilePictureTest, AFileThatCannotBeLoadedRaisesAndKeepsTheSize)
{
    testsupport::App();
    QTemporaryDir dir;
    TFilePicture picture;
    picture.SetFilename(WritePng(dir, QStringLiteral("a.png"), 3, 2, Qt::green));
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    junk.close();
    // A path with no file and a file holding plain text must both be refused.
    for (const QString &name : {dir.filePath(QStringLiteral("missing.png")), junk.fileName()}) {
        EXPECT_THROW(picture.SetFilename(name), EPictureError) << name.toStdString();
        // The refused name is still stored, while width and height keep the 3 × 2 of the last file
        // that loaded.
        EXPECT_EQ(picture.Filename(), name);
        EXPECT_EQ(picture.Width(), 3);
        EXPECT_EQ(picture.Height(), 2);
    }
}

TEST(FilePictureTest, AssignCopiesNameAndSizeWithoutLoading)
{
    testsupport::App();
    QTemporaryDir dir;
    const QString path = WritePng(dir, QStringLiteral("b.png"), 4, 6, Qt::green);
    TFilePicture source;
    source.SetFilename(path);
    // The source file is removed before Assign, so the copied name and 4 × 6 size can only come
    // from the source object, not from reading the disk.
    QFile::remove(path);
    TFilePicture copy;
    copy.Assign(&source); // the file is gone: no load happens
    EXPECT_EQ(copy.Filename(), path);
    EXPECT_EQ(copy.Width(), 4);
    EXPECT_EQ(copy.Height(), 6);
    grid::THTMLPicture other;
    // Assigning from a different picture kind is refused with a conversion error rather than
    // copied.
    EXPECT_THROW(copy.Assign(&other), platform::EConvertError);
}
