#!/usr/bin/python3
"""Writes a long drilling workbook for the benchmarks: 3 sheets of ROWS data rows each under
their headings (runs, layers, samples), as xlwt writes an Excel 97-2003 file.

    make_long_hole.py OUT.xls [ROWS] [--full] [--sheets]   (ROWS at most 65535, the default)

With --full every column found by its heading is there too: a rock name and a description of
100 characters per layer, an ore body number, an analysis number and five grades per sample.
With --sheets the sheets and columns of columns 14 and 28 to 32 are there, as densely as a
geologist records them: a marker angle every layer, a water level and consumption every run, a
diameter change every 100 m (with a casing in the first), a specimen every 50 layers, a seal
every 500 m, a remark every 100 runs and the water richness of every layer.
"""
import sys

import xlwt

args = [a for a in sys.argv[1:] if not a.startswith("--")]
full = "--full" in sys.argv[1:]
sheets = "--sheets" in sys.argv[1:]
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
for c, h in enumerate(["回次号", "自", "至", "进尺", "岩矿芯长", "采取率"] + (["备注"] if sheets else [])):
    runs.write(0, c, h)
layer_headings = ["地层层位及代号", "孔深", "层厚度", "岩矿芯长", "采取率"] + (["岩性", "岩矿芯描述"] if full else []) + (
    ["富水性"] if sheets else [])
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
    if sheets:
        layer += [["弱", "中等", "强", "极强"][(i // 20) % 4]]
        if i % 100 == 0:
            runs.write(r, 6, "岩芯破碎，冲洗液部分漏失")
    for c, v in enumerate(layer):
        layers.write(r, c, v)
    for c, v in enumerate(sample):
        samples.write(r, c, v)


def sheet(name, headings, records):
    out = book.add_sheet(name)
    for c, h in enumerate(headings):
        out.write(0, c, h)
    for r, values in enumerate(records):
        for c, v in enumerate(values):
            if v is not None:
                out.write(r + 1, c, v)


if sheets:
    depth = round(rows * step, 2)
    sheet("标志面夹角", ["孔深", "标志面", "夹角(°)"],
          ((round((i + 0.5) * step, 3), "层理", 30 + i % 60) for i in range(rows)))
    sheet("简易水文", ["孔深", "水位(m)", "冲洗液消耗量(L/min)", "现象"],
          ((round((i + 1) * step, 2), round(5 + (i % 400) / 20, 2), round(2 + (i % 97) / 10, 1),
            "漏水" if i % 1000 == 500 else None) for i in range(rows)))
    changes = [round(min(100.0 * k, depth), 2) for k in range(int(depth // 100) + 1)] + [depth]
    changes = sorted(set(changes))
    diameters = [150 - 5 * (k % 16) for k in range(len(changes))]
    pipes = [(a, b, "Φ%d" % d, "孔径") for a, b, d in zip(changes, changes[1:], diameters)]
    pipes.append((0, changes[1], "Φ%d" % (diameters[0] - 10), "套管"))
    sheet("钻孔结构", ["自", "至", "孔径(mm)", "类型"], pipes)
    sheet("标本", ["样号", "孔深"], (("B%d" % (k + 1), round((50 * k + 25) * step, 2)) for k in range(rows // 50)))
    sheet("封孔", ["自", "至", "材料"], ((500.0 * k, min(500.0 * k + 10, depth), "水泥砂浆")
                                     for k in range(int(depth // 500) + 1) if 500.0 * k < depth))
    sheet("备注", ["孔深", "内容"], ((round(100 * k * step + 2.5, 2), "钻遇破碎带，降低钻压慢速钻进")
                                    for k in range(rows // 100)))
book.save(out)
