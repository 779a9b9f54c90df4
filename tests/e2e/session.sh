#!/usr/bin/env bash
# A user's session with the main window: menus followed by the pointer and by
# the keyboard, the sample log opened by typing its name in the open dialog,
# the chart zoomed by the wheel (never clicked first) and by dragging a
# rectangle that shows while it is dragged, the event list closed by Escape,
# the chart printed to a PDF file, then the program closed. Asserts on
# screenshots' pixels and on the printed file.
source "$(dirname "$0")/lib.sh"

# Where the main window's parts are on the 1400x900 screen.
readonly FILE_MENU_X=42 CONTROLLER_MENU_X=117 BAR_Y=41
readonly CLEAR_ALL_Y=92 FLIGHT_CONTROLLER_Y=97
# The internal skin's hot menu item.
readonly HIGHLIGHT='srgb(233,242,252)'
readonly CHART='660x520+190+60' CHART_X=500 CHART_Y=300
# Times the event list is opened and closed at once by a quick user.
readonly QUICK_ESCAPES=5

start_display "$1"
start_program
menu_line_idle=$(idle_menu_line)

# --- Menus by hover: the highlight follows the pointer, the bar switches
# menus, a submenu opens.
click_at "$FILE_MENU_X" "$BAR_Y"
wait_windows 2
file_menu_left=$(other_window_lefts)
move_to 60 $((CLEAR_ALL_Y - 2))
move_to 62 "$CLEAR_ALL_Y"
highlighted() { [ "$(pixel "$(shot menu-hover)" 30 "$CLEAR_ALL_Y")" = "$HIGHLIGHT" ]; }
wait_until "$E2E_PAINT_SECONDS" highlighted || fail "the item under the pointer is not highlighted"
note "the highlight follows the pointer"
move_to $((CONTROLLER_MENU_X - 2)) "$BAR_Y"
move_to "$CONTROLLER_MENU_X" "$BAR_Y"
# The bar shows one menu at a time: the File menu gone, the next one open.
menu_switched() { [ "$(window_count)" -eq 2 ] && [ "$(other_window_lefts)" != "$file_menu_left" ]; }
wait_until "$E2E_PAINT_SECONDS" menu_switched || fail "moving along the bar kept the File menu"
controller_menu_left=$(other_window_lefts)
move_to 130 $((FLIGHT_CONTROLLER_Y - 2))
move_to 131 "$FLIGHT_CONTROLLER_Y"
wait_windows 3
note "the bar switches menus and a submenu opens on hover"
key Escape Escape
wait_windows 1
leave_menu_line "$menu_line_idle"

# --- The same by the keyboard.
key F10 Right Return
wait_windows 2
[ "$(other_window_lefts)" = "$controller_menu_left" ] || fail "F10 Right Return did not open the Controller menu"
key Down Right
wait_windows 3
key Escape Escape
wait_windows 1
leave_menu_line "$menu_line_idle"
note "menus open by the keyboard"

# --- The sample log, its name typed in the open dialog.
empty=$(shot empty-chart)
open_sample_log
wait_until "$E2E_PAINT_SECONDS" changed_since loaded "$empty" "$CHART" 20000 ||
    fail "the chart hardly changed after opening the log ($changed pixels)"
# Painting may still go on; what the next steps compare with starts from it.
wait_still "$CHART"
note "the log shows ($changed chart pixels changed)"

# --- The wheel over the chart, which was never clicked.
move_to "$CHART_X" "$CHART_Y"
wait_still "$CHART"
before=$(shot before-wheel)
xdotool click 4 click 4
wait_until "$E2E_PAINT_SECONDS" changed_since after-wheel "$before" "$CHART" 5000 ||
    fail "the wheel did not zoom the chart ($changed pixels)"
wait_still "$CHART"
note "the wheel zooms the chart ($changed pixels changed)"

# --- A drag: the rectangle shows while dragging, the chart zooms at release.
before=$(shot before-drag)
xdotool mousemove 300 150 mousedown 1
move_to 400 250
move_to 600 400
wait_until "$E2E_PAINT_SECONDS" changed_since dragging "$before" 280x1+310+150 200 ||
    fail "no rubber band while dragging ($changed pixels of its top edge)"
xdotool mouseup 1
wait_until "$E2E_PAINT_SECONDS" changed_since after-drag "$before" "$CHART" 5000 ||
    fail "the drag did not zoom the chart ($changed pixels)"
wait_still "$CHART"
note "the rubber band shows while dragging, the chart zooms at release"

# --- Отчет → Просмотр событий, closed by Escape; the wheel works after it.
key F10 Left Left Return Down Return
wait_until "$E2E_PAINT_SECONDS" window_named "Просмотр событий" >/dev/null || fail "no event list"
wait_focus_on "Просмотр событий"
key Escape
wait_windows 1
wait_main_focus
note "Escape closes the event list"
# A quick user presses Escape as soon as the list shows, not waiting to see
# it take the keyboard: the key must reach it all the same.
only_main_window() { [ "$(window_count)" -eq 1 ]; }
for ((round = 1; round <= QUICK_ESCAPES; round++)); do
    key F10 Left Left Return Down Return
    wait_until "$E2E_PAINT_SECONDS" window_named "Просмотр событий" >/dev/null || fail "no event list"
    key Escape
    wait_until "$E2E_PAINT_SECONDS" only_main_window || fail "Escape pressed as the event list showed was lost (round $round)"
    wait_main_focus
done
note "Escape pressed at once closes the event list ($QUICK_ESCAPES times)"
move_to "$CHART_X" "$CHART_Y"
before=$(shot before-wheel-2)
xdotool click 5 click 5
wait_until "$E2E_PAINT_SECONDS" changed_since after-wheel-2 "$before" "$CHART" 5000 ||
    fail "the wheel did nothing after the event list closed ($changed pixels)"
note "the wheel zooms after the event list closed"

# --- Файл → Печать, printed to a file (no printer is installed here).
key F10 Return Up Up Return
wait_until "$E2E_PAINT_SECONDS" window_named "Печать" >/dev/null || fail "no print dialog"
wait_focus_on "Печать"
click_in "Печать" 253 245
wait_until "$E2E_PAINT_SECONDS" window_named "Печать в файл" >/dev/null || fail "no file choice for printing"
wait_focus_on "Печать в файл"
type_text "$E2E_WORK/chart.pdf"
key Return
wait_until "$E2E_PRINT_SECONDS" test -s "$E2E_WORK/chart.pdf" || fail "nothing printed"
wait_windows 1
[ "$(head -c 5 "$E2E_WORK/chart.pdf")" = "%PDF-" ] || fail "the printed file is no PDF"
pdftoppm -r 30 -png -singlefile "$E2E_WORK/chart.pdf" "$E2E_WORK/printed"
inked=$(identify -format '%[fx:int(1000 * (1 - mean))]' "$E2E_WORK/printed.png")
[ "$inked" -gt 5 ] || fail "the printed page is blank"
note "the chart printed to a PDF file (ink $inked of 1000)"
wait_main_focus

assert_alive "session"
assert_exits_within_a_second key alt+F4
