#!/usr/bin/env python3
"""Writes hole-dates.xls (xlwt), hole-dates.xlsx (openpyxl) and hole-dates.ods (odfpy): a hole
sheet "钻孔信息" whose column B holds 19 June 2013 (and a time, a date and time) under the number
formats geologists use, each row labelled in column A with its format ("内置格式N": the built-in
format N, which no code names; the .ods has none of these). 开孔日期 comes first, as the frame
takes it. Needs python3-xlwt, python3-openpyxl and python3-odf; run it here after changing the
table below: /usr/bin/python3 make_hole_dates.py"""
import os

import openpyxl
import openpyxl.styles.numbers
import xlwt
from odf import number
from odf.opendocument import OpenDocumentSpreadsheet
from odf.style import Style
from odf.table import Table, TableCell, TableRow
from odf.text import P

HERE = os.path.dirname(os.path.abspath(__file__))
DATE = 41444.0  # 2013-06-19
# (label, format code or built-in id, serial); the ods pattern of each code is made below
ROWS = [
    ("开孔日期", 'yyyy"年"m"月"d"日"', DATE),
    ("yyyy-mm-dd", "yyyy-mm-dd", DATE),
    ("yyyy/m/d", "yyyy/m/d", DATE),
    ("yyyy.m.d", "yyyy.m.d", DATE),
    ("m月d日", 'm"月"d"日"', DATE),
    ("yyyy/mm/dd", "yyyy/mm/dd", DATE),
    ("d-mmm-yy", "d-mmm-yy", DATE),
    ("dddd", "yyyy-mm-dd dddd", DATE),
    ("h:mm", "h:mm", 0.5),
    ("yyyy-mm-dd h:mm", "yyyy-mm-dd h:mm", DATE + 0.5),
] + [("内置格式%d" % n, n, DATE) for n in (14, 27, 28, 29, 30, 31, 36, 50, 51, 52, 53, 54, 57, 58)]


def builtin_marker(n):
    return "内置格式%d" % n


def write_xls(path):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("钻孔信息")
    formats = book._Workbook__styles._num_formats
    for r, (label, code, serial) in enumerate(ROWS):
        if isinstance(code, int):
            formats[builtin_marker(code)] = code
            code = builtin_marker(code)
        sheet.write(r, 0, label)
        sheet.write(r, 1, serial, xlwt.easyxf(num_format_str=code))
    book.save(path)


def write_xlsx(path):
    builtins = openpyxl.styles.numbers.BUILTIN_FORMATS_REVERSE
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "钻孔信息"
    for r, (label, code, serial) in enumerate(ROWS):
        if isinstance(code, int):
            builtins[builtin_marker(code)] = code
            code = builtin_marker(code)
        sheet.cell(row=r + 1, column=1, value=label)
        cell = sheet.cell(row=r + 1, column=2, value=serial)
        cell.number_format = code
    book.save(path)


def ods_parts(code):
    """The number:date-style parts of a code: (element, attributes) or a text."""
    parts, i = [], 0
    elements = [("yyyy", number.Year, {"style": "long"}), ("yy", number.Year, {}),
                ("mmm", number.Month, {"textual": "true"}), ("mm", number.Month, {"style": "long"}),
                ("m", number.Month, {}), ("dddd", number.DayOfWeek, {"style": "long"}),
                ("dd", number.Day, {"style": "long"}), ("d", number.Day, {}), ("h", number.Hours, {})]
    while i < len(code):
        if code[i] == '"':
            end = code.index('"', i + 1)
            parts.append(code[i + 1:end])
            i = end + 1
            continue
        if code[i] == ":" and code[i + 1:i + 3] == "mm":
            parts += [":", (number.Minutes, {"style": "long"})]
            i += 3
            continue
        for token, element, attributes in elements:
            if code.startswith(token, i):
                parts.append((element, attributes))
                i += len(token)
                break
        else:
            parts.append(code[i])
            i += 1
    return parts


def write_ods(path):
    doc = OpenDocumentSpreadsheet()
    table = Table(name="钻孔信息")
    for r, (label, code, serial) in enumerate(ROWS):
        if isinstance(code, int):
            continue
        time_only = code == "h:mm"
        data_style = (number.TimeStyle if time_only else number.DateStyle)(name="N%d" % r)
        for part in ods_parts(code):
            if isinstance(part, str):
                data_style.addElement(number.Text(text=part))
            else:
                data_style.addElement(part[0](**part[1]))
        doc.automaticstyles.addElement(data_style)
        cell_style = Style(name="ce%d" % r, family="table-cell", datastylename="N%d" % r)
        doc.automaticstyles.addElement(cell_style)
        tr = TableRow()
        head = TableCell(valuetype="string")
        head.addElement(P(text=label))
        tr.addElement(head)
        if time_only:
            cell = TableCell(valuetype="time", timevalue="PT12H00M00S", stylename=cell_style)
        elif serial != DATE:
            cell = TableCell(valuetype="date", datevalue="2013-06-19T12:00:00", stylename=cell_style)
        else:
            cell = TableCell(valuetype="date", datevalue="2013-06-19", stylename=cell_style)
        cell.addElement(P(text=label))
        tr.addElement(cell)
        table.addElement(tr)
    doc.spreadsheet.addElement(table)
    doc.save(path)


def main():
    write_xls(os.path.join(HERE, "hole-dates.xls"))
    write_xlsx(os.path.join(HERE, "hole-dates.xlsx"))
    write_ods(os.path.join(HERE, "hole-dates.ods"))


main()
