# shellcheck shell=bash
# What the check scripts share, sourced by them: ok and bad report one
# check each, summary ends a script with its count of failures, and needs
# ends it as skipped when a tool is missing.
failures=0
ok() { echo "ok   $*"; }
bad() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
# summary NAME: the last line, and status 0 only when nothing failed.
summary() {
  echo "$1: $failures failures"
  [ "$failures" = 0 ]
}
# skip WHY: ends the script as skipped (status 77, which ctest reports so),
# leaving WHY for ctest to list at the end of the run; where every check is
# required (NIANLI_TESTS=ON), it fails instead.
skip() {
  if [ "${NIANLI_TESTS:-}" = ON ]; then
    echo "FAIL every check is required, and this one $*"
    exit 1
  fi
  echo "skipped: $*"
  if [ -n "${NIANLI_SKIPPED:-}" ] && [ -n "${NIANLI_TEST_NAME:-}" ]; then
    mkdir -p "$NIANLI_SKIPPED" && echo "$*" >"$NIANLI_SKIPPED/$NIANLI_TEST_NAME"
  fi
  exit 77
}
# needs PURPOSE COMMAND...: skips unless every COMMAND is found, naming the
# Debian packages deps/PURPOSE.txt lists.
needs() {
  local purpose=$1 missing=() c
  shift
  for c in "$@"; do
    command -v "$c" >/dev/null || missing+=("$c")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    skip "needs ${missing[*]} (Debian: apt-get install $(cat "$(dirname "${BASH_SOURCE[0]}")/../../deps/$purpose.txt"))"
  fi
}
