// What a cell of the string grid holds and how much room it takes: its
// graphic's layout and size on screen and on paper, its alignment, the
// extent of its text, the decorations of its displayed text.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/FilePicture.h"

#include "grid/markup/NumberText.h"
#include "grid/markup/TextUtils.h"
#include "grid/markup/draw/MarkupRenderer.h"

#include "platform/graphics/Graphic.h"
#include "platform/graphics/ImageList.h"

#include <algorithm>
#include <cmath>

namespace grid {

using platform::TPoint;
using platform::TRect;

namespace {

TPoint ObjectSize(const platform::TObject *object)
{
    if (const auto *graphic = dynamic_cast<const platform::TGraphic *>(object))
        return TPoint(graphic->Width(), graphic->Height());
    if (const auto *picture = dynamic_cast<const TFilePicture *>(object))
        return TPoint(picture->Width(), picture->Height());
    return TPoint(0, 0);
}

// A picture's size inside a box: its own size, made smaller to fit (its
// proportions kept) when it is larger.
TPoint FitPicture(TPoint size, int width, int height)
{
    if (size.X <= 0 || size.Y <= 0)
        return TPoint(0, 0);
    if (size.X <= width && size.Y <= height)
        return size;
    const double scale = std::min(double(std::max(0, width)) / size.X, double(std::max(0, height)) / size.Y);
    return TPoint(int(std::lround(size.X * scale)), int(std::lround(size.Y * scale)));
}

} // namespace

// ---- the graphic

TExtStringGrid::TCellGraphicInfo TExtStringGrid::GetCellGraphicInfo(int col, int row)
{
    TCellGraphicInfo info;
    TCellGraphic *g = GetCellGraphic(col, row);
    info.Graphic = g;
    if (!g)
        return info;
    info.HAlign = g->CellHAlign();
    info.VAlign = g->CellVAlign();
    const auto *list = dynamic_cast<const platform::TCustomImageList *>(GetCellImageList(col, row));
    TPoint size(0, 0);
    switch (g->CellType()) {
    case ctBitmap: size = ObjectSize(g->CellBitmap()); break;
    case ctIcon: size = ObjectSize(g->CellIcon()); break;
    case ctImageList:
    case ctDataImage:
        if (list)
            size = TPoint(list->Width(), list->Height());
        info.ShowText = g->CellType() != ctDataImage;
        break;
    case ctCheckBox:
    case ctTriStateCheckBox: size = TPoint(m_controlLook.CheckSize(), m_controlLook.CheckSize()); break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
        size = TPoint(m_controlLook.CheckSize(), m_controlLook.CheckSize());
        info.ShowText = false;
        break;
    case ctRotated:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
    case ctXPProgress: info.ShowText = false; break;
    case ctImages:
        if (const auto *images = dynamic_cast<const TIntList *>(g->CellBitmap()); images && list) {
            const int n = images->Count();
            size = g->CellBoolean() ? TPoint(n * list->Width(), list->Height()) : TPoint(list->Width(), n * list->Height());
        }
        break;
    case ctPicture:
    case ctFilePicture: {
        const TRect cell = TBaseGrid::CellRect(DisplColIndex(col), row);
        size = FitPicture(ObjectSize(g->CellBitmap()), cell.Width(), cell.Height());
        break;
    }
    case ctButton:
    case ctBitButton: size = TPoint(g->CellIndex() & 0xFFFF, (g->CellIndex() >> 16) & 0xFFFF); break;
    case ctProgressPie: size = TPoint(20, 20); break;
    case ctRadioButton: size = TPoint(m_controlLook.RadioSize() + 4, m_controlLook.RadioSize() + 4); break;
    case ctShape: {
        const int side = RowHeights(row) - 2 * FXYOffset.Y;
        size = TPoint(side, side);
        break;
    }
    case ctRating:
        size = TPoint(g->CellAngle() * 18, 16);
        info.ShowText = false;
        break;
    default: break;
    }
    info.Width = size.X;
    info.Height = size.Y;
    return info;
}

void TExtStringGrid::CalcCellGraphicSize(int col, int row, TPoint &size, int extraHeight)
{
    size = TPoint(0, 0);
    const TCellGraphic *g = GetCellGraphic(col, row);
    if (!g)
        return;
    const bool hasText = !Cells(col, row).isEmpty();
    const bool besideText = g->CellHAlign() == haBeforeText || g->CellHAlign() == haAfterText || !hasText;
    const bool aboveText = g->CellVAlign() == vaUnderText || g->CellVAlign() == vaAboveText || !hasText;
    const auto byTextRule = [&](TPoint full) { return TPoint(besideText ? full.X : 0, aboveText ? full.Y : 0); };
    const auto *list = dynamic_cast<const platform::TCustomImageList *>(GetCellImageList(col, row));
    const int padX = FXYOffsetTopLeftOnly ? FXYOffset.X : 2 * FXYOffset.X;
    const int padY = FXYOffsetTopLeftOnly ? FXYOffset.Y : 2 * FXYOffset.Y;
    const TRect cell = TBaseGrid::CellRect(DisplColIndex(col), row);
    bool widthDecided = false;
    TCanvas &canvas = Canvas();
    switch (g->CellType()) {
    case ctBitmap: size = byTextRule(ObjectSize(g->CellBitmap())); break;
    case ctIcon: size = byTextRule(ObjectSize(g->CellIcon())); break;
    case ctImageList:
    case ctDataImage: size = byTextRule(list ? TPoint(list->Width(), list->Height()) : TPoint(0, 0)); break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox: size = TPoint(m_controlLook.CheckSize(), m_controlLook.CheckSize()); break;
    case ctRadio:
        if (const auto *items = dynamic_cast<const platform::TStringList *>(g->CellBitmap())) {
            const int lineHeight = canvas.TextHeight(QStringLiteral("gh"));
            if (!g->CellBoolean()) {
                int widest = 0;
                for (int i = 0; i < items->Count(); ++i)
                    widest = std::max(widest, canvas.TextWidth(items->Strings(i)));
                size = TPoint(12 + std::max(widest, 12), std::max(16, lineHeight) * items->Count());
            } else {
                int sum = 0;
                for (int i = 0; i < items->Count(); ++i)
                    sum += canvas.TextWidth(items->Strings(i)) + 12;
                size = TPoint(sum, lineHeight);
            }
        }
        break;
    case ctImages:
        if (const auto *images = dynamic_cast<const TIntList *>(g->CellBitmap()); images && list) {
            const int n = images->Count();
            size = g->CellBoolean() ? TPoint(n * list->Width(), list->Height()) : TPoint(list->Width(), n * list->Height());
        }
        break;
    case ctPicture:
    case ctFilePicture: {
        const TPoint natural = ObjectSize(g->CellBitmap());
        const int w = cell.Width() - padX - 1;
        const int h = cell.Height() - padY - extraHeight - 1;
        size = hasText ? FitPicture(natural, w, h) : TPoint(std::min(natural.X, std::max(0, w)), std::min(natural.Y, std::max(0, h)));
        break;
    }
    case ctButton:
    case ctBitButton: size = TPoint(g->CellIndex() & 0xFFFF, (g->CellIndex() >> 16) & 0xFFFF); break;
    case ctProgressPie: size = TPoint(20, 20); break;
    case ctRadioButton: size = TPoint(m_controlLook.RadioSize(), m_controlLook.RadioSize()); break;
    case ctRating:
        size = TPoint(g->CellAngle() * 18, 16);
        widthDecided = true;
        break;
    default: break;
    }
    if (g->CellType() == ctButton || g->CellType() == ctBitButton) {
        if (!hasText) {
            if (g->CellHAlign() == haFull) {
                canvas.Font = Font();
                size.X = canvas.TextWidth(g->CellText()) + 4;
                widthDecided = true;
            }
        } else {
            if (g->CellHAlign() == haCenter)
                size.X = 0;
            if (g->CellHAlign() == haFull)
                size.X = canvas.TextWidth(g->CellText()) + 4;
            if (g->CellVAlign() != vaUnderText && g->CellVAlign() != vaAboveText)
                size.Y = 0;
            else
                size.X = 0;
        }
    }
    if (g->CellVAlign() == vaFull)
        size.Y = cell.Height();
    if (g->CellHAlign() == haFull && !widthDecided)
        size.X = cell.Width();
}

void TExtStringGrid::CalcCellPrintGraphicSize(int col, int row, TPoint &size, double scaleX, double scaleY)
{
    size = TPoint(0, 0);
    const TCellGraphic *g = GetCellGraphic(col, row);
    if (!g)
        return;
    const auto *list = dynamic_cast<const platform::TCustomImageList *>(GetCellImageList(col, row));
    const TRect cell = TBaseGrid::CellRect(DisplColIndex(col), row);
    switch (g->CellType()) {
    case ctBitmap: size = ObjectSize(g->CellBitmap()); break;
    case ctIcon: size = ObjectSize(g->CellIcon()); break;
    case ctDataImage: size = list ? TPoint(list->Width(), list->Height()) : TPoint(0, 0); break;
    case ctImageList: {
        TPoint screen;
        CalcCellGraphicSize(col, row, screen, 0);
        size = TPoint(screen.X, list ? list->Height() : 0);
        break;
    }
    case ctNode: size = TPoint(20, 20); break;
    case ctPicture:
    case ctFilePicture: {
        const TPoint fit = FitPicture(ObjectSize(g->CellBitmap()), int(std::lround(cell.Width() * scaleX)),
                                      int(std::lround(cell.Height() * scaleY)));
        size = fit;
        break;
    }
    case ctProgress:
    case ctXPProgress: size = TPoint(ColWidths(DisplColIndex(col)), RowHeights(row)); break;
    case ctInterface: size = TPoint(cell.Width(), cell.Height()); break;
    case ctShape: {
        const int side = RowHeights(row) - 2 * FXYOffset.Y;
        size = TPoint(side, side);
        break;
    }
    case ctButton:
    case ctBitButton: size = TPoint(g->CellIndex() & 0xFFFF, (g->CellIndex() >> 16) & 0xFFFF); break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox: size = TPoint(m_controlLook.CheckSize(), m_controlLook.CheckSize()); break;
    case ctProgressPie: size = TPoint(20, 20); break;
    case ctRadioButton: size = TPoint(m_controlLook.RadioSize(), m_controlLook.RadioSize()); break;
    default: break;
    }
}

int TExtStringGrid::GetCellImageKey(int col, int row)
{
    const TCellGraphic *g = GetCellGraphic(col, row);
    if (!g)
        return -1;
    switch (g->CellType()) {
    case ctBitmap: return int(reinterpret_cast<quintptr>(g->CellBitmap()));
    case ctIcon: return int(reinterpret_cast<quintptr>(g->CellIcon()));
    case ctImageList: return g->CellIndex();
    default: return -1;
    }
}

// ---- alignment and the displayed text

void TExtStringGrid::CalcCellAlignment(int col, int row, platform::TAlignment &hAlign, TVAlignment &vAlign)
{
    hAlign = FDefaultAlignment;
    vAlign = FVAlignment;
    bool formula = false;
    if (FAutoNumAlign) {
        QString s = Cells(col, row);
        if (s.startsWith(u'=') || (s.startsWith(QStringLiteral("|\\")) && s.size() > 3 && s.at(3) == u'=')) {
            formula = true;
            s = GetCalculatedCell(col, row);
        }
        const quint8 kind = ClassifyNumberText(s.trimmed());
        if (kind == 0 || kind == 1 || kind == 5)
            hAlign = platform::taRightJustify;
    }
    if (!formula && HasCellProperties(col, row))
        if (const TCellProperties *p = Model().CellPropertiesOrNull(col, row))
            hAlign = p->Alignment();
    GetCellAlignment(col, row, hAlign, vAlign);
}

void TExtStringGrid::GetDisplText(int col, int row, QString &value)
{
    TBaseGrid::GetDisplText(col, row, value);
    if (FURLShowInText) {
        static const char *const prefixes[] = {"HTTP://", "WWW.", "MAILTO:", "HTTPS://", "NNTP://", "FILE://", "FTP://"};
        for (const char *prefix : prefixes) {
            QString linked;
            if (MakeUrlLink(value, QString::fromLatin1(prefix), linked)) {
                value = linked;
                break;
            }
        }
    }
    // The group counts come with the outline nodes.
}

bool TExtStringGrid::IsSortIndicatorCell(int col, int row)
{
    if (IsMergedCell(col, row))
        row += std::max(0, CellSpan(col, row).Y);
    const TSortSettings &sort = SortSettings();
    return row == sort.Row() && sort.Show() && TBaseGrid::FixedRows() + 1 < RowCount();
}

// ---- text extent

void TExtStringGrid::GetCellTextSize(int col, int row, TPoint &size, bool withButton, bool wordWrap)
{
    CalcCellTextSize(col, DisplColIndex(col), size, withButton, wordWrap, row);
}

void TExtStringGrid::CalcCellTextSize(int col, int displCol, TPoint &size, bool withButton, bool wordWrap, int row)
{
    QString text = GetFormattedCell(col, row);
    quint8 kind = ClassifyCellText(text, FEnableHTML);
    TCanvas &canvas = Canvas();
    platform::TBrush brush = canvas.Brush;
    GetFontProperties(col, displCol, row, brush, canvas.Font, platform::TGridDrawState());
    if ((col < TBaseGrid::FixedCols() || row < TBaseGrid::FixedRows()) && FActiveCellShow &&
        (m_activeCellFont.Style() & platform::fsBold))
        canvas.Font.SetStyle(canvas.Font.Style() | platform::fsBold);
    canvas.Font.SetSize(canvas.Font.Size() + FZoomFactor);
    if (kind == ctkFormula) {
        text = GetCalculatedCell(col, row);
        kind = ClassifyCellText(text, FEnableHTML);
    }
    TRect rect = TBaseGrid::CellRect(displCol, row);
    rect.Left += FXYOffset.X;
    rect.Top += FXYOffset.Y;
    if (!FXYOffsetTopLeftOnly) {
        rect.Right -= FXYOffset.X;
        rect.Bottom -= FXYOffset.Y;
    }
    if (withButton)
        rect.Right -= 17;
    if (kind == ctkMarkup) {
        TMarkupDrawInput in;
        in.Text = text;
        in.Rect = rect;
        if (!wordWrap)
            in.Rect.Right = 65535;
        in.Rect.Bottom = 65535;
        in.MeasureOnly = true;
        in.WordWrap = wordWrap;
        in.Images = dynamic_cast<platform::TCustomImageList *>(GetCellImageList(col, row));
        in.ImageCache = &m_pictureCache;
        in.Container = FContainer;
        in.WinHandle = this;
        TMarkupDrawOutput out;
        DrawMarkupText(canvas, in, out);
        size = TPoint(out.XSize + 2, out.YSize + 2);
        return;
    }
    if (kind == ctkRichText)
        text = RichTextToPlainText(text);
    int angle = 0;
    const TCellGraphic *g = GetCellGraphic(col, row);
    const bool rotated = g && g->CellType() == ctRotated;
    if (rotated)
        angle = g->CellAngle();
    if (wordWrap) {
        rect = TRect(rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2);
        if (EditorMode() && col == RealCol() && row == Row() && text.endsWith(u'\n'))
            text += u'w';
        unsigned flags = platform::DT_CALCRECT | platform::DT_EDITCONTROL | platform::DT_NOPREFIX |
                         platform::DT_EXPANDTABS | (rotated ? platform::DT_SINGLELINE : platform::DT_WORDBREAK);
        canvas.DrawText(text, rect, flags);
        size = TPoint(rect.Width(), rect.Height());
    } else {
        const bool stripScheme = FURLShow && !FURLFull && kind == ctkPlain;
        int widest = 0;
        int lines = 0;
        QString rest = text;
        do {
            QString line = ExtractFirstLine(rest, FMultilineCells);
            if (stripScheme && IsUrlText(line))
                StripUrlScheme(line);
            widest = std::max(widest, canvas.TextWidth(line));
            ++lines;
        } while (FMultilineCells && !rest.isEmpty());
        size = TPoint(widest, canvas.TextHeight(QStringLiteral("gh")) * lines);
    }
    if (rotated) {
        const double a = angle * M_PI / 180.0;
        const int w = size.X;
        const int h = size.Y;
        const int hs = std::abs(int(std::lround(h * std::sin(a))));
        const int wc = std::abs(int(std::lround(w * std::cos(a))));
        const int hc = std::abs(int(std::lround(h * std::cos(a))));
        const int ws = std::abs(int(std::lround(w * std::sin(a))));
        size = TPoint(std::abs(hs - wc) + 12, std::abs(hc - ws) + 12);
    }
}

} // namespace grid
