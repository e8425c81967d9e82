#!/usr/bin/python3
"""`all` on a long workbook with every column found by its heading (a rock name and a
description of 100 characters per layer, ore body and analysis numbers and five grades per
sample) against `all` on the same workbook without them, measured side by side in the same
rounds. The ratio is what the lithological column, the descriptions and the analysis results
cost on top of the twelve files. With --sheets the other side is the workbook with the sheets
and columns of columns 14 and 28 to 32 instead (make_long_hole.py --sheets), and the ratio is
what those six commands cost.

    optional_columns.py BUILD_DIR [ROWS] [--rounds N] [--sheets]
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
p.add_argument("--rounds", type=int, default=5)
p.add_argument("--sheets", action="store_true")
args = p.parse_args()
other = "--sheets" if args.sheets else "--full"
other_label = "all with the sheets of columns 14, 28-32" if args.sheets else "all with every optional column"
floor_label = "floor: all without them" if args.sheets else "floor: all without the optional columns"

cli = os.path.join(args.build, "src", "cli", "zelmar-cli")
books = {}
for kind, flags in [("plain", []), ("full", [other])]:
    books[kind] = os.path.join(args.build, "bench", "all",
                               "long-hole-%d%s.xls" % (args.rows, "-" + flags[0].lstrip("-") if flags else ""))
    if not os.path.exists(books[kind]):
        subprocess.run([sys.executable, os.path.join(here, "make_long_hole.py"), books[kind], str(args.rows)] + flags,
                       check=True)


def run_all(workbook, out):
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    cmd = [cli, "all", "--workbook", workbook, "--marker", "/nonexistent/excel.bz", "--out", out,
           "--depth", str(round(args.rows * 0.05, 2))]
    wall, peak = measure(cmd)
    size = sum(os.path.getsize(os.path.join(out, n)) for n in os.listdir(out))
    return wall, peak, size, len(os.listdir(out))


tmp = tempfile.mkdtemp(prefix="zelmar-bench-")
try:
    results = {k: [] for k in books}
    for _ in range(args.rounds):
        for kind, book in books.items():
            results[kind].append(run_all(book, os.path.join(tmp, kind)))
    plain_t = statistics.median(r[0] for r in results["plain"])
    plain_m = max(r[1] for r in results["plain"])
    print("workbook: 3 x %d rows; %d rounds" % (args.rows, args.rounds))
    print("%-44s %10s %10s %12s %8s %12s %12s" % ("", "time (s)", "peak (MB)", "output (MB)", "files",
                                                 "time/floor", "peak/floor"))
    for kind, label in [("plain", floor_label), ("full", other_label)]:
        t = statistics.median(r[0] for r in results[kind])
        m = max(r[1] for r in results[kind])
        print("%-44s %10.3f %10.1f %12.1f %8d %12.2f %12.2f" % (label, t, m, results[kind][0][2] / 1e6,
                                                               results[kind][0][3], t / plain_t, m / plain_m))
finally:
    shutil.rmtree(tmp, ignore_errors=True)
