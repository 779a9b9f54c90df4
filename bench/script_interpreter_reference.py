# The programs of bench_script_interpreter and bench_script_programs, run by
# python3 for comparison.
import time


def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)


def loop():
    a = 0
    s = ""
    for i in range(1, 1000001):
        a = (a + i * 7) % 1000
        s = s + "x"
    return a, len(s)


def appends(length):
    s = ""
    for i in range(1, length + 1):
        s = s + str(i % 10)
    return len(s)


def indexing(text):
    n = 0
    for i in range(1, len(text) + 1):
        if text[i - 1] == "5":
            n = n + 1
    return n


def while_loop():
    i = 0
    while i < 10000000:
        i = i + 1
    return i


def next_of(x):
    return x + 1


def calls():
    a = 0
    for _ in range(1, 1000001):
        a = next_of(a)
    return a


def digits(length):
    return "".join(str(i % 10) for i in range(length))


WORKS = [("recursive Fibonacci of 27", lambda: fib(27)), ("1,000,000-pass loop", loop)]
for size in (10000, 100000, 1000000):
    WORKS.append((f"appends/{size}", lambda size=size: appends(size)))
for size in (10000, 100000, 1000000):
    WORKS.append((f"indexing/{size}", lambda text=digits(size): indexing(text)))
WORKS += [("while loop of 10,000,000 additions", while_loop), ("1,000,000 calls", calls)]

# Wall and processor time both: on a loaded machine the benchmark's CPU
# column is the one to compare with the second.
for name, work in WORKS:
    best = None
    best_cpu = None
    for _ in range(5):
        start = time.perf_counter()
        start_cpu = time.process_time()
        work()
        elapsed_cpu = time.process_time() - start_cpu
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
        best_cpu = elapsed_cpu if best_cpu is None else min(best_cpu, elapsed_cpu)
    print(f"{name}: {best * 1000:.2f} ms, CPU {best_cpu * 1000:.2f} ms (best of 5)")
