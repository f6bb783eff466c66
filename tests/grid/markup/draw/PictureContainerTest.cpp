/*
 * Exercises THTMLPicture, TPictureContainer with its items, and THTMLPictureCache over data made
 * in memory: GIFs from BuildGif, PNGs from Png, files in a temporary folder and registered data
 * resources. Bytes reach a picture through Load, which hands them to LoadFromStream. PictureError
 * turns an EPictureError into its message, so a failing load can be compared as text while the
 * test goes on to inspect what the picture kept. The fixture creates the test application before
 * each test. The checks cover frame counts, frame times and per-frame decoding, cut-off data, the
 * loaders and their change events, assignment, drawing through a recording canvas, and lookup by
 * name or ID.
 */
#include "grid/markup/draw/PictureContainer.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Resources.h"

#include "tests/support/GifBuilder.h"
#include "tests/support/TestApp.h"
#include "PictureBytes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace grid;
using testsupport::BuildGif;
using testsupport::TGifFrame;

namespace {

// Three frames of different colours, sizes and positions, delays 10, 20, 30.
QByteArray ThreeFrames()
{
    // Each brace is one frame; the tests below bear out that its first four numbers are position
    // and size and the fifth is the delay, so the second frame is a 2 x 3 image at (3,1).
    return BuildGif(8, 6, {{0, 0, 8, 6, 10, 0}, {3, 1, 2, 3, 20, 1}, {1, 4, 4, 2, 30, 2, 0x09}});
}

using testsupport::Png;

void Load(THTMLPicture &picture, const QByteArray &bytes) { testsupport::LoadPicture(picture, bytes); }

// Only EPictureError is caught; "(none)" means nothing was thrown, and any other exception type
// still escapes to the test.
QString PictureError(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EPictureError &e) {
        return e.Message();
    }
    return QStringLiteral("(none)");
}

class PictureTest : public ::testing::Test {
protected:
    // Each test in this fixture thus runs with the test application already present.
    void SetUp() override { testsupport::App(); }
};

} // namespace

TEST_F(PictureTest, ThreeFrameGifCountsTimesAndDecodesTheCurrentFrame)
{
    THTMLPicture picture;
    Load(picture, ThreeFrames());
    EXPECT_TRUE(picture.IsGIF());
    EXPECT_FALSE(picture.Empty());
    EXPECT_EQ(picture.FrameCount(), 3);
    EXPECT_EQ(picture.GetFrameTime(1), 10);
    EXPECT_EQ(picture.GetFrameTime(2), 20);
    EXPECT_EQ(picture.GetFrameTime(3), 30);
    // Right after loading, these two read from the current frame, frame 1.
    EXPECT_TRUE(picture.FrameTransparent());
    EXPECT_EQ(picture.FrameDisposal(), 1);
    // Frame numbers start at 1, so asking for a fourth frame of three gives -1.
    EXPECT_EQ(picture.GetFrameTime(4), -1);
    // The maximum size is the overall 8 x 6 passed to BuildGif; Width is also 8 only because frame
    // 1 covers the whole area.
    EXPECT_EQ(picture.MaxWidth(), 8);
    EXPECT_EQ(picture.MaxHeight(), 6);
    EXPECT_EQ(picture.Width(), 8);

    int changes = 0;
    // The handler is attached only now, so the count covers the SetFrame call alone: one switch,
    // one report.
    picture.OnFrameChange = [&](platform::TObject *) { ++changes; };
    picture.SetFrame(2);
    EXPECT_EQ(changes, 1);
    // The first frame is gone from what is decoded: the picture is the
    // second image, blue, at its own size and position.
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.FrameXPos(), 3);
    EXPECT_EQ(picture.FrameYPos(), 1);
    // The pixel is read in the frame's own coordinates, so (1,2) lies inside the 2 x 3 image.
    EXPECT_EQ(picture.Image().pixel(1, 2) | 0xFF000000u, qRgb(0, 0, 255));

    picture.SetFrame(3);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.FrameXPos(), 1);
    EXPECT_EQ(picture.FrameYPos(), 4);
    // Frame 3 is the 4 x 2 image at (1,4), and it is green.
    EXPECT_EQ(picture.Image().pixel(0, 0) | 0xFF000000u, qRgb(0, 255, 0));
    // The stored bytes never change.
    EXPECT_EQ(picture.Data(), ThreeFrames());
}

