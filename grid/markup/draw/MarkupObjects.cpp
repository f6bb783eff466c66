/*
 * Lays out, draws and hit-tests the inline objects of the markup engine: IMG pictures (image-list
 * index, shell icon, or container or URL picture), CONTROL form controls drawn with theme parts or
 * classic frame controls, and the BODY background colour and tiled picture. Image and Control work
 * out the object's size with ScaleDpi and draw it only in the drawing pass. They then test the
 * mouse position against it, filling m_out and m_hoverPicture, and hand the size to PlaceObject.
 * PlaceObject advances the pass position or refuses when the line has no room. m_objectWidth and
 * m_objectHeight keep the size of the last object handled.
 */
#include "grid/markup/draw/MarkupObjects.h"

#include "grid/markup/IntText.h"
#include "grid/markup/MarkupLanguage.h"
#include "grid/markup/MarkupText.h"
#include "grid/markup/draw/StyleServices.h"
#include "grid/markup/draw/ThemeBinding.h"

#include "platform/core/SysUtils.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/FrameControl.h"
#include "platform/graphics/ImageList.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

#include <algorithm>

namespace grid {

using platform::TColor;
using platform::TRect;

namespace {

// keepCase is passed through so that values like SRC paths keep their case.
bool TagAttribute(const TMarkupTag &tag, const char *name, QString &value, bool keepCase = false)
{
    return MarkupTagAttribute(tag.Text, QLatin1String(name), keepCase, value);
}

// Rounds through platform::Round rather than truncating.
int RoundScaled(int value, double factor) { return static_cast<int>(platform::Round(value * factor)); }

// Border pens of in-text edit and combo boxes.
constexpr TColor kThemedBorder = 0xB99D7F;
constexpr TColor kClassicBorder = 0x808080;

} // namespace

// The window argument is not used; the theme function pointer is checked before it is called.
bool MarkupThemeActive(TMarkupWindow)
{
    // Recorded once, as the system does not change while the program runs.
    static const bool stylesSupported = IsWinXPOrLater();
    TThemeBinding &binding = ExtXPVS();
    return stylesSupported && binding.Loaded() && binding.IsThemeActive && binding.IsThemeActive();
}

// Orientation is in tenths of a degree, so 30 degrees becomes 300.
void SetFontRotation(platform::TFont &font, int degrees) { font.SetOrientation(degrees * 10); }

void DrawMarkupControlPart(platform::TCanvas &canvas, TMarkupWindow window, bool themed, TMarkupControlPart part,
                           const TRect &rect, bool hot, bool checked, bool mouseDown)
{
    // The theme handle is opened and closed again within each call.
    if (themed) {
        TThemeBinding &binding = ExtXPVS();
        int partId = 1;
        int state = 1;
        switch (part) {
        case TMarkupControlPart::ComboButton: state = hot ? 2 : 1; break;
        case TMarkupControlPart::CheckBox:
            partId = 3;
            state = checked ? 5 : 1;
            break;
        case TMarkupControlPart::RadioButton:
            partId = 2;
            state = checked ? 5 : 1;
            break;
        case TMarkupControlPart::PushButton: state = mouseDown ? 3 : hot ? 2 : 1; break;
        }
        const QString themeClass =
            part == TMarkupControlPart::ComboButton ? QStringLiteral("combobox") : QStringLiteral("button");
        const platform::HTHEME theme = binding.OpenThemeData(window, themeClass);
        binding.DrawThemeBackground(theme, canvas, partId, state, rect, nullptr);
        binding.CloseThemeData(theme);
        return;
    }
    // A copy, since DrawFrameControl takes the rectangle as non-const.
    TRect r = rect;
    switch (part) {
    case TMarkupControlPart::ComboButton:
        platform::DrawFrameControl(canvas, r, platform::DFC_SCROLL, platform::DFCS_SCROLLCOMBOBOX);
        break;
    case TMarkupControlPart::CheckBox:
        platform::DrawFrameControl(canvas, r, platform::DFC_BUTTON,
                                   platform::DFCS_BUTTONCHECK | platform::DFCS_FLAT |
                                       (checked ? unsigned(platform::DFCS_CHECKED) : 0u));
        break;
    case TMarkupControlPart::RadioButton:
        platform::DrawFrameControl(canvas, r, platform::DFC_BUTTON,
                                   platform::DFCS_BUTTONRADIO | platform::DFCS_FLAT |
                                       (checked ? unsigned(platform::DFCS_CHECKED) : 0u));
        break;
    case TMarkupControlPart::PushButton:
        // Classic push buttons show pushed only when hot and the mouse is down together, while the
        // themed path looks at mouseDown alone.
        platform::DrawFrameControl(canvas, r, platform::DFC_BUTTON,
                                   platform::DFCS_BUTTONPUSH |
                                       (hot && mouseDown ? unsigned(platform::DFCS_PUSHED) : 0u));
        break;
    }
}

int TMarkupEngine::ScaleDpi(int pixels) const
{
    // Rounds to nearest by adding half of 96: 16 px at 144 ppi gives (2304+48)/96 = 24, and at 120
    // ppi gives 2016/96 = 21. The 64-bit product cannot overflow.
    return static_cast<int>((qint64(pixels) * m_canvas.PixelsPerInch() + 48) / 96);
}

bool TMarkupEngine::PlaceObject(TLine &line, TPass &p, int width, int height, bool forced)
{
    // Only the measuring pass refuses, and never when forced or when the object is at least as
    // wide as the whole line, so an object of 300 on a 200-wide line is still placed rather than
    // pushed to the next line forever.
    if (p.Measuring && !forced && p.X + width > p.Width && p.Width > width)
        return false;
    // In right-to-left drawing the width goes into RtlShift instead of X.
    if (m_rtl && p.Drawing)
        p.RtlShift += width;
    else
        p.X += width;
    if (p.Measuring)
        line.Height = std::max(line.Height, height);
    // The object counts as content: trailing blanks are reset and the line has text.
    p.Trailing = 0;
    p.HasText = true;
    p.LastBlank = false;
    return true;
}

THTMLPicture *TMarkupEngine::FindPicture(const QString &source)
{
    // A source without a colon is a name in the container; one with a colon but no "://" finds
    // nothing.
    if (!source.contains(u':'))
        return m_in.Container ? m_in.Container->FindPicture(source) : nullptr;
    if (!source.contains(QLatin1String("://")) || !m_in.ImageCache)
        return nullptr;
    // A URL not yet cached gets a new entry loaded synchronously; the second lookup answers
    // whatever the cache holds after that load.
    if (!m_in.ImageCache->FindPicture(source)) {
        THTMLPicture *picture = m_in.ImageCache->AddPicture();
        picture->SetAsynch(false);
        picture->LoadFromURL(source);
    }
    return m_in.ImageCache->FindPicture(source);
}

platform::TSize TMarkupEngine::DrawShellIcon(const QString &source, int x, int y, bool large, bool draw)
{
    const int size = large ? 32 : 16;
    int index = 0;
    // A system image-list index has nothing to point at here.
    if (!draw || TryReadInt(source, index))
        return platform::TSize(size, size);
    QMimeDatabase mimes;
    const QFileInfo info(source);
    // An existing file is typed by its content, otherwise only by its extension.
    const QMimeType mime = info.exists() ? mimes.mimeTypeForFile(info)
                                         : mimes.mimeTypeForFile(source, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(mime.iconName());
    // Falls back to the generic icon; with neither there is nothing to draw.
    if (icon.isNull())
        icon = QIcon::fromTheme(mime.genericIconName());
    if (icon.isNull())
        return platform::TSize(size, size);
    const QImage image = icon.pixmap(size, size).toImage();
    // When printing, the icon is put on a bitmap filled with the start background (white when
    // none) and stretched by ResFactor, e.g. 16 px at 4.0 becomes 64.
    if (!m_in.Printing) {
        m_canvas.DrawImage(platform::Bounds(x, y, size, size), image);
    } else {
        platform::TBitmap bitmap(size, size);
        bitmap.Canvas().Brush.Color = m_startBackground == platform::clNone ? platform::clWhite : m_startBackground;
        bitmap.Canvas().FillRect(TRect(0, 0, size, size));
        bitmap.Canvas().DrawImage(TRect(0, 0, size, size), image);
        bitmap.Canvas().Release();
        StretchDrawBitmap(m_canvas,
                          platform::Bounds(x, y, RoundScaled(size, m_in.ResFactor), RoundScaled(size, m_in.ResFactor)),
                          bitmap);
    }
    return platform::TSize(size, size);
}

bool TMarkupEngine::Image(TFlowState &st, TLine &line, TPass &p, const TMarkupTag &tag, bool forced)
{
    platform::TCanvas &c = m_canvas;
    // Pictures are numbered in order; for the picture under the mouse on the last run, a non-empty
    // ALT replaces SRC as the source.
    ++st.PictureCount;
    QString source;
    QString alt;
    TagAttribute(tag, "SRC", source, true);
    if (st.PictureCount == m_hoverPicture && TagAttribute(tag, "ALT", alt, true) && !alt.isEmpty())
        source = alt;
    QString value;
    // A missing WIDTH or HEIGHT reads as 0, meaning not given.
    const int wantedWidth = TagAttribute(tag, "WIDTH", value) ? LeadingInt(value) : 0;
    const int wantedHeight = TagAttribute(tag, "HEIGHT", value) ? LeadingInt(value) : 0;
    const int x = p.Left + p.X;
    const int top = p.Top;
    int width = 0;
    int height = 0;
    const QString upper = source.toUpper();
    // The marker may stand anywhere in the source and is found without regard to case; the index
    // is read from the text after it.
    qsizetype marker = upper.indexOf(QLatin1String("IDX:"));
    if (marker >= 0) {
        const int index = LeadingInt(source.mid(marker + 4));
        platform::TCustomImageList *images = m_in.Images;
        // A missing image list or an index out of range leaves the object 0x0.
        if (images && index >= 0 && index < images->Count()) {
            width = ScaleDpi(images->Width());
            height = ScaleDpi(images->Height());
            if (p.Drawing) {
                if (!m_in.Printing) {
                    images->Draw(c, x, top, index, true);
                } else {
                    platform::TBitmap bitmap;
                    images->GetBitmap(index, bitmap);
                    StretchDrawBitmap(c,
                                      platform::Bounds(x, top, RoundScaled(images->Width(), m_in.ResFactor),
                                                       RoundScaled(images->Height(), m_in.ResFactor)),
                                      bitmap);
                }
            }
        }
    } else if (upper.startsWith(QLatin1String("SSYS:")) || upper.startsWith(QLatin1String("LSYS:"))) {
        // The five-character prefix is cut off; an "L" prefix asks for the 32-pixel icon.
        const platform::TSize icon = DrawShellIcon(source.mid(5), x, top, upper.startsWith(u'L'), p.Drawing);
        width = ScaleDpi(icon.cx);
        height = ScaleDpi(icon.cy);
    } else if (THTMLPicture *picture = FindPicture(source); picture && !picture->Empty()) {
        const int pw = picture->Width();
        const int ph = picture->Height();
        int w = pw;
        int h = ph;
        // Given only one side, the other keeps the aspect ratio: a 200x100 picture with WIDTH 50
        // gets height round(100*50/200) = 25.
        if (wantedWidth > 0 && wantedHeight > 0) {
            w = wantedWidth;
            h = wantedHeight;
        } else if (wantedWidth > 0) {
            w = wantedWidth;
            h = pw > 0 ? static_cast<int>(platform::Round(double(ph) * wantedWidth / pw)) : 0;
        } else if (wantedHeight > 0) {
            h = wantedHeight;
            w = ph > 0 ? static_cast<int>(platform::Round(double(pw) * wantedHeight / ph)) : 0;
        }
        const bool sized = wantedWidth > 0 || wantedHeight > 0;
        if (p.Drawing) {
            if (sized) {
                picture->SetStretch(true);
                c.StretchDraw(platform::Bounds(x, top, w, h), *picture);
            } else {
                // For an animated picture the area of its largest frame is first filled with the
                // start background, then pen and brush are restored before the frame is drawn at
                // its offset.
                if (picture->FrameCount() > 1) {
                    const platform::TPen pen = c.Pen;
                    const platform::TBrush brush = c.Brush;
                    if (m_startBackground != platform::clNone) {
                        c.Pen.Color = m_startBackground;
                        c.Brush.Color = m_startBackground;
                        c.Brush.Style = platform::bsSolid;
                        c.Rectangle(platform::Bounds(x, top, picture->MaxWidth(), picture->MaxHeight()));
                    }
                    c.Pen = pen;
                    c.Brush = brush;
                }
                c.Draw(x + picture->FrameXPos(), top + picture->FrameYPos(), *picture);
            }
        }
        // Unsized pictures take up the size of their largest frame, so animation does not change
        // the layout.
        width = ScaleDpi(sized ? w : picture->MaxWidth());
        height = ScaleDpi(sized ? h : picture->MaxHeight());
    }
    m_objectWidth = width;
    m_objectHeight = height;

    // Only inside a live anchor and only when a mouse position is given; the edges count as
    // outside. Recording m_hoverPicture lets the next run swap in the ALT source.
    if (st.AnchorLive && m_in.XPos >= 0) {
        const int relative = m_in.XPos - p.Left;
        if (relative > p.X && relative < p.X + width && m_in.YPos > top && m_in.YPos < top + height) {
            p.ObjectHit = true;
            m_out.AnchorVal = st.Href;
            m_out.AnchorHint = st.Title;
            m_hoverPicture = st.PictureCount;
        }
    }
    // The count is taken back so the picture is not counted twice when it is retried on the next
    // line.
    if (!PlaceObject(line, p, width, height, forced)) {
        --st.PictureCount;
        return false;
    }
    // Text of the line raised to the picture's top or middle; worked out
    // once the line's height includes the picture.
    if (p.Measuring && TagAttribute(tag, "ALIGN", value)) {
        const QString text = tag.Text.toUpper();
        const int spare = line.Height - line.H0;
        if (text.contains(QLatin1String("\"TOP")))
            line.PicOffset = spare;
        else if (text.contains(QLatin1String("\"MIDDLE")))
            line.PicOffset = spare / 2;
    }
    return true;
}

bool TMarkupEngine::Control(TFlowState &st, TLine &line, TPass &p, const TMarkupTag &tag, bool forced)
{
    platform::TCanvas &c = m_canvas;
    const TMarkupControl control = ParseControlTag(tag.Text);
    int width = LeadingInt(control.Width);
    // No positive WIDTH: no control at all.
    if (width <= 0)
        return true;
    // A missing or unreadable HEIGHT means 25.
    int heightValue = 25;
    if (!TryReadInt(control.Height, heightValue))
        heightValue = 25;
    // Layout height for types without their own; BUTTON, COMBO and the boxes replace it below.
    int controlHeight = GhHeight() + 10;
    const bool box = control.Type == QLatin1String("CHECK") || control.Type == QLatin1String("RADIO");
    // Drawn height: 16 for boxes, 23 for others, or HEIGHT less 2 when HEIGHT is over 25 (30 gives
    // 28).
    int h = box ? 16 : 23;
    if (heightValue > 25)
        h = heightValue - 2;
    const int x = p.Left + p.X;
    const int b = p.TextBottom;
    const int relative = m_in.XPos - p.Left;
    // The hot zone lies two pixels left of and above the control's box, counted up from the text
    // bottom.
    const bool hot = relative > p.X - 2 && relative < p.X + width - 2 && m_in.YPos > b - controlHeight - 2 &&
                     m_in.YPos < b - 2;
    // Checked when the value is TRUE in any case.
    const bool checked = control.Value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;

    if (p.Drawing) {
        // Pen, brush and font are saved here and put back after drawing.
        const platform::TPen pen = c.Pen;
        const platform::TBrush brush = c.Brush;
        const platform::TFont font = c.Font;
        c.Pen.Color = m_themed ? kThemedBorder : kClassicBorder;
        c.Pen.Style = platform::psSolid;
        c.Pen.Width = 1;
        const unsigned valueFlags = platform::DT_SINGLELINE | platform::DT_VCENTER;
        if (control.Type == QLatin1String("EDIT") || control.Type == QLatin1String("PASSWORD") ||
            control.Type == QLatin1String("MASK") || control.Type == QLatin1String("COMBO")) {
            c.Brush.Color = platform::clWhite;
            c.Brush.Style = platform::bsSolid;
            // The white box runs from b-h+4 to b+2: with h 23 and b 100, from 81 to 102.
            c.Rectangle(TRect(x, b - h + 4, x + width, b + 2));
            c.Brush.Style = platform::bsClear;
            const bool combo = control.Type == QLatin1String("COMBO");
            const QString shown = control.Type == QLatin1String("PASSWORD") ? PasswordMask(control.Value) : control.Value;
            // A combo keeps the rightmost 18 pixels for its button.
            TRect text = combo ? TRect(x + 4, b - h + 4, x + width - 18, b) : TRect(x + 2, b - h + 4, x + width, b);
            c.DrawText(shown, text, valueFlags);
            if (combo)
                DrawMarkupControlPart(c, m_in.WinHandle, m_themed, TMarkupControlPart::ComboButton,
                                      TRect(x + width - 18, b - h + 5, x + width - 1, b + 1), hot, false,
                                      m_in.MouseDown);
        } else if (control.Type == QLatin1String("CHECK")) {
            DrawMarkupControlPart(c, m_in.WinHandle, m_themed, TMarkupControlPart::CheckBox,
                                  TRect(x + 2, b - 15, x + 15, b), false, checked, false);
        } else if (control.Type == QLatin1String("RADIO")) {
            DrawMarkupControlPart(c, m_in.WinHandle, m_themed, TMarkupControlPart::RadioButton,
                                  TRect(x + 2, b - 14, x + 14, b), false, checked, false);
        } else if (control.Type == QLatin1String("BUTTON")) {
            controlHeight = 24;
            // The button face uses the HEIGHT value (or 25) itself, not the drawn height h.
            const TRect face(x + 2, b - heightValue, x + width - 2, b);
            DrawMarkupControlPart(c, m_in.WinHandle, m_themed, TMarkupControlPart::PushButton, face, hot, false,
                                  m_in.MouseDown);
            TRect text(face.Left + 2, face.Top + 2, face.Right - 2, face.Bottom - 2);
            c.Brush.Style = platform::bsClear;
            c.DrawText(control.Value, text, valueFlags | platform::DT_CENTER);
        }
        c.Pen = pen;
        c.Brush = brush;
        c.Font = font;
    }
    // Layout size: 25 high for BUTTON and COMBO, and 16x16 for boxes whatever their WIDTH.
    if (control.Type == QLatin1String("BUTTON") || control.Type == QLatin1String("COMBO"))
        controlHeight = 25;
    if (box)
        width = controlHeight = 16;
    m_objectWidth = width;
    m_objectHeight = controlHeight;

    // Hit over the layout box from the line top, unlike the shifted hot zone used for drawing.
    const bool under = m_in.XPos >= 0 && relative > p.X && relative < p.X + width && m_in.YPos > p.Top &&
                       m_in.YPos < p.Top + controlHeight;
    // In hit-test-only mode a control is also found by its ID without a position; an empty ID
    // never matches.
    const bool named = m_in.HitTestOnly && !m_in.ControlID.isEmpty() && m_in.ControlID == control.ID;
    if (under || named) {
        p.ObjectHit = true;
        // "ctrl" as the anchor value tells callers a control was hit; its rectangle, value, ID and
        // type go to the output.
        m_out.AnchorVal = QStringLiteral("ctrl");
        m_hoverPicture = st.PictureCount;
        m_out.ControlRect = TRect(x, p.Top, x + width, p.Top + controlHeight);
        m_out.ControlValue = control.Value;
        m_out.ControlID = control.ID;
        m_out.ControlType = control.Type;
    }
    // Unlike Image, nothing is taken back when the control finds no room.
    return PlaceObject(line, p, width, controlHeight, forced);
}

void TMarkupEngine::Body(const TMarkupTag &tag)
{
    platform::TCanvas &c = m_canvas;
    QString value;
    TColorValue color = 0;
    // A readable BGCOLOR fills the whole input rectangle.
    if (TagAttribute(tag, "BGCOLOR", value) && MarkupBodyColorValue(value, color))
        FillRect(m_in.Rect, static_cast<TColor>(color));
    if (!TagAttribute(tag, "BACKGROUND", value, true))
        return;
    THTMLPicture *picture = FindPicture(value);
    if (!picture || picture->Empty() || picture->Width() <= 0 || picture->Height() <= 0)
        return;
    const TRect oldClip = c.ClipRect();
    // Drawing is limited to where the input rectangle and the current clip overlap; with no
    // overlap nothing is drawn.
    TRect area(std::max(m_in.Rect.Left, oldClip.Left), std::max(m_in.Rect.Top, oldClip.Top),
               std::min(m_in.Rect.Right, oldClip.Right), std::min(m_in.Rect.Bottom, oldClip.Bottom));
    if (area.IsEmpty())
        return;
    c.SetClipRect(area);
    const int w = picture->Width();
    const int h = picture->Height();
    // Tiles from the rectangle's top-left, only where they can be seen.
    const int firstX = m_in.Rect.Left + std::max(0, (area.Left - m_in.Rect.Left) / w) * w;
    const int firstY = m_in.Rect.Top + std::max(0, (area.Top - m_in.Rect.Top) / h) * h;
    for (int y = firstY; y < area.Bottom; y += h)
        for (int x = firstX; x < area.Right; x += w)
            c.Draw(x, y, *picture);
    // The caller's clip is put back.
    c.SetClipRect(oldClip);
}

} // namespace grid
