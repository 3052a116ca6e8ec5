# shellcheck shell=bash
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
