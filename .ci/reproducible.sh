#!/usr/bin/env bash
# The packages are reproducible: built twice from the same commit, in two
# clones that differ in their path, the time of the build, the umask, the
# time zone and the locale, and with SOURCE_DATE_EPOCH set in one and taken
# from the last commit in the other, each package is the same bytes. Where
# one is not, diffoscope (deps/reproducible.txt) says what differs.
#
#   bash .ci/reproducible.sh [PRESET...]
#
# PRESET names the package presets to build (deb deb-utf8 zip by default);
# the clones stand in a temporary folder, removed at the end.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/lib/report.sh
source "$here/../tests/lib/report.sh"
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(deb deb-utf8 zip)
source_tree=$(cd "$here/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
epoch=$(git -C "$source_tree" log -1 --format=%ct)

# The configure preset each package preset packages.
configure_preset() {
  sed -n "s/.*{\"name\": \"$1\", \"configurePreset\": \"\([^\"]*\)\".*/\1/p" "$source_tree/CMakePresets.json"
}

# build DIR: clones the commit into DIR and makes every package there, in
# the surroundings the caller set; its log is DIR.log.
build() {
  local dir=$1 preset configure
  git clone -q "$source_tree" "$dir" || return 1
  (
    cd "$dir" || exit 1
    for preset in "${presets[@]}"; do
      configure=$(configure_preset "$preset")
      cmake --preset "$configure" -DNIANLI_TESTS=OFF -DNIANLI_FUZZ=OFF >/dev/null &&
        cmake --build --preset "$configure" --target nianli >/dev/null &&
        cpack --preset "$preset" >/dev/null || exit 1
    done
  ) >"$dir.log" 2>&1
}

# build_in DIR: build DIR as a command of its own, so that the assignments
# before it reach every tool it runs.
build_in() { (export TZ LC_ALL SOURCE_DATE_EPOCH; build "$1"); }

# The packages a build made, by their names in build/.
packages() { (cd "$1/build" && find . -maxdepth 2 \( -name '*.deb' -o -name '*.zip' \) | sort); }

echo "-- first build: umask 022, TZ=UTC, LC_ALL=C.UTF-8, SOURCE_DATE_EPOCH from the last commit"
first=$scratch/a/nianli
mkdir -p "$scratch/a"
(umask 022 && unset SOURCE_DATE_EPOCH && TZ=UTC LC_ALL=C.UTF-8 build_in "$first") || {
  cat "$first.log"
  bad "the first build failed"
}
sleep 2
echo "-- second build: another path, umask 002, TZ=Asia/Shanghai, LC_ALL=C, SOURCE_DATE_EPOCH=$epoch"
second=$scratch/b/a/longer/path/nianli
mkdir -p "$(dirname "$second")"
(umask 002 && SOURCE_DATE_EPOCH=$epoch TZ=Asia/Shanghai LC_ALL=C build_in "$second") || {
  cat "$second.log"
  bad "the second build failed"
}

made=$(packages "$first")
[ -n "$made" ] || bad "no packages made"
for p in $made; do
  if cmp -s "$first/build/$p" "$second/build/$p"; then
    ok "${p#./}: the same bytes twice ($(sha256sum <"$first/build/$p" | cut -c1-16))"
  else
    bad "${p#./}: the two builds differ"
    if command -v diffoscope >/dev/null; then
      diffoscope --text - "$first/build/$p" "$second/build/$p" | head -200
    else
      cmp "$first/build/$p" "$second/build/$p"
      echo "(Debian: apt-get install $(cat "$here/../deps/reproducible.txt") shows what differs)"
    fi
  fi
done
summary reproducible
