#!/usr/bin/env bash
# Installs what the viewer needs, builds it, and runs it from build/, where the build put the robot
# scene (De_209.asc) and its textures (tex/). Arguments go to the viewer (the toolkit's own, such as
# -geometry 800x600). Without a display it renders a short walk with the headless renderer instead.
# It says what it does as it goes; its last line says what to do next.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
mkdir -p images
if [[ -n "${DISPLAY:-}" ]]; then
  echo "Starting the viewer in a window (close the window to end it): cd build && ./strivex-release $*"
  status=0
  ./strivex-release "$@" || status=$?
  echo "To start the viewer again: cd build && ./strivex-release"
  exit $status
fi
frames=30
echo "No display (DISPLAY is not set): drawing $frames frames of the walk without a window instead ..."
./strivex-render --frames $frames --format png --output walk --replace > /dev/null
echo "Done: $frames frames of the walk, the first $(pwd)/walk/image000.png (any image viewer opens them); with a display, start the viewer: cd build && ./strivex-release"
