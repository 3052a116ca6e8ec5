#!/usr/bin/env bash
# The Windows executable, seen the way a Windows batch sees it: cross-built
# with MinGW-w64, linked statically, and run under Wine on every transcript,
# its standard input and output pipes, its CR LF line ends read as line feeds.
#
#   bash tests/windows.sh [WINDOWS_BUILD_DIR] [HOST_BUILD_DIR]
#
# WINDOWS_BUILD_DIR (build-win) gets nianli.exe and the Wine prefix;
# HOST_BUILD_DIR (build-win-host) gets the transcript runner, which runs on
# this machine and starts the executable through Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
win=${1:-build-win} host=${2:-build-win-host}

echo "-- cross-building $win/nianli.exe"
cmake -S . -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DNIANLI_TESTS=OFF
cmake --build "$win" -j2
exe=$(cd "$win" && pwd)/nianli.exe

# Static means no MinGW runtime beside it: only DLLs every Windows has.
objdump=$(command -v x86_64-w64-mingw32-objdump || command -v objdump)
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')
echo "-- nianli.exe imports: $dlls"
for dll in $dlls; do
  case $dll in
    kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*) ;;
    *) echo "FAIL nianli.exe needs $dll, which a plain Windows does not have" >&2; exit 1 ;;
  esac
done

echo "-- building the transcript runner in $host"
cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release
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
echo "-- transcripts through $exe under $wine, input lines ending in LF"
run lf
echo "-- the same, input lines ending in CR LF"
run crlf
