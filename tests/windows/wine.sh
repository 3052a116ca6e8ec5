#!/usr/bin/env bash
# The Windows program run under Wine, in one of these ways:
#
#   prefix EXE
#       lays out the Wine prefix, which the other modes use, with a first run
#   closed-pipe EXE
#       a pipe whose reader has gone: Windows has no SIGPIPE, so the failed
#       write ends the program, with status 1 and the reason Unix gives
#   nowait-input EXE NOWAIT, nowait-output EXE NOWAIT
#       standard input, or output, a pipe left non-blocking (PIPE_NOWAIT),
#       which Windows cannot wait for (NOWAIT is nianli-nowait.exe): the
#       program tries it again after a pause until it can, so that it writes
#       what it writes from a file, ends with status 0, and spends little of
#       the processor while it waits
#   readend EXE NOWAIT
#       standard output the read end of a pipe: status 1 and the reason Unix
#       gives for a descriptor that cannot be written
#   disconnected EXE NOWAIT
#       standard input a named pipe whose server disconnects it after a
#       line: that line's dialogue, then status 1 and the reason Unix gives
#       for a pipe whose other end has gone
#   console EXE
#       as a person runs it: `wine cmd` inside tmux, `chcp 936`, then the
#       program, the screen read back
#   transcripts-lf EXE RUNNER, transcripts-crlf EXE RUNNER
#       every transcript, the way a Windows batch runs it: its standard
#       input and output pipes, its CR LF line ends read as line feeds, the
#       input's lines ending in LF or in CR LF (run.sh); RUNNER is the
#       transcript runner, transcript-test, built for this machine
#
#   bash tests/windows/wine.sh WINE PREFIX MODE EXE [NOWAIT | RUNNER]
#
# WINE is the command that runs a Windows program (wine64 or wine), PREFIX
# the Wine prefix, made by the prefix mode.
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
# shellcheck source=../lib/screen.sh
source "$here/../lib/screen.sh"
# shellcheck source=../lib/texts.sh
source "$here/../lib/texts.sh"
wine=$1 mode=$3 exe=$(realpath "$4")
[ -n "$wine" ] || skip "needs wine (Debian: apt-get install $(cat "$here/../../deps/windows.txt"))"
needs windows "$wine"
export WINEDEBUG=-all WINEPREFIX
WINEPREFIX=$(realpath -m "$2")
# No display here, and nothing of .NET or HTML is needed: do not offer them.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ "$mode" != prefix ] && [ ! -d "$WINEPREFIX" ]; then
  skip "no Wine prefix $WINEPREFIX: the prefix mode makes it"
fi
mkdir -p "$WINEPREFIX"
# One server for all the runs, so each run does not start its own.
wineserver -p
cleanup() {
  end_screen
  wineserver -k || true
  wineserver -w || true
}

# ended WHAT STATUS FILE LINE: the run ended with status 1 and wrote LINE on
# standard error, in FILE (with Windows' CR LF).
ended() {
  local said
  said=$(tr -d '\r' <"$3")
  if [ "$2" = 1 ] && [ "$said" = "$4" ]; then
    ok "$1: status 1, '$said'"
  else
    bad "$1: status $2, standard error '$said'"
  fi
}

