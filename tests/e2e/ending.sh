#!/usr/bin/env bash
# Ends the program while a worker reads a log from the controller: $1 "sigterm"
# (a termination signal) or "connection-lost" (the X server drops the
# program, a fatal error). The process must be gone within a second, not
# left waiting for the worker it can no longer serve.
source "$(dirname "$0")/lib.sh"

start_display openbox
mkdir -p "$E2E_WORK/logs"
cp "$VELZAR_E2E_SAMPLES/sample-flight.log" "$E2E_WORK/logs/"
start_emulator "$E2E_WORK/logs"
# Slow answers keep the download going for a while.
emulator_command delay 5
start_program

start_log_download
wait_until "$E2E_PAINT_SECONDS" sh -c "ls '$E2E_WORK'/LOG*.part >/dev/null 2>&1" || fail "no download began"
assert_alive "download started"
note "a download runs"

main=$(found_window ВЕЛЗАР)
started=$EPOCHREALTIME
case "$1" in
    sigterm) kill -TERM "$E2E_APP" ;;
    connection-lost) xkill -id "$main" >/dev/null ;;
    *) fail "unknown ending $1" ;;
esac
until program_gone; do
    awk -v a="$started" -v b="$EPOCHREALTIME" -v limit="$E2E_EXIT_SECONDS" 'BEGIN { exit !(b - a > limit) }' &&
        fail "still running $E2E_EXIT_SECONDS s after $1"
    sleep 0.02
done
note "gone $(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }') s after $1"
