#!/usr/bin/env bash
# Installs what CI's steps need beyond a fresh Debian 12: the packages of
# every list in deps/ but the screenshot's, arm64 ones among them (the
# cross-build's C library, deps/cross-package.txt, whose symbols
# dpkg-shlibdeps reads), for which arm64 is added as a foreign
# architecture. Waits for the package lock where another manager holds it
# (a machine that updates itself).
#
#   bash .ci/packages.sh
set -euo pipefail
cd "$(dirname "$0")/.."
packages=()
for list in deps/*.txt; do
  [ "$list" = deps/screenshot.txt ] && continue
  read -ra names <"$list"
  packages+=("${names[@]}")
done
missing=()
for p in "${packages[@]}"; do
  # On Debian 12 luit comes with x11-utils too, and the luit package
  # removes x11-utils: install it only where there is no luit (deps/luit.txt).
  if [ "$p" = luit ] && command -v luit >/dev/null; then continue; fi
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "-- installing ${missing[*]}"
  lock=(-o DPkg::Lock::Timeout=600)
  grep -qx arm64 <<<"$(dpkg --print-foreign-architectures)" || dpkg --add-architecture arm64
  apt-get "${lock[@]}" update
  DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y "${missing[@]}"
else
  echo "-- every package is installed"
fi