scratch=$(mktemp -d)
trap 'cleanup; rm -rf "$scratch"' EXIT
case $mode in
  prefix)
    # The first run lays out the prefix and starts Wine's own services, which
    # keep the standard streams they were given: give them none of the caller's.
    if echo 5 | "$wine" "$exe" >"$scratch/first-run.log" 2>&1; then
      ok "a first run in $WINEPREFIX"
    else
      cat "$scratch/first-run.log"
      bad "the first run in $WINEPREFIX failed"
    fi
    ;;

  transcripts-lf | transcripts-crlf)
    runner=${5:?the transcript runner}
    ends=${mode#transcripts-}
    echo "-- transcripts through $exe under $wine, input lines ending in $ends"
    if NIANLI_CMD="bash '$here/run.sh' '$wine' '$exe' $ends" NIANLI_CHARSET=GBK NIANLI_CRLF=1 \
      "$runner" --gtest_brief=1; then
      ok "every transcript, $ends input"
    else
      bad "transcripts with $ends input"
    fi
    ;;

  closed-pipe)
    set +e
    yes 1 2019 | timeout 60 "$wine" "$exe" 2>"$scratch/err" | head -c 100 >/dev/null
    got=${PIPESTATUS[1]}
    set -e
    ended "a closed pipe" "$got" "$scratch/err" "nianli: cannot write standard output: Broken pipe"
    ;;

  nowait-input | nowait-output | readend | disconnected)
    nowait=$(realpath "${5:?nianli-nowait.exe}")
    cd "$(dirname "$exe")"
    program=$(basename "$exe")
    # The input, in nianli-nowait.exe's notation (\n a line feed): for the
    # output, enough to fill the pipe again and again; for the disconnected
    # pipe, the one line it gives. What the program writes from a file of it
    # is what each run must write.
    case $mode in
      nowait-output) input="$(printf '1 2019\\n%.0s' {1..4})5\\n" ;;
      disconnected) input='1 2019\n' ;;
      *) input='1 2019\n5\n' ;;
    esac
    printf '%b' "$input" >"$scratch/input"
    "$wine" "$program" <"$scratch/input" >"$scratch/whole" 2>/dev/null || true
    set +e
    case $mode in
      nowait-input) timeout 60 "$wine" "$nowait" input "$program" "$input" ;;
      nowait-output) timeout 60 "$wine" "$nowait" output "$program" <"$scratch/input" ;;
      readend) timeout 60 "$wine" "$nowait" readend "$program" <"$scratch/input" ;;
      disconnected) timeout 60 "$wine" "$nowait" disconnected "$program" "$input" </dev/null ;;
    esac >"$scratch/out" 2>"$scratch/err"
    got=$?
    set -e
    # nianli-nowait.exe's last line on standard error is the program's
    # processor time.
    cpu=$(tr -d '\r' <"$scratch/err" | sed -n 's/^cpu \([0-9]*\) ms$/\1/p' | tail -n 1)
    tr -d '\r' <"$scratch/err" | grep -v '^cpu [0-9]* ms$' >"$scratch/said" || true
    case $mode in
      nowait-input | nowait-output)
        # The pipe stays empty, or full, for 2 s. Under Wine a wait that
        # spins takes 750 ms of that or more; one that sleeps, what starting
        # the program and writing its output take, 50 to 150 ms.
        if [ "$got" = 0 ] && cmp -s "$scratch/out" "$scratch/whole" && [ ! -s "$scratch/said" ] &&
          [ "${cpu:-9999}" -lt 400 ]; then
          ok "$mode: all $(wc -c <"$scratch/out") bytes, status 0, ${cpu} ms of processor time"
        else
          bad "$mode: status $got, $(wc -c <"$scratch/out") of $(wc -c <"$scratch/whole") bytes, ${cpu:-?} ms of processor time (under 400 wanted), standard error '$(cat "$scratch/said")'"
        fi
        ;;
      readend)
        ended "standard output the read end of a pipe" "$got" "$scratch/said" \
          "nianli: cannot write standard output: Bad file descriptor"
        if [ -s "$scratch/out" ]; then bad "readend: standard output has $(wc -c <"$scratch/out") bytes"; fi
        ;;
      disconnected)
        ended "a named pipe disconnected" "$got" "$scratch/said" "nianli: cannot read standard input: Broken pipe"
        if cmp -s "$scratch/out" "$scratch/whole"; then
          ok "disconnected: standard output is the dialogue of the line it read"
        else
          bad "disconnected: standard output has $(wc -c <"$scratch/out") bytes, not $(wc -c <"$scratch/whole")"
        fi
        ;;
    esac
    ;;

  console)
    # Wine's console shows a program's bytes in the console's code page, as
    # Windows does, and tmux shows Wine's console. Keys are typed once the
    # screen asks for them.
    needs windows tmux
    export LC_ALL=C.UTF-8
    unset TMUX
    screen_deadline=60
    tm new-session -d -s nianli -x 100 -y 60 -c "$(dirname "$exe")" "'$wine' cmd"
    # Each step: what is typed (nothing for the first), what the screen must
    # then show and on how many lines, and what it means when it does not.
    console=ok
    for step in "|>|1|no prompt of cmd" "chcp 936|: 936|1|chcp 936 did not answer" \
      "$(basename "$exe")|$(text choose)|1|no menu in Chinese" \
      "2 2019 9|29  30|1|no page of September 2019" "5|$(text closing)|2|no closing line after 5"; do
      IFS='|' read -r typed wanted count why <<<"$step"
      if [ -n "$typed" ]; then type_line "$typed"; fi
      if ! on_screen "$wanted" "$count"; then
        console=$why
        break
      fi
      # cmd draws its prompt before it reads keys: give it a moment.
      sleep 0.5
    done
    shown >"$scratch/console.txt" || true
    if [ "$console" = ok ]; then
      # shellcheck disable=SC2059  # the texts' headings are formats
      for said in "$(text title)" "$(text items | sed -n 2p | cut -f1)" "$(text month_prompt)" \
        "$(printf "$(text month_heading)" 9)" "$(text week)" "1   2   3   4   5   6   7" "29  30"; do
        if grep -qF -- "$said" "$scratch/console.txt"; then
          ok "the console shows '$said'"
        else
          bad "the console lacks '$said'"
        fi
      done
    else
      bad "the console: $console"
      cat "$scratch/console.txt"
    fi
    ;;

  *)
    echo "wine.sh: no mode $mode" >&2
    exit 2
    ;;
esac
summary "wine ($mode)"
