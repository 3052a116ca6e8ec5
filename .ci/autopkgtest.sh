#!/usr/bin/env bash
# The packages as a Debian developer builds and tests them, each in a fresh
# minbase Debian SUITE (.ci/chroot.sh):
#
#   build: the release tarball unpacked, `apt-get build-dep ./`
#     (Build-Depends, nothing they recommend), then `dpkg-buildpackage -us
#     -uc -b` with every check of both trees; the program is bound at once
#     (readelf: BIND_NOW), and lintian, run as a user with every tag shown,
#     prints nothing for the .changes (both packages, their -dbgsym packages
#     and the .buildinfo);
#   test: in another fresh system, which has none of the build's packages,
#     autopkgtest on those packages, whose null backend takes that system as
#     its testbed: debian/tests on nianli and on nianli-utf8, each installed
#     in its turn with what its test Depends on, and nothing else.
#
#   bash .ci/autopkgtest.sh SUITE [DIR]
#
# SUITE is a Debian release (bookworm, trixie); the two systems are made
# afresh in DIR/build and DIR/test (DIR: /var/tmp/nianli-deb-autopkgtest/
# SUITE); the packages stay in DIR/build/root/build, autopkgtest's logs in
# DIR/test/root/autopkgtest. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
suite=${1:?usage: bash .ci/autopkgtest.sh SUITE [DIR]} dir=${2:-/var/tmp/nianli-deb-autopkgtest/${1:-}}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tarball=$(bash packaging/release.sh "$scratch" 2>/dev/null)
name=$(basename "$tarball" .tar.gz)

# What both systems run first: step WHAT COMMAND... runs COMMAND, saying
# what it ran and how long it took, and shows its output only when it fails.
cat >"$scratch/step.sh" <<'STEP'
set -eu
step() {
  what=$1 start=$(date +%s)
  shift
  echo "\$ $*"
  if ! "$@" >/root/step.log 2>&1; then
    cat /root/step.log
    echo "FAIL $what"
    exit 1
  fi
  echo "   ($what: $(($(date +%s) - start)) s)"
}
echo "-- Debian $(cat /etc/debian_version)"
cd /root/build
tar -xzf "$1.tar.gz"
cd "$1"
step "the archive's lists" apt-get update
STEP

cat >"$scratch/build.sh" <<'BUILD'
. /root/step.sh
step "the build's packages" apt-get build-dep -y --no-install-recommends ./
step "the packages, every check run" dpkg-buildpackage -us -uc -b
grep 'tests passed' /root/step.log | sed 's/^/   /'
(cd .. && ls -1 ./*.deb ./*.changes ./*.buildinfo)
changes=$(ls ../*.changes)
mkdir -p /root/unpacked
for deb in ../nianli_*.deb ../nianli-utf8_*.deb; do
  dpkg-deb -x "$deb" "/root/unpacked/$(basename "$deb")"
  echo "\$ readelf -d usr/bin/nianli of $(basename "$deb")"
  readelf -d "/root/unpacked/$(basename "$deb")/usr/bin/nianli" | grep -E 'NEEDED|FLAGS'
done
step "lintian installed" apt-get install -y --no-install-recommends lintian
echo "-- $(dpkg-query -W -f '${Package} ${Version}' lintian)"
chmod 755 /root
chmod -R a+rX /root/build
echo "\$ lintian --pedantic --display-info --display-experimental $changes (as nobody)"
runuser -u nobody -- env HOME=/tmp lintian --pedantic --display-info --display-experimental "$changes" >/root/lintian.txt 2>&1 || true
if [ -s /root/lintian.txt ]; then
  cat /root/lintian.txt
  echo "FAIL lintian said the above"
  exit 1
fi
echo "ok   lintian says nothing"
BUILD

cat >"$scratch/test.sh" <<'TEST'
. /root/step.sh
step "autopkgtest installed" apt-get install -y --no-install-recommends autopkgtest
echo "-- $(dpkg-query -W -f '${Package} ${Version}' autopkgtest)"
changes=$(ls ../*.changes)
echo "\$ autopkgtest -o /root/autopkgtest $changes ./ -- null"
start=$(date +%s)
status=0
autopkgtest -o /root/autopkgtest "$changes" ./ -- null >/root/autopkgtest.log 2>&1 || status=$?
cat /root/autopkgtest/summary
if [ "$status" != 0 ]; then
  tail -n 60 /root/autopkgtest.log
  echo "FAIL autopkgtest: status $status"
  exit 1
fi
echo "   (autopkgtest: $(($(date +%s) - start)) s)"
TEST

mkdir -p "$dir"
echo "== build: the packages built in a fresh Debian $suite, in $dir/build"
bash .ci/chroot.sh --copy "$tarball:/root/build/$name.tar.gz" --copy "$scratch/step.sh:/root/step.sh" \
  --copy "$scratch/build.sh:/root/build.sh" "$suite" "$dir/build" bash /root/build.sh "$name"
echo "== test: autopkgtest on them in another fresh Debian $suite, in $dir/test"
made=()
for f in "$dir"/build/root/build/*.deb "$dir"/build/root/build/*.changes "$dir"/build/root/build/*.buildinfo; do
  made+=(--copy "$f:/root/build/$(basename "$f")")
done
bash .ci/chroot.sh --copy "$tarball:/root/build/$name.tar.gz" --copy "$scratch/step.sh:/root/step.sh" \
  --copy "$scratch/test.sh:/root/test.sh" "${made[@]}" "$suite" "$dir/test" bash /root/test.sh "$name"
