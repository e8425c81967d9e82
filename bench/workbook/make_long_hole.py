#!/usr/bin/env python3
"""Writes the long hole of the workbook benchmark, 65,535 runs, layers and samples under their
heading rows, as a flat ODS, and has LibreOffice save it as .xls, .xlsx and .ods.

    make_long_hole.py OUTPUT_FOLDER
"""
import os
import subprocess
import sys

ROWS = 65535
HEADINGS = [
    ["回次号", "自", "至", "进尺", "岩矿芯长", "采取率"],
    ["地层层位及代号", "孔深", "层厚度", "岩矿芯长", "采取率"],
    ["序号", "样品编号", "自", "至", "样长", "岩心长", "采取率"],
]


def number(v):
    return f'<table:table-cell office:value-type="float" office:value="{v}"><text:p>{v}</text:p></table:table-cell>'


def text(t):
    return f'<table:table-cell office:value-type="string"><text:p>{t}</text:p></table:table-cell>'


def rows(sheet):
    yield "<table:table-row>" + "".join(text(h) for h in HEADINGS[sheet]) + "</table:table-row>"
    for i in range(ROWS):
        top = round(i * 2.5, 2)
        bottom = round(top + 2.5, 2)
        if sheet == 0:
            cells = [number(i + 1), number(top), number(bottom), number(2.5), number(2.3), number(92)]
        elif sheet == 1:
            cells = [text(("Q4", "J3", "J3x", "K1")[i % 4]), number(bottom), number(2.5), number(2.3), number(92)]
        else:
            cells = [number(i + 1), text(f"H{i + 1}"), number(top), number(round(top + 1.5, 2)), number(1.5),
                     number(1.2), number(80)]
        yield "<table:table-row>" + "".join(cells) + "</table:table-row>"


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    fods = os.path.join(out, "long-hole.fods")
    with open(fods, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<office:document '
                'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
                'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
                'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2" '
                'office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:body><office:spreadsheet>')
        for sheet, name in enumerate(["回次", "分层", "样品"]):
            f.write(f'<table:table table:name="{name}">')
            for row in rows(sheet):
                f.write(row)
            f.write("</table:table>")
        f.write("</office:spreadsheet></office:body></office:document>\n")
    for fmt in ("xls", "xlsx", "ods"):
        subprocess.run(["soffice", "--headless", "--convert-to", fmt, "--outdir", out, fods], check=True,
                       stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
