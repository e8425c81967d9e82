#!/usr/bin/python3
"""Reads every workbook of a corpus with `zelmar-cli cells` and with a peer (xlrd for .xls,
openpyxl for .xlsx, both Debian packages) and compares the cells of the first three sheets.

    compare_cells.py ZELMAR_CLI CORPUS_DIR ACCEPTED_TSV

Prints a summary table per format and every unexplained difference; exits 1 when there is one,
or when zelmar-cli crashed or hung on a file. ACCEPTED_TSV lists the differences that are right
for us: file (relative to CORPUS_DIR), cell kind, reason.
"""
import json
import multiprocessing
import os
import warnings
import resource
import subprocess
import sys

import openpyxl
import xlrd

MEMORY = 2 << 30  # bytes of address space for one zelmar-cli run
SECONDS = 60

XLRD_ERRORS = {0x00: "#NULL!", 0x07: "#DIV/0!", 0x0F: "#VALUE!", 0x17: "#REF!", 0x1D: "#NAME?", 0x24: "#NUM!", 0x2A: "#N/A"}


def limits():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY, MEMORY))


def zelmar_cells(cli, path):
    """(status, cells or message): cells as {(sheet, ref): (kind, value)} for sheets 1-3."""
    try:
        run = subprocess.run([cli, "cells", "--workbook", path, "--format", "json"], capture_output=True,
                             timeout=SECONDS, preexec_fn=limits)
    except subprocess.TimeoutExpired:
        return "hang", None
    if run.returncode < 0:
        return "signal %d" % -run.returncode, None
    if run.returncode != 0:
        return "refused", run.stderr.decode("utf-8", "replace").strip()
    cells = {}
    for c in json.loads(run.stdout)["cells"]:
        if c["sheet"] <= 3:
            cells[(c["sheet"], c["cell"])] = (c["kind"], c["value"])
    return "read", cells


def column_letters(n):
    s = ""
    while n > 0:
        n, r = divmod(n - 1, 26)
        s = chr(ord("A") + r) + s
    return s


def xlrd_cells(path):
    with open(os.devnull, "w") as quiet:
        book = xlrd.open_workbook(path, formatting_info=False, logfile=quiet)
    cells = {}
    worksheets = [s for s in range(book.nsheets)]
    for index in worksheets[:3]:
        sheet = book.sheet_by_index(index)
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                key = (index + 1, column_letters(c + 1) + str(r + 1))
                t = cell.ctype
                if t in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    continue
                if t == xlrd.XL_CELL_NUMBER:
                    cells[key] = ("number", cell.value)
                elif t == xlrd.XL_CELL_TEXT:
                    cells[key] = ("text", cell.value)
                elif t == xlrd.XL_CELL_DATE:
                    cells[key] = ("date", cell.value)
                elif t == xlrd.XL_CELL_BOOLEAN:
                    cells[key] = ("boolean", "TRUE" if cell.value else "FALSE")
                elif t == xlrd.XL_CELL_ERROR:
                    cells[key] = ("error", XLRD_ERRORS.get(cell.value, "#N/A"))
    return cells


def openpyxl_cells(path):
    # not read_only: that mode trusts each sheet's dimension, which many files give wrong
    book = openpyxl.load_workbook(path, data_only=True)
    cells = {}
    for index, sheet in enumerate(book.worksheets[:3]):
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                key = (index + 1, column_letters(cell.column) + str(cell.row))
                v = cell.value
                if cell.data_type == "e":
                    cells[key] = ("error", str(v))
                elif isinstance(v, bool):
                    cells[key] = ("boolean", "TRUE" if v else "FALSE")
                elif isinstance(v, (int, float)):
                    cells[key] = ("number", float(v))
                elif isinstance(v, str):
                    cells[key] = ("text", v)
                else:
                    cells[key] = ("date", str(v))
    return cells


def same(ours, peer):
    kind, value = ours
    if kind != peer[0]:
        return False
    if kind == "number":
        a, b = float(value), float(peer[1])
        return a == b or (a != a and b != b)
    if kind == "date":
        return True  # we give the text, the peer a serial or a datetime: the kind is what counts
    return value == peer[1]


def read_both(args):
    cli, path, ext = args
    try:
        peer = xlrd_cells(path) if ext == ".xls" else openpyxl_cells(path)
    except Exception:  # the peer cannot read it either
        peer = None
    status, ours = zelmar_cells(cli, path)
    return peer, status, ours


def main():
    warnings.simplefilter("ignore")
    cli, corpus, accepted_path = sys.argv[1:4]
    accepted = {}
    with open(accepted_path, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, kind, reason = line.rstrip("\n").split("\t")
                accepted[(name, kind)] = reason
    stats = {}
    problems = []
    used = set()
    paths = []
    for root, _, files in os.walk(corpus):
        for name in sorted(files):
            ext = os.path.splitext(name)[1].lower()
            if ext in (".xls", ".xlsx"):
                paths.append((os.path.join(root, name), ext))
    with multiprocessing.Pool() as pool:
        results = pool.map(read_both, [(cli, p, e) for p, e in paths], chunksize=4)
    for (path, ext), (peer, status, ours) in zip(paths, results):
        rel = os.path.relpath(path, corpus)
        s = stats.setdefault(ext, {"files": 0, "peer": 0, "ours": 0, "equal": 0, "explained": 0, "accepted": {}})
        s["files"] += 1
        if status in ("hang",) or status.startswith("signal"):
            problems.append("%s: zelmar-cli %s" % (rel, status))
            continue
        if peer is None:
            # neither reads it: Zelmar must still say what is wrong, in its own words
            if status == "refused" and not ours.startswith("无法打开钻孔工作簿"):
                problems.append("%s: refused without a message of ours: %s" % (rel, ours))
            continue
        s["peer"] += 1
        if status != "read":
            if (rel, "file") in accepted:
                used.add((rel, "file"))
                s["accepted"]["file"] = s["accepted"].get("file", 0) + 1
            else:
                problems.append("%s: the peer reads it, zelmar-cli says: %s" % (rel, ours))
            continue
        s["ours"] += 1
        differing = {}
        for key in set(ours) | set(peer):
            o, p = ours.get(key), peer.get(key)
            if o is not None and p is not None and same(o, p):
                continue
            kind = (o or ("(none)",))[0] + "/" + (p or ("(none)",))[0]
            differing.setdefault(kind, []).append((key, o, p))
        if not differing:
            s["equal"] += 1
            continue
        for kind, cells in sorted(differing.items()):
            if (rel, kind) in accepted:
                used.add((rel, kind))
                s["accepted"][kind] = s["accepted"].get(kind, 0) + 1
            else:
                key, o, p = cells[0]
                problems.append("%s: %d cells %s, e.g. sheet %d %s: ours %r, peer %r" %
                                (rel, len(cells), kind, key[0], key[1], o, p))
        if all((rel, k) in accepted for k in differing):
            s["explained"] += 1
    print("%-6s %6s %11s %13s %12s %16s  %s" % ("", "files", "peer reads", "Zelmar reads", "cells equal",
                                                "rest explained", "accepted differences (files by kind)"))
    for ext, s in sorted(stats.items()):
        acc = ", ".join("%s %d" % kv for kv in sorted(s["accepted"].items())) or "none"
        print("%-6s %6d %11d %13d %12d %16d  %s" % (ext, s["files"], s["peer"], s["ours"], s["equal"], s["explained"], acc))
    for key in sorted(set(accepted) - used):
        print("accepted but not seen: %s %s" % key)
    for p in problems:
        print("DIFFERENCE " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
