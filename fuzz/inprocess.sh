#!/usr/bin/env bash
# In-process fuzzing of the dialogue: libFuzzer runs the program's own
# dialogue code (fuzz/target.cpp) on every input it makes, under
# AddressSanitizer and UndefinedBehaviorSanitizer, with the properties
# checked on every run.
#
#   bash fuzz/inprocess.sh SECONDS [JOBS]
#
# Builds the fuzz preset (Clang, UTF-8) in build-fuzz, seeds from every
# transcript's input and fuzz/corpus with fuzz/nianli.dict, and fuzzes for
# SECONDS in JOBS processes (2). What it finds stays in
# build-fuzz/inprocess/artifacts, the corpus it grew in
# build-fuzz/inprocess/corpus. With FUZZ_RUNS set, the jobs stop once they
# have made that many runs between them, if SECONDS have not passed first.
# Fails on any crash, leak, timeout, memory limit or violated property. The
# last line reads
#   fuzzing: N executions in S s, E edges, C crashes
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: bash fuzz/inprocess.sh SECONDS [JOBS]}
jobs=${2:-2}
dir=build-fuzz work=build-fuzz/inprocess

echo "== building the fuzz preset in $dir"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
rm -rf "$work/seeds" "$work/artifacts" "$work"/fuzz-*.log
mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
"$dir/tests/nianli-check" --seeds "$work/seeds" tests/transcripts/*.t
cp fuzz/corpus/* "$work/seeds/"

runs=-1
[ -n "${FUZZ_RUNS:-}" ] && runs=$(((FUZZ_RUNS + jobs - 1) / jobs))  # each job's share
echo "== fuzzing for $seconds s in $jobs processes${FUZZ_RUNS:+, or until $FUZZ_RUNS runs}"
start=$SECONDS
# -timeout: a run of over 2 s is a hang; -rss_limit_mb bounds the whole
# process, -malloc_limit_mb any one allocation. Inputs stay within 1 KiB:
# longer ones reach nothing more in-process (a line is taken whole, numbers
# stop growing at 11 digits, a few commands fill the output buffer) and run
# slower for their output; huge inputs are tests/faults.sh's.
(
  cd "$work"
  ASAN_OPTIONS=detect_leaks=1 ../fuzz/nianli-fuzz -jobs="$jobs" -workers="$jobs" -max_total_time="$seconds" -runs="$runs" \
    -dict=../../fuzz/nianli.dict -max_len=1024 -timeout=2 -rss_limit_mb=1024 -malloc_limit_mb=64 \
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
[ "$found" = 0 ]
