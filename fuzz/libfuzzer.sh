#!/usr/bin/env bash
# In-process fuzzing of the dialogue: libFuzzer runs the program's own
# dialogue code (fuzz/target.cpp) on every input it makes, under
# AddressSanitizer and UndefinedBehaviorSanitizer, with the properties
# checked on every run.
#
#   bash fuzz/libfuzzer.sh TREE RUNS SEED [JOBS]
#
# TREE is a built tree of the libfuzzer preset (build/libfuzzer). The
# campaign is RUNS runs in all, shared by JOBS processes (2), the first
# seeded with SEED, the next with SEED + 1 and so on, each starting from
# every transcript's input, fuzz/corpus and the corpus grown by earlier
# campaigns in TREE/fuzz/campaign/corpus, with fuzz/nianli.dict. It fails on
# any crash, leak, timeout, memory limit or violated property, whatever it
# finds staying in TREE/fuzz/campaign/artifacts; how long it takes says
# nothing. The last line reads
#   fuzzing: N executions in S s, E edges, C findings
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/lib/report.sh
source "$here/../tests/lib/report.sh"
tree=$(realpath "${1:?usage: bash fuzz/libfuzzer.sh TREE RUNS SEED [JOBS]}") runs=${2:?} seed=${3:?} jobs=${4:-2}
fuzzer=$tree/fuzz/nianli-fuzz work=$tree/fuzz/campaign
[ -x "$fuzzer" ] || skip "no $fuzzer: build the libfuzzer preset"

rm -rf "$work/seeds" "$work/artifacts" "$work"/job-*.log
mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
"$tree/fuzz/nianli-seeds" "$work/seeds" "$here"/../tests/golden/transcripts/*.t
cp "$here"/corpus/* "$work/seeds/"

echo "== fuzzing: $runs runs in $jobs processes, seeds $seed to $((seed + jobs - 1))"
start=$SECONDS
# -timeout: a run of over 10 s is a hang; -rss_limit_mb bounds the whole
# process, -malloc_limit_mb any one allocation. Inputs stay within 1 KiB:
# longer ones reach nothing more in-process (a line is taken whole, numbers
# stop growing at 11 digits, a few commands fill the output buffer) and run
# slower for their output; huge inputs are tests/process/faults.sh's.
pids=()
for ((j = 0; j < jobs; j++)); do
  share=$(((runs + jobs - 1 - j) / jobs))
  (
    cd "$work"
    exec env ASAN_OPTIONS=detect_leaks=1 "$fuzzer" -runs="$share" -seed=$((seed + j)) \
      -dict="$here/nianli.dict" -max_len=1024 -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=64 \
      -artifact_prefix=artifacts/ -print_final_stats=1 corpus seeds
  ) >"$work/job-$j.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
elapsed=$((SECONDS - start))

# Each job's log ends with its runs ("Done N runs in S second(s)"), or, for a
# job that stopped at a finding, the units it executed; and its coverage
# ("cov: E ...").
executions=0 edges=0
for log in "$work"/job-*.log; do
  n=$(awk '/^Done [0-9]+ runs/ {n = $2} /^stat::number_of_executed_units:/ {if (n == "") n = $2} END {print n + 0}' "$log")
  e=$(awk '{for (i = 1; i < NF; i++) if ($i == "cov:") e = $(i + 1)} END {print e + 0}' "$log")
  executions=$((executions + n))
  if [ "$e" -gt "$edges" ]; then edges=$e; fi
done
found=$(find "$work/artifacts" -type f | wc -l)
for f in "$work"/artifacts/*; do
  [ -e "$f" ] || continue
  echo "== found: $f"
  od -c -N 160 "$f"
  grep -h -A12 -E '^==[0-9]+==ERROR|^nianli-fuzz:' "$work"/job-*.log | head -40 || true
done
echo "fuzzing: $executions executions in $elapsed s, $edges edges, $found findings"
if [ "$found" != 0 ]; then
  exit 1
fi
if [ "$executions" -lt "$runs" ]; then
  tail -20 "$work"/job-*.log
  echo "FAIL the fuzzer stopped after $executions of $runs runs"
  exit 1
fi
