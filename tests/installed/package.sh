#!/usr/bin/env bash
# The Debian packages as dpkg-buildpackage makes them from debian/: nianli
# (the GBK program), nianli-utf8 (the UTF-8 one) and their -dbgsym packages,
# of this machine's architecture or another (-a arm64). For each package:
#
#   - its control data: the name, the version (debian/changelog's), the
#     architecture, a summary and a long description, a dependency on the C
#     library that dpkg-shlibdeps worked out, what it declares of the other
#     package, and no Provides;
#   - what it holds: /usr/bin/nianli, stripped, linked with the shared C
#     library alone, hardened as dpkg-buildflags asks (PIE, bind now, the
#     checked functions of _FORTIFY_SOURCE), both manual pages, gzipped,
#     which man renders, the copyright file and the Debian changelog, whose
#     first entry is this version's, and no lintian override;
#   - unpacked, its program runs every transcript (under qemu-user for
#     another architecture);
#   - its -dbgsym package, where given, depends on this very version of it
#     and holds the debugging information of its program, by build ID.
#
# lintian, run as a user (as it asks) with every tag shown, pedantic,
# informational and experimental ones too, prints nothing for each .changes
# given (which covers its packages and its .buildinfo) and each .deb given
# alone. Given nianli and nianli-utf8 of this machine's architecture, `dpkg
# -i` of each, in a dpkg database of its own, replaces the other, and the
# program installed answers 3 2019 10 1 with the National Day line in its
# charset.
#
#   bash tests/installed/package.sh RUNNER FILE...
#
# RUNNER is the transcript runner (transcript-test) built for this machine;
# each FILE is a .changes (every .deb it lists is checked) or a .deb.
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
needs package dpkg-deb dpkg-parsechangelog lintian man readelf
version=$(dpkg-parsechangelog -l "$here/../../debian/changelog" -SVersion)
scratch=$(mktemp -d)
chmod 755 "$scratch"
trap 'rm -rf "$scratch"' EXIT

# national_day CHARSET: the National Day line in CHARSET, as the program writes it.
national_day() { printf '%s' "$(text national_day)" | iconv -f UTF-8 -t "$1"; }
# build_id FILE: the GNU build ID of the ELF file FILE, in hex.
build_id() { readelf -n "$1" 2>/dev/null | sed -n 's/^ *Build ID: *\([0-9a-f]*\)$/\1/p'; }

# The packages to check, and what lintian reads: each .changes whole, each
# .deb given alone.
debs=() lint=()
for file in "$@"; do
  case $file in
    *.changes)
      lint+=("$file")
      while read -r deb; do
        debs+=("$(dirname "$file")/$deb")
      done < <(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* \(.*\.deb\)$/\1/p' "$file")
      ;;
    *.deb) lint+=("$file") debs+=("$file") ;;
    *) bad "$file: neither a .changes nor a .deb" ;;
  esac
done

