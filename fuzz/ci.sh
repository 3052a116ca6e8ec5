#!/usr/bin/env bash
# CI's fuzzing step: the in-process target for 3,000,000 runs in two
# processes (at most FUZZ_SECONDS, 420), then a short run of AFL++ on the
# GBK program as a process (FUZZ_AFL_SECONDS, 30). Any crash, hang, leak or
# failed property fails it, and so does a count of fewer runs.
set -euo pipefail
cd "$(dirname "$0")/.."
log=$(mktemp)
trap 'rm -f "$log"' EXIT
FUZZ_RUNS=3000000 bash fuzz/inprocess.sh "${FUZZ_SECONDS:-420}" 2 | tee "$log"
runs=$(sed -n 's/^fuzzing: \([0-9]*\) executions.*/\1/p' "$log")
if [ "${runs:-0}" -lt 3000000 ]; then
  echo "FAIL the in-process target ran ${runs:-0} times, fewer than 3,000,000"
  exit 1
fi
FUZZ_GENERATED=300 bash fuzz/run.sh "${FUZZ_AFL_SECONDS:-30}" build-fuzz-ci
