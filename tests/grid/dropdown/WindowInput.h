#pragma once
// Keys, typed text and clicks as the desktop delivers them to a window
// (the open popup first), each followed by the events they post.

#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <QWindow>

namespace dropdowntest {

inline void SendKey(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window, key, modifiers);
    QCoreApplication::processEvents();
}

inline void SendText(QWindow *window, const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(window, c.toLatin1());
    QCoreApplication::processEvents();
}

inline void SendClick(QWindow *window, QPoint at)
{
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

} // namespace dropdowntest
