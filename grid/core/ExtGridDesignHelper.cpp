// The quick configuration box a grid shows in its bottom-right corner
// while it is being designed: editing allowed, column numbers, the look,
// and a close button.

#include "grid/core/ExtStringGrid.h"

#include "grid/core/GridResources.h"
#include "grid/core/paint/CheckPaint.h"

#include "grid/markup/draw/ThemedParts.h"

#include "platform/controls/Menus.h"

#include <QAction>
#include <QCursor>

namespace grid {

using platform::TCanvas;
using platform::TRect;

namespace {

// The box's font and its line height.
platform::TFont HelperFont() { return platform::TFont(QStringLiteral("Tahoma"), 8); }

} // namespace

// Menu captions with their command numbers. A command is the look's enumeration value plus one
// (see DesignHelperClick), which is why the list order differs from the numeric order.
const std::vector<std::pair<QString, int>> &TExtStringGrid::DesignLookMenu()
{
    static const std::vector<std::pair<QString, int>> menu = {
        {QStringLiteral("Standard"), 1},    {QStringLiteral("Soft"), 2},          {QStringLiteral("Classic"), 3},
        {QStringLiteral("QLX"), 4},         {QStringLiteral("ListView"), 6},      {QStringLiteral("Office 2007"), 9},
        {QStringLiteral("Windows XP"), 5},  {QStringLiteral("Windows Vista"), 7}, {QStringLiteral("Windows 7"), 8},
    };
    return menu;
}

TRect TExtStringGrid::DesignHelperRect()
{
    TCanvas &canvas = Canvas();
    const platform::TFont saved = canvas.Font;
    canvas.Font = HelperFont();
    // The line height is measured in the box's font, then the canvas font is restored so that
    // other painting is not affected.
    const int h = canvas.TextHeight(QStringLiteral("gh"));
    canvas.Font = saved;
    // Four text lines plus margins: with h 13 the box is 70 pixels high and 150 wide, anchored at
    // the bottom-right corner of the client area.
    const int box = 4 * h + 18;
    const int right = Layout().ClientWidth;
    const int bottom = Layout().ClientHeight;
    return TRect(right - 150, bottom - box, right, bottom);
}

void TExtStringGrid::PaintDesignHelper()
{
    // The box is painted only at design time while the helper is switched on; pen, brush and font
    // are restored at the end.
    if (!Designing() || !FShowDesignHelper)
        return;
    TCanvas &canvas = Canvas();
    const platform::TPen savedPen = canvas.Pen;
    const platform::TBrush savedBrush = canvas.Brush;
    const platform::TFont savedFont = canvas.Font;
    canvas.Font = HelperFont();
    const int h = canvas.TextHeight(QStringLiteral("gh"));
    const TRect box = DesignHelperRect();
    canvas.Brush = platform::TBrush{platform::clInfoBk, platform::bsSolid};
    canvas.Pen = platform::TPen{0x808080, 1, platform::psSolid};
    canvas.Font.SetColor(0x800000);
    canvas.Rectangle(box);
    // A clear brush lets the texts drawn after the box keep its background.
    canvas.Brush.Style = platform::bsClear;
    const auto text = [&](int x, int y, const QString &s, bool underline) {
        // The title is always underlined, and an item is underlined while it is the one under the
        // mouse (FDesignHelperItem).
        canvas.Font.SetStyle(underline ? platform::fsUnderline : platform::TFontStyles(0));
        canvas.TextOut(x, y, s);
    };
    text(box.Left + 4, box.Top + 4, QStringLiteral("Quick config [v") + GetVersionString() + u']', true);
    RegisterGridResources();
    DrawTransparentResBitmap(canvas, platform::clInfoBk, TRect(box.Right - 16, box.Top + 2, box.Right, box.Top + 18),
                             QStringLiteral("ESGCLOSE"));
    TCheckPaintLook look;
    look.Style = csWinXP;
    look.Window = this;
    // The two check boxes show the goEditing option and FShowColNrs.
    PaintCheckBox(canvas, look, TRect(box.Left + 4, box.Top + h + 4, box.Left + 20, box.Top + h + 20),
                  Options().Contains(platform::goEditing), cbUnchecked, false, false, true);
    text(box.Left + 22, box.Top + h + 6, QStringLiteral("Allow edit"), FDesignHelperItem == 1);
    PaintCheckBox(canvas, look, TRect(box.Left + 4, box.Top + 2 * h + 6, box.Left + 20, box.Top + 2 * h + 22),
                  FShowColNrs, cbUnchecked, false, false, true);
    text(box.Left + 22, box.Top + 2 * h + 8, QStringLiteral("Column numbers"), FDesignHelperItem == 2);
    QString name;
    LookToDisplayName(FLook, name);
    text(box.Left + 4, box.Top + 3 * h + 10, QStringLiteral("Set look: ") + name, FDesignHelperItem == 3);
    canvas.Pen = savedPen;
    canvas.Brush = savedBrush;
    canvas.Font = savedFont;
}

int TExtStringGrid::DesignHelperHitTest(int x, int y)
{
    TCanvas &canvas = Canvas();
    const platform::TFont saved = canvas.Font;
    canvas.Font = HelperFont();
    const int h = canvas.TextHeight(QStringLiteral("gh"));
    // Each line is taken as h+2 high, so the hit regions line up with the painted lines.
    const int row = h + 2;
    const int B = 4 * h + 18;
    const int R = Layout().ClientWidth;
    const int D = Layout().ClientHeight;
    QString name;
    LookToDisplayName(FLook, name);
    const int allowEdit = canvas.TextWidth(QStringLiteral("Allow edit"));
    const int columnNumbers = canvas.TextWidth(QStringLiteral("Column numbers"));
    const int lookLine = canvas.TextWidth(QStringLiteral("Set look: ") + name);
    canvas.Font = saved;
    // Item numbers: 1 is Allow edit, 2 is column numbers, 3 is the look line, 4 is the close
    // button and -1 is none; where areas overlap, a later test wins.
    int item = -1;
    // The close button is the rightmost 16 pixels of the box's top 16 pixels.
    if (x > R - 16 && D - B < y && y < D - B + 16)
        item = 4;
    if (R - 150 < x && x < R - 132 + allowEdit && D + row - B + 4 < y && y < D + 2 * row - B + 4)
        item = 1;
    if (R - 150 < x && x < R - 132 + columnNumbers && D + 2 * row - B + 4 < y && y < D + 3 * row - B + 4)
        item = 2;
    if (R - 150 < x && x < R - 150 + lookLine && D + 3 * row - B + 4 < y && y < D + 4 * row - B + 4)
        item = 3;
    return item;
}

bool TExtStringGrid::DesignHitTest(int x, int y)
{
    if (!Designing() || !FShowDesignHelper)
        return false;
    const int item = DesignHelperHitTest(x, y);
    // The corner is repainted only when the hovered item changes, so moving within one item causes
    // no repaint.
    if (item != FDesignHelperItem) {
        const int R = Layout().ClientWidth;
        const int D = Layout().ClientHeight;
        viewport()->update(R - 150, D - 70, 150, 70);
    }
    FDesignHelperItem = item;
    return item >= 1 && item <= 4;
}

void TExtStringGrid::DesignHelperClick(int x, int y)
{
    const int item = DesignHelperHitTest(x, y);
    switch (item) {
    case 1: {
        platform::TGridOptions options = Options();
        if (options.Contains(platform::goEditing))
            options.Exclude(platform::goEditing);
        else
            options.Include(platform::goEditing);
        SetOptions(options);
        break;
    }
    case 2:
        FShowColNrs = !FShowColNrs;
        Invalidate();
        break;
    case 3: {
        const QPoint global = viewport()->mapToGlobal(QPoint(x, y));
        // Menu numbers are the look value plus one; 0 stands for glCustom, which has no menu
        // entry, so no entry is shown as checked.
        const int checked = FLook == glCustom ? 0 : int(FLook) + 1;
        int command = 0;
        // If a handler is set, it replaces the built-in popup menu and returns the chosen command.
        if (OnDesignLookChoice) {
            command = OnDesignLookChoice(platform::TPoint(global.x(), global.y()), checked);
        } else {
            platform::TPopupMenu menu(this);
            for (const auto &[caption, number] : DesignLookMenu()) {
                QAction *action = menu.addAction(caption);
                action->setCheckable(true);
                action->setChecked(number == checked);
                action->setData(number);
            }
            // A dismissed menu leaves command at 0, so the look stays unchanged.
            if (QAction *chosen = menu.exec(global))
                command = chosen->data().toInt();
        }
        // Commands 1 to glCustom map to the look value command-1; anything else is ignored.
        if (command >= 1 && command <= int(glCustom))
            SetLook(TGridLook(command - 1));
        break;
    }
    case 4:
        SetShowDesignHelper(false);
        break;
    // A click outside every item does nothing and also skips the form nudge below.
    default: return;
    }
    // The form is nudged so that the designer marks it as changed.
    QWidget *form = window();
    // Only the three settings nudge the form; closing the helper does not.
    if (item >= 1 && item <= 3 && form && form != this) {
        form->resize(form->width() - 1, form->height());
        form->resize(form->width() + 1, form->height());
    }
}

} // namespace grid
