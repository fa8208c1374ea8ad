#!/usr/bin/env bash
# Configures and builds into build/, the directory the viewer runs from (the build writes the robot
# scene De_209.asc and its textures tex/ there).
#   scripts/build.sh          what a user runs: both viewers, the generated scene and textures, and
#                             the headless renderer strivex-render;
#   scripts/build.sh --tests  everything: that, the tests, the benchmarks and the other tools.
# The build's output goes to build/build.log, shown only when the build fails; meanwhile one line
# shows how far it is (rewritten on a terminal, every quarter otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  --tests) all=ON ;;
  "") all=OFF ;;
  *) echo "usage: scripts/build.sh [--tests]" >&2; exit 2 ;;
esac
mkdir -p build
log=build/build.log
echo "Building into build/ ..."
cmake -S . -B build -DCMAKE_BUILD_TYPE= -DSTRIVEX_HEADLESS=ON -DSTRIVEX_TESTS=$all -DSTRIVEX_BENCH=$all \
  -DSTRIVEX_FUZZ=OFF > "$log" 2>&1 || {
  cat "$log"; exit 1; }
targets=()
[[ $all == ON ]] || targets=(--target strivex strivex-release robot_scene strivex-render)

# The build's "[ 42%]" lines, as one line of progress.
progress() {
  local terminal=0
  [[ -t 1 ]] && terminal=1
  awk -v terminal=$terminal '
    match($0, /^\[ *[0-9]+%\]/) {
      percent = substr($0, RSTART + 1, RLENGTH - 3) + 0
      if (percent <= shown) next
      shown = percent
      if (terminal) printf "\r  building: %3d%%", percent
      else if (percent >= due) { printf "  building: %d%%\n", percent; due = percent - percent % 25 + 25 }
      fflush()
    }
    END { if (terminal && shown) printf "\r\033[K" }'
}

start=$SECONDS
status=0
cmake --build build -j"$(nproc)" "${targets[@]}" 2>&1 | tee -a "$log" | progress || status=$?
if (( status != 0 )); then
  tail -50 "$log"
  exit 1
fi
echo "Built in $((SECONDS - start)) s (the compiler's output is in build/build.log)."
