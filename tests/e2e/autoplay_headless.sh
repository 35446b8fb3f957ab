#!/usr/bin/env bash
# The README's play command without a display: the runner plays the whole game by itself,
# headless, and writes a picture of every step (at half the design size in each direction,
# which keeps the software renderer to a quarter of the pixels). It must get through and
# leave the pictures.
set -euo pipefail
game=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
log="$out/run.log"
if ! "$game" --headless --autoplay --seed 11 --size 384x512 --screenshot-dir "$out/shots" --screenshot-every 0 >"$log" 2>&1; then
  echo "autoplay run failed:"; tail -20 "$log"; exit 1
fi
grep -q "autoplay: played 6 activities to their end" "$log" || { echo "the bot did not finish:"; tail -20 "$log"; exit 1; }
steps=$(find "$out/shots" -name 'step_*.png' | wc -l)
[ "$steps" -ge 15 ] || { echo "only $steps step pictures"; exit 1; }
for want in dress_up_finished activity_2_start milk__finished cereal__clean_mouth cereal__finished feeding_finished \
    bath__toy_given care__brushing_the_teeth sick_baby_care_finished sleep_finished level_screen; do
  ls "$out/shots" | grep -q "$want" || { echo "no picture of: $want"; exit 1; }
done
echo "autoplay: $steps step pictures in $out/shots"
