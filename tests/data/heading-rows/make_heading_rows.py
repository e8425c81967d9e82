#!/usr/bin/env python3
"""Writes the cells of ../full-hole.xls under headings laid out as geologists keep them, each
layout as .xls (xlwt), .xlsx (openpyxl) and .ods (odfpy):

  plain        headings in row 1, data from row 2 (as ../full-hole.xls)
  title        a title row above the headings
  units        a units row under the headings ("(m)", "(%)")
  title-units  both
  two-rows     headings in two rows: group cells merged over the sub-headings under them
  no-headings  a title row and headings of no known words: no heading row to be found

Needs python3-xlrd, python3-xlwt, python3-openpyxl and python3-odf; run it here after changing
the tables below: /usr/bin/python3 make_heading_rows.py"""
import os

import openpyxl
import xlrd
import xlwt
from odf.opendocument import OpenDocumentSpreadsheet
from odf.table import CoveredTableCell, Table, TableCell, TableRow
from odf.text import P

HERE = os.path.dirname(os.path.abspath(__file__))
TITLES = {"回次": "ZK1201钻孔回次记录表", "分层": "ZK1201钻孔分层记录表", "样品": "ZK1201钻孔采样记录表"}
# the unit under each heading; headings not named have none
UNITS = {"自": "(m)", "至": "(m)", "进尺": "(m)", "岩矿芯长": "(m)", "采取率": "(%)", "孔深": "(m)",
         "层厚度": "(m)", "样长": "(m)", "岩心长": "(m)", "Mo": "(%)", "WO3": "(%)", "Cu": "(%)", "Pb": "(%)",
         "Zn": "(%)"}
# two rows of headings: a group cell over the sub-headings of these columns (first, last, group)
GROUPS = {"回次": [(1, 2, "回次进尺")], "分层": [(3, 4, "岩矿芯")], "样品": [(2, 3, "取样位置"), (9, 13, "分析结果")]}


def layouts(name, headings):
    """Each layout's rows above the data: a list of rows, each a list of (column, text, span)."""
    title = [[(0, TITLES[name], len(headings))]]
    heads = [[(c, h, 1) for c, h in enumerate(headings)]]
    units = [[(c, UNITS[h], 1) for c, h in enumerate(headings) if h in UNITS]]
    upper, lower = [], []
    grouped = set()
    for first, last, group in GROUPS[name]:
        upper.append((first, group, last - first + 1))
        for c in range(first, last + 1):
            lower.append((c, headings[c], 1))
            grouped.add(c)
    upper += [(c, h, 1) for c, h in enumerate(headings) if c not in grouped]
    upper.sort()
    return {
        "plain": heads,
        "title": title + heads,
        "units": heads + units,
        "title-units": title + heads + units,
        "two-rows": [upper, lower],
        "no-headings": title + [[(c, "第%d列" % (c + 1), 1) for c in range(len(headings))]],
    }


def sheets():
    """[(name, headings, data rows)] of the source workbook, the data as Python values."""
    book = xlrd.open_workbook(os.path.join(HERE, "..", "full-hole.xls"))
    out = []
    for sheet in book.sheets():
        headings = [sheet.cell_value(0, c) for c in range(sheet.ncols)]
        rows = []
        for r in range(1, sheet.nrows):
            row = []
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    row.append(None)
                elif cell.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_TEXT):
                    row.append(cell.value)
                else:
                    raise SystemExit(f"{sheet.name} {r + 1},{c + 1}: cell kind {cell.ctype} is not copied")
            rows.append(row)
        out.append((sheet.name, headings, rows))
    return out


def write_xls(path, book_sheets, layout):
    book = xlwt.Workbook(encoding="utf-8")
    for name, headings, rows in book_sheets:
        sheet = book.add_sheet(name)
        top = layouts(name, headings)[layout]
        for r, cells in enumerate(top):
            for c, text, span in cells:
                if span > 1:
                    sheet.write_merge(r, r, c, c + span - 1, text)
                else:
                    sheet.write(r, c, text)
        for r, row in enumerate(rows):
            for c, v in enumerate(row):
                if v is not None:
                    sheet.write(len(top) + r, c, v)
    book.save(path)


def write_xlsx(path, book_sheets, layout):
    book = openpyxl.Workbook()
    book.remove(book.active)
    for name, headings, rows in book_sheets:
        sheet = book.create_sheet(name)
        top = layouts(name, headings)[layout]
        for r, cells in enumerate(top):
            for c, text, span in cells:
                sheet.cell(row=r + 1, column=c + 1, value=text)
                if span > 1:
                    sheet.merge_cells(start_row=r + 1, start_column=c + 1, end_row=r + 1, end_column=c + span)
        for r, row in enumerate(rows):
            for c, v in enumerate(row):
                if v is not None:
                    sheet.cell(row=len(top) + r + 1, column=c + 1, value=v)
    book.save(path)


def ods_cell(v, span=1):
    if isinstance(v, float):
        cell = TableCell(valuetype="float", value=repr(v))
        cell.addElement(P(text=repr(v)))
    else:
        cell = TableCell(valuetype="string", numbercolumnsspanned=span) if span > 1 else TableCell(valuetype="string")
        cell.addElement(P(text=v))
    return cell


def write_ods(path, book_sheets, layout):
    doc = OpenDocumentSpreadsheet()
    for name, headings, rows in book_sheets:
        table = Table(name=name)
        top = layouts(name, headings)[layout]
        all_rows = [{c: (t, s) for c, t, s in cells} for cells in top]
        all_rows += [{c: (v, 1) for c, v in enumerate(row) if v is not None} for row in rows]
        for cells in all_rows:
            tr = TableRow()
            c = 0
            while c <= max(cells, default=-1):
                if c in cells:
                    v, span = cells[c]
                    tr.addElement(ods_cell(v, span))
                    for _ in range(span - 1):
                        tr.addElement(CoveredTableCell())
                    c += span
                else:
                    tr.addElement(TableCell())
                    c += 1
            table.addElement(tr)
        doc.spreadsheet.addElement(table)
    doc.save(path)


def main():
    book_sheets = sheets()
    for layout in layouts("回次", book_sheets[0][1]):
        write_xls(os.path.join(HERE, layout + ".xls"), book_sheets, layout)
        write_xlsx(os.path.join(HERE, layout + ".xlsx"), book_sheets, layout)
        write_ods(os.path.join(HERE, layout + ".ods"), book_sheets, layout)


main()
