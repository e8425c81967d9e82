"""The one way the benchmarks measure a command: its wall time and peak memory, as a child of
its own (os.wait4), so that each side of a comparison is measured the same."""
import os
import subprocess
import sys
import time


def measure(cmd, ok=(0,)):
    """Wall seconds and peak resident memory (MB) of one run; exits when the command fails (its
    exit status is none of `ok`)."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    err = proc.stderr.read().decode()
    proc.stderr.close()
    if os.waitstatus_to_exitcode(status) not in ok:
        sys.exit("failed: %s\n%s" % (" ".join(cmd), err))
    return wall, usage.ru_maxrss / 1024
