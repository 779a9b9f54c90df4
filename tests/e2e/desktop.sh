#!/usr/bin/env bash
# What a user meets on the desktop beside the controller, checked as the user
# would: the main window found by its title with the desktop's own tools; a
# cleared file list shows empty at once; the window picture holds what the
# screen shows of the client area, side panel and all, as PNG and as JPEG; closing the main
# window during a download asks above the download window, where a click
# answers it; and a window another program destroys is closed and the
# program goes on.
# $1: "openbox" or "none".
source "$(dirname "$0")/lib.sh"

start_display "$1"
mkdir -p "$E2E_WORK/logs"
head -c 16384 "$VELZAR_E2E_SAMPLES/sample-flight.log" >"$E2E_WORK/logs/flight.log"
start_emulator "$E2E_WORK/logs"
start_program
main=$(found_window ВЕЛЗАР)

E2E_DOING="the title as X keeps it"
[ "$(xdotool search --name '^ВЕЛЗАР$' 2>/dev/null | grep -cx "$main")" = 1 ] ||
    fail "xdotool search --name does not find the main window: WM_NAME is $(xprop -id "$main" WM_NAME)"
note "the main window is found by its title"

E2E_DOING="the window picture"
save_picture_of window window.png
client_area_shown "$main" "$E2E_WORK/window.png" "$E2E_WORK/window-shown.png"
# The menu line's highlight may still fade as the shot is taken; the side
# panel left empty would differ in tens of thousands of pixels.
differing=$(compare -metric AE "$E2E_WORK/window.png" "$E2E_WORK/window-shown.png" null: 2>&1 | cut -d' ' -f1 || true)
[ "$differing" -lt 2000 ] || fail "the PNG picture differs from the screen in $differing pixels"
save_picture_of window window.jpg
differing=$(compare -metric AE -fuzz 12% "$E2E_WORK/window.jpg" "$E2E_WORK/window-shown.png" null: 2>&1 | cut -d' ' -f1 || true)
[ "$differing" -lt 4000 ] || fail "the JPEG picture differs from the screen in $differing pixels"
note "the window picture equals the screen, PNG and JPEG"

E2E_DOING="the cleared file list"
open_download_window
list_device_files
downloads=$(found_window "$DOWNLOADS")
eval "$(xdotool getwindowgeometry --shell "$downloads")"
click_in "$DOWNLOADS" 334 145
wait_until "$E2E_PAINT_SECONDS" window_named "Confirm" >/dev/null || fail "no question before the clear"
key Return
# The list's first rows, inside its frame: one plain colour when no row shows.
rows="180x30+$((X + 18))+$((Y + 68))"
list_is_empty() { [ "$(convert "$(shot cleared)" -crop "$rows" +repage -format %k info:)" -eq 1 ]; }
wait_until "$E2E_PAINT_SECONDS" list_is_empty || fail "the cleared list still shows its rows"
note "the cleared list shows empty"

E2E_DOING="closing the main window during a download"
emulator_command "logs $E2E_WORK/logs"
emulator_command "delay 30"
download_first_file
wait_windows 2
# The main window's close box, the download still going.
close_main() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    click_inside "$main" $((WIDTH - 12)) 10
}
close_main
question() {
    local window
    for window in $(program_windows); do
        [ "$window" != "$main" ] && [ "$(xdotool getwindowname "$window")" = ВЕЛЗАР ] && echo "$window" && return 0
    done
    return 1
}
wait_until "$E2E_PAINT_SECONDS" question >/dev/null || fail "no question on closing"
asked=$(question)
wait_still "$(window_area "$asked")"
eval "$(xdotool getwindowgeometry --shell "$asked")"
# "Нет", right of the middle on the bottom row: a click reaches it only when
# the question stands above the download window.
click_at $((X + WIDTH / 2 + 40)) $((Y + HEIGHT - 28))
wait_until "$E2E_PAINT_SECONDS" sh -c "! xdotool getwindowname $asked >/dev/null 2>&1 || ! xdotool search --onlyvisible --pid $E2E_APP | grep -qx $asked" ||
    fail "the click did not reach the question (hidden behind the download window?)"
assert_alive "answered No"
window_named "$DOWNLOADS" >/dev/null || fail "the download window went"
note "the question stood above the download window and took the click"
E2E_DOING="a window destroyed from outside"
downloads=$(found_window "$DOWNLOADS")
xdotool windowclose "$downloads"
wait_windows 1
# The device going and coming back repaints the window's status panel: a
# window still thought shown would be painted on the destroyed one.
main_area=$(window_area "$main")
main_changed_since() { [ "$(pixels_differing "$1" "$(shot device-now)" "$main_area")" -gt 0 ]; }
plugged=$(shot device-plugged)
emulator_command unplug
wait_until "$E2E_PAINT_SECONDS" main_changed_since "$plugged" || fail "the main window did not show the device gone"
wait_still "$main_area"
unplugged=$(shot device-unplugged)
emulator_command plug
wait_until "$E2E_PAINT_SECONDS" main_changed_since "$unplugged" || fail "the main window did not show the device back"
wait_still "$main_area"
assert_alive "a window closed from outside"
note "a window destroyed from outside is closed, the program goes on"

E2E_DOING="ending"
emulator_command "delay 0"
click_in ВЕЛЗАР 400 300
wait_main_focus
close_main
wait_until "$E2E_PAINT_SECONDS" question >/dev/null || wait_until "$E2E_PAINT_SECONDS" program_gone ||
    fail "neither a question nor the end"
question >/dev/null && key Return
wait_until "$E2E_PAINT_SECONDS" program_gone || fail "the program did not end after Yes"
note "answered Yes, the program ended"
