#pragma once
// A container that scrolls the controls placed on it.
//
// The controls live on the container's client (Client(), a plain widget in
// the scroll area's viewport); with AutoScroll on (the default) the client
// is as large as the viewport and never smaller than the extent of the
// controls placed on it plus each scroll bar's Margin, so the scroll bars
// appear when the controls do not fit. The extent is measured again when a
// placed control moves or resizes, and by UpdateRange().
//
// Each scroll bar (TControlScrollBar) answers its Position (the scrolled
// distance in pixels), its Margin, whether it may show (Visible, on by
// default) and whether it shows now (IsScrollBarVisible), and Tracking:
// off (the default) the position changes when the user lets go of the
// thumb; on, it follows the thumb while it is dragged.
//
// Client coordinates are those of the viewport: a control's place in them
// is its place on the client less the scroll positions.

#include "platform/controls/CustomControl.h"

#include <QScrollArea>
#include <QScrollBar>

namespace platform {

class TScrollingWinControl;

class TControlScrollBar {
public:
    TControlScrollBar(TScrollingWinControl &owner, Qt::Orientation orientation);

    int Position() const;
    // Clamped to the scroll range.
    void SetPosition(int value);
    // The largest position (0 when nothing scrolls).
    int Range() const;
    int Margin() const { return m_margin; }
    void SetMargin(int value);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    bool IsScrollBarVisible() const;
    bool Tracking() const;
    void SetTracking(bool value);

    QScrollBar *Bar() const;

private:
    TScrollingWinControl &m_owner;
    Qt::Orientation m_orientation;
    int m_margin = 0;
    bool m_visible = true;
};

class TScrollingWinControl : public TInputWidget<QScrollArea> {
public:
    explicit TScrollingWinControl(QWidget *parent = nullptr);
    ~TScrollingWinControl() override;

    // Where the scrolled controls live (their parent widget).
    QWidget *Client() const { return m_client; }
    TControlScrollBar &VertScrollBar() { return m_vert; }
    TControlScrollBar &HorzScrollBar() { return m_horz; }
    bool AutoScroll() const { return m_autoScroll; }
    void SetAutoScroll(bool value);
    // Measures the placed controls again and sizes the client to them.
    void UpdateRange();
    int ClientWidth() const { return viewport()->width(); }
    int ClientHeight() const { return viewport()->height(); }
    // A point of a control on the client, in client (viewport) coordinates.
    TPoint ClientPointOf(QWidget *control, const TPoint &point) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void Resize() override;

private:
    QWidget *m_client;
    TControlScrollBar m_vert;
    TControlScrollBar m_horz;
    bool m_autoScroll = true;
    bool m_updating = false;
};

} // namespace platform
