#!/usr/bin/env bash
# A Windows program built statically needs no MinGW runtime beside it: it
# imports only DLLs that every Windows has. With "stripped", it carries no
# symbols or debugging sections either, as the zip's does.
#
#   bash tests/release/windows-imports.sh EXE [stripped]
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
exe=$1
objdump=$(command -v x86_64-w64-mingw32-objdump || command -v objdump) || skip "needs objdump (Debian: apt-get install binutils)"
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u | tr '\n' ' ')
echo "-- $(basename "$exe") imports: $dlls"
[ -n "$dlls" ] || bad "no imports read from $exe"
for dll in $dlls; do
  case $dll in
    kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*) ok "imports $dll, which every Windows has" ;;
    *) bad "needs $dll, which a plain Windows does not have" ;;
  esac
done
if [ "${2:-}" = stripped ]; then
  if grep -qE '\.debug_|\.symtab' <("$objdump" -h "$exe"); then
    bad "$(basename "$exe") is not stripped"
  else
    ok "$(basename "$exe") is stripped: $(wc -c <"$exe") bytes"
  fi
fi
summary imports
