#!/bin/sh
# Installs the Debian packages the game needs (with --tests, also what its tests need); quick
# when they are there.
set -e
PACKAGES="build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libstb-dev libgles-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core
  libbullet-dev libglm-dev nlohmann-json3-dev libfmt-dev libcli11-dev
  libcurl4-openssl-dev libssl-dev libsqlite3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth"
# The login tests (--tests) run an OpenID provider on Node.js; a node that came with its own npm stays.
if [ "$1" = "--tests" ]; then
  command -v node >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs"
  command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"
fi
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
