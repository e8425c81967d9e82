#!/bin/sh
# wine-run.sh PREFIX PROGRAM [ARGUMENTS...]: runs a Windows program under wine in the wine prefix
# PREFIX, which is made on first use (once, when tests start side by side), without wine's
# debugging output. ZELMAR_WINEPATH adds folders of DLLs the program needs, separated by ":" as
# in PATH.
set -e
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -n "${ZELMAR_WINEPATH:-}" ] && export WINEPATH="Z:$(printf %s "$ZELMAR_WINEPATH" | sed 's/:/;Z:/g')"
# A program that crashes ends with its exception code at once, as on Windows in the job object
# of a reader process, instead of starting wine's debugger: the prefix names no debugger.
if [ ! -e "$prefix/zelmar-ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  flock "$prefix.lock" sh -c '[ -e "$WINEPREFIX/zelmar-ready" ] || { wineboot -i && wineserver -w &&
    wine reg add "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug" /v Debugger /t REG_SZ /d "" /f &&
    wineserver -w && touch "$WINEPREFIX/zelmar-ready"; } >/dev/null 2>&1'
fi
exec wine "$@"
