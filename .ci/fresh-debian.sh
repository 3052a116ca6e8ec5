#!/usr/bin/env bash
# What a new user meets: the README's commands, as they stand in README.md,
# pasted in order into a fresh minbase Debian (.ci/chroot.sh), with exactly
# the packages the README names. "Build and run" installs the build's
# packages, then builds and runs the UTF-8 program, here on the input
# `3 2019 10 1` and `5`, which must show the menu and National Day; "Test"
# installs the checks' packages, then runs the test command, which must pass.
#
#   bash .ci/fresh-debian.sh SUITE [DIR]
#
# SUITE is a Debian release (trixie, bookworm); the chroot is made in DIR
# (/var/tmp/nianli-fresh/SUITE), afresh every time, from a clean clone of the
# last commit. Needs root and deps/fresh.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
suite=${1:?usage: bash .ci/fresh-debian.sh SUITE [DIR]} dir=${2:-/var/tmp/nianli-fresh/$1}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# blocks HEADING: the ```sh blocks of README.md's section HEADING, one
# command a line, in order.
blocks() {
  awk -v want="## $1" '
    /^## / { in_section = ($0 == want) }
    in_section && /^```sh$/ { in_block = 1; next }
    in_block && /^```$/ { in_block = 0; next }
    in_section && in_block { print }
  ' README.md
}
build=$(blocks "Build and run") test=$(blocks "Test")
install_build=$(grep '^apt-get install ' <<<"$build" || true) run=$(awk '!/^apt-get install / { print; exit }' <<<"$build")
install_test=$(grep '^apt-get install ' <<<"$test" || true) check=$(awk '!/^apt-get install / { print; exit }' <<<"$test")
for c in install_build run install_test check; do
  if [ -z "${!c}" ]; then
    echo "fresh-debian.sh: README.md has no $c command where this script looks for it" >&2
    exit 2
  fi
done

git clone -q . "$scratch/nianli"
rm -rf "$scratch/nianli/.git"
# The commands as a user types them as root; apt-get is told yes.
cat >"$scratch/user.sh" <<EOF
set -e
cd /root/nianli
echo "-- Debian \$(cat /etc/debian_version)"
apt-get update -qq
echo "\\$ ${install_build}"
${install_build/apt-get install/apt-get install -y -qq} >/dev/null
echo "\\$ ${run} (input: 3 2019 10 1, then 5)"
printf '3 2019 10 1\\n5\\n' | ( ${run} ) >/root/run.out
echo "\\$ ${install_test}"
${install_test/apt-get install/apt-get install -y -qq} >/dev/null
echo "\\$ ${check}"
${check}
EOF
echo "== the README's commands in a fresh Debian $suite, in $dir"
status=0
bash .ci/chroot.sh --copy "$scratch/nianli:/root/nianli" --copy "$scratch/user.sh:/root/user.sh" \
  "$suite" "$dir" bash /root/user.sh || status=$?
if [ "$status" = 0 ]; then
  # The UTF-8 program's texts, as the checks know them.
  # shellcheck source=../tests/lib/texts.sh
  source tests/lib/texts.sh
  title=$(text title) national_day=$(text national_day)
  if grep -qF -- "$title" "$dir/root/run.out" && grep -qF -- "$national_day" "$dir/root/run.out"; then
    echo "ok   the run command showed the menu and $national_day"
  else
    echo "FAIL the run command did not show the menu and $national_day:"
    cat "$dir/root/run.out"
    status=1
  fi
fi
exit $status
