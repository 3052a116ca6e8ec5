#!/usr/bin/env bash
# Coverage-guided fuzzing of the GBK program as a process, for what the
# in-process target (fuzz/libfuzzer.sh) cannot see: real file descriptors,
# the GBK bytes and the process's own exit. AFL++ feeds arbitrary bytes as
# standard input to the program of the afl preset (afl-g++, GCC and so its
# GBK execution character set, with AddressSanitizer and
# UndefinedBehaviorSanitizer), from the transcripts' inputs and the corpus,
# with a limit of 1 s for one input so that a slow path counts as a hang.
# Then nianli-check runs every input of the queue, also byte by byte, and
# GENERATED fresh inputs, through the properties of every run
# (tests/process/check/properties.h). Those checks take longer than the
# fuzzing: 120 s of it make about 5 minutes in all.
#
#   bash fuzz/afl.sh [SECONDS [GENERATED [WERROR]]]
#
# SECONDS of fuzzing (120) in build/afl, built with NIANLI_WERROR=WERROR
# (OFF); GENERATED inputs (1000). Fails on any crash, hang or failed
# property; what was found is left under build/afl/findings/default/
# {crashes,hangs}.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../tests/lib/report.sh
source tests/lib/report.sh
seconds=${1:-120} generated=${2:-1000} werror=${3:-OFF}
dir=build/afl
needs fuzz afl-fuzz afl-g++

echo "== building the afl preset in $dir"
AFL_QUIET=1 cmake --preset afl -DNIANLI_WERROR="$werror" >/dev/null
AFL_QUIET=1 cmake --build --preset afl --target nianli nianli-check nianli-seeds
program=$dir/nianli checker=$dir/tests/nianli-check

seeds=$dir/seeds
rm -rf "$seeds" "$dir/findings"
"$dir/fuzz/nianli-seeds" "$seeds" tests/golden/transcripts/*.t
cp fuzz/corpus/* "$seeds"/ 2>/dev/null || true

export AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_UI=1 AFL_NO_AFFINITY=1
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=0:symbolize=0
echo "== fuzzing for $seconds s"
afl-fuzz -i "$seeds" -o "$dir/findings" -x fuzz/nianli.dict -t 1000 -m none -V "$seconds" -- "$program" \
  >"$dir/afl.log" 2>&1 || { tail -40 "$dir/afl.log"; echo "afl-fuzz failed"; exit 1; }
out=$dir/findings/default
stat() { awk -F' *: *' -v k="$1" '$1 == k {print $2}' "$out/fuzzer_stats"; }
crashes=$(stat saved_crashes) hangs=$(stat saved_hangs)
echo "fuzzing: $(stat execs_done) executions in $(stat run_time) s ($(stat execs_per_sec)/s)," \
  "$(stat corpus_count) inputs in the queue, $(stat edges_found) edges," \
  "$crashes crashes, $hangs hangs, slowest run $(stat slowest_exec_ms) ms"

status=0
for kind in crashes hangs; do
  for f in "$out/$kind"/id:*; do
    [ -e "$f" ] || continue
    status=1
    echo "== $kind: $f"
    od -c "$f" | head -20
    ASAN_OPTIONS=symbolize=1 UBSAN_OPTIONS=print_stacktrace=1 timeout 10 "$program" <"$f" 2>&1 >/dev/null | head -30 || true
  done
done

echo "== properties over the queue"
"$checker" --bytewise "$program" "$out/queue" || status=1
if [ "$generated" -gt 0 ]; then
  echo "== properties over generated inputs"
  "$checker" --generate "$generated" --seed "$(date +%s)" "$program" || status=1
fi
exit $status
