#!/usr/bin/env python3
"""Writes the workbooks of the check's tests: a small hole, once with only warnings, once
with planted errors and once with a long cell and a finding on every run. Needs python3-xlwt;
run it here after changing a table below."""
import xlwt

HEADINGS = [
    ["回次号", "自", "至", "进尺", "岩矿芯长", "采取率"],
    ["地层层位及代号", "孔深", "层厚度", "岩矿芯长", "采取率"],
    ["序号", "样品编号", "自", "至", "样长", "岩心长", "采取率"],
]

# a hole of three runs, two layers and two samples that the check passes
GOOD = [
    [[1, 0, 2.5, 2.5, 2.3, 92], [2, 2.5, 5, 2.5, 2.5, 100], [3, 5, 8, 3, 2.7, 90]],
    [["Q4", 3, 3, 2.8, 93.33], ["K1", 8, 5, 4.7, 94]],
    [[1, "H1", 3, 4, 1, 0.9, 90], [2, "H2", 4, 5.5, 1.5, 1.5, 100]],
]

# (sheet, data row from 0, column from 0, new value); None empties the cell
WARNINGS_ONLY = [
    (1, 1, 1, "8"),     # 孔深 as a text
    (0, 1, 5, None),    # 采取率 empty
]
DEFECTS = [
    (0, 2, 4, 3.9),     # 岩矿芯长 longer than 进尺
    (0, 2, 5, 130),     # 采取率 130
    (2, 1, 1, "H1"),    # 样品编号 twice
    (2, 1, 3, "5.5"),   # 至 as a text
]
LONG_AND_REPEATED = [
    (0, 0, 3, "长" * 70),  # 进尺 a text of 70 characters
    (0, 0, 5, None),       # 采取率 empty in every run
    (0, 1, 5, None),
    (0, 2, 5, None),
]


def write(name, changes):
    sheets = [[list(row) for row in sheet] for sheet in GOOD]
    for sheet, row, column, value in changes:
        sheets[sheet][row][column] = value
    book = xlwt.Workbook(encoding="utf-8")
    for title, headings, rows in zip(["回次", "分层", "样品"], HEADINGS, sheets):
        ws = book.add_sheet(title)
        for c, text in enumerate(headings):
            ws.write(0, c, text)
        for r, row in enumerate(rows, start=1):
            for c, value in enumerate(row):
                if value is not None:
                    ws.write(r, c, value)
    book.save(name)


write("warnings-only.xls", WARNINGS_ONLY)
write("defects.xls", DEFECTS)
write("long-and-repeated.xls", LONG_AND_REPEATED)
