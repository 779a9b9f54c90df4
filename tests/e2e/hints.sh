#!/usr/bin/env bash
# Hover hints and balloons on the single-stage settings window: a range hint
# over a spin edit and the red balloon of a value out of range show as
# unmanaged windows beside their points, and the keyboard stays in the edit;
# under a compositing manager the balloon keeps its per-pixel alpha.
source "$(dirname "$0")/lib.sh"

readonly SETTINGS="Настройки контроллера одноступенчатой ракеты"
readonly CREATE_X=289 CREATE_Y=317
# The first edit, "Ускорение" (0,5 to 9,9 g).
readonly ACCELERATION_X=379 ACCELERATION_Y=120
readonly HINT="Допустимое значение от 0,5 до 9,9"
readonly BALLOON="*Введено не допустимое значение"
# The red balloon's fill, (255, 224, 224), give or take the premultiplying.
reddish() {
    local r g b
    # A 32-bit window's picture gives its alpha as a fourth value.
    IFS=', ' read -r r g b _ <<<"$(sed 's/srgba\?(\(.*\))/\1/' <<<"$1")"
    [ "$r" -ge 250 ] && [ $((r - g)) -ge 25 ] && [ $((r - g)) -le 40 ] && [ "$g" = "$b" ]
}

start_display "$1"
mkdir -p "$E2E_WORK/logs"
start_emulator "$E2E_WORK/logs"
start_program

settings_window() { window_starting "$SETTINGS"; }
keyboard_in_settings() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(settings_window)" ]; }
unmanaged() { xwininfo -id "$1" | grep -q "Override Redirect State: yes"; }
balloon_gone() { ! window_starting "$BALLOON" >/dev/null; }

E2E_DOING="opening the settings window"
key F10 Right Return
wait_windows 2
key Down Right
wait_windows 3
key Return
wait_until "$E2E_PAINT_SECONDS" settings_window >/dev/null || fail "no settings window"
# Once it has the keyboard the window has shown whole: under a compositor it
# passes through its show animation first.
wait_until "$E2E_PAINT_SECONDS" keyboard_in_settings || fail "the settings window did not get the keyboard"
settings=$(found_window "$SETTINGS" starting)
click_inside "$settings" "$CREATE_X" "$CREATE_Y"
wait_until "$E2E_PAINT_SECONDS" window_named Warning >/dev/null || fail "no warning before a new settings file"
key Return
wait_until "$E2E_PAINT_SECONDS" keyboard_in_settings || fail "the settings window did not get the keyboard back"
wait_still "$(window_area "$settings")"

E2E_DOING="hovering the acceleration edit"
eval "$(xdotool getwindowgeometry --shell "$settings")"
readonly SETTINGS_X=$X SETTINGS_Y=$Y
hover_acceleration() {
    xdotool mousemove --sync $((SETTINGS_X + ACCELERATION_X)) $((SETTINGS_Y + ACCELERATION_Y))
    move_to $((SETTINGS_X + ACCELERATION_X + 2)) $((SETTINGS_Y + ACCELERATION_Y + 1))
    hovered_at=$EPOCHREALTIME
}
# A hint shows after half a second's rest and hides 2.5 s later; a look at it
# may need a few of its lives under load.
readonly HINT_OVER_SECONDS=3.5 HINT_SECONDS=$((3 * E2E_PAINT_SECONDS))
# Under load the hint's show time may be over before it is looked at: once
# it could have shown and gone, the pointer leaves the edit for the window's
# corner and hovers again.
hint_looked_at() {
    hint=$(window_named "$HINT") && unmanaged "$hint" &&
        hint_geometry=$(xdotool getwindowgeometry --shell "$hint" 2>/dev/null) && return 0
    if awk -v a="$hovered_at" -v b="$EPOCHREALTIME" -v over="$HINT_OVER_SECONDS" 'BEGIN { exit !(b - a > over) }'; then
        xdotool mousemove --sync $((SETTINGS_X + 4)) $((SETTINGS_Y + 4))
        hover_acceleration
    fi
    return 1
}
hover_acceleration
wait_until "$HINT_SECONDS" hint_looked_at || fail "no unmanaged range hint over the edit"
eval "$hint_geometry"
wait_until "$E2E_PAINT_SECONDS" keyboard_in_settings || fail "the hint took the keyboard"
shot hover >/dev/null
note "the range hint shows at $X,$Y"

E2E_DOING="typing a value out of range"
# The red balloon shows for five seconds; a look at it may need a few of
# them under load.
readonly BALLOON_OVER_SECONDS=5.5 BALLOON_SECONDS=$((3 * E2E_PAINT_SECONDS))
# Under load the last balloon may still be on its way, or its show time may
# already be over: once it could have shown and gone it is typed again, and
# looked at until the paint time is up. Typing may have shown it more than
# once: the last one counts.
shown_balloon() {
    balloon=$(window_starting "$BALLOON") && return 0
    if awk -v a="$typed_at" -v b="$EPOCHREALTIME" -v over="$BALLOON_OVER_SECONDS" 'BEGIN { exit !(b - a > over) }'; then
        key ctrl+a
        type_text "99"
        typed_at=$EPOCHREALTIME
    fi
    return 1
}
click_inside "$settings" "$ACCELERATION_X" "$ACCELERATION_Y"
key ctrl+a
type_text "99"
typed_at=$EPOCHREALTIME
# The balloon's window property named $1 as xwininfo gives it, read while
# the balloon shows, into $balloon_property.
balloon_property=""
balloon_property_read() {
    shown_balloon || return 1
    balloon_property=$(xwininfo -id "$balloon" 2>/dev/null | sed -n "s/.*$1: *//p")
    [ -n "$balloon_property" ]
}
wait_until "$BALLOON_SECONDS" balloon_property_read "Override Redirect State" || fail "no balloon for a value out of range"
[ "$balloon_property" = yes ] || fail "the balloon window is managed"
wait_until "$E2E_PAINT_SECONDS" keyboard_in_settings || fail "the balloon took the keyboard"
# Under a compositor the balloon keeps its alpha: its window has a 32-bit visual.
if [ "$1" = openbox-composited ]; then
    wait_until "$BALLOON_SECONDS" balloon_property_read Depth || fail "no balloon to read the depth of"
    [ "$balloon_property" = 32 ] || fail "the balloon is $balloon_property bits deep under a compositor"
    note "the balloon keeps its alpha on a 32-bit visual"
fi
fill="no balloon"
balloon_red() {
    local picture=$E2E_WORK/balloon.xwd geometry
    shown_balloon || return 1
    geometry=$(xdotool getwindowgeometry --shell "$balloon" 2>/dev/null) || return 1
    eval "$geometry"
    # The balloon's own window in one request, which a balloon gone meanwhile
    # refuses: a shot of the screen takes longer than the balloon shows on a
    # busy machine, and would give what was under it.
    xwd -silent -id "$balloon" -out "$picture" 2>/dev/null || return 1
    fill=$(pixel "xwd:$picture" $((WIDTH / 2)) 4)
    reddish "$fill"
}
wait_until "$BALLOON_SECONDS" balloon_red || fail "the balloon shows $fill, not its red template"
note "the red balloon shows at $X,$Y"

E2E_DOING="typing a value in range"
key ctrl+a
type_text "5"
wait_until "$E2E_PAINT_SECONDS" balloon_gone || fail "the balloon stayed"
wait_until "$E2E_PAINT_SECONDS" keyboard_in_settings || fail "the keyboard left the settings window"
assert_alive "hints and balloons"
