#!/usr/bin/python3
"""Writes short-runs.xls: an 80 m hole through two stretches of broken ground, where the runs and
the samples are 0.2 to 0.5 m long (20-32 m and 50-56 m), with thin layers among them and short
runs under the collar, whose texts would stand above the chart's top rule; every
sample of the second stretch and some of the first have an ore body number. At 1:200 their
texts, each 3 mm tall, stand on top of each other when every text is written at its depth.

    make_short_runs.py short-runs.xls      (needs python3-xlwt)
"""
import sys

import xlwt

SHORT = [0.3, 0.2, 0.5, 0.4, 0.25, 0.35, 0.45, 0.2]


def intervals(top, bottom, lengths):
    """From top down to bottom in the lengths given, cycling; the last one ends at bottom."""
    out, d, i = [], top, 0
    while bottom - d > 1e-9:
        step = min(lengths[i % len(lengths)], bottom - d)
        out.append((round(d, 2), round(d + step, 2)))
        d += step
        i += 1
    return out


runs = (intervals(0, 1.5, SHORT) + intervals(1.5, 20, [2.1, 1.9, 2.0]) + intervals(20, 32, SHORT) + intervals(32, 50, [1.6, 2.4, 3.0])
        + intervals(50, 56, SHORT) + intervals(56, 80, [2.2, 1.8, 2.5]))
layers = [(15, "Q4"), (20.3, "J3x"), (20.8, "J3x"), (21.1, "J3x"), (35, "J3x"), (35.4, "J3x"), (50.5, "J3x"),
          (55.2, "J3x"), (80, "J3x")]
samples = intervals(20.5, 31.5, SHORT[::-1]) + intervals(50.2, 55.8, SHORT)

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("回次")
for c, h in enumerate(["回次号", "自", "至", "进尺", "岩矿芯长", "采取率"]):
    sheet.write(0, c, h)
for r, (top, bottom) in enumerate(runs, start=1):
    length = round(bottom - top, 2)
    core = round(length * 0.9, 2)
    for c, v in enumerate([r, top, bottom, length, core, round(core / length * 100, 2)]):
        sheet.write(r, c, v)

sheet = book.add_sheet("分层")
for c, h in enumerate(["地层层位及代号", "孔深", "层厚度", "岩矿芯长", "采取率"]):
    sheet.write(0, c, h)
top = 0
for r, (bottom, code) in enumerate(layers, start=1):
    thickness = round(bottom - top, 2)
    core = round(thickness * 0.88, 2)
    for c, v in enumerate([code, bottom, thickness, core, round(core / thickness * 100, 2)]):
        sheet.write(r, c, v)
    top = bottom

sheet = book.add_sheet("样品")
for c, h in enumerate(["序号", "样品编号", "自", "至", "样长", "岩心长", "采取率", "矿体编号", "分析编号", "Mo(%)"]):
    sheet.write(0, c, h)
for r, (top, bottom) in enumerate(samples, start=1):
    length = round(bottom - top, 2)
    core = round(length * 0.95, 2)
    ore = "Ⅱ" if top >= 50 else ("Ⅰ" if 24 <= top < 27 else None)
    row = [r, "H%d" % r, top, bottom, length, core, round(core / length * 100, 2), ore, "FX%03d" % r,
           round(0.05 + (r % 7) * 0.031, 3)]
    for c, v in enumerate(row):
        if v is not None:
            sheet.write(r, c, v)

book.save(sys.argv[1])
