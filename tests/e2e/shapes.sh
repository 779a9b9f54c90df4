#!/usr/bin/env bash
# Shaped windows and icons on a real desktop. A shaped window's cut corner
# shows the window below it and passes clicks on to it, from the moment it
# shows; a new region reshapes the same desktop window (never a new one);
# what a window taken away uncovers shows at once; every desktop window
# carries an icon property, the program's windows the program's icon in all
# its sizes. $1: "openbox" or "none".
# VELZAR_E2E_SHAPE_PROBE: the probe program (a blue window with a red shaped
# window over it at 200,150, its top-left 40×40 corner cut away).
source "$(dirname "$0")/lib.sh"
: "${VELZAR_E2E_SHAPE_PROBE:?the shaped-window probe}"

start_display "$1"

# Starts the probe, its output to $E2E_WORK/probe.out; sets `probe` and `red`.
start_probe() {
    "$VELZAR_E2E_SHAPE_PROBE" >"$E2E_WORK/probe.out" 2>&1 &
    probe=$!
    E2E_STARTED+=("$probe")
    wait_until "$E2E_START_SECONDS" grep -q '^ready' "$E2E_WORK/probe.out" || fail "the probe did not start"
    wait_until "$E2E_PAINT_SECONDS" sh -c 'xdotool search --onlyvisible --name "^probe-red$"' >/dev/null ||
        fail "no shaped window"
    red=$(xdotool search --onlyvisible --name '^probe-red$')
}

start_probe

# The X window the pointer is over at X Y (a window manager's frame counts).
window_under() {
    xdotool mousemove --sync "$1" "$2"
    eval "$(xdotool getmouselocation --shell)"
    echo "$WINDOW"
}

# Pixels: in the corner the blue window shows, the rest is red.
E2E_DOING="looking at the shaped window"
painted() { [ "$(pixel "$(shot probe)" 300 250)" = "srgb(255,0,0)" ]; }
wait_until "$E2E_PAINT_SECONDS" painted || fail "the shaped window is not painted"
picture=$(shot probe)
[ "$(pixel "$picture" 205 155)" = "srgb(0,0,255)" ] || fail "the cut corner shows $(pixel "$picture" 205 155)"
[ "$(pixel "$picture" 245 195)" = "srgb(255,0,0)" ] || fail "the window is cut beyond its corner"
note "the cut corner shows the window below"

# The desktop puts the pointer over the window below in the corner.
E2E_DOING="pointing into the cut corner"
below=$(window_under 150 120)
[ "$(window_under 205 155)" = "$below" ] || fail "the cut corner is not the window below"
[ "$(window_under 300 250)" != "$below" ] || fail "the shaped window's body is not its own"
xdotool click 1
wait_until "$E2E_PAINT_SECONDS" grep -q '^click red 100 100' "$E2E_WORK/probe.out" || fail "the shaped window missed its click"

# A larger cut: the same desktop window takes the new shape.
E2E_DOING="reshaping"
# Held down: the release would be one more event, waking the program to show
# what the reshape uncovered even when the uncovering alone does not.
xdotool mousedown 3
wait_until "$E2E_PAINT_SECONDS" grep -q '^reshaped' "$E2E_WORK/probe.out" || fail "the probe was not reshaped"
reshaped() { [ "$(pixel "$(shot reshaped)" 245 195)" = "srgb(0,0,255)" ]; }
wait_until "$E2E_PAINT_SECONDS" reshaped || fail "the larger corner does not show the window below"
xdotool mouseup 3
[ "$(xdotool search --onlyvisible --name '^probe-red$')" = "$red" ] || fail "the window was made anew"
note "a new region reshapes the same desktop window"

E2E_DOING="clicking into the cut corner"
click_at 205 155
wait_until "$E2E_PAINT_SECONDS" grep -q '^click blue 105 55' "$E2E_WORK/probe.out" || fail "the click in the corner went astray"
note "clicks in the corner reach the window below"

E2E_DOING="icon properties"
icon_sizes() { xprop -id "$1" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' '; }
[ "$(icon_sizes "$red")" = "Icon (16 x 16) Icon (32 x 32) " ] ||
    fail "the probe's window has icons \"$(icon_sizes "$red")\""

kill "$probe"
wait "$probe" 2>/dev/null || true

# The desktop takes the red window of a probe no one has touched away: the
# blue one shows what it covered at once, though nothing else comes to wake
# the program.
E2E_DOING="uncovering"
xdotool mousemove 10 10
start_probe
wait_until "$E2E_PAINT_SECONDS" painted || fail "the shaped window is not painted"
xdotool windowunmap "$red"
uncovered() { [ "$(pixel "$(shot uncovered)" 300 250)" = "srgb(0,0,255)" ]; }
wait_until "$E2E_PAINT_SECONDS" uncovered || fail "the uncovered part still shows $(pixel "$(shot uncovered)" 300 250)"
note "what a window uncovers shows at once"
kill "$probe"
wait "$probe" 2>/dev/null || true

start_program
main=$(found_window ВЕЛЗАР)
expected="Icon (16 x 16) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) "
[ "$(icon_sizes "$main")" = "$expected" ] || fail "the main window has icons \"$(icon_sizes "$main")\""
note "the main window carries the program's icon"
