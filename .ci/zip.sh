#!/usr/bin/env bash
# The Windows zip as a user gets it: the mingw tree configured (as it stands,
# or afresh with its preset) and its program built, `cpack --preset zip`,
# then tests/windows/zip.sh on the zip that cpack's last line names.
#
#   bash .ci/zip.sh
#
# Needs deps/windows.txt.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
cmake --preset mingw >/dev/null && cmake --build --preset mingw --target nianli >/dev/null || exit 1
cpack --preset zip >build/mingw/cpack.log 2>&1 || {
  cat build/mingw/cpack.log
  exit 1
}
zip=$(sed -n 's/^CPack: - package: \(.*\.zip\) generated\.$/\1/p' build/mingw/cpack.log)
tail -n 1 build/mingw/cpack.log
if [ -z "$zip" ] || [ "$(tail -n 1 build/mingw/cpack.log)" != "CPack: - package: $zip generated." ]; then
  echo "zip.sh: cpack's last line names no zip" >&2
  exit 1
fi
bash tests/windows/zip.sh "$zip"
