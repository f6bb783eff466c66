#pragma once
// Shared pieces of the drawing-layer tests: the application, a Fusion
// theme provider, pictures as rows of characters, screenshots.

#include "platform/graphics/Bitmap.h"

#include "tests/support/TestApp.h"
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>

#include <map>

namespace drawtest {

inline QStyle *Fusion()
{
    testsupport::App();
    static QStyle *style = QStyleFactory::create(QStringLiteral("Fusion"));
    return style;
}

// The picture as rows: each colour of `legend` is its character, white is
// '.', anything else '?'.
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

inline QString ScreenshotDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

} // namespace drawtest
