#!/bin/sh
# Runs a test program on the xcb platform under a private X server when
# xvfb-run is installed; without it the program runs as it is and skips
# the tests that need a display.
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a env QT_QPA_PLATFORM=xcb "$@"
fi
exec "$@"
