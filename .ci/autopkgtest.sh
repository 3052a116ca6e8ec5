#!/usr/bin/env bash
# The packages as a Debian developer builds and tests them, in a fresh
# minbase Debian SUITE (.ci/chroot.sh): the release tarball unpacked,
# `apt-get build-dep ./` (Build-Depends, nothing they recommend), then
# `dpkg-buildpackage -us -uc -b` with every check of both trees; the
# program is bound at once (readelf: BIND_NOW) and lintian, run as a user,
# prints no tag for the .changes (both packages, their -dbgsym packages and
# the .buildinfo); then autopkgtest, whose null backend takes the chroot as
# its testbed, runs debian/tests on nianli and on nianli-utf8, each
# installed in its turn.
#
#   bash .ci/autopkgtest.sh SUITE [DIR]
#
# SUITE is a Debian release (bookworm, trixie); the chroot is made afresh in
# DIR (/var/tmp/nianli-deb-autopkgtest/SUITE), where the packages stay in
# root/build and autopkgtest's logs in root/autopkgtest. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
suite=${1:?usage: bash .ci/autopkgtest.sh SUITE [DIR]} dir=${2:-/var/tmp/nianli-deb-autopkgtest/${1:-}}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tarball=$(bash packaging/release.sh "$scratch" 2>/dev/null)
name=$(basename "$tarball" .tar.gz)

# What runs inside, as root; each step says what it ran and how long it took.
cat >"$scratch/inside.sh" <<'INSIDE'
set -eu
name=$1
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
tar -xzf "$name.tar.gz"
cd "$name"
step "the archive's lists" apt-get update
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
step "lintian and autopkgtest installed" apt-get install -y --no-install-recommends lintian autopkgtest
chmod 755 /root
chmod -R a+rX /root/build
echo "-- $(dpkg-query -W -f '${Package} ${Version}  ' lintian autopkgtest)"
echo "\$ lintian --pedantic --display-info --display-experimental $changes (as nobody)"
runuser -u nobody -- env HOME=/tmp lintian --pedantic --display-info --display-experimental "$changes" >/root/lintian.txt 2>&1 || true
if [ -s /root/lintian.txt ]; then
  cat /root/lintian.txt
  echo "FAIL lintian said the above"
  exit 1
fi
echo "ok   lintian says nothing"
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
INSIDE
echo "== the packages built and tested in a fresh Debian $suite, in $dir"
bash .ci/chroot.sh --copy "$tarball:/root/build/$name.tar.gz" --copy "$scratch/inside.sh:/root/inside.sh" \
  "$suite" "$dir" bash /root/inside.sh "$name"
