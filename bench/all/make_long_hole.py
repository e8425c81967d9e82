#!/usr/bin/python3
"""Writes a long drilling workbook for the benchmarks: 3 sheets of ROWS data rows each under
their headings (runs, layers, samples), as xlwt writes an Excel 97-2003 file.

    make_long_hole.py OUT.xls [ROWS]   (ROWS at most 65535, the default)
"""
import sys

import xlwt

out = sys.argv[1]
rows = int(sys.argv[2]) if len(sys.argv) > 2 else 65535
book = xlwt.Workbook(encoding="utf-8")
runs = book.add_sheet("回次")
layers = book.add_sheet("分层")
samples = book.add_sheet("样品")
for c, h in enumerate(["回次号", "自", "至", "进尺", "岩矿芯长", "采取率"]):
    runs.write(0, c, h)
for c, h in enumerate(["地层层位及代号", "孔深", "层厚度", "岩矿芯长", "采取率"]):
    layers.write(0, c, h)
for c, h in enumerate(["序号", "样品编号", "自", "至", "样长", "岩心长", "采取率"]):
    samples.write(0, c, h)
step = 0.05
for i in range(rows):
    r = i + 1
    top, bottom = round(i * step, 2), round((i + 1) * step, 2)
    for c, v in enumerate([i + 1, top, bottom, step, 0.046, 92]):
        runs.write(r, c, v)
    for c, v in enumerate(["J3x" if i % 2 else "Q4", bottom, step, 0.046, 92]):
        layers.write(r, c, v)
    for c, v in enumerate([i + 1, "H%d" % (i + 1), top, bottom, step, 0.04, 80]):
        samples.write(r, c, v)
book.save(out)
