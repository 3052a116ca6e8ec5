#!/usr/bin/env bash
# Makes doc/screenshot.png: a picture of nianli running in a real terminal.
#
# Usage: bash doc/screenshot.sh [OUT.png]     (default: doc/screenshot.png)
#
# It builds the GBK program with the default preset in build/default, starts
# a virtual X server, and runs the program in an xterm through luit, which
# turns the program's GBK output into the terminal's UTF-8. xdotool types
# what a person would type at the menu: 2, Enter, then 2019 9, Enter. The
# picture shows the menu, the typed choice, the year-and-month prompt with its
# answer, the page of September 2019, and the menu once more.
#
# The Debian packages it needs besides the build's are in
# deps/screenshot.txt: Xvfb, the X server without a screen; xterm; x11-utils
# for its luit and xwininfo, with xfonts-encodings, the GBK table that luit
# reads; the font WenQuanYi Micro Hei Mono; xdotool for the keystrokes;
# x11-apps for xwd, which captures the window; ImageMagick's convert, which
# makes the PNG.
#
# The terminal logs what it receives (xterm -l) to a temporary file. The
# script waits on that log for each prompt before it types, and takes the
# picture once two captures in a row are the same, so a slow machine only
# makes it slower, not wrong.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
out=${1:-$here/screenshot.png}

for tool in cmake ninja Xvfb xterm luit xdotool xwd convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "screenshot.sh: $tool not found (Debian: apt-get install $(cat "$root/deps/screenshot.txt"))" >&2
    exit 1
  fi
done

# The font: WenQuanYi Micro Hei Mono draws ASCII half as wide as a Chinese
# character. Its metrics would make xterm's cells wider than that, which
# spaces the Chinese text out, so the cell width is given: 10 pixels, a
# Chinese character 20, for glyphs of 18. -cjk_width makes ■ two cells wide,
# as a Chinese console shows it, so the menu's right edge lines up.
font='WenQuanYi Micro Hei Mono:pixelsize=18:charwidth=10'
if [ -z "$(fc-list 'WenQuanYi Micro Hei Mono')" ]; then
  echo "screenshot.sh: the font WenQuanYi Micro Hei Mono is missing (Debian: apt-get install fonts-wqy-microhei)" >&2
  exit 1
fi

(cd "$root" && cmake --preset default >/dev/null && cmake --build --preset default --target nianli >/dev/null)
program=$root/build/default/nianli

tmp=$(mktemp -d "${TMPDIR:-/tmp}/nianli-shot.XXXXXX")
xvfb_pid=
xterm_pid=
cleanup() {
  if [ -n "$xterm_pid" ]; then
    kill "$xterm_pid" 2>/dev/null || true
    wait "$xterm_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Waits up to 30 seconds for the command to succeed; says what it waited
# for and fails after that.
wait_for() {
  local what=$1
  shift
  local i
  for ((i = 0; i < 300; i++)); do
    if "$@"; then
      return 0
    fi
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "screenshot.sh: Xvfb has stopped (see below) while waiting for $what" >&2
      cat "$tmp/xvfb.log" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "screenshot.sh: gave up waiting for $what" >&2
  exit 1
}

# Xvfb picks a free display itself and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x900x24 -dpi 100 -nolisten tcp -noreset \
  3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
has_display() { grep -q '^[0-9]' "$tmp/display"; }
wait_for "the X server" has_display
DISPLAY=:$(head -n 1 "$tmp/display")
export DISPLAY

title=nianli-shot-$$
log=$tmp/term.log
# The terminal's settings are all given here, so that no X resources of the
# user's change the picture.
LC_ALL=C.UTF-8 xterm -name nianli-shot -title "$title" \
  -geometry 64x35+0+0 -b 8 -bg white -fg black -cr black \
  -fa "$font" -cjk_width +sb -u8 \
  -xrm '*cursorBlink: false' -xrm '*visualBell: false' \
  -l -lf "$log" \
  -e luit -encoding GBK -- "$program" >"$tmp/xterm.log" 2>&1 &
xterm_pid=$!

window_up() { xwininfo -name "$title" >/dev/null 2>&1; }
wait_for "the terminal window" window_up
window=$(xwininfo -name "$title" | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')

# True when the terminal has received the text at least count times.
shown() {
  local count=$1 text=$2 n
  n=$(grep -o -F -- "$text" "$log" 2>/dev/null | wc -l) || n=0
  [ "$n" -ge "$count" ]
}

# shellcheck source=../tests/lib/texts.sh
source "$root/tests/lib/texts.sh"
menu_prompt=$(text choose)
month_prompt=$(text month_prompt)

wait_for "the menu" shown 1 "$menu_prompt"
xdotool windowfocus --sync "$window"
xdotool type --delay 120 '2'
xdotool key Return
wait_for "the year-and-month prompt" shown 1 "$month_prompt"
xdotool type --delay 120 '2019 9'
xdotool key Return
wait_for "the menu after the month page" shown 2 "$menu_prompt"

# The log holds what the terminal has read; the picture is taken once the
# window has drawn it, when two captures 0.3 seconds apart are the same.
capture() { xwd -silent -id "$window" -out "$1"; }
capture "$tmp/a.xwd"
settled() {
  sleep 0.3
  capture "$tmp/b.xwd"
  if cmp -s "$tmp/a.xwd" "$tmp/b.xwd"; then
    return 0
  fi
  mv "$tmp/b.xwd" "$tmp/a.xwd"
  return 1
}
wait_for "the window to settle" settled

# Black text on white: sixteen greys without dithering, in a palette PNG,
# keep the edges crisp and the file small.
convert "xwd:$tmp/a.xwd" -strip +dither -colors 16 "png8:$tmp/shot.png"
mkdir -p "$(dirname "$out")"
mv "$tmp/shot.png" "$out"
echo "$out"
