#pragma once
// The analogue clock (TExtWatch), its settings and its look, and the
// painting of the clock face and hands on a canvas.
//
// The clock shows a time with hour and minute hands (and a second hand
// while it follows the wall clock), an AM/PM box and a face whose look is
// TWatchAppearance. A click on the face sets the hour, a click around it
// the minute, a click on the AM/PM box switches the half of the day; the
// keys of WatchKeyDown step hours and minutes. With Animation the hands
// move to a new time in steps on a 1 ms timer, each step a 1/AnimationFactor
// part of the distance left, and OnChange fires once, when the hand
// arrives; without it the hands jump and OnChange fires for every change
// the user makes. Switching the half of the day rolls the box's label from
// one word to the other, one pixel per 10 ms tick. With Settings.Auto the
// clock follows the wall clock (platform::Now) on a 100 ms timer and
// ignores the user. The timers run on the program's timer service.
//
// The face (everything but the hands) is painted once into a cached
// bitmap; moving hands copy the cache and draw only the hands, so the face
// never flickers. Style picks one of twelve look presets; SetComponentStyle
// recolours the look from the suite's style table. The clock owns its
// look, settings, cache and timers. SetMinute(60 or more) raises "Invalid
// time"; AnimationFactor is kept at 1 or more.

#include "grid/dropdown/WatchGeometry.h"
#include "grid/markup/draw/PictureContainer.h"
#include "grid/markup/draw/StyleServices.h"

#include "platform/controls/CustomControl.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/core/DateUtils.h"
#include "platform/core/Persistent.h"
#include "platform/graphics/Bitmap.h"

namespace grid {

using platform::TColor;
using platform::TDateTime;

enum TWatchShape { wsCircle, wsRect, wsRoundRect };
enum TWatchGradient { wgRadial, wgVertical, wgDiagonalForward, wgDiagonalBackward };
enum TTickMarks { tmAll, tmHours, tmQuartHours, tmNone };
enum THourMarkStyle { hmsLine, hmsQuartDblLine };
enum TPointerStyle { psLine, psShortLine, psPointer, psLineArrow };
enum TAMPMFrame { apRect, apRoundRect };
enum TWatchStyle {
    wsClassic,
    wsTower,
    wsFluorescent,
    wsEmerald,
    wsBlueStar,
    wsFuchsia,
    wsBlack,
    wsBlackWhite,
    wsGray,
    wsSuperNova,
    wsSports,
    wsSmooth,
};

// How the clock follows the wall clock. Every setter that changes a value
// fires OnChange.
class TWatchSettings : public platform::TPersistent {
public:
    // Follows the wall clock and ignores the user.
    bool Auto() const { return FAuto; }
    void SetAuto(bool value);
    // With Auto, a second hand is drawn.
    bool Second() const { return FSecond; }
    void SetSecond(bool value);
    // Minutes added to the wall clock with Auto.
    int TimeOffset() const { return FTimeOffset; }
    void SetTimeOffset(int value);

