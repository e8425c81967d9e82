#!/usr/bin/env bash
# debian-source.sh CACHE PACKAGE: unpacks the Debian source of PACKAGE into CACHE/src/ and prints
# its folder. The source entries are the machine's own apt entries turned into deb-src ones, in a
# private sources list with a private lists folder under CACHE/apt, so the system's package lists
# stay as they are. A source unpacked before is taken again without asking the network.
set -euo pipefail
mkdir -p "$1"
cache=$(cd "$1" && pwd)
package=$2
apt_dir=$cache/apt
src_dir=$cache/src
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d" "$apt_dir/cache/archives/partial" "$src_dir"

existing=$(find "$src_dir" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | sort | tail -n 1)
if [ -n "$existing" ]; then
  echo "$existing"
  exit 0
fi

apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  -o "APT::Sandbox::User=root"
)

if [ ! -e "$apt_dir/updated" ]; then
  : >"$apt_dir/sources.list"
  rm -f "$apt_dir/sources.list.d/"*
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
  fi
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  echo "更新源代码包列表（私有目录 $apt_dir）" >&2
  apt-get "${apt_options[@]}" update -qq >&2
  touch "$apt_dir/updated"
fi

# The newest version first; where its source is not served (a security update), the release's.
. /etc/os-release
echo "下载并解开源代码包 $package" >&2
(cd "$src_dir" && { apt-get "${apt_options[@]}" source -qq "$package" 2>/dev/null >&2 ||
  apt-get "${apt_options[@]}" source -qq "$package/$VERSION_CODENAME" >&2; })
find "$src_dir" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | sort | tail -n 1
