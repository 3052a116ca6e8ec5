# Helpers of the test scripts, sourced by them: ok and bad report one check
# each, summary ends a script with its count of failures.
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

# The project's version, as CMakeLists.txt gives it.
version=$(sed -n 's/^project(nianli VERSION \([0-9.]*\).*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt")

# render PAGE OUT: the manual page as man shows it on an 80-column UTF-8
# terminal, into OUT; false when man warns (the warnings are in OUT.err).
render() {
  LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man -E UTF-8 --warnings -l "$1" 2>"$2.err" >"$2"
  [ ! -s "$2.err" ]
}

# The closing line, "\n感谢您的使用！\n", in GBK, as tail_hex spells it.
closing_gbk=0ab8d0d0bbc4fab5c4cab9d3c3a3a10a
# tail_hex FILE N: the last N bytes of FILE in hex, no spaces.
tail_hex() { tail -c "$2" "$1" | od -An -tx1 | tr -d ' \n'; }