    void Assign(const platform::TPersistent *source) override;
    platform::TNotifyEvent OnChange;

private:
    void Changed();
    bool FAuto = false;
    bool FSecond = true;
    int FTimeOffset = 0;
};

// The look of the clock. Setters fire OnChange when the value changes;
// the fonts and the picture are copied and always report, and a change of
// the picture's own content reports too. A colour of clNone draws nothing
// (a shadow clNone: no shadow; AMPMColor clNone: no box fill and no label
// roll).
class TWatchAppearance : public platform::TPersistent {
public:
    TWatchAppearance();
    ~TWatchAppearance() override;

#define GRID_WATCH_FIELD(Type, Name)                                                                                   \
    Type Name() const { return F##Name; }                                                                              \
    void Set##Name(Type value)                                                                                         \
    {                                                                                                                  \
        if (F##Name == value)                                                                                          \
            return;                                                                                                    \
        F##Name = value;                                                                                               \
        Changed();                                                                                                     \
    }
    // 0: the face fills the control (less a 20-pixel margin).
    GRID_WATCH_FIELD(int, Size)
    GRID_WATCH_FIELD(TWatchShape, Shape)
    GRID_WATCH_FIELD(TColor, BackgroundColor)
    GRID_WATCH_FIELD(TColor, BackgroundColorTo)
    GRID_WATCH_FIELD(TWatchGradient, BackgroundGradient)
    GRID_WATCH_FIELD(TColor, BorderColor)
    GRID_WATCH_FIELD(int, BorderWidth)
    GRID_WATCH_FIELD(TTickMarks, TickMarks)
    GRID_WATCH_FIELD(THourMarkStyle, HourMarkStyle)
    GRID_WATCH_FIELD(TColor, HourColor)
    GRID_WATCH_FIELD(int, HourMarkLength)
    GRID_WATCH_FIELD(int, HourMarkWidth)
    GRID_WATCH_FIELD(TColor, MinuteColor)
    GRID_WATCH_FIELD(int, MinuteMarkLength)
    GRID_WATCH_FIELD(int, MinuteMarkWidth)
    GRID_WATCH_FIELD(TPointerStyle, PointerStyle)
    GRID_WATCH_FIELD(TColor, HourPointer)
    GRID_WATCH_FIELD(TColor, HourPointerShadow)
    GRID_WATCH_FIELD(int, HourPointerSize)
    GRID_WATCH_FIELD(TColor, MinutePointer)
    GRID_WATCH_FIELD(TColor, MinutePointerShadow)
    GRID_WATCH_FIELD(int, MinutePointerSize)
    GRID_WATCH_FIELD(TColor, SecondPointer)
    GRID_WATCH_FIELD(int, SecondPointerSize)
    GRID_WATCH_FIELD(int, CenterPointSize)
    GRID_WATCH_FIELD(TColor, CenterPointColor)
    GRID_WATCH_FIELD(TColor, CenterPointBorderColor)
    GRID_WATCH_FIELD(TColor, CenterPointOuterBorderColor)
    GRID_WATCH_FIELD(TColor, AMPMColor)
    GRID_WATCH_FIELD(TColor, AMPMBorderColor)
    GRID_WATCH_FIELD(TAMPMFrame, AMPMFrame)
#undef GRID_WATCH_FIELD

    const platform::TFont &HourFont() const { return FHourFont; }
    void SetHourFont(const platform::TFont &value);
    const platform::TFont &AMPMFont() const { return FAMPMFont; }
    void SetAMPMFont(const platform::TFont &value);
    THTMLPicture &Picture() { return FPicture; }
    const THTMLPicture &Picture() const { return FPicture; }
    void SetPicture(const THTMLPicture &value);

    // Every field back to its default (one change report).
    void ResetToDefaults();
    void Assign(const platform::TPersistent *source) override;

    platform::TNotifyEvent OnChange;

private:
    void Changed();
    // Copies every field of source, reporting once.
    void CopyFrom(const TWatchAppearance &source);

    int FUpdating = 0;
    bool FChangedMeanwhile = false;
    int FSize = 0;
    TWatchShape FShape = wsCircle;
    TColor FBackgroundColor = 0xFFFFFF;
    TColor FBackgroundColorTo = platform::clNone;
    TWatchGradient FBackgroundGradient = wgVertical;
    TColor FBorderColor = 0;
    int FBorderWidth = 4;
    TTickMarks FTickMarks = tmAll;
    THourMarkStyle FHourMarkStyle = hmsLine;
    TColor FHourColor = 0;
    int FHourMarkLength = 0;
    int FHourMarkWidth = 1;
    TColor FMinuteColor = 0x808080;
    int FMinuteMarkLength = 0;
    int FMinuteMarkWidth = 1;
    TPointerStyle FPointerStyle = psLine;
    TColor FHourPointer = 0;
    TColor FHourPointerShadow = platform::clBtnShadow;
    int FHourPointerSize = 4;
    TColor FMinutePointer = 0;
    TColor FMinutePointerShadow = platform::clBtnShadow;
    int FMinutePointerSize = 3;
    TColor FSecondPointer = 0x0000FF;
    int FSecondPointerSize = 1;
    int FCenterPointSize = 4;
    TColor FCenterPointColor = 0;
    TColor FCenterPointBorderColor = platform::clNone;
    TColor FCenterPointOuterBorderColor = platform::clNone;
    TColor FAMPMColor = 0xFFFFFF;
    TColor FAMPMBorderColor = 0;
    TAMPMFrame FAMPMFrame = apRect;
    platform::TFont FHourFont;
    platform::TFont FAMPMFont;
    THTMLPicture FPicture;
};

// The suite's style colours of a clock look (tsCustom changes nothing).
void ApplyWatchStyleColors(TWatchAppearance &appearance, TQLXStyle style);

// ---- painting, on any canvas (the clock paints its cache and hands
// through these)

// The shape's fill and border (clipped to the shape), then the picture.
void DrawWatchBackground(platform::TCanvas &canvas, const TWatchAppearance &a, const TRect &client,
                         const TWatchGeometry &g);
// The hour and minute marks the look's TickMarks asks for.
void DrawWatchTickMarks(platform::TCanvas &canvas, const TWatchAppearance &a, const TWatchGeometry &g);
// The hour numbers (tmAll: all twelve; tmQuartHours: 3, 6, 9, 12).
void DrawWatchNumbers(platform::TCanvas &canvas, const TWatchAppearance &a, const TWatchGeometry &g);
// The AM/PM box below the centre, measured with the look's AMPMFont.
TRect WatchAMPMRect(platform::TCanvas &canvas, const TWatchAppearance &a, const TWatchGeometry &g);
void DrawWatchAMPM(platform::TCanvas &canvas, const TWatchAppearance &a, const TRect &box, bool am);
// The hands for the time (its time of day), and the centre point.
void DrawWatchHands(platform::TCanvas &canvas, const TWatchAppearance &a, const TWatchGeometry &g, TDateTime time,
                    bool secondHand);

class TExtWatch : public platform::TCustomControl, public IQLXStyle {
public:
    explicit TExtWatch(QWidget *parent = nullptr);
    ~TExtWatch() override;

    // The time shown when not Auto (its time of day).
    TDateTime Time() const { return FTime; }
    // No event.
    void SetTime(TDateTime value);
    // The wall clock plus TimeOffset with Auto; else Time.
    TDateTime CurrentTime() const;
    TWatchAppearance &Appearance() { return FAppearance; }
    void SetAppearance(const TWatchAppearance &value) { FAppearance.Assign(&value); }
    TWatchSettings &Settings() { return FSettings; }
    void SetSettings(const TWatchSettings &value) { FSettings.Assign(&value); }
    TWatchStyle Style() const { return FStyle; }
    // A look preset (nothing when it is the current one).
    void SetStyle(TWatchStyle value);
    bool ShowAMPM() const { return FShowAMPM; }
    void SetShowAMPM(bool value);
    bool ShowNumbers() const { return FShowNumbers; }
    void SetShowNumbers(bool value);
    bool Animation() const { return FAnimation; }
    void SetAnimation(bool value) { FAnimation = value; }
    int AnimationFactor() const { return FAnimationFactor; }
    void SetAnimationFactor(int value) { FAnimationFactor = std::max(1, value); }
    // True for hours 0-11.
    bool AM() const { return FAM; }
    // An animation is running.
    bool Animating() const;
    // The AM/PM label is rolling.
    bool Rolling() const { return FRollStep >= 0; }
    // How often the face was painted into its cache (the hands alone
    // moving paint none).
    int FacePaints() const { return FFacePaints; }

    // Geometry of the current client size.
    TRect GetWatchRect() const;
    TPoint GetWatchCenter() const;
    double GetRadius() const;
    // (-1, -1, -1, -1) without ShowAMPM.
    TRect GetAMPMRect();
    int HourFromPoint(int x, int y) const;
    int MinuteFromPoint(int x, int y) const;

    void SetHour(int hour);
    void SetMinute(int minute);
    void SetAMFlag(bool am);
    // The keys that move the hands (A, P, PageUp, PageDown, End, Home,
    // Left, Right); nothing with Auto.
    void WatchKeyDown(quint16 key);

    void SetComponentStyle(TQLXStyle style) override;

    platform::TNotifyEvent OnChange;

protected:
    void Paint() override;
    void Resize() override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    platform::TWantedKeys WantedKeys() const override;

private:
    void InternalSetTime(TDateTime value);
    // Redraws the hands over the cached face.
    void RefreshHands();
    // The face changed: the cache is painted again.
    void InvalidateFace();
    void Changed();
    void SettingsUpdated();
    void AnimationTimerTick();
    void RollTick();
    void UpdateCache();
    TWatchGeometry Geometry() const;

    TDateTime FTime = 0;
    TWatchAppearance FAppearance;
    TWatchSettings FSettings;
    TWatchStyle FStyle = wsClassic;
    bool FShowAMPM = true;
    bool FShowNumbers = true;
    bool FAnimation = true;
    int FAnimationFactor = 10;
    bool FAM = true;
    int FCurrentHourTo = 0;
    int FCurrentMinuteTo = 0;
    int FMinuteFrom = 0;
    bool FHourAnimating = false;
    bool FInternalCall = false;
    bool FInternalSet = false;
    platform::TTimer *FWatchTimer;
    platform::TTimer *FAnimationTimer;
    platform::TTimer *FRollTimer;
    platform::TBitmap FBKGCache;
    bool FFaceValid = false;
    int FFacePaints = 0;
    // The label roll: the step (-1: none) and its direction.
    int FRollStep = -1;
    bool FRollToAM = false;
};

} // namespace grid
