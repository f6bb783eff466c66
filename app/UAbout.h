#pragma once
// The About box: the software's name, code, version and manual code, and a
// link to the maker's product page. Fixed English texts.

#include "controls/button/FxButton.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

class TFAbout : public platform::TForm {
public:
    explicit TFAbout(QWidget *parent = nullptr);

    // Lays the box out each time it is shown.
    void FormShow(platform::TObject *Sender);
    // Click of the link and of the logo: opens the product page.
    void Label4Click(platform::TObject *Sender);

    platform::TImage *Image1 = nullptr; // a second picture, kept hidden
    platform::TImage *Image2 = nullptr; // the maker's logo
    platform::TLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label6 = nullptr,
                     *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label12 = nullptr;
    TFxButton *FxButton1 = nullptr;
};

// The one About box, created by the program entry after the main window.
extern TFAbout *FAbout;

// The version the box shows.
inline const QString About_Version = QStringLiteral("2.204");
