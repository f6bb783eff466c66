#pragma once
// Colours and fonts in the form the components use them.
//
// A TColor is a 32-bit value laid out $00BBGGRR (red in the low byte).
// Values $FF0000xx name a system colour: the low byte indexes one fixed
// table, so a system colour looks the same on every machine and in every
// test. clNone ($1FFFFFFF) means "no colour" and converts to an invalid
// QColor; clDefault ($20000000) means "the control's own default".

#include "platform/graphics/Rect.h"

#include "platform/core/Colors.h"
#include "platform/core/DrawingTypes.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>

namespace platform {



// Qt colour of a TColor; clNone and clDefault give an invalid QColor.
QColor ColorToQColor(TColor color);

// TColor of a Qt colour (alpha dropped).
TColor QColorToColor(const QColor &color);


// A font as the components describe it: face name, size in points, style
// set and text colour. Faces the machine lacks fall back through fontconfig.
class TFont {
public:
    TFont() = default;
    TFont(QString name, int size, TFontStyles style = 0, TColor color = clWindowText)
        : m_name(std::move(name)), m_size(size), m_style(style), m_color(color) {}

    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles style) { m_style = style; }
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { m_color = color; }
    // Escapement in tenths of a degree, counter-clockwise: 900 writes
    // upwards. TextOut turns the text about its starting point.
    int Orientation() const { return m_orientation; }
    void SetOrientation(int tenths) { m_orientation = tenths; }

    QFont ToQFont() const;

    bool operator==(const TFont &other) const = default;

private:
    QString m_name = QStringLiteral("Tahoma");
    int m_size = 8;
    TFontStyles m_style = 0;
    TColor m_color = clWindowText;
    int m_orientation = 0;
};

} // namespace platform
