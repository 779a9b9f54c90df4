#!/usr/bin/env bash
# The controller beside the program: a log downloaded from the emulator's
# memory arrives whole, byte for byte the file the emulator was given (the
# sample's first pages: the transfer goes 32 bytes a request).
source "$(dirname "$0")/lib.sh"

start_display "$1"
mkdir -p "$E2E_WORK/logs"
head -c 16384 "$VELZAR_E2E_SAMPLES/sample-flight.log" >"$E2E_WORK/logs/flight.log"
start_emulator "$E2E_WORK/logs"
start_program

start_log_download
wait_until "$DEVICE_JOB_SECONDS" test -f "$E2E_WORK/LOG00001.log" || fail "the download did not finish"
wait_until "$E2E_PAINT_SECONDS" sh -c "! ls '$E2E_WORK'/*.part >/dev/null 2>&1" || fail "a partial file stayed"
cmp "$E2E_WORK/LOG00001.log" "$E2E_WORK/logs/flight.log" || fail "the downloaded log differs from the device's"
note "the log downloaded whole ($(stat -c %s "$E2E_WORK/LOG00001.log") bytes)"
assert_alive "download"
shot downloaded >/dev/null

# The window's close box.
click_in "Загрузка файлов с данными полета" 431 10
wait_windows 1
wait_main_focus
assert_exits_within_a_second key alt+F4
