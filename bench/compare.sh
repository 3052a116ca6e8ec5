#!/usr/bin/env bash
# What a user pays for the program as a process: medians and ratios against
# yardsticks, each with its target (bench/compare.py says how each is
# measured).
#
#   bash bench/compare.sh [--strict] [PROGRAM NOTHING]
#
# PROGRAM and NOTHING are nianli and nianli-nothing; without them the
# default preset builds both in build/default. With --strict it exits 1
# when a target is missed; without, it only reports, as timings are noisy.
# Needs python3, and valgrind for the instruction counts (deps/bench.txt).
# Once built it takes a few seconds; NIANLI_BENCH_ROUNDS=0.2 runs fewer rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
strict=()
if [ "${1:-}" = --strict ]; then
  strict=(--strict)
  shift
fi
if [ $# -ge 2 ]; then
  program=$1 nothing=$2
else
  echo "-- building nianli and nianli-nothing in build/default" >&2
  cmake --preset default >/dev/null
  cmake --build --preset default --target nianli nianli-nothing >/dev/null
  program=build/default/nianli nothing=build/default/bench/nianli-nothing
fi
command -v python3 >/dev/null || {
  echo "compare.sh: needs python3 (Debian: apt-get install $(cat deps/bench.txt))" >&2
  exit 2
}
echo "-- measuring" >&2
work=$(dirname "$program")/compare
exec python3 bench/compare.py "${strict[@]}" "$program" "$nothing" "$work"
