#pragma once
// A recording canvas with fixed text metrics: every character is CharWidth
// pixels wide and every line LineHeight pixels high, whatever the font, so
// markup layout tests can expect exact rectangles. The ampersand prefix
// rule is counted as drawn: "&&" is one character, a single "&" none.
//
// Text drawing is logged as
//   Text("run" left,top,right,bottom [B][I][U][S] $COLOR[ bg=$COLOR][ flags=$F])
// where the flags are written only when they differ from the engine's
// usual bottom-aligned single line.

#include "platform/graphics/Canvas.h"

#include <QImage>

namespace testsupport {

class TMarkupTestCanvas : public platform::TRecordingCanvas {
public:
    explicit TMarkupTestCanvas(QPaintDevice *device = nullptr) : TRecordingCanvas(device) {}

    int CharWidth = 6;
    int LineHeight = 10;
    // Flags written into the log only when they differ from these.
    unsigned UsualFlags =
        platform::DT_BOTTOM | platform::DT_SINGLELINE | platform::DT_EXPANDTABS | platform::DT_EXTERNALLEADING;

    static int VisibleLength(const QString &text)
    {
        int n = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'&') {
                if (i + 1 < text.size())
                    ++n;
                ++i;
                continue;
            }
            ++n;
        }
        return n;
    }

    int DrawText(const QString &text, platform::TRect &rect, unsigned flags) override
    {
        if (flags & platform::DT_CALCRECT) {
            rect.Right = rect.Left + (text.isEmpty() ? 0 : CharWidth * VisibleLength(text));
            rect.Bottom = rect.Top + LineHeight;
            return LineHeight;
        }
        QString style;
        const platform::TFontStyles s = Font.Style();
        if (s & platform::fsBold)
            style += u'B';
        if (s & platform::fsItalic)
            style += u'I';
        if (s & platform::fsUnderline)
            style += u'U';
        if (s & platform::fsStrikeOut)
            style += u'S';
        QString line = QStringLiteral("Text(\"%1\" %2,%3,%4,%5 ")
                           .arg(text)
                           .arg(rect.Left)
                           .arg(rect.Top)
                           .arg(rect.Right)
                           .arg(rect.Bottom);
        if (!style.isEmpty())
            line += style + u' ';
        line += platform::ColorText(Font.Color());
        if (Brush.Style != platform::bsClear)
            line += QStringLiteral(" bg=") + platform::ColorText(Brush.Color);
        if (flags != UsualFlags)
            line += QStringLiteral(" flags=$%1").arg(flags, 0, 16);
        line += u')';
        Log << line;
        return LineHeight;
    }

    // Only the text lines of the log.
    QStringList Texts() const { return Log.filter(QStringLiteral("Text(")); }
};

} // namespace testsupport
