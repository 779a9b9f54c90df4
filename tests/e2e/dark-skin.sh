#!/usr/bin/env bash
# The program started in the dark generated skin, kept in settings.ini as the
# skin chosen: the windows are dark, and where text must be read it stands
# out from what is behind it (a contrast ratio of 4.5 at least): the main
# window's menu line, the DIP window's menu line and its section captions.
# VELZAR_E2E_DARK_SKIN: the dark skin's package.
source "$(dirname "$0")/lib.sh"

readonly LEGIBLE_CONTRAST=4.5
# Areas inside the windows, WxH+X+Y: the first item of a menu line; the DIP
# window's first section caption on its strip.
readonly FIRST_MENU_ITEM=50x16+15+23 SECTION_CAPTION=220x14+30+72

use_dark_skin

start_display openbox
start_program

# The mean of red, green and blue at X Y of window $1, 0 to 255.
lightness_at() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    convert "$(shot lightness)" -crop "1x1+$((X + $2))+$((Y + $3))" -format '%[fx:int(255 * mean)]' info:
}

# The contrast ratio of the lightest and darkest pixels of area $2 of window
# $1: text against what is behind it.
contrast_in() {
    local area=$2 size offset
    size=${area%%+*} offset=${area#*+}
    eval "$(xdotool getwindowgeometry --shell "$1")"
    convert "$(shot contrast)" -crop "$size+$((X + ${offset%+*}))+$((Y + ${offset#*+}))" +repage \
        -colorspace RGB -grayscale Rec709Luminance -format '%[fx:(maxima + 0.05) / (minima + 0.05)]' info:
}

# True when area $2 of window $1 is legible; sets `contrast`.
legible() {
    contrast=$(contrast_in "$1" "$2")
    awk -v c="$contrast" -v least="$LEGIBLE_CONTRAST" 'BEGIN { exit !(c >= least) }'
}

# A window just shown may still be painting: its text is given the time
# painting may take.
assert_legible() {
    wait_until "$E2E_PAINT_SECONDS" legible "$1" "$2" ||
        fail "$3 is hard to read: contrast $contrast, less than $LEGIBLE_CONTRAST"
    note "$3: contrast $contrast"
}

E2E_DOING="the main window"
main=$(found_window ВЕЛЗАР)
wait_still "$(window_area "$main")"
[ "$(lightness_at "$main" 300 8)" -lt 128 ] || fail "the title is light: the dark skin is not in use"
[ "$(lightness_at "$main" 8 32)" -lt 128 ] || fail "the menu line is light"
assert_legible "$main" "$FIRST_MENU_ITEM" "the main window's menu line"

E2E_DOING="the DIP window"
# Контроллер → Настройки "большого" контроллера → Простые настройки.
key F10 Right Return
wait_windows 2
key Down Down Right
wait_windows 3
key Return
# Taken once it has the keyboard: before that it is still in its show
# animation, where a look may miss it.
wait_focus_on "Настройки контроллера полета"
dip=$(found_window "Настройки контроллера полета")
wait_still "$(window_area "$dip")"
assert_legible "$dip" "$FIRST_MENU_ITEM" "the DIP window's menu line"
assert_legible "$dip" "$SECTION_CAPTION" "the DIP window's section caption"
[ "$(lightness_at "$dip" 20 79)" -lt 128 ] || fail "the section caption's strip is light"

assert_alive "dark skin"
# The DIP window's "Закрыть".
click_inside "$dip" 67 722
wait_windows 1
wait_main_focus
assert_exits_within_a_second key alt+F4
