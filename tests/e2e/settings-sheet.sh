#!/usr/bin/env bash
# The settings sheet printed into a PDF file by a user, with no print server
# anywhere: the single-stage settings window gets a new settings file and a
# value typed in, its "Печать" menu shows the sheet, the sheet's print button
# opens the report's print dialog, whose file box is the one way to print,
# and the file chosen is read back with pdftotext. Arrow and page keys on
# its print button move nothing. Run by CTest against the
# build and by tests/install/fresh-root-install.sh against the installed
# program; $1: "openbox" or "none".
source "$(dirname "$0")/lib.sh"

# Inside the settings window (as tests/e2e/settings.sh finds them).
readonly CREATE_X=289 CREATE_Y=317
readonly ACCELERATION_X=379 ACCELERATION_Y=120
readonly TYPED_ACCELERATION="4,2"
readonly PRINT_MENU_X=73 PRINT_MENU_Y=31
# The sheet window's print button.
readonly PRINT_BUTTON_X=60 PRINT_BUTTON_Y=782

start_display "$1"
start_program

E2E_DOING="opening the settings window"
open_flight_settings "Настройки контроллера одноступенчатой ракеты" 0

E2E_DOING="creating a settings file"
no_file=$(shot settings-no-file)
click_settings "$CREATE_X" "$CREATE_Y"
wait_until "$E2E_PAINT_SECONDS" window_named Warning >/dev/null || fail "no warning before a new settings file"
key Return
wait_until "$E2E_PAINT_SECONDS" window_named "$E2E_SETTINGS (Файл: *Новый)" >/dev/null || fail "the new file did not open"
# The caption changes before the panels show; a user clicks the edit once it is there.
wait_until "$E2E_PAINT_SECONDS" settings_edit_differs "$no_file" "$ACCELERATION_X" "$ACCELERATION_Y" ||
    fail "the new file's values did not show"

E2E_DOING="typing a value"
type_in_settings "$ACCELERATION_X" "$ACCELERATION_Y" "$TYPED_ACCELERATION"

E2E_DOING="showing the sheet"
click_settings "$PRINT_MENU_X" "$PRINT_MENU_Y"
wait_until "$E2E_PAINT_SECONDS" window_named "Печать настроек" >/dev/null || fail "no settings sheet"

E2E_DOING="pressing arrow and page keys on the sheet's print button"
# The sheet takes no keys: the arrows leave the focus on "Печать", and
# Page Down then scrolls nothing.
wait_focus_on "Печать настроек"
sheet_area=$(window_area "$(found_window "Печать настроек")")
wait_still "$sheet_area"
before_keys=$(shot sheet-before-keys)
key Down Right Up Left Next Next
wait_still "$sheet_area"
changed=$(pixels_differing "$before_keys" "$(shot sheet-after-keys)" "$sheet_area")
[ "$changed" -eq 0 ] || fail "the keys changed $changed pixels of the sheet's window"

E2E_DOING="printing the sheet into a file"
click_in "Печать настроек" "$PRINT_BUTTON_X" "$PRINT_BUTTON_Y"
wait_until "$E2E_PAINT_SECONDS" window_named "Print" >/dev/null || fail "no print dialog"
wait_focus_on "Print"
key Return
wait_until "$E2E_PAINT_SECONDS" window_named "Print to file" >/dev/null || fail "no file choice for printing"
wait_focus_on "Print to file"
type_text "$E2E_WORK/settings.pdf"
key Return
wait_until "$E2E_PRINT_SECONDS" test -s "$E2E_WORK/settings.pdf" || fail "nothing printed"
# The file is renamed over its name once whole; the dialogs close after it.
wait_windows 3
assert_alive "printing"
[ "$(head -c 5 "$E2E_WORK/settings.pdf")" = "%PDF-" ] || fail "the printed file is no PDF"

E2E_DOING="reading the printed sheet"
# Every value of the sheet, as the window shows a new file's defaults with
# the one typed in; words joined by single spaces whatever the layout.
sheet_values=(
    "Ускорение: $TYPED_ACCELERATION g"
    "Время ускорения: 0,3 сек"
    "Таймер имитации оконч. работы двигателя*: 3,0 сек"
    "Таймер имитации апогея*: 10 сек"
    "Таймер имитации конца спуска ракеты*: 100 сек"
    "Перепад высоты: 5,0 м"
    "Постоянная времени фильтра: 0,2 сек"
    "Таймер имитации окончания работы двигателя*: 3,0 сек"
    "Допустимый угол отклонения от вертикали: 60 град"
    "Время фиксации: 0,2 сек"
    "Задержка выброса тормозного парашюта: 0,1 сек"
    "Задержка выброса основного парашюта: 3,0 сек"
    "Время фиксации: 0,3 сек"
    "Ускорение торможения: 0,05 g"
    "Время блокировки барометра*: 2,0 сек"
    "Уменьшение высоты от максимальной, не менее: 5 м"
    "Постоянная времени фильтра: 0,5 сек"
    "Время работы воспламенителя: 1,5 сек"
    "Таймаут блокировки барометра*: 2,5 сек"
    "Постоянная времени фильтра барометра: 0,5 сек"
    "Высота выброса основного парашюта: 200 м"
    "Выброс парашюта по времени*: 20 сек"
    "Допустимый разброс по высоте: 5,0 м"
    "Время определения приземления: 5 сек"
)
printed=$(pdftotext "$E2E_WORK/settings.pdf" - | tr -s ' \n\f' '   ')
missing=0
for value in "${sheet_values[@]}"; do
    case "$printed" in
    *"$value"*) ;;
    *) echo "  not in the PDF: $value" >&2; missing=$((missing + 1)) ;;
    esac
done
[ "$missing" -eq 0 ] || fail "$missing of ${#sheet_values[@]} values of the sheet are not in the PDF's text"
note "the sheet printed into a PDF file ($(stat -c %s "$E2E_WORK/settings.pdf") bytes), its ${#sheet_values[@]} values found by pdftotext"
