#!/usr/bin/python3
"""Writes ../../examples/full-hole.xls: the cells of full-hole.xls (every column found by
heading), the remark and richness columns and the sheets of chart_sheets.py (columns 14 and 28
to 32) and the survey sheets 孔深检查 and 测斜. Needs python3-xlrd and python3-xlwt; run it here."""
import os

import xlrd
import xlwt

import chart_sheets

here = os.path.dirname(os.path.abspath(__file__))
source = xlrd.open_workbook(os.path.join(here, "full-hole.xls"))
book = xlwt.Workbook(encoding="utf-8")
chart_sheets.copy_sheets(source, book)
chart_sheets.add_sheets(book, chart_sheets.SHEETS + chart_sheets.SURVEY_SHEETS)
book.save(os.path.join(here, "..", "..", "examples", "full-hole.xls"))
