/*
 * Computes, without any widget, what the colour picker's panels draw and hit-test: cube cell
 * centres and colours, hexagon corners and circle hits, spectrum pixels and layout, the eyedropper
 * bitmap, the default palette, box rectangles, border pen paths and colour texts. CubeCell walks
 * the rows with CubeRowLength and RowStartX to turn a cell number into a centre. SpectrumColorAt
 * is the one source of spectrum pixels, and MakeSpectrumImage only loops over it, so a colour
 * picked from the image matches the colour computed for the same point. The only shared state is
 * two function-level statics, Qt's colour name list and the default palette, each built on first
 * use.
 */
#include "grid/dropdown/ColorPickerTables.h"

#include <QColor>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace grid {

using platform::clNone;
using platform::TColorFromRGB;

namespace {

// The cube's colours row by row, left to right (127 values, none twice).
constexpr std::array<TColor, kCubeCellCount> kCubeColors{
    // row 1
    0x663300, 0x996633, 0xCC6633, 0x993300, 0x990000, 0xCC0000, 0x660000,
    // row 2
    0x666600, 0x996600, 0xCC9900, 0xCC6600, 0xCC3300, 0xFF0000, 0xFF3333, 0x993333,
    // row 3
    0x808000, 0x999900, 0xCCCC33, 0xFFCC00, 0xFF9900, 0xFF6600, 0xFF6633, 0xCC3333, 0x996666,
    // row 4
    0x669933, 0x99CC00, 0xCCFF00, 0xFFFF00, 0xFFCC33, 0xFF9933, 0xFF9966, 0xFF6666, 0xFF0066, 0xCC0066,
    // row 5
    0x339933, 0x66CC00, 0x99FF00, 0xCCFF66, 0xFFFF66, 0xFFCC66, 0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399, 0xFF0099,
    // row 6
    0x006600, 0x00CC00, 0x00FF00, 0x99FF66, 0xCCFF99, 0xFFFFCC, 0xFFECCC, 0xFFCCCC, 0xFF99CC, 0xFF66CC, 0xFF00CC,
    0xCC0099,
    // row 7
    0x003300, 0x008000, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC, 0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF, 0xFF00FF,
    0xCC00CC, 0x660066,
    // row 8
    0x006633, 0x009900, 0x33FF66, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC33FF, 0x9900CC,
    0x800080,
    // row 9
    0x003333, 0x009966, 0x33FF99, 0x66FFCC, 0x99FFFF, 0x99CCFF, 0x9999FF, 0x9966FF, 0x9933FF, 0x9933CC, 0x990099,
    // row 10
    0x336666, 0x00CC99, 0x33FFCC, 0x66FFFF, 0x66CCFF, 0x6699FF, 0x807CFF, 0x6600FF, 0x9300D6, 0x663399,
    // row 11
    0x008080, 0x00CCCC, 0x00FFFF, 0x00CCFF, 0x3399FF, 0x0066FF, 0x5050FF, 0x6600CC, 0x330066,
    // row 12
    0x336699, 0x0099CC, 0x0099FF, 0x0066CC, 0x0033FF, 0x0000FF, 0x0000CC, 0x330099,
    // row 13
    0x003366, 0x006699, 0x0033CC, 0x003399, 0x000099, 0x000080, 0x2100A5,
};

// Row centres are 10 apart vertically, so row 1 sits at y 20 and row 13 at y 140.
constexpr int kFirstRowY = 20;
constexpr int kRowStep = 10;
constexpr int kWidestRow = 7;

// The first centre of a row: rows grow to the left down to the widest row,
// then shrink from the left again.
int RowStartX(int row)
{
    // Each row is shifted by 6, half the 12-pixel step along a row, which gives the honeycomb
    // offset. Row 1 starts at 55 and row 7 at 19; from row 8 on the start moves right again (row 8
    // at 25, row 13 at 55). Row 1 spans 55..127 and row 7 spans 19..163, both centred on 91.
    return row <= kWidestRow ? 55 - 6 * (row - 1) : 19 + 6 * (row - kWidestRow);
}

int Red(TColor c) { return int(quint32(c) & 0xFF); }
int Green(TColor c) { return int((quint32(c) >> 8) & 0xFF); }
int Blue(TColor c) { return int((quint32(c) >> 16) & 0xFF); }

// Pads to two upper-case digits, so 10 gives "0A".
QString TwoHex(int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

// Writes red first, although TColor stores red in its low byte, so 0x0000FF gives "#FF0000".
QString HtmlText(TColor rgb) { return QLatin1Char('#') + TwoHex(Red(rgb)) + TwoHex(Green(rgb)) + TwoHex(Blue(rgb)); }

// The first CSS name Qt lists for an RGB value; none when no name has it.
QString WebName(TColor rgb)
{
    // Qt's name list is read once, on the first call.
    static const QStringList names = QColor::colorNames();
    for (const QString &name : names) {
        const QColor c = QColor::fromString(name);
        // Names with alpha below 255 are skipped, so "transparent" (black at alpha 0) can never be
        // taken as the name of opaque black.
        if (c.alpha() == 255 && TColorFromRGB(c.red(), c.green(), c.blue()) == rgb)
            return name;
    }
    return {};
}

// The pure hue of a column at full saturation and value.
void HueAt(int x, int &r, int &g, int &b)
{
    // Column 0 maps to 0 degrees and column 127 to 360. For column 32: hue 90.7, h 1.512, sector
    // 1, f 0.512, up 131, down 124, giving r 124, g 255, b 0.
    const double hue = 360.0 * x / (kSpectrumSize - 1);
    // fmod turns 360 into 0, so the last column lands in sector 0 as red. Without it h would be 6
    // and fall into the default case with f 0, which gives magenta.
    const double h = std::fmod(hue, 360.0) / 60.0;
    const int sector = int(h);
    const double f = h - sector;
    const int up = int(std::lround(255 * f));
    const int down = 255 - up;
    switch (sector) {
    case 0: r = 255, g = up, b = 0; break;
    case 1: r = down, g = 255, b = 0; break;
    case 2: r = 0, g = 255, b = up; break;
    case 3: r = 0, g = down, b = 255; break;
    case 4: r = up, g = 0, b = 255; break;
    default: r = 255, g = 0, b = down; break;
    }
}

} // namespace

// ---------------------------------------------------------------- the cube

int CubeRowLength(int row)
{
    if (row < 1 || row > kCubeRowCount)
        return 0;
    // Rows 1..7 hold 7..13 cells and rows 8..13 hold 12..7, for 70 + 57 = 127 cells in all.
    return row <= kWidestRow ? 6 + row : 20 - row;
}

TCubeCell CubeCell(int index)
{
    if (index < 1 || index > kCubeCellCount)
        return {};
    // first is the number of the current row's first cell. For index 16, row 1 holds cells 1..7
    // and row 2 holds 8..15, so cell 16 is column 0 of row 3. Its centre is (43, 40) and its
    // colour is kCubeColors[15].
    int first = 1;
    for (int row = 1; row <= kCubeRowCount; ++row) {
        const int length = CubeRowLength(row);
        if (index < first + length) {
            const int column = index - first;
            TCubeCell cell;
            cell.Center = TPoint(RowStartX(row) + 2 * kCubeSize.X * column, kFirstRowY + kRowStep * (row - 1));
            cell.Color = kCubeColors[std::size_t(index - 1)];
            return cell;
        }
        first += length;
    }
    return {};
}

std::array<TPoint, 6> HexagonPoints(const TPoint &c, int w, int v)
{
    return {TPoint(c.X - w, c.Y - v), TPoint(c.X, c.Y - 2 * v), TPoint(c.X + w, c.Y - v),
            TPoint(c.X + w, c.Y + v), TPoint(c.X, c.Y + 2 * v), TPoint(c.X - w, c.Y + v)};
}

bool PtInCubeCell(const TCubeCell &cell, const TPoint &p)
{
    const int dx = cell.Center.X - p.X;
    const int dy = cell.Center.Y - p.Y;
    // Compares squared distances, so no square root is needed. With radius 6, an offset of (6, 0)
    // is inside, but (5, 4) gives 41, which is more than 36, so it is outside. Centres in
    // neighbouring rows are about 11.7 apart, so their circles overlap slightly and the caller's
    // loop order decides.
    return dx * dx + dy * dy <= kCubeSize.X * kCubeSize.X;
}

int CubeCellAtPos(const std::array<TCubeCell, kCubeCellCount + 1> &cells, int x, int y)
{
    // The loop starts at 1 because cells[0] is not a cell.
    for (int i = 1; i <= kCubeCellCount; ++i)
        if (PtInCubeCell(cells[std::size_t(i)], TPoint(x, y)))
            return i;
    return -1;
}

int CubeCellOfColor(const std::array<TCubeCell, kCubeCellCount + 1> &cells, TColor color)
{
    for (int i = 1; i <= kCubeCellCount; ++i)
        if (cells[std::size_t(i)].Color == color)
            return i;
    return -1;
}

QString CubeCellHint(TColor color)
{
    return QStringLiteral("Red: %1,  Green: %2,  Blue: %3").arg(Red(color)).arg(Green(color)).arg(Blue(color));
}

// ---------------------------------------------------------------- the spectrum

TSpectrumLayout ArrangeSpectrum(int panelWidth, int imageWidth, int imageHeight)
{
    TSpectrumLayout l;
    // With the default sizes, left is (150 - 128) / 2 = 11, so the image spans (11, 10)..(139,
    // 138).
    const int left = (panelWidth - imageWidth) / 2;
    const int top = 10;
    l.Image = TRect(left, top, left + imageWidth, top + imageHeight);
    const int bottom = l.Image.Bottom;
    // The selected swatch starts one pixel left of the image. With the defaults it is (10,
    // 146)..(73, 166), and the hot swatch runs from 77 to 140, one pixel past the image's right
    // edge.
    l.SelectedRect = TRect(left - 1, bottom + 8, left + imageWidth / 2 - 2, bottom + 28);
    l.HotRect = TRect(l.SelectedRect.Right + 4, l.SelectedRect.Top, left + imageWidth + 1, l.SelectedRect.Bottom);
    return l;
}

TColor SpectrumColorAt(int x, int y)
{
    // Coordinates outside 0..127 take the nearest edge pixel.
    x = std::clamp(x, 0, kSpectrumSize - 1);
    y = std::clamp(y, 0, kSpectrumSize - 1);
    int r = 0, g = 0, b = 0;
    HueAt(x, r, g, b);
    // White above the pure band (rows 63 to 65), black below it.
    constexpr int bandTop = 63;
    constexpr int bandBottom = 65;
    if (y < bandTop) {
        // t runs from 0 on the top row, which is pure white, toward 1 at the band. At row 31 a 0
        // channel becomes 130.
        const double t = double(y) / bandTop;
        const auto lift = [t](int c) { return int(std::lround(255 + (c - 255) * t)); };
        r = lift(r), g = lift(g), b = lift(b);
    } else if (y > bandBottom) {
        // t runs from 1/62 at row 66 to 1 at row 127, where every channel reaches 0.
        const double t = double(y - bandBottom) / (kSpectrumSize - 1 - bandBottom);
        const auto darken = [t](int c) { return int(std::lround(c * (1 - t))); };
        r = darken(r), g = darken(g), b = darken(b);
    }
    return TColorFromRGB(r, g, b);
}

QImage MakeSpectrumImage()
{
    // Format_RGB32 keeps every pixel opaque.
    QImage image(kSpectrumSize, kSpectrumSize, QImage::Format_RGB32);
    for (int y = 0; y < kSpectrumSize; ++y)
        for (int x = 0; x < kSpectrumSize; ++x) {
            const TColor c = SpectrumColorAt(x, y);
            // TColor's low byte is red, so the bytes are passed to qRgb as red, green, blue.
            image.setPixel(x, y, qRgb(Red(c), Green(c), Blue(c)));
        }
    return image;
}

QImage MakeEyedropperImage()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Antialiasing is off, so the pointer contains only pure black, white and fully transparent
    // pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The tube, from the tip up to the collar: a black outline around a
    // white inside.
    p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(3, 28, 18, 13);
    // The narrower white line drawn over the 5-wide black one leaves a black rim around a white
    // inside.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(4, 27, 18, 13);
    // The collar across the tube and the bulb above it, both solid.
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(15, 12, 20, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPoint(23, 8), 6, 6);
    // The painter is ended before the image's pixels are written directly below.
    p.end();
    // The tip: the hot spot itself and the pixel leading to it.
    image.setPixel(1, 30, qRgb(0, 0, 0));
    image.setPixel(2, 29, qRgb(0, 0, 0));
    return image;
}

