#include "grid/dropdown/ExtDetailDropDown.h"

#include "tests/grid/dropdown/ItemPickerFixture.h"

#include <QBuffer>
#include <QPainter>

using namespace itempickertest;

namespace {

class DetailFixture : public ItemPickerFixture<TExtDetailDropDown> {
public:
    DetailFixture()
    {
        for (const char *caption : {"Red", "Green", "Grey"})
            picker->Items().Add()->SetCaption(QString::fromLatin1(caption));
        picker->OnChange = [this](TObject *) { ++Changes; };
    }
    // Keys without their characters: the searching and moving part only.
    void Press(quint16 key) { picker->PerformKeyDown(key); }
};

QByteArray PngBytes(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void LoadPng(THTMLPicture &picture, int w, int h, QColor color)
{
    QByteArray bytes = PngBytes(w, h, color);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    picture.LoadFromStream(&buffer);
}

} // namespace

TEST(DetailPicker, TypingCompletesFromTheCaptions)
{
    DetailFixture f;
    TExtDetailDropDown &p = *f.picker;
    EXPECT_TRUE(p.EditorEnabled());
    EXPECT_EQ(p.ItemHeight(), 22);
    f.Type(QStringLiteral("g"));
    EXPECT_EQ(p.Text(), QStringLiteral("green"));
    EXPECT_EQ(p.selectedText(), QStringLiteral("reen"));
    EXPECT_EQ(p.ItemIndex(), 1);
    EXPECT_EQ(f.Selects, 0);
    // Enter finds no caption equal to 'green' (letter case counts) and
    // keeps the item.
    f.Key(Qt::Key_Return);
    EXPECT_EQ(p.ItemIndex(), 1);
    EXPECT_EQ(f.Selects, 0);

    // A letter that starts no caption keeps what was typed.
    p.SetText(QString());
    f.Type(QStringLiteral("x"));
    EXPECT_EQ(p.Text(), QStringLiteral("x"));
    // With the letter case: 'g' starts none of them.
    p.SetMatchCase(true);
    p.SetText(QString());
    f.Type(QStringLiteral("g"));
    EXPECT_EQ(p.Text(), QStringLiteral("g"));
    f.Type(QStringLiteral("\b"));
    p.SetText(QString());
    f.Type(QStringLiteral("Gre"));
    EXPECT_EQ(p.Text(), QStringLiteral("Green"));
    EXPECT_EQ(p.selectedText(), QStringLiteral("en"));
    // Enter on an exact caption selects it.
    p.SetText(QStringLiteral("Grey"));
    f.Selects = 0;
    f.Key(Qt::Key_Return);
    EXPECT_EQ(p.ItemIndex(), 2);
    EXPECT_EQ(f.Selects, 1);
    // A written text is not completed.
    p.SetText(QStringLiteral("G"));
    EXPECT_EQ(p.Text(), QStringLiteral("G"));
}

TEST(DetailPicker, CompletionTakesUpTo255CharactersOfTheCaptionAfterTheTyped)
{
    DetailFixture f;
    TExtDetailDropDown &p = *f.picker;
    const QString caption = QStringLiteral("Long") + QString(300, u'y');
    p.Items().Add()->SetCaption(caption);
    f.Type(QStringLiteral("lon"));
    EXPECT_EQ(p.Text(), QStringLiteral("lon") + caption.mid(3, 255)) << "258 characters: typed and 255 more";
    EXPECT_EQ(p.selectedText().size(), 255);
}

TEST(DetailPicker, ItemIndexRules)
{
    DetailFixture f;
    TExtDetailDropDown &p = *f.picker;
    p.SetItemIndex(1);
    EXPECT_EQ(p.Text(), QStringLiteral("Green"));
    EXPECT_EQ(p.selectedText(), QStringLiteral("Green"));
    EXPECT_EQ(f.Selects, 1);
    // The current value changes nothing (the text stays as edited).
    p.SetSelStart(2);
    p.SetItemIndex(1);
    EXPECT_EQ(f.Selects, 1);
    EXPECT_EQ(p.selectedText(), QString());
    // The count and below -1: nothing.
    p.SetItemIndex(3);
    p.SetItemIndex(-2);
    EXPECT_EQ(p.ItemIndex(), 1);
    EXPECT_EQ(p.Text(), QStringLiteral("Green"));
    // -1 empties, without an event.
    p.SetItemIndex(-1);
    EXPECT_EQ(p.ItemIndex(), -1);
    EXPECT_EQ(p.Text(), QString());
    EXPECT_EQ(f.Selects, 1);
    // Stepping.
    p.SelectNext();
    EXPECT_EQ(p.ItemIndex(), 0);
    p.SelectLast();
    p.SelectNext();
    EXPECT_EQ(p.ItemIndex(), 2);
    p.SelectPrevious();
    EXPECT_EQ(p.ItemIndex(), 1);
    EXPECT_EQ(p.Items().IndexOf(QStringLiteral("Grey")), 2);
    EXPECT_EQ(p.Items().IndexOf(QStringLiteral("grey")), -1);
}

TEST(DetailPicker, EscRestoresTheOpeningItemUnlessThereWasNone)
{
    DetailFixture f;
    TExtDetailDropDown &p = *f.picker;
    p.SetItemIndex(0);
    p.ShowDropDown();
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(p.ItemSelector()->ItemIndex(), 0);
    f.Key(Qt::Key_Down);
    EXPECT_TRUE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 1);
    EXPECT_EQ(p.Text(), QStringLiteral("Green"));
    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 0);
    EXPECT_EQ(p.Text(), QStringLiteral("Red"));

    p.SetItemIndex(-1);
    p.ShowDropDown();
    f.Key(Qt::Key_Down);
    EXPECT_EQ(p.ItemIndex(), 0);
    f.Key(Qt::Key_Down);
    EXPECT_EQ(p.ItemIndex(), 1);
    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 1) << "nothing to go back to";

    // Closed: Up and Down step the items.
    f.Key(Qt::Key_Up);
    EXPECT_EQ(p.ItemIndex(), 0);
    f.Key(Qt::Key_Down);
    f.Key(Qt::Key_Down);
    f.Key(Qt::Key_Down);
    EXPECT_EQ(p.ItemIndex(), 2);
    // A click in the popup closes it with that item.
    p.ShowDropDown();
    QWidget *panel = p.ItemSelector()->SelectorPanel();
    const TRect first = p.ItemSelector()->SelectorPanel()->GetItemRect(0);
    f.Click(panel, QPoint(first.Left + 5, first.Top + 5));
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 0);
}

