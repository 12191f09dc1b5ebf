#!/usr/bin/env bash
# Builds Release and prints one table of the game's performance figures, each beside its floor
# (bench/floors: the same libraries doing the least that does the job) where one exists.
#
#   scripts/bench.sh [--quick] [--no-build]
#
# --quick     shorter benchmarks, 9 rounds of the start-ups instead of 31 and 3 of the physics
#             step instead of 10, 3 s drawn runs instead of 10 s and a 10 s paced run instead of 60 s
# --no-build  measure the binaries already in build/release
#
# Drawn runs use two cores of Mesa's software driver under Xvfb (BENCH_CORES, default 0,1).
# Start-up is exec to exit of a one-frame run (--frames 1), the game's and the floor's alike:
# windowed, that frame has been presented when the program ends.
# The start-ups and the physics step are taken in turns with their floors (medians of the
# rounds), as this machine's speed drifts by more than the differences measured. The headless
# start is also counted in instructions (valgrind), which that drift does not move.
# The ratio column is the game's cost in floors: time over the floor's time, or the floor's
# rate over the game's rate; 1.00 is as cheap as the floor.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SCRIPT=$ROOT/scripts/$(basename "$0")
BUILD_DIR=$ROOT/build/release
CORES=${BENCH_CORES:-0,1}
QUICK=0
BUILD=1

# The game sizes its window to 90 % of the display in 9:16 steps, so each window size comes
# from a screen just large enough for it.
declare -A SCREEN_FOR=([720x1280]=800x1423 [1080x1920]=1200x2134)

settings() {
  if [ "$QUICK" = 1 ]; then
    START_ROUNDS=9 STEP_ROUNDS=3 DRAWN_SECONDS=3 PACED_SECONDS=10 MIN_TIME=0.05
  else
    START_ROUNDS=31 STEP_ROUNDS=10 DRAWN_SECONDS=10 PACED_SECONDS=60 MIN_TIME=0.5
  fi
  GAME=$BUILD_DIR/src/zolta
  BENCH=$BUILD_DIR/bench/zolta_bench
  FLOORS=$BUILD_DIR/bench/floors
  MEASURE=$FLOORS/bench_measure
}

# The last JSON line a program printed; its field, or nothing.
summary_field() { grep '^{' "$1" 2>/dev/null | tail -n 1 | jq -r ".$2 // empty" 2>/dev/null || true; }

# measure NAME COMMAND...: runs it with its output in $WORK/NAME.out, and its wall time (ms)
# and peak memory (kB) in $WORK/NAME.figures; answers the command's status.
measure() {
  local name=$1
  shift
  "$MEASURE" "$WORK/$name.figures" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err"
}
wall_ms() { cut -d' ' -f1 "$WORK/$1.figures" 2>/dev/null || true; }
peak_mb() { awk '{ printf "%.1f", $2 / 1024 }' "$WORK/$1.figures" 2>/dev/null || true; }

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# in_turns GAME FLOOR KIND ROUNDS: runs the commands in the arrays named GAME and FLOOR one
# after the other, ROUNDS times after one warming round, and records KIND's median of each
# (game_KIND, floor_KIND). Taken in turns, a machine that speeds up or slows down meanwhile
# moves both alike, so their ratio holds; a start-up takes milliseconds, so it is taken more
# often, its single rounds scattering by half. KIND is start_* (wall ms) or step_us (a
# floor-shaped benchmark).
in_turns() {
  local -n game=$1 floor=$2
  local kind=$3 rounds=$4 i side
  for ((i = 0; i <= rounds; i++)); do
    measure "game-$kind" "${game[@]}" && measure "floor-$kind" "${floor[@]}" || return 0
    [ "$i" -eq 0 ] && continue
    for side in game floor; do turn_figure "$side-$kind" "$kind" >>"$WORK/$side-$kind.turns"; done
  done
  for side in game floor; do record "${side}_$kind" "$(median <"$WORK/$side-$kind.turns")"; done
}
turn_figure() {
  case $2 in
    step_us) jq -r '[.benchmarks[] | select(.run_type != "aggregate")][0].real_time // empty' "$WORK/$1.out" ;;
    *) wall_ms "$1" ;;
  esac
}

