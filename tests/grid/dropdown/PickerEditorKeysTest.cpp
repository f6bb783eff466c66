// The colour, image, detail, multi-column and grid drop-downs over a grid
// cell: one table per editor of key x popup shown or hidden -> editor still
// open, popup still shown, the cell's text, the current row, whether the
// text was validated, and the events; what each claims before the form's
// dialog keys; a refused validation; the character that starts the edit.

#include "tests/grid/dropdown/DropDownEditorFixture.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace dropdowneditortest {
namespace {

using grid::TEditorType;
using platform::TObject;

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

struct TPickerKeyCase : TKeyRow {
    bool validated;    // the text went through OnCellValidate
    const char *event; // a select event the key fired ("" for none)
};

// The member's items and the cell's value, before the grid is shown.
using TSetUp = TFixtureStep;

void RunPickerKeys(TEditorType kind, const QString &cell, const TSetUp &setUp, const TSetUp &edit,
                   const std::vector<TPickerKeyCase> &cases)
{
    const TSetUp logged = [&setUp](TEditorFixture &t) {
        t.g->OnCellValidate = [&t](TObject *, int, int, QString &value, bool &) {
            t.Log << QStringLiteral("validate %1").arg(value);
        };
        t.g->OnColorSelect = [&t](TObject *, int, int, platform::TColor, const QString &text) {
            t.Log << QStringLiteral("colorselect %1").arg(text);
        };
        t.g->OnImageSelect = [&t](TObject *, int, int, int index) {
            t.Log << QStringLiteral("imageselect %1").arg(index);
        };
        if (setUp)
            setUp(t);
    };
    RunEditorKeys(kind, cell, logged, edit, cases, [](TEditorFixture &t, const TPickerKeyCase &c, const QStringList &log) {
        EXPECT_EQ(!log.filter(QStringLiteral("validate")).isEmpty(), c.validated) << log.join(u'|').toStdString();
        const QStringList events = log.filter(QRegularExpression(QStringLiteral("^(color|image)select")));
        EXPECT_EQ(events, *c.event ? QStringList({QString::fromLatin1(c.event)}) : QStringList());
        t.g->OnColorSelect = nullptr;
        t.g->OnImageSelect = nullptr;
    });
}

// Four pictures in the grid's image list, kept for the fixture's life.
struct TImages {
    explicit TImages(grid::TExtStringGrid &g)
    {
        for (QRgb rgb : {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255), qRgb(128, 128, 128)}) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(rgb);
            list.Add(image);
        }
        g.SetGridImages(&list);
    }
    platform::TCustomImageList list;
};

void FillLists(TEditorFixture &t)
{
    for (const char *header : {"Name", "No"}) {
        if (t.Kind == grid::edGridDropDown)
            t.g->GridDropDown()->Columns().Add()->SetHeader(QString::fromLatin1(header));
        else
            t.g->ExtGridDropDown()->Columns().Add()->SetHeader(QString::fromLatin1(header));
    }
    int n = 1;
    for (const char *name : {"Red", "Green", "Blue", "Greenish"}) {
        const QStringList line{QString::fromLatin1(name), QString::number(n++)};
        if (t.Kind == grid::edGridDropDown)
            t.g->GridDropDown()->Items().Add()->SetText(line);
        else
            t.g->ExtGridDropDown()->Items().Add()->SetText(line);
    }
}

