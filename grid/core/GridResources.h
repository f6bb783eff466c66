#pragma once
// The bitmaps the grid carries (our own pixel art), added to the program's
// resource store on first use:
//   "ESGFILT"        the funnel of a header's filter button (16 x 16, its
//                    top-left pixel the transparent key colour);
//   "metrocheckon", "metrocheckoff", "metroradioon", "metroradiooff"
//                    the check box and radio button glyphs of the flat
//                    look built from colour tones (13 x 13);
//   "ESGCHK01".."ESGCHK08", "ESGRAD01".."ESGRAD08"
//                    check boxes and radio buttons of the QLX (01-04) and
//                    XP (05-08) looks, in that order: checked (on),
//                    unchecked, checked disabled, unchecked disabled; "ESGCLOSE" the close
//                    cross of the quick configuration box. These are XPM
//                    pictures among the program's Qt resources (13 x 13,
//                    magenta the transparent key colour).

namespace grid {

void RegisterGridResources();

} // namespace grid
