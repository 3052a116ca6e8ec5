#!/usr/bin/env bash
# Faults of the surroundings, in three groups, each a check of its own:
#
#   streams       output that cannot be written, input that cannot be read,
#                 a closed pipe, a file-size limit, a small stack, endless
#                 and huge input
#   surroundings  what a parent may leave (surroundings.py, python3): reads
#                 and writes that a stop and a continue interrupt, streams
#                 left non-blocking, a limit of no open descriptors, a full
#                 standard error read after standard output
#   injected      what a failing file system does (strace answers for it,
#                 python3 leaves streams non-blocking): a write that takes
#                 nothing, a read or a close that fails, EAGAIN where
#                 nothing was left non-blocking or from a regular file, a
#                 wait that fails or that a signal interrupts
#
#   bash tests/process/faults.sh GROUP PROGRAM CHECKER MBYTES PEAK_KIB
#
# PROGRAM is a built nianli, CHECKER the nianli-check built beside it,
# MBYTES the size of the huge inputs, PEAK_KIB the memory the program may
# use on endless and huge inputs. Every run has a time limit, so a hang
# fails here instead of waiting for ever.
set -uo pipefail
group=$1 program=$2 checker=$3 mbytes=$4 peak_kib=$5
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
# shellcheck source=../lib/texts.sh
source "$here/../lib/texts.sh"

# expect NAME WANTED GOT: WANTED is a status or "signal" (killed by one:
# SIGPIPE where the pipe's writer does not ignore it); 124 means the limit
# was hit.
expect() {
  local name=$1 wanted=$2 got=$3
  if [ "$got" = 124 ]; then
    bad "$name: still running after the time limit"
  elif [ "$wanted" = signal ] && [ "$got" -gt 128 ]; then
    ok "$name: killed by signal $((got - 128))"
  elif [ "$got" = "$wanted" ]; then
    ok "$name: status $got"
  else
    bad "$name: status $got, wanted $wanted"
  fi
}

# said NAME WANTED: standard error, in $err, is the one line WANTED.
said() {
  local got
  got=$(cat "$err")
  if [ "$got" = "$2" ] && [ "$(wc -l <"$err")" = 1 ]; then
    ok "$1: says '$2'"
  else
    bad "$1: standard error is '$got', not the line '$2'"
  fi
}

limit=20
out=$(mktemp) err=$(mktemp) input=$(mktemp) whole=$(mktemp)
trap 'rm -f "$out" "$err" "$input" "$whole"' EXIT
cannot_write="nianli: cannot write standard output"
cannot_read="nianli: cannot read standard input"
# For a sanitizer build: the runs where LeakSanitizer cannot work.
no_leak_check=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

