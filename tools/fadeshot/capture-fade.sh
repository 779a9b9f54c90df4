#!/bin/sh
# Captures the fade of velzar-fadeshot at steps 1, 3 and 5 from an X display
# (an Xvfb for instance): capture-fade.sh BUILD-DIR OUT-DIR, with DISPLAY set.
# Writes OUT-DIR/fade-1.png, fade-2.png and fade-3.png.
set -eu
build=$1
out=$2
. "$(dirname "$0")/../stepped-program.sh"
start_stepped_program "$build/tools/fadeshot/velzar-fadeshot"
for n in 1 2 3; do
    while [ "$(grep -c '^step' "$work/out" 2>/dev/null || true)" -lt "$n" ]; do
        kill -0 "$program" 2>/dev/null || { echo "velzar-fadeshot ended early" >&2; exit 1; }
        sleep 0.2
    done
    sleep 0.5
    import -window root -crop 400x240+0+0 "$out/fade-$n.png"
    echo next >&3
done
finish_stepped_program
