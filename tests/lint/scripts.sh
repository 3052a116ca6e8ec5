#!/usr/bin/env bash
# Every shell script of the project passes shellcheck, with no finding, and
# none takes a status from a pipe whose reader may leave early under
# pipefail (pipefail.pl says why), which shellcheck does not see.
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
if races=$(cd "$root" && perl tests/lint/pipefail.pl "${scripts[@]}"); then
  ok "pipefail: no status taken from a reader that may leave early"
else
  bad "pipefail: a status that SIGPIPE may decide, in:"
  printf '%s\n' "$races"
fi
summary scripts
