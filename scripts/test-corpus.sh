#!/usr/bin/env bash
# Reads every .xls and .xlsx of the spreadsheet test data that Debian's libapache-poi-java and
# gnumeric source packages ship (most of them saved by Excel) with `zelmar-cli cells` and with a
# peer reader (xlrd, openpyxl), and compares their cells (tests/corpus/compare_cells.py).
#
#   scripts/test-corpus.sh ZELMAR_CLI
#
# The source packages are fetched once, through a sources list of our own made from the
# machine's apt configuration (the system's package lists stay untouched), into a cache folder
# outside the repository: $ZELMAR_CORPUS_CACHE, default $HOME/.cache/zelmar-corpus. Without a
# network the test says so and is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "$1")
cache=${ZELMAR_CORPUS_CACHE:-$HOME/.cache/zelmar-corpus}
files="$cache/files"
if [ ! -f "$files/.complete" ]; then
  apt_dir="$cache/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d" "$cache/src"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > "$apt_dir/sources.list.d/from-sources-list.list"
  fi
  apt_opts=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
            -o "Dir::State::Lists=$apt_dir/lists" -o APT::Sandbox::User=root)
  if ! (apt-get -qq "${apt_opts[@]}" update && cd "$cache/src" &&
        apt-get -qq "${apt_opts[@]}" source --download-only libapache-poi-java gnumeric) >/dev/null 2>&1; then
    echo "语料测试跳过：无法下载 libapache-poi-java 和 gnumeric 的源码包（没有网络？）"
    exit 0
  fi
  rm -rf "$files" && mkdir -p "$files/poi" "$files/gnumeric"
  tar -xJf "$cache"/src/libapache-poi-java_*.orig.tar.xz -C "$files/poi" --wildcards --no-anchored '*.xls' '*.xlsx'
  tar -xJf "$cache"/src/gnumeric_*.orig.tar.xz -C "$files/gnumeric" --wildcards --no-anchored '*.xls' '*.xlsx'
  rm -rf "$cache/src"
  touch "$files/.complete"
fi
echo "== 语料测试：$(find "$files" -name '*.xls' | wc -l) 个 .xls，$(find "$files" -name '*.xlsx' | wc -l) 个 .xlsx"
/usr/bin/python3 tests/corpus/compare_cells.py "$cli" "$files" tests/corpus/accepted_differences.tsv
