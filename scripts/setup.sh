#!/usr/bin/env bash
# Installs the Debian packages Zelmar builds, tests and runs with (Debian 12); with --bench also
# what the benchmarks make their long workbooks with (xlwt, LibreOffice); with --windows also the
# cross compiler, wine and the tools the Windows build makes its dependencies with.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libfreexl-dev libzip-dev libexpat1-dev libutf8proc-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  # the output folder's manifest: its JSON, and the hashes of the files it names
  nlohmann-json3-dev libxxhash-dev
  qt6-base-dev qt6-svg-dev libgl-dev libdxflib-dev python3-ezdxf python3-matplotlib
  # Qt's own Chinese texts (确定, 取消) for the standard buttons and dialogs
  qt6-translations-l10n
  fonts-noto-cjk xvfb xauth
  # the peers the corpus test reads real workbooks with
  python3 python3-xlrd python3-openpyxl
  # the fuzz targets
  clang libclang-rt-dev
)
if [ "${1:-}" = "--bench" ]; then
  packages+=(python3 python3-xlwt libreoffice-calc-nogui)
fi
if [ "${1:-}" = "--windows" ]; then
  packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 dpkg-dev autoconf automake libtool make
    libgtest-dev nsis imagemagick)  # imagemagick: the screenshot of package-windows.sh --check
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "安装软件包：${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
