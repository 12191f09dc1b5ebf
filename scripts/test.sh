#!/bin/sh
# Installs what the tests need, builds, and runs every test (dev build, then sanitizers), then
# each fuzz target for a bounded time.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --tests
npm ci --prefix tests/oidc --no-audit --no-fund --loglevel=error >/dev/null
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev -j "$(nproc)"
if [ "${ZOLTA_SKIP_ASAN:-0}" != "1" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan
  ctest --preset asan -j "$(nproc)"
fi
if [ "${ZOLTA_SKIP_FUZZ:-0}" != "1" ]; then
  ./scripts/fuzz.sh "${ZOLTA_FUZZ_SECONDS:-30}"
fi