TEST(GridColorDropDown, KeysWithThePopupShownAndHidden)
{
    // The cell's background is red: the editor opens on "Red". Only Enter
    // validates; with the popup hidden the cursor and page keys close the
    // editor and leave without validating, End goes to the picker. With the
    // popup shown its keys are the picker's: Down moves the choice.
    const std::vector<TPickerKeyCase> cases = {
        {{Qt::Key_Return, kNone, false, false, false, "Red", 2}, true, ""},
        {{Qt::Key_Escape, kNone, false, false, false, "old", 2}, false, ""},
        {{Qt::Key_Down, kNone, false, false, false, "Red", 3}, false, ""},
        {{Qt::Key_Up, kNone, false, false, false, "Red", 1}, false, ""},
        {{Qt::Key_PageDown, kNone, false, false, false, "Red", 2}, false, ""},
        {{Qt::Key_Home, kNone, false, false, false, "Red", 2}, false, ""},
        {{Qt::Key_End, kNone, false, true, false, "old", 2}, false, "colorselect White"},
        {{Qt::Key_Down, kAlt, false, true, true, "old", 2}, false, ""},
        {{Qt::Key_Return, kNone, true, false, false, "Red", 2}, true, ""},
        {{Qt::Key_Escape, kNone, true, false, false, "old", 2}, false, "colorselect Red"},
        {{Qt::Key_Down, kNone, true, true, true, "old", 2}, false, "colorselect Lime"},
        {{Qt::Key_Up, kAlt, true, true, false, "old", 2}, false, ""},
    };
    RunPickerKeys(
        grid::edColorPickerDropDown, QStringLiteral("old"),
        [](TEditorFixture &t) { t.g->SetColors(TEditorFixture::KindCol, 2, 0x0000FF); }, nullptr, cases);
}

TEST(GridImageDropDown, KeysWithThePopupShownAndHidden)
{
    // A data-image cell holding 1. Enter, Up and Down validate and write
    // the chosen index; End steps the picker to the last image; with the
    // popup shown the arrows move the choice in it.
    std::unique_ptr<TImages> images;
    const TSetUp setUp = [&images](TEditorFixture &t) {
        images = std::make_unique<TImages>(*t.g);
        t.g->AddDataImage(TEditorFixture::KindCol, 2, 1, grid::haCenter, grid::vaCenter);
    };
    const std::vector<TPickerKeyCase> cases = {
        {{Qt::Key_Return, kNone, false, false, false, "1", 2}, true, ""},
        {{Qt::Key_Escape, kNone, false, false, false, "1", 2}, false, ""},
        {{Qt::Key_Down, kNone, false, false, false, "1", 3}, true, ""},
        {{Qt::Key_Up, kNone, false, false, false, "1", 1}, true, ""},
        {{Qt::Key_PageDown, kNone, false, false, false, "1", 2}, false, ""},
        {{Qt::Key_End, kNone, false, true, false, "1", 2}, false, "imageselect 3"},
        {{Qt::Key_Down, kAlt, false, true, true, "1", 2}, false, ""},
        {{Qt::Key_Return, kNone, true, false, false, "1", 2}, true, ""},
        {{Qt::Key_Escape, kNone, true, false, false, "1", 2}, false, ""},
        {{Qt::Key_Down, kNone, true, true, true, "1", 2}, false, "imageselect 2"},
        {{Qt::Key_Right, kNone, true, true, true, "1", 2}, false, "imageselect 2"},
        {{Qt::Key_Up, kAlt, true, true, false, "1", 2}, false, ""},
    };
    RunPickerKeys(grid::edImagePickerDropDown, QStringLiteral("1"), setUp, nullptr, cases);
}

TEST(GridDetailPickerDropDown, KeysWithThePopupShownAndHidden)
{
    // "Ga" typed completes to Gamma; the keys commit it or put Beta back;
    // with the popup shown the arrows move the choice in the list.
    const TSetUp setUp = [](TEditorFixture &t) {
        for (const char *caption : {"Alpha", "Beta", "Gamma"})
            t.g->DetailPickerDropDown()->Items().Add()->SetCaption(QString::fromLatin1(caption));
    };
    const TSetUp edit = [](TEditorFixture &t) { t.Type(QStringLiteral("Ga")); };
    const std::vector<TPickerKeyCase> cases = {
        {{Qt::Key_Return, kNone, false, false, false, "Gamma", 2}, true, ""},
        {{Qt::Key_Escape, kNone, false, false, false, "Beta", 2}, false, ""},
        {{Qt::Key_Down, kNone, false, false, false, "Gamma", 3}, true, ""},
        {{Qt::Key_Up, kNone, false, false, false, "Gamma", 1}, true, ""},
        {{Qt::Key_PageDown, kNone, false, false, false, "Gamma", 2}, false, ""},
        {{Qt::Key_End, kNone, false, true, false, "Beta", 2}, false, ""},
        {{Qt::Key_Down, kAlt, false, true, true, "Beta", 2}, false, ""},
        {{Qt::Key_Return, kNone, true, false, false, "Gamma", 2}, true, ""},
        {{Qt::Key_Escape, kNone, true, false, false, "Beta", 2}, false, ""},
        {{Qt::Key_Up, kNone, true, true, true, "Beta", 2}, false, ""},
        {{Qt::Key_Up, kAlt, true, true, false, "Beta", 2}, false, ""},
    };
    RunPickerKeys(grid::edDetailDropDown, QStringLiteral("Beta"), setUp, edit, cases);
}

