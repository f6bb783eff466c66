/*
 * Paints the face of a drop-down edit's drop button and keeps its holder sized. The holder builds
 * one face, sets it to the drop look, and reports its own OnClick from the face's mouse release.
 * The face chooses its look in Paint: PaintButton for the push-button style, PaintDropDown
 * otherwise. The holder's width is forced through AdjustWinSize, which SetBounds, SetButtonWidth
 * and Resize all reach, and the face then takes the holder's full height.
 */
#include "grid/dropdown/DropDownButtons.h"

#include "grid/dropdown/ExtDropDown.h"
#include "grid/markup/draw/StyleServices.h"
#include "grid/markup/draw/ThemeBinding.h"

#include "platform/graphics/FrameControl.h"

namespace grid {

using platform::clNone;
using platform::TCanvas;

namespace {

// The glyph with every pixel of its top-left pixel's colour see-through.
QImage KeyedOut(const platform::TBitmap &glyph)
{
    // Converted to ARGB32 so each scan line can be written as QRgb values with an alpha channel;
    // pixels matching the key become 0, which is fully transparent.
    QImage image = glyph.Image().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return image;
}

// Fixed coordinates that are not scaled to the face: on the default 16-wide face the triangle
// spans x 5..11, centred on 8. The pen takes the fill colour so the outline does not show.
void FilledArrow(TCanvas &c, TColor color)
{
    c.Brush.Style = platform::bsSolid;
    c.Brush.Color = color;
    c.Pen.Color = color;
    c.Polygon({TPoint(5, 7), TPoint(11, 7), TPoint(8, 10)});
}

} // namespace

// ================================================================ the face

TExtDropDownSpeedButton::TExtDropDownSpeedButton(TDropDownEditButton *holder)
    : platform::TSpeedButton(holder), FHolder(holder), FIsWinXP(IsComCtlVersion6())
{
}

// Unlike the other setters, this one repaints even when the style does not change.
void TExtDropDownSpeedButton::SetButtonStyle(TButtonStyle value)
{
    FButtonStyle = value;
    Invalidate();
}

void TExtDropDownSpeedButton::SetEtched(bool value)
{
    if (value == FEtched)
        return;
    FEtched = value;
    Invalidate();
}

void TExtDropDownSpeedButton::SetFocused(bool value)
{
    if (value == FFocused)
        return;
    FFocused = value;
    Invalidate();
}

bool TExtDropDownSpeedButton::Pressed() const
{
    // bsExclusive counts as pressed too; once SetUp has set FUp, neither state shows.
    return (m_state == platform::bsDown || m_state == platform::bsExclusive) && !FUp;
}

bool TExtDropDownSpeedButton::DoVisualStyles() const
{
    TThemeBinding &theme = ATXPVS();
    // The IsThemeActive entry is checked before it is called, so a binding that loaded without it
    // reads as unthemed. FIsWinXP is fixed at construction.
    return FIsWinXP && theme.Loaded() && theme.IsThemeActive && theme.IsThemeActive();
}

void TExtDropDownSpeedButton::MouseEnter()
{
    platform::TSpeedButton::MouseEnter();
    FHot = true;
    Invalidate();
}

void TExtDropDownSpeedButton::MouseLeave()
{
    platform::TSpeedButton::MouseLeave();
    FHot = false;
    Invalidate();
}

void TExtDropDownSpeedButton::Paint()
{
    // The face can be pressed only while the edit can open its popup. Set
    // for every face and look: a face that turns custom after a read-only
    // spell must not stay disabled.
    TExtCustomDropDown *edit = FHolder->Edit();
    const bool enabled = edit->isEnabled() && !edit->ReadOnly();
    if (isEnabled() != enabled) {
        setEnabled(enabled);
        // m_state follows the new enabled state, so a face that is enabled again paints up instead
        // of keeping a stale disabled state.
        m_state = enabled ? platform::bsUp : platform::bsDisabled;
    }
    if (FButtonStyle == bsButton)
        PaintButton(Canvas());
    else
        PaintDropDown(Canvas());
}

// Precedence is disabled, then pressed, then hot: a face that is both hot and pressed gets the
// pressed state.
int TExtDropDownSpeedButton::ThemeState() const
{
    if (!isEnabled())
        return 4;
    if (Pressed())
        return 3;
    return FHot ? 2 : 1;
}

bool DrawDropDownThemePart(TCanvas &c, QWidget *window, const QString &themeClass, int part, int state, const TRect &r)
{
    TThemeBinding &theme = ATXPVS();
    if (!theme.Loaded() || !theme.OpenThemeData)
        return false;
    // A theme handle is opened for each call and closed after drawing, so nothing is held between
    // paints.
    const platform::HTHEME handle = theme.OpenThemeData(window, themeClass);
    if (!handle)
        return false;
    theme.DrawThemeBackground(handle, c, part, state, r, nullptr);
    theme.CloseThemeData(handle);
    return true;
}

void TExtDropDownSpeedButton::PaintDropDown(TCanvas &c)
{
    const TRect client(0, 0, width(), height());
    TExtCustomDropDown *edit = FHolder->Edit();
    // The pressed colour is checked after the hot one and overrides it: a face that is hot and
    // pressed fills in ButtonColorDown.
    if (FHolder->ButtonColor() != clNone) {
        TColor face = FHolder->ButtonColor();
        if (FHot)
            face = FHolder->ButtonColorHot();
        if (Pressed())
            face = FHolder->ButtonColorDown();
        c.Brush.Style = platform::bsSolid;
        c.Brush.Color = face;
        c.Pen.Color = face;
        c.FillRect(client);
        c.Pen.Color = edit->BorderColor();
        c.MoveTo(client.Left, client.Top);
        c.LineTo(client.Left, client.Bottom);
        TColor arrow = FHolder->ButtonTextColor();
        if (FHot)
            arrow = FHolder->ButtonTextColorHot();
        if (Pressed())
            arrow = FHolder->ButtonTextColorDown();
        // Colour tones leave the text colours unset: the arrow stays
        // visible in the window-text colour.
        FilledArrow(c, arrow == clNone ? platform::clWindowText : arrow);
        return;
    }
    if (!Glyph().Empty()) {
        c.Brush.Style = platform::bsSolid;
        c.Brush.Color = platform::clBtnFace;
        c.Pen.Color = 0x808080;
        c.Rectangle(client);
        // The glyph is drawn unscaled at the top-left corner, over the grey-outlined rectangle.
        c.DrawImage(0, 0, KeyedOut(Glyph()));
        return;
    }
    if (DoVisualStyles()) {
        TRect r = client;
        // For a 16x25 face the part rectangle is (1,0,16,25) here. On the older path it grows by
        // one pixel on each side and then moves its left edge in by two, giving (1,-1,17,26).
        if (IsVistaOrLater()) {
            r.Left += 1;
        } else {
            r = TRect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1);
            r.Left += 2;
        }
        // When the theme part cannot be drawn, control falls through to the classic face below.
        if (DrawDropDownThemePart(c, FHolder, QStringLiteral("combobox"), 1, ThemeState(), r))
            return;
    }
    PaintFace(c);
    c.Pen.Width = 1;
    c.Pen.Color = platform::clBtnFace;
    // A button-face line runs along the top and left edges, with a white line one pixel further
    // in.
    c.MoveTo(client.Right - 2, 0);
    c.LineTo(0, 0);
    c.LineTo(0, client.Bottom - 1);
    c.Pen.Color = platform::clWhite;
    c.MoveTo(client.Right - 3, 1);
    c.LineTo(1, 1);
    c.LineTo(1, client.Bottom - 2);
    FilledArrow(c, platform::clBlack);
}