# lintian warns when it runs as root, and reads the files as any user can:
# they are copied, with their .changes, where any user reads them.
for file in "${lint[@]}"; do
  copy=$scratch/lint/$(basename "$file")
  mkdir -p "$scratch/lint"
  cp "$file" "$copy"
  if [[ $file == *.changes ]]; then
    while read -r listed; do
      cp "$(dirname "$file")/$listed" "$scratch/lint/"
    done < <(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* \(.*\)$/\1/p' "$file")
  fi
  chmod -R a+rX "$scratch/lint"
  command=(lintian --pedantic --display-info --display-experimental "$copy")
  if [ "$(id -u)" = 0 ]; then command=(runuser -u nobody -- env HOME="$scratch" "${command[@]}"); fi
  if "${command[@]}" >"$scratch/lintian.txt" 2>&1 && [ ! -s "$scratch/lintian.txt" ]; then
    ok "$(basename "$file"): lintian --pedantic --display-info --display-experimental says nothing"
  else
    bad "$(basename "$file"): lintian: $(cat "$scratch/lintian.txt")"
  fi
done

declare -A by_name build_ids
dbgsyms=()
for deb in "${debs[@]}"; do
  name=$(dpkg-deb -f "$deb" Package) arch=$(dpkg-deb -f "$deb" Architecture)
  what="$name ($arch)"
  case $name in
    nianli) charset=GBK other=nianli-utf8 ;;
    nianli-utf8) charset=UTF-8 other=nianli ;;
    nianli-dbgsym | nianli-utf8-dbgsym)
      dbgsyms+=("$deb")
      continue
      ;;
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
    "libc6 (>= "*")") ok "$what: Depends: $(field Depends)" ;;
    *) bad "$what: Depends: '$(field Depends)', not the C library alone" ;;
  esac
  for f in Conflicts Replaces; do
    if [ "$(field "$f")" = "$other" ]; then ok "$what: $f: $other"; else bad "$what: $f: '$(field "$f")', not $other"; fi
  done
  if [ -z "$(field Provides)" ]; then ok "$what: provides nothing"; else bad "$what: Provides: $(field Provides)"; fi
  if [ -n "$(field Description | head -1)" ] && [ "$(field Description | tail -n +2 | wc -l)" -ge 2 ]; then
    ok "$what: a summary and a long description"
  else
    bad "$what: no summary or no long description"
  fi

  echo "-- $what: dpkg-deb -c"
  dpkg-deb -c "$deb" | tee "$scratch/contents.txt"
  for f in ./usr/bin/nianli ./usr/share/man/man1/nianli.1.gz ./usr/share/man/zh_CN/man1/nianli.1.gz \
    "./usr/share/doc/$name/copyright" "./usr/share/doc/$name/changelog.Debian.gz"; do
    if grep -qE " $f\$" "$scratch/contents.txt"; then ok "$what: holds $f"; else bad "$what: lacks $f"; fi
  done
  if grep -q ' \./usr/share/lintian/' "$scratch/contents.txt"; then
    bad "$what: holds a lintian override"
  else
    ok "$what: no lintian override"
  fi
  unpacked=$scratch/$name-$arch
  dpkg-deb -x "$deb" "$unpacked"
  program=$unpacked/usr/bin/nianli
  if grep -q '\.symtab' <(readelf -S "$program"); then bad "$what: usr/bin/nianli is not stripped"; else ok "$what: usr/bin/nianli is stripped"; fi
  # The stack protector's guard is the dynamic loader's on some processors
  # (arm64): a program may need it beside libc.so.6, both of libc6.
  loader=$(readelf -l "$program" | sed -n 's|.*Requesting program interpreter: .*/\([^/]*\)\]$|\1|p')
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -vxF "$loader" | tr '\n' ' ')
  case $needed in
    "libc.so.6 ") ok "$what: needs libc.so.6 alone (and the dynamic loader, $loader)" ;;
    *) bad "$what: needs '$needed', not libc.so.6 alone" ;;
  esac
  readelf -d "$program" >"$scratch/dynamic.txt"
  if grep -q 'FLAGS.*BIND_NOW' "$scratch/dynamic.txt" && grep -q 'FLAGS_1.*PIE' "$scratch/dynamic.txt"; then
    ok "$what: a PIE, bound at once (BIND_NOW)"
  else
    bad "$what: not a PIE bound at once: $(grep FLAGS "$scratch/dynamic.txt")"
  fi
  checked=$(readelf --dyn-syms -W "$program" | grep -o '__[a-z0-9_]*_chk' | grep -v '^__stack_chk' | sort -u | tr '\n' ' ')
  if [ -n "$checked" ]; then ok "$what: calls the checked functions ${checked% }"; else bad "$what: calls no checked function (_FORTIFY_SOURCE)"; fi
  build_ids[$name:$arch]=$(build_id "$program")
  top=$(gzip -dc "$unpacked/usr/share/doc/$name/changelog.Debian.gz" | head -1)
  case $top in
    "nianli ($version) "*) ok "$what: the changelog begins with nianli $version" ;;
    *) bad "$what: the changelog begins '$top', not with nianli $version" ;;
  esac
  for page in "$unpacked"/usr/share/man/man1/nianli.1.gz "$unpacked"/usr/share/man/zh_CN/man1/nianli.1.gz; do
    if render "$scratch/man.txt" 80 C.UTF-8 -l "$page" && grep -qF "nianli ${version%-*}" "$scratch/man.txt"; then
      ok "$what: ${page#"$unpacked"/} renders"
    else
      bad "$what: ${page#"$unpacked"/}: $(cat "$scratch/man.txt.err")"
    fi
  done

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

# Each -dbgsym package belongs to its package of the same version and
# architecture, and holds the debugging information of that program.
for deb in "${dbgsyms[@]}"; do
  name=$(dpkg-deb -f "$deb" Package) arch=$(dpkg-deb -f "$deb" Architecture)
  of=${name%-dbgsym} what="$name ($arch)"
  if [ "$(basename "$deb")" = "${name}_${version}_$arch.deb" ]; then
    ok "$what: named ${name}_${version}_$arch.deb"
  else
    bad "$what: named $(basename "$deb"), not ${name}_${version}_$arch.deb"
  fi
  if [ "$(dpkg-deb -f "$deb" Depends)" = "$of (= $version)" ]; then
    ok "$what: Depends: $of (= $version)"
  else
    bad "$what: Depends: '$(dpkg-deb -f "$deb" Depends)', not $of (= $version)"
  fi
  id=${build_ids[$of:$arch]:-}
  if [ -z "$id" ]; then
    bad "$what: no $of ($arch) given, or its program has no build ID"
    continue
  fi
  unpacked=$scratch/$name-$arch
  dpkg-deb -x "$deb" "$unpacked"
  debug=$unpacked/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
  if [ -f "$debug" ] && [ "$(build_id "$debug")" = "$id" ] && grep -q '\.debug_info' <(readelf -S -W "$debug"); then
    ok "$what: holds the debugging information of $of's program, build ID $id"
  else
    bad "$what: no debugging information for build ID $id: $(cd "$unpacked" && find . -type f)"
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
[ ${#debs[@]} -gt 0 ] || bad "no package given"
summary package
