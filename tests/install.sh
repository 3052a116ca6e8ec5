#!/usr/bin/env bash
# What `cmake --install` leaves: the program in bin/, which runs from there,
# and its manual page in share/man/man1/, which man renders without a
# warning and which tells the menu, the input, the exit status and luit.
#
#   bash tests/install.sh [BUILD_DIR]
#
# BUILD_DIR (build-inst) gets the build and, under stage/, the installed tree.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-inst}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIANLI_TESTS=OFF
cmake --build "$dir" -j2 --target nianli
prefix=$(realpath "$dir")/stage
rm -rf "$prefix"
cmake --install "$dir" --prefix "$prefix"

failures=0
ok() { echo "ok   $*"; }
bad() { echo "FAIL $*"; failures=$((failures + 1)); }

program=$prefix/bin/nianli page=$prefix/share/man/man1/nianli.1
if [ -x "$program" ]; then
  # The closing line in GBK: 感谢您的使用！ and a line feed.
  status=0
  echo 5 | "$program" >"$dir/run.out" || status=$?
  tail=$(tail -c 16 "$dir/run.out" | od -An -tx1 | tr -d ' \n')
  [ "$status" = 0 ] && ok "bin/nianli: 5 leaves with status 0" || bad "bin/nianli: status $status after 5"
  [ "$tail" = 0ab8d0d0bbc4fab5c4cab9d3c3a3a10a ] && ok "bin/nianli: GBK closing line" ||
    bad "bin/nianli: ends in $tail, not the GBK closing line"
else
  bad "no bin/nianli under $prefix"
fi

if [ -f "$page" ]; then
  ok "share/man/man1/nianli.1 installed"
  rendered=$dir/nianli.1.txt
  LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -l "$page" 2>"$dir/man.err" >"$rendered"
  [ -s "$dir/man.err" ] && bad "man -l warns: $(cat "$dir/man.err")" || ok "man -l renders it without a warning"
  for text in NAME SYNOPSIS "EXIT STATUS" "1 查询年历" "5 退出系统" 请输入正确数字 感谢您的使用！ \
    "luit -encoding GBK nianli" "chcp 936" -2147483648; do
    grep -qF -- "$text" "$rendered" && ok "the page shows '$text'" || bad "the page lacks '$text'"
  done
else
  bad "no share/man/man1/nianli.1 under $prefix"
fi

[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
