#!/usr/bin/env bash
# Clang has no GBK execution character set: configuring a GBK build with it
# must stop at once and say what to do instead, not build a program whose
# texts are UTF-8 under a GBK name.
#
#   bash .ci/clang-gbk.sh
#
# The configure runs in a temporary folder, removed at the end.
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../tests/lib/report.sh
source "$here/../tests/lib/report.sh"
needs fuzz clang++
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if log=$(cmake -S "$here/.." -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DNIANLI_CHARSET=GBK -DNIANLI_TESTS=OFF 2>&1); then
  bad "Clang configured a GBK build"
else
  ok "Clang refuses to configure a GBK build"
  # CMake wraps the message's lines; read it as one line.
  flat=$(printf '%s\n' "$log" | tr -s ' \n' '  ')
  for text in "cannot write the program's texts as GBK" "Clang has none" "-DNIANLI_CHARSET=UTF-8"; do
    case $flat in
      *"$text"*) ok "the message says: $text" ;;
      *) bad "the message does not say: $text" ;;
    esac
  done
  [ "$failures" = 0 ] || printf '%s\n' "$log"
fi
summary clang-gbk