void TExtDropDownSpeedButton::PaintButton(TCanvas &c)
{
    const TRect client(0, 0, width(), height());
    // Unlike Pressed(), this reads only bsDown and ignores SetUp.
    const bool down = m_state == platform::bsDown;
    c.Font = FHolder->Edit()->Font();
    c.Brush.Style = platform::bsSolid;
    c.Brush.Color = platform::clBtnFace;
    const platform::TBitmap &glyph = Glyph();
    if (DoVisualStyles()) {
        c.FillRect(client);
        // The part is drawn one pixel wider and taller than the face, and its result is ignored;
        // the fill above stays as the background if it draws nothing.
        DrawDropDownThemePart(c, FHolder, QStringLiteral("button"), 1, ThemeState(), TRect(0, 0, width() + 1, height() + 1));
        TRect r = client;
        if (!glyph.Empty()) {
            // Layout inside a 2-pixel inset. For a 16-wide face, r is 12 wide, so an 8-wide glyph
            // without a caption starts at 2 + (12 - 8) / 2 = 4.
            r = TRect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
            if (!Caption().isEmpty())
                r.Left += 2;
            else if (glyph.Width() < r.Width())
                r.Left += (r.Width() - glyph.Width()) / 2;
            if (glyph.Height() < r.Height())
                r.Top += (r.Height() - glyph.Height()) / 2;
            if (down)
                r = TRect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
            c.DrawImage(r.Left, r.Top, KeyedOut(glyph));
        }
        if (!Caption().isEmpty()) {
            c.Brush.Style = platform::bsClear;
            if (glyph.Empty()) {
                r = TRect(client.Left + 3, client.Top + 1, client.Right - 3, client.Bottom - 1);
                if (down)
                    r = TRect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
                c.DrawText(Caption(), r, platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_CENTER);
            } else {
                // The caption starts 2 pixels past the glyph's right edge and sits one pixel
                // higher than the glyph's area.
                r.Left += glyph.Width() + 2;
                r.Top -= 1;
                c.DrawText(Caption(), r, platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_LEFT);
            }
            c.Brush.Style = platform::bsSolid;
        }
        return;
    }
    if (Flat()) {
        c.FillRect(client);
        TRect r(client.Left, client.Top, client.Right + 1, client.Bottom + 1);
        // Etched swaps the raised outer edge for a sunken one. The edge rectangle reaches one
        // pixel past the face on the right and bottom.
        const unsigned edge = FEtched ? (platform::BDR_SUNKENOUTER | platform::BDR_RAISEDINNER)
                                      : (platform::BDR_RAISEDOUTER | platform::BDR_RAISEDINNER);
        platform::DrawEdge(c, r, edge, platform::BF_RECT | (down ? platform::BF_FLAT : 0u));
        const int shift = down ? 1 : 0;
        if (!glyph.Empty()) {
            const TRect g(client.Left + 3 + shift, client.Top + 3 + shift, client.Right - 3 + shift,
                          client.Bottom - 3 + shift);
            // Pixels in the glyph's top-left colour are filled with button face, and the glyph is
            // clipped to a 3-pixel inset.
            DrawTransparentBitmap(c, glyph, platform::clBtnFace, g);
        }
        if (!Caption().isEmpty()) {
            TRect t(client.Left + 3 + shift, client.Top + 1 + shift, client.Right - 3 + shift,
                    client.Bottom - 1 + shift);
            c.Brush.Style = platform::bsClear;
            c.DrawText(Caption(), t, platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_CENTER);
            c.Brush.Style = platform::bsSolid;
        }
        return;
    }
    // Neither themed nor flat: the platform face alone, with no glyph or caption drawn here.
    PaintFace(c);
}

