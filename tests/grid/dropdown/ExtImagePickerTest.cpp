/*
 * Tests an image picker drop-down against a fixture that fills an image list with ten 16-pixel
 * colour swatches and hands it to the picker. Each test fills the picker's items from that list or
 * from a folder, then drives the picker by setters, keys and the wheel. It checks the item and
 * image indices, the Selects and Changes counts the fixture keeps, and the painted edit through
 * single pixels. The popup and edit are also saved as screenshots into ScreenshotDir.
 */
#include "grid/dropdown/ExtImagePickerDropDown.h"

#include "tests/grid/dropdown/ItemPickerFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace itempickertest;

namespace {

// A solid square; the folder test saves it at sizes 20 and 24 so that its items can be told apart
// by width and height.
QImage Swatch(QColor color, int size = 16)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class ImageFixture : public ItemPickerFixture<TExtImagePickerDropDown> {
public:
    ImageFixture() : images(16, 16)
    {
        // The order sets the image indices: darkRed sits at index 7, which is the pixel the first
        // test expects after SetImageIndex(7).
        const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan,
                                 Qt::magenta, Qt::gray, Qt::darkRed, Qt::darkGreen, Qt::darkBlue};
        for (const QColor &c : colors)
            images.Add(Swatch(c));
        picker->SetImages(&images);
    }
    // The picker is handed a pointer to this list, so the list lives as long as the fixture that
    // owns the picker.
    platform::TCustomImageList images;
};

} // namespace

TEST(ImagePicker, ItemIndexAndImageIndex)
{
    ImageFixture f;
    TExtImagePickerDropDown &p = *f.picker;
    EXPECT_FALSE(p.EditorEnabled());
    EXPECT_EQ(p.ImageIndex(), -1);
    // Each call appends one item per image in the list without clearing, so item 13 of the 20
    // carries image 13 - 10 = 3.
    p.AddImagesFromImageList();
    ASSERT_EQ(p.Items().Count(), 10);
    p.AddImagesFromImageList();
    EXPECT_EQ(p.Items().Count(), 20) << "twice doubles the items";
    EXPECT_EQ(p.Items().Items(13)->ImageIndex(), 3);

    p.SetItemIndex(2);
    EXPECT_EQ(p.ImageIndex(), 2);
    EXPECT_EQ(f.Selects, 1);
    EXPECT_EQ(f.Changes, 1);
    EXPECT_EQ(p.Text(), QString()) << "the edit text is not the picker's";
    // The same index again, or one past the items: nothing.
    p.SetItemIndex(2);
    // 20 equals the item count, one past the last valid index 19.
    p.SetItemIndex(20);
    EXPECT_EQ(f.Selects, 1);
    // An image index that no item carries: no selection, reported once.
    p.SetImageIndex(42);
    EXPECT_EQ(p.ItemIndex(), -1);
    EXPECT_EQ(p.ImageIndex(), -1);
    EXPECT_EQ(f.Selects, 2);
    EXPECT_EQ(f.Changes, 2);
    // Image 7 is carried by items 7 and 17.
    p.SetImageIndex(7);
    EXPECT_EQ(p.ItemIndex(), 7) << "the first item with it";

    // The edit paints the selected image centred in its text area.
    const QImage shot = f.GrabPicker();
    const TRect r = p.EditRect();
    // The centre of the edit rectangle falls inside the drawn darkRed swatch of image 7.
    EXPECT_EQ(PixelOf(shot, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2),
              platform::TColorFromRGB(0x80, 0x00, 0x00));
    shot.save(ScreenshotDir() + QStringLiteral("/imagepicker-edit.png"));
    int calls = 0;
    // With the handler set, the handler paints the edit instead, and the green fill at the centre
    // shows it replaced the default drawing.
    p.OnDrawSelectedImage = [&](TObject *, platform::TCanvas &c, const TRect &rect) {
        EXPECT_EQ(rect, p.EditRect());
        c.Brush.Color = 0x00FF00;
        c.FillRect(rect);
        ++calls;
    };
    const QImage replaced = f.GrabPicker();
    EXPECT_GE(calls, 1);
    EXPECT_EQ(PixelOf(replaced, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), 0x00FF00);
}

