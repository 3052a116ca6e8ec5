#!/usr/bin/env bash
# The Debian package of a build's tree, as `cpack -G DEB` makes it, in four
# checks:
#
#   contents      makes the package in TREE/release/package/: its name has
#                 the version and the architecture; it holds
#                 /usr/bin/nianli, stripped, both manual pages gzipped, which
#                 man renders, the copyright file, the changelog, whose first
#                 entry is this version's, and the lintian override of the
#                 static link; its control data has a summary, a long
#                 description and no dependencies (the program is static)
#   lintian       lintian finds no error and no warning in it
#   without-file  cpack makes it without the file program too
#   transcripts   unpacked, its program runs every transcript (RUNNER is
#                 the transcript runner, transcript-test)
#
#   bash tests/release/package.sh TREE MODE [RUNNER]
#
# The modes after contents check the package it made.
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
# shellcheck source=../lib/man.sh
source "$here/../lib/man.sh"
tree=$(realpath "$1") mode=$2 version=${NIANLI_VERSION:?}
needs release dpkg-deb cpack
dir=$tree/release/package
arch=$(dpkg --print-architecture)
deb=$dir/nianli_${version}_$arch.deb
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ "$mode" != contents ] && [ ! -f "$deb" ]; then
  skip "no $deb: the contents check makes it"
fi

case $mode in
  contents)
    needs release man
    rm -rf "$dir" && mkdir -p "$dir"
    if ! cpack --config "$tree/CPackConfig.cmake" -G DEB -B "$dir" >"$dir/cpack.log" 2>&1; then
      cat "$dir/cpack.log"
      echo "FAIL cpack -G DEB"
      exit 1
    fi
    if [ -f "$deb" ]; then
      ok "cpack made $(basename "$deb")"
    else
      echo "FAIL no $deb: $(ls "$dir")"
      exit 1
    fi
    echo "-- dpkg-deb -I"
    dpkg-deb -I "$deb"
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
    dpkg-deb -c "$deb" | tee "$scratch/contents.txt"
    for f in ./usr/bin/nianli ./usr/share/man/man1/nianli.1.gz ./usr/share/man/zh_CN/man1/nianli.1.gz \
      ./usr/share/doc/nianli/copyright ./usr/share/doc/nianli/changelog.gz ./usr/share/lintian/overrides/nianli; do
      if grep -qE " $f\$" "$scratch/contents.txt"; then ok "holds $f"; else bad "lacks $f"; fi
    done

    unpacked=$scratch/unpacked
    dpkg-deb -x "$deb" "$unpacked"
    if readelf -S "$unpacked/usr/bin/nianli" | grep -q '\.symtab'; then
      bad "usr/bin/nianli is not stripped"
    else
      ok "usr/bin/nianli is stripped"
    fi
    top=$(gzip -dc "$unpacked/usr/share/doc/nianli/changelog.gz" | head -1)
    case $top in
      "nianli ($version) "*) ok "the changelog begins with nianli $version" ;;
      *) bad "the changelog begins '$top', not with nianli $version" ;;
    esac
    for page in "$unpacked"/usr/share/man/man1/nianli.1.gz "$unpacked"/usr/share/man/zh_CN/man1/nianli.1.gz; do
      what=${page#"$unpacked"/}
      if render "$page" "$scratch/man.txt" && grep -qF "nianli $version" "$scratch/man.txt"; then
        ok "$what renders"
      else
        bad "$what: $(cat "$scratch/man.txt.err")"
      fi
    done
    ;;

  lintian)
    needs release lintian
    status=0
    lintian --fail-on error,warning "$deb" || status=$?
    if [ "$status" = 0 ]; then
      ok "lintian finds no error and no warning"
    else
      bad "lintian: status $status, errors or warnings above"
    fi
    ;;

  without-file)
    # cpack needs no file program for the static program: only
    # dpkg-shlibdeps, asked about a dynamically linked one, needs it. The
    # command runs in a mount namespace where each file program on the PATH
    # or in the usual places is covered by an empty file that is not
    # executable; 125 when one stays executable.
    needs release unshare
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
    if ! without_file true 2>/dev/null; then
      skip "needs a mount namespace (unshare --map-root-user --mount) to hide the file program in"
    fi
    mkdir "$scratch/nofile"
    if without_file cpack --config "$tree/CPackConfig.cmake" -G DEB -B "$scratch/nofile" >"$scratch/nofile.log" 2>&1 &&
      [ -f "$scratch/nofile/$(basename "$deb")" ]; then
      ok "cpack packages without the file program"
    else
      cat "$scratch/nofile.log"
      bad "cpack fails without the file program"
    fi
    ;;

  transcripts)
    runner=${3:?the transcript runner}
    dpkg-deb -x "$deb" "$scratch/unpacked"
    if NIANLI_CMD=$scratch/unpacked/usr/bin/nianli "$runner" --gtest_brief=1; then
      ok "the unpacked program runs every transcript"
    else
      bad "the unpacked program fails transcripts"
    fi
    ;;

  *)
    echo "package.sh: no mode $mode" >&2
    exit 2
    ;;
esac
summary "package ($mode)"