TEST(GridListDropDowns, KeysWithThePopupShownAndHidden)
{
    // The multi-column and the grid drop-down alike: "Blu" typed completes
    // to Blue; with the popup shown the list keeps the arrows.
    const TSetUp edit = [](TEditorFixture &t) { t.Type(QStringLiteral("Blu")); };
    const std::vector<TPickerKeyCase> cases = {
        {{Qt::Key_Return, kNone, false, false, false, "Blue", 2}, true, ""},
        {{Qt::Key_Escape, kNone, false, false, false, "Green", 2}, false, ""},
        {{Qt::Key_Down, kNone, false, false, false, "Blue", 3}, true, ""},
        {{Qt::Key_Up, kNone, false, false, false, "Blue", 1}, true, ""},
        {{Qt::Key_PageDown, kNone, false, false, false, "Blue", 2}, false, ""},
        {{Qt::Key_Down, kAlt, false, true, true, "Green", 2}, false, ""},
        {{Qt::Key_Return, kNone, true, false, false, "Blue", 2}, true, ""},
        {{Qt::Key_Escape, kNone, true, false, false, "Green", 2}, false, ""},
        {{Qt::Key_Down, kNone, true, true, true, "Green", 2}, false, ""},
        {{Qt::Key_Up, kAlt, true, true, false, "Green", 2}, false, ""},
    };
    for (TEditorType kind : {grid::edGridDropDown, grid::edExtGridDropDown}) {
        SCOPED_TRACE(int(kind));
        RunPickerKeys(kind, QStringLiteral("Green"), FillLists, edit, cases);
    }
}

} // namespace
} // namespace dropdowneditortest