TEST(DetailPicker, IncrementalSearchEndsHalfASecondAfterItsFirstKey)
{
    DetailFixture f;
    TExtDetailDropDown &p = *f.picker;
    // The popup has seen the items once.
    p.ShowDropDown();
    p.HideDropDown(false);
    f.Selects = 0;
    f.Press('G');
    f.clock.Advance(300);
    f.Press('R');
    EXPECT_EQ(p.KeySearch().Text(), QStringLiteral("GR"));
    EXPECT_EQ(p.ItemIndex(), 1);
    EXPECT_EQ(p.Text(), QStringLiteral("Green"));
    EXPECT_GE(f.Selects, 1);
    f.clock.Advance(150);
    f.Press('E');
    f.Press('Y');
    EXPECT_EQ(p.ItemIndex(), 2) << "GREY";
    // 500 ms after the first key, not after the last.
    f.clock.Advance(49);
    EXPECT_EQ(p.KeySearch().Text(), QStringLiteral("GREY"));
    f.clock.Advance(1);
    EXPECT_EQ(p.KeySearch().Text(), QString());
    f.Press('R');
    EXPECT_EQ(p.ItemIndex(), 0) << "a new search";
    // Keys that type nothing do not spoil a search.
    f.clock.Advance(500);
    f.Press(platform::VK_SHIFT);
    f.Press('G');
    EXPECT_EQ(p.ItemIndex(), 1);
}

TEST(DetailPicker, TheWheelStepsTheItems)
{
    DetailFixture f;
    TExtDetailDropDown &p = *f.picker;
    f.Wheel(-120);
    EXPECT_EQ(p.ItemIndex(), 0);
    f.Wheel(-120);
    f.Wheel(-120);
    f.Wheel(-120);
    EXPECT_EQ(p.ItemIndex(), 2);
    f.Wheel(120);
    EXPECT_EQ(p.ItemIndex(), 1);
    // Open: the selection moves and the popup stays.
    p.ShowDropDown();
    f.Wheel(-120);
    EXPECT_TRUE(f.Open());
    EXPECT_EQ(p.ItemIndex(), 2);
    EXPECT_EQ(p.Text(), QStringLiteral("Grey"));
    f.Wheel(-120);
    EXPECT_EQ(p.ItemIndex(), 2);
    p.HideDropDown(false);
}

TEST(DetailPicker, NumpadDigitsSearchForDigits)
{
    DetailFixture f;
    TExtDetailDropDown &p = *f.picker;
    p.Items().Clear();
    for (const char *caption : {"10 Alpha", "20 Bravo", "21 Charlie"})
        p.Items().Add()->SetCaption(QString::fromLatin1(caption));
    p.ShowDropDown();
    p.HideDropDown(false);
    f.Press(platform::VK_NUMPAD0 + 2);
    f.Press(platform::VK_NUMPAD0 + 1);
    EXPECT_EQ(p.KeySearch().Text(), QStringLiteral("21"));
    EXPECT_EQ(p.ItemIndex(), 2);
}

