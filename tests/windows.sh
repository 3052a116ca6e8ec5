#!/usr/bin/env bash
# The Windows package and its program, seen the way a Windows batch sees it:
# cross-built with MinGW-w64 (Release, as any build that names no type),
# linked statically, zipped by `cpack -G ZIP` with 说明.txt beside it, and,
# unzipped, run under Wine on every transcript, its standard input and
# output pipes, its CR LF line ends read as line feeds.
#
#   bash tests/windows.sh [WINDOWS_BUILD_DIR] [HOST_BUILD_DIR]
#
# WINDOWS_BUILD_DIR (build-win) gets nianli.exe, the zip, what it unzips to
# and the Wine prefix; HOST_BUILD_DIR (build-win-host) gets the transcript
# runner, which runs on this machine and starts the executable through Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/lib.sh
win=${1:-build-win} host=${2:-build-win-host}

echo "-- cross-building $win/nianli.exe and its zip"
cmake -S . -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DNIANLI_TESTS=OFF >/dev/null
cmake --build "$win" -j2
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$win/CMakeCache.txt" && ok "a build that names no type is Release" ||
  bad "the build type is $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$win/CMakeCache.txt")"
zip=$win/nianli-$version-win64.zip
rm -f "$zip"
(cd "$win" && cpack -G ZIP >/dev/null)
[ -f "$zip" ] && ok "cpack made $(basename "$zip")" || { echo "FAIL no $zip"; exit 1; }
echo "-- its files:"
unzip -l "$zip" | tee "$win/zip-list.txt"
top=nianli-$version-win64
for f in "$top/nianli.exe" "$top/说明.txt"; do
  grep -qF " $f" "$win/zip-list.txt" && ok "the zip holds $f" || bad "the zip lacks $f"
done
unzipped=$win/unzipped
rm -rf "$unzipped"
mkdir -p "$unzipped"
unzip -q "$zip" -d "$unzipped"
exe=$(cd "$unzipped/$top" && pwd)/nianli.exe
readme=$unzipped/$top/说明.txt

# 说明.txt: GBK that decodes, CR LF at every line end, and what it must say.
if iconv -f GBK -t UTF-8 "$readme" >"$win/readme-utf8.txt" 2>/dev/null; then
  ok "说明.txt decodes as GBK"
  for text in nianli.exe "chcp 936" 936 请输入正确数字 感谢您的使用！; do
    grep -qF -- "$text" "$win/readme-utf8.txt" && ok "说明.txt says '$text'" || bad "说明.txt lacks '$text'"
  done
else
  bad "说明.txt is not GBK"
fi
lf=$(tr -cd '\n' <"$readme" | wc -c) crlf=$(grep -c $'\r$' "$readme" || true)
[ "$lf" -gt 0 ] && [ "$lf" = "$crlf" ] && ok "说明.txt: all $lf line ends are CR LF" ||
  bad "说明.txt: $crlf of $lf line ends are CR LF"

# Static means no MinGW runtime beside it: only DLLs every Windows has.
objdump=$(command -v x86_64-w64-mingw32-objdump || command -v objdump)
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')
echo "-- nianli.exe imports: $dlls"
for dll in $dlls; do
  case $dll in
    kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*) ;;
    *) bad "nianli.exe needs $dll, which a plain Windows does not have" ;;
  esac
done
"$objdump" -h "$exe" | grep -qE '\.debug_|\.symtab' && bad "nianli.exe is not stripped" || ok "nianli.exe is stripped"
[ "$failures" = 0 ] || { summary windows; exit 1; }

echo "-- building the transcript runner in $host"
cmake -S . -B "$host" -G Ninja -DNIANLI_TESTS=ON >/dev/null
cmake --build "$host" -j2 --target transcript_test

wine=$(command -v wine64 || command -v wine)
export WINEDEBUG=-all WINEPREFIX
WINEPREFIX=$(cd "$win" && pwd)/wineprefix
# No display here, and nothing of .NET or HTML is needed: do not offer them.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
# One server for all the runs, so each run does not start its own.
wineserver -p
trap 'wineserver -k && wineserver -w || true' EXIT
# The first run lays out the prefix and starts Wine's own services, which
# keep the standard streams they were given: give them none of the caller's.
echo 5 | "$wine" "$exe" >"$win/wine-first-run.log" 2>&1 || { cat "$win/wine-first-run.log" >&2; exit 1; }

run() {
  NIANLI_CMD="bash tests/windows-run.sh '$wine' '$exe' $1" NIANLI_CHARSET=GBK NIANLI_CRLF=1 \
    "$host/tests/transcript_test" --gtest_brief=1
}
echo "-- transcripts through the unzipped nianli.exe under $wine, input lines ending in LF"
run lf && ok "every transcript, LF input" || bad "transcripts with LF input"
echo "-- the same, input lines ending in CR LF"
run crlf && ok "every transcript, CR LF input" || bad "transcripts with CR LF input"
summary windows
