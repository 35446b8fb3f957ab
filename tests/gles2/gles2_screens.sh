#!/usr/bin/env bash
# Every screen the bot reaches, drawn by the GLES 2 back-end (Mesa through EGL, no display)
# and by the SDL software renderer from the same seed, must show the same pictures within
# the tolerance of compare_shots.py; the GLES 2 run must not see one GL error.
#   gles2_screens.sh GAME OUT_DIR           headless, the whole playthrough (both runs side by
#                                           side, at half the design size in each direction)
#   gles2_screens.sh GAME OUT_DIR --window  in a window under Xvfb, one frame of the main screen
set -euo pipefail
game=$1
out=$2
mode=${3:-}
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out"

run() {  # run NAME ARGS...: the runner's output goes to OUT/NAME.log
  local name=$1
  shift
  if ! "$game" "$@" >"$out/$name.log" 2>&1; then
    echo "the $name run failed:"; tail -20 "$out/$name.log"; exit 1
  fi
}

if [ "$mode" = "--window" ]; then
  command -v xvfb-run >/dev/null || { echo "SKIPPED: xvfb-run is not installed"; exit 77; }
  mkdir -p "$out/sdl" "$out/gles2"
  run sdl --headless --seed 3 --frames 240 --screenshot "$out/sdl/main_screen.png"
  # SDL_VIDEODRIVER from the test environment would keep the window off the X server. Under
  # the sanitizer build the leak check is off for this run only: the D-Bus and X libraries a
  # window brings in keep allocations to the end.
  if ! env -u SDL_VIDEODRIVER ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" xvfb-run -a -s "-screen 0 1280x1280x24" \
      "$game" --renderer gles2 --size 768x1024 --seed 3 --frames 240 \
      --screenshot "$out/gles2/main_screen.png" >"$out/gles2.log" 2>&1; then
    echo "the windowed GLES 2 run failed:"; tail -20 "$out/gles2.log"; exit 1
  fi
else
  run sdl --headless --autoplay --seed 11 --size 384x512 --screenshot-dir "$out/sdl" --screenshot-every 0 &
  sdl_run=$!
  run gles2 --headless --renderer gles2 --autoplay --seed 11 --size 384x512 --screenshot-dir "$out/gles2" --screenshot-every 0
  wait "$sdl_run"
  grep -q "autoplay: played 6 activities to their end" "$out/gles2.log" ||
    { echo "the bot did not finish on GLES 2:"; tail -20 "$out/gles2.log"; exit 1; }
fi

grep -q "runner: game, gles2" "$out/gles2.log" || { echo "the run did not draw with GLES 2:"; tail -20 "$out/gles2.log"; exit 1; }
grep -m1 "gles2: OpenGL ES" "$out/gles2.log"
if grep -q "GL error" "$out/gles2.log"; then
  echo "GL errors during the run:"; grep "GL error" "$out/gles2.log" | head; exit 1
fi
shots=$(ls "$out/sdl" | wc -l)
gshots=$(ls "$out/gles2" | wc -l)
[ "$shots" -eq "$gshots" ] || { echo "$shots SDL pictures but $gshots GLES 2 pictures"; exit 1; }
# At half size every outline is a larger share of the picture, and the two back-ends sample
# outlines differently (nearest against linear): up to 7 % of a playthrough picture's pixels
# differ there, one by one. A real fault (a sprite missing, misplaced or miscoloured) makes
# a solid patch of differing pixels, which the patch limit catches at either size.
share=0.01
[ "$mode" = "--window" ] || share=0.08
/usr/bin/python3 "$here/compare_shots.py" "$out/sdl" "$out/gles2" --diff-dir "$out/diff" --max-share "$share"
