#!/usr/bin/env python3
"""Start-up of the program on an X display, seen from outside: the time from
starting it until its first pixels reach the screen, the processor time it
had used by then, and its resident and peak resident memory a second later.
The display's root must be black (Xvfb -br) and show nothing else. Prints one
line a run and the medians; with --vs, the reference runs in turn with the
program (A B A B ...) and each pair's ratios are printed too, so the
comparison holds when the machine's speed drifts. With --cold each run
starts with the program's file out of the page cache (written back, then
dropped), as after a reboot; the shared libraries stay cached. The script
stays connected to the display throughout, so the X server does not reset
between runs. With --breakdown the last run's resident memory (and the
reference's) is split by mapping, from /proc/PID/smaps. Root starts slower
than a user: Xlib keeps the program's compose table compiled for a user
alone (platform/display/ComposeCache.h), and parses it anew for root.

Where it goes, a second after the first paint on a 1400x900 Xvfb, against
the bare SDL window (27.1 vs 12.0 MiB; 20 pairs: 2.26x):
  program code            5.3  the 64 KiB windows the kernel maps around each
                               first touch (madvise does not stop it here:
                               with MADV_RANDOM it maps the same). The code
                               run from main to the first paint, about 1.4
                               MiB of functions, lies in 85 of the 103
                               windows of the 6.4 MiB text; the static
                               constructors add one window.
  program data            1.1  read-only 0.80 (816 of .rodata's 820 KiB,
                               /proc/PID/pagemap; no unwind table page: no
                               exception is thrown), relocated (relro) 0.23
  heap                    4.3  0.26 below its first huge-page boundary, then
                               two huge pages, both touched once the heap
                               holds more than one: it holds about 4.0. The
                               forms and controls, skin data and strings
                               1.9, pixels that outgrew the arena 1.1, the
                               X input method's compose table 0.5 (most of
                               the bare window's 0.46 too), fonts 0.4
                               (FreeType's 0.27, file blocks 0.14), the
                               connection 0.1
  window surface          4.0  3.2 MiB of pixels (1200x700) on two huge
                               pages; the bare window's 3.0 MiB are System V
                               shared memory
  skin pixel arena        2.0  one huge page, full. With the heap's 1.1 the
                               first paint's pixel caches are 3.1 MiB:
                               panels 0.69, group boxes 0.63, resized skin
                               pieces 0.50, the skin's master picture 0.44,
                               the frame's pieces 0.37, edits, buttons, menu
                               line, status bar and the rest 0.45
  shared libraries       10.0  the bare window's 7.9 (SDL brings sixty) plus
                               freetype 0.68, pixman 0.60, libm 0.26 more,
                               udev 0.18, fontconfig 0.13, zlib 0.11,
                               smaller ones 0.21 (libjpeg is opened by the
                               first JPEG picture, no longer at start)
  stacks, locale, rest    0.5
Anonymous memory moves in 2 MiB steps: the heap's blocks ended 3.85 MiB
past its first huge-page boundary (gdb, the C library's top chunk), the
arena had 15.6 KiB free, and 0.72 MiB of the surface's last huge page lies
unused. Together they hold about 9.4 MiB in 10.3, so only a cut of more
than 1.1 MiB, packed into fewer huge pages, lowers the figure at all. Not
keeping the sized skin pieces of one colour (a memo's or an edit's centre)
ended the heap's blocks 0.42 MiB lower, which moved no huge page, and made
every later paint of such a piece size it again: a button section's paints
took 2.5 times as long, so the pieces stay kept.
Showing the surface through a segment shared with the X server (MIT-SHM,
as the bare window does) would make it 3.4 MiB instead of 4.1, but its first
show 7.4 times slower (median of 12 alternated pairs, 34.7 against 5.4 ms;
build/bench/surface-show-cost): filling its small pages took 12-15 ms, the
shared put and its round trip another 11.
The anonymous blocks were told apart by the calls that mapped them
(strace -k -e trace=mmap): the surface from platform::SurfaceOf, the arena
from HugePageArena::Take. What the heap and the arena hold was counted with
valgrind --tool=massif, the arena turned off so that its blocks show; the
code's windows from the functions callgrind saw run, placed by nm.

    scripts/measure-startup.py --display :98 --runs 7 build/app/velzar
    scripts/measure-startup.py --display :98 --vs build/bench/minimal-sdl-window build/app/velzar
    scripts/measure-startup.py --display :98 --cold --runs 20 --vs other/velzar build/app/velzar
    scripts/measure-startup.py --display :98 --runs 20 --breakdown --vs build/bench/minimal-sdl-window build/app/velzar
"""
import argparse
import ctypes
import os
import re
import statistics
import subprocess
import sys
import time
from collections import Counter

ZPIXMAP = 2
ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


