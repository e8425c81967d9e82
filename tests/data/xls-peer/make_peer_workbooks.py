#!/usr/bin/env python3
"""Regenerates kinds.xls and kinds-1904.xls, which the .xls reader is compared with FreeXL on:
date, time and number formats, booleans, errors, and enough long and CJK texts that the shared
string table goes on in CONTINUE records. Writes flat OpenDocument files and has LibreOffice
convert them:  python3 make_peer_workbooks.py  (needs soffice on the PATH)."""
import os
import subprocess
import tempfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))

STYLES = """
<number:date-style style:name="Nymd"><number:year number:style="long"/><number:text>-</number:text>
 <number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/></number:date-style>
<number:date-style style:name="Ncn"><number:year number:style="long"/><number:text>年</number:text>
 <number:month/><number:text>月</number:text><number:day/><number:text>日</number:text></number:date-style>
<number:date-style style:name="Nmd"><number:month/><number:text>/</number:text><number:day/></number:date-style>
<number:date-style style:name="Ndt"><number:year number:style="long"/><number:text>-</number:text>
 <number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/><number:text> </number:text>
 <number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/></number:date-style>
<number:time-style style:name="Nhms"><number:hours number:style="long"/><number:text>:</number:text>
 <number:minutes number:style="long"/><number:text>:</number:text><number:seconds number:style="long"/></number:time-style>
<number:time-style style:name="Nms"><number:minutes number:style="long"/><number:text>:</number:text>
 <number:seconds number:style="long"/></number:time-style>
<number:number-style style:name="Nm"><number:number number:decimal-places="2" number:min-integer-digits="1"/>
 <number:text> m</number:text></number:number-style>
<number:number-style style:name="Nmmd"><number:number number:decimal-places="1" number:min-integer-digits="1"/>
 <number:text> mm/d</number:text></number:number-style>
<number:number-style style:name="Nyear"><number:number number:decimal-places="0" number:min-integer-digits="1"/>
 <number:text>y</number:text></number:number-style>
"""
FORMATS = ["Nymd", "Ncn", "Nmd", "Ndt", "Nhms", "Nms", "Nm", "Nmmd", "Nyear"]
SERIALS = [0, 0.5, 1, 1.25, 59, 60, 61, 366.75, 1462, 40990.3333333, 45000.9999999, 73050, 2958465.5, 0.999999]


def attr(value):
    return escape(value, {'"': "&quot;"})


def cell(value_type, value=None, style=None, formula=None, text=None):
    attrs = f' office:value-type="{value_type}"'
    if value_type == "float":
        attrs += f' office:value="{value}"'
    elif value_type == "boolean":
        attrs += f' office:boolean-value="{value}"'
    elif value_type == "string" and text is not None:
        attrs += f' office:string-value="{attr(text)}"'
    if style:
        attrs += f' table:style-name="{style}"'
    if formula:
        attrs += f' table:formula="{attr(formula)}"'
    inner = f"<text:p>{escape(text)}</text:p>" if text is not None else ""
    return f"<table:table-cell{attrs}>{inner}</table:table-cell>"


def row(cells):
    return "<table:table-row>" + "".join(cells) + "</table:table-row>"


def texts():
    """Long, CJK and non-BMP texts, many enough to run the shared strings past one record."""
    out = []
    for i in range(400):
        if i % 3 == 0:
            out.append(f"岩矿芯描述第{i}段：灰白色花岗岩，局部见辉钼矿化，裂隙发育" * (1 + i % 4))
        elif i % 3 == 1:
            out.append(f"sample H{i:03d} café naïve " + "x" * (i % 37))
        else:
            out.append(f"𝄞 注释 {i} 😀 ZK{i:04d}")
    return out


def document(null_date):
    cells = ['<style:style style:name="c%s" style:family="table-cell" style:data-style-name="%s"/>' % (f, f)
             for f in FORMATS]
    sheet1 = [row([cell("string", text=f) for f in ["serial"] + FORMATS])]
    for s in SERIALS:
        sheet1.append(row([cell("float", s)] + [cell("float", s, "c" + f) for f in FORMATS]))
    sheet2 = [row([cell("string", text="kind"), cell("string", text="value")])]
    sheet2.append(row([cell("string", text="true"), cell("boolean", "true")]))
    sheet2.append(row([cell("string", text="false"), cell("boolean", "false")]))
    sheet2.append(row([cell("string", text="div0"), cell("float", 0, formula="of:=1/0")]))
    sheet2.append(row([cell("string", text="na"), cell("float", 0, formula="of:=NA()")]))
    sheet2.append(row([cell("string", text="sum"), cell("float", 3, formula="of:=1+2")]))
    sheet2.append(row([cell("string", text="text"), cell("string", formula='of:="H"&TEXT(7;"00")', text="H07")]))
    sheet2.append(row([cell("string", text="empty"), cell("string", formula='of:=""', text="")]))
    sheet2.append(row([cell("string", text="bool formula"), cell("boolean", "true", formula="of:=1<2")]))
    for i, t in enumerate(texts()):
        sheet2.append(row([cell("float", i + 1), cell("string", text=t)]))
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>{STYLES}{''.join(cells)}</office:automatic-styles>
<office:body><office:spreadsheet>
<table:calculation-settings><table:null-date table:date-value="{null_date}"/></table:calculation-settings>
<table:table table:name="日期">{''.join(sheet1)}</table:table>
<table:table table:name="种类">{''.join(sheet2)}</table:table>
</office:spreadsheet></office:body></office:document>
"""


def main():
    with tempfile.TemporaryDirectory() as tmp:
        for name, null_date in [("kinds", "1899-12-30"), ("kinds-1904", "1904-01-01")]:
            src = os.path.join(tmp, name + ".fods")
            with open(src, "w", encoding="utf-8") as f:
                f.write(document(null_date))
            subprocess.run(["soffice", "--headless", f"-env:UserInstallation=file://{tmp}/profile",
                            "--convert-to", "xls:MS Excel 97", "--outdir", HERE, src], check=True,
                           stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
