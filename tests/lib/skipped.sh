#!/usr/bin/env bash
# What ctest runs after the checks: the checks that skipped, each with what
# it needs, from the reasons they left in DIR.
#
#   bash tests/lib/skipped.sh DIR
dir=$1
[ -d "$dir" ] || exit 0
echo
echo "Skipped, and what each needs:"
for f in "$dir"/*; do
  [ -f "$f" ] && printf "  %s: %s\n" "${f##*/}" "$(cat "$f")"
done
exit 0
