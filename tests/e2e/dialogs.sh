#!/usr/bin/env bash
# Opens and closes dialogs many times over (the open-file dialog, a popup
# menu left by the keyboard, the about box) and asserts that the program
# neither dies nor reports an X error; then closes the program, which must be
# gone within a second of its window. $1: "openbox" or "none" (no window
# manager); VELZAR_E2E_LOOPS: rounds (default 100).
source "$(dirname "$0")/lib.sh"

loops=${VELZAR_E2E_LOOPS:-100}
start_display "$1"
start_program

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
    # The second Escape leaves the menu bar, which shows no window of its own.
    key Escape
    settle 0.15
    wait_main_focus
    assert_alive "menu, round $i"
done
note "menu opened and left $((loops / 4)) times"

# О программе (an item of the bar itself) → the about box, closed with Escape.
for ((i = 1; i <= loops / 4; i++)); do
    E2E_DOING="about box, round $i"
    key F10 Left Return
    wait_windows 2
    key Escape
    wait_windows 1
    wait_main_focus
    assert_alive "about box, round $i"
done
note "about box opened and closed $((loops / 4)) times"

E2E_DOING="closing"
assert_exits_within_a_second key alt+F4
