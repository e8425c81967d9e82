#!/usr/bin/python3
"""Writes survey-hole.xls: the sample hole's three sheets as they are, then the survey sheets
"孔深检查" (seven checks, no 误差 column: the chart computes it) and "测斜" (eleven surveys, one
more than the grid holds, and the instrument in the first data row).

    make_survey_hole.py sample-hole.xls survey-hole.xls
"""
import os
import sys

import xlrd
import xlwt

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chart_sheets  # noqa: E402

source = xlrd.open_workbook(sys.argv[1])
book = xlwt.Workbook(encoding="utf-8")
chart_sheets.copy_sheets(source, book, extra_columns=False)
checks = [(i + 1, a, b) for i, (a, b) in enumerate([(50.03, 49.99), (100.02, 100.01), (150.03, 150.03), (200.01, 200.02),
                                                   (250.05, 250.01), (300.02, 300.01), (350.03, 349.98)])]
surveys = [(30 * (i + 1), round(89.5 - 0.3 * i, 1), 11 + (i % 3) * 0.5, "XJL-42小口径罗盘仪" if i == 0 else None)
           for i in range(11)]
chart_sheets.add_sheets(book, [("孔深检查", ["次序", "记录孔深(m)", "验证孔深(m)"], checks),
                               ("测斜", ["孔深", "倾角", "方位角", "测量方法"], surveys)])
book.save(sys.argv[2])
