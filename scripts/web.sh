#!/usr/bin/env bash
# The viewer as a web page, from the same sources: builds build-web/ (the optimised program for the
# browser, its scene and textures preloaded, the page) and prints how to serve it.
#   scripts/web.sh          installs Debian's emscripten if it is missing, then builds;
#   scripts/web.sh --test   also installs chromium and runs the page's test in headless Chromium
#                           (the page's frames against strivex-render's, its controls, its console).
# The scene and textures come from the project's generator, built in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  --test) testing=1 ;;
  "") testing=0 ;;
  *) echo "usage: scripts/web.sh [--test]" >&2; exit 2 ;;
esac

packages=(emscripten python3)
(( testing )) && packages+=(chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if (( ${#missing[@]} > 0 )); then
  as_root=()
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo > /dev/null || { echo "web.sh: install these Debian packages as root: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
  fi
  echo "Installing ${missing[*]} (about 1.6 GB with chromium; a few minutes)"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
fi
scripts/install-deps.sh > /dev/null

# emcc's JavaScript tools need Debian's node modules, also where node itself is not Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

mkdir -p build build-web/obj
log=build-web/build.log
: > "$log"
options=()
[[ -f build/CMakeCache.txt ]] || options=(-DCMAKE_BUILD_TYPE= -DSTRIVEX_TESTS=OFF -DSTRIVEX_BENCH=OFF)
targets=(robot_scene)
(( testing )) && targets+=(strivex-render)
echo "Building the scene generator and the scene in build/ ..."
{ cmake -S . -B build "${options[@]}" && cmake --build build -j2 --target "${targets[@]}"; } >> "$log" 2>&1 || {
  cat "$log"; exit 1; }

echo "Compiling for the browser into build-web/ ..."
program=$(ls platform/*.cpp model/*.cpp image/*.cpp render/*.cpp motion/*.cpp app/*.cpp |
          grep -v -e platform/sanitizer_defaults.cpp -e platform/keep_modules_mapped.cpp)
layer=$(ls web/*.cpp)
# The program's sources see the layer's map; the layer itself calls the browser's GL directly.
compile() {
  local extra=()
  [[ $1 == web/* ]] || extra=(-include web/layer_map.h)
  em++ -std=c++20 -O2 -DNDEBUG -Wall -Wextra -I. "${extra[@]}" -c "$1" -o "build-web/obj/$(tr / _ <<< "${1%.cpp}").o"
}
export -f compile
rm -f build-web/obj/*.o  # a source gone from the tree must not stay linked
printf '%s\n' $program $layer | xargs -P 2 -I{} bash -c 'compile {}' >> "$log" 2>&1 || { cat "$log"; exit 1; }

# LEGACY_GL_EMULATION: the fixed-function GL that the layer draws with. GL_TESTING keeps the
# drawing buffer after a frame is shown: manual mode reads the previous frame before clearing.
em++ -O2 build-web/obj/*.o -o build-web/strivex.js \
  -sLEGACY_GL_EMULATION=1 -sGL_TESTING=1 -sALLOW_MEMORY_GROWTH=1 \
  -sEXPORTED_FUNCTIONS=_main,_PageMenuChoice,_PageMouseMotion,_PageHoldClock -sEXPORTED_RUNTIME_METHODS=FS \
  --preload-file build/De_209.asc@/De_209.asc --preload-file build/tex@/tex >> "$log" 2>&1 || {
  cat "$log"; exit 1; }
cp web/page/index.html web/page/page.js build-web/
echo "Built build-web/: index.html, page.js, strivex.js, strivex.wasm, strivex.data ($(du -sh build-web/strivex.data | cut -f1) of scene and textures)."

if (( testing )); then
  node tests/web/page_test.mjs build-web build
else
  echo "Serve it with:  cd build-web && python3 -m http.server 8000 --bind 127.0.0.1"
  echo "then open http://127.0.0.1:8000/ in a browser."
fi
