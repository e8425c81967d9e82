#!/usr/bin/python3
"""Writes formulas-values.xls: the hole of formulas.xls with every formula's stored result typed
in as a plain value, read by xlrd (python3-xlrd) and written by xlwt (python3-xlwt). Only needed
to make the file again:

    /usr/bin/python3 make_formulas_values.py
"""
import os

import xlrd
import xlwt

here = os.path.dirname(os.path.abspath(__file__))
source = xlrd.open_workbook(os.path.join(here, "formulas.xls"))
out = xlwt.Workbook(encoding="utf-8")
for sheet in source.sheets():
    target = out.add_sheet(sheet.name)
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                continue
            if cell.ctype not in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_TEXT):
                raise SystemExit("sheet %s, cell (%d, %d): kind %d is not a number or a text" % (sheet.name, r, c, cell.ctype))
            target.write(r, c, cell.value)
out.save(os.path.join(here, "formulas-values.xls"))
