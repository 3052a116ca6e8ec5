#!/usr/bin/env bash
# The Windows zip as a user gets it: the tree TREE of the mingw preset
# configured (afresh with the preset where it is not configured yet) and its
# program built, cpack run in it as `cpack --preset zip` runs it in
# build/mingw, then tests/windows/zip.sh on the zip that cpack's last line
# names.
#
#   bash .ci/zip.sh [TREE]
#
# TREE is build/mingw unless given (CI gives its own, build/ci/mingw). Needs
# deps/windows.txt.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
tree=${1:-build/mingw}
if [ ! -f "$tree/CMakeCache.txt" ]; then
  cmake --preset mingw -B "$tree" >/dev/null || exit 1
fi
cmake --build "$tree" --target nianli >/dev/null || exit 1
log=$tree/cpack.log
(cd "$tree" && cpack) >"$log" 2>&1 || {
  cat "$log"
  exit 1
}
zip=$(sed -n 's/^CPack: - package: \(.*\.zip\) generated\.$/\1/p' "$log")
tail -n 1 "$log"
if [ -z "$zip" ] || [ "$(tail -n 1 "$log")" != "CPack: - package: $zip generated." ]; then
  echo "zip.sh: cpack's last line names no zip" >&2
  exit 1
fi
bash tests/windows/zip.sh "$zip"
