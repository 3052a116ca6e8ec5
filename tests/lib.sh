# shellcheck shell=bash
# Helpers of the test scripts, sourced by them: ok and bad report one check
# each, summary ends a script with its count of failures.
failures=0
ok() { echo "ok   $*"; }
bad() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
# summary NAME: the last line, and status 0 only when nothing failed.
summary() {
  echo "$1: $failures failures"
  [ "$failures" = 0 ]
}

# The project's version, as CMakeLists.txt gives it.
# shellcheck disable=SC2034  # for the scripts that source this file
version=$(sed -n 's/^project(nianli VERSION \([0-9.]*\).*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt")

# render PAGE OUT [WIDTH [ascii]]: the manual page as man shows it, into OUT:
# on a UTF-8 terminal WIDTH (80) columns wide, or, with ascii, in the POSIX
# locale, where man writes ASCII; false when man warns (the warnings are in
# OUT.err). Formatting is stripped whatever the caller's MAN_KEEP_FORMATTING.
render() {
  local width=${3:-80}
  if [ "${4:-}" = ascii ]; then
    LANG=C LC_ALL=C MANWIDTH=$width MAN_KEEP_FORMATTING='' man --warnings -l "$1" 2>"$2.err" >"$2"
  else
    LC_ALL=C.UTF-8 MANWIDTH=$width MAN_KEEP_FORMATTING='' man -E UTF-8 --warnings -l "$1" 2>"$2.err" >"$2"
  fi
  [ ! -s "$2.err" ]
}

# The closing line, "\n感谢您的使用！\n", in GBK, as tail_hex spells it.
# shellcheck disable=SC2034  # for the scripts that source this file
closing_gbk=0ab8d0d0bbc4fab5c4cab9d3c3a3a10a
# tail_hex FILE N: the last N bytes of FILE in hex, no spaces.
tail_hex() { tail -c "$2" "$1" | od -An -tx1 | tr -d ' \n'; }

# A program on a terminal of its own: a tmux server on this script's own
# socket, with one session, nianli, on a UTF-8 terminal (tm runs tmux there).
# shown prints the screen and its history; type_line TEXT types TEXT and
# Enter; on_screen TEXT [COUNT [-x]] waits until TEXT (a fixed string)
# stands on at least COUNT lines (1), with -x as the whole line (tmux drops
# trailing spaces), and is false after screen_deadline seconds (30);
# end_screen ends the server and whatever runs in it, and removes its socket.
tmux_socket=nianli-test-$$
tm() { tmux -u -L "$tmux_socket" -f /dev/null "$@"; }
shown() { tm capture-pane -p -J -S - -E - -t nianli; }
type_line() { tm send-keys -t nianli -l -- "$1" && tm send-keys -t nianli Enter; }
on_screen() {
  local text=$1 count=${2:-1} end=$((SECONDS + ${screen_deadline:-30})) flags=(-cF)
  if [ "${3:-}" = -x ]; then flags+=(-x); fi
  until [ "$(shown | grep "${flags[@]}" -- "$text" || true)" -ge "$count" ]; do
    if [ "$SECONDS" -ge "$end" ]; then return 1; fi
    sleep 0.1
  done
}
end_screen() {
  tm kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$tmux_socket"
}
