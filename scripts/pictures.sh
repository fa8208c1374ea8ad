#!/usr/bin/env bash
# Renders the README's pictures from the current build with strivex-render, so that they show what
# the program draws today. Rerun it after any change to the look, and commit the two files:
#   docs/modes.png  one still of each render mode side by side (textured, solid, wireframe);
#   docs/walk.webp  the walk, looping without a seam.
# Needs a build in build/ (scripts/build.sh) and ffmpeg (apt-get install ffmpeg).
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -x build/strivex-render && -s build/De_209.asc ]] || {
  echo "pictures: no build in build/; run scripts/build.sh first" >&2; exit 1; }
command -v ffmpeg > /dev/null || { echo "pictures: needs ffmpeg (apt-get install ffmpeg)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A three-quarter view from a little above, where the legs and the hull both show.
view=(--azimuth 210 --elevation 15)
render() { build/strivex-render --scene build --format png "${view[@]}" "$@" > /dev/null; }
encode() { ffmpeg -hide_banner -loglevel error -nostats -y "$@"; }

for mode in textured solid wireframe; do
  render --mode "$mode" --frames 1 --size 360x360 --output "$work/$mode"
done
encode -i "$work/textured/image000.png" -i "$work/solid/image000.png" -i "$work/wireframe/image000.png" \
  -filter_complex "[0][1][2]hstack=inputs=3" docs/modes.png

# At medium speed a step of the gait takes 2000 ms and the ground moves one unit per step, so after
# 10 000 ms both the legs and the 2.5-unit ground tile are back where they started: 100 frames of
# 100 ms, and the animation loops without a jump. Small and lossy, to stay a few hundred KiB.
render --frames 100 --step 100 --size 250x250 --output "$work/walk"
encode -framerate 10 -i "$work/walk/image%03d.png" -c:v libwebp_anim -quality 40 -compression_level 6 -loop 0 \
  docs/walk.webp

for picture in docs/modes.png docs/walk.webp; do
  echo "$picture: $(($(stat -c %s "$picture") / 1024)) KiB"
done
