#pragma once
// Whether a window manager looks after the top-level windows: frames them,
// places them and honours a request to maximise. Where one does, a window
// asks for its state and leaves the geometry to it; where none does (a bare
// X server), the window has to size itself.

namespace platform {

// On X11 a window manager announces itself on the root window
// (_NET_SUPPORTING_WM_CHECK naming a window of its own that carries the same
// property); a stale announcement of one that has gone does not count. Other
// window systems always have one (a Wayland compositor) or size windows
// themselves (offscreen): true.
bool WindowManagerPresent();

} // namespace platform
