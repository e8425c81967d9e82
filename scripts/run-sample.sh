#!/usr/bin/env bash
# Sets up, builds and draws the bundled sample hole into out/sample-hole/: the twelve exchange
# files and preview.png, the chart as they draw it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELMAR_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
out=out/sample-hole
cli=build/release/src/cli/zelmar-cli
# the sample hole ends at 352.6 m; the files of an earlier run are written afresh, not appended to
"$cli" all --workbook examples/sample-hole.xls --out "$out" --marker "$out/no-marker" --replace-appended \
  --title "青石岭矿区东矿段ZK1201钻孔综合柱状图" --depth 352.6 \
  --start-date "2012年3月23日" --end-date "2012年4月5日" --x 3712458.20 --y 38512643.75 --h 1286.40
# and the chart as the GIS will draw it
"$cli" preview --out "$out" --png "$out/preview.png"
echo "交换文件已写入 $(pwd)/$out："
ls "$out"
