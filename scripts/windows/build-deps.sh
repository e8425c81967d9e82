#!/usr/bin/env bash
# build-deps.sh [CACHE]: builds the libraries of the Windows command line and its tests as static
# libraries for x86_64-w64-mingw32 into CACHE/prefix (default build/windows-deps), from Debian's
# source packages: zlib, expat, libzip, dxflib, utf8proc; GoogleTest from the source libgtest-dev ships;
# the headers of CLI11 and nlohmann-json as they are, and xxhash's header alone (compiled in
# with XXH_INLINE_ALL). Nothing goes into the system. A library built before is kept; delete its
# stamp in CACHE/stamps to build it again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
mkdir -p "${1:-$root/build/windows-deps}"
cache=$(cd "${1:-$root/build/windows-deps}" && pwd)
prefix=$cache/prefix
stamps=$cache/stamps
work=$cache/work
host=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$stamps" "$work"

for tool in $host-gcc-posix $host-g++-posix $host-ar cmake ninja dpkg-source; do
  command -v "$tool" >/dev/null || { echo "缺少 $tool：请先运行 scripts/setup.sh --windows" >&2; exit 1; }
done

cmake_configure() {
  local name=$1 source=$2
  shift 2
  cmake -S "$source" -B "$work/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZELMAR_WINDOWS_DEPS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; return 1; }
}

cmake_install() {
  local name=$1
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" || { tail -n 30 "$work/$name.log" >&2; return 1; }
  cmake --install "$work/$name" >/dev/null
}

cmake_build() {
  cmake_configure "$@"
  cmake_install "$1"
}

# zlib: Debian's source has no Windows makefile, and the library is a handful of C files.
build_zlib() {
  local src out
  src=$("$here/debian-source.sh" "$cache" zlib)
  out=$work/zlib
  rm -rf "$out" && mkdir -p "$out"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    $host-gcc-posix -O2 -I"$src" -c "$src/$c.c" -o "$out/$c.o"
  done
  $host-ar rcs "$prefix/lib/libz.a" "$out"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  version=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$src/zlib.h")
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: zlib\nDescription: zlib compression library\nVersion: %s\nLibs: -L${libdir} -lz\nCflags: -I${includedir}\n' \
    "$prefix" "$version" >"$prefix/lib/pkgconfig/zlib.pc"
}

build_expat() {
  local src
  src=$("$here/debian-source.sh" "$cache" expat)
  cmake_configure expat "$src/expat" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
    -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=ON
  # Debian's patches test "XML_DTD == 1", as its autotools configuration defines it.
  sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$work/expat/expat_config.h"
  cmake_install expat
  # A static expat must be declared so to its users, or its functions are looked for in a DLL.
  sed -i 's/^Cflags: \(.*\)/Cflags: \1 -DXML_STATIC/' "$prefix/lib/pkgconfig/expat.pc"
}

build_libzip() {
  local src
  src=$("$here/debian-source.sh" "$cache" libzip)
  cmake_build libzip "$src" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DBUILD_TOOLS=OFF \
    -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  # Only static libraries here: what they need themselves is needed by every program.
  sed -i -e 's/^Libs: \(.*\)/Libs: \1 -lz/' -e '/^Libs.private:/d' "$prefix/lib/pkgconfig/libzip.pc"
}

# dxflib: two C++ files; Debian's build is autotools of its own.
build_dxflib() {
  local src out
  src=$("$here/debian-source.sh" "$cache" dxflib)
  out=$work/dxflib
  rm -rf "$out" && mkdir -p "$out" "$prefix/include/dxflib"
  for c in dl_dxf dl_writer_ascii; do
    $host-g++-posix -O2 -w -c "$src/src/$c.cpp" -o "$out/$c.o"
  done
  $host-ar rcs "$prefix/lib/libdxflib.a" "$out"/*.o
  cp "$src"/src/*.h "$prefix/include/dxflib/"
  version=$(sed -n 's/^.*AC_INIT(\[*dxflib\]*, *\[*\([0-9.]*\).*/\1/p' "$src/configure.in")
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: dxflib\nDescription: DXF library\nVersion: %s\nLibs: -L${libdir} -ldxflib\nCflags: -I${includedir}/dxflib -I${includedir}\n' \
    "$prefix" "${version:-0}" >"$prefix/lib/pkgconfig/dxflib.pc"
}

# utf8proc: one C file (its data tables are included by it); a static build is declared so to its
# users, or its functions are looked for in a DLL.
build_utf8proc() {
  local src out version
  src=$("$here/debian-source.sh" "$cache" utf8proc)
  out=$work/utf8proc
  rm -rf "$out" && mkdir -p "$out"
  $host-gcc-posix -O2 -DUTF8PROC_STATIC -I"$src" -c "$src/utf8proc.c" -o "$out/utf8proc.o"
  $host-ar rcs "$prefix/lib/libutf8proc.a" "$out/utf8proc.o"
  cp "$src/utf8proc.h" "$prefix/include/"
  version=$(for part in MAJOR MINOR PATCH; do sed -n "s/^#define UTF8PROC_VERSION_$part \([0-9]*\).*/\1/p" "$src/utf8proc.h"; done | paste -sd.)
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: libutf8proc\nDescription: UTF-8 processing library\nVersion: %s\nLibs: -L${libdir} -lutf8proc\nCflags: -I${includedir} -DUTF8PROC_STATIC\n' \
    "$prefix" "${version:-0}" >"$prefix/lib/pkgconfig/libutf8proc.pc"
}

build_googletest() {
  [ -d /usr/src/googletest ] || { echo "缺少 /usr/src/googletest：请先运行 scripts/setup.sh --windows" >&2; exit 1; }
  cmake_build googletest /usr/src/googletest -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON
}

build_cli11() {
  rm -rf "$prefix/include/CLI" "$prefix/share/cmake/CLI11"
  cp -r /usr/include/CLI "$prefix/include/"
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
}

build_nlohmann_json() {
  rm -rf "$prefix/include/nlohmann" "$prefix/share/cmake/nlohmann_json"
  cp -r /usr/include/nlohmann "$prefix/include/"
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

build_xxhash() {
  cp /usr/include/xxhash.h "$prefix/include/"
}

for lib in zlib expat libzip dxflib utf8proc googletest cli11 nlohmann_json xxhash; do
  if [ ! -e "$stamps/$lib" ]; then
    start=$(date +%s)
    "build_$lib"
    touch "$stamps/$lib"
    echo "已构建 $lib（$(($(date +%s) - start)) 秒）"
  fi
done
