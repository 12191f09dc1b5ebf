#!/bin/sh
# Builds the fuzz preset and runs each fuzz target for SECONDS (default 30), FUZZ_PARALLEL at a
# time (default 4), each on a scratch copy of its seed corpus (fuzz/corpus/<target>/), so the
# repository's corpus stays as it is. Fails when a target crashes, printing the input that did it.
# FUZZ_BUILD_JOBS bounds the build's parallel jobs (default: ninja's).
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 600 content_loader
set -e
cd "$(dirname "$0")/.."
seconds="${1:-30}"
[ $# -gt 0 ] && shift
parallel="${FUZZ_PARALLEL:-4}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz ${FUZZ_BUILD_JOBS:+-j "$FUZZ_BUILD_JOBS"}
bin="build/fuzz/fuzz"
targets="$*"
[ -n "$targets" ] || targets=$(ls fuzz/corpus)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zolta-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# One target's run in $scratch/<target>/: its exit status in status, libFuzzer's output in log.
run_one() {
  dir="$scratch/$1"
  mkdir -p "$dir/corpus"
  cp fuzz/corpus/"$1"/* "$dir/corpus/"
  status=0
  # A single input that takes 25 s is a hang, and counts as a crash.
  "$bin/fuzz_$1" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$dir/" "$dir/corpus" >"$dir/log" 2>&1 || status=$?
  echo "$status" >"$dir/status"
}

# The input a failed run saved, as bytes a reader can copy.
show_input() {
  echo "--- input $(basename "$1") ($(wc -c <"$1") bytes):"
  od -c "$1" | head -n 40
  [ "$(wc -c <"$1")" -le 4096 ] && echo "--- base64:" && base64 "$1"
  return 0
}

running=0
for target in $targets; do
  [ -x "$bin/fuzz_$target" ] || { echo "no fuzz target $target" >&2; exit 1; }
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait
    running=0
  fi
done
wait

failed=0
for target in $targets; do
  dir="$scratch/$target"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
  if [ "$(cat "$dir/status")" = "0" ]; then
    echo "fuzz $target: ${runs:-?} runs in $seconds s, no crash"
    continue
  fi
  failed=$((failed + 1))
  echo "fuzz $target: FAILED (exit $(cat "$dir/status")); libFuzzer said:"
  grep -v -e '^#[0-9]' -e '^INFO:' -e '^MS:' "$dir/log" | tail -n 60
  for input in "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* "$dir"/slow-unit-*; do
    [ -f "$input" ] && show_input "$input"
  done
done
[ "$failed" -eq 0 ] || { echo "$failed fuzz target(s) failed" >&2; exit 1; }
