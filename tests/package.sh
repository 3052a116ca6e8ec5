#!/usr/bin/env bash
# The Debian package, as `cpack -G DEB` makes it from a build directory: its
# name has the version and the architecture; it holds /usr/bin/nianli,
# stripped, and both manual pages gzipped; its control data has a summary, a
# long description and no dependencies (the program is static). It is not
# installed here: it is unpacked into a folder, whose program runs every
# transcript and whose pages man renders without a warning.
#
#   bash tests/package.sh [BUILD_DIR]
#
# BUILD_DIR (build-pkg) gets the build and the package; it is unpacked into
# a temporary folder, removed at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
source tests/lib.sh
dir=${1:-build-pkg}

cmake -S . -B "$dir" -G Ninja -DNIANLI_TESTS=ON >/dev/null &&
  cmake --build "$dir" -j2 --target all transcript_test >/dev/null || { echo "FAIL the build"; exit 1; }
rm -f "$dir"/*.deb
(cd "$dir" && cpack -G DEB >/dev/null) || { echo "FAIL cpack -G DEB"; exit 1; }

deb=$dir/nianli_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] && ok "cpack made $(basename "$deb")" || { echo "FAIL no $deb: $(ls "$dir"/*.deb)"; exit 1; }

echo "-- dpkg-deb -I"
dpkg-deb -I "$deb" | tee "$dir/info.txt"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = nianli ] && ok "Package: nianli" || bad "Package: $(field Package)"
[ "$(field Version)" = "$version" ] && ok "Version: $version" || bad "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] && ok "Architecture: $(field Architecture)" ||
  bad "Architecture: $(field Architecture)"
[ -z "$(field Depends)" ] && ok "no dependencies" || bad "Depends: $(field Depends)"
summary_line=$(field Description | head -1) long=$(field Description | tail -n +2)
[ -n "$summary_line" ] && ok "summary: $summary_line" || bad "no summary"
[ "$(printf '%s\n' "$long" | wc -l)" -ge 2 ] && ok "a long description" || bad "no long description"

echo "-- dpkg-deb -c"
dpkg-deb -c "$deb" | tee "$dir/contents.txt"
for f in ./usr/bin/nianli ./usr/share/man/man1/nianli.1.gz ./usr/share/man/zh_CN/man1/nianli.1.gz; do
  grep -qE " $f\$" "$dir/contents.txt" && ok "holds $f" || bad "lacks $f"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
program=$(realpath "$unpacked/usr/bin/nianli")
readelf -S "$program" | grep -q '\.symtab' && bad "usr/bin/nianli is not stripped" || ok "usr/bin/nianli is stripped"
NIANLI_CMD=$program "$dir/tests/transcript_test" --gtest_brief=1 >"$dir/transcripts.log" 2>&1 &&
  ok "the unpacked program runs every transcript" || { cat "$dir/transcripts.log"; bad "the unpacked program fails transcripts"; }
for page in "$unpacked"/usr/share/man/man1/nianli.1.gz "$unpacked"/usr/share/man/zh_CN/man1/nianli.1.gz; do
  what=${page#"$unpacked"/}
  render "$page" "$dir/man.txt" && grep -qF "luit -encoding GBK nianli" "$dir/man.txt" && ok "$what renders" ||
    bad "$what: $(cat "$dir/man.txt.err")"
done
echo "-- the Chinese page, first lines"
render "$unpacked"/usr/share/man/zh_CN/man1/nianli.1.gz "$dir/man.txt"
head -14 "$dir/man.txt"

summary package
