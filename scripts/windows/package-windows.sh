#!/usr/bin/env bash
# package-windows.sh [--check]: builds the Windows package: the dependencies and Qt qtbase from
# Debian's sources (cached in build/windows-deps), both programs, then a zip and an NSIS
# installer, and prints the two files. With --check it also runs the tests of the windows (the
# Qt tests, offscreen) under wine, installs the installer silently under wine (/S, and /PATH=all
# for the command line on PATH), checks the start-menu entries, the PATH entry and the uninstall
# key, runs zelmar-cli.exe --help from PATH, takes a screenshot of zelmar.exe's main window under
# Xvfb (build/windows-package/main-window.png) and finds its settings in the registry, uninstalls
# and checks that nothing is left but the user's settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/windows-package
jobs=${ZELMAR_JOBS:-$(nproc)}
check=OFF
[ "${1:-}" = "--check" ] && check=ON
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
  -DZELMAR_SHARED_RUNTIME=ON -DZELMAR_TESTS=$check -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null
cmake --build "$build" -j "$jobs"
step "package"
(cd "$build" && cpack -G "ZIP;NSIS" >/dev/null)
zip=$build/zelmar-*-windows-x64.zip
installer=$build/zelmar-*-windows-x64.exe
ls -l $zip $installer

[ "$check" = ON ] || exit 0
step "tests of the windows under wine"
ctest --test-dir "$build" -L qt --output-on-failure -j "$jobs"

step "silent install under wine"
prefix=$build/wine-check
rm -rf "$prefix"
run() { "$root/scripts/windows/wine-run.sh" "$prefix" "$@"; }
fail() { echo "$1" >&2; exit 1; }
environment='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelmar'
registry() { run reg query "$@" 2>/dev/null | tr -d '\r'; }
run $installer /S /PATH=all
WINEPREFIX=$prefix wineserver -w
folder=$prefix/drive_c/Program\ Files/Zelmar
programs=$prefix/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
menu=$(find "$programs" -maxdepth 1 -name "钻孔柱状图 Zelmar*" | head -n 1)
[ -n "$menu" ] || fail "开始菜单中没有 钻孔柱状图 Zelmar 文件夹"
[ -x "$folder/bin/zelmar.exe" ] && [ -x "$folder/bin/zelmar-cli.exe" ] || fail "安装后没有找到程序"
[ -e "$folder/bin/translations/qtbase_zh_CN.qm" ] || fail "安装后没有找到 Qt 的中文翻译"
for link in 钻孔柱状图 钻孔柱状图使用说明 Uninstall; do
  [ -e "$menu/$link.lnk" ] || fail "开始菜单中没有 $link"
done
# the program's entry starts in the public documents folder, where every user may write
python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); sys.exit("Public\\Documents".encode("utf-16-le") not in d)' \
  "$menu/钻孔柱状图.lnk" || fail "开始菜单中的 钻孔柱状图 不是从公用文档文件夹启动"
registry "$environment" /v PATH | grep -i 'C:\\Program Files\\Zelmar\\bin' >/dev/null || fail "命令行程序没有加入 PATH"
registry "$uninstall_key" /v UninstallString | grep 'Uninstall.exe' >/dev/null || fail "没有卸载信息"
# zelmar-cli by name, from PATH, in a console
run cmd /c zelmar-cli --help | tr -d '\r' | sed -n 1,3p
# wine's desktop process, started by the runs above without a display, must end first; then a
# shot every 5 seconds until the window is there
WINEPREFIX=$prefix wineserver -k || true
# started in the user's folder, which is then its output folder
home=$prefix/drive_c/users/$(whoami)
xvfb-run -a -s "-screen 0 1024x700x24" sh -c "
  cd '$home' && '$root/scripts/windows/wine-run.sh' '$prefix' '$folder/bin/zelmar.exe' &
  for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
    sleep 5; import -window root '$build/main-window.png'
    [ \$(identify -format %k '$build/main-window.png') -gt 2 ] && break
  done; true"
WINEPREFIX=$prefix wineserver -k || true
[ "$(identify -format %k "$build/main-window.png")" -gt 2 ] || fail "zelmar.exe 的主窗口没有出现"
# its settings are in the registry, not in a file
registry 'HKCU\Software\Zelmar\zelmar' >/dev/null || fail "桌面程序的设置不在注册表中"
[ -z "$(find "$home" -iname "zelmar.ini" -o -iname "zelmar.conf")" ] || fail "桌面程序的设置写进了文件"

step "uninstall"
run "$folder/Uninstall.exe" /S
sleep 5  # the uninstaller copies itself away and goes on in the background
WINEPREFIX=$prefix wineserver -w
[ ! -e "$folder" ] || fail "卸载后仍有文件：$(cd "$folder" && find . | head -n 5 | tr '\n' ' ')"
[ ! -e "$menu" ] || fail "卸载后开始菜单中仍有：$(ls "$menu")"
[ -z "$(find "$programs" -name "*Zelmar*")" ] || fail "卸载后开始菜单中仍有：$(find "$programs" -name "*Zelmar*")"
registry "$environment" /v PATH | grep -i 'Zelmar' >/dev/null && fail "卸载后 PATH 中仍有 Zelmar"
registry "$uninstall_key" >/dev/null && fail "卸载后仍有卸载信息 $uninstall_key"
registry 'HKLM\Software\Zelmar' >/dev/null && fail "卸载后注册表中仍有 HKLM\\Software\\Zelmar"
step "installed, ran and uninstalled"
