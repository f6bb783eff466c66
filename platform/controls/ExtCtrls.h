#pragma once
// Containers and extra controls: panel, image, splitter, timer, and the
// category panel group (a column of captioned, collapsible panels).

#include "platform/controls/Controls.h"
#include "platform/core/TimerService.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QScrollArea>

class QScrollBar;

namespace platform {

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A container with an optional centred caption and bevel. Its aligned
// children fill it; a colour of clDefault shows the parent's background.
class TPanel : public QFrame, public TControl {
public:
    explicit TPanel(QWidget *parent = nullptr);

    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut bevel);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    TBevelCut m_bevelOuter = bvRaised;
};

// A container that scrolls: its controls live on its client panel
// (Client()), which is as large as the visible area and never smaller than
// the extent of the controls placed on it, so scroll bars appear when the
// box is smaller than its contents. Aligned children of the client fill it.
// The extent counts placed (non-aligned) controls, also those on aligned or
// placed panels inside the client; it is measured again whenever the box is
// shown or resized, and by UpdateRange().
class TScrollBox : public QScrollArea, public TControl {
public:
    explicit TScrollBox(QWidget *parent = nullptr);

    TPanel *Client() const { return m_client; }
    void UpdateRange();
    // Scrolls the least needed to bring the control (a descendant of the
    // client) into view; as much of it as fits when it is larger. A box
    // that shows it whole, or fills its view with it, stays put.
    void ScrollInView(QWidget *control);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A control inside that gets the focus, by the focus step or any other
    // way, is scrolled into view the least needed (ScrollInView): a box
    // that shows it whole stays put.
    bool focusNextPrevChild(bool next) override;

private:
    TPanel *m_client;
};

// Shows a picture; an empty picture shows nothing.
class TImage : public QLabel, public TControl {
public:
    explicit TImage(QWidget *parent = nullptr);

    const QImage &Picture() const { return m_picture; }
    void SetPicture(const QImage &picture);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool value);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowPicture();
    QImage m_picture;
    bool m_stretch = false;
};

// A bar the user drags to resize the aligned control just before it on the
// same edge (with alTop: the control above it).
class TSplitter : public QWidget, public TControl {
public:
    explicit TSplitter(QWidget *parent = nullptr);

    int MinSize() const { return m_minSize; }
    void SetMinSize(int value) { m_minSize = value; }

    // Moves the splitter by delta pixels, as a drag would.
    void MoveBy(int delta);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TControl *Neighbour() const;
    int m_minSize = 30;
    int m_dragStart = -1;
};

// Window timer; OnTimer runs on the UI thread every Interval milliseconds
// while Enabled (enabled on creation). Its ticks come from the platform's
// timer service, so a disabled timer costs nothing and tests can step it.
// Writing the value a property already has changes nothing: switching on a
// running timer leaves its next tick where it was; a new interval, or
// switching off and on again, starts the count afresh.
// A component without an owner (the sender of OnTimer): its QObject parent
// frees it.
class TTimer : public QObject, public TComponent {
public:
    explicit TTimer(QObject *owner = nullptr);

    int Interval() const { return m_interval; }
    void SetInterval(int ms);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);

    TNotifyEvent OnTimer;

private:
    void Update();
    void Tick();
    TScheduledTick m_tick;
    int m_interval = 1000;
    bool m_enabled = true;
};

class TCategoryPanelGroup;

// One category: a header with its caption and a client area below it whose
// aligned children are the entries. Clicking the header collapses or
// expands it.
class TCategoryPanel : public QWidget, public TControl {
public:
    explicit TCategoryPanel(TCategoryPanelGroup *group);

    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool Collapsed() const { return m_collapsed; }
    void SetCollapsed(bool value);
    // Height when expanded (header included).
    int ExpandedHeight() const { return m_expandedHeight; }
    void SetExpandedHeight(int value);

    QRect AlignRect() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TCategoryPanelGroup *m_group;
    QString m_caption;
    bool m_collapsed = false;
    int m_expandedHeight = 200;
};

// A column of category panels stacked from the top in creation order. When
// they are taller than the group, a vertical scroll bar (and the mouse
// wheel) scrolls them.
class TCategoryPanelGroup : public QWidget, public TControl {
public:
    explicit TCategoryPanelGroup(QWidget *parent = nullptr);

    TCategoryPanel *AddPanel(const QString &name, const QString &caption, int expandedHeight);

    int HeaderHeight() const { return m_headerHeight; }
    void SetHeaderHeight(int value);
    const TFont &HeaderFont() const { return m_headerFont; }
    void SetHeaderFont(const TFont &font);
    TColor HeaderColor() const { return m_headerColor; }
    void SetHeaderColor(TColor color);

    void Realign() override;
    // Scrolls the least needed to bring the control (on one of the panels)
    // into view.
    void ScrollInView(QWidget *control);
    // The vertical scroll bar, shown while the panels are taller than the
    // group.
    QScrollBar *VertScrollBar() const { return m_scrollBar; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QScrollBar *m_scrollBar;
    int m_headerHeight = 24;
    TFont m_headerFont;
    TColor m_headerColor = clBtnFace;
};

} // namespace platform
