/*
 * Shows a hint balloon for the grid cell under the mouse after a delay. MouseOverCell runs as the
 * mouse moves; on entering a new cell it hides the old balloon and schedules ShowNow. ShowNow asks
 * OnGetText for the content, sizes the balloon by measuring the text and title, places it below
 * the cursor within the work area and schedules the auto-hide. Paint lays out the icon, bold title
 * and wrapped text with the same margins and gaps that ShowNow measured. Pop cancels both timers
 * and resets the cell and the recently-shown state.
 */
#include "grid/core/satellite/GridBalloon.h"

#include "grid/core/SatelliteSettings.h"
#include "grid/core/satellite/SatelliteText.h"

#include "platform/controls/ScreenInfo.h"

#include <QImage>

#include <algorithm>

namespace grid {

using platform::TRect;

namespace {

// Margin pads every side; IconSize is the square icon drawn before the title.
constexpr int Margin = 8;
constexpr int IconSize = 16;
// Fallbacks passed to Delay alongside the settings' values for the first show, the quicker reshow
// and the auto-hide.
constexpr int DefaultInitialDelay = 500;
constexpr int DefaultReshowDelay = 100;
constexpr int DefaultAutoHide = 5000;

platform::TColor IconColor(TBalloonIcon icon)
{
    switch (icon) {
    case biWarning: return 0x00C0FF;
    case biError: return 0x2020D0;
    default: return 0xD07830;
    }
}

// Our own small icon: a disc with a mark in white.
void PaintIcon(platform::TCanvas &c, TBalloonIcon icon, int x, int y)
{
    // Each icon is a filled 16-pixel disc with white 2-pixel strokes: a cross for biError, a bar
    // over a dot for biWarning, and a dot over a bar otherwise.
    if (icon == biNone)
        return;
    c.Pen.Color = IconColor(icon);
    c.Brush.Color = IconColor(icon);
    c.Brush.Style = platform::bsSolid;
    c.Ellipse(x, y, x + IconSize, y + IconSize);
    c.Pen.Color = platform::clWhite;
    c.Pen.Width = 2;
    const int mid = x + IconSize / 2;
    if (icon == biError) {
        c.MoveTo(x + 5, y + 5);
        c.LineTo(x + 11, y + 11);
        c.MoveTo(x + 11, y + 5);
        c.LineTo(x + 5, y + 11);
    } else if (icon == biWarning) {
        c.MoveTo(mid, y + 3);
        c.LineTo(mid, y + 10);
        c.MoveTo(mid, y + 12);
        c.LineTo(mid, y + 14);
    } else {
        c.MoveTo(mid, y + 3);
        c.LineTo(mid, y + 5);
        c.MoveTo(mid, y + 7);
        c.LineTo(mid, y + 13);
    }
    c.Pen.Width = 1;
}

} // namespace

TGridBalloon::TGridBalloon(QWidget *owner, const TBalloonSettings &settings)
    : TOverlayWindow(owner), m_settings(settings)
{
    // Mouse events are not delivered to the balloon itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("gridBalloon"));
}

void TGridBalloon::MouseOverCell(int col, int row, const platform::TPoint &screenPos)
{
    // The position is updated on every move, even within the same cell, so ShowNow places the
    // balloon at the latest cursor position.
    FScreenPos = screenPos;
    const platform::TPoint cell(col, row);
    if (cell.X == FCell.X && cell.Y == FCell.Y)
        return;
    FCell = cell;
    // Another cell: the balloon of the last one goes.
    const bool wasShowing = isVisible();
    // The old balloon is hidden if it is up, or on moving to a cell other than the one last shown,
    // and its auto-hide timer is cancelled with it.
    if (wasShowing || (FLastCell.X != col || FLastCell.Y != row)) {
        hide();
        m_hide.Cancel();
    }
    m_show.Cancel();
    // A negative col or row means no cell, so the balloon stays hidden and nothing is scheduled.
    if (col < 0 || row < 0)
        return;
    // Once a balloon has shown, moves to other cells use the shorter reshow delay until Pop clears
    // FRecentlyShown.
    const int delay = wasShowing || FRecentlyShown ? Delay(m_settings.ReshowDelay(), DefaultReshowDelay)
                                                   : Delay(m_settings.InitialDelay(), DefaultInitialDelay);
    m_show.Schedule(delay, [this] { ShowNow(); });
}

void TGridBalloon::Pop()
{
    m_show.Cancel();
    m_hide.Cancel();
    hide();
    // (-1, -1) makes whatever cell comes next count as new in MouseOverCell.
    FCell = platform::TPoint(-1, -1);
    FRecentlyShown = false;
}

void TGridBalloon::ShowNow()
{
    TBalloonContent content;
    // No handler, a false return or text left empty by BalloonText means nothing is shown.
    if (!OnGetText || !OnGetText(FCell.X, FCell.Y, content))
        return;
    content.Text = BalloonText(content.Text);
    content.Title = BalloonTitle(content.Title);
    if (content.Text.isEmpty())
        return;
    // Icon values past biError fall back to no icon.
    if (content.Icon > biError)
        content.Icon = biNone;
    FContent = content;
    FLastCell = FCell;

    // Sizes are measured on a 1 × 1 scratch canvas with DT_CALCRECT, which fills in the rectangles
    // without drawing; the title is measured in bold, as Paint draws it.
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::TCanvas m(&scratch);
    TRect text(0, 0, MaxTipWidth, 0);
    m.DrawText(FContent.Text, text, platform::DT_CALCRECT | platform::DT_WORDBREAK | platform::DT_NOPREFIX);
    m.Font.SetStyle(platform::fsBold);
    TRect title(0, 0, MaxTipWidth, 0);
    if (!FContent.Title.trimmed().isEmpty())
        m.DrawText(FContent.Title, title, platform::DT_CALCRECT | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
    const int iconPart = FContent.Icon == biNone ? 0 : IconSize + 6;
    const int headHeight = std::max(title.Height(), FContent.Icon == biNone ? 0 : IconSize);
    // For example, text 150 × 30 and a title 80 wide and 14 high with an icon give iconPart 22,
    // width min(MaxTipWidth, 150) + 16 = 166, head 16 and height 16 + 4 + 30 + 16 = 66.
    const int w = std::min(MaxTipWidth, std::max(text.Width(), iconPart + title.Width())) + 2 * Margin;
    const int h = headHeight + (headHeight > 0 ? 4 : 0) + text.Height() + 2 * Margin;
    // Placed 20 pixels below the cursor; past the work area's right edge it shifts left, and past
    // its bottom it moves above the cursor with its bottom 4 pixels over it.
    TRect r = platform::Bounds(FScreenPos.X, FScreenPos.Y + 20, w, h);
    const TRect screen = platform::ScreenInfo().WorkAreaNear(FScreenPos);
    if (r.Right > screen.Right)
        r = r.Offset(screen.Right - r.Right, 0);
    if (r.Bottom > screen.Bottom)
        r = r.Offset(0, FScreenPos.Y - 4 - r.Bottom);

    SetColor(m_settings.BackgroundColor() == platform::clNone ? platform::clInfoBk : m_settings.BackgroundColor());
    // Transparency is clamped to 0..255 and inverted into opacity, so 0 shows the balloon fully
    // opaque.
    SetOpacity(static_cast<quint8>(255 - std::clamp(m_settings.Transparency(), 0, 255)));
    ShowAt(r);
    update();
    FRecentlyShown = true;
    m_hide.Schedule(Delay(m_settings.AutoHideDelay(), DefaultAutoHide), [this] { hide(); });
}

void TGridBalloon::Paint()
{
    platform::TCanvas &c = Canvas();
    const int w = width();
    const int h = height();
    c.Pen.Color = platform::clWindowFrame;
    c.Pen.Width = 1;
    c.Brush.Color = Color();
    c.Brush.Style = platform::bsSolid;
    c.RoundRect(0, 0, w, h, 10, 10);
    const platform::TColor textColor =
        m_settings.TextColor() == platform::clNone ? platform::clInfoText : m_settings.TextColor();
    int y = Margin;
    int x = Margin;
    if (FContent.Icon != biNone) {
        PaintIcon(c, FContent.Icon, x, y);
        x += IconSize + 6;
    }
    c.Brush.Style = platform::bsClear;
    c.Font.SetColor(textColor);
    int head = FContent.Icon == biNone ? 0 : IconSize;
    if (!FContent.Title.trimmed().isEmpty()) {
        c.Font.SetStyle(platform::fsBold);
        TRect title(x, y, w - Margin, h);
        head = std::max(head, c.DrawText(FContent.Title, title, platform::DT_SINGLELINE | platform::DT_NOPREFIX));
        c.Font.SetStyle(0);
    }
    // The gap of 4 below the head matches the height ShowNow reserved.
    if (head > 0)
        y += head + 4;
    // The text starts at the left margin under the head, not beside the icon.
    TRect text(Margin, y, w - Margin, h - Margin);
    c.DrawText(FContent.Text, text, platform::DT_WORDBREAK | platform::DT_NOPREFIX);
}

} // namespace grid
