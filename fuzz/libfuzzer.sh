#!/usr/bin/env bash
# In-process fuzzing of the dialogue: libFuzzer runs the program's own
# dialogue code (fuzz/target.cpp) on every input it makes, under
# AddressSanitizer and UndefinedBehaviorSanitizer, with the properties
# checked on every run.
#
#   bash fuzz/libfuzzer.sh SECONDS [JOBS [RUNS [WERROR]]]
#
# Builds the libfuzzer preset (Clang, UTF-8) in build/libfuzzer, with
# NIANLI_WERROR=WERROR (OFF), seeds from every transcript's input and
# fuzz/corpus with fuzz/nianli.dict, and fuzzes for SECONDS in JOBS
# processes (2). Given RUNS, the jobs stop once they have made that many
# runs between them, if SECONDS have not passed first, and fewer runs fail.
# What it finds stays in build/libfuzzer/campaign/artifacts, the corpus it
# grew in build/libfuzzer/campaign/corpus. Fails on any crash, leak,
# timeout, memory limit or violated property. The last line reads
#   fuzzing: N executions in S s, E edges, C crashes
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../tests/lib/report.sh
source tests/lib/report.sh
seconds=${1:?usage: bash fuzz/libfuzzer.sh SECONDS [JOBS [RUNS [WERROR]]]}
jobs=${2:-2} wanted=${3:-} werror=${4:-OFF}
dir=build/libfuzzer work=build/libfuzzer/campaign
needs fuzz clang++
if ! clang++ -fsanitize=fuzzer -x c++ - -o /dev/null <<<'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' 2>/dev/null; then
  skip "needs Clang's libFuzzer (Debian: apt-get install $(cat deps/fuzz.txt))"
fi

echo "== building the libfuzzer preset in $dir"
cmake --preset libfuzzer -DNIANLI_WERROR="$werror" >/dev/null
cmake --build --preset libfuzzer --target nianli-fuzz nianli-seeds >/dev/null
rm -rf "$work/seeds" "$work/artifacts" "$work"/fuzz-*.log
mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
"$dir/fuzz/nianli-seeds" "$work/seeds" tests/golden/transcripts/*.t
cp fuzz/corpus/* "$work/seeds/"

runs=-1
[ -n "$wanted" ] && runs=$(((wanted + jobs - 1) / jobs))  # each job's share
echo "== fuzzing for $seconds s in $jobs processes${wanted:+, or until $wanted runs}"
start=$SECONDS
# -timeout: a run of over 2 s is a hang; -rss_limit_mb bounds the whole
# process, -malloc_limit_mb any one allocation. Inputs stay within 1 KiB:
# longer ones reach nothing more in-process (a line is taken whole, numbers
# stop growing at 11 digits, a few commands fill the output buffer) and run
# slower for their output; huge inputs are tests/faults.sh's.
(
  cd "$work"
  ASAN_OPTIONS=detect_leaks=1 ../fuzz/nianli-fuzz -jobs="$jobs" -workers="$jobs" -max_total_time="$seconds" -runs="$runs" \
    -dict=../../../fuzz/nianli.dict -max_len=1024 -timeout=2 -rss_limit_mb=1024 -malloc_limit_mb=64 \
    -artifact_prefix=artifacts/ -print_final_stats=1 corpus seeds >/dev/null 2>&1 || true
)
elapsed=$((SECONDS - start))

# Each job's log ends with its runs ("Done N runs in S second(s)") and its
# last status line ("cov: E ...").
# A job that crashed has no Done line: its runs are the units it executed.
executions=0 edges=0
for log in "$work"/fuzz-*.log; do
  n=$(awk '/^Done [0-9]+ runs/ {n = $2} /^stat::number_of_executed_units:/ {if (n == "") n = $2} END {print n + 0}' "$log")
  e=$(awk '{for (i = 1; i < NF; i++) if ($i == "cov:") e = $(i + 1)} END {print e + 0}' "$log")
  executions=$((executions + n))
  if [ "$e" -gt "$edges" ]; then edges=$e; fi
done
found=$(find "$work/artifacts" -type f | wc -l)
for f in "$work"/artifacts/*; do
  [ -e "$f" ] || continue
  echo "== found: $f"
  od -c "$f" | head -10
  grep -h -A12 -E '^==[0-9]+==ERROR|^nianli-fuzz:' "$work"/fuzz-*.log | head -40 || true
done
if [ "$executions" = 0 ]; then
  tail -20 "$work"/fuzz-*.log
  echo "fuzzing: no executions"
  exit 1
fi
echo "fuzzing: $executions executions in $elapsed s, $edges edges, $found crashes"
if [ -n "$wanted" ] && [ "$executions" -lt "$wanted" ]; then
  echo "FAIL $executions runs, fewer than $wanted"
  exit 1
fi
[ "$found" = 0 ]
