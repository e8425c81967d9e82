#!/usr/bin/python3
"""Writes a long drilling workbook for the benchmarks: 3 sheets of ROWS data rows each under
their headings (runs, layers, samples), as xlwt writes an Excel 97-2003 file.

    make_long_hole.py OUT.xls [ROWS] [--full]   (ROWS at most 65535, the default)

With --full every column found by its heading is there too: a rock name and a description of
100 characters per layer, an ore body number, an analysis number and five grades per sample.
"""
import sys

import xlwt

args = [a for a in sys.argv[1:] if a != "--full"]
full = "--full" in sys.argv[1:]
out = args[0]
rows = int(args[1]) if len(args) > 1 else 65535
rocks = ["灰白色细粒砂岩", "泥岩", "花岗岩", "凝灰质砂岩", "灰岩", "炭质页岩"]
description = ("灰色，中细粒砂状结构，块状构造，成分以石英为主，长石次之，"
               "钙质胶结，岩心较完整，局部见方解石细脉，裂隙面见褐铁矿化，"
               "岩心多呈长柱状，节长10~30cm，RQD约75%。")
description = (description * 2)[:100]
book = xlwt.Workbook(encoding="utf-8")
runs = book.add_sheet("回次")
layers = book.add_sheet("分层")
samples = book.add_sheet("样品")
for c, h in enumerate(["回次号", "自", "至", "进尺", "岩矿芯长", "采取率"]):
    runs.write(0, c, h)
layer_headings = ["地层层位及代号", "孔深", "层厚度", "岩矿芯长", "采取率"] + (["岩性", "岩矿芯描述"] if full else [])
sample_headings = ["序号", "样品编号", "自", "至", "样长", "岩心长", "采取率"] + (
    ["矿体编号", "分析编号", "Mo(%)", "WO3(%)", "Cu(%)", "Pb(%)", "Zn(%)"] if full else [])
for c, h in enumerate(layer_headings):
    layers.write(0, c, h)
for c, h in enumerate(sample_headings):
    samples.write(0, c, h)
step = 0.05
for i in range(rows):
    r = i + 1
    top, bottom = round(i * step, 2), round((i + 1) * step, 2)
    for c, v in enumerate([i + 1, top, bottom, step, 0.046, 92]):
        runs.write(r, c, v)
    layer = ["J3x" if i % 2 else "Q4", bottom, step, 0.046, 92]
    sample = [i + 1, "H%d" % (i + 1), top, bottom, step, 0.04, 80]
    if full:
        layer += [rocks[(i // 40) % len(rocks)], description]
        sample += ["Ⅰ", "FX%05d" % (i + 1), 0.142, 0.229, 0.017, "<0.01", 0.006]
    for c, v in enumerate(layer):
        layers.write(r, c, v)
    for c, v in enumerate(sample):
        samples.write(r, c, v)
book.save(out)
