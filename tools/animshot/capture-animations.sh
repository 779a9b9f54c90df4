#!/bin/sh
# Captures frames of velzar-animshot's show, hide and minimize animations
# from an X display (an Xvfb with a compositing manager, for instance):
# capture-animations.sh BUILD-DIR OUT-DIR, with DISPLAY set. Writes
# OUT-DIR/anim-NAME.png for each frame the program stops at.
set -eu
build=$1
out=$2
. "$(dirname "$0")/../stepped-program.sh"
start_stepped_program "$build/tools/animshot/velzar-animshot"
seen=0
while kill -0 "$program" 2>/dev/null; do
    count=$(grep -c '^frame' "$work/out" 2>/dev/null || true)
    if [ "$count" -gt "$seen" ]; then
        seen=$count
        name=$(grep '^frame' "$work/out" | sed -n "${seen}p" | cut -d' ' -f2)
        sleep 0.3
        import -window root -resize 640x480 "$out/anim-$name.png"
        echo next >&3
    fi
    sleep 0.1
done
finish_stepped_program
