#!/usr/bin/python3
"""`check` on a hole crowded with intervals against its floor, measured side by side in the same
rounds: COUNT drilled diameters, COUNT casings and COUNT specimens in one hole (made once in the
build folder by make_crowded_hole.py), checked as a table and as JSON, against check_floor,
which reads the same workbook in the same reader process and checks nothing. Prints the median
wall time and the peak memory of each, and both as ratios to the floor.

    run.py BUILD_DIR [COUNT] [--across] [--cli OTHER_ZELMAR_CLI ...] [--rounds N]

--across makes every casing and specimen span the whole hole (make_crowded_hole.py --across).

BUILD_DIR is a benchmark build (cmake -DZELMAR_BENCHMARKS=ON). --cli adds another zelmar-cli to
measure in the same rounds (e.g. an older build).
"""
import argparse
import os
import statistics
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, ".."))
from measure import measure  # noqa: E402

p = argparse.ArgumentParser()
p.add_argument("build")
p.add_argument("count", nargs="?", type=int, default=10000)
p.add_argument("--cli", action="append", default=[])
p.add_argument("--rounds", type=int, default=5)
p.add_argument("--across", action="store_true")
args = p.parse_args()

workbook = os.path.join(args.build, "bench", "check",
                        "crowded-hole-%d%s.xls" % (args.count, "-across" if args.across else ""))
if not os.path.exists(workbook):
    subprocess.run(["/usr/bin/python3", os.path.join(here, "make_crowded_hole.py"), workbook, str(args.count)] +
                   (["--across"] if args.across else []), check=True)
floor = os.path.join(args.build, "bench", "check", "check_floor")
cli = os.path.join(args.build, "src", "cli", "zelmar-cli")


def check(program, *flags):
    # exit 4: the check found errors, as it does here
    return lambda: measure([program, "check", "--workbook", workbook] + list(flags), ok=(0, 4))


runs = {"floor: read the workbook": lambda: measure([floor, workbook]),
        "check (table)": check(cli),
        "check --format json": check(cli, "--format", "json")}
for other in args.cli:
    runs["check (table), " + other] = check(other)
results = {name: [] for name in runs}
for _ in range(args.rounds):
    for name, run in runs.items():
        results[name].append(run())

print("%d diameters, %d casings and %d specimens in one hole (%.1f MB), %d rounds: median wall time, peak memory" %
      (args.count, args.count, args.count, os.path.getsize(workbook) / 1e6, args.rounds))
print("%-40s %9s %9s %11s %11s" % ("", "time (s)", "peak (MB)", "time/floor", "peak/floor"))
f_time = statistics.median(t for t, _ in results["floor: read the workbook"])
f_peak = max(m for _, m in results["floor: read the workbook"])
for name, r in results.items():
    t = statistics.median(w for w, _ in r)
    m = max(y for _, y in r)
    print("%-40s %9.3f %9.1f %11.2f %11.2f" % (name, t, m, t / f_time, m / f_peak))
