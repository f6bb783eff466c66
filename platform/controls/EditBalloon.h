#pragma once
// The balloon an edit shows to explain a refused entry: a title in bold, a
// text and an optional icon, in a tool-tip window pointing at the edit.
// It goes on the next key or click in the edit, when the edit hides or
// loses the focus, or after its time-out.

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

namespace platform {

enum TBalloonIcon { biNone, biInfo, biWarning, biError };

class TEditBalloon : public QWidget {
public:
    // Shows at the bottom left of anchor (re-used when one is shown there).
    static TEditBalloon *Show(QWidget *anchor, const QString &title, const QString &text, TBalloonIcon icon,
                              int timeoutMs = 10000);
    // The balloon shown at anchor, or null.
    static TEditBalloon *Of(const QWidget *anchor);
    static void Hide(const QWidget *anchor);

    const QString &Title() const { return m_title; }
    const QString &Text() const { return m_text; }
    TBalloonIcon Icon() const { return m_icon; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TEditBalloon(QWidget *anchor);
    void Fill(const QString &title, const QString &text, TBalloonIcon icon, int timeoutMs);

    QPointer<QWidget> m_anchor;
    QLabel *m_iconLabel;
    QLabel *m_textLabel;
    QTimer *m_timer;
    QString m_title;
    QString m_text;
    TBalloonIcon m_icon = biNone;
};

} // namespace platform
