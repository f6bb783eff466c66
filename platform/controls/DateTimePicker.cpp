#include "platform/controls/DateTimePicker.h"

namespace platform {

TDateTimePicker::TDateTimePicker(QWidget *parent) : TInputWidget<QTimeEdit>(parent)
{
    SetNativeInput(true);
    setFocusPolicy(Qt::StrongFocus);
    setDisplayFormat(QStringLiteral("HH:mm:ss"));
    setTime(QTime(0, 0, 0));
    setWrapping(true);
    connect(this, &QTimeEdit::timeChanged, this, [this] { Dispatch([this] { Change(); }); });
}

TDateTime TDateTimePicker::Time() const
{
    const QTime t = time();
    return EncodeTime(t.hour(), t.minute(), t.second(), 0);
}

void TDateTimePicker::SetTime(TDateTime value)
{
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(value, h, m, s, ms);
    const QTime t(h, m, s);
    if (t != time())
        setTime(t);
}

void TDateTimePicker::Change()
{
    if (OnChange)
        OnChange(this);
}

} // namespace platform