TEST_F(PictureTest, FrameNextAndPrevWrap)
{
    THTMLPicture picture;
    Load(picture, ThreeFrames());
    // With three frames the order wraps both ways: after 3 comes 1, and before 1 comes 3.
    picture.SetFrame(3);
    picture.FrameNext();
    EXPECT_EQ(picture.Frame(), 1);
    picture.FramePrev();
    EXPECT_EQ(picture.Frame(), 3);
    picture.FramePrev();
    EXPECT_EQ(picture.Frame(), 2);
}

TEST_F(PictureTest, StepMovesOnAtEachFramesDueTime)
{
    THTMLPicture picture;
    // Two full-size frames with delays 10 and 20.
    Load(picture, BuildGif(4, 4, {{0, 0, 4, 4, 10, 0}, {0, 0, 4, 4, 20, 1}}));
    // Due times 10, 30 (frame 2), 40 (frame 1), 60 (frame 2), 70 (frame 1).
    const bool expected[] = {false, false, true, false, true, true, false, true};
    // expected[i] says whether step i + 1 changed the frame, and frames[i] is the frame after that
    // step.
    const int frames[] = {1, 1, 2, 2, 1, 2, 2, 1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(picture.Step(), expected[i]) << "step " << i + 1;
        EXPECT_EQ(picture.Frame(), frames[i]) << "step " << i + 1;
    }
    // Decoded as it moves: frame 1 is red again.
    EXPECT_EQ(picture.Image().pixel(0, 0) | 0xFF000000u, qRgb(255, 0, 0));

    // The cache holds an animated GIF with zero delays, then an empty picture beside it.
    THTMLPictureCache cache;
    Load(*cache.AddPicture(), BuildGif(4, 4, {{0, 0, 4, 4, 0, 0}, {0, 0, 4, 4, 0, 1}}));
    cache.AddPicture();
    // Like the collection's Animate below, the first call reports no change and the second does.
    EXPECT_FALSE(cache.Animate());
    EXPECT_TRUE(cache.Animate());
}

TEST_F(PictureTest, NonGifHasNoFrames)
{
    THTMLPicture picture;
    Load(picture, Png(6, 3));
    EXPECT_FALSE(picture.IsGIF());
    // A non-GIF reports -1 frames, while a cut-off GIF below reports 0.
    EXPECT_EQ(picture.FrameCount(), -1);
    EXPECT_EQ(picture.GetFrameTime(1), -1);
    EXPECT_FALSE(picture.Step());
    // Without frames, the maximum size is simply the picture's own size.
    EXPECT_EQ(picture.MaxWidth(), picture.Width());
    EXPECT_EQ(picture.MaxHeight(), 3);
    EXPECT_EQ(picture.Width(), 6);
}

