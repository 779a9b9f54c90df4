# Shared by the end-to-end scenarios: a private X server (with or without a
# window manager), the controller emulator, the program itself, XTest input
# and screenshots. Sourced by each scenario; everything it starts is stopped
# by the scenario's exit trap.
#
# Environment (CTest sets it): VELZAR_E2E_PROGRAM, VELZAR_E2E_EMULATOR,
# VELZAR_E2E_KEEP_ANSWER=1 (the emulator keeps its last answer readable),
# VELZAR_E2E_UNNAMED_BYTES=zero|changing (what its answers hold where no
# request names a byte), VELZAR_E2E_SAMPLES, VELZAR_E2E_SECOND_ASK_WM (a
# window manager for the scenario that needs it); VELZAR_E2E_DISPLAYS "FIRST-LAST" display numbers to try
# (default 640-649); VELZAR_E2E_KEEP=1 keeps the work folder (screenshots);
# VELZAR_E2E_PAINT_SECONDS how long a wait for a window, the keyboard or
# painting may take (default 15); VELZAR_E2E_EXIT_SECONDS how soon the process
# must be gone once it is told to end (default a fifteenth of the paint bound).

set -euo pipefail

# Every outside tool the scenarios call, through this library or on their
# own: one that is missing is named before the first step, not taken for a
# window that never showed.
e2e_check_tools() {
    local tool missing=()
    for tool in Xvfb xdpyinfo xprop xwininfo xkill openbox xcompmgr xdotool \
        import compare identify convert xwd pdftotext pdftoppm ps awk; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "FAIL: not installed (not found on PATH), needed by the scenarios: ${missing[*]}" >&2
    exit 1
}
e2e_check_tools

: "${VELZAR_E2E_PROGRAM:?the program to drive}"
: "${VELZAR_E2E_EMULATOR:?the controller emulator}"
: "${VELZAR_E2E_SAMPLES:?the folder of sample logs}"
VELZAR_E2E_PROGRAM=$(realpath "$VELZAR_E2E_PROGRAM")
VELZAR_E2E_EMULATOR=$(realpath "$VELZAR_E2E_EMULATOR")
VELZAR_E2E_SAMPLES=$(realpath "$VELZAR_E2E_SAMPLES")

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/velzar-e2e.XXXXXX")
E2E_STARTED=()  # pids to stop, in the order started
E2E_APP=""
E2E_STEP=0.05   # how often waits look again, in seconds
# How long a wait for a window, the keyboard or painting may take: a bound a
# loaded machine stays well inside, and a wait met early ends at once.
readonly E2E_PAINT_SECONDS=${VELZAR_E2E_PAINT_SECONDS:-15}
# The program's start (its libraries, fonts and skin) takes a little longer.
readonly E2E_START_SECONDS=$((E2E_PAINT_SECONDS + 5))
# How soon the process must be gone once it is told to end: a fifteenth of
# the paint bound (a second on a plain build), so that a build or a machine
# given a looser paint bound ends as much slower; or as the build says.
readonly E2E_EXIT_SECONDS=${VELZAR_E2E_EXIT_SECONDS:-$(((E2E_PAINT_SECONDS + 14) / 15))}
# A print into a file opens the print libraries, draws every page and only then
# puts the file in place: under the sanitizers on a busy machine that took
# more than half a minute.
readonly E2E_PRINT_SECONDS=$((4 * E2E_PAINT_SECONDS))
# How long a process asked to end may take before it is killed.
readonly E2E_STOP_SECONDS=5

# True once process $1 has ended (a zombie has).
process_ended() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
    stat=${stat##*) }  # the state follows the command's name in brackets
    [[ $stat == Z* ]]
}

