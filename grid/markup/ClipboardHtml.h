#pragma once
// The envelope of the desktop's "HTML Format" clipboard text.

#include <QString>

namespace grid {

// Wraps an HTML fragment (text on entry) in the envelope: five header lines
// with 8-digit offsets (StartHTML, EndHTML, StartFragment, EndFragment), an
// HTML 4.0 Transitional page with an iso-8859-1 charset and the fragment
// between the StartFragment and EndFragment comments (text on return).
//
// The envelope is stored with one byte per character, so offsets count
// characters. Characters outside Latin-1 are written as "&#n;" references:
// the offsets stay exact and nothing is lost on the way to those bytes.
void MakeClipboardHTML(QString &text);

} // namespace grid
