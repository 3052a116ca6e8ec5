#!/bin/sh
# The package installed, as a user has it: every golden transcript against
# /usr/bin/nianli, whose texts are in CHARSET, and the installed manual pages
# as man shows them, with every check of tests/installed/installed.sh on
# the prefix /usr. The transcript runner is built from this source tree, in
# AUTOPKGTEST_TMP; the version the pages must name is its project()'s.
#
#   sh debian/tests/installed.sh CHARSET
set -eu
charset=$1
tree=$AUTOPKGTEST_TMP/build
echo "-- the transcript runner, built in $tree"
cmake -S . -B "$tree" -G Ninja -DNIANLI_CHARSET="$charset" -DNIANLI_TESTS=ON 2>&1
cmake --build "$tree" --target transcript-test 2>&1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
echo "-- every transcript against /usr/bin/nianli, $charset"
NIANLI_CMD=/usr/bin/nianli NIANLI_CHARSET=$charset "$tree/tests/transcript-test" --gtest_brief=1 2>&1
echo "-- the program and its manual pages installed under /usr, nianli $version"
NIANLI_CHARSET=$charset NIANLI_VERSION=$version NIANLI_TESTS=ON \
  bash tests/installed/installed.sh --installed /usr "$AUTOPKGTEST_TMP/installed" 2>&1
