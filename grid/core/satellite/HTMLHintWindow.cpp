/*
 * Hints that hold escaped wide text or markup. CalcHintRect and ActivateHint both run Layout in
 * measure mode on a 1 x 1 scratch canvas. ActivateHint keeps the measured size, adds the padding
 * and pulls the window onto the nearest work area. Paint runs Layout again in draw mode inside a
 * bevelled frame. Images and the picture container come from a grid passed as hint data and stay
 * for later hints.
 */
#include "grid/core/satellite/HTMLHintWindow.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/markup/TextUtils.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include "platform/controls/ScreenInfo.h"

#include <QImage>

namespace grid {

using platform::TRect;

QString THTMLHintWindow::HintFontName;

namespace {

constexpr int VertPadding = 4;
constexpr int MarkupPadding = 16;
constexpr int WidePadding = 8;
constexpr int MeasureWidth = 1008;

bool IsWideText(const QString &text) { return ClassifyCellText(text, true) == ctkWideText; }

} // namespace

// Each axis is checked on its own: a rect with Right 1930 on a screen with Right 1920 moves left
// by 12 and ends at 1918. Overflow past the left or top edge is left as is.
TRect KeepHintOnScreen(const TRect &rect, const TRect &screen)
{
    TRect r = rect;
    if (r.Right > screen.Right)
        r = r.Offset(screen.Right - 2 - r.Right, 0);
    if (r.Bottom > screen.Bottom)
        r = r.Offset(0, screen.Bottom - 2 - r.Bottom);
    return r;
}

THTMLHintWindow::THTMLHintWindow(QWidget *owner) : THintWindow(owner) {}

platform::TSize THTMLHintWindow::Layout(platform::TCanvas &canvas, const QString &hint, TRect rect, bool draw)
{
    if (IsWideText(hint)) {
        if (!HintFontName.isEmpty())
            canvas.Font.SetName(HintFontName);
        FWideCaption = DecodeWideCellText(hint);
        TRect r = rect;
        // In draw mode the size kept by ActivateHint is returned, not a newly measured one, so it
        // only holds once ActivateHint has run.
        if (draw) {
            canvas.DrawText(FWideCaption, r, platform::DT_SINGLELINE | platform::DT_NOPREFIX);
            return platform::TSize{FTextWidth, FTextHeight};
        }
        // DT_CALCRECT sets r to the text's extent without painting, and that extent is the answer.
        canvas.DrawText(FWideCaption, r, platform::DT_CALCRECT | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
        return platform::TSize{r.Width(), r.Height()};
    }
    TMarkupDrawInput in;
    in.Text = hint;
    in.Rect = rect;
    in.Images = FImages;
    in.Container = FPictureContainer;
    in.ShadowColor = 0x808080;
    in.URLColor = 0xFF0000;
    in.MeasureOnly = !draw;
    in.WinHandle = this;
    TMarkupDrawOutput out;
    DrawMarkupText(canvas, in, out);
    return platform::TSize{out.XSize, out.YSize};
}

TRect THTMLHintWindow::CalcHintRect(int maxWidth, const QString &hint, platform::TObject *data)
{
    // Only a grid as data refreshes the images and pictures; any other data keeps those of the
    // last grid.
    if (auto *g = dynamic_cast<TExtStringGrid *>(data)) {
        FImages = dynamic_cast<platform::TCustomImageList *>(g->GridImages());
        FPictureContainer = g->PictureContainer();
    }
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::TCanvas measure(&scratch);
    // Wide text is measured against the fixed MeasureWidth and not against the caller's maxWidth.
    const platform::TSize s = Layout(measure, hint, TRect(0, 0, IsWideText(hint) ? MeasureWidth : maxWidth, 0), false);
    return TRect(0, 0, s.cx, s.cy);
}

void THTMLHintWindow::ActivateHintData(const TRect &rect, const QString &hint, platform::TObject *data)
{
    if (auto *g = dynamic_cast<TExtStringGrid *>(data)) {
        FImages = dynamic_cast<platform::TCustomImageList *>(g->GridImages());
        FPictureContainer = g->PictureContainer();
    }
    ActivateHint(rect, hint);
}

void THTMLHintWindow::ActivateHint(const TRect &rect, const QString &hint)
{
    SetCaption(hint);
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::TCanvas measure(&scratch);
    const bool wide = IsWideText(hint);
    // The hint is measured again here from its text alone, and the result is kept in FTextWidth
    // and FTextHeight for Paint.
    const platform::TSize s = Layout(measure, hint, platform::Bounds(rect.Left, rect.Top, MeasureWidth, 0), false);
    FTextWidth = s.cx;
    FTextHeight = s.cy;
    const int across = wide ? WidePadding : MarkupPadding;
    // E.g. markup measured at 120 x 30, placed at (100, 200), gives a window from (100, 200) to
    // (236, 234).
    TRect r(rect.Left, rect.Top, rect.Left + FTextWidth + across, rect.Top + FTextHeight + VertPadding);
    r = KeepHintOnScreen(r, platform::ScreenInfo().WorkAreaNear(platform::TPoint(r.Left, r.Top)));
    ShowAt(r);
    update();
}

void THTMLHintWindow::Paint()
{
    platform::TCanvas &c = Canvas();
    const int w = width();
    const int h = height();
    c.Brush.Color = Color();
    c.Brush.Style = platform::bsSolid;
    c.FillRect(TRect(0, 0, w, h));
    c.Pen.Width = 1;
    c.Pen.Color = platform::cl3DLight;
    // A light edge on the left and top and a dark edge on the bottom and right give a raised
    // one-pixel bevel.
    c.MoveTo(0, h - 2);
    c.LineTo(0, 0);
    c.LineTo(w - 1, 0);
    c.Pen.Color = platform::cl3DDkShadow;
    c.MoveTo(0, h - 1);
    c.LineTo(w - 1, h - 1);
    c.LineTo(w - 1, -1);
    // The text is centred down the window using the kept height: a 34-pixel window with 30-pixel
    // text gives top 2.
    const int top = (h - FTextHeight) / 2;
    TRect text(4, top, w - 4, top + FTextHeight + 8);
    c.Brush.Style = platform::bsClear;
    c.Font.SetColor(platform::clInfoText);
    Layout(c, Caption(), text, true);
}

} // namespace grid
