#!/usr/bin/env bash
# test-windows.sh LINUX_CLI: cross-builds the core, the command line and the core tests for
# Windows (no Qt), runs the tests under wine, then the sample hole through zelmar-cli.exe: from a
# workbook named in Chinese into a folder named in Chinese, under a path with a blank. Its twelve
# files and its leaders, and the SVG and DXF drawn from them, must equal those the Linux zelmar-cli LINUX_CLI
# writes from the same workbook. ZELMAR_JOBS sets the build's parallel jobs (all cores otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
linux_cli=$(realpath "$1")
jobs=${ZELMAR_JOBS:-$(nproc)}
build=$root/build/test-windows
cd "$root"

for tool in x86_64-w64-mingw32-g++-posix wine wineboot; do
  command -v "$tool" >/dev/null || { echo "缺少 $tool：Windows 构建需要先运行 scripts/setup.sh --windows" >&2; exit 1; }
done

step() { echo "== windows: $1（$(($(date +%s) - started)) 秒）"; }
started=$(date +%s)
step "dependencies"
scripts/windows/build-deps.sh "$root/build/windows-deps"
step "build"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DZELMAR_QT=OFF -DZELMAR_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
step "tests under wine"
# Every core test runs; the one that wine cannot run (a job object's memory and processor-time
# limits, which wine ignores) says so and shows as skipped.
ctest --test-dir "$build" --output-on-failure -j "$jobs"
grep -h '^\[  SKIPPED \] [A-Za-z]' "$build/Testing/Temporary/LastTest.log" | sed 's/^\[  SKIPPED \] /在 wine 下跳过：/; s/ (.*//' | sort -u || true

step "sample hole under wine"
run="$build/样例 运行"
rm -rf "$run"
mkdir -p "$run/柱状图 输出" "$run/linux"
cp examples/sample-hole.xls "$run/青石岭钻孔.xls"
options=(--title "青石岭矿区东矿段ZK1201钻孔综合柱状图" --depth 352.6 --start-date "2012年3月23日"
  --end-date "2012年4月5日" --x 3712458.20 --y 38512643.75 --h 1286.40)
(cd "$run" && "$root/scripts/windows/wine-run.sh" "$build/wine" "$build/src/cli/zelmar-cli.exe" all \
  --workbook "青石岭钻孔.xls" --out "柱状图 输出" --marker "柱状图 输出/excel.bz" "${options[@]}")
"$linux_cli" all --workbook "$run/青石岭钻孔.xls" --out "$run/linux" --marker "$run/linux/excel.bz" "${options[@]}" >/dev/null
count=0
for f in "$run/linux"/*; do
  name=$(basename "$f")
  cmp "$f" "$run/柱状图 输出/$name" || { echo "Windows 版写出的 $name 与 Linux 版不同" >&2; exit 1; }
  count=$((count + 1))
done
# the twelve and the leaders of the texts moved clear of each other
[ "$count" -eq 13 ] && [ "$(ls "$run/柱状图 输出" | wc -l)" -eq 13 ] || { echo "应有 12 个交换文件和引线.wal" >&2; exit 1; }
step "the twelve files and the leaders equal the Linux build's"
# and the chart drawn from them, which needs no Qt
(cd "$run" && "$root/scripts/windows/wine-run.sh" "$build/wine" "$build/src/cli/zelmar-cli.exe" preview \
  --out "柱状图 输出" --svg "图 样例.svg" >/dev/null)
"$linux_cli" preview --out "$run/linux" --svg "$run/linux/图 样例.svg" >/dev/null
cmp "$run/linux/图 样例.svg" "$run/图 样例.svg" || { echo "Windows 版画出的 SVG 与 Linux 版不同" >&2; exit 1; }
(cd "$run" && "$root/scripts/windows/wine-run.sh" "$build/wine" "$build/src/cli/zelmar-cli.exe" preview \
  --out "柱状图 输出" --dxf "图 样例.dxf" >/dev/null)
"$linux_cli" preview --out "$run/linux" --dxf "$run/linux/图 样例.dxf" >/dev/null
cmp "$run/linux/图 样例.dxf" "$run/图 样例.dxf" || { echo "Windows 版画出的 DXF 与 Linux 版不同" >&2; exit 1; }
step "the SVG and DXF drawings equal the Linux build's"
