"""The sheets and columns of the full hole (352.6 m) that columns 14 and 28 to 32 of the chart
draw from, as a geologist records them: written into hole-sheet/hole-sheet.xls by
make_hole_sheet.py and, with the survey sheets, into examples/full-hole.xls by
make_full_hole_example.py. Change them here and run both."""

# sheet 1 (runs): a remark in a column headed 备注, by the run's row (2 = the first run)
RUN_REMARKS = {
    38: "钻遇破碎带，冲洗液漏失",
    60: "岩芯破碎",
    95: "换径Φ75",
}

# sheet 2 (layers): the water richness of each of the 14 layers, in a column headed 富水性
RICHNESS = ["中等", "强", "弱", "弱", "中等", "弱", "弱", "极弱", "弱", "弱", "极强", "强", "弱", "弱"]

# the named sheets: name, row-1 headings, data rows
SHEETS = [
    ("标志面夹角", ["孔深", "标志面", "夹角(°)"], [
        (30.5, "层理", 85), (58.2, "层理", 80), (68.0, "层理", 78), (80.4, "片理", 62),
        (98.7, "层理", 75), (140.2, "层理", 72), (190.6, "节理", 45), (215.3, "接触面", 38),
        (225.1, "层理", 70), (236.0, "节理", 30), (250.4, "层理", 68), (280.8, "层理", 66),
        (310.2, "层理", 64), (340.5, "片理", 55),
    ]),
    ("标本", ["样号", "孔深", "自", "至"], [
        ("B1", 25.6, None, None), ("B2", 66.4, None, None), ("TZ1", None, 84.2, 84.4),
        ("B3", 150.3, None, None), ("TZ2", None, 212.0, 212.2), ("B4", 226.8, None, None),
        ("TZ3", None, 270.5, 270.7), ("B5", 318.0, None, None), ("B6", 347.9, None, None),
    ]),
    ("钻孔结构", ["自", "至", "孔径(mm)", "类型", "止水", "起拔"], [
        (0, 12.74, "Φ130", "孔径"), (12.74, 105.78, "Φ110", "孔径"), (105.78, 241.53, "Φ91", "孔径"),
        (241.53, 352.6, "Φ75", "孔径"), (0, 2.5, "Φ127", "孔口管"), (0, 12.74, "Φ108", "套管", "是"),
        (12.74, 105.78, "Φ89", "套管", None, "是"),
    ]),
    ("简易水文", ["孔深", "水位(m)", "冲洗液消耗量(L/min)", "现象"],
     [(d, round(6 + d * 0.08 + (3 if 105 < d < 130 else 0), 1),
       round(4 + (d % 40) / 10 + (14 if 104 < d < 112 else 0), 1),
       {106.2: "漏水", 174.8: "掉块", 259.0: "涌水"}.get(d, ""))
      for d in [10.6, 20.4, 30.1, 40.8, 50.2, 60.4, 70.1, 80.3, 90.5, 100.2, 106.2, 110.4, 120.6, 130.2,
                140.5, 150.1, 160.3, 174.8, 180.2, 190.6, 200.4, 210.8, 220.3, 230.1, 240.5, 250.2, 259.0,
                270.4, 280.6, 290.1, 300.5, 310.2, 320.8, 330.4, 340.1, 350.6]]),
    ("封孔", ["自", "至", "材料"], [
        (0, 15.0, "水泥砂浆"), (100.0, 112.0, "粘土球"), (300.0, 352.6, "水泥砂浆"),
    ]),
    ("备注", ["孔深", "内容"], [
        (12.74, "下入Φ108套管"), (104.5, "钻遇破碎带，孔内掉块，降低钻压慢速钻进"), (106.0, "冲洗液全漏失"),
        (352.6, "终孔，水泥砂浆封孔"),
    ]),
]

# the survey sheets of examples/full-hole.xls (hole-sheet.xls keeps its dialog's tables)
SURVEY_SHEETS = [
    ("孔深检查", ["次序", "记录孔深(m)", "验证孔深(m)"], [
        (i + 1, a, b) for i, (a, b) in enumerate([(50.03, 49.99), (100.02, 100.01), (150.03, 150.03),
                                                  (200.01, 200.02), (250.05, 250.01), (300.02, 300.01),
                                                  (352.6, 352.58)])]),
    ("测斜", ["孔深", "倾角", "方位角", "测量方法"],
     [(30 * (i + 1), round(89.5 - 0.3 * i, 1), 11 + (i % 3) * 0.5, "XJL-42小口径罗盘仪" if i == 0 else None)
      for i in range(10)]),
]


def copy_sheets(source, book, extra_columns=True):
    """The cells of an xlrd workbook into an xlwt one, with the remark and richness columns."""
    import xlrd
    for index, sheet in enumerate(source.sheets()):
        out = book.add_sheet(sheet.name)
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_TEXT):
                    out.write(r, c, cell.value)
                elif cell.ctype not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    raise SystemExit(f"{sheet.name} {r + 1},{c + 1}: cell kind {cell.ctype} is not copied")
        if not extra_columns:
            continue
        if index == 0:
            out.write(0, sheet.ncols, "备注")
            for row, text in RUN_REMARKS.items():
                out.write(row - 1, sheet.ncols, text)
        elif index == 1:
            out.write(0, sheet.ncols, "富水性")
            for i, text in enumerate(RICHNESS):
                out.write(i + 1, sheet.ncols, text)


def add_sheets(book, sheets):
    for name, headings, rows in sheets:
        out = book.add_sheet(name)
        for c, h in enumerate(headings):
            out.write(0, c, h)
        for r, values in enumerate(rows):
            for c, v in enumerate(values):
                if v is not None and v != "":
                    out.write(r + 1, c, v)
