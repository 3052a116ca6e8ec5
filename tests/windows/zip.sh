#!/usr/bin/env bash
# The Windows zip, as `cpack --preset zip` makes it: nianli.exe and 说明.txt
# with no folder around them; nianli.exe stripped, importing only what every
# Windows has (imports.sh), and 说明.txt as readme.sh wants it.
#
#   bash tests/windows/zip.sh ZIP
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
zip=$1
# The version the zip's name and its 说明.txt carry: the project's.
export NIANLI_VERSION=${NIANLI_VERSION:-$(sed -n 's/^project(nianli VERSION \([0-9.]*\) .*/\1/p' "$here/../../CMakeLists.txt")}
needs windows unzip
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
unzip -q "$zip" -d "$scratch/unzipped"
bash "$here/imports.sh" "$scratch/unzipped/nianli.exe" stripped || failures=$((failures + 1))
bash "$here/readme.sh" "$scratch/unzipped/说明.txt" || failures=$((failures + 1))
summary zip
