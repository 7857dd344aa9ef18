"""Starting, waiting for and stopping the processes the harness runs."""

import ctypes
import os
import signal
import subprocess
import time

from . import procfs


def wait_until(predicate, timeout, interval=0.1):
    """Polls until predicate() is truthy; returns its last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def die_with_parent():
    """For preexec_fn: ctest kills a test that times out with SIGKILL; the
    servers, the window manager and the programs must not outlive it."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def as_from_a_session(ignored=()):
    """For preexec_fn: the program gets the termination signals with their
    default action, as from a desktop or a terminal, but for those its
    starter ignores (nohup)."""
    def preexec():
        die_with_parent()
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(number, signal.SIG_IGN if number in ignored else signal.SIG_DFL)
    return preexec


# Seconds a process may take to go once killed: only one stuck in the
# kernel takes longer, and then waiting on would hang the run.
KILL_TIMEOUT = 10


def reap_killed(proc):
    """Waits for a process sent SIGKILL, within KILL_TIMEOUT."""
    try:
        proc.wait(KILL_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise RuntimeError("process %d did not end within %d s of SIGKILL" % (proc.pid, KILL_TIMEOUT)) from None


def stop(proc, grace=3.0):
    """SIGTERM, and SIGKILL after grace seconds."""
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        reap_killed(proc)


def stop_group(proc, grace=3.0):
    """Stops a process started in a session of its own and what it runs."""
    if proc is None or proc.poll() is not None:
        return
    # runuser answers a signal by passing it on and sleeping two seconds; the
    # programs it runs are stopped directly, and it then ends at once.
    members = [pid for pid in procfs.group_members(proc.pid) if pid != proc.pid] or [proc.pid]
    for pid in members:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        reap_killed(proc)


def entered(manager, start):
    """For __enter__: runs start() and returns manager; a failed start
    tears down whatever it brought up (manager.__exit__) before it raises."""
    try:
        start()
    except BaseException:
        manager.__exit__(None, None, None)
        raise
    return manager


def wait_exit(proc, timeout=10):
    """The exit code, or None when the process still runs after timeout."""
    try:
        return proc.wait(timeout)
    except subprocess.TimeoutExpired:
        return None
