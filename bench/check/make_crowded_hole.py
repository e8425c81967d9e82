#!/usr/bin/python3
"""Writes a hole crowded with intervals for the benchmark of the check: COUNT drilled diameters
and COUNT casings in the sheet 钻孔结构 and COUNT specimens in the sheet 标本, all in one hole, as
xlwt writes an Excel 97-2003 file.

    make_crowded_hole.py OUT.xls [COUNT] [--across]   (COUNT at most 30000, the default 10000)

The diameters follow each other every 0.1 m and change at every one of them (Φ150 down to Φ110
and again); each casing lies over one diameter and is Φ130, so that it is wider than two
diameters in five; every other specimen spans a change of diameter. One run and one layer reach
the bottom, the samples' sheet has its headings only. With --across every casing (Φ160) and
every specimen spans the whole hole instead: each is wider than, or spans, every diameter, the
case a rule comparing every pair takes COUNT × COUNT steps for.
"""
import sys

import xlwt

args = [a for a in sys.argv[1:] if a != "--across"]
across = "--across" in sys.argv
out = args[0]
count = int(args[1]) if len(args) > 1 else 10000
step = 0.1
bottom = round(count * step, 3)

book = xlwt.Workbook(encoding="utf-8")
runs = book.add_sheet("回次")
for c, v in enumerate(["回次号", "自", "至", "进尺", "岩矿芯长", "采取率"]):
    runs.write(0, c, v)
for c, v in enumerate([1, 0, bottom, bottom, bottom, 100]):
    runs.write(1, c, v)
layers = book.add_sheet("分层")
for c, v in enumerate(["地层层位及代号", "孔深", "层厚度", "岩矿芯长", "采取率"]):
    layers.write(0, c, v)
for c, v in enumerate(["J3x", bottom, bottom, bottom, 100]):
    layers.write(1, c, v)
samples = book.add_sheet("样品")
for c, v in enumerate(["序号", "样品编号", "自", "至"]):
    samples.write(0, c, v)

structure = book.add_sheet("钻孔结构")
for c, v in enumerate(["自", "至", "孔径(mm)", "类型"]):
    structure.write(0, c, v)
for i in range(count):
    top = round(i * step, 3)
    for c, v in enumerate([top, round(top + step, 3), "Φ%d" % (150 - 10 * (i % 5)), "孔径"]):
        structure.write(1 + i, c, v)
    casing = [0, bottom, "Φ160", "套管"] if across else [top, round(top + step, 3), "Φ130", "套管"]
    for c, v in enumerate(casing):
        structure.write(1 + count + i, c, v)

specimens = book.add_sheet("标本")
for c, v in enumerate(["样号", "自", "至"]):
    specimens.write(0, c, v)
for i in range(count):
    top = round(i * step + (0.05 if i % 2 else 0.02), 3)
    span = [0.01, round(bottom - 0.01, 3)] if across else [top, round(top + 0.06, 3)]
    for c, v in enumerate(["TZ%d" % (i + 1)] + span):
        specimens.write(1 + i, c, v)
book.save(out)