e2e_cleanup() {
    local status=$?
    local i
    for ((i = ${#E2E_STARTED[@]} - 1; i >= 0; i--)); do
        kill "${E2E_STARTED[i]}" 2>/dev/null || true
        # A program stuck waiting on its display does not get to act on the
        # signal: killed outright, it no longer holds the suite to its time-out.
        wait_until "$E2E_STOP_SECONDS" process_ended "${E2E_STARTED[i]}" ||
            kill -KILL "${E2E_STARTED[i]}" 2>/dev/null || true
        wait "${E2E_STARTED[i]}" 2>/dev/null || true
    done
    if [ "$status" -ne 0 ] || [ "${VELZAR_E2E_KEEP:-0}" = 1 ]; then
        echo "work folder kept: $E2E_WORK" >&2
    else
        rm -rf "$E2E_WORK"
    fi
}
trap e2e_cleanup EXIT
# A command failing outside a check ends the scenario: it says which.
trap 'echo "FAIL: \"$BASH_COMMAND\" failed (line $LINENO)${E2E_DOING:+ ($E2E_DOING)}" >&2' ERR

E2E_DOING=""   # what the scenario does now, for the failure's message

fail() {
    echo "FAIL: $*${E2E_DOING:+ ($E2E_DOING)}" >&2
    [ -n "${DISPLAY:-}" ] && import -window root "$E2E_WORK/failure.png" 2>/dev/null
    if [ -n "$E2E_APP" ] && [ -n "${DISPLAY:-}" ]; then
        local window
        for window in $(program_windows); do
            echo "  window \"$(xdotool getwindowname "$window" 2>/dev/null)\"" >&2
        done
        # Where input went last: a lost click or key shows here.
        echo "  keyboard on \"$(xdotool getwindowfocus getwindowname 2>/dev/null)\";" \
            "pointer $(xdotool getmouselocation 2>/dev/null)" >&2
    fi
    if [ -n "$E2E_APP" ] && [ -s "$E2E_WORK/program.out" ]; then
        echo "--- the program's output:" >&2
        tail -n 20 "$E2E_WORK/program.out" >&2
    fi
    exit 1
}

note() { echo "  $*"; }

# Runs "$@" until it succeeds, for up to $1 seconds.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + ${seconds%.*} + 1))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep "$E2E_STEP"
    done
}

# True while a live server holds display $1. A lock left by a server that was
# killed names a process that is gone: Xvfb takes such a number over itself.
display_held() {
    local lock="/tmp/.X$1-lock" owner
    if [ -e "$lock" ]; then
        owner=$(tr -d ' \n' <"$lock" 2>/dev/null)
        [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null
        return
    fi
    [ -e "/tmp/.X11-unix/X$1" ]
}

# The first display number of the range no server holds; its server started
# and answering. $1: "openbox", "openbox-composited", "second-ask" or "none".
start_display() {
    local range=${VELZAR_E2E_DISPLAYS:-640-649}
    local number
    for number in $(seq "${range%-*}" "${range#*-}"); do
        display_held "$number" && continue
        # -noreset: when the probe below disconnects, a resetting server
        # would refuse the window manager that connects a moment later.
        # -r: no autorepeat, which on a loaded machine turned a key whose
        # release came late into several ("sammmmples").
        Xvfb ":$number" -screen 0 1400x900x24 -nolisten tcp -noreset -r >"$E2E_WORK/xvfb.out" 2>&1 &
        local pid=$!
        # A server another test started on the same number at once answers
        # too, while ours gives up on the lock (as late as a loaded machine
        # lets it): the display is ours only when the lock names our server.
        if wait_until "$E2E_PAINT_SECONDS" xdpyinfo -display ":$number" >/dev/null 2>&1 &&
            [ "$(tr -d ' \n' <"/tmp/.X$number-lock" 2>/dev/null)" = "$pid" ]; then
            E2E_STARTED+=("$pid")
            export DISPLAY=":$number"
            break
        fi
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -n "${DISPLAY:-}" ] && [ "$DISPLAY" = ":${number:-}" ] || fail "no free X display in $range"
    if [ "$1" = openbox ] || [ "$1" = openbox-composited ]; then
        openbox --sm-disable >"$E2E_WORK/openbox.out" 2>&1 &
        E2E_STARTED+=("$!")
        wait_until "$E2E_PAINT_SECONDS" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
            fail "openbox did not start"
    fi
    # A window manager that maps each window only when asked a second time.
    if [ "$1" = second-ask ]; then
        : "${VELZAR_E2E_SECOND_ASK_WM:?the window manager that maps on the second ask}"
        "$VELZAR_E2E_SECOND_ASK_WM" >"$E2E_WORK/second-ask.out" 2>&1 &
        E2E_STARTED+=("$!")
        wait_until "$E2E_PAINT_SECONDS" grep -qs '^ready' "$E2E_WORK/second-ask.out" ||
            fail "the second-ask window manager did not start"
    fi
    # A compositing manager: windows drawn from their own alpha show it.
    if [ "$1" = openbox-composited ]; then
        xcompmgr >"$E2E_WORK/xcompmgr.out" 2>&1 &
        E2E_STARTED+=("$!")
        # It names the window that owns the screen's compositing selection
        # as it takes the selection.
        wait_until "$E2E_PAINT_SECONDS" sh -c 'xdotool search --name "^xcompmgr\$"' >/dev/null &&
            kill -0 "$!" 2>/dev/null || fail "the compositing manager did not start"
    fi
    note "display $DISPLAY, window manager: $1"
}

# The emulator on a socket of the work folder, taking commands from
# emulator_command; $1: the folder of logs its memory holds, $2: the kind of
# device (flight, the default, dip or boot). With VELZAR_E2E_KEEP_ANSWER=1
# the device gives its last answer again to a feature read with nothing new;
# VELZAR_E2E_UNNAMED_BYTES is passed on as --unnamed-bytes.
start_emulator() {
    local keep=()
    [ "${VELZAR_E2E_KEEP_ANSWER:-0}" = 1 ] && keep=(--keep-answer)
    [ -n "${VELZAR_E2E_UNNAMED_BYTES:-}" ] && keep+=(--unnamed-bytes "$VELZAR_E2E_UNNAMED_BYTES")
    mkfifo "$E2E_WORK/emulator.in"
    "$VELZAR_E2E_EMULATOR" --socket "$E2E_WORK/emulator.sock" --logs "$1" --kind "${2:-flight}" "${keep[@]}" \
        <"$E2E_WORK/emulator.in" >"$E2E_WORK/emulator.out" 2>&1 &
    E2E_STARTED+=("$!")
    exec 7>"$E2E_WORK/emulator.in"
    wait_until "$E2E_PAINT_SECONDS" grep -q '^ready' "$E2E_WORK/emulator.out" || fail "the emulator did not start"
    export VELZAR_HID_EMULATOR="$E2E_WORK/emulator.sock"
    if [ "${VELZAR_E2E_KEEP_ANSWER:-0}" = 1 ]; then
        emulator_command status
        wait_until "$E2E_PAINT_SECONDS" grep -q 'keeps its last answer' "$E2E_WORK/emulator.out" ||
            fail "the emulator does not keep its last answer"
        note "the controller keeps its last answer"
    fi
    if [ -n "${VELZAR_E2E_UNNAMED_BYTES:-}" ]; then
        emulator_command status
        wait_until "$E2E_PAINT_SECONDS" grep -q "unnamed bytes $VELZAR_E2E_UNNAMED_BYTES" "$E2E_WORK/emulator.out" ||
            fail "the emulator does not answer with unnamed bytes $VELZAR_E2E_UNNAMED_BYTES"
        note "the controller's unnamed answer bytes: $VELZAR_E2E_UNNAMED_BYTES"
    fi
}

emulator_command() { echo "$*" >&7; }

# The emulator's count of requests taken by the device.
device_requests() {
    local before
    before=$(grep -c 'requests' "$E2E_WORK/emulator.out" || true)
    emulator_command status
    wait_until "$E2E_PAINT_SECONDS" sh -c "[ \$(grep -c requests '$E2E_WORK/emulator.out') -gt $before ]" || fail "the emulator gave no status"
    grep -o 'requests [0-9]*' "$E2E_WORK/emulator.out" | tail -n 1 | cut -d' ' -f2
}

requests_reach() { [ "$(device_requests)" -ge "$1" ]; }

# The program started from a folder of its own with the dark skin
# ($VELZAR_E2E_DARK_SKIN) in its Skins folder, kept in settings.ini as the
# skin chosen (the skin menu's second item): the program keeps its settings
# and skins beside itself, so it runs from a link to the built one.
use_dark_skin() {
    : "${VELZAR_E2E_DARK_SKIN:?the package of the dark skin}"
    local program_folder="$E2E_WORK/program"
    mkdir -p "$program_folder/Skins"
    ln "$VELZAR_E2E_PROGRAM" "$program_folder/velzar" 2>/dev/null || cp "$VELZAR_E2E_PROGRAM" "$program_folder/velzar"
    cp "$VELZAR_E2E_DARK_SKIN" "$program_folder/Skins/"
    printf '[Form]\r\nSetSkin=2\r\n' >"$program_folder/settings.ini"
    VELZAR_E2E_PROGRAM="$program_folder/velzar"
}

# The program with a home of its own, up to its main window.
start_program() {
    mkdir -p "$E2E_WORK/home"
    # Started in the work folder: the folder dialogs start there.
    (cd "$E2E_WORK" && HOME="$E2E_WORK/home" XDG_CONFIG_HOME="$E2E_WORK/home/.config" \
        exec "$VELZAR_E2E_PROGRAM" >"$E2E_WORK/program.out" 2>&1) &
    E2E_APP=$!
    E2E_STARTED+=("$E2E_APP")
    wait_until "$E2E_START_SECONDS" main_window >/dev/null || fail "no main window"
    # Input goes to the program from the start.
    click_at 600 400
    note "program started (pid $E2E_APP)"
}

program_gone() {
    local state
    state=$(ps -o stat= -p "$E2E_APP" 2>/dev/null || true)
    [ -z "$state" ] || [ "${state:0:1}" = Z ]
}

program_windows() { xdotool search --onlyvisible --pid "$E2E_APP" 2>/dev/null || true; }

window_count() { program_windows | wc -l; }

main_window() { window_named ВЕЛЗАР; }
main_window_gone() { ! main_window >/dev/null; }

# Neither ended nor told of an X error it could not survive.
assert_alive() {
    program_gone && fail "the program ended ($*)"
    if grep -q 'X Error of failed request\|ошибка X-сервера' "$E2E_WORK/program.out"; then
        fail "an X error ($*)"
    fi
    return 0
}

# Waits for the number of the program's visible windows to become $1.
wait_windows() {
    wait_until "${2:-$E2E_PAINT_SECONDS}" sh -c "[ \$(xdotool search --onlyvisible --pid $E2E_APP 2>/dev/null | wc -l) -eq $1 ]" ||
        fail "expected $1 visible windows, have $(window_count)"
}

# Waits until the desktop's keyboard is on the main window again, as a user
# sees it before typing on. The window is looked up at each poll: one search
# can miss it while another window of the program is being destroyed.
wait_main_focus() {
    wait_until "$E2E_PAINT_SECONDS" has_focus ВЕЛЗАР ||
        fail "the keyboard did not come back to the main window"
}

# The first of the program's visible windows whose title matches the
# extended regular expression $1, found by one search of the X server: a
# poll that starts a process per window is slow enough on a busy machine to
# miss a hint's few seconds.
window_matching() {
    local found
    found=$(xdotool search --all --onlyvisible --pid "$E2E_APP" --name "$1" 2>/dev/null) || return 1
    [ -n "$found" ] || return 1
    echo "${found%%$'\n'*}"
}

# $1 with every character a regular expression reads as an operator escaped.
literal_pattern() { sed 's/[][\\.*^$(){}?+|]/\\&/g' <<<"$1"; }

# The program's visible window of that title.
window_named() { window_matching "^$(literal_pattern "$1")\$"; }

# The program's visible window whose title starts so (a title that goes on
# with the file's name).
window_starting() { window_matching "^$(literal_pattern "$1")"; }

# The program's visible window of title $1 (with $2 "starting", whose title
# starts so), waited for: one search can miss it while another window of the
# program is being destroyed. Assign it (`w=$(found_window ...)`), so that a
# window that never shows fails the scenario.
found_window() {
    local window deadline=$((SECONDS + E2E_PAINT_SECONDS + 1))
    until window=$(if [ "${2:-}" = starting ]; then window_starting "$1"; else window_named "$1"; fi); do
        [ "$SECONDS" -lt "$deadline" ] || fail "no window \"$1\""
        sleep "$E2E_STEP"
    done
    echo "$window"
}

# Clicks at X Y inside the program's window of that title.
click_in() {
    local window
    window=$(found_window "$1")
    click_inside "$window" "$2" "$3"
}

click_inside() {
    local window=$1
    local x y
    eval "$(xdotool getwindowgeometry --shell "$window")"
    x=$((X + $2)) y=$((Y + $3))
    click_at "$x" "$y"
}

key() { xdotool key --delay 30 "$@"; }
type_text() { xdotool type --delay 10 "$1"; }
click_at() { xdotool mousemove "$1" "$2" click 1; }
move_to() { xdotool mousemove "$1" "$2"; }

# True when two shots of the screen's area $1 (WxH+X+Y), taken one after
# the other, differ in at most $2 pixels (a caret's blink, by default).
screen_still() {
    import -window root "$E2E_WORK/still-a.png"
    import -window root "$E2E_WORK/still-b.png"
    [ "$(pixels_differing "$E2E_WORK/still-a.png" "$E2E_WORK/still-b.png" "$1")" -le "${2:-$E2E_CARET_PIXELS}" ]
}
readonly E2E_CARET_PIXELS=40

# Waits until the area $1 is drawn and stays so: painting that goes on in
# parts (a chart, panels shown one after another) is over.
wait_still() {
    wait_until "$E2E_PAINT_SECONDS" screen_still "$@" || fail "the screen kept changing in $1"
}

# The screen's area of a window, as WxH+X+Y.
window_area() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "${WIDTH}x${HEIGHT}+$X+$Y"
}

# The main window's menu line, as WxH+X+Y.
menu_line_area() {
    local main
    main=$(found_window ВЕЛЗАР)
    eval "$(xdotool getwindowgeometry --shell "$main")"
    echo "$((WIDTH - 16))x16+$((X + 8))+$((Y + 24))"
}

# True when the menu line shows its items (more than a background and a
# border) and stays so: a sanitized program paints it late.
menu_line_drawn() {
    local area colours
    area=$(menu_line_area)
    screen_still "$area" || return 1
    colours=$(convert "$E2E_WORK/still-b.png" -crop "$area" +repage -format %k info:) || return 1
    [ "$colours" -gt 2 ]
}

# A screenshot of the menu line while none of its menus is in use, taken once
# it is drawn; prints its path.
idle_menu_line() {
    wait_until "$E2E_PAINT_SECONDS" menu_line_drawn || fail "the menu line was not drawn"
    shot menu-line-idle
}

# True when the menu line looks as in screenshot $1, taken while no menu of
# it was in use.
menu_line_left() {
    local now
    now=$(shot menu-line)
    [ "$(pixels_differing "$1" "$now" "$(menu_line_area)")" -eq 0 ]
}

# Escape pressed on the menu line, which shows no window of its own: waits
# until its highlight is gone, as in the screenshot $1, and the keyboard is on
# the main window.
leave_menu_line() {
    key Escape
    wait_until "$E2E_PAINT_SECONDS" menu_line_left "$1" || fail "the menu line stayed in use"
    wait_main_focus
}

# True when a new screenshot named $1 differs from screenshot $2 inside the
# area $3 in more than $4 pixels; sets `changed` to the count and `now` to
# the shot.
changed_since() {
    now=$(shot "$1")
    changed=$(pixels_differing "$2" "$now" "$3")
    [ "$changed" -gt "$4" ]
}

# True when the window of title $1 has the keyboard; with "starting", the
# window whose title starts with $1.
has_focus() {
    local window
    if [ "${2:-}" = starting ]; then
        window=$(window_starting "$1") || return 1
    else
        window=$(window_named "$1") || return 1
    fi
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
}

# Waits until the window of title $1 has the keyboard, so typing reaches it.
wait_focus_on() {
    wait_until "$E2E_PAINT_SECONDS" has_focus "$1" || fail "the keyboard did not go to \"$1\""
}

shot() {
    import -window root "$E2E_WORK/$1.png"
    echo "$E2E_WORK/$1.png"
}

# The screen's picture of a window's client area, as large as the program's
# own picture $2 of it, written to $3: the frame is as wide below as at the
# sides, the title bar and menu line lie above. Fails when $2 holds the frame.
client_area_shown() {
    local size picture_width picture_height side above
    size=$(identify -format %wx%h "$2")
    eval "$(xdotool getwindowgeometry --shell "$1")"
    picture_width=${size%x*} picture_height=${size#*x}
    [ "$picture_width" -lt "$WIDTH" ] && [ "$picture_height" -lt "$HEIGHT" ] ||
        fail "the window picture ($size) holds the frame of the ${WIDTH}x$HEIGHT window"
    side=$(((WIDTH - picture_width) / 2))
    above=$((HEIGHT - picture_height - side))
    convert "$(shot window-on-screen)" -crop "$size+$((X + side))+$((Y + above))" +repage "$3"
}

# Pixels differing between two screenshots inside WxH+X+Y.
pixels_differing() {
    compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1 | cut -d' ' -f1 || true
}

# The colour of one pixel of a screenshot, as "srgb(R,G,B)".
pixel() { identify -format "%[pixel:p{$2,$3}]" "$1"; }

# The left edges of the program's visible windows but the main one (popup
# menus, dialogs), sorted.
other_window_lefts() {
    local main window
    main=$(main_window) || true
    for window in $(program_windows); do
        [ "$window" = "$main" ] && continue
        eval "$(xdotool getwindowgeometry --shell "$window")"
        echo "$X"
    done | sort -n | tr '\n' ' '
}

# Closes the main window the way given ($1: a command), then asserts that
# the process ends within E2E_EXIT_SECONDS of the window going.
assert_exits_within_a_second() {
    "$@"
    wait_until "$E2E_PAINT_SECONDS" main_window_gone ||
        fail "the main window did not close"
    local gone_at=$EPOCHREALTIME
    local waited=0
    until program_gone; do
        sleep 0.02
        waited=$(awk -v a="$gone_at" -v b="$EPOCHREALTIME" -v limit="$E2E_EXIT_SECONDS" 'BEGIN { print (b - a > limit) }')
        [ "$waited" = 0 ] || fail "the process still runs $E2E_EXIT_SECONDS s after its window closed"
    done
    note "exited $(awk -v a="$gone_at" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }') s after its window closed"
}

# Файл → Открыть файл, the sample log's name typed in the open dialog.
open_sample_log() {
    key F10 Return Return
    wait_until "$E2E_PAINT_SECONDS" window_named "Открыть" >/dev/null || fail "no open dialog"
    wait_focus_on "Открыть"
    type_text "$VELZAR_E2E_SAMPLES/sample-flight.log"
    key Return
    wait_windows 1
}

# The save dialog ("Сохранить как") that is opening takes the path $1; waits
# until the file is written and $2 windows show again.
save_in_dialog() {
    wait_until "$E2E_PAINT_SECONDS" window_named "Сохранить как" >/dev/null || fail "no save dialog"
    wait_focus_on "Сохранить как"
    type_text "$1"
    key Return
    wait_until "$E2E_PAINT_SECONDS" test -s "$1" || fail "$1 was not written"
    wait_windows "$2"
}

# Графики → Снимок экрана → "Только график" ($1 chart) or "Окно полностью"
# ($1 window), saved as $2 in the work folder.
save_picture_of() {
    local item=(Return)
    [ "$1" = window ] && item=(Down Return)
    key F10 Right Right Return Up Right "${item[@]}"
    save_in_dialog "$E2E_WORK/$2" 1
    wait_main_focus
}

list_shows_a_file() {
    local now
    now=$(shot file-list)
    [ "$(pixels_differing "$1" "$now" "$2")" -gt 20 ]
}

# The settings window a scenario works in, by the start of its title (the
# title goes on with the name of its file).
E2E_SETTINGS=""
settings_window() { window_starting "$E2E_SETTINGS"; }
click_settings() {
    local window
    window=$(found_window "$E2E_SETTINGS" starting)
    click_inside "$window" "$1" "$2"
}

# The screen's area of the edit at X Y inside the settings window.
settings_edit_area() {
    local window
    window=$(found_window "$E2E_SETTINGS" starting)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "60x18+$((X + $1 - 25))+$((Y + $2 - 9))"
}

# True when the edit at $2 $3 of the settings window shows other pixels than
# the screenshot $1 did.
settings_edit_differs() {
    local now
    now=$(shot settings-edit-now)
    [ "$(pixels_differing "$1" "$now" "$(settings_edit_area "$2" "$3")")" -gt 20 ]
}

# Types $3 into the settings window's edit at $1 $2 and leaves the edit.
type_in_settings() {
    click_settings "$1" "$2"
    key ctrl+a
    type_text "$3"
    key Tab
}

# Clicks the settings window's write button at $1 $2 and waits until the
# device has taken both blocks.
write_settings_into_device() {
    local requests
    requests=$(device_requests)
    click_settings "$1" "$2"
    wait_until "$DEVICE_JOB_SECONDS" requests_reach $((requests + 2)) || fail "the controller did not take the settings"
    note "the settings written ($(($(device_requests) - requests)) requests)"
}

# Контроллер → Полетный контроллер → the window titled $1, the $2-th item
# (0 the single-stage window, 1 the first stage, 2 the second).
open_flight_settings() {
    E2E_SETTINGS=$1
    local behind
    behind=$(shot settings-behind)
    key F10 Right Return
    wait_windows 2
    key Down Right
    wait_windows 3
    local downs
    for ((downs = 0; downs < $2; downs++)); do key Down; done
    key Return
    wait_until "$E2E_PAINT_SECONDS" settings_window >/dev/null || fail "no settings window \"$1\""
    # On a loaded machine the window is there well before it is drawn in
    # its place, and a click would land behind it.
    wait_until "$E2E_PAINT_SECONDS" settings_window_drawn_over "$behind" || fail "settings window \"$1\" not drawn"
}

# True when the settings window's inner part differs from screenshot $1 in
# most of its pixels.
settings_window_drawn_over() {
    local window now
    window=$(found_window "$E2E_SETTINGS" starting)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    now=$(shot settings-drawing)
    [ "$(pixels_differing "$1" "$now" "$((WIDTH / 2))x$((HEIGHT / 2))+$((X + WIDTH / 4))+$((Y + HEIGHT / 4))")" -gt $((WIDTH * HEIGHT / 8)) ]
}

readonly DOWNLOADS="Загрузка файлов с данными полета"
# How long one listing of the device's files may take: past the 15 s an
# answer still owed to an earlier request is waited for.
readonly LISTING_SECONDS=20
# How long a device job (a download, a settings read or write with its
# read-back) may take on a loaded machine: each answer that comes after its
# try may make the next request wait up to 15 s for answers still owed.
readonly DEVICE_JOB_SECONDS=180

# Контроллер → Загрузка логов: the download window open.
open_download_window() {
    key F10 Right Return Return
    wait_until "$E2E_PAINT_SECONDS" window_named "$DOWNLOADS" >/dev/null || fail "no download window"
    wait_focus_on "$DOWNLOADS"
    wait_still "$(window_area "$(found_window "$DOWNLOADS")")"
}

# The download window's list of the device's files read and its first file
# chosen.
list_device_files() {
    local window empty tries
    window=$(found_window "$DOWNLOADS")
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local first_row="200x14+$((X + 14))+$((Y + 65))"
    empty=$(shot empty-file-list)
    # A loaded machine may let the device's answer time out: ask again, but
    # not before the listing asked has had its time: a listing asked again
    # while answers of the last one may still come waits for them first.
    for tries in 1 2 3; do
        click_in "$DOWNLOADS" 334 73
        wait_until "$LISTING_SECONDS" list_shows_a_file "$empty" "$first_row" && break
    done
    list_shows_a_file "$empty" "$first_row" || fail "the device's file list stayed empty"
    click_in "$DOWNLOADS" 80 72
}

# The device's files listed and the first one's download started into the
# work folder (where the folder dialog opens).
download_first_file() {
    list_device_files
    click_in "$DOWNLOADS" 334 109
    wait_until "$E2E_PAINT_SECONDS" window_named "Выбрать директорию" >/dev/null || fail "no folder dialog"
    key Return
}

# The download window opened from the menu and the first file's download
# started.
start_log_download() {
    open_download_window
    download_first_file
}
