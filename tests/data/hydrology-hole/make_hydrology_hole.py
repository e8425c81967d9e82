#!/usr/bin/python3
"""Writes hydrology-hole.xls: a hole of 60 m whose sheets hold every column of columns 14, 28,
30 and 31 — marker planes written long and short, specimens at a depth and over an interval,
the hydrology's observations with 水温, 初见水位 and 稳定水位, a partial and a total water loss,
and seals. Needs python3-xlwt; run it here after changing a table below."""
import xlwt

RUNS = [(i + 1, i * 3.0, min(60.0, (i + 1) * 3.0)) for i in range(20)]
LAYERS = [("Q4", 4.5), ("K1", 20.0), ("J3", 41.0), ("J2", 60.0)]
SAMPLES = [("H1", 16.0, 17.5), ("H2", 17.5, 19.0), ("H3", 42.0, 43.2)]

SHEETS = [
    ("标志面夹角", ["孔深", "标志面", "夹角(°)"], [
        (4.2, "层理面", 35), (9.8, "节理", 60), (15.5, "矿体顶板", 42), (21.0, "层", 75), (26.4, None, 8),
        (31.2, "接触带", 55), (37.0, "片理", 62.5), (44.8, "断裂面", 70),
    ]),
    ("标本", ["样号", "孔深", "自", "至"], [
        ("B1", 6.3, None, None), ("TZ1", None, 18.2, 18.4), ("XT-2012-001", 33.0, None, None), ("B2", 52.75, None, None),
    ]),
    ("简易水文", ["孔深", "水位(m)", "冲洗液消耗量(L/min)", "现象", "水温(℃)", "初见水位", "稳定水位", "自", "至", "漏失"], [
        (3.0, 2.1, 3.5), (6.5, 2.8, 4.0, None, 12.5, 2.6), (10.0, 3.4, 5.2), (13.0, 4.1, 6.0, None, 13.0),
        (16.0, 4.6, 6.4), (19.0, 5.0, 9.8, "漏水"), (None, None, None, None, None, None, None, 20.0, 24.5, "部分漏失"),
        (25.0, 6.2, 14.5), (28.0, 6.8, 7.2, None, 14.0), (31.0, 7.1, 6.8), (34.0, 7.5, 7.0),
        (None, None, None, "冲洗液全漏", None, None, None, 36.0, 41.0, "全部漏失"), (42.0, 9.8, 18.0),
        (46.0, 8.9, 8.4, None, 15.5), (50.0, 8.6, 7.9), (54.0, 8.4, 7.6), (58.0, 8.4, 7.5, "涌水"),
        (60.0, 8.35, 7.4, None, 16.0, None, 8.35),
    ]),
    ("封孔", ["自", "至", "材料"], [(0, 6.0, "水泥砂浆"), (36.0, 41.0, "粘土球")]),
]


def main():
    book = xlwt.Workbook(encoding="utf-8")
    runs = book.add_sheet("回次")
    for c, h in enumerate(["回次号", "自", "至", "进尺", "岩矿芯长", "采取率"]):
        runs.write(0, c, h)
    for r, (n, a, b) in enumerate(RUNS, start=1):
        for c, v in enumerate([n, a, b, round(b - a, 2), round((b - a) * 0.9, 2), 90]):
            runs.write(r, c, v)
    layers = book.add_sheet("分层")
    for c, h in enumerate(["地层层位及代号", "孔深", "层厚度", "岩矿芯长", "采取率"]):
        layers.write(0, c, h)
    top = 0
    for r, (code, depth) in enumerate(LAYERS, start=1):
        for c, v in enumerate([code, depth, round(depth - top, 2), round((depth - top) * 0.9, 2), 90]):
            layers.write(r, c, v)
        top = depth
    samples = book.add_sheet("样品")
    for c, h in enumerate(["序号", "样品编号", "自", "至", "样长", "岩心长", "采取率"]):
        samples.write(0, c, h)
    for r, (n, a, b) in enumerate(SAMPLES, start=1):
        for c, v in enumerate([r, n, a, b, round(b - a, 2), round((b - a) * 0.9, 2), 90]):
            samples.write(r, c, v)
    for name, headings, rows in SHEETS:
        sheet = book.add_sheet(name)
        for c, h in enumerate(headings):
            sheet.write(0, c, h)
        for r, values in enumerate(rows, start=1):
            for c, v in enumerate(values):
                if v is not None:
                    sheet.write(r, c, v)
    book.save("hydrology-hole.xls")


main()
