#!/usr/bin/env python3
"""The first load of a million-record log in a fresh process, before and
after a change: each run is a benchmark process of its own, so its tables,
chart series and heap start from fresh memory as a started program's do.
The two builds run in turn (A B B A A B ...: a process started just after
another finds the memory that one gave back), and each pair's ratio is
taken, so the comparison holds when the machine's speed drifts; the medians
and the spread of each side (slowest over fastest run) are printed.

With --small-pages the runs cannot have huge pages: the process is started
with transparent huge pages switched off for itself alone (prctl
PR_SET_THP_DISABLE), as on a system where they are off or none is free;
the system's settings are left alone.

The benchmarks, each the first thing its process times:
  decode-new   bench_log_decoding BM_DecodeInMemoryLogIntoNewTables, one
               iteration: the decoder into new tables, the log in memory
  decode-file  bench_viewer_load BM_DecodeTheSameLog: the decoder from the
               file into new tables (two iterations: the first load and one
               later load, their mean)
  open         bench_viewer_load BM_OpenMillionRecordLog: "Открыть файл" in
               the main window (the same two iterations), paired with
               decode-file for the open/decode ratio
  plain        bench_log_decoding BM_PlainPassOverTheLogBytes: one pass over
               the same bytes in memory, the floor decode-new is set against

Usage: measure-first-load.py BEFORE_BENCH_DIR AFTER_BENCH_DIR [--runs 20]
       [--small-pages] [--only decode-new,open]
"""

import argparse
import csv
import ctypes
import io
import os
import resource
import statistics
import subprocess
import sys

PR_SET_THP_DISABLE = 41

BENCHMARKS = {
    "decode-new": ("bench_log_decoding", "^BM_DecodeInMemoryLogIntoNewTables$", ["--benchmark_min_time=0.001"]),
    "decode-file": ("bench_viewer_load", "^BM_DecodeTheSameLog/", []),
    "open": ("bench_viewer_load", "^BM_OpenMillionRecordLog/", []),
    "plain": ("bench_log_decoding", "^BM_PlainPassOverTheLogBytes$", []),
}


def without_huge_pages():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_THP_DISABLE) refused")


def run_once(folder, name, small_pages):
    program, pattern, extra = BENCHMARKS[name]
    command = [os.path.join(folder, program), "--benchmark_filter=" + pattern, "--benchmark_format=csv", *extra]
    faults_before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_minflt
    result = subprocess.run(command, capture_output=True, text=True, check=True,
                            preexec_fn=without_huge_pages if small_pages else None)
    faults = resource.getrusage(resource.RUSAGE_CHILDREN).ru_minflt - faults_before
    text = result.stdout[result.stdout.index("name,"):]
    row = next(csv.DictReader(io.StringIO(text)))
    if row.get("error_occurred") == "true":
        raise RuntimeError(f"{command}: {row.get('error_message')}")
    return float(row["real_time"]), float(row["cpu_time"]), faults


def spread(values):
    return max(values) / min(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--small-pages", action="store_true")
    parser.add_argument("--only", default=",".join(BENCHMARKS))
    args = parser.parse_args()
    names = args.only.split(",")
    times = {(side, name): [] for side in ("before", "after") for name in names}
    for run in range(args.runs):
        for name in names:
            # Who goes first swaps each run: a process started just after
            # another finds the memory that one gave back.
            sides = [("before", args.before), ("after", args.after)]
            for side, folder in sides if run % 2 == 0 else reversed(sides):
                times[side, name].append(run_once(folder, name, args.small_pages))
        line = "  ".join(f"{name} {times['before', name][-1][0]:.1f}/{times['after', name][-1][0]:.1f}" for name in names)
        print(f"run {run + 1:2}: {line} ms (before/after, real)", flush=True)
    pages = "small pages only" if args.small_pages else "huge pages where asked for"
    print(f"\n{args.runs} alternated pairs, {pages}; ms, median (spread slowest/fastest)")
    for name in names:
        for clock, index in (("real", 0), ("cpu", 1)):
            before = [t[index] for t in times["before", name]]
            after = [t[index] for t in times["after", name]]
            ratios = [a / b for a, b in zip(after, before)]
            print(f"  {name:12} {clock}: before {statistics.median(before):7.1f} ({spread(before):4.2f}x)"
                  f"  after {statistics.median(after):7.1f} ({spread(after):4.2f}x)"
                  f"  median after/before {statistics.median(ratios):.3f}")
        faults = {side: statistics.median(t[2] for t in times[side, name]) for side in ("before", "after")}
        print(f"  {name:12} page faults of the whole process: before {faults['before']:.0f}  after {faults['after']:.0f}")
    if "plain" in names and "decode-new" in names:
        for side in ("before", "after"):
            firsts = [t[0] for t in times[side, "decode-new"]]
            plains = [t[0] for t in times[side, "plain"]]
            print(f"  decode-new / plain, {side}: {statistics.median(firsts) / statistics.median(plains):.1f}x (medians, real)")
    if "open" in names and "decode-file" in names:
        for side in ("before", "after"):
            opens = [t[0] for t in times[side, "open"]]
            decodes = [t[0] for t in times[side, "decode-file"]]
            print(f"  open / decode-file, {side}: {statistics.median(opens) / statistics.median(decodes):.2f}x (medians, real)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
