#!/usr/bin/env bash
# The program on a real terminal, as a person on a UTF-8 terminal runs it:
# inside tmux, under `luit -encoding GBK`, which turns the program's GBK into
# the terminal's UTF-8 and the typed keys back. Keys are typed one answer at
# a time, each only once its prompt is on the screen; the screen is read
# back and must show the Chinese menu, the pages and the closing line, and
# the program must have left with status 0.
#
#   bash tests/terminal.sh [PROGRAM] [BUILD_DIR]
#
# PROGRAM is a GBK nianli; without it one is built in BUILD_DIR (build-term).
# Needs tmux, luit and luit's encoding tables (Debian: xfonts-encodings).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source tests/lib.sh
dir=${2:-build-term}
if [ $# -ge 1 ]; then
  program=$(realpath "$1")
else
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIANLI_TESTS=OFF
  cmake --build "$dir" -j2 --target nianli
  program=$(realpath "$dir/nianli")
fi
mkdir -p "$dir"
work=$(realpath "$dir")/terminal
rm -rf "$work" && mkdir -p "$work"

# The terminal side is UTF-8 whatever the caller's locale: luit reads it from
# the locale, tmux from the locale and -u.
export LC_ALL=C.UTF-8
unset TMUX
# kill-server ends the program too if it is still running.
trap end_screen EXIT

# Seconds to wait for any one screen before the test fails.
screen_deadline=${NIANLI_TERMINAL_DEADLINE:-30}

fail() {
  echo "FAIL $*" >&2
  echo "--- the screen and its history:" >&2
  shown >&2 || true
  exit 1
}
wait_for() { on_screen "$@" || fail "no '$1' (${2:-1}x) on the screen after ${screen_deadline}s"; }

# A tall pane with a long history keeps the whole session readable; the pane
# stays after the program ends so its last screen can still be read.
tm start-server \; set-option -g history-limit 5000 \; set-option -g remain-on-exit on \; \
  new-session -d -s nianli -x 100 -y 50 \
  "luit -encoding GBK -- sh -c '\"\$0\"; echo \$? > \"\$1\"' '$program' '$work/status'"

prompt=请输入对应数字以执行相应操作：
wait_for "$prompt" 1
wait_for "■■■■■■■年历显示■■■■■■■"
for item in "1. 查询年历" "2. 查询具体月份" "3. 具体日期" "4. 日期间距" "5. 退出系统"; do
  wait_for "■   $item"
done
wait_for "■■■■■■■■■■■■■■■■■■"

type_line 1
wait_for 输入你所查寻日历的年份：
type_line 2020
wait_for "=========该年是闰年========="
wait_for "12月份"
wait_for "$prompt" 2

type_line 2
wait_for 输入所查日历的年月：
type_line "2020 2"
# The year's pages have the same rows, under a heading indented by a tab.
wait_for "         2月份" 1 -x
wait_for "23  24  25  26  27  28  29" 2
wait_for "$prompt" 3

type_line 7
wait_for 请输入正确数字
wait_for "$prompt" 4

type_line 5
wait_for 感谢您的使用！ 3
end=$((SECONDS + screen_deadline))
until [ "$(tm display-message -p -t nianli '#{pane_dead}')" = 1 ]; do
  [ "$SECONDS" -lt "$end" ] || fail "the program still runs ${screen_deadline}s after 5"
  sleep 0.1
done
[ -s "$work/status" ] || fail "the program left no exit status"
status=$(cat "$work/status")
[ "$status" = 0 ] || fail "exit status $status, wanted 0"
shown >"$work/screen.txt"
echo "ok   menu, year 2020, February 2020, a wrong number and 5 on a GBK terminal; status 0"
