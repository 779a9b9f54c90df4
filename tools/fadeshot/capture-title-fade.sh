#!/bin/sh
# Captures the close button's glow of `velzar-fadeshot title` from an X
# display (an Xvfb with a window manager and a compositing manager, for
# instance), bringing the pointer over the button and away with xdotool:
# capture-title-fade.sh BUILD-DIR OUT-DIR, with DISPLAY set. Writes
# OUT-DIR/title-fade-N.png at each step the program stops at, its title bar
# shown twice its size.
set -eu
build=$1
out=$2
. "$(dirname "$0")/../stepped-program.sh"
start_stepped_program "$build/tools/fadeshot/velzar-fadeshot" title
seen=0
while kill -0 "$program" 2>/dev/null; do
    count=$(cat "$work/out" 2>/dev/null | wc -l)
    if [ "$count" -gt "$seen" ]; then
        seen=$((seen + 1))
        set -- $(sed -n "${seen}p" "$work/out")
        case $1 in
            close|leave) xdotool mousemove "$2" "$3" ;;
            step)
                sleep 0.3
                import -window root -crop 380x90+20+20 png:- | convert png:- -scale 200% "$out/title-fade-$2.png"
                ;;
        esac
        echo next >&3
    fi
    sleep 0.1
done
finish_stepped_program
