#!/usr/bin/env bash
# Runs a Windows program under Wine the way a Windows pipeline feeds it: its
# standard input and output are pipes, not files or a console.
#
#   bash tests/windows/run.sh WINE EXE [crlf]
#
# With crlf every line feed of the input becomes CR LF, as a Windows console or
# a Windows text file gives it. The status is the program's (pipefail); a run
# that hangs is ended after a minute with status 124 rather than holding up
# the whole test.
set -o pipefail
if [ "${3:-}" = crlf ]; then sed -z 's/\n/\r\n/g'; else cat; fi | timeout 60 "$1" "$2" | cat
