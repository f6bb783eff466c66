/*
 * Sets up a horizontal slider with the track bar's defaults and routes each value change through
 * Dispatch to Changed, which calls OnChange when one is set.
 */
#include "platform/controls/TrackBar.h"

namespace platform {

TTrackBar::TTrackBar(QWidget *parent) : TInputWidget<QSlider>(parent)
{
    SetNativeInput(true);
    setOrientation(Qt::Horizontal);
    setFocusPolicy(Qt::StrongFocus);
    setRange(0, 10);
    setSingleStep(1);
    setPageStep(2);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    connect(this, &QSlider::valueChanged, this, [this] { Dispatch([this] { Changed(); }); });
}

void TTrackBar::SetFrequency(int value)
{
    m_frequency = value;
    setTickInterval(std::max(0, value));
    // A frequency of 0 or less hides the ticks, while Frequency still answers the stored value.
    setTickPosition(value > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
}

void TTrackBar::Changed()
{
    if (OnChange)
        OnChange(this);
}

} // namespace platform
