#!/usr/bin/env bash
# The skinned windows' cut top corners on the screen: the about box, opened
# over the main window's chart, shows in each pixel cut from its top corners
# what the chart has there, not black. $1: the window manager ("openbox" or
# "none") and the skin ("light" or "dark"), joined by "-", as "none-dark".
# VELZAR_E2E_DARK_SKIN: the dark skin's package.
source "$(dirname "$0")/lib.sh"

window_manager=${1%-*} skin=${1##*-}
if [ "$skin" = dark ]; then use_dark_skin; fi

start_display "$window_manager"
start_program
main=$(found_window ВЕЛЗАР)

# The pixels both skins cut from a window's top corners, as "DX DY" from
# the corner, the right one mirrored.
readonly CUT="0 0
1 0
0 1"

# Each cut pixel of the window whose rectangle was X Y WIDTH HEIGHT on
# screenshot $1 shows what screenshot $2, taken with the window moved away,
# has there: what lies under the window, never the window's black.
corners_show_what_is_under() {
    local with=$1 without=$2 dx dy x shown expected
    while read -r dx dy; do
        for x in $((X + dx)) $((X + WIDTH - 1 - dx)); do
            shown=$(pixel "$with" "$x" $((Y + dy)))
            expected=$(pixel "$without" "$x" $((Y + dy)))
            [ "$shown" = "$expected" ] || fail "$E2E_DOING: the cut pixel $x,$((Y + dy)) shows $shown, not $expected of what lies under it"
        done
    done <<<"$CUT"
}

# Moves window $1 towards $2 $3, to wherever the window manager lets it
# stand, and waits until the screen is still. The move is asked again
# while the window still stands where it was: one asked while the program
# was still placing the window it had just shown can be undone.
move_window() {
    local before
    before=$(xdotool getwindowgeometry "$1" | grep Position)
    wait_until "$E2E_PAINT_SECONDS" sh -c "xdotool windowmove $1 $2 $3; sleep 0.2; [ \"\$(xdotool getwindowgeometry $1 | grep Position)\" != \"$before\" ]" ||
        fail "$E2E_DOING: the window did not move"
    wait_still 1400x900+0+0
}

E2E_DOING="the about box over the chart"
click_inside "$main" 335 31
about=$(found_window "О программе")
wait_still 1400x900+0+0
eval "$(xdotool getwindowgeometry --shell "$main")"
# Over the chart's plot, then away from there.
move_window "$about" $((X + 250)) $((Y + 150))
with=$(shot about-over-chart)
eval "$(xdotool getwindowgeometry --shell "$about")"
read -r box_x box_y box_width box_height <<<"$X $Y $WIDTH $HEIGHT"
move_window "$about" $((X + 500)) $((Y + 400))
without=$(shot about-moved-away)
eval "$(xdotool getwindowgeometry --shell "$about")"
[ "$X" -ge $((box_x + box_width)) ] || [ "$Y" -ge $((box_y + box_height)) ] ||
    fail "$E2E_DOING: the box moved away still stands at $X,$Y over where it was"
X=$box_x Y=$box_y WIDTH=$box_width HEIGHT=$box_height
corners_show_what_is_under "$with" "$without"
note "the about box's cut corners show the chart under it ($skin skin)"
