#!/bin/bash
# Drives velzar-mdidemo on a private X server with openbox: maximizes the
# active document by its title button, opens the window menu over it and the
# document's system menu from its icon on the menu line, restores
# the document and closes it by the buttons on the form's menu line, drags the
# other one past the client's lower edge and scrolls it back by the bar, with
# a screenshot after each step, and the frame's own picture of itself with the
# document maximized.
# Usage: drive-mdidemo.sh PROGRAM DISPLAY-NUMBER OUTPUT-FOLDER
set -euo pipefail
program=$(realpath "$1")
display=$2
out=$3
mkdir -p "$out"
started=()
cleanup() {
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
        wait "${started[i]}" 2>/dev/null || true
    done
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1024x700x24 -nolisten tcp -noreset >"$out/xvfb.out" 2>&1 &
started+=("$!")
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox --sm-disable >"$out/openbox.out" 2>&1 &
started+=("$!")
sleep 1

mkfifo "$out/demo.in"
"$program" <"$out/demo.in" >"$out/demo.out" 2>&1 &
started+=("$!")
exec 7>"$out/demo.in"
sleep 2

# The screen point the demo gives for a name now, or nothing.
where() {
    local before
    before=$(wc -l <"$out/demo.out")
    echo where >&7
    for _ in $(seq 100); do
        tail -n +"$((before + 1))" "$out/demo.out" | grep -q '^end$' && break
        sleep 0.05
    done
    tail -n +"$((before + 1))" "$out/demo.out" | awk -v name="$1" '$1 == name { print $2, $3 }'
}
click() {
    xdotool mousemove "$1" "$2" sleep 0.2 click 1
    sleep 1
}
shot() { import -window root "$out/$1.png"; echo "shot $1"; }
# The frame's own picture of itself (what its animations show), as a PNG.
snapshot() {
    echo "snapshot $out/$1.bmp" >&7
    for _ in $(seq 100); do grep -q "^saved $out/$1.bmp$" "$out/demo.out" && break; sleep 0.05; done
    convert "$out/$1.bmp" "$out/$1.png" && rm "$out/$1.bmp"
    echo "snapshot $1"
}

shot 1-start
snapshot 1-start-snapshot
read -r x y <<<"$(where maximize)"
click "$x" "$y"
shot 2-maximized
snapshot 2-maximized-snapshot
[ -n "$(where mdi-restore)" ] || { echo "FAIL: no document buttons on the menu line"; exit 1; }
read -r x y <<<"$(where menu-windows)"
click "$x" "$y"
shot 2b-window-menu
# The first Escape closes the menu, the second leaves the menu bar.
xdotool key Escape
sleep 0.3
xdotool key Escape
sleep 0.5
# The document's icon on the menu line drops the document's system menu.
read -r x y <<<"$(where mdi-icon)"
click "$x" "$y"
shot 2c-document-system-menu
xdotool key Escape
sleep 0.5
read -r x y <<<"$(where mdi-restore)"
click "$x" "$y"
shot 3-restored
[ -z "$(where mdi-restore)" ] || { echo "FAIL: the document buttons stayed after the restore"; exit 1; }
read -r x y <<<"$(where maximize)"
click "$x" "$y"
read -r x y <<<"$(where mdi-close)"
click "$x" "$y"
shot 4-closed
# The other document took the maximized place: back to its own size first.
read -r x y <<<"$(where mdi-restore)"
click "$x" "$y"
read -r x y <<<"$(where title)"
xdotool mousemove "$x" "$y" sleep 0.2 mousedown 1 sleep 0.2 mousemove "$x" $((y + 150)) sleep 0.2 \
    mousemove "$x" $((y + 300)) sleep 0.3 mouseup 1
sleep 1
shot 5-past-the-edge
[ -n "$(where scroll-down)" ] || { echo "FAIL: no scroll bar for a document past the edge"; exit 1; }
read -r x y <<<"$(where scroll-down)"
for _ in 1 2 3 4 5 6; do click "$x" "$y"; done
shot 6-scrolled
echo "done"
