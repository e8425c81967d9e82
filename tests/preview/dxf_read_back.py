"""Reads a chart's DXF back with ezdxf and compares it with the exchange files it was drawn from.

Usage: dxf_read_back.py ZELMAR_CLI WORKBOOK DEPTH

Writes the twelve exchange files of the workbook and its leaders into a temporary folder with `zelmar-cli all`,
draws them with `zelmar-cli preview --dxf`, and checks the drawing: no audit errors, millimetres,
one layer per file named after it, every segment a LINE at its coordinates, every text a TEXT
(one per character where the preview places characters one by one) with its text, height,
width factor and insertion point. Coordinates agree within 0.001 mm.
"""
import csv
import math
import os
import subprocess
import sys
import tempfile

import ezdxf

FILES = ["回次线.wal", "分层线.wal", "样品线.wal", "回次点.wat", "分层点.wat", "样品点.wat",
         "图框.wat", "图框.wal", "责任表.wat", "责任表.wal", "孔深孔斜.wat", "孔深孔斜.wal", "引线.wal"]
TOLERANCE = 0.001
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def last_block(path):
    with open(path, encoding="gbk", newline="") as f:
        rows = list(csv.reader(f.read().splitlines()))
    starts = [i for i, r in enumerate(rows) if r and r[0].startswith("WMAP")]
    return [r for r in rows[starts[-1] + 2:] if r]


def segments(rows):
    """Line records: parameter row (pen in the 4th value), count row, two vertices, closing row."""
    out = []
    for i in range(0, len(rows), 5):
        (x1, y1), (x2, y2) = rows[i + 2], rows[i + 3]
        out.append((float(x1), float(y1), float(x2), float(y2)))
    return out


def characters(rows):
    """The (character, x, y, height, width) of every TEXT the chart should hold, record by record."""
    out = []
    for r in rows:
        x, y, text, height, width, spacing, vertical = (float(r[0]), float(r[1]), r[4], float(r[5]), float(r[6]),
                                                       float(r[7]), r[12] == "1")
        if not text or height <= 0 or width <= 0:
            continue
        if not vertical and spacing == 0:
            out.append((text, x, y, height, width))
            continue
        cursor = y if vertical else x
        for ch in text:
            w = width / 2 if ord(ch) < 0x80 else width
            if vertical:
                cell = (x + (width - w) / 2, cursor - height)
                cursor -= height + spacing
            else:
                cell = (cursor, y)
                cursor += w + spacing
            if ch != " ":
                out.append((ch, cell[0], cell[1], height, width))
    return out


def decoded(value):
    return ezdxf.decode_dxf_unicode(value).replace("%%%", "%")


def near(a, b):
    return abs(a - b) <= TOLERANCE


def main():
    cli, workbook, depth = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as tmp:
        chart = os.path.join(tmp, "chart")
        os.mkdir(chart)
        drawing = os.path.join(tmp, "柱状图.dxf")
        subprocess.run([cli, "all", "--workbook", workbook, "--marker", os.path.join(tmp, "none"), "--depth", depth,
                        "--out", chart], check=True, stdout=subprocess.DEVNULL)
        subprocess.run([cli, "preview", "--out", chart, "--dxf", drawing], check=True, stdout=subprocess.DEVNULL)
        with open(drawing, "rb") as f:
            head = f.read(4000)
        check(b"AC1015" in head and b"ANSI_936" in head, "not an AC1015 drawing in code page ANSI_936")

        doc = ezdxf.readfile(drawing)
        auditor = doc.audit()
        check(not auditor.has_errors, "audit errors: " + "; ".join(e.message for e in auditor.errors[:5]))
        check(doc.header["$INSUNITS"] == 4, "drawing units are not millimetres")
        msp = doc.modelspace()
        by_layer = {}
        for e in msp:
            by_layer.setdefault(e.dxf.layer, []).append(e)

        expected_layers = {name.rsplit(".", 1)[0] for name in FILES}
        check(expected_layers <= {layer.dxf.name for layer in doc.layers}, "missing layers")
        check(set(by_layer) <= expected_layers, "entities on other layers: %s" % (set(by_layer) - expected_layers))
        total = {"LINE": 0, "TEXT": 0}
        for name in FILES:
            layer = name.rsplit(".", 1)[0]
            rows = last_block(os.path.join(chart, name))
            kind = "LINE" if name.endswith(".wal") else "TEXT"
            got = [e for e in by_layer.get(layer, []) if e.dxftype() == kind]  # a stem has one file of each kind
            if kind == "LINE":
                want = segments(rows)
                check(len(got) == len(want), "%s: %d lines, want %d" % (name, len(got), len(want)))
                for e, (x1, y1, x2, y2) in zip(got, want):
                    s, t = e.dxf.start, e.dxf.end
                    check(near(s.x, x1) and near(s.y, y1) and near(t.x, x2) and near(t.y, y2),
                          "%s: line %s-%s, want (%g, %g)-(%g, %g)" % (name, s, t, x1, y1, x2, y2))
            else:
                want = characters(rows)
                check(len(got) == len(want), "%s: %d texts, want %d" % (name, len(got), len(want)))
                for e, (text, x, y, height, width) in zip(got, want):
                    at = e.dxf.insert
                    check(decoded(e.dxf.text) == text, "%s: text %r, want %r" % (name, decoded(e.dxf.text), text))
                    check(near(at.x, x) and near(at.y, y), "%s: %r at %s, want (%g, %g)" % (name, text, at, x, y))
                    check(near(e.dxf.height, height) and near(e.dxf.width * height, width),
                          "%s: %r height %g width factor %g" % (name, text, e.dxf.height, e.dxf.width))
                    check(e.dxf.style == "宋体", "%s: style %s" % (name, e.dxf.style))
            total[kind] += len(want)
        for kind, n in total.items():
            count = sum(1 for e in msp if e.dxftype() == kind)
            check(count == n, "%d %s entities, want %d" % (count, kind, n))
        check(total["TEXT"] > 0 and total["LINE"] > 0, "nothing drawn")

    for f in failures[:20]:
        print(f)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
