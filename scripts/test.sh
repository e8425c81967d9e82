#!/usr/bin/env bash
# Sets up, builds and runs every test twice: a normal build, and one with
# AddressSanitizer and UndefinedBehaviorSanitizer; then each libFuzzer target briefly, the corpus
# of real workbooks, and the command line cross-built for Windows with its tests and the sample
# hole run under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --windows
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
for variant in normal asan; do
  dir="build/test-$variant"
  flags=()
  [ "$variant" = asan ] && flags=(-DZELMAR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  echo "== $variant build"
  cmake -S . -B "$dir" -G Ninja -DZELMAR_TESTS=ON "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
echo "== fuzzing"
for target in xls xlsx ods csv cell_store check exchange journal manifest; do
  bash scripts/fuzz.sh "$target" 20
done
# real workbooks that no one here wrote, against a peer reader
bash scripts/test-corpus.sh build/test-normal/src/cli/zelmar-cli
bash scripts/windows/test-windows.sh build/test-normal/src/cli/zelmar-cli
