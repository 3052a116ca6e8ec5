#!/usr/bin/env bash
# Coverage-guided fuzzing of the GBK program as a process, for what the
# in-process target (fuzz/inprocess.sh) cannot see: real file descriptors,
# the GBK bytes and the process's own exit. AFL++ feeds arbitrary bytes as
# standard input to the program built with AddressSanitizer and
# UndefinedBehaviorSanitizer, from the transcripts' inputs and the corpus,
# with a limit of 1 s for one input so that a slow path counts as a hang.
# Then nianli-check runs every input of the queue, also byte by byte, and a
# batch of generated ones, through the properties of tests/check.cpp.
#
#   bash fuzz/run.sh [SECONDS] [BUILD_DIR]
#
# SECONDS of fuzzing (120), in BUILD_DIR (build-fuzz-afl; its name must begin
# with build-fuzz). Fails on any crash, hang or failed property; what was
# found is left under BUILD_DIR/findings/default/{crashes,hangs}.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
dir=${2:-build-fuzz-afl}
jobs=${FUZZ_JOBS:-2}

# afl-g++-fast (the GCC plugin) where it works with this GCC; otherwise
# afl-g++, whose instrumentation is done by the assembler pass. Both keep
# GCC and so its GBK execution character set.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'int main() { return 0; }' >"$probe/p.cpp"
if AFL_QUIET=1 afl-g++-fast "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  cxx=afl-g++-fast
else
  cxx=afl-g++
fi
echo "== building with $cxx in $dir"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CXX=$cxx AFL_QUIET=1 cmake -S . -B "$dir" -G Ninja --fresh -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIANLI_TESTS=ON \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
AFL_QUIET=1 cmake --build "$dir" -j "$jobs" --target nianli nianli-check
program=$dir/nianli checker=$dir/tests/nianli-check

seeds=$dir/seeds
rm -rf "$seeds" "$dir/findings"
"$checker" --seeds "$seeds" tests/transcripts/*.t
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
echo "== properties over generated inputs"
"$checker" --generate "${FUZZ_GENERATED:-1000}" --seed "$(date +%s)" "$program" || status=1
exit $status
