#pragma once
// The track bar: a horizontal slider over a range of integers with tick
// marks, on the input dispatcher (a native widget: its own keys and mouse
// move the thumb after the hooks ran).
//
// Defaults: Min 0, Max 10, Position 0, Frequency 1 (a tick at every value),
// PageSize 2 (PageUp, PageDown and a click beside the thumb move by it).
// The position always lies within Min..Max: a position set outside is
// clamped, and moving a bound past it moves the position along; a bound
// set past the other moves that one too. OnChange fires whenever the
// position really changes, by the user or by the program, and only then.

#include "platform/controls/CustomControl.h"

#include <QSlider>

namespace platform {

class TTrackBar : public TInputWidget<QSlider> {
public:
    explicit TTrackBar(QWidget *parent = nullptr);

    int Min() const { return minimum(); }
    void SetMin(int value) { setMinimum(value); }
    int Max() const { return maximum(); }
    void SetMax(int value) { setMaximum(value); }
    int Position() const { return value(); }
    void SetPosition(int value) { setValue(value); }
    // The spacing of the tick marks (below 1: none drawn).
    int Frequency() const { return m_frequency; }
    void SetFrequency(int value);
    int PageSize() const { return pageStep(); }
    void SetPageSize(int value) { setPageStep(value); }

    TNotifyEvent OnChange;

protected:
    // The position changed; fires OnChange.
    virtual void Changed();
    TWantedKeys WantedKeys() const override { return {wkArrows}; }

private:
    int m_frequency = 1;
};

} // namespace platform
