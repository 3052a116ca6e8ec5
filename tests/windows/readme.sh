#!/usr/bin/env bash
# 说明.txt, as the Windows zip carries it: UTF-8 behind a byte order mark,
# which every Notepad reads as such, CR LF at every line end, and what a
# Windows user must be told.
#
#   bash tests/windows/readme.sh 说明.txt
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
# shellcheck source=../lib/texts.sh
source "$here/../lib/texts.sh"
readme=$1 version=${NIANLI_VERSION:?}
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
for said in "chcp 936" 65001 "64 位" '.\nianli' "nianli-$version-win64" "$(text wrong)" "$(text closing)" 2019-10-1 \
  -2147483648 2147483647 春节 "Windows Terminal" 响铃 "%errorlevel%" "\$LASTEXITCODE"; do
  if grep -qF -- "$said" "$readme"; then ok "说明.txt says '$said'"; else bad "说明.txt lacks '$said'"; fi
done
if grep -qxF $'         .\\nianli\r' "$readme"; then
  ok "说明.txt gives '.\\nianli' on a line of its own"
else
  bad "说明.txt has no line that is '.\\nianli' alone"
fi
summary readme
