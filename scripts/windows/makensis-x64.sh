#!/bin/sh
# makensis for CPack: a 64-bit Unicode installer. CPack splits its extra arguments at blanks, so
# the two script lines are given here.
for last; do :; done
case "$last" in
  *.nsi) exec makensis -X"Unicode true" -X"Target amd64-unicode" "$@" ;;
  *) exec makensis "$@" ;;
esac
