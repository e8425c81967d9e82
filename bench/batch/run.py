#!/usr/bin/python3
"""`batch` on a project of holes the size of the sample hole (118 runs, 14 layers, 55 samples),
with --jobs 1 as its floor and with every core, measured side by side in the same rounds.
Prints the median wall time and the peak memory of each and the speed-up against the floor,
with the target of 0.7 x the cores used (at most 8).

    run.py BUILD_DIR [HOLES] [--rounds N] [--jobs N]
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from measure import measure  # noqa: E402

here = os.path.dirname(os.path.abspath(__file__))
p = argparse.ArgumentParser()
p.add_argument("build")
p.add_argument("holes", nargs="?", type=int, default=200)
p.add_argument("--rounds", type=int, default=3)
p.add_argument("--jobs", type=int, default=os.cpu_count())
args = p.parse_args()

cli = os.path.join(args.build, "src", "cli", "zelmar-cli")
sample = os.path.join(here, "..", "..", "tests", "data", "sample-hole.xls")


tmp = tempfile.mkdtemp(prefix="zelmar-bench-")
try:
    project = os.path.join(tmp, "project")
    os.makedirs(project)
    for n in range(1, args.holes + 1):
        shutil.copyfile(sample, os.path.join(project, "ZK%03d.xls" % n))
    runs = {1: [], args.jobs: []}
    for _ in range(args.rounds):
        for jobs in runs:
            out = os.path.join(tmp, "out")
            shutil.rmtree(out, ignore_errors=True)
            runs[jobs].append(measure([cli, "batch", project, "--out", out, "--jobs", str(jobs),
                                       "--marker", "/nonexistent/excel.bz"]))
    print("batch of %d holes of the sample hole's size, %d rounds, median wall time and peak memory" %
          (args.holes, args.rounds))
    print("%-12s %10s %12s" % ("jobs", "seconds", "peak MB"))
    medians = {}
    for jobs, results in runs.items():
        medians[jobs] = statistics.median(w for w, _ in results)
        print("%-12s %10.3f %12.1f" % ("--jobs %d" % jobs, medians[jobs], max(m for _, m in results)))
    speedup = medians[1] / medians[args.jobs]
    target = 0.7 * min(args.jobs, 8)
    print("speed-up of --jobs %d over --jobs 1: %.2f x (target %.2f x)" % (args.jobs, speedup, target))
finally:
    shutil.rmtree(tmp, ignore_errors=True)
