#!/usr/bin/env bash
# A scenario run where one of its tools is not installed stops before its
# first step with one line that names what is missing: no display started,
# no step's failure taken for the cause. Each case hides tools from PATH:
# one the library calls, one only a scenario calls, two at once.
# $1: the scenario to run (the CTest environment given).
set -euo pipefail
scenario=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cases=("import" "pdftotext" "Xvfb compare")
failures=0
for hidden in "${cases[@]}"; do
    # Every program on PATH but the hidden ones, the first of a name winning.
    bin=$(mktemp -d "$work/bin.XXXXXX")
    IFS=: read -ra folders <<<"$PATH"
    for folder in "${folders[@]}"; do
        ln -s -t "$bin" "$folder"/* 2>/dev/null || true
    done
    for tool in $hidden; do rm -f "$bin/$tool"; done

    status=0
    PATH="$bin" "$BASH" "$scenario" openbox >"$work/out" 2>"$work/err" || status=$?
    problems=()
    [ "$status" -ne 0 ] || problems+=("it succeeded")
    [ ! -s "$work/out" ] || problems+=("it took a step: $(head -n 1 "$work/out")")
    [ "$(wc -l <"$work/err")" -eq 1 ] || problems+=("$(wc -l <"$work/err") lines of errors")
    for tool in $hidden; do
        grep -qw -- "$tool" "$work/err" || problems+=("$tool not named")
    done
    if [ ${#problems[@]} -gt 0 ]; then
        echo "without $hidden: ${problems[*]}; its errors:" >&2
        head -n 5 "$work/err" >&2
        failures=$((failures + 1))
    else
        echo "without $hidden: $(cat "$work/err")"
    fi
done
[ "$failures" -eq 0 ]
