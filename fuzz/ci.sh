#!/usr/bin/env bash
# CI's fuzzing step: a bounded run of fuzz/run.sh; any crash, hang or failed
# property fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash fuzz/run.sh "${FUZZ_SECONDS:-120}" build-fuzz-ci
