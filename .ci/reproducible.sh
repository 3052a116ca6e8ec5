#!/usr/bin/env bash
# Everything CI builds for a release is reproducible: the release tarball,
# the Debian packages of this machine's architecture and of arm64 (nianli,
# nianli-utf8 and their -dbgsym packages) and the Windows zip are the same
# bytes when built twice from the same commit:
#
#   a: as root, in a clone, from its git work tree, umask 022, TZ=UTC,
#      LC_ALL=C.UTF-8;
#   b: as nobody (when run as root), from another clone at a longer path, its
#      tarball unpacked inside an unrelated git repository whose last commit
#      is of another time, with no .git of its own, umask 002,
#      TZ=Asia/Shanghai, LC_ALL=C.
#
# SOURCE_DATE_EPOCH is unset in both, so that each finds the time the way
# a builder does who sets none: dpkg-buildpackage and the zip take
# debian/changelog's, and a build that asked git would take the clone's last
# commit in a, and the unrelated repository's in b.
#
# Neither path has a space: where the build path has one, dpkg-buildflags
# leaves out -ffile-prefix-map (it cannot be quoted in CFLAGS), and the
# debugging information, and so the build ID, holds the path. .ci/debs.sh
# builds at such a path.
#
# The two builds run side by side. Where a file differs, diffoscope
# (deps/reproducible.txt) says how.
#
#   bash .ci/reproducible.sh
#
# The clones stand in a temporary folder, removed at the end. Needs what
# .ci/debs.sh needs, and the mingw tree's packages (deps/windows.txt).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/lib/report.sh
source "$here/../tests/lib/report.sh"
source_tree=$(cd "$here/.." && pwd)
scratch=$(mktemp -d)
chmod 755 "$scratch"
trap 'rm -rf "$scratch"' EXIT

# build SOURCE OUT: makes every package from the source tree SOURCE, whose
# parent dpkg-buildpackage writes into, and gathers them in OUT; the release
# tarball was made before. A command of its own, so that the caller's
# surroundings reach every tool it runs.
build() {
  local source=$1 out=$2
  (
    set -e
    cd "$source"
    dpkg-buildpackage -us -uc -b -jauto
    dpkg-buildpackage -us -uc -b -jauto -a arm64 -Pnocheck
    cmake --preset mingw -DNIANLI_TESTS=OFF
    cmake --build --preset mingw --target nianli
    cpack --preset zip
    mkdir -p "$out"
    cp ../*.deb build/mingw/*.zip "$out/"
  )
}
# as_builder COMMAND...: runs COMMAND as the second build's user, nobody
# where this runs as root.
as_builder() {
  if [ "$(id -u)" = 0 ]; then
    runuser -u nobody -- env HOME="$scratch/b/home" PATH="$PATH" "$@"
  else
    "$@"
  fi
}

a=$scratch/a b=$scratch/b/a/longer/path
mkdir -p "$a" "$b" "$scratch/b/home"
git clone -q "$source_tree" "$a/nianli"
git clone -q "$source_tree" "$b/nianli"
# The unrelated repository, whose last commit is of 2001.
unrelated=$scratch/b/unrelated
git init -q "$unrelated"
GIT_COMMITTER_DATE=@1000000000 git -C "$unrelated" -c user.name=someone -c user.email=someone@example.org \
  commit -q --allow-empty --date=@1000000000 -m 'another project'
[ "$(id -u)" = 0 ] && chown -R nobody "$scratch/b"

# first: build a, in a process of its own.
first() {
  umask 022
  unset SOURCE_DATE_EPOCH
  export TZ=UTC LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS=nocheck
  bash "$a/nianli/packaging/release.sh" "$a/release" && build "$a/nianli" "$a/out"
}
# second: build b, in a process of its own.
second() {
  umask 002
  unset SOURCE_DATE_EPOCH
  export TZ=Asia/Shanghai LC_ALL=C DEB_BUILD_OPTIONS=nocheck
  local tarball
  tarball=$(as_builder bash "$b/nianli/packaging/release.sh" "$b/release") &&
    as_builder mkdir "$unrelated/release" &&
    as_builder tar -C "$unrelated/release" -xzf "$tarball" &&
    as_builder bash -c "$(declare -f build); build \"\$1\" \"\$2\"" build \
      "$unrelated/release/$(basename "$tarball" .tar.gz)" "$b/out"
}
echo "-- a: root, the clone's git work tree, umask 022, TZ=UTC, LC_ALL=C.UTF-8"
first >"$scratch/a.log" 2>&1 &
first=$!
echo "-- b: $(if [ "$(id -u)" = 0 ]; then echo nobody; else id -un; fi), the tarball of a clone at a longer path, unpacked in an unrelated git repository, umask 002, TZ=Asia/Shanghai, LC_ALL=C"
second >"$scratch/b.log" 2>&1 &
second=$!
wait "$first" || {
  tail -n 60 "$scratch/a.log"
  bad "build a failed"
}
wait "$second" || {
  tail -n 60 "$scratch/b.log"
  bad "build b failed"
}

# same FIRST SECOND: the two files are the same bytes, or diffoscope says how not.
same() {
  if cmp -s "$1" "$2"; then
    ok "$(basename "$1"): the same bytes twice ($(sha256sum <"$1" | cut -c1-16))"
  else
    bad "$(basename "$1"): the two builds differ"
    if command -v diffoscope >/dev/null; then
      diffoscope --text "$scratch/diffoscope.txt" "$1" "$2"
      head -n 200 "$scratch/diffoscope.txt"
    else
      cmp "$1" "$2"
      echo "(Debian: apt-get install $(cat "$here/../deps/reproducible.txt") shows what differs)"
    fi
  fi
}
for f in "$a"/release/*.tar.gz; do same "$f" "$b/release/$(basename "$f")"; done
# files DIR: the names of the files in DIR, one a line.
files() { (cd "$1" 2>/dev/null && find . -type f -printf '%P\n' | LC_ALL=C sort); }
made=$(files "$a/out")
[ -n "$made" ] || bad "no packages made"
for f in $made; do same "$a/out/$f" "$b/out/$f"; done
if [ "$(files "$b/out")" != "$made" ]; then
  bad "the two builds made different files: $(files "$b/out" | tr '\n' ' ')"
fi
summary reproducible
