#!/usr/bin/python3
"""Writes survey-hole.xls: the sample hole's three sheets as they are, then the survey sheets
"孔深检查" (seven checks, no 误差 column: the chart computes it) and "测斜" (eleven surveys, one
more than the grid holds, and the instrument in the first data row).

    make_survey_hole.py sample-hole.xls survey-hole.xls
"""
import sys

import xlrd
import xlwt

source = xlrd.open_workbook(sys.argv[1])
book = xlwt.Workbook(encoding="utf-8")
for sheet in source.sheets()[:3]:
    out = book.add_sheet(sheet.name)
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_TEXT):
                out.write(r, c, cell.value)
checks = book.add_sheet("孔深检查")
for c, h in enumerate(["次序", "记录孔深(m)", "验证孔深(m)"]):
    checks.write(0, c, h)
for i, (a, b) in enumerate([(50.03, 49.99), (100.02, 100.01), (150.03, 150.03), (200.01, 200.02),
                            (250.05, 250.01), (300.02, 300.01), (350.03, 349.98)]):
    for c, v in enumerate([i + 1, a, b]):
        checks.write(i + 1, c, v)
survey = book.add_sheet("测斜")
for c, h in enumerate(["孔深", "倾角", "方位角", "测量方法"]):
    survey.write(0, c, h)
for i in range(11):
    for c, v in enumerate([30 * (i + 1), round(89.5 - 0.3 * i, 1), 11 + (i % 3) * 0.5]):
        survey.write(i + 1, c, v)
survey.write(1, 3, "XJL-42小口径罗盘仪")
book.save(sys.argv[2])
