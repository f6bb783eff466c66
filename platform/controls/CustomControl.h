#pragma once
// A windowed control that paints itself on a TCanvas.
//
// Paint() runs inside every paint event with Canvas() drawing on the
// widget; an exception escaping it ends that paint only (shown in an error
// box). Invalidate() paints later, Repaint() at once.

#include "platform/controls/Controls.h"
#include "platform/graphics/Canvas.h"

#include <QWidget>

namespace platform {

// True when caption marks ch as its accelerator ("&x", letter case
// ignored); "&&" is a plain ampersand and marks nothing.
bool IsAccel(QChar ch, const QString &caption);

class TCustomControl : public QWidget, public TControl {
public:
    explicit TCustomControl(QWidget *parent = nullptr);
    ~TCustomControl() override;

    // The canvas draws on the widget only while Paint() runs.
    TCanvas &Canvas() { return m_canvas; }

    void Invalidate() { update(); }
    void Repaint() { repaint(); }

protected:
    virtual void Paint() {}
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    TCanvas m_canvas;
};

} // namespace platform
