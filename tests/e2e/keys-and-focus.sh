#!/usr/bin/env bash
# Keys and focus as a user meets them under a window manager: a window
# closed by Alt+F4 leaves the main window out of menu mode, so the next
# Down opens nothing, also when the program was too busy to read the Alt
# press before the window manager asked the box to close; Tab through the
# open-file dialog leaves only the control that has the keyboard marked;
# and the single-stage settings window's log, filled past its bottom by the
# full check, scrolls by the wheel. $1: "openbox".
source "$(dirname "$0")/lib.sh"

# The single-stage window, inside it: "Создать", "Контроль ошибок", "Закрыть",
# the first edit ("Ускорение", range 0,5/9,9), a point of the log and its extent.
readonly CREATE_X=289 CREATE_Y=317
readonly CHECK_X=704 CHECK_Y=228 CLOSE_X=704 CLOSE_Y=194
readonly ACCELERATION_X=379 ACCELERATION_Y=120
readonly LOG_X=704 LOG_Y=420 LOG_TOP=255 LOG_HEIGHT=370
# The open-file dialog's "Тип файла" box: its text, this far in from the
# window's left edge and up from its bottom edge.
readonly TYPE_LEFT=110 TYPE_ABOVE=40 TYPE_AREA=200x12

start_display "$1"
mkdir -p "$E2E_WORK/logs"
start_emulator "$E2E_WORK/logs"
start_program

a_second_window() { [ "$(window_count)" -gt 1 ]; }

# How long the window manager is given to take Alt+F4 and ask the box to
# close while the program reads nothing.
readonly BUSY_SECONDS=1

# The about box opened and closed by Alt+F4, then Down: nothing may open.
# $1 "busy": the program reads nothing meanwhile, so that it finds the Alt
# press and the window manager's close together, as a loaded machine has it.
alt_f4_then_down() {
    key F10 Left Return
    wait_windows 2
    wait_focus_on "О программе"
    # The window manager takes Alt+F4: the program sees Alt go down in the box
    # that closes and come up in the main window. Pressed one key after the
    # other as a hand does: Alt reaches the box before F4 closes it.
    if [ "${1:-}" = busy ]; then kill -STOP "$E2E_APP"; fi
    xdotool keydown alt
    key F4
    if [ "${1:-}" = busy ]; then
        sleep "$BUSY_SECONDS"
        kill -CONT "$E2E_APP"
    fi
    wait_windows 1
    xdotool keyup alt
    wait_main_focus
    key Down
    # Nothing may open: a menu would show as a window of its own.
    if wait_until 2 a_second_window; then
        shot alt-f4-then-down >/dev/null
        fail "Down after Alt+F4 opened a menu"
    fi
    shot alt-f4-then-down >/dev/null
    # The keyboard still reaches the window: F10 and Down open "Файл".
    key F10 Down
    wait_windows 2
    key Escape Escape
    wait_windows 1
    wait_main_focus
}

E2E_DOING="Alt+F4, then Down"
alt_f4_then_down
E2E_DOING="Alt+F4 read by a busy program, then Down"
alt_f4_then_down busy
assert_alive "Alt+F4, then Down"
note "after Alt+F4 Down opens nothing, busy or not, and F10 Down still opens the menu"

E2E_DOING="Tab through the open-file dialog"
key F10 Return Return
wait_windows 2
dialog=$(found_window "Открыть")
wait_until "$E2E_PAINT_SECONDS" has_focus "Открыть" || fail "the keyboard did not go to the open dialog"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
types="$TYPE_AREA+$((X + TYPE_LEFT))+$((Y + HEIGHT - TYPE_ABOVE))"
unmarked=$(shot dialog-name-focused)
# The name edit has the keyboard; Tab moves it to the type box, which marks
# its choice in the selection colour.
key Tab
wait_until "$E2E_PAINT_SECONDS" changed_since dialog-type-focused "$unmarked" "$types" 100 ||
    fail "the type box did not mark its choice when focused ($changed pixels changed)"
# Tab, Tab: on to "Открыть", then "Отмена"; the type box shows unmarked again.
key Tab Tab
type_unmarked() { ! changed_since dialog-left-by-tab "$unmarked" "$types" 10; }
wait_until "$E2E_PAINT_SECONDS" type_unmarked ||
    fail "the type box kept its mark after the focus left it ($changed pixels differ)"
key Escape
wait_windows 1
wait_main_focus
assert_alive "Tab through the open dialog"
note "Tab through the open dialog leaves one control marked"

E2E_DOING="the single-stage window's log"
open_flight_settings "Настройки контроллера одноступенчатой ракеты" 0
no_file=$(shot settings-no-file)
click_settings "$CREATE_X" "$CREATE_Y"
wait_until "$E2E_PAINT_SECONDS" window_named Warning >/dev/null || fail "no warning before a new settings file"
key Return
wait_until 20 settings_edit_differs "$no_file" "$ACCELERATION_X" "$ACCELERATION_Y" || fail "the new file did not open"
type_in_settings "$ACCELERATION_X" "$ACCELERATION_Y" "50"
window=$(found_window "$E2E_SETTINGS" starting)
eval "$(xdotool getwindowgeometry --shell "$window")"
log="120x$LOG_HEIGHT+$((X + LOG_X - 60))+$((Y + LOG_TOP))"
# Each full check adds its lines; the log shows the newest at its bottom.
# Once it is full the same four lines follow each other, so only the first
# checks show as a change.
for ((run = 1; run <= 10; run++)); do
    before=$(shot log-before-check)
    click_settings "$CHECK_X" "$CHECK_Y"
    [ "$run" -gt 3 ] || wait_until "$E2E_PAINT_SECONDS" changed_since log-after-check "$before" "$log" 20 ||
        fail "check $run added nothing to the log"
done
full=$(shot log-full)
move_to $((X + LOG_X)) $((Y + LOG_Y))
xdotool click --repeat 3 4
wait_until "$E2E_PAINT_SECONDS" changed_since log-wheeled-up "$full" "$log" 100 ||
    fail "the wheel did not scroll the log ($changed pixels changed)"
assert_alive "the log scrolled"
note "the full log scrolls by the wheel"

E2E_DOING="closing"
click_settings "$CLOSE_X" "$CLOSE_Y"
# "Настройки были изменены. Сохранить настройки в файл?": "Нет".
wait_focus_on "Внимание!"
key Tab Return
wait_windows 1
wait_main_focus
assert_exits_within_a_second key alt+F4
