#!/usr/bin/env python3
"""Writes the long hole the .xls reading benchmark reads: 65,535 rows under the heading on each
of the three sheets (runs, layers, samples), as LibreOffice saves an Excel 97-2003 workbook.
Makes a flat OpenDocument file and has LibreOffice convert it:
    python3 make_long_workbook.py OUT.xls"""
import os
import shutil
import subprocess
import sys
import tempfile

ROWS = 65535


def cells(values):
    out = []
    for v in values:
        if isinstance(v, str):
            out.append(f'<table:table-cell office:value-type="string"><text:p>{v}</text:p></table:table-cell>')
        else:
            out.append(f'<table:table-cell office:value-type="float" office:value="{v!r}"/>')
    return "<table:table-row>" + "".join(out) + "</table:table-row>\n"


def sheets():
    runs = [cells(["回次号", "自", "至", "进尺", "岩矿芯长", "采取率"])]
    layers = [cells(["地层层位及代号", "孔深", "层厚度", "岩矿芯长", "采取率"])]
    samples = [cells(["序号", "样品编号", "自", "至", "样长", "岩心长", "采取率"])]
    for i in range(ROWS):
        top = round(i * 2.5, 2)
        runs.append(cells([i + 1, top, round(top + 2.5, 2), 2.5, 2.3, 92.0]))
        layers.append(cells(["J3" if i % 2 else "Q4", round(top + 2.5, 2), 2.5, round(2.2 + (i % 7) / 10, 2), 88.5]))
        samples.append(cells([i + 1, f"H{i + 1}", top, round(top + 1.5, 2), 1.5, 1.2, 80.0]))
    return [("回次", runs), ("分层", layers), ("样品", samples)]


def main():
    out = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "long-hole.fods")
        with open(src, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                    '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
                    ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
                    ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"'
                    ' office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
                    "<office:body><office:spreadsheet>\n")
            for name, rows in sheets():
                f.write(f'<table:table table:name="{name}">\n')
                f.writelines(rows)
                f.write("</table:table>\n")
            f.write("</office:spreadsheet></office:body></office:document>\n")
        subprocess.run(["soffice", "--headless", f"-env:UserInstallation=file://{tmp}/profile",
                        "--convert-to", "xls:MS Excel 97", "--outdir", tmp, src], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.move(os.path.join(tmp, "long-hole.xls"), out)


if __name__ == "__main__":
    main()
