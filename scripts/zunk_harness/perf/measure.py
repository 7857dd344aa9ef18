"""Measuring the performance figures: the benchmarks' ratios, and the real
program against the programs built to be measured beside it on private X
servers: wake-ups while idle, start-up and play.

Every function returns raw figures; perf.report turns them into ratios.
A program that fails or does not play raises PerfError.
"""

import contextlib
import os
import re
import statistics
import subprocess
import sys
import threading
import time

from .. import procfs
from ..desktop import Desktop
from ..launch import Contents, Run
from ..layout import BIRDS, CLIENT_H, CLIENT_W
from ..paths import FRAME_FOLDER, ROOT
from ..rules import FLIGHT_FRAME_NAMES, STEPS_PER_SECOND

TOOLS = ("cmake",) + Desktop.TOOLS
# Seconds a build and a benchmark may take.
BUILD_TIMEOUT = 3600
BENCH_TIMEOUT = 1800

# How much of the window must match its settled picture to count as painted:
# the focus frame on START may come a moment after the first paint.
PAINTED_SHARE = 0.99
PROBE_STEP = 8  # every 8th pixel across and down

# The programs measured beside the game, with the game's target against each
# for processor time in play; those that must read the frame files as it does.
REFERENCES = (("lean", 1.2), ("floor", 0.6), ("naive", 0.6))
READS_FRAMES = ("game", "floor", "naive")


class PerfError(RuntimeError):
    pass


# ---------------------------------------------------------------- building