// ================================================================ the holder

TDropDownEditButton::TDropDownEditButton(TExtCustomDropDown *edit)
    : platform::TCustomControl(edit), FEdit(edit), FButton(new TExtDropDownSpeedButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // The face's own click does nothing; the holder's OnClick comes only from BtnMouseUp.
    FButton->OnClick = [](platform::TObject *) {};
    FButton->OnMouseUp = [this](platform::TObject *sender, platform::TMouseButton button, platform::TShiftState, int x,
                                int y) { BtnMouseUp(sender, button, x, y); };
    FButton->setEnabled(isEnabled());
    FButton->SetCaption(QString());
    FButton->SetButtonStyle(bsDropDown);
    FButton->Glyph().SetImage(QImage());
    // The starting width matches FBWidth, so the first AdjustWinSize finds them equal.
    FButton->setGeometry(0, 0, 16, 25);
    FButton->show();
    FBWidth = 16;
}

void TDropDownEditButton::BtnMouseUp(platform::TObject *sender, platform::TMouseButton button, int x, int y)
{
    // Reported by the holder, on the release of the left button over the
    // face (not by the face's own click).
    if (button != platform::mbLeft || !OnClick || sender != FButton)
        return;
    // x and y are relative to the face, so a press that is dragged off and released outside
    // reports no click.
    if (x < 0 || y < 0 || x >= FButton->width() || y >= FButton->height())
        return;
    OnClick(this);
}

void TDropDownEditButton::AdjustWinSize(int &width, int &height)
{
    if (!FButton)
        return;
    // Only the width is forced; the height passes through, and the face is stretched over the
    // whole holder.
    width = FBWidth;
    FButton->setGeometry(0, 0, FBWidth, height);
}

void TDropDownEditButton::SetButtonWidth(int value)
{
    FBWidth = value;
    // The new width goes through SetBounds, so the holder and the face are resized together.
    SetBounds(x(), y(), value, height());
}

void TDropDownEditButton::SetBounds(int left, int top, int width, int height)
{
    AdjustWinSize(width, height);
    setGeometry(left, top, width, height);
}

void TDropDownEditButton::Resize()
{
    int w = width();
    int h = height();
    AdjustWinSize(w, h);
    // The size is reapplied only when it differs. The Resize that follows finds the sizes equal
    // and stops there.
    if (w != width() || h != height())
        resize(w, h);
}

// The face follows the holder's enabled state; Paint may still disable it while the edit is
// disabled or read-only.
void TDropDownEditButton::EnabledChanged() { FButton->setEnabled(isEnabled()); }

} // namespace grid
