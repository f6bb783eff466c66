#pragma once
// Inside of the markup renderer (not for callers): the engine's state, its
// passes, and the objects that IMG and CONTROL tags put into the text.

#include "grid/markup/draw/MarkupRenderer.h"
#include "grid/markup/MarkupTags.h"

#include "platform/graphics/Graphics.h"

namespace grid {

// Whether in-text controls of this window are drawn with theme parts.
bool MarkupThemeActive(TMarkupWindow window);

enum class TMarkupControlPart { ComboButton, CheckBox, RadioButton, PushButton };
// One part of an in-text control in rect: with theme parts of the window's
// theme, or as a classic frame control.
void DrawMarkupControlPart(platform::TCanvas &canvas, TMarkupWindow window, bool themed, TMarkupControlPart part,
                           const platform::TRect &rect, bool hot, bool checked, bool mouseDown);
// Turns the font by the angle (degrees, counter-clockwise); 0 unturns it.
void SetFontRotation(platform::TFont &font, int degrees);

class TMarkupEngine {
public:
    TMarkupEngine(platform::TCanvas &canvas, const TMarkupDrawInput &input, TMarkupDrawOutput &output);
    bool Run();

    // Lines laid out by Run, and how many of them took nothing from the
    // text (always 0: each line takes at least one character or tag).
    int Lines() const { return m_lines; }
    int StalledLines() const { return m_stalledLines; }

private:
    // What the tags change; carried from line to line.
    struct TFlowState {
        platform::TFont Font;
        platform::TColor Background = platform::clNone;
        int Align = 0;
        int Indent = 0;
        int ListLevel = 0;
        int AnchorCount = 0;
        int PictureCount = 0;
        bool InAnchor = false;
        bool AnchorLive = false;
        bool AnchorHit = false;
        QString Href;
        QString Title;
        platform::TPoint AnchorStart;
        int AnchorStartLine = -1;
        bool InFocusAnchor = false;
        platform::TRect FocusRect;
        bool HoverBrushSaved = false;
        bool HoverFontSaved = false;
        platform::TColor HoverBrush = platform::clNone;
        platform::TColor HoverFont = platform::clNone;
        platform::TColor FontBackground = platform::clNone;
        platform::TColor HighlightFont = platform::clNone;
        platform::TColor HighlightBackground = platform::clNone;
        platform::TColor ParaSavedBackground = platform::clNone;
        bool ParaBackground = false;
        bool Shadow = false;
        bool Subscript = false;
        bool Superscript = false;
        bool ErrorMark = false;
        bool Hidden = false;
        int Rotation = 0;
    };
    // What the measuring pass finds out about a line.
    struct TLine {
        int Number = 0;
        int H0 = 0;
        int Height = 0;
        int SubOffset = 0;
        int SupOffset = 0;
        int PicOffset = 0;
        int Width = 0;
    };
    // One pass over one line.
    struct TPass {
        bool Measuring = false;
        bool Drawing = false;
        bool Testing = false;
        int LineNumber = 0;
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int Width = 0;
        int TextBottom = 0;
        int LineHeight = 0;
        qsizetype Pos = 0;
        qsizetype To = 0;
        int X = 0;
        int RtlShift = 0;
        int Trailing = 0;
        int ListItems = 0;
        bool HasText = false;
        bool LastBlank = false;
        bool Consumed = false;
        bool LineBreak = false;
        bool NoRoom = false;
        bool DropRest = false;
        bool ObjectHit = false;
        bool AnchorTextHit = false;
    };
    struct TPassResult {
        qsizetype End = 0;
        int X = 0;
        bool DropRest = false;
        bool ObjectHit = false;
        bool AnchorTextHit = false;
    };

    TPassResult Pass(TFlowState &st, TLine &line, qsizetype from, qsizetype to, const platform::TRect &rect,
                     bool measuring);
    void TextRun(TFlowState &st, TLine &line, TPass &p, qsizetype runEnd);
    // False when the tag finds no room on the line (it is then left for the
    // next line); `forced` when nothing has been taken on the line yet.
    bool Tag(TFlowState &st, TLine &line, TPass &p, const TMarkupTag &tag, bool forced);
    void OpenAnchor(TFlowState &st, TPass &p, const TMarkupTag &tag);
    void CloseAnchor(TFlowState &st, TLine &line, TPass &p);
    bool HoverStyled(const TFlowState &st) const;
    void SetRotation(TFlowState &st, int degrees);
    void Body(const TMarkupTag &tag);
    bool Image(TFlowState &st, TLine &line, TPass &p, const TMarkupTag &tag, bool forced);
    bool Control(TFlowState &st, TLine &line, TPass &p, const TMarkupTag &tag, bool forced);
    // Applies the fitting rule to an object of that size; false for no room.
    bool PlaceObject(TLine &line, TPass &p, int width, int height, bool forced);
    // A picture named by a source: container name, or cached "://" source.
    THTMLPicture *FindPicture(const QString &source);
    // Draws a shell icon for a path; answers the icon size.
    platform::TSize DrawShellIcon(const QString &source, int x, int y, bool large, bool draw);

    // One run of text in its rectangle, with the engine's flags.
    void DrawRun(const QString &run, platform::TRect rect, int height);
    void DrawErrorMark(int from, int to, int textBottom);
    void ApplyBackground(platform::TColor color);
    platform::TColor Background() const;
    void FillRect(const platform::TRect &rect, platform::TColor color);
    platform::TSize Measure(const QString &text) const;
    int GhHeight() const;
    int ScaleDpi(int pixels) const;

    platform::TCanvas &m_canvas;
    const TMarkupDrawInput &m_in;
    TMarkupDrawOutput &m_out;
    QString m_text;
    qsizetype m_end = 0;
    unsigned m_flags = 0;
    bool m_rtl = false;
    bool m_themed = false;
    platform::TFont m_baseFont;
    platform::TColor m_startBackground = platform::clNone;
    TFlowState m_state;
    int m_hoverPicture = -1;
    int m_lines = 0;
    int m_stalledLines = 0;
    int m_objectWidth = 0;
    int m_objectHeight = 0;
};

} // namespace grid