TEST_F(PictureTest, TruncatedGifsAreReadWithinTheirBytes)
{
    const QByteArray whole = ThreeFrames();
    // Every prefix of 5 to 16 bytes is still taken as a GIF yet holds no complete frame.
    for (int size = 5; size <= 16; ++size) {
        THTMLPicture picture;
        const QString error = PictureError([&] { Load(picture, whole.left(size)); });
        // The load throws, yet the bytes stay: the picture is not Empty and still a GIF, only with
        // nothing decoded.
        EXPECT_EQ(error, QStringLiteral("Could not load image. Invalid format")) << size;
        EXPECT_FALSE(picture.Empty()) << size;
        EXPECT_TRUE(picture.IsGIF()) << size;
        EXPECT_EQ(picture.FrameCount(), 0) << size;
        EXPECT_EQ(picture.GetFrameTime(1), -1) << size;
        EXPECT_EQ(picture.Width(), 0) << size;
        EXPECT_EQ(picture.MaxWidth(), 0) << size;
        EXPECT_FALSE(picture.Step()) << size;
    }
    // A frame start whose descriptor is cut off: counted, but its position
    // is not read from beyond the data.
    const qsizetype second = whole.indexOf("\x21\xF9\x04", 30);
    ASSERT_GT(second, 0);
    THTMLPicture cut;
    // Twelve bytes past that start: enough for the frame to be counted with its delay, too few for
    // its position.
    Load(cut, whole.left(second + 12));
    EXPECT_EQ(cut.FrameCount(), 2);
    EXPECT_EQ(cut.GetFrameTime(2), 20);
    // The decode error of the cut frame is swallowed; only the position it leaves behind is
    // checked.
    PictureError([&] { cut.SetFrame(2); });
    EXPECT_EQ(cut.FrameXPos(), 0);
    EXPECT_EQ(cut.FrameYPos(), 0);
    // Cut at the separator of the second frame: with it, the frame counts and
    // has its time; without it, neither, and no byte past the data is read.
    struct TCase {
        qsizetype size;
        int frames, secondTime;
    };
    // second + 9 still holds the second frame's separator and second + 8 does not; the offset from
    // second is streamed so that a failure shows 9 or 8.
    for (const TCase c : {TCase{second + 9, 2, 20}, TCase{second + 8, 1, -1}}) {
        THTMLPicture end;
        PictureError([&] { Load(end, whole.left(c.size)); });
        EXPECT_EQ(end.FrameCount(), c.frames) << c.size - second;
        EXPECT_EQ(end.GetFrameTime(2), c.secondTime) << c.size - second;
    }
}

TEST_F(PictureTest, LoadersAndTheirErrors)
{
    QTemporaryDir dir;
    // The file is written as "Good.png"; the URL test below asks for "good.png" to show that the
    // path keeps its case.
    const QString good = dir.filePath(QStringLiteral("Good.png"));
    const QString bad = dir.filePath(QStringLiteral("bad.png"));
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Png(3, 2));
        QFile b(bad);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        // Text under a picture's file name, so the load fails on decoding rather than on opening.
        b.write("not a picture");
    }
    int changes = 0;
    THTMLPicture picture;
    picture.OnChange = [&](platform::TObject *) { ++changes; };

    // Missing and undecodable files leave the picture empty, throw nothing and fire no OnChange;
    // only the good file counts.
    picture.LoadFromFile(dir.filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(picture.Empty());
    picture.LoadFromFile(bad);
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(changes, 0);
    picture.LoadFromFile(good);
    EXPECT_FALSE(picture.Empty());
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(changes, 1);

    // A null stream is ignored, so the 3 x 2 picture stays.
    picture.LoadFromStream(nullptr);
    EXPECT_EQ(picture.Width(), 3);
    // Unlike LoadFromFile, a bad stream throws, yet it keeps the bytes while the decoded width
    // drops to 0.
    EXPECT_EQ(PictureError([&] { Load(picture, "junk"); }), QStringLiteral("Could not load image. Invalid format"));
    EXPECT_FALSE(picture.Empty());
    EXPECT_EQ(picture.Data(), QByteArray("junk"));
    EXPECT_EQ(picture.Width(), 0);
    // An empty stream fails with its own message.
    EXPECT_EQ(PictureError([&] { Load(picture, QByteArray()); }), QStringLiteral("Empty image stream created"));

    QByteArray saved;
    QBuffer out(&saved);
    out.open(QIODevice::WriteOnly);
    Load(picture, Png(3, 2));
    // SaveToStream writes back exactly the stored bytes, which is why they equal a fresh Png(3,
    // 2).
    picture.SaveToStream(&out);
    EXPECT_EQ(saved, Png(3, 2));

    // Persisted data loads without a change report.
    changes = 0;
    QByteArray persisted = Png(5, 5);
    QBuffer in(&persisted);
    in.open(QIODevice::ReadOnly);
    // Reading starts with the stream already at byte 4, not at its start, and still gives the 5 x
    // 5 picture.
    in.seek(4);
    picture.ReadData(&in);
    EXPECT_EQ(picture.Width(), 5);
    EXPECT_EQ(changes, 0);

    // "FILE://" in any case; the path keeps its letter case.
    THTMLPicture fromUrl;
    fromUrl.LoadFromURL(QStringLiteral("file://") + good);
    EXPECT_FALSE(fromUrl.Empty());
    // ID keeps the whole URL as it was given.
    EXPECT_EQ(fromUrl.ID(), QStringLiteral("file://") + good);
    THTMLPicture missing;
    // The scheme matches in upper case too, but "good.png" is not the stored "Good.png", so
    // nothing loads; ID still records the URL.
    missing.LoadFromURL(QStringLiteral("FILE://") + dir.filePath(QStringLiteral("good.png")));
    EXPECT_TRUE(missing.Empty());
    EXPECT_EQ(missing.ID(), QStringLiteral("FILE://") + dir.filePath(QStringLiteral("good.png")));
}

