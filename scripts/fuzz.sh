#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs one of them for SECONDS, its corpus seeded from tests/data:
#   scripts/fuzz.sh TARGET SECONDS      TARGET: xls xlsx ods csv cell_store check exchange journal manifest
# Fails on any finding; the input that found it is left in build/fuzz/findings/TARGET/.
# The corpus grows in build/fuzz/corpus/TARGET from run to run.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?"用法：scripts/fuzz.sh TARGET SECONDS"}
seconds=${2:?"用法：scripts/fuzz.sh TARGET SECONDS"}
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DZELMAR_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target "fuzz_$target" cell_store_seeds >/dev/null

seeds="$build/seeds/$target"
corpus="$build/corpus/$target"
findings="$build/findings/$target"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$findings"
workbooks() { find tests/data -type f \( -name '*.xls' -o -name '*.xlsx' -o -name '*.ods' -o -name '*.fods' \); }
case "$target" in
  xls) find tests/data -type f -name '*.xls' -exec cp -t "$seeds" {} + ;;
  xlsx) find tests/data -type f -name '*.xlsx' -exec cp -t "$seeds" {} + ;;
  ods) find tests/data -type f -name '*.ods' -exec cp -t "$seeds" {} + ;;
  csv) i=0; while IFS= read -r f; do i=$((i + 1)); cp "$f" "$seeds/$i.csv"; done \
      < <(find tests/data examples -type f -name '*.csv') ;;
  exchange) i=0; while IFS= read -r f; do i=$((i + 1)); cp "$f" "$seeds/$i-$(basename "$f")"; done \
      < <(find tests/data -type f \( -name '*.wat' -o -name '*.wal' \)) ;;
  journal) printf 'zelmar commit journal 1\nR 10:图框.wat 15:.zelmar-1-1.old\nN 13:分层点.wat\nend\n' >"$seeds/two"
    printf 'zelmar commit journal 1\nend\n' >"$seeds/none" ;;
  manifest) cp tests/data/folder-manifest/* "$seeds"/ ;;
  cell_store | check) workbooks | xargs -d '\n' "$build/fuzz/cell_store_seeds" "$seeds" ;;
  *) echo "没有这个模糊测试目标：$target" >&2; exit 2 ;;
esac
# the regression inputs of earlier findings stay in the seeds
[ -d "tests/data/fuzz/$target" ] && cp tests/data/fuzz/"$target"/* "$seeds"/ 2>/dev/null || true

"$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len=262144 \
  -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds" 2>"$build/fuzz-$target.log" || {
  tail -n 60 "$build/fuzz-$target.log" >&2
  echo "模糊测试 $target 发现问题，输入在 $findings/" >&2
  exit 1
}
grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$build/fuzz-$target.log" | tr '\n' ' '
echo "corpus: $(find "$corpus" -type f | wc -l) files  ($target, ${seconds}s)"