record() { printf '%s=%s\n' "$1" "$2" >>"$FIGURES"; }

# instructions COMMAND...: the instructions (millions) the command runs, counted by valgrind;
# nothing without valgrind.
instructions() {
  command -v valgrind >/dev/null || return 0
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    awk '$2 == "Collected" { printf "%.1f", $4 / 1e6 }'
}

game_can() { "$GAME" --help 2>/dev/null | grep -q -- "$1"; }

# Drawn runs, inside the display xvfb-run made: the game's unpaced Level 1 and the window
# floor at the same size; at the default size also both programs' start to the first frame.
drawn_part() {
  local size=$1 data
  data=$(mktemp -d "$WORK/data.XXXX")
  # Before the game has --unpaced the run is paced: its memory counts, its rate does not.
  local unpaced=() field
  game_can --unpaced && unpaced=(--unpaced)
  measure "game-$size" "$GAME" "${unpaced[@]}" --scene Level1 --autopilot --seed 1 --seconds "$DRAWN_SECONDS" \
    --data-dir "$data" || true
  record "game_peak_$size" "$(peak_mb "game-$size")"
  if [ ${#unpaced[@]} -gt 0 ]; then
    for field in fps longestFrameMs drawCalls triangles; do
      record "game_${field}_$size" "$(summary_field "$WORK/game-$size.out" "$field")"
    done
  fi
  local draws triangles
  draws=$(summary_field "$WORK/game-$size.out" drawCalls)
  triangles=$(summary_field "$WORK/game-$size.out" triangles)
  measure "floor-$size" "$FLOORS/floor_window" --window "$size" --seconds "$DRAWN_SECONDS" \
    --draws "${draws:-10}" --triangles "${triangles:-5900}" || true
  record "floor_fps_$size" "$(summary_field "$WORK/floor-$size.out" fps)"
  record "floor_longestFrameMs_$size" "$(summary_field "$WORK/floor-$size.out" longestFrameMs)"
  record "floor_peak_$size" "$(peak_mb "floor-$size")"
  if [ "$size" = 1080x1920 ]; then
    # As a player sees it: 60 frames a second, if every frame is drawn within its period.
    measure game-paced "$GAME" --scene Level1 --autopilot --seed 1 --seconds "$PACED_SECONDS" --data-dir "$data" || true
    # The floor paced alike: its late frames are what this machine gives any program.
    measure floor-paced "$FLOORS/floor_window" --window "$size" --seconds "$PACED_SECONDS" --paced 1 \
      --draws "${draws:-10}" --triangles "${triangles:-5900}" || true
    for field in fps longestFrameMs framesOver20Ms; do
      record "game_paced_$field" "$(summary_field "$WORK/game-paced.out" "$field")"
      record "floor_paced_$field" "$(summary_field "$WORK/floor-paced.out" "$field")"
    done
    local game_start=("$GAME" --frames 1 --data-dir "$data")
    local floor_start=("$FLOORS/floor_window" --window "$size" --frames 1)
    in_turns game_start floor_start start_windowed "$START_ROUNDS"
  fi
}

run_drawn() {
  local size=$1
  local quick=()
  [ "$QUICK" = 1 ] && quick=(--quick)
  taskset -c "$CORES" env LP_NUM_THREADS=2 WORK="$WORK" FIGURES="$FIGURES" \
    xvfb-run -a -s "-screen 0 ${SCREEN_FOR[$size]}x24" "$SCRIPT" "${quick[@]}" --drawn-part "$size" </dev/null ||
    echo "bench: the drawn run at $size failed (see $WORK)" >&2
}

benchmark_field() {  # NAME FIELD: the benchmark, or the first of its arguments; if repeated, the median
  jq -r --arg name "$1" --arg field "$2" \
    '[.benchmarks[] | select((.name == $name or (.name | startswith($name + "/"))) and (.run_type != "aggregate" or .aggregate_name == "median"))][0][$field] // empty' \
    "$WORK/bench.json" 2>/dev/null || true
}

run_benchmarks() {
  "$BENCH" --benchmark_filter='^(RunFrame|LevelFrame|LevelRun/seed:1/|UiFrame|SavePlayerRecord)' \
    --benchmark_min_time="$MIN_TIME" --benchmark_out="$WORK/bench.json" --benchmark_out_format=json \
    >"$WORK/bench.out" 2>&1 || echo "bench: zolta_bench failed (see $WORK/bench.out)" >&2
  local game_step=("$BENCH" --benchmark_filter='^StepWithTraffic$' --benchmark_min_time="$MIN_TIME" --benchmark_format=json)
  local floor_step=("$FLOORS/floor_physics" --benchmark_min_time="$MIN_TIME" --benchmark_format=json)
  in_turns game_step floor_step step_us "$STEP_ROUNDS"
  record frame_us "$(benchmark_field RunFrame real_time)"
  record drawn_frame_ms "$(benchmark_field LevelFrame real_time)"
  record level_run_ms "$(benchmark_field LevelRun/seed:1 real_time)"
  record setup_ms "$(benchmark_field LevelRun/seed:1 setup_ms)"
  record allocs_per_frame "$(benchmark_field LevelRun/seed:1 allocs_per_frame)"
  record ui_us "$(benchmark_field UiFrame real_time)"
  record ui_drawn_us "$(benchmark_field UiFrameDrawn real_time)"
  record save_us "$(benchmark_field SavePlayerRecord real_time)"
}

run_headless() {
  local level data
  for level in 1 2; do
    data=$(mktemp -d "$WORK/data.XXXX")
    measure "level$level" "$GAME" --headless --autopilot --scene "Level$level" --seed 1 --seconds 600 --data-dir "$data" || true
    record "game_s_per_wall_s_$level" "$(grep '^{' "$WORK/level$level.out" | tail -n 1 |
      jq -r 'if .wallSeconds > 0 then .gameSeconds / .wallSeconds else empty end' 2>/dev/null || true)"
    record "peak_headless_$level" "$(peak_mb "level$level")"
  done
  data=$(mktemp -d "$WORK/data.XXXX")
  local game_start=("$GAME" --headless --frames 1 --data-dir "$data") floor_start=("$FLOORS/floor_libraries")
  in_turns game_start floor_start start_headless "$START_ROUNDS"
  record game_start_instructions "$(instructions "${game_start[@]}")"
  record floor_start_instructions "$(instructions "${floor_start[@]}")"
  record game_libraries "$(ldd "$GAME" | wc -l)"
  record floor_libraries "$(ldd "$FLOORS/floor_libraries" | wc -l)"
}

run_install() {
  local prefix=$WORK/prefix
  cmake --install "$BUILD_DIR" --prefix "$prefix" --strip >"$WORK/install.out" 2>&1 || return 0
  [ -x "$prefix/bin/zolta" ] && record install_mb "$(du -sk "$prefix" | awk '{ printf "%.1f", $1 / 1024 }')"
  return 0
}

# ratio VALUE FLOOR time|rate: the game's cost in floors.
ratio() {
  awk -v v="$1" -v f="$2" -v kind="$3" 'BEGIN {
    if (v == "" || f == "" || v + 0 <= 0 || f + 0 <= 0) { print "n/a"; exit }
    printf "%.2f", kind == "rate" ? f / v : v / f }'
}

