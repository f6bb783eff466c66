#pragma once
// A numeric drop-down whose popup is a track bar (module
// ExtTrackBarDropDown). The value is the integer Position within Min..Max,
// shown in the edit as decimal text; the text cannot be typed. Up and Down
// step the value by Frequency, and dragging the mouse across the edit
// changes it by one for every PageSize pixels, without opening the popup; a
// click that drags nothing opens it. The grid's track-bar editor sets
// Position from the cell and reads Text back.
//
// Defaults: Min 0, Max 10, Frequency 1, PageSize 2, Position 0; the popup
// has no header or footer, and losing the focus closes it keeping the
// value. Position is kept within the track bar's range (a value outside it
// takes the nearest bound); the edit shows a new value only when the track
// bar really moved. A text written that is no integer leaves Position as it
// was. PageSize and Frequency below 1 count as 1 for stepping and dragging.

#include "grid/dropdown/ExtDropDown.h"

#include "platform/controls/TrackBar.h"

namespace grid {

class TExtTrackBarDropDown : public TExtCustomDropDown {
    Q_OBJECT

public:
    explicit TExtTrackBarDropDown(QWidget *parent = nullptr);
    ~TExtTrackBarDropDown() override;

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int value);
    int Position() const { return FPosition; }
    void SetPosition(int value);
    // The popup's control (made with the popup).
    platform::TTrackBar *TrackBar() const { return FTrackBar; }

    platform::TNotifyEvent OnTrackChange;

    void CreateDropDownForm() override;
    void BeforeDropDown() override;

protected:
    void Change() override;
    void WMKeyDown(quint16 &key, TShiftState shift) override;
    void MouseDown(platform::TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, TShiftState shift, int x, int y) override;

private:
    // The track bar moved.
    void TrackChange();

    platform::TTrackBar *FTrackBar = nullptr;
    int FMin = 0;
    int FFrequency = 1;
    int FPageSize = 2;
    int FMax = 10;
    int FPosition = 0;
    bool FMouseDraging = false;
    // The drag moved the value (a press and release without it is a click).
    bool FDragMoved = false;
    int FMouseX = 0;
};

} // namespace grid
