#!/usr/bin/env bash
# The Debian package, as `cpack -G DEB` makes it from a build directory: its
# name has the version and the architecture; it holds /usr/bin/nianli,
# stripped, both manual pages gzipped, the copyright file, the changelog,
# whose first entry is this version's, and the lintian override of the
# static link; its control data has a summary, a long description and no
# dependencies (the program is static). cpack makes it without the file
# program too, and lintian, where it is installed, finds no error and no
# warning in it. It is not installed here: it is unpacked into a folder,
# whose program runs every transcript and whose pages man renders without a
# warning.
#
#   bash tests/package.sh [BUILD_DIR]
#
# BUILD_DIR (build-pkg) gets the build and the package; it is unpacked into
# a temporary folder, removed at the end.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
# shellcheck source=lib.sh
source tests/lib.sh
: "${version:?tests/lib.sh gives the version}"
dir=${1:-build-pkg}

if ! cmake -S . -B "$dir" -G Ninja -DNIANLI_TESTS=ON >/dev/null ||
  ! cmake --build "$dir" -j2 --target all transcript_test >/dev/null; then
  echo "FAIL the build"
  exit 1
fi
rm -f "$dir"/*.deb
if ! (cd "$dir" && cpack -G DEB >/dev/null); then
  echo "FAIL cpack -G DEB"
  exit 1
fi

arch=$(dpkg --print-architecture)
deb=$dir/nianli_${version}_$arch.deb
if [ -f "$deb" ]; then
  ok "cpack made $(basename "$deb")"
else
  echo "FAIL no $deb: $(ls "$dir"/*.deb)"
  exit 1
fi

echo "-- dpkg-deb -I"
dpkg-deb -I "$deb" | tee "$dir/info.txt"
field() { dpkg-deb -f "$deb" "$1"; }
if [ "$(field Package)" = nianli ]; then ok "Package: nianli"; else bad "Package: $(field Package)"; fi
if [ "$(field Version)" = "$version" ]; then ok "Version: $version"; else bad "Version: $(field Version)"; fi
if [ "$(field Architecture)" = "$arch" ]; then
  ok "Architecture: $arch"
else
  bad "Architecture: $(field Architecture)"
fi
if [ -z "$(field Depends)" ]; then ok "no dependencies"; else bad "Depends: $(field Depends)"; fi
summary_line=$(field Description | head -1) long=$(field Description | tail -n +2)
if [ -n "$summary_line" ]; then ok "summary: $summary_line"; else bad "no summary"; fi
if [ "$(printf '%s\n' "$long" | wc -l)" -ge 2 ]; then ok "a long description"; else bad "no long description"; fi

echo "-- dpkg-deb -c"
dpkg-deb -c "$deb" | tee "$dir/contents.txt"
for f in ./usr/bin/nianli ./usr/share/man/man1/nianli.1.gz ./usr/share/man/zh_CN/man1/nianli.1.gz \
  ./usr/share/doc/nianli/copyright ./usr/share/doc/nianli/changelog.gz ./usr/share/lintian/overrides/nianli; do
  if grep -qE " $f\$" "$dir/contents.txt"; then ok "holds $f"; else bad "lacks $f"; fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "-- lintian"
if command -v lintian >/dev/null; then
  status=0
  lintian --fail-on error,warning "$deb" >"$scratch/lintian.txt" 2>&1 || status=$?
  cat "$scratch/lintian.txt"
  if [ "$status" = 0 ]; then
    ok "lintian finds no error and no warning"
  else
    bad "lintian: status $status, errors or warnings above"
  fi
else
  echo "--   lintian is not installed: skipped"
fi

# cpack needs no file program for the static program: only dpkg-shlibdeps,
# asked about a dynamically linked one, needs it.
# without_file COMMAND...: COMMAND in a mount namespace where each file
# program on the PATH or in the usual places is covered by an empty file that
# is not executable. Where no such namespace can be had, it fails without
# running COMMAND (125 when a file program stays executable).
: >"$scratch/not-file"
cat >"$scratch/without_file.sh" <<'EOF'
cover=$1
shift
IFS=: read -ra dirs <<<"$PATH"
for place in "${dirs[@]}" /usr/local/bin /usr/local/sbin /usr/bin /usr/sbin /bin /sbin; do
  if [ -e "$place/file" ]; then mount --bind "$cover" "$place/file" || exit 125; fi
done
for place in "${dirs[@]}" /usr/local/bin /usr/local/sbin /usr/bin /usr/sbin /bin /sbin; do
  if [ -x "$place/file" ]; then exit 125; fi
done
exec "$@"
EOF
without_file() { unshare --map-root-user --mount bash "$scratch/without_file.sh" "$scratch/not-file" "$@"; }
if without_file true 2>/dev/null; then
  mkdir "$scratch/nofile"
  if without_file cpack --config "$dir/CPackConfig.cmake" -G DEB -B "$scratch/nofile" >"$scratch/nofile.log" 2>&1 &&
    [ -f "$scratch/nofile/$(basename "$deb")" ]; then
    ok "cpack packages without the file program"
  else
    cat "$scratch/nofile.log"
    bad "cpack fails without the file program"
  fi
else
  echo "--   no mount namespace to hide the file program in: cpack without it not tried"
fi

unpacked=$scratch/unpacked
mkdir "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
program=$(realpath "$unpacked/usr/bin/nianli")
if readelf -S "$program" | grep -q '\.symtab'; then
  bad "usr/bin/nianli is not stripped"
else
  ok "usr/bin/nianli is stripped"
fi
if NIANLI_CMD=$program "$dir/tests/transcript_test" --gtest_brief=1 >"$dir/transcripts.log" 2>&1; then
  ok "the unpacked program runs every transcript"
else
  cat "$dir/transcripts.log"
  bad "the unpacked program fails transcripts"
fi
top=$(gzip -dc "$unpacked/usr/share/doc/nianli/changelog.gz" | head -1)
case $top in
  "nianli ($version) "*) ok "the changelog begins with nianli $version" ;;
  *) bad "the changelog begins '$top', not with nianli $version" ;;
esac
for page in "$unpacked"/usr/share/man/man1/nianli.1.gz "$unpacked"/usr/share/man/zh_CN/man1/nianli.1.gz; do
  what=${page#"$unpacked"/}
  if render "$page" "$dir/man.txt" && grep -qF "luit -encoding GBK nianli" "$dir/man.txt"; then
    ok "$what renders"
  else
    bad "$what: $(cat "$dir/man.txt.err")"
  fi
done
echo "-- the Chinese page, first lines"
render "$unpacked"/usr/share/man/zh_CN/man1/nianli.1.gz "$dir/man.txt"
head -14 "$dir/man.txt"

summary package