number() { [ -n "$1" ] && awk -v v="$1" -v d="$2" 'BEGIN { printf "%.*f", d, v }' || echo n/a; }

row() {  # LABEL DIGITS KEY [FLOOR-KEY time|rate]
  local label=$1 digits=$2 value=${F[$3]:-} floor="" ratio=""
  if [ $# -ge 5 ]; then
    floor=$(number "${F[$4]:-}" "$digits")
    ratio=$(ratio "$value" "${F[$4]:-}" "$5")
  fi
  printf '%-50s %12s %12s %8s\n' "$label" "$(number "$value" "$digits")" "$floor" "$ratio"
}

print_table() {
  declare -gA F
  local key value
  while IFS='=' read -r key value; do F[$key]=$value; done <"$FIGURES"
  printf '%-50s %12s %12s %8s\n' "figure" "game" "floor" "x floor"
  printf '%-50s %12s %12s %8s\n' "------" "----" "-----" "-------"
  row "frame, 60 vehicles (RunFrame, us)" 1 frame_us
  row "drawn level frame, offscreen (LevelFrame, ms)" 1 drawn_frame_ms
  row "level run, Level 1 seed 1 (LevelRun, ms)" 1 level_run_ms
  row "physics step with traffic (StepWithTraffic, us)" 1 game_step_us floor_step_us time
  row "UI frame (UiFrame, us)" 1 ui_us
  row "UI frame drawn (UiFrameDrawn, us)" 1 ui_drawn_us
  row "save (SavePlayerRecord median, us)" 1 save_us
  row "headless Level 1, game s per wall s" 0 game_s_per_wall_s_1
  row "headless Level 2, game s per wall s" 0 game_s_per_wall_s_2
  row "world setup (LevelRun setup_ms, ms)" 1 setup_ms
  row "heap allocations per frame (LevelRun)" 2 allocs_per_frame
  row "peak memory, headless Level 1 600 s (MB)" 1 peak_headless_1
  row "peak memory, drawn Level 1 1080x1920 (MB)" 1 game_peak_1080x1920 floor_peak_1080x1920 time
  row "libraries loaded (ldd lines)" 0 game_libraries floor_libraries time
  row "start-up, headless --frames 1 (median ms)" 1 game_start_headless floor_start_headless time
  row "start-up, headless --frames 1 (M instructions)" 1 game_start_instructions floor_start_instructions time
  row "start-up, windowed to first frame (median ms)" 1 game_start_windowed floor_start_windowed time
  local size
  for size in 720x1280 1080x1920; do
    row "unpaced fps, $size, 2 cores" 1 "game_fps_$size" "floor_fps_$size" rate
    row "longest frame, $size (ms)" 1 "game_longestFrameMs_$size" "floor_longestFrameMs_$size" time
  done
  row "paced fps, 1080x1920, 2 cores, $PACED_SECONDS s" 2 game_paced_fps floor_paced_fps rate
  row "longest frame, paced 1080x1920 (ms)" 1 game_paced_longestFrameMs floor_paced_longestFrameMs time
  row "frames over 20 ms, paced 1080x1920" 0 game_paced_framesOver20Ms floor_paced_framesOver20Ms time
  row "draw calls per frame, 1080x1920" 0 game_drawCalls_1080x1920
  row "triangles per frame, 1080x1920" 0 game_triangles_1080x1920
  row "install size, stripped as packaged (MB)" 1 install_mb
}

build() {
  cmake --preset release -S "$ROOT" >/dev/null
  cmake --build "$BUILD_DIR" -j "${BENCH_JOBS:-3}" \
    --target zolta zolta-desktop-entries zolta_bench floor_window floor_physics floor_same_libraries bench_measure
}

main() {
  while [ $# -gt 0 ]; do
    case $1 in
      --quick) QUICK=1 ;;
      --no-build) BUILD=0 ;;
      --drawn-part) settings; drawn_part "$2"; exit 0 ;;
      -h | --help) sed -n '2,/^set /p' "$0" | grep '^#' | sed 's/^# \{0,1\}//'; exit 0 ;;
      *) echo "bench: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
  done
  settings
  local tool
  for tool in jq taskset xvfb-run; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is missing; scripts/install-deps.sh --bench installs it" >&2; exit 1; }
  done
  cd "$ROOT"
  [ "$BUILD" = 1 ] && build
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/zolta-bench.XXXXXX")
  FIGURES=$WORK/figures
  : >"$FIGURES"
  echo "bench: figures and logs in $WORK" >&2
  run_benchmarks
  run_headless
  run_drawn 720x1280
  run_drawn 1080x1920
  run_install
  print_table
}

main "$@"
