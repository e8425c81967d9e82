#!/usr/bin/env bash
# package-windows.sh: builds the Windows package: the dependencies and Qt qtbase from Debian's
# sources (cached in build/windows-deps), both programs, then a zip and an NSIS installer, and
# prints the two files. With --check it also installs the installer silently under wine, runs
# zelmar-cli.exe --help from the installed folder, takes a screenshot of zelmar.exe's main
# window under Xvfb (build/windows-package/main-window.png) and uninstalls again.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/windows-package
cd "$root"
for tool in x86_64-w64-mingw32-g++-posix makensis wine; do
  command -v "$tool" >/dev/null || { echo "缺少 $tool：请先运行 scripts/setup.sh --windows" >&2; exit 1; }
done
started=$(date +%s)
step() { echo "== $1（$(($(date +%s) - started)) 秒）"; }

step "dependencies"
scripts/windows/build-deps.sh build/windows-deps
scripts/windows/build-qt.sh build/windows-deps >/dev/null
step "build"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DZELMAR_SHARED_RUNTIME=ON -DZELMAR_TESTS=OFF -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null
cmake --build "$build" -j "$(nproc)"
step "package"
(cd "$build" && cpack -G "ZIP;NSIS" >/dev/null)
zip=$build/zelmar-*-windows-x64.zip
installer=$build/zelmar-*-windows-x64.exe
ls -l $zip $installer

[ "${1:-}" = "--check" ] || exit 0
step "silent install under wine"
prefix=$build/wine-check
rm -rf "$prefix"
run() { "$root/scripts/windows/wine-run.sh" "$prefix" "$@"; }
run $installer /S
folder=$prefix/drive_c/Program\ Files/Zelmar
[ -x "$folder/bin/zelmar.exe" ] && [ -x "$folder/bin/zelmar-cli.exe" ] || { echo "安装后没有找到程序" >&2; exit 1; }
run "$folder/bin/zelmar-cli.exe" --help | head -n 3
# wine's desktop process, started by the runs above without a display, must end first; then a
# shot every 5 seconds until the window is there
WINEPREFIX=$prefix wineserver -k || true
xvfb-run -a -s "-screen 0 1024x700x24" sh -c "
  '$root/scripts/windows/wine-run.sh' '$prefix' '$folder/bin/zelmar.exe' &
  for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
    sleep 5; import -window root '$build/main-window.png'
    [ \$(identify -format %k '$build/main-window.png') -gt 2 ] && break
  done; true"
WINEPREFIX=$prefix wineserver -k || true
[ "$(identify -format %k "$build/main-window.png")" -gt 2 ] || { echo "zelmar.exe 的主窗口没有出现" >&2; exit 1; }
step "uninstall"
run "$folder/Uninstall.exe" /S
sleep 5  # the uninstaller copies itself away and goes on in the background
WINEPREFIX=$prefix wineserver -w
if [ -e "$folder/bin" ]; then echo "卸载后仍有文件：$(ls "$folder")" >&2; exit 1; fi
step "installed, ran and uninstalled"
