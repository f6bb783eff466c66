#pragma once
// Where a single-line edit (TEdit) of a given size and font shows each
// character of its text, computed the way the edit lays itself out (the
// style's frame, the edit's text margins, vertical centring) without
// creating one. Text that fits is shown from its first character.

#include "platform/graphics/Rect.h"

#include <QFont>
#include <QSize>
#include <QString>

class QStyle;

namespace platform {

class TEditLayout {
public:
    // style: null means the application's style.
    TEditLayout(const QFont &font, QSize size, QStyle *style = nullptr);

    // Client position of the top-left of character index; an index at or
    // past the end gives the position just after the last character, a
    // negative index that of the first.
    TPoint PosFromChar(const QString &text, int index) const;

private:
    QFont m_font;
    QSize m_size;
    QStyle *m_style;
};

} // namespace platform
