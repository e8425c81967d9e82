#!/usr/bin/env python3
"""Regenerates the hand-made .xls files of the reader's tests: the damaged ones beside this
script, and in ../xls-records the valid ones that use records a spreadsheet program seldom
writes (RK variants, BOOLERR, formula results, a string continued with a new flags byte, chart
sheets; workbooks small enough for the short-sector store; BIFF8 in a stream named "Book"). Only for regenerating them:
python3 make_xls_files.py"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDS = os.path.join(HERE, "..", "xls-records")

END, FREE, FATSECT = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD
SECTOR, MINI, CUTOFF = 512, 64, 4096


# --- the compound file ---------------------------------------------------------------------

def compound(streams, fat_patch=None, sizes=None):
    """A version 3 compound file holding `streams` [(name, bytes)] under the root. `fat_patch`
    {sector: next} overwrites allocation-table entries; `sizes` {name: size} overwrites the size
    a directory entry claims."""
    sectors = []  # payload sectors, in file order
    fat = []

    def add_chain(data):
        start = len(sectors)
        count = max(1, (len(data) + SECTOR - 1) // SECTOR)
        for i in range(count):
            sectors.append(data[i * SECTOR:(i + 1) * SECTOR].ljust(SECTOR, b"\0"))
            fat.append(start + i + 1 if i + 1 < count else END)
        return start

    mini_stream, mini_fat, entries = b"", [], []
    for name, data in streams:
        if len(data) >= CUTOFF:
            entries.append((name, add_chain(data), len(data)))
        else:
            start = len(mini_stream) // MINI
            count = max(1, (len(data) + MINI - 1) // MINI)
            mini_stream += data.ljust(count * MINI, b"\0")
            mini_fat += [start + i + 1 if i + 1 < count else END for i in range(count)]
            entries.append((name, start, len(data)))
    root_start = add_chain(mini_stream) if mini_stream else END
    mini_fat_start = add_chain(b"".join(struct.pack("<I", v) for v in mini_fat)) if mini_fat else END
    mini_fat_count = (len(mini_fat) * 4 + SECTOR - 1) // SECTOR if mini_fat else 0

    def dir_entry(name, kind, start, size, child=FREE, right=FREE):
        raw = name.encode("utf-16-le") + b"\0\0"
        return (raw.ljust(64, b"\0") + struct.pack("<HBB", len(raw), kind, 1) +
                struct.pack("<III", FREE, right, child) + b"\0" * 16 + b"\0" * 4 + b"\0" * 16 +
                struct.pack("<IQ", start, size))

    directory = dir_entry("Root Entry", 5, root_start, len(mini_stream), child=1 if entries else FREE)
    for i, (name, start, size) in enumerate(entries):
        size = (sizes or {}).get(name, size)
        directory += dir_entry(name, 2, start, size, right=i + 2 if i + 1 < len(entries) else FREE)
    dir_start = add_chain(directory.ljust(((len(directory) + SECTOR - 1) // SECTOR) * SECTOR, b"\0"))

    fat_count = 1
    while (len(fat) + fat_count) > fat_count * (SECTOR // 4):
        fat_count += 1
    fat_start = len(sectors)
    fat += [FATSECT] * fat_count
    for k, v in (fat_patch or {}).items():
        fat[k] = v
    fat += [FREE] * (fat_count * (SECTOR // 4) - len(fat))
    fat_bytes = b"".join(struct.pack("<I", v) for v in fat)
    for i in range(fat_count):
        sectors.append(fat_bytes[i * SECTOR:(i + 1) * SECTOR])

    difat = [fat_start + i for i in range(fat_count)] + [FREE] * (109 - fat_count)
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16 +
              struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6 +
              struct.pack("<IIIIIIIII", 0, fat_count, dir_start, 0, CUTOFF, mini_fat_start, mini_fat_count, END, 0) +
              b"".join(struct.pack("<I", v) for v in difat))
    assert len(header) == 512
    return header + b"".join(sectors)


# --- BIFF8 records -------------------------------------------------------------------------

def rec(kind, data):
    return struct.pack("<HH", kind, len(data)) + data


def bof(dt):
    return rec(0x0809, struct.pack("<HHHHII", 0x0600, dt, 0x0DBB, 0x07CC, 0, 6))


def eof():
    return rec(0x000A, b"")


def ustr(text, count_bytes=2):
    """An unformatted string: compressed when every character fits one byte."""
    wide = any(ord(c) > 0xFF for c in text)
    units = len(text.encode("utf-16-le")) // 2
    head = struct.pack("<H" if count_bytes == 2 else "<B", units) + bytes([1 if wide else 0])
    return head + (text.encode("utf-16-le") if wide else text.encode("latin-1"))


def xf(fmt):
    return rec(0x00E0, struct.pack("<HHH", 0, fmt, 0xFFF5 if fmt == 0 else 1) + b"\0" * 14)


def sst(strings, count=None, fragments=None):
    """The shared strings; `count` overrides the number of strings the table claims, `fragments`
    [bytes] replaces the encoded strings, cut into SST + CONTINUE records at its boundaries."""
    count = len(strings) if count is None else count
    head = struct.pack("<II", count, count)
    if fragments is None:
        fragments = [b"".join(ustr(s) for s in strings)]
    out = rec(0x00FC, head + fragments[0])
    for f in fragments[1:]:
        out += rec(0x003C, f)
    return out


def cell(kind, row, col, xf_index, payload):
    return rec(kind, struct.pack("<HHH", row, col, xf_index) + payload)


def number(row, col, value, xf_index=0):
    return cell(0x0203, row, col, xf_index, struct.pack("<d", value))


def rk(row, col, raw, xf_index=0):
    return cell(0x027E, row, col, xf_index, struct.pack("<I", raw))


def labelsst(row, col, index):
    return cell(0x00FD, row, col, 0, struct.pack("<I", index))


def formula(row, col, result8, xf_index=0):
    return cell(0x0006, row, col, xf_index, result8 + struct.pack("<HIH", 0, 0, 3) + b"\x1E\x01\x00")


def special(kind, value):
    return struct.pack("<BBBBBBH", kind, 0, value, 0, 0, 0, 0xFFFF)


def dimension(rows, cols):
    return rec(0x0200, struct.pack("<IIHHH", 0, rows, 0, cols, 0))


def workbook(sheets, strings_record, extra_globals=b"", date_formats=True):
    """A Workbook stream: `sheets` [(name, sheet type, body records)]."""
    glob = bof(0x0005) + extra_globals + rec(0x0022, struct.pack("<H", 0))
    if date_formats:
        glob += rec(0x041E, struct.pack("<H", 164) + ustr('yyyy"年"m"月"d"日"'))
    glob += xf(0) + xf(14) + xf(164) + xf(22)
    names = [rec(0x0085, struct.pack("<IBB", 0, 0, kind) + ustr(name, 1)) for name, kind, _ in sheets]
    rest = strings_record + eof()
    offset = len(glob) + sum(len(n) for n in names) + len(rest)
    out_names, bodies = b"", b""
    for (name, kind, body), n in zip(sheets, names):
        out_names += n[:4] + struct.pack("<I", offset) + n[8:]
        bodies += body
        offset += len(body)
    return glob + out_names + rest + bodies


def worksheet(records, rows=20, cols=10):
    return bof(0x0010) + dimension(rows, cols) + b"".join(records) + eof()


def headings():
    return worksheet([labelsst(0, 0, 0), labelsst(0, 1, 1), rk(1, 1, (12 << 2) | 2)])


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


# --- the valid files -----------------------------------------------------------------------

def records_workbook():
    long_ascii = "ABCDEFGHIJ" * 3
    # one string of 30 compressed characters and 4 CJK ones: the continuation starts with the
    # flags byte 1, its characters are then two bytes each
    split = struct.pack("<HB", 34, 0) + long_ascii.encode("latin-1")
    rest = b"\x01" + "辉钼矿化".encode("utf-16-le")
    strings = ["孔深", "自", "𝄞 ZK01 😀"]
    body = b"".join(ustr(s) for s in strings)
    sst_record = sst(strings + [long_ascii + "辉钼矿化", "é"],
                     fragments=[body + split, rest + ustr("é")])
    sheet1 = worksheet([
        labelsst(0, 0, 0), labelsst(0, 1, 1), labelsst(0, 2, 2), labelsst(0, 3, 3), labelsst(0, 4, 4),
        rk(1, 0, (7 << 2) | 2),                           # 7
        rk(1, 1, (1234 << 2) | 3),                        # 12.34
        rk(1, 2, struct.unpack("<Q", struct.pack("<d", 2.5))[0] >> 32),         # 2.5
        rk(1, 3, (struct.unpack("<Q", struct.pack("<d", 1234.0))[0] >> 32) | 1),  # 12.34
        rk(1, 4, ((-3 & 0x3FFFFFFF) << 2) | 2),            # -3
        rec(0x00BD, struct.pack("<HHHIHIHIH", 2, 1, 0, (1 << 2) | 2, 0, (2 << 2) | 2, 0, (250 << 2) | 3, 3)),
        number(3, 0, 3.14159), number(3, 1, 40990, 1), number(3, 2, 40990.75, 2), number(3, 3, 40990.75, 3),
        cell(0x0204, 4, 0, 0, ustr("标签")), cell(0x0204, 4, 1, 0, ustr("plain")), cell(0x0204, 4, 5, 0, ustr("ab\0cd")),
        cell(0x0201, 4, 2, 0, b""), rec(0x00BE, struct.pack("<HHHHH", 4, 3, 0, 0, 4)),
        cell(0x0205, 5, 0, 0, b"\x01\x00"), cell(0x0205, 5, 1, 0, b"\x00\x00"), cell(0x0205, 5, 2, 0, b"\x17\x01"),
        formula(6, 0, struct.pack("<d", 0.75)),
        formula(6, 1, special(0, 0)), rec(0x04BC, b"\0" * 10), rec(0x0207, ustr("H01")),
        formula(6, 2, special(1, 1)), formula(6, 3, special(2, 0x07)), formula(6, 4, special(3, 0)),
        formula(6, 5, struct.pack("<d", 40990), 1),
    ])
    sheet2 = worksheet([labelsst(0, 0, 0), number(1, 1, 12)])
    return workbook([("回次", 0, sheet1), ("分层", 0, sheet2)], sst_record)


def chart_sheet_workbook():
    strings = ["孔深", "自"]
    sheet1 = worksheet([labelsst(0, 0, 0), number(1, 1, 5), number(2, 1, 6)])
    chart = bof(0x0020) + eof()
    sheet3 = worksheet([labelsst(0, 1, 1), number(1, 1, 7)])
    return workbook([("回次", 0, sheet1), ("图表1", 2, chart), ("样品", 0, sheet3)], sst(strings))


def embedded_chart_workbook():
    """A worksheet holding a chart: the chart's own BOF … EOF inside the sheet's."""
    embedded = bof(0x0020) + number(9, 9, 99) + eof()
    sheet1 = worksheet([labelsst(0, 0, 0), number(1, 1, 5), embedded, number(2, 1, 6)])
    return workbook([("回次", 0, sheet1)], sst(["孔深"]))


# --- the damaged files ---------------------------------------------------------------------

def big_workbook():
    """A valid workbook of about 6 KB, its stream in sectors 0-12 of the file."""
    rows = [number(r, 1, r * 1.5) for r in range(1, 400)]
    return workbook([("回次", 0, worksheet([labelsst(0, 1, 0)] + rows, rows=400))], sst(["孔深"]))


def tolerated_faults_workbook():
    """Faults of real files that Excel's own readers pass over: formulas under the record ids of
    earlier versions (0x0206, 0x0406), a number format cut short."""
    cut_format = rec(0x041E, struct.pack("<HHB", 165, 40, 0) + b"yyyy")
    tail = struct.pack("<HIH", 0, 0, 3) + b"\x1E\x01\x00"
    sheet = worksheet([labelsst(0, 0, 0), cell(0x0206, 1, 1, 0, struct.pack("<d", 3.0) + tail),
                       cell(0x0406, 2, 1, 0, struct.pack("<d", 4.5) + tail)])
    return workbook([("回次", 0, sheet)], sst(["孔深", "自"]), extra_globals=cut_format)


def main():
    os.makedirs(RECORDS, exist_ok=True)
    tolerated = bytearray(compound([("Workbook", tolerated_faults_workbook())]))
    # the header counts one sector more of the short-sector table than its chain holds
    struct.pack_into("<I", tolerated, 64, struct.unpack_from("<I", tolerated, 64)[0] + 1)
    write(os.path.join(RECORDS, "tolerated-faults.xls"), bytes(tolerated))
    write(os.path.join(RECORDS, "records.xls"), compound([("Workbook", records_workbook())]))
    write(os.path.join(RECORDS, "chart-sheet.xls"), compound([("Workbook", chart_sheet_workbook())]))
    write(os.path.join(RECORDS, "embedded-chart.xls"), compound([("Workbook", embedded_chart_workbook())]))
    # BIFF8 in a stream named "Book", as some writers name it, and "BOOK" in an .et of WPS
    write(os.path.join(RECORDS, "book-stream.xls"), compound([("Book", chart_sheet_workbook())]))
    write(os.path.join(RECORDS, "book-in-capitals.et"), compound([("BOOK", chart_sheet_workbook())]))
    write(os.path.join(RECORDS, "no-worksheets.xls"),
          compound([("Workbook", workbook([("图表1", 2, bof(0x0020) + eof())], sst([])))]))

    big = big_workbook()
    assert len(big) > 3 * SECTOR and len(big) >= CUTOFF
    write(os.path.join(HERE, "looping-chain.xls"), compound([("Workbook", big)], fat_patch={2: 1}))
    write(os.path.join(HERE, "chain-past-end.xls"), compound([("Workbook", big)], fat_patch={2: 9999}))
    write(os.path.join(HERE, "chain-too-long.xls"), compound([("Workbook", big)], sizes={"Workbook": 5000}))
    write(os.path.join(HERE, "stream-larger-than-file.xls"),
          compound([("Workbook", big)], sizes={"Workbook": 10_000_000}))
    write(os.path.join(HERE, "truncated-sst.xls"),
          compound([("Workbook", workbook([("回次", 0, headings())], sst(["孔深", "自"], count=5)))]))
    cut = ustr("辉钼矿化")
    write(os.path.join(HERE, "split-character.xls"),
          compound([("Workbook", workbook([("回次", 0, headings())],
                                          sst([], count=3, fragments=[ustr("孔深") + ustr("自") + cut[:6],
                                                                      b"\x01" + cut[6:]])))]))
    write(os.path.join(HERE, "bad-string-index.xls"),
          compound([("Workbook", workbook([("回次", 0, worksheet([labelsst(0, 0, 7)]))], sst(["孔深", "自"])))]))
    write(os.path.join(HERE, "password.xls"),
          compound([("Workbook", workbook([("回次", 0, headings())], sst(["孔深", "自"]),
                                          extra_globals=rec(0x002F, struct.pack("<HHH", 1, 1, 1) + b"\0" * 48)))]))
    write(os.path.join(HERE, "encrypted-package.xls"),
          compound([("EncryptionInfo", b"\x04\x00\x04\x00" + b"\0" * 60), ("EncryptedPackage", b"\0" * 200)]))
    write(os.path.join(HERE, "excel95.xls"),
          compound([("Book", rec(0x0809, struct.pack("<HHHH", 0x0500, 5, 0, 0)) + eof())]))
    write(os.path.join(HERE, "no-workbook-stream.xls"), compound([("Other", b"hello")]))


if __name__ == "__main__":
    main()
