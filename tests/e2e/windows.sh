#!/usr/bin/env bash
# The main window moved, sized, maximized, restored and minimized through its
# skinned title and frame, as a user does it: a drag of the title and of a
# border ends where the mouse put the window; the title's maximize button
# fills the usable area with the frame hanging off it evenly, and its
# restore button gives the window back; with a window manager, the minimize
# button iconifies the window, and a move the window manager makes becomes
# the window's own, so its title is dragged from where it now stands.
# $1: "openbox" or "none".
source "$(dirname "$0")/lib.sh"

start_display "$1"
start_program
main=$(found_window ВЕЛЗАР)

geometry() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# The rectangle settles at $1 (x y width height) within the wait.
wait_geometry() {
    wait_until "$E2E_PAINT_SECONDS" sh -c "[ \"\$(xdotool getwindowgeometry --shell $main | tr '\n' ' ')\" = \"WINDOW=$main X=$2 Y=$3 WIDTH=$4 HEIGHT=$5 SCREEN=0 \" ]" ||
        fail "$1: the window stands at $(geometry), not at $2 $3 $4 $5"
}

# The drag $1 with the left button from $2,$3 by $4,$5 in ten steps, each
# made once the pointer stands at the last: the window ends at the rectangle
# $6 (x y width height).
drag() {
    local i
    xdotool mousemove --sync "$2" "$3"
    xdotool mousedown 1
    for i in $(seq 1 10); do
        xdotool mousemove --sync $(($2 + $4 * i / 10)) $(($3 + $5 * i / 10))
    done
    xdotool mouseup 1
    wait_geometry "$1" $6
}

# Title-bar points of the internal skin: caption middle, maximize and
# minimize buttons (from the window's right edge).
read -r x y w h <<<"$(geometry)"
title_y=$((y + 11))

E2E_DOING="dragging the title"
drag "title drag" $((x + w / 2)) "$title_y" 100 50 "$((x + 100)) $((y + 50)) $w $h"
shot dragged >/dev/null
note "a drag of the skinned title moves the window with the mouse"

E2E_DOING="sizing by the left border"
read -r x y w h <<<"$(geometry)"
drag "left border drag" $((x + 1)) $((y + h / 2)) -60 0 "$((x - 60)) $y $((w + 60)) $h"
E2E_DOING="sizing by the bottom border"
read -r x y w h <<<"$(geometry)"
drag "bottom border drag" $((x + w / 2)) $((y + h - 2)) 0 -80 "$x $y $w $((h - 80))"
shot sized >/dev/null
note "drags of the skinned borders size the window with the mouse"

E2E_DOING="maximizing by the title button"
read -r x y w h <<<"$(geometry)"
normal="$x $y $w $h"
click_at $((x + w - 30)) $((y + 11))
# The usable area the window manager gives, else the whole screen.
workarea=$(xprop -root _NET_WORKAREA 2>/dev/null | grep CARDINAL | tr -d ',' || true)
if [ -n "$workarea" ]; then
    read -r _ _ wa_x wa_y wa_w wa_h _ <<<"$workarea"
else
    wa_x=0 wa_y=0
    read -r wa_w wa_h <<<"$(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
fi
# The window covers the work area with its frame hanging off it evenly, by
# no more than a frame's width.
maximized() {
    read -r mx my mw mh <<<"$(geometry)"
    left=$((wa_x - mx)) top=$((wa_y - my)) right=$((mx + mw - wa_x - wa_w)) bottom=$((my + mh - wa_y - wa_h))
    [ "$left" = "$top" ] && [ "$left" = "$right" ] && [ "$left" = "$bottom" ] && [ "$left" -ge 0 ] && [ "$left" -le 8 ]
}
wait_until "$E2E_PAINT_SECONDS" maximized || fail "maximized at $mx $my $mw $mh over the work area $wa_x $wa_y $wa_w $wa_h"
shot maximized >/dev/null
note "the maximize button fills the usable area, the frame $left pixels off it on every side"

E2E_DOING="restoring by the title button"
click_at $((mx + mw - left - 30)) $((my + top + 11))
wait_geometry "restore" $normal
note "the restore button gives the window back its rectangle"

if [ "$1" = openbox ]; then
    E2E_DOING="minimizing by the title button"
    read -r x y w h <<<"$(geometry)"
    click_at $((x + w - 48)) $((y + 11))
    wait_until "$E2E_PAINT_SECONDS" sh -c "xprop -id $main WM_STATE | grep -q Iconic" ||
        fail "the minimize button did not iconify the window"
    xdotool windowactivate "$main" 2>/dev/null || true
    wait_until "$E2E_PAINT_SECONDS" sh -c "xprop -id $main WM_STATE | grep -q Normal" ||
        fail "the window did not come back from the taskbar"
    wait_geometry "back from minimized" $normal
    note "the minimize button iconifies the window; the desktop brings it back where it was"

    E2E_DOING="a move the window manager makes"
    # A window shown again keeps its own place for a moment, putting back a
    # move the window manager makes meanwhile; a move made after that is the
    # one adopted. The move is made again until the window stands there on
    # two looks in a row.
    looks_moved=0
    moved_by_window_manager() {
        if [ "$(geometry)" = "150 120 $w $h" ]; then
            looks_moved=$((looks_moved + 1))
            [ "$looks_moved" -ge 2 ]
            return
        fi
        looks_moved=0
        xdotool windowmove "$main" 150 120
        return 1
    }
    wait_until "$E2E_PAINT_SECONDS" moved_by_window_manager ||
        fail "the window manager's move was not adopted: the window stands at $(geometry)"
    drag "title drag after the window manager's move" $((150 + w / 2)) $((120 + 11)) -40 30 "110 150 $w $h"
    note "a move the window manager made is the window's own: its title drags from there"
fi

shot final >/dev/null
assert_alive "after moving and sizing"
