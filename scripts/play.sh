#!/bin/sh
# Installs, builds and plays: in a window when there is a display, otherwise a headless
# autopilot run that prints its result. Registers the game for the login redirect's
# URL scheme when the deployment settings configure a login.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# The play build is the game alone: no tests, no benchmarks.
cmake --preset play >/dev/null
cmake --build --preset play
# The browser hands the login back to the game through its URL scheme. The step's summary
# line is shown only if it failed, so a headless run prints its result alone.
if ! registered=$(./build/play/src/zolta --install-desktop-entry "$@"); then
  echo "$registered"
  exit 1
fi
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec ./build/play/src/zolta "$@"
fi
exec ./build/play/src/zolta --headless --autopilot --exit-on-state GameOver --seconds 600 "$@"
