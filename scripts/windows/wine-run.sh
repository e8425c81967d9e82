#!/bin/sh
# wine-run.sh PREFIX PROGRAM [ARGUMENTS...]: runs a Windows program under wine in the wine prefix
# PREFIX, which is made on first use (once, when tests start side by side), without wine's
# debugging output. ZELMAR_WINEPATH adds folders of DLLs the program needs.
set -e
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -n "${ZELMAR_WINEPATH:-}" ] && export WINEPATH="$ZELMAR_WINEPATH"
if [ ! -e "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  flock "$prefix.lock" sh -c '[ -e "$WINEPREFIX/system.reg" ] || { wineboot -i && wineserver -w; } >/dev/null 2>&1'
fi
exec wine "$@"