def build(build_dir, jobs):
    if not os.path.isfile(os.path.join(build_dir, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True, stdout=subprocess.DEVNULL,
                       timeout=BUILD_TIMEOUT)
    cache = open(os.path.join(build_dir, "CMakeCache.txt")).read()
    kind = re.search(r"^CMAKE_BUILD_TYPE:\w+=(.*)$", cache, re.M)
    if kind and kind.group(1) not in ("Release", "RelWithDebInfo"):
        print("warning: %s is a %s build; figures want an optimised one"
              % (build_dir, kind.group(1) or "unoptimised"))
    subprocess.run(["cmake", "--build", build_dir, "-j", str(jobs), "--target",
                    "zunk", "lean_window", "floor_window", "naive_window", "cached_window",
                    "picture_bench", "step_bench"], check=True, timeout=BUILD_TIMEOUT)


# -------------------------------------------------------------- benchmarks

RATIO_LINE = re.compile(r"^(.*) ([\d.]+) us, plain libjpeg floor ([\d.]+) us: "
                        r"ratio ([\d.]+) real time, ([\d.]+) CPU time")


def run_bench(executable, repetitions):
    """A benchmark's own figure against plain libjpeg: {ours_us, floor_us,
    real, cpu}. Its output is passed on as it comes."""
    argv = [executable, "--benchmark_repetitions=%d" % repetitions,
            "--benchmark_enable_random_interleaving=true",
            "--benchmark_report_aggregates_only=true"]
    print("$ " + " ".join(os.path.relpath(a) if a == executable else a for a in argv), flush=True)
    try:
        done = subprocess.run(argv, capture_output=True, text=True, timeout=BENCH_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise PerfError("%s did not end within %d s" % (os.path.basename(executable), BENCH_TIMEOUT)) from None
    sys.stdout.write(done.stdout)
    if done.returncode != 0 or "ERROR OCCURRED" in done.stdout:
        sys.stderr.write(done.stderr)
        raise PerfError("%s failed" % os.path.basename(executable))
    for line in done.stdout.splitlines():
        match = RATIO_LINE.match(line)
        if match:
            return {"ours_us": float(match.group(2)), "floor_us": float(match.group(3)),
                    "real": float(match.group(4)), "cpu": float(match.group(5))}
    raise PerfError("no ratio in the output of " + executable)


# ----------------------------------------------------------------- programs

def match_share(probes, reference):
    return sum(1 for a, b in zip(probes, reference) if a == b) / len(reference)


def probes(connection, window):
    """The window's pixels on the probe grid, or None when it cannot be read."""
    try:
        shot = connection.grab((0, 0), window, (CLIENT_W, CLIENT_H))
    except RuntimeError:
        return None
    data, stride, bpp = shot.data, shot.stride, shot.bpp
    return [data[y * stride + x * bpp:y * stride + x * bpp + 3]
            for y in range(0, CLIENT_H, PROBE_STEP) for x in range(0, CLIENT_W, PROBE_STEP)]


class ParkedDesktop(Desktop):
    """The pointer starts in the middle of the screen, over the window:
    parked in a corner it sends the programs nothing."""

    def _start(self):
        super()._start()
        self.xdotool("mousemove", "0", "0")


class Program(Run):
    """One run of a program in a fresh folder holding the frame files, its
    window followed through the harness's own X connection."""

    def __init__(self, desktop, argv):
        super().__init__(argv, desktop.env, Contents(FRAME_FOLDER))
        self.desktop = desktop
        self.name = " ".join(os.path.basename(a) if i == 0 else a for i, a in enumerate(argv))
        self.window = self.mapped = None

    def check_alive(self):
        if not self.alive():
            raise PerfError("%s ended with code %s; output:\n%s"
                            % (self.name, self.proc.returncode, self.output()))

    def wait_mapped(self, timeout=30):
        deadline = time.monotonic() + timeout
        while self.window is None:
            self.check_alive()
            if time.monotonic() > deadline:
                raise PerfError("no window of %s within %d s" % (self.name, timeout))
            self.window = self.desktop.x.find_window(self.proc.pid, (CLIENT_W, CLIENT_H))
            if self.window is None:
                time.sleep(0.002)
            else:
                self.mapped = time.monotonic() - self.started

    def wait_painted(self, reference, timeout=30):
        """Seconds from the fork until the window shows its settled picture,
        and the processor seconds the program had spent by then."""
        deadline = time.monotonic() + timeout
        self.wait_mapped(timeout)
        while True:
            now = probes(self.desktop.x, self.window)
            if now and match_share(now, reference) >= PAINTED_SHARE:
                return time.monotonic() - self.started, procfs.cpu_seconds(self.proc.pid)
            self.check_alive()
            if time.monotonic() > deadline:
                raise PerfError("%s never showed its picture" % self.name)
            time.sleep(0.002)

    def settled_picture(self, timeout=20):
        """The picture the window keeps: the same twice, 0.3 s apart."""
        self.wait_mapped()
        time.sleep(1.0)
        last = probes(self.desktop.x, self.window)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            time.sleep(0.3)
            now = probes(self.desktop.x, self.window)
            if now and now == last:
                return now
            last = now
        raise PerfError("the window of %s kept changing" % self.name)

    def activate(self):
        self.desktop.xdotool("windowactivate", "--sync", str(self.window))

    def ready(self):
        """Started, painted, the active window, START focused."""
        self.settled_picture()
        self.activate()
        time.sleep(3.0)  # activation and focus settle


# ------------------------------------------------------------ measurements

def turns(items, index):
    """items in an order that moves on by one at every index, so that each
    program goes first, second and last equally often."""
    shift = index % len(items)
    return items[shift:] + items[:shift]


def measure_start(desktop, programs, runs):
    """{name: {"mapped": [s], "first": [s], "cpu": [s], "hwm": [kB]}}, taking turns."""
    references = {}
    for name, argv in programs.items():
        with Program(desktop, argv) as warm_up:  # fills caches, takes the picture
            references[name] = warm_up.settled_picture()
    results = {name: {"mapped": [], "first": [], "cpu": [], "hwm": []} for name in programs}
    for run in range(runs):
        for name, argv in turns(list(programs.items()), run):
            with Program(desktop, argv) as program:
                first, cpu = program.wait_painted(references[name])
                time.sleep(1.0)  # start-up's own work done
                results[name]["mapped"].append(program.mapped)
                results[name]["first"].append(first)
                results[name]["cpu"].append(cpu)
                results[name]["hwm"].append(procfs.peak_resident_kib(program.proc.pid))
        print("  run %d/%d: mapped after %s" % (run + 1, runs, ", ".join(
            "%s %.0f ms" % (name, results[name]["mapped"][-1] * 1000) for name in programs)), flush=True)
    return results


def measure_idle(programs, seconds):
    """{name: [(tid, thread, [wake-ups per slice])]}: every program idle before
    START for the same seconds at once, each on an X server of its own so
    that nothing one does reaches another."""
    with contextlib.ExitStack() as stack:
        started = {}
        for name, argv in programs.items():
            started[name] = stack.enter_context(Program(stack.enter_context(ParkedDesktop()), argv))
        for program in started.values():
            program.ready()
        pids = {name: program.proc.pid for name, program in started.items()}
        counted = {}
        threads = [threading.Thread(target=lambda n=n: counted.__setitem__(n, procfs.count_wakeups(pids[n], seconds)))
                   for n in pids]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join(seconds + 60)
        if any(thread.is_alive() for thread in threads) or len(counted) != len(pids):
            raise PerfError("the wake-ups of %s were not counted (within %.0f s)"
                            % (", ".join(sorted(set(pids) - set(counted))) or "a program", seconds + 60))
        for program in started.values():
            program.check_alive()
        return counted


def cpu_seconds(before, after):
    """Processor time between two (thread_times, cpu_ticks) readings."""
    precise = procfs.seconds_between(before[0], after[0])
    if precise is not None:
        return precise
    return (after[1] - before[1]) / procfs.TICKS_PER_SECOND


def play(desktop, name, argv, seconds, frame_bytes):
    """One fresh start, Return on START, then seconds of play with no shot:
    (share of a core, Xvfb's share, frame files read a second, VmHWM kB)."""
    with Program(desktop, argv) as program:
        program.ready()
        pid, xvfb = program.proc.pid, desktop.xvfb.pid
        read0 = procfs.bytes_read(pid)
        desktop.xdotool("key", "Return")
        # To the nanosecond from the threads' own counters; in clock ticks
        # only should a thread end meanwhile.
        before = [(procfs.thread_times(p), procfs.cpu_ticks(p)) for p in (pid, xvfb)]
        t0 = time.monotonic()
        time.sleep(seconds)
        t1 = time.monotonic()
        after = [(procfs.thread_times(p), procfs.cpu_ticks(p)) for p in (pid, xvfb)]
        program.check_alive()
        cpu, server = (cpu_seconds(b, a) for b, a in zip(before, after))
        reads = (procfs.bytes_read(pid) - read0) / frame_bytes / (t1 - t0)
        # A frame file a bird at every flight step: half of that at least.
        if name in READS_FRAMES and reads < len(BIRDS) * STEPS_PER_SECOND / 2:
            raise PerfError("%s does not seem to have played: %.1f frame files read a second"
                            % (name, reads))
        return cpu / (t1 - t0), server / (t1 - t0), reads, procfs.peak_resident_kib(pid)


def flight_frame_bytes():
    """The mean size of the flight frame files, which play reads."""
    return statistics.mean(os.path.getsize(os.path.join(FRAME_FOLDER, name)) for name in FLIGHT_FRAME_NAMES)


def measure_play(desktop, programs, seconds, rounds):
    """{name: [(cpu share, Xvfb share, reads/s, VmHWM kB) per round]}, the
    programs taking turns within every round."""
    frame_bytes = flight_frame_bytes()
    results = {name: [] for name in programs}
    for index in range(rounds):
        for name, argv in turns(list(programs.items()), index):
            results[name].append(play(desktop, name, argv, seconds, frame_bytes))
        print("  round %d/%d: %s" % (index + 1, rounds, ", ".join(
            "%s %.2f%% of a core (Xvfb %.2f%%)" % (name, results[name][-1][0] * 100, results[name][-1][1] * 100)
            for name in programs)), flush=True)
    return results
