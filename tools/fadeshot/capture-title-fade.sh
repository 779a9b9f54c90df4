#!/bin/sh
# Captures the close button's glow of `velzar-fadeshot title` from an X
# display (an Xvfb with a window manager and a compositing manager, for
# instance), bringing the pointer over the button and away with xdotool:
# capture-title-fade.sh BUILD-DIR OUT-DIR, with DISPLAY set. Writes
# OUT-DIR/title-fade-N.png at each step the program stops at, its title bar
# shown twice its size. A third argument, --borders or --stretched, is
# passed on (the form with extended borders, stretched by a double click on
# its bottom border) and names the pictures title-fade-borders-N.png or
# title-fade-stretched-N.png.
set -eu
build=$1
out=$2
option=${3:-}
name=title-fade
crop=380x90+20+20
if [ -n "$option" ]; then
    name=title-fade-${option#--}
    crop=440x110+0+0  # the frame and its shadow stand out of the form
fi
. "$(dirname "$0")/../stepped-program.sh"
start_stepped_program "$build/tools/fadeshot/velzar-fadeshot" title $option
seen=0
while kill -0 "$program" 2>/dev/null; do
    count=$(cat "$work/out" 2>/dev/null | wc -l)
    if [ "$count" -gt "$seen" ]; then
        seen=$((seen + 1))
        set -- $(sed -n "${seen}p" "$work/out")
        case $1 in
            close|leave) xdotool mousemove "$2" "$3" ;;
            stretch) xdotool mousemove "$2" "$3" click --repeat 2 --delay 60 1 ;;
            step)
                sleep 0.3
                import -window root -crop "$crop" png:- | convert png:- -scale 200% "$out/$name-$2.png"
                ;;
        esac
        echo next >&3
    fi
    sleep 0.1
done
finish_stepped_program
