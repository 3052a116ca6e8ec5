#!/usr/bin/env bash
# The Markdown documents put no line break between two Chinese characters
# (punctuation included) outside code blocks: a browser joins the two lines
# with a space there, which Chinese text does not have.
#
#   bash tests/docs.sh [FILE.md...]      (README.md README.zh-CN.md)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
# shellcheck source=lib.sh
source tests/lib.sh
[ $# -gt 0 ] || set -- README.md README.zh-CN.md fuzz/README.md
for doc in "$@"; do
  breaks=$(perl -CSD -ne '
    BEGIN { $cjk = qr/[\x{3000}-\x{303F}\x{4E00}-\x{9FFF}\x{FF00}-\x{FFEF}]/ }
    $code = !$code if /^\s*```/;
    chomp;
    print "  line ", $. - 1, ": ...$last | $_\n" if !$code && defined $last && $last =~ /$cjk$/ && /^\s*$cjk/;
    $last = $code ? undef : $_;
  ' "$doc")
  if [ -z "$breaks" ]; then
    ok "$doc: no line break between two Chinese characters"
  else
    bad "$doc: line breaks between Chinese characters:"
    printf '%s\n' "$breaks"
  fi
done
summary docs
