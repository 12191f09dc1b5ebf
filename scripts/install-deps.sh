#!/bin/sh
# Installs the Debian packages the game needs (with --tests, also what its tests and benchmarks
# need; with --bench, what scripts/bench.sh needs); quick when they are there.
set -e
PACKAGES="build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libstb-dev libgles-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core
  libbullet-dev libglm-dev nlohmann-json3-dev libfmt-dev libcli11-dev
  libcurl4-openssl-dev libssl-dev libsqlite3-dev
  libvorbis-dev libogg-dev"
if [ "$1" = "--tests" ]; then
  PACKAGES="$PACKAGES libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth"
  # The package test: CPack's .deb asks dpkg-shlibdeps (and file) for its dependencies.
  PACKAGES="$PACKAGES dpkg-dev file"
  # The fuzz targets: Debian's clang, and the runtime libraries of libFuzzer and the sanitizers,
  # which clang only recommends.
  PACKAGES="$PACKAGES clang-14 libclang-rt-14-dev"
  # npm only installs the login tests' provider and the Node it runs on (tests/oidc), so any
  # npm will do, Debian's or one that came with another nodejs.
  command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"
fi
if [ "$1" = "--bench" ]; then
  # The bench builds in the release preset's folder, whose configure step also finds the tests'
  # libraries.
  PACKAGES="$PACKAGES libbenchmark-dev libgtest-dev libgmock-dev libcpp-httplib-dev xvfb xauth jq valgrind"
fi
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "These Debian packages are missing:$missing" >&2
    echo "Installing them needs root or sudo; as root, run:" >&2
    echo "  apt-get update && apt-get install --no-install-recommends$missing" >&2
    exit 1
  fi
  SUDO="sudo"
fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
