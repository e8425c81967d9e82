#!/usr/bin/env bash
# build-qt.sh [CACHE]: cross-builds Qt 6 qtbase for Windows from Debian's qt6-base source into
# CACHE/qt6 (default build/windows-deps): shared libraries, only what the desktop program uses
# (Core, Gui, Widgets, the windows platform and style plugins, which need OpenGL; Test for its
# tests), with the host's Qt tools. Debian's repacked source lacks wintab.h, so no tablet
# events; FreeType is built in for the offscreen platform of the tests. Kept once built
# (CACHE/stamps/qt6). Qt's Chinese texts (the standard buttons) are no part of qtbase's source:
# they come from Debian's qt6-translations-l10n, the same for every platform.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
mkdir -p "${1:-$root/build/windows-deps}"
cache=$(cd "${1:-$root/build/windows-deps}" && pwd)
prefix=$cache/qt6
work=$cache/work/qt6
stamp=$cache/stamps/qt6
translations() {
  local qm=/usr/share/qt6/translations/qtbase_zh_CN.qm
  [ -e "$qm" ] || { echo "缺少 $qm：请先运行 scripts/setup.sh --windows" >&2; exit 1; }
  mkdir -p "$prefix/translations"
  cp "$qm" "$prefix/translations/"
}
[ -e "$stamp" ] && { translations; echo "$prefix"; exit 0; }
[ -e /usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo ] || { echo "缺少主机的 Qt 6 工具：请先运行 scripts/setup.sh --windows" >&2; exit 1; }
mkdir -p "$cache/stamps" "$cache/work"

start=$(date +%s)
src=$("$here/debian-source.sh" "$cache" qt6-base)
features=(
  -DFEATURE_tabletevent=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=ON -DINPUT_opengl=desktop -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
)
cmake -S "$src" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DZELMAR_WINDOWS_DEPS="$cache/prefix" -DZELMAR_SHARED_RUNTIME=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=ON "${features[@]}" >"$work.log" 2>&1 ||
  { tail -n 40 "$work.log" >&2; exit 1; }
cmake --build "$work" -j "${ZELMAR_JOBS:-$(nproc)}" >>"$work.log" 2>&1 || { grep -B2 -A10 "FAILED" "$work.log" | head -n 60 >&2; exit 1; }
cmake --install "$work" >>"$work.log" 2>&1
translations
touch "$stamp"
echo "已构建 Qt 6 qtbase（$(($(date +%s) - start)) 秒）" >&2
echo "$prefix"
