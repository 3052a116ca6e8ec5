#!/usr/bin/env bash
# The Debian packages as `cpack --preset deb` (nianli, the GBK program),
# `cpack --preset deb-utf8` (nianli-utf8) and their arm64 presets make
# them. For each package:
#
#   - its control data: the name, the version, the architecture, a summary
#     and a long description, a dependency on the C library that
#     dpkg-shlibdeps worked out, and what it declares of the other package;
#   - what it holds: /usr/bin/nianli, stripped and linked with the shared C
#     library alone, both manual pages, gzipped, which man renders, the
#     copyright file and the changelog, whose first entry is this version's;
#   - lintian finds no error and no warning in it, with no override (run as
#     a user, as lintian asks);
#   - unpacked, its program runs every transcript (under qemu-user for
#     another architecture).
#
# Given nianli and nianli-utf8 of one architecture, `dpkg -i` of each, in a
# dpkg database of its own, replaces the other, and the program installed
# answers 3 2019 10 1 with the National Day line in its charset.
#
#   bash tests/installed/package.sh RUNNER DEB...
#
# RUNNER is the transcript runner (transcript-test) built for this machine.
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
# shellcheck source=../lib/man.sh
source "$here/../lib/man.sh"
# shellcheck source=../lib/texts.sh
source "$here/../lib/texts.sh"
runner=$(realpath "$1")
shift
needs package dpkg-deb lintian man
version=$(cd "$here/../.." && dpkg-parsechangelog -l packaging/debian/changelog -SVersion)
scratch=$(mktemp -d)
chmod 755 "$scratch"
trap 'rm -rf "$scratch"' EXIT

# national_day CHARSET: the National Day line in CHARSET, as the program writes it.
national_day() { printf '%s' "$(text national_day)" | iconv -f UTF-8 -t "$1"; }