namespace dropdowneditortest {
namespace {

// A control of the form that takes Enter and Escape as dialog keys (as a
// default and a cancel button would).
class TDialogKeyTaker : public platform::TCustomControl {
public:
    using platform::TCustomControl::TCustomControl;
    QStringList Taken;

protected:
    bool DialogKey(quint16 key, platform::TShiftState) override
    {
        if (key != platform::VK_RETURN && key != platform::VK_ESCAPE)
            return false;
        Taken << (key == platform::VK_RETURN ? QStringLiteral("Enter") : QStringLiteral("Escape"));
        return true;
    }
};

// The member's claim of a key, as the form asks it.
int Claim(grid::TExtCustomDropDown *editor, quint16 key)
{
    if (auto *w = dynamic_cast<grid::TGridColorDropDown *>(editor))
        return w->CMWantSpecialKey(key, {});
    if (auto *w = dynamic_cast<grid::TGridImageDropDown *>(editor))
        return w->CMWantSpecialKey(key, {});
    if (auto *w = dynamic_cast<grid::TGridDetailPickerDropDown *>(editor))
        return w->CMWantSpecialKey(key, {});
    if (auto *w = dynamic_cast<grid::TGridGridDropDown *>(editor))
        return w->CMWantSpecialKey(key, {});
    return dynamic_cast<grid::TGridExtGridDropDown *>(editor)->CMWantSpecialKey(key, {});
}

TEST(GridPickerDropDowns, OnlyTheColourPickerClaimsEnterBeforeTheForm)
{
    struct TCase {
        TEditorType kind;
        bool claims;
    };
    const TCase cases[] = {
        {grid::edColorPickerDropDown, true},  {grid::edImagePickerDropDown, false},
        {grid::edDetailDropDown, false},      {grid::edGridDropDown, false},
        {grid::edExtGridDropDown, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(c.kind));
        TEditorFixture t(c.kind);
        auto *taker = new TDialogKeyTaker(t.f.form.get());
        taker->setGeometry(200, 250, 10, 10);
        taker->show();
        t.Open(QStringLiteral("x"));
        EXPECT_EQ(Claim(t.Editor(), platform::VK_RETURN) == 1, c.claims);
        EXPECT_EQ(Claim(t.Editor(), platform::VK_TAB), 0);
        // Enter left to the form goes to its taker: the editor stays open.
        t.Key(Qt::Key_Return);
        EXPECT_EQ(taker->Taken, c.claims ? QStringList() : QStringList({QStringLiteral("Enter")}));
        EXPECT_EQ(t.EditorOpen(), !c.claims);
        // With a validation handler the editors want Tab.
        t.g->OnCellValidate = [](TObject *, int, int, QString &, bool &) {};
        EXPECT_EQ(Claim(t.Editor(), platform::VK_TAB), 1);
    }
}

TEST(GridPickerDropDowns, ARefusedValueKeepsTheEditorOpenWithTheSettledTextSelected)
{
    // The validation settles on "fixed" and refuses: the editor shows it,
    // all selected, and the key neither leaves nor advances. (The colour
    // and image pickers' texts differ from the cell's as they open; the
    // others are typed into.)
    struct TCase {
        TEditorType kind;
        Qt::Key key;
        const char *typed;
    };
    const TCase cases[] = {
        {grid::edColorPickerDropDown, Qt::Key_Return, ""}, {grid::edImagePickerDropDown, Qt::Key_Down, ""},
        {grid::edDetailDropDown, Qt::Key_Return, "y"},     {grid::edGridDropDown, Qt::Key_Up, "y"},
        {grid::edExtGridDropDown, Qt::Key_Return, "y"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(c.kind));
        TEditorFixture t(c.kind);
        t.g->Navigation().SetAdvanceOnEnter(true);
        t.g->OnCellValidate = [](TObject *, int, int, QString &value, bool &valid) {
            value = QStringLiteral("fixed");
            valid = false;
        };
        t.Open(QStringLiteral("x"));
        t.Type(QString::fromLatin1(c.typed));
        t.Key(c.key);
        ASSERT_TRUE(t.EditorOpen());
        EXPECT_EQ(t.g->Row(), 2);
        EXPECT_EQ(t.Editor()->text(), QStringLiteral("fixed"));
        EXPECT_EQ(t.Editor()->selectedText(), QStringLiteral("fixed"));
        EXPECT_EQ(t.Focus(), t.Editor());
    }
}

TEST(GridPickerDropDowns, TheStartCharacterReachesTheColourAndImagePickers)
{
    // A letter typed on the cell opens the editor and looks the picker's
    // item up by it.
    {
        TEditorFixture t(grid::edColorPickerDropDown);
        t.Goto(TEditorFixture::KindCol, 2);
        t.Type(QStringLiteral("y"));
        ASSERT_TRUE(t.EditorOpen());
        EXPECT_EQ(t.g->ColorPickerDropDown()->SelectedColorText(), QStringLiteral("Yellow"));
        t.Key(Qt::Key_Return);
        EXPECT_EQ(t.Cell(), QStringLiteral("Yellow"));
    }
    {
        TEditorFixture t(grid::edImagePickerDropDown);
        TImages images(*t.g);
        int index = 0;
        for (const char *caption : {"Red", "Green", "Blue", "Grey"}) {
            grid::TImageItem *item = t.g->ImagePickerDropDown()->Items().Add();
            item->SetCaption(QString::fromLatin1(caption));
            item->SetImageIndex(index++);
        }
        t.g->AddDataImage(TEditorFixture::KindCol, 2, 0, grid::haCenter, grid::vaCenter);
        t.g->SetCells(TEditorFixture::KindCol, 2, QStringLiteral("0"));
        t.Goto(TEditorFixture::KindCol, 2);
        t.Type(QStringLiteral("b"));
        ASSERT_TRUE(t.EditorOpen());
        EXPECT_EQ(t.g->ImagePickerDropDown()->ImageIndex(), 2);
        t.Key(Qt::Key_Return);
        EXPECT_EQ(t.Cell(), QStringLiteral("2"));
    }
}

} // namespace
} // namespace dropdowneditortest