// ---------------------------------------------------------------- the discrete selector

const std::array<TPaletteEntry, kDefaultPaletteCount> &DefaultPalette()
{
    // The lambda runs once, on the first call; later calls return the same array.
    static const std::array<TPaletteEntry, kDefaultPaletteCount> palette = [] {
        constexpr TColor rows[6][10] = {
            {0xFFFFFF, 0x000000, 0xE1ECEE, 0x7D491F, 0xBD814F, 0x4D50C0, 0x59BB9B, 0xA26480, 0xC6AC4B, 0x4696F7},
            {0xF2F2F2, 0x7F7F7F, 0xC3D9DD, 0xDACEC2, 0xF1E5DB, 0xDBDCF2, 0xDDF1EB, 0xECE0E5, 0xF3EEDB, 0xDAEAFD},
            {0xD8D8D8, 0x595959, 0x97BDC4, 0xE2B38D, 0xE4CCB8, 0xB7B9E5, 0xBCE3D7, 0xD9C1CC, 0xE8DDB7, 0xB5D5FB},
            {0xBFBFBF, 0x3F3F3F, 0x538993, 0xD48D54, 0xD7B395, 0x9496D9, 0x9BD6C3, 0xC7A2B2, 0xDCCD92, 0x8FC0FA},
            {0xA5A5A5, 0x262626, 0x294449, 0x5D3617, 0x926036, 0x343795, 0x3C9276, 0x7A495F, 0x9B8531, 0x096CE3},
            {0x7F7F7F, 0x0C0C0C, 0x101B1D, 0x3E240F, 0x614024, 0x232463, 0x28614F, 0x51313F, 0x675820, 0x064897},
        };
        constexpr TItemPos positions[6] = {ipStandAlone, ipTop, ipMiddle, ipMiddle, ipMiddle, ipBottom};
        std::array<TPaletteEntry, kDefaultPaletteCount> p{};
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 10; ++column)
                p[std::size_t(row * 10 + column)] = TPaletteEntry{rows[row][column], positions[row]};
        return p;
    }();
    return palette;
}

