#!/usr/bin/env bash
# Windows shown under a window manager that leaves the first request to map
# each window unread, as a busy one may until its next event: the program,
# asking again, shows its main window and a dialog, and ends at once when
# closed. $1: "second-ask".
source "$(dirname "$0")/lib.sh"

start_display "$1"
E2E_DOING="starting"
start_program
grep -q '^left ' "$E2E_WORK/second-ask.out" || fail "the window manager took the first request"

# О программе (an item of the bar itself): a window shown later needs asking again too.
E2E_DOING="about box"
key F10 Left Return
wait_until "$E2E_PAINT_SECONDS" window_named "О программе" >/dev/null || fail "no about box"
key Escape
wait_windows 1
note "the about box shown and closed"

E2E_DOING="closing"
assert_exits_within_a_second key alt+F4