group_streams() {
  # Standard output that cannot be written: status 1 at once, whatever the
  # input, never 0 for a run whose texts were lost, and the reason said.
  full_cases=(
    "5 typed:printf '5\n'"
    "no input:true"
    "endless year calendars:yes 1 2019"
    "endless NUL bytes:cat /dev/zero"
    "endless blank lines:yes ''"
    "endless bad lines:yes x"
  )
  for c in "${full_cases[@]}"; do
    name=${c%%:*} feed=${c#*:}
    eval "$feed" | timeout $limit "$program" >/dev/full 2>"$err"
    expect "stdout /dev/full, $name" 1 "${PIPESTATUS[1]}"
    said "stdout /dev/full, $name" "$cannot_write: No space left on device"
  done

  # Standard output closed.
  printf '1 2019\n5\n' | timeout $limit "$program" >&- 2>"$err"
  expect "stdout closed" 1 $?
  said "stdout closed" "$cannot_write: Bad file descriptor"

  # Standard input closed or unreadable ends the input as having failed: the
  # closing line and status 1, even at the menu, and the reason said; standard
  # output is the dialogue as ever.
  for c in "stdin closed:<&-:Bad file descriptor" "stdin a directory:</:Is a directory"; do
    IFS=: read -r name redirect reason <<<"$c"
    eval "timeout $limit \"\$program\" $redirect" >"$out" 2>"$err"
    got=$?
    if ! ends_with_closing "$out"; then
      bad "$name: the output does not end with the closing line"
    else
      expect "$name" 1 "$got"
    fi
    said "$name" "$cannot_read: $reason"
  done

  # Standard error a pipe whose reader has gone, and standard input a
  # directory: all of standard output is sent, the closing line last, and
  # closed before the line on standard error, whose write then fails. The
  # pipe is a FIFO opened for reading and writing, then for writing alone,
  # and the first closed: no reader is left, and none can race the program.
  timeout $limit "$program" </ >"$whole" 2>/dev/null
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # shellcheck disable=SC2094  # the one FIFO, opened twice on purpose
  exec {both}<>"$fifo" {dead}>"$fifo" {both}>&-
  for c in "SIGPIPE as it is:signal:" "SIGPIPE ignored:1:trap '' PIPE"; do
    IFS=: read -r how wanted setup <<<"$c"
    (
      eval "$setup"
      exec timeout $limit "$program" </ >"$out" 2>&"$dead"
    )
    got=$?
    name="stdin a directory, stderr a closed pipe, $how"
    expect "$name" "$wanted" "$got"
    if cmp -s "$out" "$whole" && ends_with_closing "$out"; then
      ok "$name: standard output whole, the closing line last"
    else
      bad "$name: standard output has $(wc -c <"$out") of $(wc -c <"$whole") bytes"
    fi
  done
  exec {dead}>&-
  rm -f "$fifo"

  # A small stack changes nothing: the same output, standard error and
  # status as without the limit. Some 8 KiB of a stack go to the start of
  # any program linked as this one (true(1) needs as much), more with a
  # large environment, and the system moves the stack's top down by a
  # random amount besides, so that under 16 KiB even true fails now and
  # then. The program runs here without that move (setarch -R, where the
  # system allows it) and with an empty environment: what is left is its
  # own share.
  norandom=()
  if setarch -R true 2>/dev/null; then norandom=(setarch -R); fi
  printf '1 2020\n2 2019 9\n3 2019 10 1\n4 2019 1 1 2019 1 11\nx\n7\n5\n' >"$input"
  for c in "no input:/dev/null" "every command:$input"; do
    name=${c%%:*} from=${c#*:}
    timeout $limit "$program" <"$from" >"$whole" 2>"$err"
    wanted=$? wanted_err=$(cat "$err")
    # shellcheck disable=SC2016  # the inner script expands its own argument
    timeout $limit "${norandom[@]}" bash -c 'ulimit -s 16 && exec -c "$0"' "$program" <"$from" >"$out" 2>"$err"
    got=$?
    if [ "$got" = "$wanted" ] && cmp -s "$out" "$whole" && [ "$(cat "$err")" = "$wanted_err" ]; then
      ok "ulimit -s 16, $name: status $got and the same output"
    else
      bad "ulimit -s 16, $name: status $got (without the limit $wanted), $(wc -c <"$out") of $(wc -c <"$whole") bytes, standard error '$(cat "$err")'"
    fi
  done

  # A pipe whose reader has gone: SIGPIPE ends the program, or, where SIGPIPE
  # is ignored (as some shells and runners leave it), the failed write does.
  pipe_cases=(
    "endless year calendars:yes 1 2019"
    "endless bad lines:yes x"
    "endless wrong choices:yes 7"
  )
  for c in "${pipe_cases[@]}"; do
    name=${c%%:*} feed=${c#*:}
    eval "$feed" 2>/dev/null | timeout $limit "$program" 2>"$err" | head -c 100 >/dev/null
    expect "closed pipe, $name" signal "${PIPESTATUS[1]}"
    (
      trap '' PIPE
      eval "$feed" 2>/dev/null | timeout $limit "$program" 2>"$err" | head -c 100 >/dev/null
      exit "${PIPESTATUS[1]}"
    )
    expect "closed pipe with SIGPIPE ignored, $name" 1 $?
    said "closed pipe with SIGPIPE ignored, $name" "$cannot_write: Broken pipe"
  done

  # A file-size limit: SIGXFSZ ends the program at the limit, as the system
  # does to a program that does not catch it, with nothing on standard error.
  printf '1 2019\n%.0s' {1..100} >"$input"
  {
    (
      ulimit -f 64
      exec timeout $limit "$program" <"$input" >"$out" 2>"$err"
    )
    got=$?
  } 2>/dev/null
  if [ "$got" = $((128 + $(kill -l XFSZ))) ] && [ "$(wc -c <"$out")" = 65536 ] && [ ! -s "$err" ]; then
    ok "ulimit -f 64: killed by SIGXFSZ after 65536 bytes"
  else
    bad "ulimit -f 64: status $got, $(wc -c <"$out") bytes written, standard error '$(cat "$err")'"
  fi

  # Endless input in bounded memory: it keeps reading, and once it has read
  # 1 MiB more than the memory it may use its peak is still below that, as
  # it would not be had it kept the input. How soon it gets there is no
  # verdict: the slowest build on a quiet machine reads that much in some
  # 3 s, and the minute allowed only ends a program that stopped reading.
  endless_cases=(
    "NUL bytes, no line feed:cat /dev/zero"
    "bad lines:yes x"
    "blank lines:yes ''"
    "digits, no line feed:yes 9 | tr -d '\n'"
  )
  enough=$(((peak_kib + 1024) * 1024))
  for c in "${endless_cases[@]}"; do
    name=${c%%:*} feed=${c#*:}
    eval "$feed" | "$program" >/dev/null &
    pid=$!
    deadline=$((SECONDS + 60)) read_bytes=0
    while [ "$read_bytes" -lt "$enough" ] && [ $SECONDS -lt $deadline ]; do
      sleep 0.1
      read_bytes=$(awk '/^rchar:/ {print $2}' "/proc/$pid/io" 2>/dev/null)
      [ -n "$read_bytes" ] || break
    done
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ -z "$read_bytes" ] || [ -z "$peak" ]; then
      bad "endless $name: the program had ended"
    elif [ "$read_bytes" -lt "$enough" ]; then
      bad "endless $name: only $read_bytes bytes read in 60 s"
    elif [ "$peak" -gt "$peak_kib" ]; then
      bad "endless $name: peak memory $peak KiB after $read_bytes bytes read"
    else
      ok "endless $name: peak memory $peak KiB after $read_bytes bytes read"
    fi
  done

  # Huge inputs, each one line or one run of white space.
  if "$checker" --huge "$mbytes" "$peak_kib" "$program"; then
    ok "huge inputs of $mbytes MB"
  else
    bad "huge inputs of $mbytes MB"
  fi
}

# in_surroundings MODE NAME [CPU_MS]: a run on $input in surroundings a
# parent may leave (surroundings.py MODE) writes all it writes from a file,
# ends with status 0, says nothing on standard error and, given CPU_MS, uses
# less processor time than that while it waits.
in_surroundings() {
  local mode=$1 name=$2 cpu_ms=${3:-}
  timeout $limit "$program" <"$input" >"$whole" 2>/dev/null
  local report got cpu waiting
  report=$(python3 "$here/surroundings.py" "$mode" "$program" "$input" "$out" "$err")
  got=$?
  cpu=$(sed -n 's/^cpu \([0-9]*\) ms$/\1/p' <<<"$report")
  waiting=$(sed -n 's/^waiting cpu \([0-9]*\) ms$/\1/p' <<<"$report")
  if [ "$got" = 0 ] && cmp -s "$out" "$whole" && [ ! -s "$err" ] && { [ -z "$cpu_ms" ] || [ "${waiting:-999999}" -lt "$cpu_ms" ]; }; then
    ok "$name: all $(wc -c <"$out") bytes, status 0, ${cpu:-?} ms of processor time${waiting:+, $waiting ms of it while waiting}"
  else
    bad "$name: status $got, $(wc -c <"$out") of $(wc -c <"$whole") bytes, ${cpu:-?} ms of processor time${cpu_ms:+, ${waiting:-?} ms of it while waiting (under $cpu_ms wanted)}, standard error '$(cat "$err")'"
  fi
}

# Standard output a socket with a send timeout, read slowly, while the
# program is stopped and continued, so that its writes return EINTR;
# standard input the same, so that its reads do; standard input left
# non-blocking, a pipe fed a few bytes at a time or a pseudo-terminal typed
# a line at a time, or an empty pipe waited for under a limit of no open
# descriptors, where poll(2) fails; standard output left non-blocking, read
# slowly; standard error a full pipe that the parent reads after standard
# output.
group_surroundings() {
  printf '1 2019\n%.0s' {1..100} >"$input" && echo 5 >>"$input"
  in_surroundings interrupted "stdout a socket with a send timeout, stopped and continued 40 times"
  printf '1 2019\n%.0s' {1..400} >"$input" && echo 5 >>"$input"
  in_surroundings slow-pipe-out "stdout non-blocking, read slowly"
  printf '1 2020\n2 2019 9\n3 2019 10 1\n4 2019 1 1 2019 1 11\nx\n7\n5\n' >"$input"
  in_surroundings slow-pipe-in "stdin a non-blocking pipe fed a few bytes at a time"
  in_surroundings pty-in "stdin a non-blocking pseudo-terminal typed a line at a time"
  in_surroundings interrupted-read "stdin a socket with a receive timeout, stopped and continued 40 times"
  # LeakSanitizer, in a sanitizer build, could open nothing at the end. The
  # processor time of the 2 s the input stays empty guards against a wait
  # that spins: one burns all the processor it gets, some 2000 ms on a quiet
  # machine and 900 ms beside 16 processes that spin on 8 processors, where
  # select uses nothing (0 to 10 ms, the system's tick), at any load.
  ASAN_OPTIONS=$no_leak_check in_surroundings no-descriptors \
    "stdin a non-blocking pipe, empty for 2 s, under ulimit -n 0" 200

  # Standard input a directory and standard error a pipe that is full, which
  # the parent reads only once standard output has ended: standard output is
  # closed before the line on standard error is written, so it ends while
  # that write waits, and the parent does not wait for ever; then the line,
  # and status 1.
  name="stdin a directory, stderr a full pipe read after stdout"
  timeout $limit "$program" </ >"$whole" 2>/dev/null
  report=$(python3 "$here/surroundings.py" stderr-full "$program" / "$out" "$err")
  expect "$name" 1 $?
  if grep -qx "stdout ended while stderr was full" <<<"$report"; then
    ok "$name: stdout ended while stderr was full"
  else
    bad "$name: $(head -n 1 <<<"$report")"
  fi
  if cmp -s "$out" "$whole"; then
    ok "$name: standard output whole"
  else
    bad "$name: standard output has $(wc -c <"$out") of $(wc -c <"$whole") bytes"
  fi
  said "$name" "$cannot_read: Is a directory"

  # A SIGPIPE or SIGXFSZ that is blocked (the mask outlives exec) is as one
  # ignored: the write fails, with status 1 and the reason said.
  blocked() {
    python3 -c 'import os, signal, sys
signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGPIPE, signal.SIGXFSZ])
os.execvp(sys.argv[1], sys.argv[1:])' "$@"
  }
  # shellcheck disable=SC2016  # the inner script expands its own arguments
  blocked bash -c 'yes 1 2019 2>/dev/null | timeout 20 "$0" 2>"$1" | head -c 100 >/dev/null; exit "${PIPESTATUS[1]}"' "$program" "$err"
  expect "closed pipe with SIGPIPE blocked" 1 $?
  said "closed pipe with SIGPIPE blocked" "$cannot_write: Broken pipe"
  printf '1 2019\n%.0s' {1..100} >"$input"
  # shellcheck disable=SC2016
  blocked bash -c 'ulimit -f 64 && exec timeout 20 "$0" <"$1" >"$2" 2>"$3"' "$program" "$input" "$out" "$err"
  expect "ulimit -f 64 with SIGXFSZ blocked" 1 $?
  said "ulimit -f 64 with SIGXFSZ blocked" "$cannot_write: File too large"
}

group_injected() {
  # The process edge as a failing file system shows it, made by strace, which
  # answers the program's calls on one file instead of the system. Each case:
  # its name; the input (with printf's %b escapes); the file strace answers
  # for: the program's output or input, a regular file (out, in), or a FIFO
  # between the program and that file (out-pipe, in-pipe), which select can
  # wait for; the descriptor a parent left non-blocking, if any (made so,
  # then strace started on it); the answers;
  # the status and the line on standard error wanted; and what standard
  # output must hold: nothing, the whole dialogue of that input as a clean
  # run writes it, or the dialogue of an input that ends at once. A read
  # that fails after a number that no line feed ended still gives that
  # number, as the end of input would, but status 1 even for the choice 5.
  # EAGAIN where nothing was left non-blocking would come again at once, and
  # so would EAGAIN from a regular file left so, which select calls ready at
  # once: the stream has failed, where waiting for it would spin. A call of
  # the wait that fails is reported with its own errno.
  wait_calls='?poll,ppoll,pselect6,?select'
  edge_cases=(
    "every write takes nothing|5\n|out|-|inject=write:retval=0|1|$cannot_write: No space left on device|nothing"
    "a write fails with an errno that has no text|5\n|out|-|inject=write:error=200|1|$cannot_write: Unknown error 200|nothing"
    "closing standard output fails with EIO|1 2019\n5\n|out|-|inject=close:error=EIO|1|$cannot_write: Input/output error|whole"
    "closing standard output is interrupted, which closes it|1 2019\n5\n|out|-|inject=close:error=EINTR|0||whole"
    "a read fails after a final 5 with no line feed|5|in|-|inject=read:error=EIO:when=2|1|$cannot_read: Input/output error|whole"
    "a read fails after a year with no line feed|1 2019|in|-|inject=read:error=EIO:when=2|1|$cannot_read: Input/output error|whole"
    "every write answers EAGAIN, output not non-blocking|5\n|out|-|inject=write:error=EAGAIN|1|$cannot_write: Resource temporarily unavailable|nothing"
    "every read answers EAGAIN, input not non-blocking|1 2019\n5\n|in|-|inject=read:error=EAGAIN|1|$cannot_read: Resource temporarily unavailable|ended"
    "every write answers EAGAIN, output a non-blocking regular file|5\n|out|1|inject=write:error=EAGAIN|1|$cannot_write: Resource temporarily unavailable|nothing"
    "every read answers EAGAIN, input a non-blocking regular file|1 2019\n5\n|in|0|inject=read:error=EAGAIN|1|$cannot_read: Resource temporarily unavailable|ended"
    "the wait for a non-blocking output fails|1 2019\n5\n|out-pipe|1|inject=write:error=EAGAIN:when=1 inject=$wait_calls:error=EINVAL|1|$cannot_write: Invalid argument|nothing"
    "the wait for a non-blocking input fails|1 2019\n5\n|in-pipe|0|inject=read:error=EAGAIN:when=1 inject=$wait_calls:error=EINVAL|1|$cannot_read: Invalid argument|ended"
    "the fcntl before a wait fails|1 2019\n5\n|in|-|inject=read:error=EAGAIN:when=1 inject=fcntl:error=EBADF:when=1|1|$cannot_read: Bad file descriptor|ended"
    "the fstat before a wait fails|1 2019\n5\n|in-pipe|0|inject=read:error=EAGAIN:when=1 inject=?fstat,?newfstatat:error=EIO:when=1|1|$cannot_read: Input/output error|ended"
    "a signal interrupts the wait for a non-blocking output|1 2019\n5\n|out-pipe|1|inject=write:error=EAGAIN:when=1 inject=$wait_calls:error=EINTR:when=1|0||whole"
    "a signal interrupts the wait for a non-blocking input|1 2019\n5\n|in-pipe|0|inject=read:error=EAGAIN:when=1 inject=$wait_calls:error=EINTR:when=1|0||whole"
  )
  # python3 -c "$nonblocking" FD COMMAND...: runs COMMAND with descriptor FD
  # (- for none) left non-blocking, as a parent may leave it.
  nonblocking='import fcntl, os, sys
if sys.argv[1] != "-":
    fd = int(sys.argv[1])
    fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)
os.execvp(sys.argv[2], sys.argv[2:])'
  expected=$(mktemp) fifo=$(mktemp -u)
  mkfifo "$fifo"
  for c in "${edge_cases[@]}"; do
    IFS='|' read -r name lines watched left answers wanted line holds <<<"$c"
    printf '%b' "$lines" >"$input"
    case $holds in
      nothing) : >"$expected" ;;
      whole) "$program" <"$input" >"$expected" 2>/dev/null ;;
      ended) "$program" </dev/null >"$expected" 2>/dev/null ;;
    esac
    from=$input to=$out
    case $watched in
      in) path=$input ;;
      out) path=$out ;;
      in-pipe)
        path=$fifo from=$fifo
        cat "$input" >"$fifo" &
        ;;
      out-pipe)
        path=$fifo to=$fifo
        cat "$fifo" >"$out" &
        ;;
    esac
    flags=()
    for a in $answers; do flags+=(-e "$a"); done
    # LeakSanitizer cannot stop a process that strace traces.
    ASAN_OPTIONS=$no_leak_check timeout $limit python3 -c "$nonblocking" "$left" \
      strace -qq -o /dev/null -P "$path" "${flags[@]}" "$program" <"$from" >"$to" 2>"$err"
    got=$?
    if [ "$path" = "$fifo" ]; then wait $!; fi
    expect "$name" "$wanted" "$got"
    if [ -n "$line" ]; then said "$name" "$line"; elif [ -s "$err" ]; then bad "$name: standard error '$(cat "$err")'"; fi
    if cmp -s "$out" "$expected"; then
      ok "$name: standard output holds $holds"
    else
      bad "$name: standard output has $(wc -c <"$out") bytes, not $holds ($(wc -c <"$expected"))"
    fi
  done
  # Each stream that fails says so: standard input a directory, then the
  # close of standard output fails.
  # shellcheck disable=SC2094  # -P names the file strace answers for; it reads nothing
  ASAN_OPTIONS=$no_leak_check timeout $limit \
    strace -qq -o /dev/null -P "$out" -e inject=close:error=EIO "$program" </ >"$out" 2>"$err"
  expect "stdin a directory, then closing stdout fails" 1 $?
  if [ "$(cat "$err")" = "$cannot_read: Is a directory"$'\n'"$cannot_write: Input/output error" ]; then
    ok "stdin a directory, then closing stdout fails: a line for each"
  else
    bad "stdin a directory, then closing stdout fails: standard error '$(cat "$err")'"
  fi
  rm -f "$expected" "$fifo"
}

case $group in
  streams) group_streams ;;
  surroundings)
    needs test python3
    group_surroundings
    ;;
  injected)
    needs test strace python3
    group_injected
    ;;
  *)
    echo "faults.sh: no group $group" >&2
    exit 2
    ;;
esac
summary "faults ($group)"
