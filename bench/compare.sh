#!/usr/bin/env bash
# Builds nianli and the do-nothing yardstick in a build directory of their
# own and measures what a user pays for the program as a process, printing a
# table of medians and ratios, each with its target:
#
#   bash bench/compare.sh [BUILD_DIR]        (BUILD_DIR: build-bench)
#
# Needs what the program's build needs (g++, cmake, ninja) and python3;
# valgrind adds instruction counts. On Debian:
#   apt-get install g++ cmake ninja-build python3 valgrind
# It takes about a minute; NIANLI_BENCH_ROUNDS=0.2 runs fewer rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-bench}

missing=()
for tool in g++ cmake ninja python3; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "compare.sh: missing ${missing[*]} (Debian: apt-get install g++ cmake ninja-build python3)" >&2
  exit 2
fi

echo "-- building $dir/nianli and $dir/bench/nianli-nothing" >&2
cmake -S . -B "$dir" -G Ninja -DNIANLI_TESTS=OFF >/dev/null
cmake --build "$dir" --target nianli nianli-nothing >/dev/null
echo "-- measuring" >&2
exec python3 bench/compare.py "$dir/nianli" "$dir/bench/nianli-nothing" "$dir/compare"
