#!/usr/bin/env bash
# The Windows package: nianli.exe cross-built by the mingw preset with
# MinGW-w64 (Release, as any build that names no type), linked statically,
# and zipped by `cpack -G ZIP` with 说明.txt beside it, no folder around
# them. The zip holds both; 说明.txt is UTF-8 with a byte order mark and
# CR LF line ends, and says what a Windows user needs; nianli.exe, stripped,
# imports only what every Windows has (windows-imports.sh). The zip is unzipped into
# BUILD_DIR/unzipped/, where wine.sh runs the program.
#
# It also builds nowait.exe there from nowait.c, with which wine.sh gives
# the program a standard input left non-blocking.
#
#   bash tests/release/windows.sh BUILD_DIR WERROR
#
# BUILD_DIR is the mingw preset's tree; WERROR (ON or OFF) is passed on as
# NIANLI_WERROR.
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
# shellcheck source=../lib/texts.sh
source "$here/../lib/texts.sh"
win=$1 werror=$2 version=${NIANLI_VERSION:?}
needs windows x86_64-w64-mingw32-g++ unzip

echo "-- cross-building $win/nianli.exe and its zip"
(cd "$here/../.." && cmake --preset mingw -DNIANLI_WERROR="$werror" >/dev/null && cmake --build --preset mingw)
if grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$win/CMakeCache.txt"; then
  ok "a build that names no type is Release"
else
  bad "the build type is $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$win/CMakeCache.txt")"
fi
zip=$win/nianli-$version-win64.zip
rm -f "$zip"
cpack --config "$win/CPackConfig.cmake" -G ZIP -B "$win" >/dev/null
if [ ! -f "$zip" ]; then
  echo "FAIL no $zip"
  exit 1
fi
ok "cpack made $(basename "$zip")"
echo "-- its files:"
unzip -l "$zip" | tee "$win/zip-list.txt"
for f in nianli.exe 说明.txt; do
  if grep -qE " $f\$" "$win/zip-list.txt"; then ok "the zip holds $f, in no folder"; else bad "the zip lacks $f"; fi
done
unzipped=$win/unzipped
rm -rf "$unzipped"
mkdir -p "$unzipped"
unzip -q "$zip" -d "$unzipped"
exe=$unzipped/nianli.exe readme=$unzipped/说明.txt

# 说明.txt: UTF-8 behind a byte order mark, which every Notepad reads as
# such, CR LF at every line end, and what it must say.
if [ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' \n')" = efbbbf ]; then
  ok "说明.txt begins with the UTF-8 byte order mark"
else
  bad "说明.txt does not begin with the UTF-8 byte order mark"
fi
if iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1; then ok "说明.txt is UTF-8"; else bad "说明.txt is not UTF-8"; fi
lf=$(tr -cd '\n' <"$readme" | wc -c) crlf=$(grep -c $'\r$' "$readme" || true)
if [ "$lf" -gt 0 ] && [ "$lf" = "$crlf" ]; then
  ok "说明.txt: all $lf line ends are CR LF"
else
  bad "说明.txt: $crlf of $lf line ends are CR LF"
fi
for said in "chcp 936" 65001 '.\nianli' "nianli-$version-win64" "$(text wrong)" "$(text closing)" 2019-10-1 \
  -2147483648 2147483647 春节 "Windows Terminal" 响铃 "%errorlevel%"; do
  if grep -qF -- "$said" "$readme"; then ok "说明.txt says '$said'"; else bad "说明.txt lacks '$said'"; fi
done
if grep -qxF $'         .\\nianli\r' "$readme"; then
  ok "说明.txt gives '.\\nianli' on a line of its own"
else
  bad "说明.txt has no line that is '.\\nianli' alone"
fi

# Static and stripped, as windows-imports.sh checks.
bash "$here/windows-imports.sh" "$exe" stripped || failures=$((failures + 1))
x86_64-w64-mingw32-gcc -O2 -o "$win/nowait.exe" "$here/nowait.c"
summary windows
