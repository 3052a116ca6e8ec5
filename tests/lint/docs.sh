#!/usr/bin/env bash
# The documents' rules:
#   - the Markdown documents put no line break between two Chinese
#     characters (punctuation included) outside code blocks: a browser joins
#     the two lines with a space there, which Chinese text does not have;
#   - no code span of a Markdown document runs across a line break: in the
#     source a reader copies a command from, it would be broken;
#   - no document writes a minus sign (U+2212) where a reader would type or
#     paste the hyphen-minus the program reads;
#   - every package an `apt-get install` of the READMEs names, even one whose
#     line breaks before its packages, is in a list of deps/, which CI
#     installs: a README does not send a reader to a package that no check
#     has tried.
#
#   bash tests/lint/docs.sh
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
cd "$here/../.." || exit 2
markdown=(README.md README.zh-CN.md CONTRIBUTING.md fuzz/README.md)
documents=("${markdown[@]}" man/nianli.1.in man/nianli.zh_CN.1.in packaging/windows/说明.txt.in)

for doc in "${markdown[@]}"; do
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

for doc in "${markdown[@]}"; do
  split=$(perl -ne '
    $code = !$code, next if /^\s*```/;
    print "  line $.: $_" if !$code && (() = /`/g) % 2;
  ' "$doc")
  if [ -z "$split" ]; then
    ok "$doc: no code span across a line break"
  else
    bad "$doc: code spans that run on into the next line, which a reader copies broken:"
    printf '%s\n' "$split"
  fi
done

for doc in "${documents[@]}"; do
  minus=$(grep -n $'\u2212' "$doc")
  if [ -z "$minus" ]; then
    ok "$doc: no minus sign U+2212"
  else
    bad "$doc: minus signs U+2212, which no one can type to the program:"
    printf '%s\n' "$minus"
  fi
done

known=" $(cat deps/*.txt | tr -s ' \n' '  ') "
while IFS= read -r found; do
  doc=${found%%:*}
  for package in ${found#*apt-get install }; do
    if [[ $known == *" $package "* ]]; then
      ok "$doc: apt-get install $package"
    else
      bad "$doc: apt-get install $package: in no list of deps/"
    fi
  done
done < <(for doc in README.md README.zh-CN.md; do
  perl -0pe 's/apt-get\s+install\s+/apt-get install /g' "$doc" | grep -o 'apt-get install [-a-z0-9.+: ]*' | sed "s|^|$doc:|"
done)
summary docs