TColorBoxLayout LayoutColorBoxes(const std::vector<TItemPos> &positions, const TColorBoxGeometry &g)
{
    TColorBoxLayout l;
    // With no boxes the layout keeps its default 100 x 50 size and has no rectangles.
    if (positions.empty())
        return l;
    const int left = g.OffsetX;
    const int top = g.OffsetY;
    int x = left, y = top, column = 0, widest = 0;
    bool gap = false;
    const std::size_t count = positions.size();
    l.Rects.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        l.Rects.emplace_back(x, y, x + g.BoxWidth, y + g.BoxHeight);
        ++column;
        // The loop stops after the last box, so x and y still hold that box's position for the
        // size computed below.
        if (i + 1 == count)
            break;
        // Any standalone box in the current row marks the row; the extra gap is added only when
        // the row wraps.
        if (positions[i] == ipStandAlone)
            gap = true;
        if (column < g.Columns) {
            x += g.BoxWidth + g.ColumnGap;
        } else {
            // Default palette, default geometry: row 0 is at y 4, and its standalone boxes push
            // row 1 to 4 + 4 + 12 = 20. Rows 2 to 5 follow at 32, 44, 56 and 68 with no gap, so
            // the strips touch. Height is 68 + 12 + 4 = 84, and width is 148 + 12 + 4 + 1 = 165.
            if (gap)
                y += g.ColumnGap;
            gap = false;
            y += g.BoxHeight;
            // The row's last x is recorded before x returns to the left margin.
            widest = std::max(widest, x);
            x = left;
            column = 0;
        }
    }
    l.Height = y + g.BoxHeight + top;
    l.Width = std::max(x, widest) + g.BoxWidth + left + 1;
    return l;
}

