#!/usr/bin/env bash
# The manual pages a build configured, for the program's charset, as man
# shows them 40, 80 and 100 columns wide:
#
#   - no page makes troff warn on a UTF-8 terminal, and the English page
#     makes it warn in the POSIX locale neither, where man writes ASCII and
#     the page's Chinese texts stand as their pinyin in brackets;
#   - no page writes a minus sign (U+2212), which no one can type to the
#     program: every \- is the hyphen-minus;
#   - nothing set in bold, a command or a name, and no line of an example
#     is broken across two lines, and no date either (2018 年 12 月 | 30 日);
#   - the Chinese page is typeset as Chinese: no space next to a full-width
#     punctuation mark or between two Chinese characters, no closing mark
#     beginning a line and no opening one ending it, no number at the end of
#     a line whose next line begins with its Chinese unit (1 | 年, 32 | 位);
#   - the program's texts stand whole, never broken across two lines;
#   - where man writes ASCII, the Chinese page shows an English note alone.
#
#   bash tests/release/manpages.sh TREE
#
# TREE is a configured tree (configuring writes the pages) whose charset is
# NIANLI_CHARSET (GBK when unset).
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
# shellcheck source=../lib/man.sh
source "$here/../lib/man.sh"
# shellcheck source=../lib/texts.sh
source "$here/../lib/texts.sh"
needs release man
tree=$1 work=$2 charset=${NIANLI_CHARSET:-GBK}
widths=(40 80 100)
# Texts the program writes, which both pages quote on a UTF-8 terminal.
texts=()
for name in wrong closing no_holiday national_day; do texts+=("$(text "$name")"); done
leap=$(text leap)
texts+=("${leap//=/}")

# whole_pieces PAGE: what the page's source sets in bold (the argument of
# .B, the first of .BR, what stands between \fB and \fP) and each line of
# its examples (.EX to .EE), as man
# shows them, one a line. Comments (the other charset's lines), what stands
# in a conditional block and what names a string are left out.
whole_pieces() {
  perl -CSD -ne '
    sub shown {
      my $s = shift;
      $s = $s =~ /^"(.*)"$/ ? $1 : join(" ", split(" ", $s));
      $s =~ s/\\([-~])/$1 eq "-" ? "-" : " "/ge;
      $s =~ s/\\e/\\/g;
      $s =~ s/\\[&%:]//g;
      return $s;
    }
    chomp;
    next if /^\.\\"/;
    if (/\\\{\\$/) { $block = 1; next }
    if (/^\.\\\}/) { $block = 0; next }
    next if $block || /\\\*/;
    if (/^\.EX/) { $ex = 1; next }
    if (/^\.EE/) { $ex = 0; next }
    if ($ex) { print shown($_), "\n" if length; next }
    print shown($1), "\n" if /^\.B (.+)$/;
    print shown($1), "\n" while /\\fB(.*?)\\f[PR]/g;
    print shown($1), "\n" if /^\.BR ("[^"]+"|\S+)/ && $1 !~ /^[(（]/;
  ' "$1"
}

# broken FILE PIECES: each of the lines of PIECES that stands on no single
# line of the rendered FILE, and each date broken across two of its lines.
broken() {
  local piece
  while IFS= read -r piece; do
    grep -qF -- "$piece" "$1" || echo "  not on one line: $piece"
  done <"$2"
  perl -CSD -Mutf8 -ne '
    chomp;
    print "  a date broken: $last | $_\n" if defined $last && $last =~ /\d+ ?[年月]$/ && /^\s*\d+ ?[月日]/;
    $last = $_;
  ' "$1"
}