TEST_F(PictureTest, OtherUrlsAreOnlyRecorded)
{
    THTMLPicture synchronous;
    // When synchronous, a non-file URL is not fetched: only ID is set and the picture is never
    // busy.
    synchronous.SetAsynch(false);
    synchronous.LoadFromURL(QStringLiteral("http://example.invalid/a.gif"));
    EXPECT_TRUE(synchronous.Empty());
    EXPECT_EQ(synchronous.ID(), QStringLiteral("http://example.invalid/a.gif"));
    EXPECT_FALSE(synchronous.Busy());

    THTMLPicture asynchronous;
    // Pictures are asynchronous by default.
    EXPECT_TRUE(asynchronous.Asynch());
    asynchronous.LoadFromURL(QStringLiteral("http://example.invalid/a.gif"));
    // An asynchronous load marks the picture Busy and stores the address in URL, leaving ID empty.
    EXPECT_TRUE(asynchronous.Busy());
    EXPECT_TRUE(asynchronous.ID().isEmpty());
    EXPECT_EQ(asynchronous.URL(), QStringLiteral("http://example.invalid/a.gif"));
    // While busy, a second URL is not taken; URL stays the first one.
    asynchronous.LoadFromURL(QStringLiteral("http://example.invalid/b.gif"));
    EXPECT_EQ(asynchronous.URL(), QStringLiteral("http://example.invalid/a.gif"));
    EXPECT_TRUE(asynchronous.Empty());
}

TEST_F(PictureTest, AssignCopiesPicturesAndEmptiesOnNull)
{
    THTMLPicture source;
    Load(source, ThreeFrames());
    THTMLPicture copy;
    Load(copy, Png(2, 2));
    // The target holds a PNG and a set frame before the assignment, and neither survives it.
    copy.SetFrame(1);
    // Assign takes the source's bytes and frames, so the copy decodes as the 8-pixel-wide first
    // frame.
    copy.Assign(&source);
    EXPECT_EQ(copy.Data(), source.Data());
    EXPECT_EQ(copy.FrameCount(), 3);
    EXPECT_EQ(copy.Width(), 8);

    int frameChanges = 0;
    copy.OnFrameChange = [&](platform::TObject *) { ++frameChanges; };
    // Assigning null empties the picture and reports it once through OnFrameChange.
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_TRUE(copy.Data().isEmpty());
    EXPECT_EQ(copy.Width(), 0);
    EXPECT_EQ(frameChanges, 1);

    // Stale bad bytes never make an assignment fail.
    THTMLPicture broken;
    PictureError([&] { Load(broken, "junk"); });
    // Clearing a picture that holds bytes from a failed load does not throw.
    EXPECT_NO_THROW(broken.Assign(nullptr));
    EXPECT_TRUE(broken.Empty());

    TPictureContainer notAPicture;
    Load(copy, Png(2, 2));
    // A source that is not a picture empties the target, just as null does.
    copy.Assign(&notAPicture);
    EXPECT_TRUE(copy.Empty());
}

