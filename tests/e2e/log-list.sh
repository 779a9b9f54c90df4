#!/usr/bin/env bash
# The download window's file list holding more files than it shows at
# once: its skinned slider, dragged along its track with the button held,
# scrolls the files while it moves, and they stay where it is let go.
source "$(dirname "$0")/lib.sh"

start_display "$1"
mkdir -p "$E2E_WORK/logs"
for i in $(seq 1 33); do
    head -c 256 "$VELZAR_E2E_SAMPLES/sample-flight.log" >"$E2E_WORK/logs/flight$(printf %02d "$i").log"
done
start_emulator "$E2E_WORK/logs"
start_program
open_download_window
list_device_files

window=$(found_window "$DOWNLOADS")
eval "$(xdotool getwindowgeometry --shell "$window")"
# In the window: the list's rows above its horizontal bar, and the bar's
# slider, which starts just right of the left arrow (27 to 89 wide at 33 files).
rows="200x200+$((X + 14))+$((Y + 64))"
slider_y=$((Y + 288))
grab_x=$((X + 58))
track_end=$((X + 210))
wait_still "$rows"
listed=$(shot listed)

move_to "$grab_x" "$slider_y"
xdotool mousedown 1
for x in $(seq "$grab_x" 20 "$track_end") "$track_end"; do
    move_to "$x" "$slider_y"
    sleep 0.05
done
wait_still "$rows"
held=$(shot held)
[ "$(pixels_differing "$listed" "$held" "$rows")" -gt 0 ] ||
    fail "the files did not move while the slider was dragged"
note "the files follow the dragged slider"

xdotool mouseup 1
wait_still "$rows"
released=$(shot released)
[ "$(pixels_differing "$held" "$released" "$rows")" -eq 0 ] ||
    fail "the files moved again when the slider was let go"
[ "$(pixels_differing "$listed" "$released" "$rows")" -gt 0 ] || fail "the files went back when the slider was let go"
note "they stay where the slider was let go"
assert_alive "slider drag"
