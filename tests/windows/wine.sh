#!/usr/bin/env bash
# The Windows program run under Wine, in one of these ways:
#
#   prefix EXE
#       lays out the Wine prefix, which the other modes use, with a first run
#   closed-pipe EXE
#       a pipe whose reader has gone: Windows has no SIGPIPE, so the failed
#       write ends the program, with status 1 and the reason Unix gives
#   full EXE
#       standard output /dev/full, whose writes Wine fails with
#       ERROR_DISK_FULL: status 1 and the reason Unix gives
#   nowait-input EXE NOWAIT, nowait-output EXE NOWAIT,
#   nowait-output-poll EXE NOWAIT
#       standard input, or output, a pipe left non-blocking (PIPE_NOWAIT),
#       which Windows cannot wait for (NOWAIT is nianli-nowait.exe): the
#       program tries it again after a pause until it can, so that it writes
#       what it writes from a file, ends with status 0, spends next to
#       nothing of the processor while it waits, and answers input that
#       comes after a long wait at once; the output read as it comes, or by
#       a reader that never waits in a read
#   shared EXE NOWAIT
#       no standard input, and standard output and standard error one
#       handle, a pipe or a file: the dialogue of an input that ends at
#       once, then the line of the read that failed, and status 1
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

  full)
    set +e
    echo 5 | timeout 60 "$wine" "$exe" >/dev/full 2>"$scratch/err"
    got=${PIPESTATUS[1]}
    set -e
    ended "standard output /dev/full" "$got" "$scratch/err" "nianli: cannot write standard output: No space left on device"
    ;;

  nowait-input | nowait-output | nowait-output-poll | readend | disconnected | shared)
    nowait=$(realpath "${5:?nianli-nowait.exe}")
    cd "$(dirname "$exe")"
    program=$(basename "$exe")
    # The input, in nianli-nowait.exe's notation (\n a line feed): for the
    # output, enough to fill the pipe again and again; for the disconnected
    # pipe, the one line it gives; none where there is no standard input.
    # What the program writes from a file of it is what each run must write.
    case $mode in
      nowait-output*) input="$(printf '1 2019\\n%.0s' {1..4})5\\n" ;;
      disconnected) input='1 2019\n' ;;
      shared) input= ;;
      *) input='1 2019\n5\n' ;;
    esac
    printf '%b' "$input" >"$scratch/input"
    "$wine" "$program" <"$scratch/input" >"$scratch/whole" 2>/dev/null || true
    # run ARG...: nianli-nowait.exe ARG..., its standard output in out, the
    # program's processor time while it waited in waiting and the time it
    # took to answer in answer (empty where not told), what else it said on
    # standard error in said; its status in got.
    run() {
      set +e
      timeout 60 "$wine" "$nowait" "$@" >"$scratch/out" 2>"$scratch/err"
      got=$?
      set -e
      tr -d '\r' <"$scratch/err" >"$scratch/told"
      waiting=$(sed -n 's/^waiting cpu \([0-9]*\) ms$/\1/p' "$scratch/told")
      answer=$(sed -n 's/^answer \([0-9]*\) ms$/\1/p' "$scratch/told")
      grep -Ev '^((waiting )?cpu|answer) [0-9]* ms$' "$scratch/told" >"$scratch/said" || true
    }
    case $mode in
      nowait-input) run input "$program" "$input" ;;
      nowait-output*) run "${mode#nowait-}" "$program" <"$scratch/input" ;;
      readend) run readend "$program" <"$scratch/input" ;;
      disconnected) run disconnected "$program" "$input" </dev/null ;;
    esac
    case $mode in
      nowait-input | nowait-output*)
        # The input stays empty for 6 s from the program's first output, or
        # the output full for 3 s. The processor time the program uses in
        # that while: 0 to 40 ms, at any load, for a wait that sleeps; for
        # one that spins, all it gets, some 3000 ms of the 6 s and 1350 ms
        # of the 3 s on a quiet machine (Wine's server takes the rest), 2000
        # and 800 ms beside 16 processes that spin on 8 processors. And the
        # time from the input's arrival to the program's answer: 5 to 35 ms,
        # at any load, for a pause of at most 32 ms; a pause doubled without
        # that cap has grown to 4 s by then (its tries at 4.1 s and 8.2 s),
        # and answers after 2.2 s. Each bound lies far from both.
        if [ "$got" = 0 ] && cmp -s "$scratch/out" "$scratch/whole" && [ ! -s "$scratch/said" ] &&
          [ "${waiting:-9999}" -lt 250 ] && { [ "$mode" != nowait-input ] || [ "${answer:-9999}" -lt 1000 ]; }; then
          ok "$mode: all $(wc -c <"$scratch/out") bytes, status 0, ${waiting} ms of processor time while waiting${answer:+, answered in $answer ms}"
        else
          bad "$mode: status $got, $(wc -c <"$scratch/out") of $(wc -c <"$scratch/whole") bytes, ${waiting:-?} ms of processor time while waiting (under 250 wanted)${answer:+, answered in $answer ms (under 1000 wanted)}, standard error '$(cat "$scratch/said")'"
        fi
        ;;
      shared)
        # The line of the failed read comes after the dialogue, on the one
        # handle: closing standard output would have closed it. The pipe is
        # read only once the program has ended, so that a program that
        # waited for its reader (as FlushFileBuffers on a pipe does) hangs.
        { cat "$scratch/whole" && printf 'nianli: cannot read standard input: Bad file descriptor\r\n'; } >"$scratch/wanted"
        for to in pipe file; do
          if [ $to = pipe ]; then
            run shared "$program"
          else
            run shared "$program" "Z:${scratch//\//\\}\\shared"
            cp "$scratch/shared" "$scratch/out"
          fi
          if [ "$got" = 1 ] && cmp -s "$scratch/out" "$scratch/wanted" && [ ! -s "$scratch/said" ]; then
            ok "shared, a $to: status 1, the dialogue, then the line of the failed read"
          else
            bad "shared, a $to: status $got, $(wc -c <"$scratch/out") bytes, not $(wc -c <"$scratch/wanted"); its last line '$(tail -n 1 "$scratch/out" | tr -d '\r' | LC_ALL=C tr -c '[:print:]' '?')'"
          fi
        done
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
