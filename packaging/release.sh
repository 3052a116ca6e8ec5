#!/usr/bin/env bash
# The release tarball: nianli-VERSION.tar.gz of a commit (HEAD unless named),
# everything git holds under the folder nianli-VERSION/, and its SHA-256 in
# nianli-VERSION.tar.gz.sha256 beside it (`sha256sum -c` checks it).
#
#   bash packaging/release.sh [OUTDIR [COMMIT]]
#
# OUTDIR is build/release unless given; VERSION is project()'s in the
# commit's CMakeLists.txt. The tarball is the same bytes wherever and by
# whomever it is made from the same commit: git archive gives every file the
# commit's time and the mode git records, here with no setting of the
# caller's (tar.umask, line-end conversions) applied, and gzip -n writes no
# name or time. Prints the tarball's path. Only what is committed goes in:
# a change not committed is left out, and said so.
set -euo pipefail
source_tree=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$source_tree/build/release} commit=${2:-HEAD}
git=(git -C "$source_tree" -c tar.umask=0022 -c core.autocrlf=false -c core.eol=lf)
version=$("${git[@]}" show "$commit:CMakeLists.txt" | sed -n 's/^project(nianli VERSION \([0-9.]*\) .*/\1/p')
if [ -z "$version" ]; then
  echo "release.sh: no project(nianli VERSION ...) in $commit:CMakeLists.txt" >&2
  exit 1
fi
if [ -n "$("${git[@]}" status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: changes not committed are left out of the tarball, which is of $commit" >&2
fi
name=nianli-$version
mkdir -p "$out"
"${git[@]}" archive --format=tar --prefix="$name/" "$commit" | gzip -9n >"$out/$name.tar.gz.part"
mv "$out/$name.tar.gz.part" "$out/$name.tar.gz"
(cd "$out" && sha256sum "$name.tar.gz" >"$name.tar.gz.sha256")
echo "$(cd "$out" && pwd)/$name.tar.gz"
