#!/usr/bin/env bash
# A check that cannot be built here: skips, saying why.
#
#   bash tests/lib/skip.sh REASON
# shellcheck source=report.sh
source "$(dirname "$0")/report.sh"
skip "$1"