TEST(DetailPicker, ItemDrawing)
{
    DetailFixture f;
    TExtDetailDropDown &p = *f.picker;
    platform::TCustomImageList images(16, 16);
    QImage blue(16, 16, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    images.Add(blue);
    p.SetImages(&images);
    TDetailItem *both = p.Items().Items(0);
    both->SetImageIndex(0);
    LoadPng(both->Image(), 10, 12, Qt::green);
    p.Items().Items(1)->SetImageIndex(0);
    p.Items().Items(2)->SetNotes(QStringLiteral("<b>Notes</b> below"));

    platform::TRecordingCanvas canvas;
    // A picture wins over an image index: drawn at x + 2, centred down.
    p.DrawSelectorItem(canvas, TRect(0, 0, 200, 22), 0);
    ASSERT_FALSE(canvas.Log.isEmpty());
    EXPECT_TRUE(canvas.Log.first().startsWith(QStringLiteral("Draw(2,5,"))) << canvas.Log.join(" | ").toStdString();
    EXPECT_TRUE(canvas.Log.first().endsWith(QStringLiteral("10x12)"))) << canvas.Log.first().toStdString();
    EXPECT_FALSE(canvas.Log.join(" ").contains(QStringLiteral("16x16"))) << "no image-list image";
    // The image-list image where there is no picture.
    canvas.Log.clear();
    p.DrawSelectorItem(canvas, TRect(0, 0, 200, 22), 1);
    EXPECT_TRUE(canvas.Log.first().startsWith(QStringLiteral("DrawImage(2,3"))) << canvas.Log.join(" | ").toStdString();
    // OnDrawSelectedImage replaces the whole content.
    int calls = 0;
    p.OnDrawSelectedImage = [&](TObject *s, platform::TCanvas &c, const TRect &r) {
        EXPECT_EQ(s, &p);
        EXPECT_EQ(r, TRect(0, 0, 200, 22));
        c.FillRect(r);
        ++calls;
    };
    canvas.Log.clear();
    p.DrawSelectorItem(canvas, TRect(0, 0, 200, 22), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(canvas.Log.size(), 1);
    EXPECT_TRUE(canvas.Log.first().startsWith(QStringLiteral("FillRect"))) << canvas.Log.first().toStdString();
    p.OnDrawSelectedImage = nullptr;

    // The popup with images, captions and notes.
    p.SetItemHeight(36);
    p.SetDropDownWidth(220);
    p.SetItemIndex(1);
    p.ShowDropDown();
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(p.DropDownForm()->width(), 220);
    // Three items of 36 in a selector 100 high: a vertical bar, and items
    // narrowed by it, so no horizontal one.
    EXPECT_TRUE(p.ItemSelector()->VertScrollBar().IsScrollBarVisible());
    EXPECT_FALSE(p.ItemSelector()->HorzScrollBar().IsScrollBarVisible());
    const TRect item = p.ItemSelector()->SelectorPanel()->GetItemRect(0);
    EXPECT_EQ(item.Width(), 220 - 17 - 2 - 4);
    EXPECT_EQ(item.Height(), 36);
    p.HideDropDown(false);
    // Tall enough for all three: no bar, the items as wide as the popup.
    p.SetDropDownHeight(2 + 22 + 22 + 3 * 36 + 4);
    p.ShowDropDown();
    EXPECT_FALSE(p.ItemSelector()->VertScrollBar().IsScrollBarVisible());
    EXPECT_FALSE(p.ItemSelector()->HorzScrollBar().IsScrollBarVisible());
    EXPECT_EQ(p.ItemSelector()->SelectorPanel()->GetItemRect(0).Width(), 220 - 2 - 4);
    const QImage shot = f.GrabPopup();
    shot.save(ScreenshotDir() + QStringLiteral("/detailpicker-popup.png"));
    // The notes below the last caption: dark text pixels in its lower half.
    const TRect last = p.ItemSelector()->SelectorPanel()->GetItemRect(2);
    const QPoint origin = p.ItemSelector()->SelectorPanel()->mapTo(p.DropDownForm(), QPoint(0, 0));
    int dark = 0;
    for (int y = last.Top + 18; y < last.Bottom; ++y)
        for (int x = last.Left + 4; x < last.Left + 80; ++x)
            dark += qGray(shot.pixel(origin.x() + x, origin.y() + y)) < 110;
    EXPECT_GT(dark, 10);
}
