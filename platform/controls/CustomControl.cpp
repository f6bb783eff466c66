#include "platform/controls/CustomControl.h"

#include <QPainter>

namespace platform {

bool IsAccel(QChar ch, const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        const QChar next = caption[i + 1];
        if (next == QLatin1Char('&')) {
            ++i; // "&&" is a plain ampersand
            continue;
        }
        return next.toUpper() == ch.toUpper();
    }
    return false;
}

TCustomControl::TCustomControl(QWidget *parent) : QWidget(parent), TControl(this) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    m_canvas.Font = Font();
    m_canvas.BeginPaint(&painter);
    Dispatch([this] { Paint(); });
    m_canvas.EndPaint();
}

bool TCustomControl::event(QEvent *event)
{
    HandleCommonEvent(event);
    return QWidget::event(event);
}

} // namespace platform
