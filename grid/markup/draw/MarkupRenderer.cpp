/*
 * Lays out markup text line by line on a canvas and draws, measures or hit-tests it. Run walks the
 * prepared text by index; for each line a measuring Pass decides which runs and tags fit and how
 * wide the line is, then Run aligns the line and a second Pass, started from the same TFlowState,
 * draws or tests just that span. Pass splits the text into plain runs, handed to TextRun, and
 * tags, handed to Tag, which switch styles, anchors, lists and paragraphs on the canvas and in the
 * flow state. The flow state carries font, colours and open anchors from one line to the next.
 */
#include "grid/markup/draw/MarkupRenderer.h"

#include "grid/markup/MarkupLanguage.h"
#include "grid/markup/draw/MarkupObjects.h"
#include "grid/markup/MarkupTags.h"

#include "platform/core/FormatSettings.h"
#include "platform/graphics/Bitmap.h"

#include <algorithm>

namespace grid {

using platform::TColor;
using platform::TRect;

namespace {

// Values of TFlowState::Align, set by the ALIGN attribute of a paragraph tag and read by Run when
// it places a line.
constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 1;
constexpr int kAlignCenter = 2;

// Large enough for any single line measured.
constexpr int kMeasureExtent = 1 << 24;

} // namespace

// Mode 1 in a middle-east locale mirrors alignment. With DT_BOTTOM alone it gives
// DT_BOTTOM|DT_RIGHT|DT_RTLREADING. With DT_RIGHT set, that bit is cleared and DT_RTLREADING is
// added.
unsigned BiDiDrawTextFlags(unsigned flags, int biDiMode)
{
    // Mode 0 changes nothing in any locale.
    if (biDiMode == 0 || !platform::FormatSettings().MiddleEast)
        return flags;
    // A centred text keeps its centring; only left and right trade places.
    if (biDiMode == 1) {
        if (flags & platform::DT_RIGHT)
            flags &= ~unsigned(platform::DT_RIGHT);
        else if (!(flags & platform::DT_CENTER))
            flags |= platform::DT_RIGHT;
    }
    // Reached only with a non-zero mode, so modes 1, 2 and 3 all get right-to-left reading here.
    if (biDiMode != 0)
        flags |= platform::DT_RTLREADING;
    return flags;
}

// An empty bitmap draws nothing.
void StretchDrawBitmap(platform::TCanvas &canvas, const TRect &rect, const platform::TBitmap &bitmap)
{
    if (!bitmap.Empty())
        canvas.DrawImage(rect, bitmap.Image());
}

// The engine keeps references to the canvas, input and output, so it must not outlive them;
// DrawMarkupText builds it on the stack for one call.
TMarkupEngine::TMarkupEngine(platform::TCanvas &canvas, const TMarkupDrawInput &input, TMarkupDrawOutput &output)
    : m_canvas(canvas), m_in(input), m_out(output)
{
}

// Returns the size the current canvas font gives the text under the engine's flags, so Run must
// set m_flags before the first call.
platform::TSize TMarkupEngine::Measure(const QString &text) const
{
    // The calculation call shrinks r to the text's extent, which is read back below.
    TRect r(0, 0, kMeasureExtent, kMeasureExtent);
    // The ellipsis flag is removed so the full width of an overflowing run is measured rather than
    // its cut width.
    m_canvas.DrawText(text, r, (m_flags & ~unsigned(platform::DT_END_ELLIPSIS)) | platform::DT_CALCRECT);
    return platform::TSize(r.Width(), r.Height());
}

// Height of a sample with an ascender and a descender in the current font: the base height of a
// line and of the hit band for anchor text.
int TMarkupEngine::GhHeight() const { return Measure(QStringLiteral("gh")).cy; }

// Returns true when the point hit a picture or control reported by a pass, or anchor text within
// the vertical band of its line.
bool TMarkupEngine::Run()
{
    platform::TCanvas &c = m_canvas;
    // Pen and brush are saved here and given back at the end, as tags change them freely during
    // the passes.
    const platform::TPen savedPen = c.Pen;
    const platform::TBrush savedBrush = c.Brush;
    m_baseFont = c.Font;
    // A clear brush counts as no background; BLINK text in its hidden phase takes this colour.
    m_startBackground = c.Brush.Style == platform::bsClear ? platform::clNone : c.Brush.Color;
    c.Brush.Style = platform::bsClear;
    c.Brush.Color = platform::clNone;

    m_themed = MarkupThemeActive(m_in.WinHandle);
    m_out.ControlRect = TRect();
    m_out.ControlType.clear();
    m_out.ControlValue.clear();
    // In hit-test mode ControlID is an input naming the control to report, so it is left as the
    // caller gave it.
    if (!m_in.HitTestOnly)
        m_out.ControlID.clear();
    m_out.XSize = 0;
    m_out.YSize = 0;
    m_out.HyperLinks = 0;
    m_out.MouseLink = -1;
    m_out.StripVal.clear();
    m_out.FocusAnchor.clear();
    m_out.AnchorHint.clear();

    // Every run is drawn as one line aligned to the bottom of its rectangle, so runs of different
    // sizes share a baseline.
    m_flags = platform::DT_BOTTOM | platform::DT_SINGLELINE | platform::DT_EXPANDTABS | platform::DT_EXTERNALLEADING;
    m_flags = BiDiDrawTextFlags(m_flags, m_in.BiDiMode);
    if (!m_in.WordWrap)
        m_flags |= platform::DT_END_ELLIPSIS;
    // With right-to-left reading TextRun places runs leftwards from the right edge instead of
    // advancing X.
    m_rtl = m_flags & platform::DT_RTLREADING;

    m_text = PrepareMarkupText(m_in.Text);
    m_end = m_text.size();
    m_state.Font = m_baseFont;
    m_state.Background = platform::clNone;

    bool result = false;
    // One pixel is kept free on the left.
    TRect working = m_in.Rect;
    working.Left += 1;
    qsizetype pos = 0;
    int lineNumber = 0;
    // Each iteration lays out one line, and pos moves to the first item the line did not take.
    while (pos < m_end) {
        // Both passes start from this snapshot, so styles opened on the line are seen by the
        // second pass exactly as the first one saw them.
        const TFlowState lineStart = m_state;
        c.Font = m_state.Font;
        const int h0 = GhHeight();
        TLine line;
        line.Number = lineNumber;
        line.Height = h0;
        line.H0 = h0;

        // Measuring pass: decides what this line holds.
        TFlowState measured = lineStart;
        // The measuring pass may run to the end of the text; where it stops is the end of the
        // line.
        TPassResult m = Pass(measured, line, pos, m_end, working, true);
        const qsizetype lineEnd = m.End;
        line.Width = m.X;

        TRect lineRect = working;
        // A line wider than the rectangle stays left-aligned. Example: rectangle 0..200, width 50,
        // right alignment gives left 150, centring gives a shift of 75.
        if (measured.Align == kAlignRight) {
            if (lineRect.Right - line.Width > lineRect.Left)
                lineRect.Left = lineRect.Right - line.Width;
        } else if (measured.Align == kAlignCenter) {
            const int shift = (lineRect.Width() - line.Width) / 2;
            if (shift > 0)
                lineRect.Left += shift;
        }
        // Indent applies after alignment, so it also shifts right and centred lines.
        lineRect.Left += measured.Indent;
        // The line box holds the tallest run plus the room raised and lowered runs need.
        lineRect.Bottom = lineRect.Top + line.Height + line.SubOffset + line.SupOffset;

        if (m_in.MeasureOnly) {
            m_state = measured;
        } else {
            // Alignment and indent come from the measured state because a paragraph tag on this
            // line sets them only once it is read, while the line must be placed before drawing
            // starts.
            TFlowState second = lineStart;
            second.Align = measured.Align;
            second.Indent = measured.Indent;
            c.Font = second.Font;
            // Limited to lineEnd so the second pass handles exactly what the first one took.
            TPassResult d = Pass(second, line, pos, lineEnd, lineRect, false);
            m_state = second;
            // Anchor text counts as hit only with YPos strictly inside the h0 band above the text
            // bottom, the bottom being raised by any picture offset.
            const int textBottom = lineRect.Bottom - line.PicOffset;
            if (d.ObjectHit ||
                (d.AnchorTextHit && m_in.YPos > textBottom - h0 && m_in.YPos < textBottom))
                result = true;
        }
        // Total count of laid-out lines.
        ++m_lines;
        if (lineEnd <= pos && !m.DropRest) {
            // Cannot happen (the first item of a line is always taken);
            // counted for the tests, and the text still moves on.
            ++m_stalledLines;
            pos = lineEnd + 1;
        } else {
            // After a dropping tag the loop ends, as nothing more is laid out.
            pos = m.DropRest ? m_end : lineEnd;
        }

        // Lines stack directly: the next one starts at this line's full height.
        const int advance = line.Height + line.SubOffset + line.SupOffset;
        working.Top += advance;
        m_out.YSize += advance;
        ++lineNumber;
        // Drawing and hit testing stop once the next line's base height would go below the
        // rectangle; example: top 90, h0 16, bottom 100 gives 106 > 100. A measure-only call lays
        // out every line.
        if (!m_in.MeasureOnly && h0 + working.Top > working.Bottom)
            break;
    }
    // Empty text still reports one line of the base font as its height.
    if (m_out.YSize == 0) {
        c.Font = m_baseFont;
        m_out.YSize = GhHeight();
    }
    // Anchor count carried through all lines.
    m_out.HyperLinks = m_state.AnchorCount;

    // Only pen colour and width are given back; the brush and font are restored whole.
    c.Pen.Color = savedPen.Color;
    c.Pen.Width = savedPen.Width;
    c.Brush = savedBrush;
    c.Font = m_baseFont;
    return result;
}

// One walk over [from, to) of the text with st as the running state. The measuring pass decides
// what fits and moves st to the line's end; the other pass draws or, in hit-test mode, tests.
TMarkupEngine::TPassResult TMarkupEngine::Pass(TFlowState &st, TLine &line, qsizetype from, qsizetype to,
                                               const TRect &rect, bool measuring)
{
    platform::TCanvas &c = m_canvas;
    TPass p;
    p.Measuring = measuring;
    p.Drawing = !measuring && !m_in.HitTestOnly;
    // Every pass that does not draw also tests the point, the measuring pass included.
    p.Testing = !p.Drawing;
    p.Left = rect.Left;
    p.Top = rect.Top;
    p.Right = rect.Right;
    p.Width = rect.Width();
    // Bottom shared by all runs of the line, above the room kept for lowered runs.
    p.TextBottom = rect.Bottom - line.SubOffset;
    p.Pos = from;
    p.To = to;
    p.LineNumber = line.Number;
    // In the second pass this comes to line.Height again, as Run built the rectangle from it and
    // the offsets.
    p.LineHeight = measuring ? line.Height : rect.Height() - line.SubOffset - line.SupOffset;

    // Font and background are taken from the state, so a pass does not depend on what the previous
    // pass left on the canvas.
    c.Font = st.Font;
    ApplyBackground(st.Background);

    // A paragraph background opened on an earlier line is painted across the whole rectangle for
    // this line as well; the pen takes the same colour so no border shows.
    if (st.ParaBackground && p.Drawing) {
        const TColor pen = c.Pen.Color;
        c.Pen.Color = st.Background;
        c.Rectangle(TRect(m_in.Rect.Left, p.Top, m_in.Rect.Right, p.Top + p.LineHeight));
        c.Pen.Color = pen;
    }

    // Stops at the end of the span, a forced break, an item that did not fit, or a dropping tag.
    while (p.Pos < p.To && !p.LineBreak && !p.NoRoom && !p.DropRest) {
        if (m_text.at(p.Pos) != u'<') {
            // The run: up to the next "<", or with wrapping up to and
            // including the next blank. Scanned here, so each character is
            // looked at once per pass.
            qsizetype runEnd = p.Pos;
            while (runEnd < p.To && m_text.at(runEnd) != u'<') {
                if (m_text.at(runEnd++) == u' ' && m_in.WordWrap)
                    break;
            }
            TextRun(st, line, p, runEnd);
            continue;
        }
        const TMarkupTag tag = ReadMarkupTag(m_text, p.Pos);
        if (tag.DropsRest) {
            // A "<" at the very end, or one with no ">" after it: the rest
            // of the text is dropped.
            p.Pos = p.To;
            p.DropRest = true;
            break;
        }
        // The first item of a measuring pass is always taken, even if it does not fit, so a line
        // never stays empty.
        const bool forced = p.Measuring && !p.Consumed;
        // A false result means a picture, control or second list item has no room: the line ends
        // before the tag, which starts the next line.
        if (!Tag(st, line, p, tag, forced) && !forced) {
            p.NoRoom = true;
            break;
        }
        p.Pos += tag.Length;
        p.Consumed = true;
    }

    // The width of a trailing blank is taken off, so alignment and XSize ignore it.
    if (p.Measuring) {
        p.X -= p.Trailing;
        m_out.XSize = std::max(m_out.XSize, p.X);
    }
    // A focused anchor still open at the end of the line gets its rectangle for this line's part,
    // and the next part starts at the following line's top.
    if (p.Drawing && st.InFocusAnchor && st.AnchorLive) {
        TRect focus = st.FocusRect;
        focus.Right = p.Left + p.X;
        focus.Bottom = rect.Bottom;
        c.DrawFocusRect(TRect(focus.Left - 1, focus.Top, focus.Right + 1, focus.Bottom));
        st.FocusRect = TRect(p.Left + 1, rect.Bottom, 0, 0);
    }
    // The font and background reached at the end of the pass are handed on to the next line
    // through the state.
    st.Font = c.Font;
    st.Background = c.Brush.Style == platform::bsClear ? platform::clNone : c.Brush.Color;

    TPassResult result;
    result.End = p.Pos;
    result.X = p.X;
    result.DropRest = p.DropRest;
    result.ObjectHit = p.ObjectHit;
    result.AnchorTextHit = p.AnchorTextHit;
    return result;
}

// Handles the plain text from p.Pos to runEnd: in the measuring pass it grows the line box and
// decides whether the run fits; otherwise it draws it or tests the point against it.
void TMarkupEngine::TextRun(TFlowState &st, TLine &line, TPass &p, qsizetype runEnd)
{
    platform::TCanvas &c = m_canvas;
    const qsizetype rawLength = runEnd - p.Pos;
    // Entities are decoded before measuring, so the width is that of what gets drawn.
    const QString run = DecodeMarkupRunEntities(m_text.mid(p.Pos, rawLength));
    const platform::TSize size = Measure(run);
    if (p.Measuring) {
        // Line height grows to the tallest run; raised and lowered runs reserve a quarter of their
        // height, e.g. 4 pixels for a 16-pixel run.
        line.Height = std::max(line.Height, size.cy);
        if (st.Subscript)
            line.SubOffset = std::max(line.SubOffset, size.cy / 4);
        if (st.Superscript)
            line.SupOffset = std::max(line.SupOffset, size.cy / 4);
    }
    // Hidden text still counts for line height and StripVal but takes no width and is never drawn.
    if (st.Hidden) {
        if (p.Measuring)
            m_out.StripVal += run;
        p.Pos = runEnd;
        p.Consumed = true;
        return;
    }
    const int w = size.cx;

    if (p.Drawing) {
        const int left = p.Left + p.X;
        // The right edge moves in by the width of runs already placed right to left.
        TRect tr(left, p.Top, p.Right - p.RtlShift, p.TextBottom);
        if (st.Superscript)
            tr.Bottom -= line.SupOffset;
        if (st.Subscript)
            tr.Bottom += line.SubOffset;
        tr.Bottom -= line.PicOffset;
        // The shadow is drawn first, offset and in the shadow colour, so the text lies on top of
        // it.
        if (st.Shadow) {
            const TColor color = c.Font.Color();
            c.Font.SetColor(m_in.ShadowColor);
            DrawRun(run, tr.Offset(m_in.ShadowOffset, m_in.ShadowOffset), size.cy);
            c.Font.SetColor(color);
        }
        // A font colour of clNone makes the run invisible while it keeps its place.
        if (c.Font.Color() != platform::clNone)
            DrawRun(run, tr, size.cy);
        if (st.InFocusAnchor && st.AnchorLive)
            m_out.FocusAnchor = st.Href;
        // The error zigzag runs under the run's width from its left edge.
        if (st.ErrorMark)
            DrawErrorMark(left, left + w, p.TextBottom);
        if (m_rtl)
            p.RtlShift += w;
        else
            p.X += w;
        p.Pos = runEnd;
        p.Consumed = true;
        return;
    }

    p.X += w;
    // The run is hit when XPos lies in its span [X - w, X) relative to the line's left edge and
    // YPos is below the line top; the measuring pass records the HREF and TITLE, only the second
    // pass flags the line.
    if (p.Testing && st.AnchorLive && m_in.XPos >= 0) {
        const int relative = m_in.XPos - p.Left;
        if (relative >= p.X - w && relative < p.X && m_in.YPos > p.Top) {
            m_out.AnchorVal = st.Href;
            m_out.AnchorHint = st.Title;
            st.AnchorHit = true;
            if (!p.Measuring)
                p.AnchorTextHit = true;
        }
    }
    if (!p.Measuring) {
        p.Pos = runEnd;
        p.Consumed = true;
        return;
    }
    // A run is taken when it fits; when it alone is as wide as the line; when the previous run did
    // not end in a blank, so it continues the same word; or when it is the first item. Example:
    // width 100, X 80, w 30 after a blank gives 110, which does not fit.
    const bool fits = p.X < p.Width || w >= p.Width || (p.HasText && !p.LastBlank) || !p.Consumed;
    // Without word wrapping every run is taken whether it fits or not.
    if (fits || !m_in.WordWrap) {
        m_out.StripVal += run;
        p.Pos = runEnd;
        p.Consumed = true;
        p.HasText = true;
        p.LastBlank = run.endsWith(u' ');
        // The trailing blank is measured only when decoding left the run's length unchanged.
        p.Trailing = p.LastBlank && run.size() == rawLength ? Measure(QStringLiteral(" ")).cx : 0;
        // Without wrapping, a run that overflows the line is the last thing
        // laid out: it is cut with an ellipsis, and nothing follows it.
        if (!m_in.WordWrap && p.X > p.Width)
            p.DropRest = true;
        return;
    }
    // The width is given back and the run is left for the next line.
    p.X -= w;
    p.LineBreak = true;
}

void TMarkupEngine::DrawRun(const QString &run, TRect rect, int height)
{
    if (m_canvas.Font.Orientation() == 0) {
        m_canvas.DrawText(run, rect, m_flags);
        return;
    }
    // A turned font turns the run about the start of its bottom-aligned
    // line.
    m_canvas.TextOut(rect.Left, rect.Bottom - height, run);
}

// Draws a red zigzag two pixels per step, alternating one pixel below and above textBottom. x
// starts on an even pixel (7 becomes 6) and the phase follows x modulo 4, so zigzags of
// neighbouring runs join; the last step may go up to one step past to.
void TMarkupEngine::DrawErrorMark(int from, int to, int textBottom)
{
    platform::TCanvas &c = m_canvas;
    const platform::TPen pen = c.Pen;
    c.Pen.Color = platform::clRed;
    c.Pen.Width = 1;
    c.Pen.Style = platform::psSolid;
    int x = (from / 2) * 2;
    int y = x % 4 == 0 ? textBottom + 1 : textBottom - 1;
    c.MoveTo(x, y);
    while (x < to) {
        x += 2;
        y = y == textBottom + 1 ? textBottom - 1 : textBottom + 1;
        c.LineTo(x, y);
    }
    c.Pen = pen;
}

// clNone stands for a clear brush, any other colour for a solid one; Background reads the same
// encoding back.
void TMarkupEngine::ApplyBackground(TColor color)
{
    if (color == platform::clNone) {
        m_canvas.Brush.Style = platform::bsClear;
        m_canvas.Brush.Color = platform::clNone;
    } else {
        m_canvas.Brush.Style = platform::bsSolid;
        m_canvas.Brush.Color = color;
    }
}

TColor TMarkupEngine::Background() const
{
    return m_canvas.Brush.Style == platform::bsClear ? platform::clNone : m_canvas.Brush.Color;
}

// The pen takes the fill colour so no border shows; the brush keeps the colour afterwards, so text
// drawn next lies on it.
void TMarkupEngine::FillRect(const TRect &rect, TColor color)
{
    platform::TCanvas &c = m_canvas;
    const platform::TPen pen = c.Pen;
    c.Pen.Color = color;
    c.Pen.Style = platform::psSolid;
    ApplyBackground(color);
    c.Rectangle(rect);
    c.Pen = pen;
}

namespace {

// Sets or clears one style bit and leaves the others as they are.
void SetStyle(platform::TFont &font, platform::TFontStyle style, bool on)
{
    font.SetStyle(on ? font.Style() | style : font.Style() & ~unsigned(style));
}

// Returns the attribute's value, or an empty string when the tag does not have it.
QString Attribute(const TMarkupTag &tag, const char *name, bool keepCase = false)
{
    QString value;
    MarkupTagAttribute(tag.Text, QLatin1String(name), keepCase, value);
    return value;
}

bool HasAttribute(const TMarkupTag &tag, const char *name, QString &value, bool keepCase = false)
{
    return MarkupTagAttribute(tag.Text, QLatin1String(name), keepCase, value);
}

} // namespace

// Applies one tag to the canvas font and brush, to st and to p. Returns false only when a picture,
// control or list item has no room on the line; closing tags always return true.
bool TMarkupEngine::Tag(TFlowState &st, TLine &line, TPass &p, const TMarkupTag &tag, bool forced)
{
    using K = TMarkupTagKind;
    platform::TCanvas &c = m_canvas;
    platform::TFont &font = c.Font;
    const bool colors = !m_in.IgnoreColors;
    if (tag.Closing) {
        switch (tag.Kind) {
        case K::Anchor: CloseAnchor(st, line, p); break;
        case K::Bold: SetStyle(font, platform::fsBold, false); break;
        // The closing tag goes back to the base font colour, not to any colour set before the
        // opening tag.
        case K::BlinkOrBody: font.SetColor(m_baseFont.Color()); break;
        case K::ErrorMark:
            if (p.Drawing)
                st.ErrorMark = false;
            break;
        case K::Font:
            font.SetName(m_baseFont.Name());
            font.SetSize(m_baseFont.Size());
            // Colour and background go back only when drawing, as only then did the opening tag
            // change the background.
            if (p.Drawing && colors) {
                font.SetColor(m_baseFont.Color());
                ApplyBackground(st.FontBackground);
            }
            break;
        case K::Highlight:
            if (p.Drawing) {
                font.SetColor(st.HighlightFont);
                ApplyBackground(st.HighlightBackground);
            }
            break;
        case K::Italic: SetStyle(font, platform::fsItalic, false); break;
        case K::ListItem: p.LineBreak = true; break;
        case K::Paragraph:
            p.LineBreak = true;
            if (p.Drawing) {
                st.ParaBackground = false;
                ApplyBackground(st.ParaSavedBackground);
            }
            break;
        case K::Rotate: SetRotation(st, 0); break;
        case K::Subscript: st.Subscript = st.Superscript = false; break;
        case K::Shadow: st.Shadow = false; break;
        case K::StrikeOut: SetStyle(font, platform::fsStrikeOut, false); break;
        case K::Underline:
            // A closing tag of this kind ends a list level while one is open, unless it is an
            // exact underline tag; only with no list open does a loose one clear the underline.
            if (tag.ExactUnderline || st.ListLevel == 0)
                SetStyle(font, platform::fsUnderline, false);
            else
                --st.ListLevel;
            break;
        case K::Hidden: st.Hidden = false; break;
        default: break;
        }
        return true;
    }

    QString value;
    switch (tag.Kind) {
    case K::Bold: SetStyle(font, platform::fsBold, true); break;
    case K::LineBreak:
        p.LineBreak = true;
        // StripVal gets a CR per BR only in the measuring pass, so it is not doubled by the second
        // pass.
        if (p.Measuring)
            m_out.StripVal += u'\r';
        break;
    case K::Blink:
        // In the hidden phase the text takes the starting background colour.
        if (!m_in.BlinkOn)
            font.SetColor(m_startBackground);
        break;
    case K::Body:
        if (p.Drawing)
            Body(tag);
        break;
    case K::Anchor: OpenAnchor(st, p, tag); break;
    case K::Control: return Control(st, line, p, tag, forced);
    case K::Image: return Image(st, line, p, tag, forced);
    case K::ErrorMark:
        if (p.Drawing)
            st.ErrorMark = true;
        break;
    case K::Font: {
        if (HasAttribute(tag, "FACE", value) && !value.isEmpty())
            font.SetName(value);
        if (colors && HasAttribute(tag, " COLOR", value))
            font.SetColor(static_cast<TColor>(MarkupColorValue(value)));
        // The background before the tag is kept in the state so the closing tag can give it back.
        if (p.Drawing && colors && HasAttribute(tag, "BGCOLOR", value)) {
            st.FontBackground = Background();
            ApplyBackground(static_cast<TColor>(MarkupColorValue(value)));
        }
        int points = 0;
        if (MarkupFontSize(tag.Text, points))
            font.SetSize(points);
        break;
    }
    case K::Highlight:
        if (p.Drawing) {
            st.HighlightFont = font.Color();
            st.HighlightBackground = Background();
            font.SetColor(static_cast<TColor>(MarkupHighlightTextColor()));
            ApplyBackground(static_cast<TColor>(MarkupHighlightColor()));
        }
        break;
    case K::HorizontalRule:
        p.LineBreak = true;
        if (p.Drawing) {
            const platform::TPen pen = c.Pen;
            c.Pen.Color = platform::clBlack;
            c.Pen.Style = platform::psSolid;
            // The rule runs one pixel below the line box, from the line's left to the right of the
            // whole rectangle.
            const int y = p.Top + p.LineHeight + line.SubOffset + line.SupOffset + 1;
            c.MoveTo(p.Left, y);
            c.LineTo(m_in.Rect.Right, y);
            c.Pen = pen;
        }
        break;
    case K::Italic: SetStyle(font, platform::fsItalic, true); break;
    case K::Indent:
        // The X value counts from the rectangle's left edge and only ever moves X to the right.
        // Example: Rect.Left 0, p.Left 1, X 10, value 40 gives X 39.
        if (HasAttribute(tag, "X", value)) {
            const int indent = LeadingInt(value);
            if (indent > p.X)
                p.X = m_in.Rect.Left + indent - p.Left;
        }
        break;
    case K::ListItem: {
        // Only one list item per line: a second one, unless forced, ends the line before it.
        if (p.ListItems > 0 && !forced)
            return false;
        ++p.ListItems;
        const int oldX = p.X;
        // Each list level indents by 12 pixels; the bullet sits in the last 12 of them, e.g. level
        // 2 from X 0 puts the bullet at 12 and the text at 24.
        p.X += 12 * st.ListLevel;
        if (p.Drawing) {
            // Odd and even list levels use different bullet glyphs.
            const QString bullet = st.ListLevel % 2 == 1 ? QString(QChar(0x2022)) : QString(QChar(0x03BF));
            TRect r(p.Left + oldX + 12 * (st.ListLevel - 1), p.Top, p.Right, p.Top + p.LineHeight);
            c.DrawText(bullet, r, platform::DT_SINGLELINE | platform::DT_LEFT);
        }
        break;
    }
    case K::Paragraph: {
        // Tested in order, so when the value holds several words the last matching test wins,
        // CENTER over LEFT over RIGHT.
        if (HasAttribute(tag, "ALIGN", value)) {
            if (value.contains(QLatin1String("RIGHT")))
                st.Align = kAlignRight;
            if (value.contains(QLatin1String("LEFT")))
                st.Align = kAlignLeft;
            if (value.contains(QLatin1String("CENTER")))
                st.Align = kAlignCenter;
        }
        if (HasAttribute(tag, "INDENT", value))
            st.Indent = LeadingInt(value);
        // The fill spans the whole rectangle's width for this line's box; later lines are filled
        // in Pass while ParaBackground stays set.
        if (p.Drawing && HasAttribute(tag, "BGCOLOR", value) && !value.isEmpty()) {
            st.ParaBackground = true;
            st.ParaSavedBackground = Background();
            const TColor color = static_cast<TColor>(MarkupColorValue(value));
            FillRect(TRect(m_in.Rect.Left, p.Top, m_in.Rect.Right,
                           p.Top + p.LineHeight + line.SubOffset + line.SupOffset),
                     color);
        }
        break;
    }
    case K::Rotate:
        SetRotation(st, LeadingInt(Attribute(tag, "A")));
        break;
    case K::StrikeOut: SetStyle(font, platform::fsStrikeOut, true); break;
    case K::Shadow: st.Shadow = true; break;
    case K::Subscript: st.Subscript = true; break;
    case K::Superscript: st.Superscript = true; break;
    case K::Underline: SetStyle(font, platform::fsUnderline, true); break;
    case K::List:
        ++st.ListLevel;
        p.LineBreak = true;
        break;
    case K::Hidden: st.Hidden = true; break;
    default: break;
    }
    return true;
}

// Without HoverUnderlineOnly every anchor is styled; with it only the one whose count equals the
// one-based HoverLink.
bool TMarkupEngine::HoverStyled(const TFlowState &st) const
{
    return !m_in.HoverUnderlineOnly || st.AnchorCount == m_in.HoverLink;
}

void TMarkupEngine::OpenAnchor(TFlowState &st, TPass &p, const TMarkupTag &tag)
{
    platform::TCanvas &c = m_canvas;
    // Compared before the count grows, so FocusLink is zero-based, while HoverLink is compared
    // after it and is one-based.
    st.InFocusAnchor = st.AnchorCount == m_in.FocusLink;
    if (st.InFocusAnchor && p.Drawing)
        st.FocusRect = TRect(p.Left + p.X, p.Top, 0, 0);
    ++st.AnchorCount;
    st.HoverBrushSaved = st.HoverFontSaved = false;
    if (HoverStyled(st) && p.Drawing) {
        SetStyle(c.Font, platform::fsUnderline, true);
        // Hover colours save what they replace so CloseAnchor can give it back.
        if (m_in.HoverBkColor != platform::clNone) {
            st.HoverBrush = Background();
            st.HoverBrushSaved = true;
            ApplyBackground(m_in.HoverBkColor);
        }
        if (m_in.HoverFontColor != platform::clNone) {
            st.HoverFont = c.Font.Color();
            st.HoverFontSaved = true;
            c.Font.SetColor(m_in.HoverFontColor);
        }
    }
    // URLColor is skipped for the hovered anchor when only it is styled and has a hover font
    // colour, so that colour is not overwritten.
    if (!m_in.IgnoreColors &&
        !(st.AnchorCount == m_in.HoverLink && m_in.HoverUnderlineOnly && m_in.HoverFontColor != platform::clNone))
        c.Font.SetColor(m_in.URLColor);
    if (!MarkupTagAttribute(tag.Text, QStringLiteral("HREF"), true, st.Href))
        st.Href.clear();
    if (!MarkupTagAttribute(tag.Text, QStringLiteral("TITLE"), true, st.Title))
        st.Title.clear();
    // An anchor without HREF is styled but neither tested nor reported as the focused anchor.
    st.AnchorLive = !st.Href.isEmpty();
    st.InAnchor = true;
    st.AnchorHit = false;
    // Start point and line of the anchor, used by CloseAnchor to build HoverRect.
    st.AnchorStart = platform::TPoint(p.Left + p.X, p.Top);
    st.AnchorStartLine = p.LineNumber;
}

void TMarkupEngine::CloseAnchor(TFlowState &st, TLine &line, TPass &p)
{
    platform::TCanvas &c = m_canvas;
    // Undone under the same test OpenAnchor used; the count has not changed since, so it gives the
    // same answer.
    if (HoverStyled(st) && p.Drawing) {
        SetStyle(c.Font, platform::fsUnderline, false);
        if (st.HoverBrushSaved)
            ApplyBackground(st.HoverBrush);
        if (st.HoverFontSaved)
            c.Font.SetColor(st.HoverFont);
    }
    st.HoverBrushSaved = st.HoverFontSaved = false;
    if (!m_in.IgnoreColors)
        c.Font.SetColor(m_baseFont.Color());
    const int bottom = p.Top + p.LineHeight + line.SubOffset + line.SupOffset;
    if (st.InAnchor && st.AnchorHit) {
        const bool sameLine = st.AnchorStartLine == p.LineNumber;
        // An anchor that began on this line is framed from its start; one that began on an earlier
        // line is framed from this line's left edge, so only its last line is covered.
        m_out.HoverRect = TRect(sameLine ? st.AnchorStart.X : p.Left, sameLine ? st.AnchorStart.Y : p.Top,
                                p.Left + p.X, bottom);
        // The count was raised when the anchor opened, so this is its one-based number.
        m_out.MouseLink = st.AnchorCount;
    }
    if (st.InFocusAnchor && st.InAnchor) {
        const int focusBottom = bottom - line.PicOffset;
        // The focus rectangle is h0 high, standing on the text bottom, one pixel wider on each
        // side.
        const TRect focus(st.FocusRect.Left - 1, focusBottom - line.H0, p.Left + p.X + 1, focusBottom);
        if (p.Drawing)
            c.DrawFocusRect(focus);
    }
    st.InFocusAnchor = false;
    st.InAnchor = false;
    st.AnchorLive = false;
    st.AnchorHit = false;
}

void TMarkupEngine::SetRotation(TFlowState &st, int degrees)
{
    st.Rotation = degrees;
    SetFontRotation(m_canvas.Font, degrees);
}

// Builds an engine for this one call and runs it.
bool DrawMarkupText(platform::TCanvas &canvas, const TMarkupDrawInput &input, TMarkupDrawOutput &output)
{
    TMarkupEngine engine(canvas, input, output);
    return engine.Run();
}

bool DrawMarkupText(platform::TCanvas &Canvas, const QString &Text, const TRect &Rect,
                    platform::TCustomImageList *Images, int XPos, int YPos, int FocusLink, int HoverLink,
                    int ShadowOffset, bool HitTestOnly, bool MeasureOnly, bool Printing, bool IgnoreColors,
                    bool BlinkOn, bool HoverUnderlineOnly, bool WordWrap, bool MouseDown, double ResFactor,
                    TColor URLColor, TColor HoverBkColor, TColor HoverFontColor, TColor ShadowColor,
                    QString &AnchorVal, QString &StripVal, QString &FocusAnchor, QString &AnchorHint, int &XSize,
                    int &YSize, int &HyperLinks, int &MouseLink, TRect &HoverRect, TRect &ControlRect,
                    QString &ControlID, QString &ControlValue, QString &ControlType, THTMLPictureCache *ImageCache,
                    TPictureContainer *Container, TMarkupWindow WinHandle, int BiDiMode)
{
    TMarkupDrawInput in;
    in.Text = Text;
    in.Rect = Rect;
    in.Images = Images;
    in.XPos = XPos;
    in.YPos = YPos;
    in.FocusLink = FocusLink;
    in.HoverLink = HoverLink;
    in.ShadowOffset = ShadowOffset;
    in.HitTestOnly = HitTestOnly;
    in.MeasureOnly = MeasureOnly;
    in.Printing = Printing;
    in.IgnoreColors = IgnoreColors;
    in.BlinkOn = BlinkOn;
    in.HoverUnderlineOnly = HoverUnderlineOnly;
    in.WordWrap = WordWrap;
    in.MouseDown = MouseDown;
    in.ResFactor = ResFactor;
    in.URLColor = URLColor;
    in.HoverBkColor = HoverBkColor;
    in.HoverFontColor = HoverFontColor;
    in.ShadowColor = ShadowColor;
    // ControlID goes in and comes back, as in hit-test mode it names the control to report.
    in.ControlID = ControlID;
    in.ImageCache = ImageCache;
    in.Container = Container;
    in.WinHandle = WinHandle;
    in.BiDiMode = BiDiMode;
    TMarkupDrawOutput out;
    // AnchorVal and HoverRect are carried in so they keep their earlier values unless a hit
    // replaces them.
    out.AnchorVal = AnchorVal;
    out.HoverRect = HoverRect;
    out.ControlID = ControlID;
    const bool result = DrawMarkupText(Canvas, in, out);
    AnchorVal = out.AnchorVal;
    StripVal = out.StripVal;
    FocusAnchor = out.FocusAnchor;
    AnchorHint = out.AnchorHint;
    XSize = out.XSize;
    YSize = out.YSize;
    HyperLinks = out.HyperLinks;
    MouseLink = out.MouseLink;
    HoverRect = out.HoverRect;
    ControlRect = out.ControlRect;
    ControlID = out.ControlID;
    ControlValue = out.ControlValue;
    ControlType = out.ControlType;
    return result;
}

} // namespace grid
