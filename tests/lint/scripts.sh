#!/usr/bin/env bash
# Every shell script of the project passes shellcheck, with no finding.
#
#   bash tests/lint/scripts.sh
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
needs lint shellcheck
root=$(cd "$here/../.." && pwd)
mapfile -t scripts < <(cd "$root" && find . -path ./build -prune -o \( -name '*.sh' -o -path ./.ci/run \) -type f -print | sort)
if (cd "$root" && shellcheck "${scripts[@]}"); then
  ok "shellcheck: ${#scripts[@]} scripts, no finding"
else
  bad "shellcheck: findings above"
fi
summary scripts
