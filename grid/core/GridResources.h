#pragma once
// The bitmaps the grid carries (our own pixel art), added to the program's
// resource store on first use:
//   "ESGFILT"        the funnel of a header's filter button (16 x 16, its
//                    top-left pixel the transparent key colour);
//   "metrocheckon", "metrocheckoff", "metroradioon", "metroradiooff"
//                    the check box and radio button glyphs of the flat
//                    look built from colour tones (13 x 13).

namespace grid {

void RegisterGridResources();

} // namespace grid
