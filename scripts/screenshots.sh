#!/usr/bin/env bash
# Renders every window with its defaults, and the open 柱状图 menu, to PNG in docs/images/
# under a virtual X server. Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/screenshots}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DZELMAR_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target zelmar-screenshots zelmar-cli
build=$(cd "$build" && pwd)
mkdir -p docs/images
# the preview shows the sample hole's chart, the check a workbook with findings, the status line
# a project folder of a geologist's rather than this machine's: /tmp/zelmar-guide/青石岭矿区
project=${TMPDIR:-/tmp}/zelmar-guide/青石岭矿区
rm -rf "$project"
mkdir -p "$project/成果"
runtime=$(mktemp -d)
trap 'rm -rf "$project" "$runtime"' EXIT
cp tests/data/edge-cells.xls "$project/ZK1201.xls"
"$build/src/cli/zelmar-cli" all --workbook examples/sample-hole.xls --out "$project/成果" --marker "$project/none" \
  --title "青石岭矿区东矿段ZK1201钻孔综合柱状图" --depth 352.6 >/dev/null
top=$(pwd)
(cd "$project/成果" && XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime} \
  xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$build/src/gui/zelmar-screenshots" "$top/docs/images" \
  "$project/ZK1201.xls")
# Text on flat colours needs no more than a palette of 256; this keeps the images small.
if command -v convert >/dev/null; then
  for image in docs/images/*.png; do convert "$image" -strip PNG8:"$image"; done
fi