def open_screen(display):
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XFree.argtypes = [ctypes.c_void_p]
    dpy = x.XOpenDisplay(display.encode())
    if not dpy:
        sys.exit(f"cannot open display {display}")
    return x, dpy, x.XDefaultRootWindow(dpy), x.XDisplayWidth(dpy, 0), x.XDisplayHeight(dpy, 0)


# Any window of the program is taller than this, so rows this far apart meet
# it. Reading a few rows instead of the whole screen keeps the measure from
# holding up the X server (which also serves the program) with megabytes of
# pixels each poll.
ROW_STEP = 16


def screen_is_black(x, dpy, root, width, height):
    for y in range(0, height, ROW_STEP):
        image = x.XGetImage(dpy, root, 0, y, width, 1, ALL_PLANES, ZPIXMAP)
        size = image.contents.bytes_per_line
        pixels = ctypes.string_at(image.contents.data, size)
        x.XFree(image.contents.data)
        x.XFree(image)
        if pixels.count(0) != size:
            return False
    return True


def memory_kib(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def processor_ms(pid):
    """User and system time of the whole process, its ended threads included."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime are the 14th and 15th fields; the split starts at the 3rd.
    return (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")


def load_average():
    with open("/proc/loadavg") as load:
        return " ".join(load.read().split()[:3])


def drop_from_page_cache(path):
    descriptor = os.open(path, os.O_RDONLY)
    try:
        os.fsync(descriptor)
        os.posix_fadvise(descriptor, 0, 0, os.POSIX_FADV_DONTNEED)
    finally:
        os.close(descriptor)


MAPPING_LINE = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) (\S{4}) \S+ \S+ \S+ *(.*)$")


def mappings_of(pid):
    """Each mapping of the process, in address order: its start, end,
    permissions, name and the kB fields smaps gives it."""
    mappings = []
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            head = MAPPING_LINE.match(line)
            if head:
                mappings.append({"start": int(head[1], 16), "end": int(head[2], 16), "perms": head[3],
                                 "name": head[4].removesuffix(" (deleted)"), "kib": {}})
            else:
                field, value = line.split(":", 1)
                if value.strip().endswith("kB"):
                    mappings[-1]["kib"][field] = int(value.split()[0])
    return mappings


def is_guard(mapping):
    return mapping is not None and mapping["name"] == "" and mapping["perms"] == "---p"


def parts_of(mapping, before, after, program):
    """What a mapping's resident kB are, as (part, kB) pairs. A thread's
    stack lies just above its guard pages, a thread's malloc arena just
    below the address space it reserved for growing."""
    name, perms, kib = mapping["name"], mapping["perms"], mapping["kib"]
    resident, huge = kib.get("Rss", 0), kib.get("AnonHugePages", 0)
    if name == program:
        if "x" in perms:
            return [("program: code", resident)]
        if "w" in perms:
            return [("program: data and bss", resident)]
        if kib.get("Anonymous", 0):
            return [("program: relocated read-only data (relro)", resident)]
        return [("program: read-only data, symbols, unwind tables", resident)]
    if name == "[heap]":
        return [("heap on huge pages", huge), ("heap on small pages", resident - huge)]
    if name == "[stack]":
        return [("main thread's stack", resident)]
    if name.startswith("/SYSV"):
        return [("System V shared memory (pixels shared with the X server)", resident)]
    if name.startswith("["):
        return [("kernel's pages (vdso, vvar)", resident)]
    if name.startswith("/"):
        file = os.path.basename(name)
        return [(f"library {file}" if ".so" in file else "other files (locale, caches)", resident)]
    if is_guard(before) and before["end"] == mapping["start"]:
        return [("threads' stacks", resident)]
    if is_guard(after) and after["start"] == mapping["end"]:
        return [("threads' malloc arenas", resident)]
    if huge:
        return [(f"anonymous block of {(mapping['end'] - mapping['start']) / 2**20:.1f} MiB on huge pages", resident)]
    return [("other anonymous memory (loader, small blocks)", resident)]


def resident_parts(pid, program):
    """The process's resident kB by part: the program's own segments, each
    shared library, the heap and the anonymous blocks."""
    mappings = mappings_of(pid)
    program = os.path.realpath(program)
    parts = Counter()
    for index, mapping in enumerate(mappings):
        before = mappings[index - 1] if index > 0 else None
        after = mappings[index + 1] if index + 1 < len(mappings) else None
        for part, kib in parts_of(mapping, before, after, program):
            parts[part] += kib
    return parts


# Libraries below this show as one line; the bare window alone maps fifty.
SMALL_LIBRARY_KIB = 100


def row_order(part):
    """The program's own segments first, then the heap and the other
    anonymous memory, then the libraries, largest first within each."""
    for place, prefix in enumerate(("program:", "heap", "anonymous", "library ", "libraries under")):
        if part.startswith(prefix):
            return place
    return 2


def print_breakdown(columns):
    """One row a part, one column a program, in MiB; with two programs a
    third column gives the first's excess over the second's."""
    names = [name for name, _ in columns]
    parts = [Counter() for _ in columns]
    for merged, (_, original) in zip(parts, columns):
        for part, kib in original.items():
            small = part.startswith("library ") and all(c[1].get(part, 0) < SMALL_LIBRARY_KIB for c in columns)
            merged[f"libraries under {SMALL_LIBRARY_KIB} KiB each" if small else part] += kib
    if len(parts) == 2:
        names.append("excess")
        parts.append(Counter({part: parts[0][part] - parts[1][part] for part in parts[0] | parts[1]}))
    rows = sorted((part for part in set().union(*parts) if any(p[part] for p in parts)),
                  key=lambda part: (row_order(part), -max(p[part] for p in parts[:len(columns)])))
    width = max(len(row) for row in rows) + 2
    print("where the resident memory goes a second after the first paint, MiB:")
    print(" " * width + "".join(f"{name:>11}" for name in names))
    for row in rows + ["total"]:
        values = [sum(p.values()) if row == "total" else p[row] for p in parts]
        print(f"{row:<{width}}" + "".join(f"{value / 1024:11.2f}" for value in values))


def one_run(program, display, screen, cold, breakdown=False):
    if cold:
        drop_from_page_cache(program[0])
    env = dict(os.environ, DISPLAY=display)
    started = time.monotonic()
    child = subprocess.Popen(program, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while screen_is_black(*screen):
            if child.poll() is not None or time.monotonic() - started > 20:
                sys.exit("the program ended or showed nothing")
        painted = time.monotonic() - started
        processor = processor_ms(child.pid)
        time.sleep(1)
        run = {"paint": painted * 1000, "cpu": processor, "rss": memory_kib(child.pid, "VmRSS") / 1024,
               "peak": memory_kib(child.pid, "VmHWM") / 1024}
        if breakdown:
            run["parts"] = resident_parts(child.pid, program[0])
        return run
    finally:
        child.kill()
        child.wait()
        while not screen_is_black(*screen):
            time.sleep(0.05)


def describe(run):
    return (f"first paint {run['paint']:.0f} ms, processor {run['cpu']:.0f} ms, "
            f"resident {run['rss']:.1f} MiB, peak {run['peak']:.1f} MiB")


def medians(runs):
    return {key: statistics.median(run[key] for run in runs) for key in ("paint", "cpu", "rss", "peak")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--display", default=":98")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--vs", help="a reference program run in turn with the program")
    parser.add_argument("--cold", action="store_true", help="each run starts with the program file out of the page cache")
    parser.add_argument("--breakdown", action="store_true",
                        help="after the last run, where each MiB of it goes (and of the reference's)")
    parser.add_argument("program", nargs="+")
    args = parser.parse_args()
    screen = open_screen(args.display)
    print(f"load average at start: {load_average()}")
    runs, references = [], []
    for run in range(args.runs):
        last = run == args.runs - 1
        runs.append(one_run(args.program, args.display, screen, args.cold, args.breakdown and last))
        print(f"run {run + 1}: {describe(runs[-1])}")
        if args.vs:
            references.append(one_run(args.vs.split(), args.display, screen, args.cold, args.breakdown and last))
            mine, theirs = runs[-1], references[-1]
            print(f"  reference: {describe(theirs)}; ratio paint {mine['paint'] / theirs['paint']:.2f}, "
                  f"processor {mine['cpu'] / max(theirs['cpu'], 1):.2f}, resident {mine['rss'] / theirs['rss']:.2f}, "
                  f"peak {mine['peak'] - theirs['peak']:+.1f} MiB")
    print(f"load average at end: {load_average()}")
    print(f"median: {describe(medians(runs))}")
    if args.vs:
        print(f"reference median: {describe(medians(references))}")
        ratios = [(mine["paint"] / theirs["paint"], mine["cpu"] / max(theirs["cpu"], 1), mine["rss"] / theirs["rss"],
                   mine["peak"] - theirs["peak"]) for mine, theirs in zip(runs, references)]
        print(f"median of pairs: paint {statistics.median(r[0] for r in ratios):.2f}x, "
              f"processor {statistics.median(r[1] for r in ratios):.2f}x, "
              f"resident {statistics.median(r[2] for r in ratios):.2f}x, "
              f"peak {statistics.median(r[3] for r in ratios):+.1f} MiB")

    if args.breakdown:
        columns = [("program", runs[-1]["parts"])]
        if args.vs:
            columns.append(("reference", references[-1]["parts"]))
        print_breakdown(columns)


if __name__ == "__main__":
    main()
