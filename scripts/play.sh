#!/bin/sh
# Installs, builds and plays: in a window when there is a display, otherwise a headless
# autopilot run that prints its result.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec ./build/release/src/zolta "$@"
fi
exec ./build/release/src/zolta --headless --autopilot --exit-on-state GameOver --seconds 600 "$@"
