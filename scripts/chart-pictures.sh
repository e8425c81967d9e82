#!/usr/bin/env bash
# Draws the pictures of the README and the guide through the preview's renderer, from the
# program itself: docs/images/full-hole-preview.png (the top of the full hole's chart, with its
# lithological column, descriptions and analysis results) and docs/images/lithology-legend.png
# (every pattern of the library with its name, family by family). Usage: scripts/chart-pictures.sh [BUILD_DIR]
# Needs Debian's python3-xlwt (to write the legend's workbook) and imagemagick (to cut the pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELMAR_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target zelmar-cli
cli="$build/src/cli/zelmar-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs/images

# the full hole: the chart's top 80 m
"$cli" all --workbook examples/full-hole.xls --out "$work/full" --marker "$work/none" \
  --title "青石岭矿区东矿段ZK1201钻孔综合柱状图" --depth 352.6 \
  --start-date "2012年3月23日" --end-date "2012年4月5日" --x 3712458.20 --y 38512643.75 --h 1286.40 >/dev/null
"$cli" preview --out "$work/full" --png "$work/full.png" --dpi 101.6 >/dev/null
# 4 pixels a unit: the frame's 540 units across, its title and heading block and 480 units below
convert "$work/full.png" -crop 2240x2400+0+0 +repage -strip PNG8:docs/images/full-hole-preview.png

# the legend: family by family, a layer of 3 m without rock for the family's name, then one layer
# of 3 m per pattern, its name as the layer's rock and its description; the families go in
# columns of at most 36 layers, each column a workbook of its own, drawn and set side by side
"$cli" patterns >"$work/patterns.txt"
/usr/bin/python3 - "$work/patterns.txt" "$work/legend" <<'PY'
import sys
import xlwt
rows = [line.split("\t") for line in open(sys.argv[1], encoding="utf-8").read().split("\n")[1:] if line]
families = []
for name, kind, *_ in rows:
    if not families or families[-1][0] != kind:
        families.append((kind, []))
    families[-1][1].append(name)
columns = [[]]
for kind, names in families:
    if columns[-1] and len(columns[-1]) + 1 + len(names) > 36:
        columns.append([])
    columns[-1] += [(None, "【" + kind + "】")] + [(n, n) for n in names]
for k, column in enumerate(columns):
    book = xlwt.Workbook(encoding="utf-8")
    book.add_sheet("回次")
    layers = book.add_sheet("分层")
    book.add_sheet("样品")
    for c, h in enumerate(["地层层位及代号", "孔深", "层厚度", "岩矿芯长", "采取率", "岩性", "描述"]):
        layers.write(0, c, h)
    for i, (rock, text) in enumerate(column):
        layers.write(i + 1, 1, 3 * (i + 1))
        if rock:
            layers.write(i + 1, 5, rock)
        layers.write(i + 1, 6, text)
    book.save("%s-%d.xls" % (sys.argv[2], k + 1))
PY
strips=()
for book in "$work"/legend-*.xls; do
  out="${book%.xls}"
  mkdir -p "$out"
  for command in lines lithology descriptions; do
    "$cli" "$command" --workbook "$book" --out "$out" --marker "$work/none" >/dev/null
  done
  "$cli" preview --out "$out" --png "$out.png" --dpi 203.2 >/dev/null
  # 8 pixels a unit; trimmed, the picture starts at the layer lines' left end (x 60): keep x 109 to 200
  convert "$out.png" -trim +repage -crop 728x+392+0 +repage -bordercolor white -border 16 "$out-strip.png"
  strips+=("$out-strip.png")
done
convert "${strips[@]}" -background white -gravity north +append -strip PNG8:docs/images/lithology-legend.png
echo "已写出 docs/images/full-hole-preview.png、docs/images/lithology-legend.png"
