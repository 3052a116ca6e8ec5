#!/usr/bin/env bash
# Clang has no GBK execution character set: configuring a GBK build with it
# must stop at once and say what to do instead, not build a program whose
# texts are UTF-8 under a GBK name.
#
#   bash tests/clang-gbk.sh [BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
dir=${1:-build-clang-gbk}
rm -rf "$dir"
log=$(cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DNIANLI_CHARSET=GBK 2>&1)
status=$?
if [ "$status" = 0 ]; then
  echo "FAIL Clang configured a GBK build" >&2
  exit 1
fi
# CMake wraps the message's lines; read it as one line.
flat=$(printf '%s\n' "$log" | tr -s ' \n' '  ')
for text in "cannot write the program's texts as GBK" "Clang has none" "-DNIANLI_CHARSET=UTF-8"; do
  case $flat in
    *"$text"*) echo "ok   the message says: $text" ;;
    *) printf '%s\n' "$log" >&2; echo "FAIL the message does not say: $text" >&2; exit 1 ;;
  esac
done
