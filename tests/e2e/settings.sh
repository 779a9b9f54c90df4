#!/usr/bin/env bash
# The single-stage settings window beside the emulated flight controller: a
# value typed in is written into the controller, the window is reset to its
# defaults, reading from the controller brings the written value back, and
# the settings saved to a file hold it.
source "$(dirname "$0")/lib.sh"

# Inside the window.
readonly CREATE_X=289 CREATE_Y=317
readonly WRITE_X=704 WRITE_Y=82 READ_X=704 READ_Y=116 DEFAULTS_X=704 DEFAULTS_Y=160
readonly CLOSE_X=704 CLOSE_Y=194
readonly FILE_MENU_X=32 FILE_MENU_Y=31
# The first edit, "Ускорение" (its default 2,0 g).
readonly ACCELERATION_X=379 ACCELERATION_Y=120
readonly WRITTEN_ACCELERATION="4,2"
# The controller keeps it in steps of 1/512 g; files hold thousandths.
readonly KEPT_ACCELERATION=4199

start_display "$1"
mkdir -p "$E2E_WORK/logs"
start_emulator "$E2E_WORK/logs"
start_program

acceleration_differs_from() { settings_edit_differs "$1" "$ACCELERATION_X" "$ACCELERATION_Y"; }

E2E_DOING="opening the settings window"
open_flight_settings "Настройки контроллера одноступенчатой ракеты" 0

E2E_DOING="creating a settings file"
no_file=$(shot settings-no-file)
click_settings "$CREATE_X" "$CREATE_Y"
wait_until "$E2E_PAINT_SECONDS" window_named Warning >/dev/null || fail "no warning before a new settings file"
key Return
wait_until 20 acceleration_differs_from "$no_file" || fail "the new file did not open"
# The desktop's title follows the window's caption.
wait_until "$E2E_PAINT_SECONDS" window_named "$E2E_SETTINGS (Файл: *Новый)" >/dev/null ||
    fail "the desktop's title did not follow the caption ($(xdotool getwindowname "$(settings_window)"))"
note "the title names the new file"
# The panels show one after another.
wait_still "$(window_area "$(settings_window)")"
defaults=$(shot settings-defaults)

E2E_DOING="writing into the controller"
type_in_settings "$ACCELERATION_X" "$ACCELERATION_Y" "$WRITTEN_ACCELERATION"
wait_until "$E2E_PAINT_SECONDS" acceleration_differs_from "$defaults" || fail "the typed value does not show"
write_settings_into_device "$WRITE_X" "$WRITE_Y"

E2E_DOING="reading from the controller"
click_settings "$DEFAULTS_X" "$DEFAULTS_Y"
defaults_back() { ! acceleration_differs_from "$defaults"; }
wait_until "$E2E_PAINT_SECONDS" defaults_back || fail "the defaults did not come back"
wait_still "$(window_area "$(settings_window)")"
reset=$(shot settings-reset)
requests=$(device_requests)
click_settings "$READ_X" "$READ_Y"
wait_until "$DEVICE_JOB_SECONDS" requests_reach $((requests + 2)) || fail "the controller was not read"
wait_until "$DEVICE_JOB_SECONDS" acceleration_differs_from "$reset" || fail "reading did not bring the written value back"
wait_still "$(window_area "$(settings_window)")"
shot settings-read >/dev/null
assert_alive "settings read"

E2E_DOING="saving the settings read"
click_settings "$FILE_MENU_X" "$FILE_MENU_Y"
wait_windows 3
key Down Down Down Down Return
wait_windows 3 10
type_text "$E2E_WORK/read.cfg"
key Return
wait_until 20 test -s "$E2E_WORK/read.cfg" || fail "the settings file was not written"
kept=$(tr -d '\r' <"$E2E_WORK/read.cfg" | grep '^parShSAcc=' || true)
[ "$kept" = "parShSAcc=$KEPT_ACCELERATION" ] || fail "the file holds \"$kept\", not the value written"
note "reading brought back the written $WRITTEN_ACCELERATION g"

E2E_DOING="closing"
click_settings "$CLOSE_X" "$CLOSE_Y"
wait_windows 1 10
wait_main_focus
assert_exits_within_a_second key alt+F4
