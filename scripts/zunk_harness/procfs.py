"""What /proc tells of a process: processor time, resident memory, wake-ups
and bytes read."""

import os
import time

TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def _stat_fields(pid):
    """The fields of /proc/PID/stat after the parenthesised command, which
    may hold spaces: state, ppid, pgrp, ..."""
    with open("/proc/%d/stat" % pid) as f:
        return f.read().rsplit(")", 1)[1].split()


def cpu_ticks(pid):
    """utime + stime of the whole process, threads that ended included, in
    clock ticks (TICKS_PER_SECOND)."""
    fields = _stat_fields(pid)
    return int(fields[11]) + int(fields[12])


def cpu_seconds(pid):
    """Time on a processor of the threads alive now, to the nanosecond."""
    return sum(thread_times(pid).values()) / 1e9


def thread_times(pid):
    """{thread id: its time on a processor in nanoseconds} of the threads
    alive now."""
    times = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                times[tid] = int(f.read().split()[0])
        except FileNotFoundError:
            pass
    return times


def seconds_between(before, after):
    """Processor time between two thread_times() readings of one process,
    to the nanosecond; None when a thread ended in between, whose time since
    the first reading is lost (cpu_ticks() still counts it)."""
    if any(tid not in after for tid in before):
        return None
    return sum(ns - before.get(tid, 0) for tid, ns in after.items()) / 1e9


def status_kib(pid, key):
    """A figure of /proc/PID/status in KiB, such as VmRSS (resident memory)
    or VmHWM (its peak); None when the process is gone."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def resident_kib(pid):
    return status_kib(pid, "VmRSS")


def peak_resident_kib(pid):
    return status_kib(pid, "VmHWM")


def bytes_read(pid):
    """Bytes the process has read through read() and the like."""
    with open("/proc/%d/io" % pid) as f:
        for line in f:
            if line.startswith("rchar:"):
                return int(line.split()[1])
    return 0


def switches_by_thread(pid):
    """{tid: (name, voluntary + nonvoluntary context switches)}."""
    result = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/comm" % (pid, tid)) as f:
                name = f.read().strip()
            total = 0
            with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
            result[int(tid)] = (name, total)
        except FileNotFoundError:
            pass  # the thread ended meanwhile
    return result


def count_wakeups(pid, seconds, slice_seconds=10):
    """Context switches of every thread, slice by slice: [(tid, name, [counts])].
    A thread that ended meanwhile woke at least once to end."""
    slices = max(1, round(seconds / slice_seconds))
    names, counts = {}, {}
    last = switches_by_thread(pid)
    for tid, (name, _) in last.items():
        names[tid], counts[tid] = name, []
    for index in range(slices):
        time.sleep(seconds / slices)
        now = switches_by_thread(pid)
        for tid in set(last) | set(now):
            if tid not in counts:  # started meanwhile
                names[tid], counts[tid] = now[tid][0], [0] * index
            if tid in now:
                counts[tid].append(now[tid][1] - last.get(tid, (None, 0))[1])
            elif tid in last:
                names[tid] += " (ended)"
                counts[tid].append(1)
        last = now
    return [(tid, names[tid], counts[tid] + [0] * (slices - len(counts[tid]))) for tid in sorted(counts)]


def _processes():
    """(pid, its stat fields after the name) of every process still there."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            yield int(entry), _stat_fields(int(entry))
        except (OSError, IndexError):
            continue


def group_members(pgid):
    """The processes of a process group."""
    return [pid for pid, fields in _processes() if int(fields[2]) == pgid]


def tree_ticks(root):
    """utime + stime of root and every process under it, in clock ticks,
    with what the processes that ended have spent: a parent that waits for
    a child adds the child's times to its own cutime and cstime. Without
    them a process that ends between two readings takes all it has ever
    spent out of their difference, as a closed tab's renderer does when it
    ends some seconds later."""
    total = 0
    for pid in [root] + descendants(root):
        try:
            fields = _stat_fields(pid)
        except (OSError, IndexError):
            continue  # ended meanwhile, and counted by its parent
        total += sum(int(fields[i]) for i in (11, 12, 13, 14))
    return total


def descendants(root):
    """The processes started by root, and by those, and so on."""
    children = {}
    for pid, fields in _processes():
        children.setdefault(int(fields[1]), []).append(pid)
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found
