#!/usr/bin/env bash
# The program cross-built for other processors, each running every golden
# transcript under qemu-user: a program that assumed a 64-bit long, a
# signed char or little-endian bytes would fail on one of them.
#
#   bash .ci/cross.sh RUNNER TREES PRESET...
#
# RUNNER is the transcript runner (transcript-test) built for this machine;
# each PRESET (arm64, arm64-utf8, i386, s390x) is configured with warnings as
# errors and built in TREES/PRESET, and run by the emulator its tree names
# (cmake/linux-cross.cmake). Needs deps/cross.txt.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
# shellcheck source=../tests/lib/report.sh
source tests/lib/report.sh
runner=$(realpath "$1") trees=$2
shift 2
for preset in "$@"; do
  tree=$trees/$preset
  if ! { cmake --preset "$preset" -B "$tree" -DNIANLI_WERROR=ON >/dev/null && cmake --build "$tree" --target nianli >/dev/null; }; then
    bad "$preset: the build failed"
    continue
  fi
  emulator=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$tree/CMakeCache.txt" | tr ';' ' ')
  charset=$(sed -n 's/^NIANLI_CHARSET:[A-Z]*=//p' "$tree/CMakeCache.txt")
  if [ -z "$emulator" ]; then
    bad "$preset: no emulator to run it (Debian: apt-get install $(cat deps/cross.txt))"
    continue
  fi
  echo "-- $preset, under $emulator"
  if NIANLI_CMD="$emulator $(realpath "$tree")/nianli" NIANLI_CHARSET=$charset "$runner" --gtest_brief=1; then
    ok "$preset: every transcript"
  else
    bad "$preset: transcripts failed"
  fi
done
summary cross
