#!/usr/bin/env python3
"""Writes hole-sheet.xls: the cells of ../full-hole.xls behind a first sheet "钻孔信息" that
gives the dialogs' fields, label in column A, value in column B; then the remark and richness
columns and the sheets of ../chart_sheets.py, so that every command draws. Needs python3-xlrd
and python3-xlwt; run it here after changing the table below."""
import os
import sys

import xlrd
import xlwt

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import chart_sheets  # noqa: E402

# the hole sheet's rows; numbers stay numbers, as a geologist types them
HOLE_SHEET = [
    ("标题", "青石岭矿区东矿段ZK1201钻孔综合柱状图"),
    ("开孔日期", "2012年3月23日"),
    ("终孔日期", "2012年4月5日"),
    ("终孔孔深", 352.6),
    ("方位角", 0),
    ("倾角", 90),
    ("X", "3712458.20"),
    ("Y", 38512643.75),
    ("H", 1286.4),
    ("公司", "青石岭矿业有限公司"),
    ("拟编", "李明"),
    ("审核", "王强"),
    ("项目负责", "张伟"),
    ("总工程师", "陈刚"),
    ("总经理", "刘洋"),
    ("资料来源", "实测"),
    ("日期", "2012.5.20"),
    ("图号", "3"),
    ("顺序号", 7),
    ("比例尺", "1:200"),
]


def main():
    source = xlrd.open_workbook("../full-hole.xls")
    book = xlwt.Workbook(encoding="utf-8")
    info = book.add_sheet("钻孔信息")
    for r, (label, value) in enumerate(HOLE_SHEET):
        info.write(r, 0, label)
        info.write(r, 1, value)
    chart_sheets.copy_sheets(source, book)
    chart_sheets.add_sheets(book, chart_sheets.SHEETS)
    book.save("hole-sheet.xls")


main()
