#!/usr/bin/env bash
# piuparts on the packages: each of nianli and nianli-utf8 installed into a
# fresh minbase Debian SUITE, removed and purged, leaving nothing behind.
#
#   bash .ci/piuparts.sh SUITE FILE...
#
# Each FILE is a .changes (its packages but the -dbgsym ones) or a .deb; the
# two packages conflict, so each is tried alone. The minbase system is the
# one .ci/chroot.sh keeps (made here when it is missing, in
# /var/tmp/nianli-deb-piuparts/SUITE, which then tells the archive this
# machine's apt uses); piuparts works in /var/tmp/nianli-deb-piuparts too.
# piuparts is told to ignore one folder that is none of the packages':
# /var/cache/debconf/tmp.ci/, which the extraction of debconf templates
# leaves on Debian 13 whatever is installed (these packages have no
# templates, nor any maintainer script). Needs root and piuparts.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
# shellcheck source=../tests/lib/report.sh
source tests/lib/report.sh
suite=${1:?usage: bash .ci/piuparts.sh SUITE FILE...}
shift
if ! command -v piuparts >/dev/null; then
  echo "piuparts.sh: needs piuparts (Debian: apt-get install piuparts)" >&2
  exit 2
fi
cache=${NIANLI_CACHE:-/var/cache/nianli}
base=$cache/$suite-$(dpkg --print-architecture)-minbase.tar.gz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
work=/var/tmp/nianli-deb-piuparts
mkdir -p "$work"
# chroot.sh makes the minbase tarball once, and knows the archive.
bash .ci/chroot.sh "$suite" "$work/$suite" || exit 1
mirror=$(sed -n 's|^deb \([^ ]*\) .*|\1|p' "$work/$suite/etc/apt/sources.list" 2>/dev/null)
[ -n "$mirror" ] || mirror=$(sed -n 's|^URIs: *||p' "$work/$suite"/etc/apt/sources.list.d/*.sources 2>/dev/null)

debs=()
for file in "$@"; do
  case $file in
    *.changes)
      while read -r deb; do
        debs+=("$(dirname "$file")/$deb")
      done < <(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* \(.*\.deb\)$/\1/p' "$file" | grep -v -- '-dbgsym_')
      ;;
    *) debs+=("$file") ;;
  esac
done
for deb in "${debs[@]}"; do
  log=$scratch/$(basename "$deb").log
  if piuparts --tmpdir="$work" -d "$suite" -m "$mirror" -b "$base" -i /var/cache/debconf/tmp.ci/ "$deb" >"$log" 2>&1; then
    ok "$suite: $(basename "$deb"): $(grep -o 'PASS: All tests.' "$log")"
  else
    grep -E 'ERROR|FAIL' "$log" | tail -n 20
    bad "$suite: $(basename "$deb"): piuparts failed"
  fi
done
[ ${#debs[@]} -gt 0 ] || bad "no package given"
summary piuparts
