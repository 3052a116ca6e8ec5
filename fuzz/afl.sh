#!/usr/bin/env bash
# Coverage-guided fuzzing of the GBK program as a process, for what the
# in-process target (fuzz/libfuzzer.sh) cannot see: real file descriptors,
# the GBK bytes and the process's own exit. AFL++ feeds arbitrary bytes as
# standard input to the program of an afl preset tree (afl-g++, GCC and so
# its GBK execution character set, with AddressSanitizer and
# UndefinedBehaviorSanitizer), from the transcripts' inputs and the corpus,
# with a limit of 5 s for one input, past which a run counts as a hang.
# Then nianli-check runs every input of the queue, also byte by byte,
# through the properties of every run (tests/process/check/properties.h).
#
#   bash fuzz/afl.sh TREE EXECUTIONS SEED
#
# TREE is a built tree of the afl preset (build/afl); AFL++ makes about
# EXECUTIONS runs from the seed SEED. Fails on any crash, hang or failed
# property, whatever it found staying in TREE/fuzz/findings/default/
# {crashes,hangs}; how long it takes says nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/lib/report.sh
source "$here/../tests/lib/report.sh"
tree=$(realpath "${1:?usage: bash fuzz/afl.sh TREE EXECUTIONS SEED}") executions=${2:?} seed=${3:?}
needs fuzz afl-fuzz
program=$tree/nianli checker=$tree/tests/nianli-check work=$tree/fuzz
[ -x "$program" ] || skip "no $program: build the afl preset"

seeds=$work/seeds findings=$work/findings
rm -rf "$seeds" "$findings"
"$work/nianli-seeds" "$seeds" "$here"/../tests/golden/transcripts/*.t
cp "$here"/corpus/* "$seeds"/

export AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_UI=1 AFL_NO_AFFINITY=1
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=0:symbolize=0
echo "== fuzzing: about $executions executions from seed $seed"
afl-fuzz -i "$seeds" -o "$findings" -x "$here/nianli.dict" -t 5000 -m none -E "$executions" -s "$seed" -- "$program" \
  >"$work/afl.log" 2>&1 || { tail -40 "$work/afl.log"; echo "afl-fuzz failed"; exit 1; }
out=$findings/default
stat() { awk -F' *: *' -v k="$1" '$1 == k {print $2}' "$out/fuzzer_stats"; }
crashes=$(stat saved_crashes) hangs=$(stat saved_hangs)
echo "fuzzing: $(stat execs_done) executions in $(stat run_time) s," \
  "$(stat corpus_count) inputs in the queue, $(stat edges_found) edges," \
  "$crashes crashes, $hangs hangs, slowest run $(stat slowest_exec_ms) ms"

status=0
for kind in crashes hangs; do
  for f in "$out/$kind"/id:*; do
    [ -e "$f" ] || continue
    status=1
    echo "== $kind: $f"
    od -c -N 320 "$f"
    ASAN_OPTIONS=symbolize=1 UBSAN_OPTIONS=print_stacktrace=1 timeout 10 "$program" <"$f" 2>&1 >/dev/null | head -30 || true
  done
done

echo "== properties over the queue"
"$checker" --bytewise "$program" "$out/queue" || status=1
exit $status
