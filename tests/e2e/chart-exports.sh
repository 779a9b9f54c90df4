#!/usr/bin/env bash
# What a user takes away from the chart of the sample log:
# "picture": Графики → Снимок экрана → Только график saved as PNG and as
# JPEG, each the chart as the screen shows it, and "Окно полностью" as PNG,
# the window's client area without its frame, title bar and menu line;
# "track": Файл → Сохранить GPS трек saved through its dialog, for a paged
# log (its records carry no GPS fix) as for no log at all: the track's fixed
# lines with no point between "<coordinates>" and "</coordinates>". A track
# with fixes comes only from a stream log, which no command of the window
# loads.
source "$(dirname "$0")/lib.sh"

# The chart inside the main window.
readonly CHART_LEFT=9 CHART_TOP=43

start_display openbox
start_program
main=$(found_window ВЕЛЗАР)

# The sample log opened and shown.
open_sample_log_shown() {
    local before
    before=$(shot before-log)
    open_sample_log
    eval "$(xdotool getwindowgeometry --shell "$main")"
    wait_until "$E2E_PAINT_SECONDS" changed_since loaded "$before" "600x500+$((X + 100))+$((Y + 60))" 20000 ||
        fail "the chart hardly changed after opening the log ($changed pixels)"
    # Painting may still go on.
    wait_still "600x500+$((X + 100))+$((Y + 60))"
    wait_main_focus
}

# Picture $1 against the chart on screen by the metric $2: AE, the pixels
# that differ, or PSNR, the likeness in decibels.
unlike_the_screen() {
    local size area
    size=$(identify -format %wx%h "$1")
    eval "$(xdotool getwindowgeometry --shell "$main")"
    area="$size+$((X + CHART_LEFT))+$((Y + CHART_TOP))"
    convert "$(shot chart-on-screen)" -crop "$area" +repage "$E2E_WORK/chart-shown.png"
    compare -metric "$2" "$1" "$E2E_WORK/chart-shown.png" null: 2>&1 | cut -d' ' -f1 || true
}

# Файл → Сохранить GPS трек saved as $1 in the work folder: the track
# without a point.
assert_empty_track_saved() {
    key F10 Return Down Down Return
    save_in_dialog "$E2E_WORK/$1" 1
    wait_main_focus
    tr -d '\r' < "$E2E_WORK/$1" | grep -A1 '^        <coordinates>$' | tail -n 1 | grep -qx '        </coordinates>' ||
        fail "$1 holds points: $(grep -c ',2' "$E2E_WORK/$1") lines"
}

case "$1" in
picture)
    E2E_DOING="opening the sample log"
    open_sample_log_shown
    E2E_DOING="the chart picture"
    save_picture_of chart chart.png
    differing=$(unlike_the_screen "$E2E_WORK/chart.png" AE)
    [ "$differing" -lt 200 ] || fail "the PNG chart picture differs from the screen in $differing pixels"
    save_picture_of chart chart.jpg
    [ "$(identify -format %m "$E2E_WORK/chart.jpg")" = JPEG ] || fail "chart.jpg is no JPEG"
    # The chart's fine dashed lines blur in a JPEG: its likeness is measured
    # in decibels, where a picture a few pixels off falls below 16.
    likeness=$(unlike_the_screen "$E2E_WORK/chart.jpg" PSNR)
    awk -v db="$likeness" 'BEGIN { exit !(db >= 22) }' || fail "the JPEG chart picture is unlike the screen (PSNR $likeness dB)"
    note "the chart picture is the chart on screen: PNG with $differing pixels unlike, JPEG at $likeness dB"
    E2E_DOING="the window picture"
    save_picture_of window window.png
    client_area_shown "$main" "$E2E_WORK/window.png" "$E2E_WORK/window-shown.png"
    size=$(identify -format %wx%h "$E2E_WORK/window.png")
    differing=$(compare -metric AE "$E2E_WORK/window.png" "$E2E_WORK/window-shown.png" null: 2>&1 | cut -d' ' -f1 || true)
    [ "$differing" -lt 200 ] || fail "the window picture differs from the window's client area in $differing pixels"
    note "the window picture is the client area ($size of ${WIDTH}x$HEIGHT), $differing pixels unlike the screen"
    ;;
track)
    E2E_DOING="a track with no log"
    assert_empty_track_saved no-log.kml
    note "no log: the track's fixed lines are saved"
    E2E_DOING="opening the sample log"
    open_sample_log_shown
    E2E_DOING="a track of a paged log"
    assert_empty_track_saved paged.kml
    note "a paged log: the track's fixed lines are saved, no point"
    ;;
*) fail "nothing to do for \"$1\"" ;;
esac

assert_alive "$1"
assert_exits_within_a_second key alt+F4
