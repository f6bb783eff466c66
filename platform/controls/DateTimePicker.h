#pragma once
// The time picker: a time-of-day editor over QTimeEdit on the input
// dispatcher (a native widget: Up and Down step the field under the caret,
// digits type into it, after the hooks ran).
//
// Time is a date-time value of which only the time of day counts (to the
// second); writing it keeps the picker's date part at 0. Format is Qt's
// display format: "HH:mm:ss" (default) or "HH:mm"; a format without
// seconds keeps the seconds of the time written. OnChange fires whenever
// the time really changes, by the user or by the program, and only then.

#include "platform/controls/CustomControl.h"
#include "platform/core/DateUtils.h"

#include <QTimeEdit>

namespace platform {

enum TDateTimeKind { dtkDate, dtkTime };

class TDateTimePicker : public TInputWidget<QTimeEdit> {
public:
    explicit TDateTimePicker(QWidget *parent = nullptr);

    // Only time pickers are made here.
    TDateTimeKind Kind() const { return dtkTime; }
    TDateTime Time() const;
    void SetTime(TDateTime value);
    QString Format() const { return displayFormat(); }
    void SetFormat(const QString &value) { setDisplayFormat(value); }

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    TWantedKeys WantedKeys() const override { return {wkArrows}; }
};

} // namespace platform
