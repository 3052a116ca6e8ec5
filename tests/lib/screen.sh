# shellcheck shell=bash
# A program on a terminal of its own: a tmux server on this script's own
# socket, with one session, nianli, on a UTF-8 terminal (tm runs tmux there).
# shown prints the screen and its history; type_line TEXT types TEXT and
# Enter; end_screen ends the server and whatever runs in it, and removes its
# socket.
#
# on_screen TEXT [COUNT [-x]] waits until TEXT (a fixed string) stands on at
# least COUNT lines (1), with -x as the whole line (tmux drops trailing
# spaces). It is false, with the reason in screen_why, once the screen can no
# longer come: when what runs in the pane has ended, or, where
# screen_program names the program (its path), when that program waits for
# keys and the screen has stayed the same for screen_still seconds (5) since
# (all it had to write is written by then); and after screen_deadline
# seconds (30), which only guard against a hang.
tmux_socket=nianli-test-$$
tm() { tmux -u -L "$tmux_socket" -f /dev/null "$@"; }
shown() { tm capture-pane -p -J -S - -E - -t nianli; }
type_line() { tm send-keys -t nianli -l -- "$1" && tm send-keys -t nianli Enter; }

# program_pid: the pid of screen_program running in the pane (under luit,
# say), or nothing.
program_pid() {
  local pid queue=()
  read -ra queue <<<"$(tm display-message -p -t nianli '#{pane_pid}' 2>/dev/null)"
  while [ ${#queue[@]} -gt 0 ]; do
    pid=${queue[0]}
    queue=("${queue[@]:1}")
    if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$screen_program" ]; then
      echo "$pid"
      return
    fi
    mapfile -t -O "${#queue[@]}" queue < <(pgrep -P "$pid")
  done
}

# waiting_for_keys PID: true when PID is blocked in a call whose first
# argument is descriptor 0, its read of the terminal; the program's other
# calls that wait write to 1 or 2, or select with a first argument of 1.
waiting_for_keys() {
  local call first
  read -r call first _ <"/proc/$1/syscall" 2>/dev/null || return 1
  [ "$call" != running ] && [ "$first" = 0x0 ]
}

# shellcheck disable=SC2034  # screen_why is the caller's to read
on_screen() {
  local text=$1 count=${2:-1} end=$((SECONDS + ${screen_deadline:-30})) flags=(-cF)
  local pid='' still=${screen_still:-5} since='' screen last=''
  if [ "${3:-}" = -x ]; then flags+=(-x); fi
  screen_why=
  for (( ; ; )); do
    screen=$(shown)
    if [ "$(grep "${flags[@]}" -- "$text" <<<"$screen" || true)" -ge "$count" ]; then return 0; fi
    if [ "$(tm display-message -p -t nianli '#{pane_dead}' 2>/dev/null)" = 1 ]; then
      # What it wrote before it ended is on the screen by now.
      [ "$(shown | grep "${flags[@]}" -- "$text" || true)" -ge "$count" ] && return 0
      screen_why="what ran in the terminal has ended"
      return 1
    fi
    if [ -n "${screen_program:-}" ]; then
      [ -n "$pid" ] || pid=$(program_pid)
      if [ -n "$pid" ] && waiting_for_keys "$pid" && [ "$screen" = "$last" ]; then
        since=${since:-$SECONDS}
        if [ $((SECONDS - since)) -ge "$still" ]; then
          screen_why="the program waits for keys, and the screen has not changed for ${still}s"
          return 1
        fi
      else
        since=
      fi
    fi
    last=$screen
    if [ "$SECONDS" -ge "$end" ]; then
      screen_why="not there after ${screen_deadline:-30}s"
      return 1
    fi
    sleep 0.1
  done
}
end_screen() {
  tm kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$tmux_socket"
}