TEST_F(PictureTest, DrawsStretchedOrAtNaturalSizeScaledByTheDevicesDpi)
{
    THTMLPicture picture;
    Load(picture, Png(4, 2));
    QImage surface(40, 40, QImage::Format_RGB32);
    surface.fill(Qt::white);
    platform::TRecordingCanvas canvas(&surface);
    // Not stretched: drawn at its natural 4 x 2 from the rectangle's top-left, so it ends at
    // (5,4).
    canvas.StretchDraw(platform::TRect(1, 2, 11, 7), picture);
    picture.SetStretch(true);
    // Stretched: the image fills the whole rectangle, up to (11,7).
    canvas.StretchDraw(platform::TRect(1, 2, 11, 7), picture);
    QImage hiDpi(40, 40, QImage::Format_RGB32);
    hiDpi.setDotsPerMeterX(7559); // 192 dpi
    hiDpi.setDotsPerMeterY(7559);
    platform::TRecordingCanvas big(&hiDpi);
    picture.SetStretch(false);
    // At natural size the device resolution scales 4 x 2 up to 8 x 4, so the image spans (3,3) to
    // (11,7).
    big.Draw(3, 3, picture);
    EXPECT_EQ(canvas.Log, QStringList({"StretchDraw(1,2,11,7,THTMLPicture)", "DrawImage(1,2,5,4,4x2)",
                                       "StretchDraw(1,2,11,7,THTMLPicture)", "DrawImage(1,2,11,7,4x2)"}));
    EXPECT_EQ(big.Log, QStringList({"Draw(3,3,THTMLPicture 4x2)", "DrawImage(3,3,11,7,4x2)"}));
    // Pixel (10,6) lies only inside the stretched drawing, and the Png fill is green, read back as
    // clLime.
    EXPECT_EQ(canvas.Pixel(10, 6), platform::clLime);

    THTMLPicture empty;
    canvas.Log.clear();
    // An empty picture adds nothing to the log beyond the call itself.
    canvas.StretchDraw(platform::TRect(0, 0, 5, 5), empty);
    EXPECT_EQ(canvas.Log, QStringList({"StretchDraw(0,0,5,5,THTMLPicture)"}));
}

TEST_F(PictureTest, ContainerFindsNamesInAnyCaseAndTheCacheOnlyExactIds)
{
    TPictureContainer container;
    TPictureItem *first = container.Items()->Add();
    first->SetName(QStringLiteral("Logo"));
    TPictureItem *second = container.Items()->Add();
    second->SetName(QStringLiteral("logo"));
    // Lookup ignores case, and of two names that differ only in case the first item added wins.
    EXPECT_EQ(container.FindPicture(QStringLiteral("LOGO")), first->Picture());
    EXPECT_EQ(container.FindPicture(QStringLiteral("lOgO")), first->Picture());
    EXPECT_EQ(container.FindPicture(QStringLiteral("other")), nullptr);
    EXPECT_EQ(container.Items()->GetOwner(), &container);

    THTMLPictureCache cache;
    THTMLPicture *a = cache.AddPicture();
    a->SetID(QStringLiteral("RES://Logo"));
    EXPECT_EQ(cache.FindPicture(QStringLiteral("RES://Logo")), a);
    // The cache matches IDs exactly, case included.
    EXPECT_EQ(cache.FindPicture(QStringLiteral("res://logo")), nullptr);
    EXPECT_EQ(cache.GetPicture(0), a);
    // An index past the end throws EListError.
    EXPECT_THROW(cache.GetPicture(1), platform::EListError);
    cache.ClearPictures();
    EXPECT_EQ(cache.Count(), 0);
}