TEST(ImagePicker, ImagesFromAFolder)
{
    ImageFixture f;
    TExtImagePickerDropDown &p = *f.picker;
    QTemporaryDir dir;
    const QDir d(dir.path());
    ASSERT_TRUE(Swatch(Qt::red, 20).save(d.filePath("a-red.png")));
    ASSERT_TRUE(Swatch(Qt::blue, 24).save(d.filePath("b-blue.png")));
    {
        QFile text(d.filePath("c-notes.txt"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no picture");
    }
    ASSERT_TRUE(d.mkdir("d-folder"));
    p.AddImagesFromFolder(d.path() + QStringLiteral("/*"), true);
    ASSERT_EQ(p.Items().Count(), 3);
    EXPECT_EQ(p.Items().Items(0)->Caption(), QStringLiteral("a-red.png"));
    EXPECT_EQ(p.Items().Items(0)->Image().Width(), 20);
    EXPECT_EQ(p.Items().Items(1)->Caption(), QStringLiteral("b-blue.png"));
    EXPECT_EQ(p.Items().Items(1)->Image().Height(), 24);
    EXPECT_EQ(p.Items().Items(2)->Caption(), QStringLiteral("c-notes.txt"));
    EXPECT_TRUE(p.Items().Items(2)->Image().Empty());
    // Without captions, and by a mask.
    p.AddImagesFromFolder(d.path() + QStringLiteral("/*.png"), false);
    ASSERT_EQ(p.Items().Count(), 5);
    EXPECT_EQ(p.Items().Items(3)->Caption(), QString());
    EXPECT_FALSE(p.Items().Items(3)->Image().Empty());
    // A picture wins over an image index in the edit.
    p.Items().Items(0)->SetImageIndex(2);
    p.SetItemIndex(0);
    const QImage shot = f.GrabPicker();
    const TRect r = p.EditRect();
    EXPECT_EQ(PixelOf(shot, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), 0x0000FF);
}

TEST(ImagePicker, KeysInFourColumns)
{
    ImageFixture f;
    TExtImagePickerDropDown &p = *f.picker;
    p.AddImagesFromImageList();
    for (int i = 0; i < 10; ++i)
        p.Items().Items(i)->SetCaption(QStringLiteral("Image %1").arg(i));
    p.SetColumns(4);
    p.SetItemIndex(1);
    f.Selects = 0;
    p.ShowDropDown();
    ASSERT_TRUE(f.Open());
    f.Key(Qt::Key_Down);
    EXPECT_TRUE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 5);
    // From 5, Down gives 9, the last of the ten items, so the three Rights cannot move past it.
    f.Key(Qt::Key_Down);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    EXPECT_EQ(p.ItemIndex(), 9);
    f.Key(Qt::Key_Left);
    EXPECT_EQ(p.ItemIndex(), 8);
    f.Key(Qt::Key_Down);
    EXPECT_EQ(p.ItemIndex(), 8) << "no row below";
    f.GrabPopup().save(ScreenshotDir() + QStringLiteral("/imagepicker-popup.png"));
    f.Key(Qt::Key_Home);
    EXPECT_EQ(p.ItemIndex(), 0);
    // Keys in the open popup moved ItemIndex to 0, but Escape restores the index held before
    // opening.
    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 1) << "cancelled";

    // Enter with the popup closed reports the selection.
    f.Selects = 0;
    f.Key(Qt::Key_Return);
    EXPECT_EQ(f.Selects, 1);
    EXPECT_EQ(p.ItemIndex(), 1);
    // Closed: the arrows step, Home and End go to the ends.
    f.Key(Qt::Key_Down);
    EXPECT_EQ(p.ItemIndex(), 2);
    f.Key(Qt::Key_End);
    EXPECT_EQ(p.ItemIndex(), 9);

    // Cancelling restores no selection as well.
    p.SetItemIndex(-1);
    p.ShowDropDown();
    f.Key(Qt::Key_Down);
    EXPECT_EQ(p.ItemIndex(), 0);
    f.Key(Qt::Key_Escape);
    EXPECT_EQ(p.ItemIndex(), -1);

    // Enter in the open popup takes the item under the pointer.
    p.ShowDropDown();
    // Marks item 6 hot as the pointer would, without any key moving the selection.
    p.ItemSelector()->SelectorPanel()->SetItemHot(6);
    f.Selects = 0;
    f.Key(Qt::Key_Return);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 6);

    // The incremental search over the captions.
    p.ShowDropDown();
    // 'I' matches "Image 0" first among the captions set above.
    p.PerformKeyDown('I');
    EXPECT_EQ(p.ItemIndex(), 0);
    p.HideDropDown(false);

    // The wheel: closed, the selection through the selector; open, the
    // hot item.
    f.Wheel(-120);
    EXPECT_EQ(p.ItemIndex(), 1);
    f.Wheel(120);
    EXPECT_EQ(p.ItemIndex(), 0);
    p.ShowDropDown();
    f.Wheel(-120);
    EXPECT_EQ(p.ItemSelector()->ItemHot(), 0);
    f.Wheel(-120);
    EXPECT_EQ(p.ItemSelector()->ItemHot(), 1);
    EXPECT_EQ(p.ItemIndex(), 0);
    p.HideDropDown(false);
}

TEST(ImagePicker, TheWheelStepsFromThePickersOwnSelection)
{
    ImageFixture f;
    TExtImagePickerDropDown &p = *f.picker;
    p.AddImagesFromImageList();
    p.SetColumns(4);
    // Before any opening, and after a cancelled one that moved the popup's
    // selection away.
    p.SetItemIndex(3);
    // The wheel steps from ItemIndex: 3 to 4; Down in the popup takes it to 8, Escape restores 4,
    // and the next notch up gives 3, not 7.
    f.Wheel(-120);
    EXPECT_EQ(p.ItemIndex(), 4);
    p.ShowDropDown();
    f.Key(Qt::Key_Down);
    EXPECT_EQ(p.ItemIndex(), 8);
    f.Key(Qt::Key_Escape);
    EXPECT_EQ(p.ItemIndex(), 4);
    f.Wheel(120);
    EXPECT_EQ(p.ItemIndex(), 3);
}
