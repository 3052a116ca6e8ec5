#!/usr/bin/env bash
# What a user pays for the program as a process: medians and ratios against
# yardsticks, each with its target (bench/compare.py says how each is
# measured).
#
#   bash bench/compare.sh [--strict] [PROGRAM NOTHING STATIC]
#
# PROGRAM, NOTHING and STATIC are nianli, nianli-nothing (a program that does
# nothing, linked as nianli is) and nianli-static (nianli linked statically,
# the yardstick of the shared C library's cost); without them the default
# preset builds all three in build/default. With --strict it exits 1 when a
# target is missed; without, it only reports, as timings are noisy.
# Needs python3, and valgrind for the instruction counts (deps/bench.txt).
# Once built it takes a few seconds; NIANLI_BENCH_ROUNDS=0.2 runs fewer rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
strict=()
if [ "${1:-}" = --strict ]; then
  strict=(--strict)
  shift
fi
if [ $# -eq 3 ]; then
  program=$1 nothing=$2 static=$3
elif [ $# -eq 0 ]; then
  echo "-- building nianli, nianli-nothing and nianli-static in build/default" >&2
  cmake --preset default >/dev/null
  cmake --build --preset default --target nianli nianli-nothing nianli-static >/dev/null
  program=build/default/nianli nothing=build/default/bench/nianli-nothing
  static=build/default/bench/nianli-static
else
  echo "usage: bash bench/compare.sh [--strict] [PROGRAM NOTHING STATIC]" >&2
  exit 2
fi
command -v python3 >/dev/null || {
  echo "compare.sh: needs python3 (Debian: apt-get install $(cat deps/bench.txt))" >&2
  exit 2
}
echo "-- measuring" >&2
work=$(dirname "$program")/compare
exec python3 bench/compare.py "${strict[@]}" "$program" "$nothing" "$static" "$work"
