#!/usr/bin/python3
"""The preview of a long hole against its floor, measured side by side: `preview` reading the
twelve files, `preview --svg`, `preview --dxf` and `preview --png`, each against preview_floor
(reading the same files and writing their bytes again). Prints wall time (median), peak memory
and output size, and the ratios the targets are stated in.

    run.py BUILD_DIR [ROWS ...] [--rounds N]

BUILD_DIR is a benchmark build (cmake -DZELMAR_BENCHMARKS=ON); each workbook (3 x ROWS rows,
made by bench/all/make_long_hole.py) is made once in it.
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
p.add_argument("rows", nargs="*", type=int, default=[40000, 65535])
p.add_argument("--rounds", type=int, default=3)
args = p.parse_args()
cli = os.path.join(args.build, "src", "cli", "zelmar-cli")
floor = os.path.join(args.build, "bench", "preview", "preview_floor")


def hole(rows, tmp):
    workbook = os.path.join(args.build, "bench", "preview", "long-hole-%d.xls" % rows)
    if not os.path.exists(workbook):
        subprocess.run(["/usr/bin/python3", os.path.join(here, "..", "all", "make_long_hole.py"), workbook, str(rows)],
                       check=True)
    chart = os.path.join(tmp, "chart-%d" % rows)
    os.makedirs(chart)
    subprocess.run([cli, "all", "--workbook", workbook, "--marker", "/nonexistent/excel.bz", "--out", chart,
                    "--depth", str(round(rows * 0.05, 2))], check=True, stdout=subprocess.DEVNULL)
    return chart


def main():
    tmp = tempfile.mkdtemp(prefix="zelmar-bench-")
    try:
        print("%-34s %9s %9s %10s %10s %10s %10s" % ("3 x rows: what", "time (s)", "peak (MB)", "size (MB)",
                                                    "time/floor", "peak/files", "size/files"))
        for rows in args.rows:
            chart = hole(rows, tmp)
            files = [os.path.join(chart, n) for n in sorted(os.listdir(chart))]
            size = sum(os.path.getsize(f) for f in files) / 1e6
            runs = {
                "floor: read + write the files": lambda o: [floor, o] + files,
                "preview (read only)": lambda o: [cli, "preview", "--out", chart],
                "preview --svg": lambda o: [cli, "preview", "--out", chart, "--svg", o + ".svg"],
                "preview --dxf": lambda o: [cli, "preview", "--out", chart, "--dxf", o + ".dxf"],
                "preview --png (1 dpi)": lambda o: [cli, "preview", "--out", chart, "--png", o + ".png", "--dpi", "1"],
            }
            results = {name: [] for name in runs}
            out_size = {}
            for r in range(args.rounds):
                for name, cmd in runs.items():
                    out = os.path.join(tmp, "out-%d" % r)
                    for ext in ("", ".svg", ".dxf", ".png"):
                        if os.path.exists(out + ext):
                            os.remove(out + ext)
                    results[name].append(measure(cmd(out)))
                    written = [out + ext for ext in ("", ".svg", ".dxf", ".png") if os.path.exists(out + ext)]
                    out_size[name] = sum(os.path.getsize(w) for w in written) / 1e6
            f_time = statistics.median(t for t, _ in results["floor: read + write the files"])
            print("3 x %d rows: the twelve files %.1f MB" % (rows, size))
            for name in runs:
                t = statistics.median(x for x, _ in results[name])
                m = max(y for _, y in results[name])
                print("  %-32s %9.3f %9.1f %10.1f %10.1f %10.2f %10.2f" % (name, t, m, out_size[name], t / f_time,
                                                                          m / size, out_size[name] / size))
            svg_t = statistics.median(x for x, _ in results["preview --svg"])
            dxf_t = statistics.median(x for x, _ in results["preview --dxf"])
            print("  DXF / SVG: time %.2f, size %.2f" % (dxf_t / svg_t, out_size["preview --dxf"] / out_size["preview --svg"]))
            read_peak = max(y for _, y in results["preview (read only)"])
            print("  preview reading: peak %.1f MB, target 2 x files + 20 MB = %.1f MB" % (read_peak, 2 * size + 20))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
