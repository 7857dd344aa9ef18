"""Reporting the performance figures: ratios of measurements taken side by
side (same round or run), their median and range, each as a row of what,
figure, target and verdict."""

import statistics

from .measure import REFERENCES


def verdict(ok):
    return "met" if ok else "MISSED"


def ratios(ours, theirs):
    """Median and range of the ratios of paired measurements (same round or run)."""
    values = [a / b for a, b in zip(ours, theirs) if b]
    return statistics.median(values), min(values), max(values)


def ratio_text(ours, theirs):
    median, low, high = ratios(ours, theirs)
    return "%.2fx (%.2f..%.2f)" % (median, low, high)


def bench_rows(step, pictures):
    return [("flight step + repaint / plain libjpeg floor (step_bench)",
             "%.2fx real, %.2fx CPU (%.0f / %.0f us)"
             % (step["real"], step["cpu"], step["ours_us"], step["floor_us"]),
             "<= 1.2x", verdict(step["real"] <= 1.2)),
            ("step's picture work / plain libjpeg floor (picture_bench)",
             "%.2fx real, %.2fx CPU (%.0f / %.0f us)"
             % (pictures["real"], pictures["cpu"], pictures["ours_us"], pictures["floor_us"]),
             "-", "info")]


def _variants(results):
    """The programs measured beside the game and its references."""
    return [name for name in results if name != "game" and name not in dict(REFERENCES)]


def play_rows(played):
    if not played:
        return []
    rows = []
    cpu = {name: [r[0] for r in rounds] for name, rounds in played.items()}
    share = {name: statistics.median(values) for name, values in cpu.items()}
    server = {name: statistics.median(r[1] for r in rounds) for name, rounds in played.items()}
    for name in _variants(played):
        rows.append(("play CPU, %s / game (per round)" % name,
                     "%s; %.2f%% of a core" % (ratio_text(cpu[name], cpu["game"]), share[name] * 100),
                     "-", "info"))
    for ref, target in REFERENCES:
        median = ratios(cpu["game"], cpu[ref])[0]
        rows.append(("play CPU, game / %s (per round)" % ref,
                     "%s; %.2f%% / %.2f%% of a core, Xvfb drawing them %.2f%% / %.2f%%"
                     % (ratio_text(cpu["game"], cpu[ref]), share["game"] * 100, share[ref] * 100,
                        server["game"] * 100, server[ref] * 100),
                     "<= %.1fx" % target, verdict(median <= target)))
    hwm = {name: [r[3] for r in rounds] for name, rounds in played.items()}
    for ref, _ in REFERENCES:
        median = ratios(hwm["game"], hwm[ref])[0]
        rows.append(("peak resident memory after play, game / %s" % ref,
                     "%s; %.1f / %.1f MiB, medians" % (ratio_text(hwm["game"], hwm[ref]),
                                                       statistics.median(hwm["game"]) / 1024,
                                                       statistics.median(hwm[ref]) / 1024),
                     "<= 1.1x" if ref == "lean" else "-",
                     verdict(median <= 1.1) if ref == "lean" else "info"))
    return rows


# Lean maps its window before it loads a face and the game after, since its
# labels size themselves to their texts as they are made: the first painted
# frame compares the same work, the map only bounds how much of it comes first.
START_TARGETS = {("first", "lean"): 1.1, ("mapped", "lean"): 1.2}


def start_rows(start):
    if not start:
        return []
    rows = []
    for what, key in (("start to window mapped", "mapped"), ("start to first painted frame", "first")):
        for ref, _ in REFERENCES:
            median = ratios(start["game"][key], start[ref][key])[0]
            target = START_TARGETS.get((key, ref))
            rows.append(("%s, game / %s (per run)" % (what, ref),
                         "%s; %.0f / %.0f ms, medians"
                         % (ratio_text(start["game"][key], start[ref][key]),
                            statistics.median(start["game"][key]) * 1000,
                            statistics.median(start[ref][key]) * 1000),
                         "<= %.1fx" % target if target else "-",
                         verdict(median <= target) if target else "info"))
    for name in _variants(start):
        for what, key in (("start to window mapped", "mapped"), ("start to first painted frame", "first"),
                          ("peak resident memory after start", "hwm")):
            rows.append(("%s, %s / game (per run)" % (what, name),
                         ratio_text(start[name][key], start["game"][key]), "-", "info"))
    for ref, _ in REFERENCES:
        rows.append(("peak resident memory after start, game / %s (per run)" % ref,
                     "%s; %.1f / %.1f MiB, medians" % (ratio_text(start["game"]["hwm"], start[ref]["hwm"]),
                                                       statistics.median(start["game"]["hwm"]) / 1024,
                                                       statistics.median(start[ref]["hwm"]) / 1024),
                     "-", "info"))
    return rows


def idle_rows(idle, seconds):
    """The rows of the wake-ups while idle; prints each thread's counts."""
    rows = []
    for name, threads in idle.items():
        slices = len(threads[0][2])
        print("  %s: wake-ups while idle before START, per thread and %.0f s slice:" % (name, seconds / slices))
        for tid, thread, counts in threads:
            print("    %-8d %-24s %s" % (tid, thread, " ".join("%3d" % c for c in counts)))
        per_slice = [sum(counts[i] for _, _, counts in threads) for i in range(slices)]
        total = sum(per_slice)
        rows.append(("wake-ups while idle before START, %s" % name,
                     "%d in %.0f s (per %.0f s: %s)" % (total, seconds, seconds / slices,
                                                       " ".join(str(n) for n in per_slice)),
                     "0" if name == "game" else "-",
                     verdict(total == 0) if name == "game" else "info"))
    return rows


def print_summary(rows):
    print("\n== Summary")
    width = max(len(r[0]) for r in rows) if rows else 0
    for what, figure, target, ok in rows:
        print("%-*s  %s  target %s  %s" % (width, what, figure, target, ok))
