#!/usr/bin/python3
"""`all` on a long workbook against its floor, measured side by side: FreeXL reading every cell
plus writing the same bytes (all_floor). Prints the median wall time and the peak memory of
each, and `all` as a ratio to the floor. A second floor row makes each file and the folder
durable too (fsync), as a commit must: it shows what the disk alone adds.

    run.py BUILD_DIR [ROWS] [--cli OTHER_ZELMAR_CLI ...] [--rounds N]

BUILD_DIR is a benchmark build (cmake -DZELMAR_BENCHMARKS=ON); the workbook is made once in
it. --cli adds another zelmar-cli to measure in the same rounds (e.g. an older build).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from measure import measure  # noqa: E402

here = os.path.dirname(os.path.abspath(__file__))
p = argparse.ArgumentParser()
p.add_argument("build")
p.add_argument("rows", nargs="?", type=int, default=65535)
p.add_argument("--cli", action="append", default=[])
p.add_argument("--rounds", type=int, default=5)
args = p.parse_args()

workbook = os.path.join(args.build, "bench", "all", "long-hole-%d.xls" % args.rows)
if not os.path.exists(workbook):
    subprocess.run([sys.executable, os.path.join(here, "make_long_hole.py"), workbook, str(args.rows)], check=True)
floor = os.path.join(args.build, "bench", "all", "all_floor")
clis = [os.path.join(args.build, "src", "cli", "zelmar-cli")] + args.cli


def run_all(cli, out):
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    return measure([cli, "all", "--workbook", workbook, "--marker", "/nonexistent/excel.bz", "--out", out,
                    "--depth", str(round(args.rows * 0.05, 2))])


tmp = tempfile.mkdtemp(prefix="zelmar-bench-")
try:
    out = os.path.join(tmp, "out")
    run_all(clis[0], out)  # once, for the sizes the floor writes
    sizes = ["%s=%d" % (n, os.path.getsize(os.path.join(out, n))) for n in sorted(os.listdir(out))]
    total = sum(int(s.rsplit("=", 1)[1]) for s in sizes)
    results = {name: [] for name in ["floor", "floor+fsync"] + clis}
    for _ in range(args.rounds):
        floor_out = os.path.join(tmp, "floor")
        for name, flags in (("floor", []), ("floor+fsync", ["--fsync"])):
            shutil.rmtree(floor_out, ignore_errors=True)
            os.makedirs(floor_out)
            results[name].append(measure([floor] + flags + [workbook, floor_out] + sizes))
        for cli in clis:
            results[cli].append(run_all(cli, out))
    f_time = statistics.median(t for t, _ in results["floor"])
    f_mem = max(m for _, m in results["floor"])
    print("workbook: 3 x %d rows, %.1f MB; output: %.1f MB in %d files; %d rounds" %
          (args.rows, os.path.getsize(workbook) / 1e6, total / 1e6, len(sizes), args.rounds))
    print("%-48s %10s %10s %12s %12s" % ("", "time (s)", "peak (MB)", "time/floor", "peak/floor"))
    print("%-48s %10.3f %10.1f %12s %12s" % ("floor: FreeXL read + write the same bytes", f_time, f_mem, "1", "1"))
    d_time = statistics.median(t for t, _ in results["floor+fsync"])
    d_mem = max(m for _, m in results["floor+fsync"])
    print("%-48s %10.3f %10.1f %12.2f %12.2f" % ("floor + fsync of every file and the folder", d_time, d_mem,
                                                 d_time / f_time, d_mem / f_mem))
    for cli in clis:
        t = statistics.median(x for x, _ in results[cli])
        m = max(y for _, y in results[cli])
        print("%-48s %10.3f %10.1f %12.2f %12.2f" % ("all: " + cli[-48 + 5:], t, m, t / f_time, m / f_mem))
finally:
    shutil.rmtree(tmp, ignore_errors=True)
