#!/usr/bin/env bash
# A stage's settings file as a user keeps it: the first- or second-stage
# window creates a new file, a value is typed in and the file saved under a
# name; the file is closed, opened again from the disk, shows the value, and
# saved again under another name it is the same file byte for byte.
# $1: "first" or "second".
source "$(dirname "$0")/lib.sh"

case "$1" in
first)
    # Once its file is saved, the title no longer names the stage.
    title="Настройки контроллера полета" item=1
    # The first edit, "Ускорение", under the stage's caption strip, in its
    # group inside " Определение старта ракеты ".
    acceleration_x=372 acceleration_y=121 acceleration_key=parShSAcc
    ;;
second)
    title="Настройки контроллера полета второй ступени" item=2
    acceleration_x=372 acceleration_y=99 acceleration_key=skDecimalSpinEdit13
    ;;
*) fail "no stage \"$1\"" ;;
esac
# Inside the window.
readonly FILE_MENU_X=32 FILE_MENU_Y=31 CLOSE_X=704 CLOSE_Y=194
readonly TYPED_ACCELERATION="4,2"
# Files keep thousandths of g.
readonly KEPT_ACCELERATION=4200

start_display openbox
start_program

# Файл → the $1-th item.
file_menu() {
    click_settings "$FILE_MENU_X" "$FILE_MENU_Y"
    wait_windows 3
    # Keys go to the menu once it is drawn.
    local menu
    menu=$(program_windows | grep -vx -e "$(main_window)" -e "$(settings_window)")
    wait_still "$(window_area "$menu")"
    local downs
    for ((downs = 0; downs < $1; downs++)); do key Down; done
    key Return
}

acceleration_differs_from() { settings_edit_differs "$1" "$acceleration_x" "$acceleration_y"; }
acceleration_shows() { ! acceleration_differs_from "$1"; }

# Файл → Сохранить как, into the file $1.
save_settings_as() {
    file_menu 4
    save_in_dialog "$1" 2
}

E2E_DOING="opening the $1-stage window"
open_flight_settings "$title" "$item"
no_file=$(shot no-file)

E2E_DOING="creating a settings file"
file_menu 1
wait_until "$E2E_PAINT_SECONDS" window_named Warning >/dev/null || fail "no warning before a new settings file"
key Return
wait_until "$E2E_PAINT_SECONDS" acceleration_differs_from "$no_file" || fail "the new file did not show"
# The panels show one after another.
wait_still "$(window_area "$(settings_window)")"
defaults=$(shot defaults)

E2E_DOING="typing a value and saving"
type_in_settings "$acceleration_x" "$acceleration_y" "$TYPED_ACCELERATION"
wait_until "$E2E_PAINT_SECONDS" acceleration_differs_from "$defaults" || fail "the typed value does not show"
typed=$(shot typed)
save_settings_as "$E2E_WORK/saved.cfg"
kept=$(tr -d '\r' <"$E2E_WORK/saved.cfg" | grep "^$acceleration_key=" || true)
[ "$kept" = "$acceleration_key=$KEPT_ACCELERATION" ] || fail "the file holds \"$kept\", not the value typed"
note "saved, the file holds $kept"

E2E_DOING="closing the file"
file_menu 5
wait_until "$E2E_PAINT_SECONDS" acceleration_differs_from "$typed" || fail "the closed file still shows"
assert_alive "the file closed"

E2E_DOING="opening the saved file"
file_menu 2
wait_until "$E2E_PAINT_SECONDS" window_named "Открыть" >/dev/null || fail "no open dialog"
wait_focus_on "Открыть"
type_text "$E2E_WORK/saved.cfg"
key Return
wait_until "$E2E_PAINT_SECONDS" acceleration_shows "$typed" || fail "the opened file does not show the value saved"
wait_still "$(window_area "$(settings_window)")"
save_settings_as "$E2E_WORK/saved-again.cfg"
cmp -s "$E2E_WORK/saved.cfg" "$E2E_WORK/saved-again.cfg" ||
    fail "the file opened and saved again differs: $(diff <(tr -d '\r' <"$E2E_WORK/saved.cfg") <(tr -d '\r' <"$E2E_WORK/saved-again.cfg") | head -n 4 | tr '\n' ' ')"
note "opened again, it shows $TYPED_ACCELERATION g and saves the same file"

E2E_DOING="closing"
click_settings "$CLOSE_X" "$CLOSE_Y"
wait_windows 1 10
wait_main_focus
assert_exits_within_a_second key alt+F4
