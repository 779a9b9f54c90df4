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
between runs.

    scripts/measure-startup.py --display :98 --runs 7 build/app/velzar
    scripts/measure-startup.py --display :98 --vs build/bench/minimal-sdl-window build/app/velzar
    scripts/measure-startup.py --display :98 --cold --runs 20 --vs other/velzar build/app/velzar
"""
import argparse
import ctypes
import os
import statistics
import subprocess
import sys
import time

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


def one_run(program, display, screen, cold):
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
        return {"paint": painted * 1000, "cpu": processor, "rss": memory_kib(child.pid, "VmRSS") / 1024,
                "peak": memory_kib(child.pid, "VmHWM") / 1024}
    finally:
        child.kill()
        child.wait()
        while not screen_is_black(*screen):
            time.sleep(0.05)


def describe(run):
    return (f"first paint {run['paint']:.0f} ms, processor {run['cpu']:.0f} ms, "
            f"resident {run['rss']:.1f} MiB, peak {run['peak']:.1f} MiB")


def medians(runs):
    return {key: statistics.median(run[key] for run in runs) for key in runs[0]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--display", default=":98")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--vs", help="a reference program run in turn with the program")
    parser.add_argument("--cold", action="store_true", help="each run starts with the program file out of the page cache")
    parser.add_argument("program", nargs="+")
    args = parser.parse_args()
    screen = open_screen(args.display)
    print(f"load average at start: {load_average()}")
    runs, references = [], []
    for run in range(args.runs):
        runs.append(one_run(args.program, args.display, screen, args.cold))
        print(f"run {run + 1}: {describe(runs[-1])}")
        if args.vs:
            references.append(one_run(args.vs.split(), args.display, screen, args.cold))
            mine, theirs = runs[-1], references[-1]
            print(f"  reference: {describe(theirs)}; ratio paint {mine['paint'] / theirs['paint']:.2f}, "
                  f"processor {mine['cpu'] / max(theirs['cpu'], 1):.2f}, peak +{mine['peak'] - theirs['peak']:.1f} MiB")
    print(f"load average at end: {load_average()}")
    print(f"median: {describe(medians(runs))}")
    if args.vs:
        print(f"reference median: {describe(medians(references))}")
        ratios = [(mine["paint"] / theirs["paint"], mine["cpu"] / max(theirs["cpu"], 1), mine["peak"] - theirs["peak"])
                  for mine, theirs in zip(runs, references)]
        print(f"median of pairs: paint {statistics.median(r[0] for r in ratios):.2f}x, "
              f"processor {statistics.median(r[1] for r in ratios):.2f}x, "
              f"peak +{statistics.median(r[2] for r in ratios):.1f} MiB")


if __name__ == "__main__":
    main()
