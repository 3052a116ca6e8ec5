#!/usr/bin/env bash
# A fresh minbase chroot of a Debian release, and a command run in it:
#
#   .ci/chroot.sh [--copy FROM:TO]... SUITE DIR [COMMAND [ARGUMENT...]]
#
# SUITE is a Debian release (bookworm, trixie, bullseye); DIR becomes its
# minbase system, made anew every time: what a run leaves in it is gone at
# the next. Each --copy puts the host's file or folder FROM at TO inside the
# chroot (TO an absolute path in it). COMMAND runs inside as root, with
# /proc and a /dev/pts of its own mounted, and a clean environment (PATH,
# HOME, TERM, and DEBIAN_FRONTEND=noninteractive); they are unmounted when it
# ends, and the script's status is COMMAND's. Without COMMAND the chroot is
# only made. apt-get in it fetches from the archive that this machine's own
# apt uses, and resolves names with this machine's resolv.conf.
#
# The bare minbase of each release and architecture is made once with
# debootstrap and kept as a tarball in /var/cache/nianli/ (NIANLI_CACHE);
# later runs unpack it, which takes seconds. Delete the tarball to make it
# again. Needs root; installs debootstrap when it is missing.
set -euo pipefail

copies=()
while [ $# -gt 0 ]; do
  case $1 in
    --copy)
      if [ $# -lt 2 ] || [[ $2 != *:/* ]]; then
        echo "chroot.sh: --copy FROM:TO, TO an absolute path in the chroot" >&2
        exit 2
      fi
      copies+=("$2")
      shift 2
      ;;
    *) break ;;
  esac
done
if [ $# -lt 2 ]; then
  sed -n '2,/^set /{/^set /d;s/^# \{0,1\}//;p}' "$0" >&2
  exit 2
fi
suite=$1 dir=$2
shift 2
if [ "$(id -u)" != 0 ]; then
  echo "chroot.sh: needs root (debootstrap, chroot, mount)" >&2
  exit 2
fi

# The archive this machine's apt installs its own release from: the first
# URI of a deb822 stanza (sources.list.d/*.sources) of type deb whose Suites
# name the release, or else the first one-line "deb" entry (sources.list)
# that names it.
archive() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || return 1
  local uri
  uri=$(shopt -s nullglob
    awk -v want="$codename" '
      function flush() { if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " want " ") && uris != "" && !found) { split(uris, u, " "); print u[1]; found = 1 } types = suites = uris = "" }
      FNR == 1 { flush() }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]*#/ { next }
      tolower($1) == "types:" { $1 = ""; types = $0 }
      tolower($1) == "suites:" { $1 = ""; suites = $0 }
      tolower($1) == "uris:" { $1 = ""; uris = $0 }
      END { flush() }
    ' /etc/apt/sources.list.d/*.sources /dev/null)
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri=$(sed -E 's/\[[^]]*\]//' /etc/apt/sources.list |
      awk -v want="$codename" '$1 == "deb" && $3 == want { print $2; exit }')
  fi
  [ -n "$uri" ] && echo "$uri"
}
if ! mirror=$(archive); then
  echo "chroot.sh: no apt source of this machine's release in /etc/apt/sources.list{,.d}" >&2
  exit 1
fi

if ! command -v debootstrap >/dev/null; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y debootstrap
fi
# A release this debootstrap has no script for is made as sid is: its
# scripts of wheezy to trixie are links to sid's (Debian 12's debootstrap
# has trixie's already).
script=/usr/share/debootstrap/scripts/$suite
[ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid

arch=$(dpkg --print-architecture)
cache=${NIANLI_CACHE:-/var/cache/nianli}
tarball=$cache/$suite-$arch-minbase.tar.gz
marker=.nianli-chroot

# DIR is emptied only when it is this script's own, with nothing mounted in
# it: never a folder that holds anything else.
dir=$(realpath -m "$dir")
if [ "$dir" = / ]; then
  echo "chroot.sh: DIR is /" >&2
  exit 2
fi
if [ -d "$dir" ] && [ -n "$(ls -A "$dir")" ] && [ ! -e "$dir/$marker" ]; then
  echo "chroot.sh: $dir holds files and is no chroot of this script's; give an empty or new folder" >&2
  exit 2
fi
if findmnt -rno TARGET | awk -v d="$dir" '$0 == d || index($0, d "/") == 1 { found = 1 } END { exit !found }'; then
  echo "chroot.sh: something is mounted under $dir; unmount it first" >&2
  exit 2
fi

if [ ! -f "$tarball" ]; then
  mkdir -p "$cache"
  work=$(mktemp -d "$cache/.$suite.XXXXXX")
  echo "chroot.sh: debootstrap --variant=minbase $suite from $mirror (once; kept in $tarball)" >&2
  if ! debootstrap --variant=minbase "$suite" "$work/root" "$mirror" "$script" >"$work/log" 2>&1; then
    tail -n 30 "$work/log" >&2
    [ -f "$work/root/debootstrap/debootstrap.log" ] && tail -n 30 "$work/root/debootstrap/debootstrap.log" >&2
    rm -rf "$work"
    exit 1
  fi
  rm -f "$work"/root/var/cache/apt/archives/*.deb
  tar -C "$work/root" --numeric-owner -czf "$work/minbase.tar.gz" .
  mv "$work/minbase.tar.gz" "$tarball"
  rm -rf "$work"
fi

rm -rf "$dir"
mkdir -p "$dir"
tar -C "$dir" --numeric-owner -xzf "$tarball"
touch "$dir/$marker"
cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
# No service starts inside; man-db builds no index at each install.
printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
chmod +x "$dir/usr/sbin/policy-rc.d"
echo 'man-db man-db/auto-update boolean false' | chroot "$dir" debconf-set-selections

for copy in "${copies[@]}"; do
  from=${copy%%:/*} to=/${copy#*:/}
  mkdir -p "$(dirname "$dir$to")"
  cp -a "$from" "$dir$to"
done

[ $# -gt 0 ] || exit 0

mounted=()
# Run by the trap below, whichever way the script ends.
# shellcheck disable=SC2317
unmount() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" || umount -l "${mounted[i]}" || true
  done
}
trap unmount EXIT
trap 'exit 130' INT TERM
mount -t proc proc "$dir/proc"
mounted+=("$dir/proc")
mkdir -p "$dir/dev/pts"
mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$dir/dev/pts"
mounted+=("$dir/dev/pts")
# The terminals opened inside are of that instance.
if [ ! -L "$dir/dev/ptmx" ]; then
  rm -f "$dir/dev/ptmx"
  ln -s pts/ptmx "$dir/dev/ptmx"
fi
status=0
chroot "$dir" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" DEBIAN_FRONTEND=noninteractive \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" || status=$?
exit $status