std::vector<TPenStep> BoxBorderSteps(const TRect &r, TItemPos pos)
{
    const TPoint lt(r.Left, r.Top), rt(r.Right, r.Top), lb(r.Left, r.Bottom), rb(r.Right, r.Bottom);
    switch (pos) {
    // A closed outline, starting and ending at the lower left corner.
    case ipStandAlone: return {{false, lb}, {true, lt}, {true, rt}, {true, rb}, {true, lb}};
    case ipTop: return {{false, lb}, {true, lt}, {true, rt}, {true, rb}};
    // Only the left and right sides are drawn, so boxes stacked above and below join into one
    // strip.
    case ipMiddle: return {{false, lt}, {true, lb}, {false, rt}, {true, rb}};
    // A line leaves out its end point, so the bottom line stops short of the lower right corner.
    // The last line runs to Bottom + 1 so that this corner pixel is drawn.
    case ipBottom: return {{false, lt}, {true, lb}, {true, rb}, {false, rt}, {true, TPoint(r.Right, r.Bottom + 1)}};
    }
    return {};
}

// ---------------------------------------------------------------- colour texts

QString ColorValueText(TColor color, TColorValueText form)
{
    // clNone gives empty text in every form.
    if (color == clNone)
        return {};
    const TColor rgb = platform::ColorToRGB(color);
    switch (form) {
    case cvtNone: return {};
    // Uses the raw value, not the resolved RGB, so blue comes first: 0x0000FF gives "0000FF",
    // which is red. A value above 0xFFFFFF gives more than six digits.
    case cvtHex: return QStringLiteral("%1").arg(quint32(color), 6, 16, QLatin1Char('0')).toUpper();
    case cvtWebName: {
        const QString name = WebName(rgb);
        // When Qt has no name for the colour, the "#RRGGBB" form is used instead.
        return name.isEmpty() ? HtmlText(rgb) : name;
    }
    case cvtRGB:
        return QStringLiteral("Red:%1,Green:%2,Blue:%3").arg(Red(rgb)).arg(Green(rgb)).arg(Blue(rgb));
    case cvtHTML: return HtmlText(rgb);
    }
    return {};
}

} // namespace grid
