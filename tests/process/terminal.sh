#!/usr/bin/env bash
# The program on a real terminal, as a person on a UTF-8 terminal runs it:
# inside tmux, the GBK program under `luit -encoding GBK`, which turns its
# GBK into the terminal's UTF-8 and the typed keys back, the UTF-8 program
# as it is. Keys are typed one answer at a time, each only once its prompt
# is on the screen; the screen is read back and must show the Chinese menu,
# the pages and the closing line, and the program must have left with
# status 0.
#
#   bash tests/process/terminal.sh PROGRAM WORKDIR
#
# PROGRAM writes NIANLI_CHARSET (GBK when unset); WORKDIR gets the screen
# and the status. Needs tmux (deps/terminal.txt), and for GBK a luit: luit
# 2, or the luit of x11-utils with xfonts-encodings (deps/luit.txt).
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
# shellcheck source=../lib/screen.sh
source "$here/../lib/screen.sh"
# shellcheck source=../lib/texts.sh
source "$here/../lib/texts.sh"
program=$(realpath "$1") work=$(realpath -m "$2")
needs terminal tmux
# The shell that runs the program notes its status: luit's own is 0 whatever
# the program's.
# shellcheck disable=SC2016  # the inner shell expands its own arguments
run=(sh -c '"$1"; echo $? >"$0"' "$work/status" "$program")
if [ "${NIANLI_CHARSET:-GBK}" = GBK ]; then
  # Any luit will do, and where there is one it is the one to use: on Debian
  # 12 the luit package removes x11-utils, which has a luit of its own. Only
  # that luit, luit 1.x, needs the X fonts' encoding tables, without which it
  # dies by a segmentation fault; luit 2 has its own.
  if ! command -v luit >/dev/null; then
    skip "needs luit (Debian 12 and 13: apt-get install luit; Debian 11: apt-get install x11-utils xfonts-encodings)"
  fi
  luit_version=$(luit -V 2>&1 || true)
  if [[ $luit_version == "luit - 1."* ]] && [ ! -d /usr/share/fonts/X11/encodings ]; then
    skip "needs the encoding tables of the luit of x11-utils ($luit_version): apt-get install xfonts-encodings (keep x11-utils: on Debian 12 the luit package would remove it)"
  fi
  run=(luit -encoding GBK -- "${run[@]}")
fi
rm -rf "$work" && mkdir -p "$work"

# The terminal side is UTF-8 whatever the caller's locale: luit reads it from
# the locale, tmux from the locale and -u.
export LC_ALL=C.UTF-8
unset TMUX
# kill-server ends the program too if it is still running.
trap end_screen EXIT

# Seconds to wait for any one screen before the test fails, a guard against
# a hang: a screen that can no longer come (the program has ended, or waits
# for keys with the screen unchanged) fails at once (lib/screen.sh).
screen_deadline=${NIANLI_TERMINAL_DEADLINE:-30}
screen_program=$program

fail() {
  echo "FAIL $*" >&2
  echo "--- the screen and its history:" >&2
  shown >&2 || true
  exit 1
}
wait_for() { on_screen "$@" || fail "no '$1' (${2:-1}x) on the screen: $screen_why"; }

# A tall pane with a long history keeps the whole session readable; the pane
# stays after the program ends so its last screen can still be read.
tm start-server \; set-option -g history-limit 5000 \; set-option -g remain-on-exit on \; \
  new-session -d -s nianli -x 100 -y 50 "$(printf "'%s' " "${run[@]}")"

prompt=$(text choose)
wait_for "$prompt" 1
wait_for "$(text title)"
# Each line of the menu up to its tabs, which stand as spaces on the screen.
while IFS= read -r item; do
  wait_for "${item%%$'\t'*}"
done <<<"$(text items)"
wait_for "$(text bottom)"

type_line 1
wait_for "$(text year_prompt)"
type_line 2020
wait_for "$(text leap)"
# A tab stands as spaces on the screen.
# shellcheck disable=SC2059  # the texts' headings are formats
heading=$(printf "$(text year_heading)" 12)
wait_for "${heading#$'\t'}"
wait_for "$prompt" 2

type_line 2
wait_for "$(text month_prompt)"
type_line "2020 2"
# The year's pages have the same rows, under a heading indented by a tab.
# shellcheck disable=SC2059
wait_for "$(printf "$(text month_heading)" 2)" 1 -x
wait_for "23  24  25  26  27  28  29" 2
wait_for "$prompt" 3

type_line 7
wait_for "$(text wrong)"
wait_for "$prompt" 4

type_line 5
wait_for "$(text closing)" 3
end=$((SECONDS + screen_deadline))
until [ "$(tm display-message -p -t nianli '#{pane_dead}')" = 1 ]; do
  [ "$SECONDS" -lt "$end" ] || fail "the program still runs ${screen_deadline}s after 5"
  sleep 0.1
done
[ -s "$work/status" ] || fail "the program left no exit status"
status=$(cat "$work/status")
[ "$status" = 0 ] || fail "exit status $status, wanted 0"
shown >"$work/screen.txt"
echo "ok   menu, year 2020, February 2020, a wrong number and 5 on a ${NIANLI_CHARSET:-GBK} terminal; status 0"
