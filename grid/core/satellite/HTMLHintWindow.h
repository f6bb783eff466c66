#pragma once
// The hint window that shows the grid's markup text (and its escaped wide
// text) in place of plain text: for the grid's scroll-position hints, its
// markup cell hints and, while a grid's UseHTMLHints is on, every hint of
// the program (the application's hint window class).
//
// A hint is measured before it shows (its window is the text's size plus a
// margin: 16 pixels across and 4 down for markup, 8 across for wide text)
// and kept inside the screen nearest to it, 2 pixels in from the right and
// bottom edges. Images and pictures of the markup come from the grid that
// asked for the hint (the hint data), none otherwise.

#include "platform/controls/HintWindow.h"

namespace platform {
class TCustomImageList;
}

namespace grid {

class TPictureContainer;

// Rect moved left and up, where it reaches past Screen's right or bottom
// edge, to end 2 pixels inside it.
platform::TRect KeepHintOnScreen(const platform::TRect &rect, const platform::TRect &screen);

class THTMLHintWindow : public platform::THintWindow {
public:
    explicit THTMLHintWindow(QWidget *owner = nullptr);

    platform::TRect CalcHintRect(int maxWidth, const QString &hint, platform::TObject *data) override;
    void ActivateHint(const platform::TRect &rect, const QString &hint) override;
    void ActivateHintData(const platform::TRect &rect, const QString &hint, platform::TObject *data) override;

    int TextWidth() const { return FTextWidth; }
    int TextHeight() const { return FTextHeight; }
    // The font name of wide-text hints: that of the grid that last
    // prepared a cell hint (one for the program).
    static QString HintFontName;

protected:
    void Paint() override;

private:
    // Measures (Draw false) or draws Hint in Rect; answers the text's size.
    platform::TSize Layout(platform::TCanvas &canvas, const QString &hint, platform::TRect rect, bool draw);

    platform::TCustomImageList *FImages = nullptr;
    TPictureContainer *FPictureContainer = nullptr;
    int FTextWidth = 0;
    int FTextHeight = 0;
    QString FWideCaption;
};

} // namespace grid
