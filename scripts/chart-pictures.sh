#!/usr/bin/env bash
# Draws the pictures of the README and the guide through the preview's renderer, from the
# program itself: docs/images/full-hole-preview.png (the top of the full hole's chart, with its
# lithological column, descriptions and analysis results) and docs/images/lithology-legend.png
# (every pattern of the library with its name). Usage: scripts/chart-pictures.sh [BUILD_DIR]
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

# the legend: one layer of 3 m per pattern, its name as the layer's rock and its description
"$cli" patterns --names >"$work/names.txt"
/usr/bin/python3 - "$work/names.txt" "$work/legend.xls" <<'PY'
import sys
import xlwt
names = [n for n in open(sys.argv[1], encoding="utf-8").read().split("\n") if n]
book = xlwt.Workbook(encoding="utf-8")
book.add_sheet("回次")
layers = book.add_sheet("分层")
book.add_sheet("样品")
for c, h in enumerate(["地层层位及代号", "孔深", "层厚度", "岩矿芯长", "采取率", "岩性", "描述"]):
    layers.write(0, c, h)
for i, name in enumerate(names):
    layers.write(i + 1, 1, 3 * (i + 1))
    layers.write(i + 1, 5, name)
    layers.write(i + 1, 6, name)
book.save(sys.argv[2])
PY
mkdir -p "$work/legend"
for command in lines lithology descriptions; do
  "$cli" "$command" --workbook "$work/legend.xls" --out "$work/legend" --marker "$work/none" >/dev/null
done
"$cli" preview --out "$work/legend" --png "$work/legend.png" --dpi 203.2 >/dev/null
# 8 pixels a unit; trimmed, the picture starts at the layer lines' left end (x 60): keep x 109 to 200
convert "$work/legend.png" -trim +repage -crop 728x+392+0 +repage -bordercolor white -border 16 -strip \
  PNG8:docs/images/lithology-legend.png
echo "已写出 docs/images/full-hole-preview.png、docs/images/lithology-legend.png"
