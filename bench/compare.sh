#!/usr/bin/env bash
# Builds nianli in a build directory of its own and measures the whole program
# against its yardsticks, printing a table of medians and ratios:
#
#   bash bench/compare.sh [BUILD_DIR]        (BUILD_DIR: build-bench)
#
# Needs what the program's build needs (g++, cmake, ninja), python3 and ncal;
# on Debian:
#   apt-get install g++ cmake ninja-build python3 ncal
# It takes about half a minute, most of it Python's calendar module;
# NIANLI_BENCH_ROUNDS=0.2 runs fewer rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-bench}

missing=()
for tool in g++ cmake ninja python3 ncal; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "compare.sh: missing ${missing[*]} (Debian: apt-get install g++ cmake ninja-build python3 ncal)" >&2
  exit 2
fi

echo "-- building $dir/nianli" >&2
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIANLI_TESTS=OFF >/dev/null
cmake --build "$dir" --target nianli >/dev/null
echo "-- measuring" >&2
exec python3 bench/compare.py "$dir/nianli" "$dir/compare"