# typeset_faults FILE: the lines of a rendered Chinese page that break the
# rules above, each with its number and, for a split, the line before it.
typeset_faults() {
  perl -CSD -Mutf8 -ne '
    BEGIN {
      $mark = qr/[\x{3001}\x{3002}\x{FF0C}\x{FF1A}\x{FF1B}\x{FF1F}\x{FF01}\x{FF08}\x{FF09}\x{201C}\x{201D}\x{300A}\x{300B}]/;
      $close = qr/[\x{3001}\x{3002}\x{FF0C}\x{FF1A}\x{FF1B}\x{FF1F}\x{FF01}\x{FF09}\x{201D}\x{300B}]/;
      $open = qr/[\x{FF08}\x{201C}\x{300A}]/;
      $unit = qr/[年月日天位列号次行个秒周倍种条项]/;
    }
    chomp;
    my @why;
    push @why, "a space next to a punctuation mark" if /\S +$mark/ || /$mark +\S/;
    push @why, "a space between two Chinese characters" if /\p{Han} +\p{Han}/;
    push @why, "a closing mark begins the line" if /^\s*$close/;
    push @why, "an opening mark ends the line" if /$open$/;
    push @why, "a number split from its unit" if defined $last && $last =~ /\d$/ && /^\s*$unit/;
    print "  line $.: ", join(", ", @why), ": ", (@why && $why[-1] =~ /split/ ? "$last | " : ""), "$_\n" if @why;
    $last = $_;
  ' "$1"
}

# flat FILE: FILE's text on one line, each run of white space one space, so
# that a text broken across lines still matches.
flat() { tr -s ' \n' '  ' <"$1"; }

mkdir -p "$work"
out=$work/manpage.txt
for page in "$tree/man1/nianli.1" "$tree/zh_CN/man1/nianli.1"; do
  case $page in
    */zh_CN/*) what="$charset Chinese page" ;;
    *) what="$charset English page" ;;
  esac
  whole_pieces "$page" >"$out.pieces"
  for width in "${widths[@]}"; do
    if ! render "$page" "$out" "$width"; then
      bad "$what, $width columns, UTF-8: man warns: $(cat "$out.err")"
      continue
    fi
    ok "$what, $width columns, UTF-8: no warning"
    if grep -q $'\u2212' "$out"; then
      bad "$what, $width columns: a minus sign U+2212: $(grep -m1 $'\u2212' "$out")"
    else
      ok "$what, $width columns: no minus sign U+2212"
    fi
    faults=$(broken "$out" "$out.pieces")
    if [ -z "$faults" ]; then
      ok "$what, $width columns: $(wc -l <"$out.pieces") commands, names and example lines whole, no date broken"
    else
      bad "$what, $width columns: broken across lines:"
      printf '%s\n' "$faults"
    fi
    for text in "${texts[@]}"; do
      if grep -qF -- "$text" "$out"; then
        ok "$what, $width columns: shows $text whole"
      else
        bad "$what, $width columns: $text not whole"
      fi
    done
    if [ "$what" = "$charset Chinese page" ]; then
      faults=$(typeset_faults "$out")
      if [ -z "$faults" ]; then
        ok "$what, $width columns: typeset as Chinese"
      else
        bad "$what, $width columns: typesetting faults:"
        printf '%s\n' "$faults"
      fi
      if render "$page" "$out" "$width" ascii && flat "$out" | grep -qF "This page is written in Chinese"; then
        ok "$what, $width columns, POSIX locale: an English note, no warning"
      else
        bad "$what, $width columns, POSIX locale: no English note alone: $(cat "$out.err")"
      fi
    else
      if ! render "$page" "$out" "$width" ascii; then
        bad "$what, $width columns, POSIX locale: man warns: $(cat "$out.err")"
        continue
      fi
      ok "$what, $width columns, POSIX locale: no warning"
      if LC_ALL=C grep -q '[^ -~]' "$out"; then
        bad "$what, $width columns, POSIX locale: characters that are not ASCII"
      else
        ok "$what, $width columns, POSIX locale: ASCII only"
      fi
      for text in "[qing shuru zhengque shuzi]" "[ganxie nin de shiyong!]" "[nianli xianshi]"; do
        if flat "$out" | grep -qF -- "$text"; then
          ok "$what, $width columns, POSIX locale: shows $text"
        else
          bad "$what, $width columns, POSIX locale: lacks $text"
        fi
      done
    fi
  done
done
summary manpages
