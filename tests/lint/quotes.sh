#!/usr/bin/env bash
# What the documents quote of the program, against what it writes
# (quotes.py says how), for ctest.
#
#   bash tests/lint/quotes.sh PROGRAM
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
needs test python3
exec python3 "$here/quotes.py" "$1" "${NIANLI_CHARSET:-GBK}"
