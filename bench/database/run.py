#!/usr/bin/python3
"""`batch --database` on a project of HOLES holes of 3 x ROWS rows each, kept as the tables of a
drillhole database (CSV), against its floor: `batch` on the same holes as HOLES workbooks,
side by side in the same rounds. Prints the median wall time and the peak memory of each, the
time against the floor (target at most 1.2 x) and the peak memory against the size of the
tables (target at most 2 x).

    run.py BUILD_DIR [HOLES] [ROWS] [--rounds N] [--jobs N]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, ".."))
from measure import measure  # noqa: E402

p = argparse.ArgumentParser()
p.add_argument("build")
p.add_argument("holes", nargs="?", type=int, default=1000)
p.add_argument("rows", nargs="?", type=int, default=500)
p.add_argument("--rounds", type=int, default=3)
p.add_argument("--jobs", type=int, default=os.cpu_count())
args = p.parse_args()

cli = os.path.join(args.build, "src", "cli", "zelmar-cli")
no_marker = "/nonexistent/excel.bz"

tmp = tempfile.mkdtemp(prefix="zelmar-bench-")
try:
    hole = os.path.join(tmp, "hole.xls")
    subprocess.run([os.path.join(here, "..", "all", "make_long_hole.py"), hole, str(args.rows)], check=True)
    project = os.path.join(tmp, "project")
    os.makedirs(project)
    for n in range(1, args.holes + 1):
        shutil.copyfile(hole, os.path.join(project, "ZK%04d.xls" % n))
    database = os.path.join(tmp, "database")
    subprocess.run([cli, "database", "--out", database, project], check=True, stdout=subprocess.DEVNULL)
    tables = sum(os.path.getsize(os.path.join(database, f)) for f in os.listdir(database)) / 1e6

    runs = {"batch (floor)": [project], "batch --database": ["--database", database]}
    results = {name: [] for name in runs}
    for _ in range(args.rounds):
        for name, source in runs.items():
            out = os.path.join(tmp, "out")
            shutil.rmtree(out, ignore_errors=True)
            results[name].append(measure([cli, "batch"] + source + ["--out", out, "--jobs", str(args.jobs),
                                                                     "--marker", no_marker]))
    print("%d holes of 3 x %d rows, --jobs %d, %d rounds, median wall time and peak memory; tables %.1f MB" %
          (args.holes, args.rows, args.jobs, args.rounds, tables))
    print("%-18s %10s %10s" % ("", "seconds", "peak MB"))
    medians, peaks = {}, {}
    for name, r in results.items():
        medians[name] = statistics.median(w for w, _ in r)
        peaks[name] = max(m for _, m in r)
        print("%-18s %10.3f %10.1f" % (name, medians[name], peaks[name]))
    print("time of batch --database / batch: %.2f x (target at most 1.2 x)" %
          (medians["batch --database"] / medians["batch (floor)"]))
    print("peak memory of batch --database / tables' size: %.2f x (target at most 2 x)" %
          (peaks["batch --database"] / tables))
finally:
    shutil.rmtree(tmp, ignore_errors=True)
