#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test
# (under AddressSanitizer and UndefinedBehaviorSanitizer with --sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh "$@"
dir=build
[ "${1:-}" = "--sanitize" ] && dir=build-sanitize
# The leak checker of this toolchain guesses the size of a thread-local block
# that the C library allocates for a library opened at run time from the
# bytes before it; when the block lands at 16 bytes past a page boundary it
# reads the heap's own header, scans a wild range and its tracer crashes
# ("Tracer caught signal 11"), by chance of where the block lands. Those
# blocks hold none of our pointers, so they are not followed.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan-suppressions.txt}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# A test program holds one of the cores; an end-to-end scenario, which mostly
# waits on its X server, holds a display instead and runs beside them.
cores=$(nproc)
# An absolute path: ctest reads it from inside the build folder.
spec="$PWD/$dir/test-resources.json"
cat >"$spec" <<EOF
{"version": {"major": 1, "minor": 0},
 "local": [{"cores": [{"id": "0", "slots": $cores}], "displays": [{"id": "0", "slots": $cores}]}]}
EOF
ctest --test-dir "$dir" -j "$((2 * cores))" --resource-spec-file "$spec" --output-on-failure
