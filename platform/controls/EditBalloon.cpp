/*
 * Shows a tooltip-style note under a widget, with an optional icon, a bold title and plain text,
 * that hides after a timeout or when the user turns to the widget. Each anchor keeps its one
 * balloon in a dynamic property: Show reuses or creates it, Of finds it only while visible, and
 * Fill rebuilds the content, places it below the anchor and shows it. An event filter on the
 * anchor hides the balloon on a key or mouse press, focus loss or hiding, and moves it along when
 * the anchor moves or resizes.
 */
#include "platform/controls/EditBalloon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>

namespace platform {

namespace {
const char *const BalloonProperty = "platform_edit_balloon";
}

// Parented to the anchor, the balloon goes with it; the tool-tip flags make it its own frameless
// window, and showing without activation leaves focus in the anchor.
TEditBalloon::TEditBalloon(QWidget *anchor)
    : QWidget(anchor, Qt::ToolTip | Qt::FramelessWindowHint), m_anchor(anchor), m_iconLabel(new QLabel(this)),
      m_textLabel(new QLabel(this)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("platform_edit_balloon"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    m_textLabel->setTextFormat(Qt::RichText);
    m_textLabel->setForegroundRole(QPalette::ToolTipText);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_iconLabel, 0, Qt::AlignTop);
    layout->addWidget(m_textLabel, 1);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
    anchor->installEventFilter(this);
    anchor->setProperty(BalloonProperty, QVariant::fromValue(static_cast<QObject *>(this)));
}

TEditBalloon *TEditBalloon::Of(const QWidget *anchor)
{
    if (!anchor)
        return nullptr;
    // Only a visible balloon is returned, while Show also reuses a hidden one.
    auto *balloon = qobject_cast<QWidget *>(anchor->property(BalloonProperty).value<QObject *>());
    return balloon && balloon->isVisible() ? static_cast<TEditBalloon *>(balloon) : nullptr;
}

TEditBalloon *TEditBalloon::Show(QWidget *anchor, const QString &title, const QString &text, TBalloonIcon icon,
                                 int timeoutMs)
{
    if (!anchor)
        return nullptr;
    auto *balloon = static_cast<TEditBalloon *>(
        qobject_cast<QWidget *>(anchor->property(BalloonProperty).value<QObject *>()));
    if (!balloon)
        balloon = new TEditBalloon(anchor);
    balloon->Fill(title, text, icon, timeoutMs);
    return balloon;
}

void TEditBalloon::Hide(const QWidget *anchor)
{
    if (TEditBalloon *balloon = Of(anchor))
        balloon->hide();
}

void TEditBalloon::Fill(const QString &title, const QString &text, TBalloonIcon icon, int timeoutMs)
{
    m_title = title;
    m_text = text;
    m_icon = icon;
    QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
    switch (icon) {
    case biWarning: pixmap = QStyle::SP_MessageBoxWarning; break;
    case biError: pixmap = QStyle::SP_MessageBoxCritical; break;
    default: break;
    }
    // Warning and error get their own pixmap, every other icon the information one, and biNone
    // hides the icon label.
    m_iconLabel->setVisible(icon != biNone);
    if (icon != biNone)
        m_iconLabel->setPixmap(style()->standardIcon(pixmap).pixmap(16, 16));
    QString html;
    if (!title.isEmpty())
        html += QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped());
    if (!text.isEmpty()) {
        if (!html.isEmpty())
            html += QStringLiteral("<br>");
        // Text is HTML-escaped before newlines become line breaks, so any markup in it shows
        // literally.
        html += text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    }
    m_textLabel->setText(html);
    adjustSize();
    if (m_anchor)
        move(m_anchor->mapToGlobal(QPoint(0, m_anchor->height())));
    show();
    raise();
    if (timeoutMs > 0)
        m_timer->start(timeoutMs);
}

bool TEditBalloon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_anchor && isVisible()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::FocusOut:
        case QEvent::Hide: hide(); break;
        case QEvent::Move:
        case QEvent::Resize: move(m_anchor->mapToGlobal(QPoint(0, m_anchor->height()))); break;
        default: break;
        }
    }
    // Returning false lets the anchor still receive every event.
    return false;
}

} // namespace platform
