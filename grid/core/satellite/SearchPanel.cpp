/*
 * Builds and runs the grid's search bar. The glyphs are registered once as pixel art. The panel
 * creates its child controls, loads their glyphs, wires their events to the panel's own events,
 * and places them through LayoutSearchPanel. It watches the grid's resize events to stay docked at
 * the grid's bottom, and keeps the find and highlight buttons enabled only while the text box
 * holds text. TRetEdit turns Return and Ctrl+Return into events instead of text.
 */
#include "grid/core/satellite/SearchPanel.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/dropdown/DropDownDraw.h"

#include "platform/controls/Keys.h"
#include "platform/graphics/Resources.h"

#include <QEvent>

#include <mutex>

namespace grid {

using platform::TRect;

// ---- the glyphs (our own pixel art; the bottom-left pixel is the
// transparent colour)

void RegisterSearchPanelResources()
{
    // call_once means that creating many panels registers the bitmaps a single time, even across
    // threads.
    static std::once_flag once;
    std::call_once(once, [] {
        // Each map turns a character of the pixel rows into a colour; the same shapes get a
        // coloured set and a greyArrows set.
        const std::initializer_list<std::pair<char, QRgb>> arrows = {
            {'m', 0xFF00FF}, {'k', 0x1E5A1E}, {'g', 0x3CA03C}, {'l', 0x8CD68C}};
        const std::initializer_list<std::pair<char, QRgb>> greyArrows = {
            {'m', 0xFF00FF}, {'k', 0x808080}, {'g', 0xA8A8A8}, {'l', 0xD0D0D0}};
        const auto down = {"mmmmmmmmmmmmmmmm", "mmmmmkkkkkkmmmmm", "mmmmmkllggkmmmmm", "mmmmmkllggkmmmmm",
                           "mmmmmkllggkmmmmm", "mmmmmkllggkmmmmm", "mmmmmkllggkmmmmm", "mkkkkkllggkkkkkm",
                           "mmkllllllgggggkm", "mmmkllllggggkmmm", "mmmmkllgggkmmmmm", "mmmmmklggkmmmmmm",
                           "mmmmmmkgkmmmmmmm", "mmmmmmmkmmmmmmmm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm"};
        const auto up = {"mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm", "mmmmmmmkmmmmmmmm", "mmmmmmkgkmmmmmmm",
                         "mmmmmklggkmmmmmm", "mmmmkllgggkmmmmm", "mmmkllllggggkmmm", "mmkllllllgggggkm",
                         "mkkkkkllggkkkkkm", "mmmmmkllggkmmmmm", "mmmmmkllggkmmmmm", "mmmmmkllggkmmmmm",
                         "mmmmmkllggkmmmmm", "mmmmmkllggkmmmmm", "mmmmmkkkkkkmmmmm", "mmmmmmmmmmmmmmmm"};
        // The D suffix is loaded as the disabled glyph for the arrows and the highlight, but as
        // the pressed glyph for the close button; H is the close button's hot glyph.
        platform::RegisterBitmapResource(QStringLiteral("ESGARDOWN"), platform::PixelArt(down, arrows));
        platform::RegisterBitmapResource(QStringLiteral("ESGARDOWND"), platform::PixelArt(down, greyArrows));
        platform::RegisterBitmapResource(QStringLiteral("ESGARUP"), platform::PixelArt(up, arrows));
        platform::RegisterBitmapResource(QStringLiteral("ESGARUPD"), platform::PixelArt(up, greyArrows));
        const auto cross = {"mmmmmmmmmm", "mkkmmmmkkm", "mkkkmmkkkm", "mmkkkkkkmm", "mmmkkkkmmm",
                            "mmmkkkkmmm", "mmkkkkkkmm", "mkkkmmkkkm", "mkkmmmmkkm", "mmmmmmmmmm"};
        platform::RegisterBitmapResource(QStringLiteral("ESGCLOSE"),
                                         platform::PixelArt(cross, {{'m', 0xFF00FF}, {'k', 0x505050}}));
        platform::RegisterBitmapResource(QStringLiteral("ESGCLOSEH"),
                                         platform::PixelArt(cross, {{'m', 0xFF00FF}, {'k', 0x2020C0}}));
        platform::RegisterBitmapResource(QStringLiteral("ESGCLOSED"),
                                         platform::PixelArt(cross, {{'m', 0xFF00FF}, {'k', 0x101060}}));
        const auto marker = {"mmmmmmmmmmmmmmmm", "mmmmmmmmmmmkkmmm", "mmmmmmmmmmkwwkmm", "mmmmmmmmmkwwwkmm",
                             "mmmmmmmmkyywkmmm", "mmmmmmmkyyykmmmm", "mmmmmmkyyykmmmmm", "mmmmmkyyykmmmmmm",
                             "mmmmkyyykmmmmmmm", "mmmkyyykmmmmmmmm", "mmkkyykmmmmmmmmm", "mmkkkkmmmmmmmmmm",
                             "mkkkmmmmmmmmmmmm", "myyyyyyyyyyyyymm", "myyyyyyyyyyyyymm", "mmmmmmmmmmmmmmmm"};
        platform::RegisterBitmapResource(
            QStringLiteral("ESGHI"),
            platform::PixelArt(marker, {{'m', 0xFF00FF}, {'k', 0x404040}, {'w', 0xFFFFFF}, {'y', 0x20D8F0}}));
        platform::RegisterBitmapResource(
            QStringLiteral("ESGHID"),
            platform::PixelArt(marker, {{'m', 0xFF00FF}, {'k', 0x909090}, {'w', 0xF0F0F0}, {'y', 0xC8C8C8}}));
    });
}

namespace {

// The constructor reuses one bitmap object for each load in turn, handing it to a button right
// after loading.
void LoadGlyph(platform::TBitmap &bitmap, const char *name)
{
    platform::LoadBitmapResource(bitmap, QString::fromLatin1(name));
}

} // namespace

// ---- TRetEdit

void TRetEdit::KeyDown(quint16 &key, platform::TShiftState shift)
{
    // Keys other than Return go through the usual mask-edit handling.
    if (key != platform::VK_RETURN) {
        platform::TCustomMaskEdit::KeyDown(key, shift);
        return;
    }
    // Return never types into the box; its character still reaches
    // OnKeyPress.
    if (shift.Contains(platform::ssCtrl)) {
        if (OnCtrlReturn)
            OnCtrlReturn(this);
    } else if (OnReturn) {
        OnReturn(this);
    }
    // The key is cleared after Return whether or not a handler is set.
    key = 0;
}

void TRetEdit::KeyPress(QChar &key)
{
    if (key != QChar(13) && key != QChar(10)) {
        platform::TCustomMaskEdit::KeyPress(key);
        return;
    }
    // The base class gets a copy, so OnKeyPress still sees CR or LF, while clearing key keeps the
    // character out of the text.
    QChar ch = key;
    platform::TCustomMaskEdit::KeyPress(ch);
    key = QChar();
}

// ---- layout

TSearchPanelLayout LayoutSearchPanel(int width, bool highlightVisible, bool rightToLeft, int editHeight)
{
    TSearchPanelLayout l;
    // Mirroring example: in a 600-pixel bar, the 110-wide edit at left 25 moves to 600 - 110 - 25
    // = 465.
    auto place = [&](int left, int top, int w, int h) {
        if (rightToLeft)
            left = width - w - left;
        return TRect(left, top, left + w, top + h);
    };
    l.Edit = place(25, 6, 110, editHeight);
    l.Forward = place(140, 5, 90, 23);
    l.Backward = place(235, 5, 90, 23);
    l.Close = place(5, 7, 14, 14);
    l.Highlight = place(330, 5, 90, 23);
    // With the highlight button hidden, match case takes its slot at 330.
    l.MatchCase = place(highlightVisible ? 425 : 330, 8, 98, 18);
    return l;
}

// ---- the bar

TSearchPanel::TSearchPanel(TExtStringGrid *grid) : TCustomControl(grid), m_grid(grid)
{
    // Registration has to come before the LoadGlyph calls below, which look the glyphs up by name.
    RegisterSearchPanelResources();
    m_edit = new TRetEdit(this);
    m_forward = new TExtGridButton(this);
    m_backward = new TExtGridButton(this);
    m_exit = new TExtGridButton(this);
    m_hilite = new TExtGridButton(this);
    m_matchCase = new TExtCheckBox(this);
    m_matchCase->SetCaption(QString());
    m_matchCase->SetTransparent(true);

    platform::TBitmap bitmap;
    LoadGlyph(bitmap, "ESGARDOWND");
    m_forward->SetGlyphDisabled(bitmap);
    LoadGlyph(bitmap, "ESGARDOWN");
    m_forward->SetGlyph(bitmap);
    LoadGlyph(bitmap, "ESGARUPD");
    m_backward->SetGlyphDisabled(bitmap);
    LoadGlyph(bitmap, "ESGARUP");
    m_backward->SetGlyph(bitmap);
    LoadGlyph(bitmap, "ESGCLOSE");
    m_exit->SetGlyph(bitmap);
    LoadGlyph(bitmap, "ESGCLOSEH");
    m_exit->SetGlyphHot(bitmap);
    LoadGlyph(bitmap, "ESGCLOSED");
    m_exit->SetGlyphDown(bitmap);
    LoadGlyph(bitmap, "ESGHID");
    m_hilite->SetGlyphDisabled(bitmap);
    LoadGlyph(bitmap, "ESGHI");
    m_hilite->SetGlyph(bitmap);
    m_hilite->SetStyle(tasCheck);
    // The three buttons that need search text start disabled, to match the empty text box;
    // EditChanged turns them on.
    for (TExtGridButton *b : {m_forward, m_backward, m_hilite})
        b->SetEnabled(false);

    m_edit->OnChange = [this](platform::TObject *) { EditChanged(); };
    // Return in the text box searches forward and Ctrl+Return searches backward, the same as
    // clicking the arrow buttons.
    m_edit->OnReturn = [this](platform::TObject *) { Fire(OnForwardClick); };
    m_edit->OnCtrlReturn = [this](platform::TObject *) { Fire(OnBackwardClick); };
    m_forward->OnClick = [this](platform::TObject *) { Fire(OnForwardClick); };
    m_backward->OnClick = [this](platform::TObject *) { Fire(OnBackwardClick); };
    m_exit->OnClick = [this](platform::TObject *) { Fire(OnExitClick); };
    m_hilite->OnClick = [this](platform::TObject *) { Fire(OnHighlightClick); };

    // The bar starts as wide as the grid, 0 pixels high and hidden. The grid's resize events,
    // caught through the filter installed next, keep it docked afterwards.
    setGeometry(0, 0, grid->width(), 0);
    hide();
    grid->installEventFilter(this);
    Relayout();
}

void TSearchPanel::EditChanged()
{
    // Any non-empty text enables the three buttons, and clearing the text disables them again,
    // before OnEditChange fires.
    const bool any = !m_edit->Text().isEmpty();
    m_forward->SetEnabled(any);
    m_backward->SetEnabled(any);
    m_hilite->SetEnabled(any);
    Fire(OnEditChange);
}

void TSearchPanel::SetColorTo(platform::TColor value)
{
    // Both colour setters repaint, since Paint reads the colours each time.
    m_colorTo = value;
    update();
}

void TSearchPanel::SetColor(platform::TColor value)
{
    TCustomControl::SetColor(value);
    update();
}

// Caption setters go straight to the controls, which hold the values; the getters read them back
// from there.
void TSearchPanel::SetFindNextCaption(const QString &value) { m_forward->SetCaption(value); }

void TSearchPanel::SetFindPrevCaption(const QString &value) { m_backward->SetCaption(value); }

void TSearchPanel::SetHighLightCaption(const QString &value) { m_hilite->SetCaption(value); }

void TSearchPanel::SetMatchCaseCaption(const QString &value) { m_matchCase->SetCaption(value); }

// The hint becomes the button's tooltip.
void TSearchPanel::SetHint(TExtGridButton *button, const QString &hint) { button->setToolTip(hint); }

void TSearchPanel::SetRightToLeft(bool value)
{
    m_rightToLeft = value;
    for (TExtGridButton *b : {m_forward, m_backward, m_hilite, m_exit})
        b->SetRightToLeft(value);
    // Match-case alignment and the edit's direction follow the reading direction, and Relayout
    // then mirrors the positions.
    m_matchCase->SetAlignment(value ? platform::taRightJustify : platform::taLeftJustify);
    m_edit->setLayoutDirection(value ? Qt::RightToLeft : Qt::LeftToRight);
    Relayout();
}

void TSearchPanel::Relayout()
{
    // Highlight visibility is checked relative to the bar, so hiding that button moves match case
    // left even while the bar itself is hidden. The edit's height comes from its size hint.
    const TSearchPanelLayout l =
        LayoutSearchPanel(width(), m_hilite->isVisibleTo(this), m_rightToLeft, m_edit->sizeHint().height());
    auto place = [](QWidget *w, const TRect &r) { w->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); };
    place(m_edit, l.Edit);
    place(m_forward, l.Forward);
    place(m_backward, l.Backward);
    place(m_exit, l.Close);
    place(m_hilite, l.Highlight);
    place(m_matchCase, l.MatchCase);
}

