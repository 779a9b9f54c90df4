#!/usr/bin/env bash
# Windows brought to the front by the desktop rather than by a click of
# ours take their clicks. The main window is clicked over the firmware
# window, which is then raised and given the keyboard through the window
# manager (as Alt+Tab or a taskbar does) or, without one, by another
# program: its title lights as when it was active, and a click on its menu,
# then Escape, then one click on its "Закрыть" closes it. Opened again and
# only raised by another program, its "Закрыть" takes the first click too.
# The log window, raised and given the keyboard the same way, closes by a
# click on its close box. $1: "openbox" or "none".
source "$(dirname "$0")/lib.sh"

readonly FIRMWARE="Обновление прошивки"
# Inside the firmware window: its menu's "Файл" and its "Закрыть".
readonly FILE_X=20 FILE_Y=30 CLOSE_X=434 CLOSE_Y=402
# A point of the main window no other window covers.
readonly MAIN_X=20 MAIN_Y=300
# The close box, this far in from a window's right edge and down from its top.
readonly CLOSE_BOX_LEFT=12 CLOSE_BOX_DOWN=11

readonly E2E_WM=$1
start_display "$1"
mkdir -p "$E2E_WORK/logs"
start_emulator "$E2E_WORK/logs"
start_program

# True when the X server stacks window $1 over every other of the program:
# last in the window manager's stacking list, or without one the first of
# the root's children xwininfo lists (it lists the top first).
window_on_top() {
    local top
    if [ "$E2E_WM" = openbox ]; then
        top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*, *//; s/.* //')
    else
        top=$(xwininfo -root -children | awk '/^ +0x/ { print $1; exit }')
    fi
    [ -n "$top" ] && [ "$((top))" = "$1" ]
}

# The window's title bar, as WxH+X+Y.
title_area() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$((WIDTH - 60))x14+$((X + 30))+$((Y + 4))"
}

# True when the title of window $1 looks as in screenshot $2.
title_as_in() { [ "$(pixels_differing "$2" "$(shot title-now)" "$(title_area "$1")")" -eq 0 ]; }

# The main window clicked over window $1, which is then raised by the
# desktop, and given the keyboard unless $2 is "raised-only": its title
# lights as in screenshot $2.
main_over_then_raised() {
    click_at "$MAIN_X" "$MAIN_Y"
    wait_main_focus
    if [ "$2" = raised-only ]; then
        xdotool windowraise "$1"
        wait_until "$E2E_PAINT_SECONDS" window_on_top "$1" || fail "the window was not raised"
        return
    fi
    if [ "$E2E_WM" = openbox ]; then
        xdotool windowactivate "$1"
    else
        xdotool windowraise "$1" windowfocus "$1"
    fi
    wait_until "$E2E_PAINT_SECONDS" sh -c "[ \"\$(xdotool getwindowfocus)\" = $1 ]" ||
        fail "the raised window did not keep the keyboard"
    wait_until "$E2E_PAINT_SECONDS" title_as_in "$1" "$2" || fail "the raised window's title did not light"
}

# Контроллер → Обновление прошивки: the window shown, drawn, with the keyboard.
open_firmware_window() {
    key F10 Right Return
    wait_windows 2
    key Down Down Down Down Return
    firmware=$(found_window "$FIRMWARE")
    wait_focus_on "$FIRMWARE"
    wait_still "$(window_area "$firmware")"
}

E2E_DOING="the firmware window raised by the desktop"
open_firmware_window
lit=$(shot firmware-active)
main_over_then_raised "$firmware" "$lit"
shot firmware-raised >/dev/null
# Its menu opens at the first click; Escape closes it, and the first click
# on "Закрыть" after closes the window.
click_inside "$firmware" "$FILE_X" "$FILE_Y"
wait_windows 3
key Escape
wait_windows 2
click_inside "$firmware" "$CLOSE_X" "$CLOSE_Y"
wait_windows 1
wait_main_focus
assert_alive "the firmware window raised"
note "the raised firmware window lit its title and took its clicks"

E2E_DOING="the firmware window raised alone by another program"
open_firmware_window
main_over_then_raised "$firmware" raised-only
click_inside "$firmware" "$CLOSE_X" "$CLOSE_Y"
wait_windows 1
wait_main_focus
assert_alive "the firmware window raised alone"
note "the firmware window raised alone took the click on its \"Закрыть\""

E2E_DOING="the log window raised by the desktop"
open_download_window
downloads=$(found_window "$DOWNLOADS")
lit=$(shot downloads-active)
main_over_then_raised "$downloads" "$lit"
eval "$(xdotool getwindowgeometry --shell "$downloads")"
click_inside "$downloads" $((WIDTH - CLOSE_BOX_LEFT)) "$CLOSE_BOX_DOWN"
wait_windows 1
wait_main_focus
assert_alive "the log window raised"
note "the raised log window lit its title and took the click on its close box"

E2E_DOING="closing"
assert_exits_within_a_second key alt+F4
