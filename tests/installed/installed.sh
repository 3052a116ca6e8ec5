#!/usr/bin/env bash
#   bash tests/installed/installed.sh TREE WORK
status=0
bash "$(dirname "$0")/install.sh" "$1" "$2" || status=1
bash "$(dirname "$0")/manpages.sh" "$1" "$2" || status=1
exit $status
