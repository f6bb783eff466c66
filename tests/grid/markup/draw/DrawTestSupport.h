#pragma once
// Shared pieces of the drawing-layer tests: the application, a Fusion
// theme provider, pictures as rows of characters, screenshots.

#include "platform/graphics/Bitmap.h"

#include "tests/support/PixelRows.h"
#include "tests/support/TestApp.h"
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>

namespace drawtest {

inline QStyle *Fusion()
{
    testsupport::App();
    static QStyle *style = QStyleFactory::create(QStringLiteral("Fusion"));
    return style;
}

using testsupport::Rows;

inline QString ScreenshotDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

} // namespace drawtest
