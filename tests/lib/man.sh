# shellcheck shell=bash
# render PAGE OUT [WIDTH [ascii]]: the manual page as man shows it, into
# OUT: on a UTF-8 terminal WIDTH (80) columns wide, or, with ascii, in the
# POSIX locale, where man writes ASCII; false when man warns (the warnings
# are in OUT.err). Formatting is stripped whatever the caller's
# MAN_KEEP_FORMATTING.
render() {
  local width=${3:-80}
  if [ "${4:-}" = ascii ]; then
    LANG=C LC_ALL=C MANWIDTH=$width MAN_KEEP_FORMATTING='' man --warnings -l "$1" 2>"$2.err" >"$2"
  else
    LC_ALL=C.UTF-8 MANWIDTH=$width MAN_KEEP_FORMATTING='' man -E UTF-8 --warnings -l "$1" 2>"$2.err" >"$2"
  fi
  [ ! -s "$2.err" ]
}
