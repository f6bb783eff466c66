#pragma once
// A picture as rows of characters, so that a failing test shows the picture:
// each colour of `legend` is its character, white is '.', anything else '?'.
// The caller links the platform's graphics library.

#include "platform/graphics/Bitmap.h"

#include <QString>
#include <QStringList>

#include <map>

namespace testsupport {

inline QStringList Rows(platform::TBitmap &bitmap, const std::map<platform::TColor, char> &legend,
                        platform::TRect area = platform::TRect())
{
    if (area.IsEmpty())
        area = platform::TRect(0, 0, bitmap.Width(), bitmap.Height());
    QStringList rows;
    for (int y = area.Top; y < area.Bottom; ++y) {
        QString row;
        for (int x = area.Left; x < area.Right; ++x) {
            const platform::TColor c = bitmap.Canvas().Pixel(x, y);
            const auto it = legend.find(c);
            row += it != legend.end() ? it->second : c == platform::clWhite ? '.' : '?';
        }
        rows << row;
    }
    return rows;
}

} // namespace testsupport
