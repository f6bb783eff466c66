/*
 * Converts colours between TColor and Qt, and builds a QFont from a TFont's name, size and style
 * flags.
 */
#include "platform/graphics/Graphics.h"

#include <array>

namespace platform {

QColor ColorToQColor(TColor color)
{
    if (color == clNone || color == clDefault)
        return QColor();
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color));
    // Red comes from the low byte, green from the next and blue from the third.
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

TColor QColorToColor(const QColor &color)
{
    return TColorFromRGB(color.red(), color.green(), color.blue());
}

QFont TFont::ToQFont() const
{
    QFont font(m_name);
    // A size of zero or less falls back to 8 points.
    font.setPointSize(m_size > 0 ? m_size : 8);
    font.setBold((m_style & fsBold) != 0);
    font.setItalic((m_style & fsItalic) != 0);
    font.setUnderline((m_style & fsUnderline) != 0);
    font.setStrikeOut((m_style & fsStrikeOut) != 0);
    return font;
}

} // namespace platform