TEST_F(PictureTest, ItemsCopyPicturesAndRefuseOtherSources)
{
    TPictureContainer container;
    TPictureItem *item = container.Items()->Add();
    THTMLPicture *own = item->Picture();
    THTMLPicture given;
    Load(given, Png(3, 3));
    // SetPicture copies into the item's own picture; the item keeps the same picture pointer.
    item->SetPicture(&given);
    EXPECT_EQ(item->Picture(), own);
    EXPECT_EQ(own->Width(), 3);
    item->SetName(QStringLiteral("A"));
    item->SetTag(7);

    TPictureItem *inserted = container.Items()->Insert(0);
    EXPECT_EQ(container.Items()->GetItem(0), inserted);
    // SetItem copies name, tag and picture into the item at index 0, which keeps its own picture
    // object.
    container.Items()->SetItem(0, item);
    EXPECT_EQ(inserted->Name(), QStringLiteral("A"));
    EXPECT_EQ(inserted->Tag(), 7);
    EXPECT_EQ(inserted->Picture()->Width(), 3);
    EXPECT_NE(inserted->Picture(), own);
    // An item takes its values only from another item; a picture as source throws EInvalidCast.
    EXPECT_THROW(inserted->Assign(&given), platform::EInvalidCast);

    // The item now sits at index 1 and holds an animated GIF with zero delays.
    Load(*item->Picture(), BuildGif(2, 2, {{0, 0, 2, 2, 0, 0}, {0, 0, 2, 2, 0, 1}}));
    EXPECT_FALSE(container.Items()->Animate());
    EXPECT_TRUE(container.Items()->Animate());

    auto *replacement = new TPictureCollection(&container);
    replacement->Add()->SetName(QStringLiteral("B"));
    container.SetItems(replacement);
    EXPECT_EQ(container.Items()->Count(), 1);
    // After SetItems the container holds only the replacement's item, still found in any case.
    EXPECT_NE(container.FindPicture(QStringLiteral("b")), nullptr);
}

TEST_F(PictureTest, ContainerIsAComponentFreedWithItsOwner)
{
    // A component that drops its pointer when told that the watched container is being removed.
    struct TWatcher : platform::TComponent {
        TPictureContainer *watched = nullptr;
        void Notification(platform::TComponent *component, platform::TOperation operation) override
        {
            TComponent::Notification(component, operation);
            if (operation == platform::opRemove && component == watched)
                watched = nullptr;
        }
    } watcher;
    auto *owner = new platform::TComponent;
    auto *container = new TPictureContainer(owner);
    container->Items()->Add()->SetName(QStringLiteral("x"));
    watcher.watched = container;
    // This asks the container to notify watcher when it is freed.
    container->FreeNotification(&watcher);
    EXPECT_EQ(owner->ComponentCount(), 1);
    // Deleting the owner frees the container it owns, and the opRemove notification clears
    // watcher's pointer.
    delete owner;
    EXPECT_EQ(watcher.watched, nullptr);
}

TEST_F(PictureTest, ResourcesByNameInAnyCaseAndByNumber)
{
    // The name is registered in mixed case and found below through an upper-case URL.
    platform::RegisterDataResource(QStringLiteral("Markup_Test_Logo"), Png(4, 3));
    platform::RegisterDataResource(7701, Png(2, 5));
    THTMLPicture named;
    named.LoadFromURL(QStringLiteral("res://MARKUP_TEST_LOGO"));
    EXPECT_FALSE(named.Empty());
    EXPECT_EQ(named.Width(), 4);
    EXPECT_EQ(named.ID(), QStringLiteral("res://MARKUP_TEST_LOGO"));

    THTMLPicture missing;
    missing.LoadFromResourceName(QStringLiteral("no such resource"));
    EXPECT_TRUE(missing.Empty());
    missing.LoadFromURL(QStringLiteral("RES://"));
    EXPECT_TRUE(missing.Empty());
    EXPECT_EQ(missing.ID(), QStringLiteral("RES://"));

    THTMLPicture numbered;
    numbered.LoadFromResourceID(7701);
    EXPECT_EQ(numbered.Height(), 5);
    // A missing number throws EResNotFound, unlike a missing name, and the picture loaded before
    // stays.
    EXPECT_THROW(numbered.LoadFromResourceID(7702), platform::EResNotFound);
    EXPECT_EQ(numbered.Height(), 5);

    platform::RegisterDataResource(QStringLiteral("markup_test_bad"), QByteArray("not a picture"));
    THTMLPicture bad;
    // Undecodable resource data fails with the same message as bad stream bytes.
    EXPECT_EQ(PictureError([&] { bad.LoadFromURL(QStringLiteral("RES://markup_test_bad")); }),
              QStringLiteral("Could not load image. Invalid format"));
}
