#!/usr/bin/env bash
# The Debian packages, built as a distribution builds them, from the release
# tarball unpacked in a scratch folder whose path has a space
# (dpkg-buildpackage writes its results beside the source tree, and so
# never beside this clone): for this
# machine's architecture with the checks of both trees (dh_auto_test), and
# cross-built for arm64 with Debian's cross toolchain, where the checks
# cannot run (nocheck, and the nocheck build profile; CI's cross step runs
# them under qemu). The results, the .debs, -dbgsym packages, .buildinfo and
# .changes of each, go into build/ci/debs/, and tests/installed/package.sh
# checks them, with the transcript runner the first build made.
#
#   bash .ci/debs.sh
#
# Needs deps/package.txt and deps/cross.txt, and what Build-Depends lists.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
# shellcheck source=../tests/lib/report.sh
source tests/lib/report.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
out=$PWD/build/ci/debs
tarball=$(bash packaging/release.sh "$scratch/release") || exit 1
name=$(basename "$tarball" .tar.gz)
host=$(dpkg --print-architecture)

# build ARCH DEB_BUILD_OPTIONS DPKG-BUILDPACKAGE-OPTION...: the packages of
# ARCH from a tarball unpacked in a folder of its own, at a path with a
# space, which the build and its checks must bear; its log is ARCH.log.
build() {
  local arch=$1 options=$2
  shift 2
  mkdir -p "$scratch/$arch build" && tar -C "$scratch/$arch build" -xzf "$tarball" &&
    (cd "$scratch/$arch build/$name" && DEB_BUILD_OPTIONS=$options dpkg-buildpackage -us -uc -b -jauto "$@") \
      >"$scratch/$arch.log" 2>&1
}
echo "-- dpkg-buildpackage -us -uc -b ($host, every check) and -a arm64 -Pnocheck (DEB_BUILD_OPTIONS=nocheck), side by side"
build "$host" "" &
native=$!
build arm64 nocheck -a arm64 -Pnocheck &
cross=$!
for job in "$native:$host" "$cross:arm64"; do
  arch=${job#*:}
  if wait "${job%%:*}"; then
    ok "$arch: dpkg-buildpackage"
    grep 'tests passed' "$scratch/$arch.log"
  else
    tail -n 80 "$scratch/$arch.log"
    bad "$arch: dpkg-buildpackage failed"
  fi
done
rm -rf "$out"
mkdir -p "$out"
for arch in "$host" arm64; do
  cp "$scratch/$arch build"/*.deb "$scratch/$arch build"/*.buildinfo "$scratch/$arch build"/*.changes "$out/"
done
ls -l "$out"
changes=("$out"/*.changes)
runner="$scratch/$host build/$name/build/debian-nianli/tests/transcript-test"
if [ -x "$runner" ] && [ -e "${changes[0]}" ]; then
  bash tests/installed/package.sh "$runner" "${changes[@]}" || failures=$((failures + 1))
else
  bad "no packages to check, or no transcript runner built"
fi
summary debs
