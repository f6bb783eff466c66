#pragma once
// Colour and cursor values of the tab strip's settings.
//
// TColor is a 32-bit value $00BBGGRR (red in the low byte). clNone
// ($1FFFFFFF) and clDefault ($20000000) are special values; system colours
// are $FF0000xx, xx being the system colour index, and are resolved to RGB
// through a fixed table of their usual values. TCursor is a 16-bit cursor
// identifier. Both have names in saved settings text; RegisterSettingsNames()
// makes them known to the component-stream reader and writer.

#include "platform/controls/Cursors.h"
#include "platform/core/Colors.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sleektabs {

// The platform's colour values: one system-colour table for every component.
using platform::TColor;
using platform::ColorToRGB;
using platform::SystemColor;
using platform::clBlack;
using platform::clMaroon;
using platform::clGreen;
using platform::clOlive;
using platform::clNavy;
using platform::clPurple;
using platform::clTeal;
using platform::clGray;
using platform::clSilver;
using platform::clRed;
using platform::clLime;
using platform::clYellow;
using platform::clBlue;
using platform::clFuchsia;
using platform::clAqua;
using platform::clWhite;
using platform::clMoneyGreen;
using platform::clSkyBlue;
using platform::clCream;
using platform::clMedGray;
using platform::clNone;
using platform::clDefault;
using platform::clBtnFace;
using platform::clGradientActiveCaption;

using platform::ColorToIdent;
using platform::IdentToColor;

// Cursors are the platform's.
using platform::TCursor;
using platform::crDefault;
using platform::CursorToIdent;
using platform::IdentToCursor;

// Registers the colour names (type "TColor") and cursor names (type
// "TCursor") with the component-stream format. Safe to call repeatedly.
void RegisterSettingsNames();

} // namespace sleektabs
