#!/usr/bin/env bash
# The DIP controller's settings window beside the emulated DIP controller: a
# value typed in is written into the controller (both blocks), another
# value is typed over it without writing, and reading the
# controller brings the written value back. (The window's "Настройки по
# умолчанию" does nothing.)
source "$(dirname "$0")/lib.sh"

# Inside the window.
readonly WRITE_X=1011 WRITE_Y=83 READ_X=1011 READ_Y=117 CLOSE_X=67 CLOSE_Y=722
# The first edit, "Ускорение" (its default 2,00 g).
readonly ACCELERATION_X=480 ACCELERATION_Y=117
readonly WRITTEN_ACCELERATION="4,2" UNWRITTEN_ACCELERATION="3,3"

start_display openbox
mkdir -p "$E2E_WORK/logs"
start_emulator "$E2E_WORK/logs" dip
start_program

acceleration_differs_from() { settings_edit_differs "$1" "$ACCELERATION_X" "$ACCELERATION_Y"; }
acceleration_shows() { ! acceleration_differs_from "$1"; }

E2E_DOING="opening the DIP window"
# Контроллер → Настройки "большого" контроллера → Простые настройки.
E2E_SETTINGS="Настройки контроллера полета"
# The screen before the window: on a loaded machine the window is there
# well before it is drawn in its place, and a click would land behind it.
behind=$(shot dip-behind)
key F10 Right Return
wait_windows 2
key Down Down Right
wait_windows 3
key Return
wait_until "$E2E_PAINT_SECONDS" window_named "$E2E_SETTINGS" >/dev/null || fail "no DIP window"
wait_until "$E2E_PAINT_SECONDS" settings_window_drawn_over "$behind" || fail "the DIP window was not drawn"
wait_still "$(window_area "$(settings_window)")"
defaults=$(shot dip-defaults)

E2E_DOING="writing into the controller"
type_in_settings "$ACCELERATION_X" "$ACCELERATION_Y" "$WRITTEN_ACCELERATION"
wait_until "$E2E_PAINT_SECONDS" acceleration_differs_from "$defaults" || fail "the typed value does not show"
typed=$(shot dip-typed)
write_settings_into_device "$WRITE_X" "$WRITE_Y"

E2E_DOING="reading from the controller"
type_in_settings "$ACCELERATION_X" "$ACCELERATION_Y" "$UNWRITTEN_ACCELERATION"
wait_until "$E2E_PAINT_SECONDS" acceleration_differs_from "$typed" || fail "the value typed over does not show"
requests=$(device_requests)
click_settings "$READ_X" "$READ_Y"
wait_until "$DEVICE_JOB_SECONDS" requests_reach $((requests + 2)) || fail "the controller was not read"
wait_until "$DEVICE_JOB_SECONDS" acceleration_shows "$typed" || fail "reading did not bring the written value back"
note "reading brought back the written $WRITTEN_ACCELERATION g"
assert_alive "DIP settings read"

E2E_DOING="closing"
click_settings "$CLOSE_X" "$CLOSE_Y"
wait_windows 1 10
wait_main_focus
assert_exits_within_a_second key alt+F4
