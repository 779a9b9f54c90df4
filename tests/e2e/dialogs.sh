#!/usr/bin/env bash
# Opens and closes dialogs many times over (the open-file dialog, a popup
# menu left by the keyboard, the about box, the chart's print dialog, the
# picture's save dialog, the chart settings, the event list, and the single-
# stage settings window's warning, open and save dialogs) and asserts that the program
# neither dies nor reports an X error; then closes the program, which must be
# gone within a second of its window. $1: "openbox" or "none" (no window
# manager); VELZAR_E2E_LOOPS: rounds (default 100).
source "$(dirname "$0")/lib.sh"

loops=${VELZAR_E2E_LOOPS:-100}
start_display "$1"
start_program
menu_line_idle=$(idle_menu_line)

# Файл → Открыть файл, then Escape.
for ((i = 1; i <= loops; i++)); do
    E2E_DOING="open-file dialog, round $i"
    key F10 Return Return
    wait_windows 2
    key Escape
    wait_windows 1
    wait_main_focus
    assert_alive "open-file dialog, round $i"
done
note "open-file dialog opened and closed $loops times"

# The File menu opened and left by the keyboard.
for ((i = 1; i <= loops / 4; i++)); do
    E2E_DOING="menu, round $i"
    key F10 Return
    wait_windows 2
    key Escape
    wait_windows 1
    leave_menu_line "$menu_line_idle"
    assert_alive "menu, round $i"
done
note "menu opened and left $((loops / 4)) times"

# О программе (an item of the bar itself) → the about box, closed with Escape.
for ((i = 1; i <= loops / 4; i++)); do
    E2E_DOING="about box, round $i"
    key F10 Left Return
    wait_windows 2
    wait_focus_on "О программе"
    key Escape
    wait_windows 1
    wait_main_focus
    assert_alive "about box, round $i"
done
note "about box opened and closed $((loops / 4)) times"

# The dialog titled $1, opened by the keys given and closed by Escape, $2
# rounds.
dialog_loop() {
    local title=$1 rounds=$2
    shift 2
    for ((i = 1; i <= rounds; i++)); do
        E2E_DOING="$title, round $i"
        key "$@"
        wait_until "$E2E_PAINT_SECONDS" window_named "$title" >/dev/null || fail "no window \"$title\""
        wait_windows 2
        wait_focus_on "$title"
        key Escape
        wait_windows 1
        wait_main_focus
        assert_alive "$title, round $i"
    done
    note "$title opened and closed $rounds times"
}

# Файл → Печать: the chart's print dialog.
dialog_loop "Печать" $((loops / 4)) F10 Return Up Up Return
# Графики → Снимок экрана → Только график: the picture's save dialog.
dialog_loop "Сохранить как" $((loops / 4)) F10 Right Right Return Up Right Return
# Графики → Настройка графиков.
dialog_loop "Настройка графиков" $((loops / 4)) F10 Right Right Return Return
# Отчет → Просмотр событий.
dialog_loop "Просмотр событий" $((loops / 4)) F10 Left Left Return Down Return

# Контроллер → Полетный контроллер → Контроллер одноступенчатой ракеты, and
# the dialogs of its window: the warning before a new settings file (taken
# with Enter, its only button, by the button over the empty window), then
# Файл → Открыть and Файл → Сохранить как, each left with Escape.
readonly SETTINGS="Настройки контроллера одноступенчатой ракеты"
E2E_SETTINGS=$SETTINGS
readonly CREATE_X=289 CREATE_Y=317
readonly SETTINGS_FILE_MENU_X=32 SETTINGS_FILE_MENU_Y=31 CLOSE_X=704 CLOSE_Y=194
E2E_DOING="opening the settings window"
key F10 Right Return
wait_windows 2
key Down Right
wait_windows 3
key Return
# As a user sees it before going on: the keyboard on the settings window.
wait_settings_focus() {
    wait_until "$E2E_PAINT_SECONDS" has_focus "$SETTINGS" starting ||
        fail "the keyboard did not come to the settings window"
}
# The window is taken only once it has the keyboard: while its show
# animation runs, the window found first may not be the one that stays.
wait_settings_focus
settings_dialog() {
    local title=$1 rounds=$2 close=$3
    shift 3
    for ((i = 1; i <= rounds; i++)); do
        E2E_DOING="$title, round $i"
        "$@"
        wait_until "$E2E_PAINT_SECONDS" window_named "$title" >/dev/null || fail "no window \"$title\""
        wait_windows 3
        wait_focus_on "$title"
        key "$close"
        wait_windows 2
        wait_settings_focus
        assert_alive "$title, round $i"
    done
    note "$title opened and closed $rounds times"
}
# The window's File menu, the item $1 places down.
settings_file_item() {
    click_settings "$SETTINGS_FILE_MENU_X" "$SETTINGS_FILE_MENU_Y"
    wait_windows 3
    local downs
    for ((downs = 0; downs < $1; downs++)); do key Down; done
    key Return
}
# Once: a second new file asks first about the unsaved one.
settings_dialog Warning 1 Return click_settings "$CREATE_X" "$CREATE_Y"
settings_dialog Открыть $((loops / 4)) Escape settings_file_item 2
settings_dialog "Сохранить как" $((loops / 4)) Escape settings_file_item 4
E2E_DOING="closing the settings window"
click_settings "$CLOSE_X" "$CLOSE_Y"
wait_windows 1
wait_main_focus

E2E_DOING="closing"
assert_exits_within_a_second key alt+F4