declare -A by_name
for deb in "$@"; do
  name=$(dpkg-deb -f "$deb" Package) arch=$(dpkg-deb -f "$deb" Architecture)
  what="$name ($arch)"
  case $name in
    nianli) charset=GBK other=nianli-utf8 ;;
    nianli-utf8) charset=UTF-8 other=nianli ;;
    *)
      bad "$deb: no package of this project: $name"
      continue
      ;;
  esac
  by_name[$name:$arch]=$deb
  echo "-- $what: dpkg-deb -I"
  dpkg-deb -I "$deb"
  field() { dpkg-deb -f "$deb" "$1"; }
  if [ "$(basename "$deb")" = "${name}_${version}_$arch.deb" ]; then
    ok "$what: named ${name}_${version}_$arch.deb"
  else
    bad "$what: named $(basename "$deb"), not ${name}_${version}_$arch.deb"
  fi
  if [ "$(field Version)" = "$version" ]; then ok "$what: Version $version"; else bad "$what: Version $(field Version)"; fi
  case $(field Depends) in
    "libc6 (>= "*) ok "$what: Depends: $(field Depends)" ;;
    *) bad "$what: Depends: '$(field Depends)', not the C library" ;;
  esac
  for f in Conflicts Replaces; do
    if [ "$(field "$f")" = "$other" ]; then ok "$what: $f: $other"; else bad "$what: $f: '$(field "$f")', not $other"; fi
  done
  if [ "$(field Provides)" = nianli-program ]; then ok "$what: Provides: nianli-program"; else bad "$what: Provides: '$(field Provides)'"; fi
  if [ -n "$(field Description | head -1)" ] && [ "$(field Description | tail -n +2 | wc -l)" -ge 2 ]; then
    ok "$what: a summary and a long description"
  else
    bad "$what: no summary or no long description"
  fi

  echo "-- $what: dpkg-deb -c"
  dpkg-deb -c "$deb" | tee "$scratch/contents.txt"
  for f in ./usr/bin/nianli ./usr/share/man/man1/nianli.1.gz ./usr/share/man/zh_CN/man1/nianli.1.gz \
    "./usr/share/doc/$name/copyright" "./usr/share/doc/$name/changelog.gz"; do
    if grep -qE " $f\$" "$scratch/contents.txt"; then ok "$what: holds $f"; else bad "$what: lacks $f"; fi
  done
  unpacked=$scratch/$name-$arch
  dpkg-deb -x "$deb" "$unpacked"
  program=$unpacked/usr/bin/nianli
  if grep -q '\.symtab' <(readelf -S "$program"); then bad "$what: usr/bin/nianli is not stripped"; else ok "$what: usr/bin/nianli is stripped"; fi
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
  case $needed in
    "libc.so.6 ") ok "$what: needs libc.so.6 alone" ;;
    *) bad "$what: needs '$needed', not libc.so.6 alone" ;;
  esac
  top=$(gzip -dc "$unpacked/usr/share/doc/$name/changelog.gz" | head -1)
  case $top in
    "nianli ($version) "*) ok "$what: the changelog begins with nianli $version" ;;
    *) bad "$what: the changelog begins '$top', not with nianli $version" ;;
  esac
  for page in "$unpacked"/usr/share/man/man1/nianli.1.gz "$unpacked"/usr/share/man/zh_CN/man1/nianli.1.gz; do
    if render "$scratch/man.txt" 80 C.UTF-8 -l "$page" && grep -qF "nianli $version" "$scratch/man.txt"; then
      ok "$what: ${page#"$unpacked"/} renders"
    else
      bad "$what: ${page#"$unpacked"/}: $(cat "$scratch/man.txt.err")"
    fi
  done

  # lintian warns when it runs as root, and reads the package as any user can.
  cp "$deb" "$scratch/lint.deb" && chmod 644 "$scratch/lint.deb"
  lint=(lintian --fail-on "error,warning" "$scratch/lint.deb")
  if [ "$(id -u)" = 0 ]; then lint=(runuser -u nobody -- env HOME="$scratch" "${lint[@]}"); fi
  if "${lint[@]}" >"$scratch/lintian.txt" 2>&1 && [ ! -s "$scratch/lintian.txt" ]; then
    ok "$what: lintian says nothing"
  else
    bad "$what: lintian: $(cat "$scratch/lintian.txt")"
  fi

  # A program for another architecture runs under qemu-user, with that
  # architecture's C library from Debian's cross packages.
  cmd=$program
  if [ "$arch" != "$(dpkg --print-architecture)" ]; then
    cpu=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_CPU 2>/dev/null) triplet=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
    qemu=qemu-${cpu/#i[3-6]86/i386}
    if ! command -v "$qemu" >/dev/null; then
      bad "$what: needs $qemu to run (Debian: apt-get install $(cat "$here/../../deps/cross.txt"))"
      continue
    fi
    cmd="$qemu -L /usr/$triplet $program"
  fi
  if NIANLI_CMD=$cmd NIANLI_CHARSET=$charset "$runner" --gtest_brief=1 >"$scratch/transcripts.txt" 2>&1; then
    ok "$what: the unpacked program runs every transcript"
  else
    cat "$scratch/transcripts.txt"
    bad "$what: the unpacked program fails transcripts"
  fi
done

# Each package replaces the other, in a dpkg database of its own (the C
# library it depends on is this machine's, not that database's).
for key in "${!by_name[@]}"; do
  [ "${key%%:*}" = nianli ] || continue
  arch=${key#*:} gbk=${by_name[$key]} utf8=${by_name[nianli-utf8:$arch]:-}
  if [ -z "$utf8" ] || [ "$arch" != "$(dpkg --print-architecture)" ]; then continue; fi
  root=$scratch/root-$arch
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  for step in "$gbk:nianli:GBK" "$utf8:nianli-utf8:UTF-8" "$gbk:nianli:GBK"; do
    IFS=: read -r deb name charset <<<"$step"
    dpkg --root="$root" --force-not-root --force-depends --log=/dev/null -i "$deb" >"$scratch/dpkg.txt" 2>&1
    installed=$(dpkg --root="$root" -l | awk '/^ii/ {print $2}' | tr '\n' ' ')
    if [ "$installed" = "$name " ] && grep -qF "$(national_day "$charset")" <(printf '3 2019 10 1\n5\n' | "$root/usr/bin/nianli"); then
      ok "dpkg -i $name: installed alone, and says $(text national_day) in $charset"
    else
      cat "$scratch/dpkg.txt"
      bad "dpkg -i $name: installed '$installed'"
    fi
  done
done
summary package
