#!/usr/bin/env bash
# The Windows package and its program: cross-built with MinGW-w64 (Release,
# as any build that names no type), linked statically, zipped by
# `cpack -G ZIP` with 说明.txt beside it, and, unzipped, run under Wine
# - on every transcript the way a Windows batch runs it, its standard input
#   and output pipes, its CR LF line ends read as line feeds;
# - in a console, as a person runs it: `wine cmd` inside tmux, `chcp 936`,
#   then nianli.exe, the screen read back.
#
#   bash tests/windows.sh [WINDOWS_BUILD_DIR] [HOST_BUILD_DIR]
#
# WINDOWS_BUILD_DIR (build-win) gets nianli.exe, the zip, what it unzips to
# and the Wine prefix; HOST_BUILD_DIR (build-win-host) gets the transcript
# runner, which runs on this machine and starts the executable through Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source tests/lib.sh
win=${1:-build-win} host=${2:-build-win-host}

echo "-- cross-building $win/nianli.exe and its zip"
cmake -S . -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DNIANLI_TESTS=OFF >/dev/null
cmake --build "$win" -j2
if grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$win/CMakeCache.txt"; then
  ok "a build that names no type is Release"
else
  bad "the build type is $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$win/CMakeCache.txt")"
fi
zip=$win/nianli-$version-win64.zip
rm -f "$zip"
(cd "$win" && cpack -G ZIP >/dev/null)
if [ ! -f "$zip" ]; then
  echo "FAIL no $zip"
  exit 1
fi
ok "cpack made $(basename "$zip")"
echo "-- its files:"
unzip -l "$zip" | tee "$win/zip-list.txt"
top=nianli-$version-win64
for f in "$top/nianli.exe" "$top/说明.txt"; do
  if grep -qF " $f" "$win/zip-list.txt"; then ok "the zip holds $f"; else bad "the zip lacks $f"; fi
done
unzipped=$win/unzipped
rm -rf "$unzipped"
mkdir -p "$unzipped"
unzip -q "$zip" -d "$unzipped"
exe=$(cd "$unzipped/$top" && pwd)/nianli.exe
readme=$unzipped/$top/说明.txt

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
for text in "chcp 936" 65001 '.\nianli' "$top" 请输入正确数字 感谢您的使用！ 2019-10-1 -2147483648 2147483647 春节 "Windows Terminal"; do
  if grep -qF -- "$text" "$readme"; then ok "说明.txt says '$text'"; else bad "说明.txt lacks '$text'"; fi
done
if grep -qxF $'         .\\nianli\r' "$readme"; then
  ok "说明.txt gives '.\\nianli' on a line of its own"
else
  bad "说明.txt has no line that is '.\\nianli' alone"
fi

# Static means no MinGW runtime beside it: only DLLs every Windows has.
objdump=$(command -v x86_64-w64-mingw32-objdump || command -v objdump)
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u | tr '\n' ' ')
echo "-- nianli.exe imports: $dlls"
for dll in $dlls; do
  case $dll in
    kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*) ;;
    *) bad "nianli.exe needs $dll, which a plain Windows does not have" ;;
  esac
done
if "$objdump" -h "$exe" | grep -qE '\.debug_|\.symtab'; then
  bad "nianli.exe is not stripped"
else
  ok "nianli.exe is stripped: $(wc -c <"$exe") bytes"
fi
if [ "$failures" != 0 ]; then
  summary windows
  exit 1
fi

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
cleanup() {
  end_screen
  wineserver -k || true
  wineserver -w || true
}
trap cleanup EXIT
# The first run lays out the prefix and starts Wine's own services, which
# keep the standard streams they were given: give them none of the caller's.
if ! echo 5 | "$wine" "$exe" >"$win/wine-first-run.log" 2>&1; then
  cat "$win/wine-first-run.log" >&2
  exit 1
fi

run() {
  NIANLI_CMD="bash tests/windows-run.sh '$wine' '$exe' $1" NIANLI_CHARSET=GBK NIANLI_CRLF=1 \
    "$host/tests/transcript_test" --gtest_brief=1
}
echo "-- transcripts through the unzipped nianli.exe under $wine, input lines ending in LF"
if run lf; then ok "every transcript, LF input"; else bad "transcripts with LF input"; fi
echo "-- the same, input lines ending in CR LF"
if run crlf; then ok "every transcript, CR LF input"; else bad "transcripts with CR LF input"; fi

# A pipe whose reader has gone: Windows has no SIGPIPE, so the failed write
# ends the program, with status 1 and the reason Unix gives.
set +e
yes 1 2019 | timeout 60 "$wine" "$exe" 2>"$win/closed-pipe.err" | head -c 100 >/dev/null
got=${PIPESTATUS[1]}
set -e
said=$(tr -d '\r' <"$win/closed-pipe.err")
if [ "$got" = 1 ] && [ "$said" = "nianli: cannot write standard output: Broken pipe" ]; then
  ok "a closed pipe: status 1, '$said'"
else
  bad "a closed pipe: status $got, standard error '$said'"
fi

# The console: Wine's shows a program's bytes in the console's code page,
# as Windows does, and tmux shows Wine's console. Keys are typed once the
# screen asks for them.
echo "-- nianli.exe in a console: wine cmd in tmux, chcp 936"
export LC_ALL=C.UTF-8
unset TMUX
screen_deadline=60
tm new-session -d -s nianli -x 100 -y 60 -c "$(dirname "$exe")" "'$wine' cmd"
# Each step: what is typed (nothing for the first), what the screen must
# then show and on how many lines, and what it means when it does not.
console=ok
for step in "|>|1|no prompt of cmd" "chcp 936|: 936|1|chcp 936 did not answer" \
  "nianli.exe|请输入对应数字以执行相应操作：|1|no menu in Chinese" \
  "2 2019 9|29  30|1|no page of September 2019" "5|感谢您的使用！|2|no closing line after 5"; do
  IFS='|' read -r typed wanted count why <<<"$step"
  if [ -n "$typed" ]; then type_line "$typed"; fi
  if ! on_screen "$wanted" "$count"; then
    console=$why
    break
  fi
done
shown >"$win/console.txt" || true
if [ "$console" = ok ]; then
  for text in "■■■■■■■年历显示■■■■■■■" "■   2. 查询具体月份" 输入所查日历的年月： "         9月份" \
    "SUN MON TUE WED THU FRI SAT" "1   2   3   4   5   6   7" "29  30"; do
    if grep -qF -- "$text" "$win/console.txt"; then ok "the console shows '$text'"; else bad "the console lacks '$text'"; fi
  done
else
  bad "the console: $console"
  cat "$win/console.txt"
fi
summary windows
