#!/usr/bin/env bash
# Every transcript through the Windows program under Wine, with the input's
# lines ending in LF and in CR LF: CI's windows step, for it needs two
# trees, the mingw one (the program, its Wine prefix) and one built for this
# machine (the transcript runner).
#
#   bash tests/windows/transcripts.sh MINGW_TREE RUNNER
#
# MINGW_TREE is a built and checked tree of the mingw preset (its checks
# make the Wine prefix), RUNNER the transcript runner (transcript-test).
set -euo pipefail
here=$(dirname "$0")
tree=$(realpath "$1") runner=$(realpath "$2")
wine=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$tree/CMakeCache.txt")
status=0
for mode in transcripts-lf transcripts-crlf; do
  bash "$here/wine.sh" "$wine" "$tree/tests/windows/wineprefix" "$mode" "$tree/nianli.exe" "$runner" || status=1
done
exit $status