bool TSearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only while the bar is shown in the grid; a hidden bar keeps its old place.
    if (watched == m_grid && event->type() == QEvent::Resize && isVisibleTo(m_grid)) {
        const QRect area = m_grid->contentsRect();
        // Docks the bar at the bottom of the grid's contents rect at its current height: an area
        // bottom of 399 and a height of 30 give top 370.
        setGeometry(area.left(), area.bottom() + 1 - height(), area.width(), height());
        Relayout();
    }
    // The event always passes on, so the grid still gets its own resize.
    return TCustomControl::eventFilter(watched, event);
}

void TSearchPanel::Paint()
{
    platform::TCanvas &canvas = Canvas();
    const TRect client(0, 0, width(), height());
    // clDefault falls back to the button face colour.
    const platform::TColor color = Color() == platform::clDefault ? platform::clBtnFace : Color();
    canvas.Brush.Color = color;
    canvas.Brush.Style = platform::bsSolid;
    canvas.Pen.Color = color;
    if (m_colorTo == platform::clNone)
        canvas.FillRect(client);
    else
        DrawDropDownGradient(canvas, color, m_colorTo, 32, client, false);
    // The top line is drawn in the grid's line colour across the full width, over the fill or
    // gradient.
    canvas.Pen.Color = m_grid->GridLineColor();
    canvas.MoveTo(0, 0);
    canvas.LineTo(width(), 0);
}

} // namespace grid
