#!/usr/bin/env bash
# The Windows zip, as `cpack --preset zip` makes it: nianli.exe and 说明.txt
# with no folder around them; nianli.exe stripped, importing only what every
# Windows has (imports.sh), and 说明.txt as readme.sh wants it. Each entry
# carries nothing of whoever made the zip: no extra field (Info-ZIP's
# uid/gid field or its Unix times), the mode 0755 for nianli.exe and 0644
# for 说明.txt, and the time SOURCE_DATE_EPOCH gives, else debian/changelog's
# first entry, as a DOS time in UTC (even seconds: an odd one goes up by
# one); a name that is not ASCII is flagged UTF-8 (bit 11), which Explorer
# needs to show 说明.txt by its name.
#
#   bash tests/windows/zip.sh ZIP
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
zip=$1
# The version the zip's name and its 说明.txt carry: the project's.
export NIANLI_VERSION=${NIANLI_VERSION:-$(sed -n 's/^project(nianli VERSION \([0-9.]*\) .*/\1/p' "$here/../../CMakeLists.txt")}
needs windows unzip python3
epoch=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$here/../../debian/changelog" -STimestamp 2>/dev/null)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "-- $(basename "$zip"):"
unzip -l "$zip" | tee "$scratch/list.txt"
if [ "$(basename "$zip")" = "nianli-$NIANLI_VERSION-win64.zip" ]; then
  ok "named nianli-$NIANLI_VERSION-win64.zip"
else
  bad "named $(basename "$zip"), not nianli-$NIANLI_VERSION-win64.zip"
fi
for f in nianli.exe 说明.txt; do
  if grep -qE " $f\$" "$scratch/list.txt"; then ok "the zip holds $f, in no folder"; else bad "the zip lacks $f"; fi
done

# Each entry's fields, as the central directory has them, one line each:
# name, mode, flags, extra field's length, the local header's extra
# field's length, and the time in seconds since 1970 read as UTC.
python3 - "$zip" >"$scratch/entries.txt" <<'EOF' || bad "python3 cannot read the zip"
import calendar, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z, open(sys.argv[1], "rb") as raw:
    for i in z.infolist():
        raw.seek(i.header_offset + 28)
        local_extra = int.from_bytes(raw.read(2), "little")
        print(i.filename, oct(i.external_attr >> 16 & 0o7777), i.flag_bits, len(i.extra), local_extra,
              calendar.timegm(i.date_time + (0, 0, 0)))
EOF
if [ -z "$epoch" ]; then
  bad "no time to compare the entries' with: set SOURCE_DATE_EPOCH, or install dpkg-dev"
fi
while read -r name mode flags extra local_extra time; do
  case $name in
    nianli.exe) want=0o755 ;;
    *) want=0o644 ;;
  esac
  if [ "$mode" = "$want" ]; then ok "$name: mode ${want#0o}"; else bad "$name: mode ${mode#0o}, not ${want#0o}"; fi
  if [ "$extra" = 0 ] && [ "$local_extra" = 0 ]; then
    ok "$name: no extra field (no uid, gid or Unix time of the builder)"
  else
    bad "$name: extra fields of $extra and $local_extra bytes (zipinfo -v shows them)"
  fi
  if [[ $name == *[![:ascii:]]* ]]; then
    if [ $((flags & 0x800)) != 0 ]; then ok "$name: flagged UTF-8"; else bad "$name: not flagged UTF-8 (flags $flags)"; fi
  fi
  if [ -n "$epoch" ] && [ $((time - epoch)) -ge 0 ] && [ $((time - epoch)) -le 1 ]; then
    ok "$name: the time $(date -u -d "@$time" '+%F %T') UTC, of SOURCE_DATE_EPOCH $epoch"
  else
    bad "$name: the time $(date -u -d "@$time" '+%F %T') UTC, not SOURCE_DATE_EPOCH ${epoch:-(none)}"
  fi
done <"$scratch/entries.txt"

unzip -q "$zip" -d "$scratch/unzipped"
bash "$here/imports.sh" "$scratch/unzipped/nianli.exe" stripped || failures=$((failures + 1))
bash "$here/readme.sh" "$scratch/unzipped/说明.txt" || failures=$((failures + 1))
summary zip
