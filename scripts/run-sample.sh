#!/usr/bin/env bash
# Sets up, builds and draws the bundled sample hole into out/sample-hole/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELMAR_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
out=out/sample-hole
mkdir -p "$out"
rm -f "$out"/*.wat "$out"/*.wal
cli=build/release/src/cli/zelmar-cli
for command in lines runs layers samples; do
  "$cli" "$command" --workbook examples/sample-hole.xls --out "$out" --marker "$out/no-marker"
done
echo "交换文件已写入 $(pwd)/$out："
ls "$out"
