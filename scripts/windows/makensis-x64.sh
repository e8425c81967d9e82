#!/bin/sh
# makensis for CPack: a 64-bit Unicode installer that reads its command line (FileFunc, for
# /PATH=). CPack splits its extra arguments at blanks, so the script lines are given here.
for last; do :; done
case "$last" in
  *.nsi) exec makensis -X"Unicode true" -X"Target amd64-unicode" -X"!include FileFunc.nsh" "$@" ;;
  *) exec makensis "$@" ;;
esac
