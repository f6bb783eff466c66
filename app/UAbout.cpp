/*
 * Builds the About dialog and lays it out again each time it is shown. The constructor creates the
 * logo, the text labels and the OK button with fixed captions in gray, and wires the link label
 * and the logo to open the product page. FormShow fills in the version and pins the client area at
 * 425 by 148. It places every control at fixed coordinates, pulls the link back inside the right
 * margin when needed, and turns all labels but the link black.
 */
#include "app/UAbout.h"

#include "app/Artwork.h"
#include "app/ButtonLook.h"
#include "app/Maker.h"
#include "app/WindowLook.h"
#include "platform/process/UrlOpener.h"

TFAbout *FAbout = nullptr;

using namespace platform;

namespace {

constexpr TColor kText = 0x333333;

// Each label is owned by parent and starts in the 8-point window font in kText gray; callers
// override the font where a label needs bold or link styling.
TLabel *label(QWidget *parent, const char *name, const QString &caption)
{
    auto *l = new TLabel(parent);
    l->SetName(QString::fromLatin1(name));
    l->SetFont(TFont(Window_Font_Name, 8, 0, kText));
    l->SetCaption(caption);
    return l;
}

} // namespace

TFAbout::TFAbout(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("About..."));
    SetPosition(poScreenCenter);
    SetColor(clWhite);
    SetFont(TFont(Window_Font_Name, 8, 0, kText));

    Image1 = new TImage(this);
    Image1->SetName(QStringLiteral("Image1"));
    Image2 = new TImage(this);
    Image2->SetName(QStringLiteral("Image2"));
    Image2->SetStretch(true);
    Image2->SetPicture(Maker_Logo(81));
    Image2->setCursor(Qt::PointingHandCursor);

    Label1 = label(this, "Label1", QStringLiteral("Software Fabricator "));
    Label1->SetFont(TFont(Window_Font_Name, 10, fsBold, kText));
    Label2 = label(this, "Label2", QStringLiteral("DER Adide Vudur"));
    Label6 = label(this, "Label6", QStringLiteral("Software Code : "));
    Label9 = label(this, "Label9", QStringLiteral("SW48159"));
    Label3 = label(this, "Label3", QStringLiteral("Version :"));
    // Left empty here; FormShow sets it to About_Version.
    Label10 = label(this, "Label10", QString());
    Label8 = label(this, "Label8", QStringLiteral("Document Code :"));
    Label12 = label(this, "Label12", QStringLiteral("MN48159"));
    Label4 = label(this, "Label4", Maker_Web_Domain);
    Label4->SetFont(TFont(Window_Font_Name, 8, fsUnderline, clBlue));
    Label4->setCursor(Qt::PointingHandCursor);

    FxButton1 = new TFxButton(this);
    FxButton1->SetName(QStringLiteral("FxButton1"));
    Apply_Button_Look(FxButton1);
    FxButton1->SetCaption(QStringLiteral("OK"));
    FxButton1->SetModalResult(mrOk);
    // Return and Escape close the box from wherever the focus is, as they
    // close a message box.
    FxButton1->SetDefault(true);
    FxButton1->SetCancel(true);
    FxButton1->SetBounds(32, 115, 81, 22);

    // The link label and the logo share one handler, so a click on either opens the same page.
    Label4->OnClick = [this](TObject *s) { Label4Click(s); };
    Image2->OnClick = [this](TObject *s) { Label4Click(s); };
    OnShow = [this](TObject *s) { FormShow(s); };

    SetClientWidth(425);
    SetClientHeight(148);
}

void TFAbout::FormShow(TObject *)
{
    Label10->SetCaption(About_Version);
    // Size limits from an earlier show are cleared first, so that the client size can be set
    // before setFixedSize pins it again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SetClientHeight(148);
    SetClientWidth(425);
    setFixedSize(425, 148); // single border, not sizable

    struct Place {
        TControl *control;
        int left, top;
    };
    // Captions sit in a column at 128 and their values at 240, with rows 15 pixels apart (62, 77,
    // 92).
    const Place places[] = {
        {Image2, 32, 24},  {Label4, 316, 131}, {Label1, 128, 24}, {Label2, 128, 39},
        {Label6, 128, 62}, {Label9, 240, 62},  {Label3, 128, 77}, {Label10, 240, 77},
        {Label8, 128, 92}, {Label12, 240, 92}, {FxButton1, 32, 115},
    };
    for (const Place &place : places) {
        place.control->SetVisible(true);
        place.control->SetLeft(place.left);
        place.control->SetTop(place.top);
    }
    // The link keeps its place unless the maker's address would run past
    // the box's edge: then it ends at the right margin instead.
    constexpr int kRightMargin = 8;
    // For example, a link 120 pixels wide at 316 ends at 436, past 417, so it moves to 297.
    if (Label4->Left() + Label4->Width() > 425 - kRightMargin)
        Label4->SetLeft(425 - kRightMargin - Label4->Width());
    Image2->SetWidth(81);
    Image2->SetHeight(81);
    Label1->SetCaption(QStringLiteral("Software Fabricator "));
    Label9->SetCaption(QStringLiteral("SW48159"));
    Label12->SetCaption(QStringLiteral("MN48159"));
    // Label4 is left out so that it keeps its blue underlined link font; the other labels change
    // from the constructor's gray to black.
    for (TLabel *l : {Label1, Label2, Label6, Label9, Label3, Label10, Label8, Label12}) {
        TFont font = l->Font();
        font.SetColor(clBlack);
        l->SetFont(font);
    }
    Image1->SetVisible(false);
}

void TFAbout::Label4Click(TObject *)
{
    OpenURL(Product_Page_URL); // what the opener makes of it is not checked
}
