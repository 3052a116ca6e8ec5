#!/usr/bin/env bash
# The manual pages a build configured, for the program's charset, as man
# shows them 40, 80 and 100 columns wide:
#
#   - no page makes troff warn on a UTF-8 terminal, and the English page
#     makes it warn in the POSIX locale neither, where man writes ASCII and
#     the page's Chinese texts stand as their pinyin in brackets;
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
tree=$1 charset=${NIANLI_CHARSET:-GBK}
widths=(40 80 100)
# Texts the program writes, which both pages quote on a UTF-8 terminal.
texts=()
for name in wrong closing no_holiday national_day; do texts+=("$(text "$name")"); done
leap=$(text leap)
texts+=("${leap//=/}")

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

# pages: checks the tree's two pages.
pages() {
  local en=$tree/man1/nianli.1 zh=$tree/zh_CN/man1/nianli.1 out=$tree/release/manpage.txt width text faults
  mkdir -p "$tree/release"
  for width in "${widths[@]}"; do
    if render "$en" "$out" "$width"; then
      ok "$charset English page, $width columns, UTF-8: no warning"
      for text in "${texts[@]}"; do
        if grep -qF -- "$text" "$out"; then
          ok "$charset English page, $width columns, UTF-8: shows $text whole"
        else
          bad "$charset English page, $width columns, UTF-8: $text not whole"
        fi
      done
    else
      bad "$charset English page, $width columns, UTF-8: man warns: $(cat "$out.err")"
    fi

    if render "$en" "$out" "$width" ascii; then
      ok "$charset English page, $width columns, POSIX locale: no warning"
      if LC_ALL=C grep -q '[^ -~]' "$out"; then
        bad "$charset English page, $width columns, POSIX locale: characters that are not ASCII"
      else
        ok "$charset English page, $width columns, POSIX locale: ASCII only"
      fi
      for text in "[qing shuru zhengque shuzi]" "[ganxie nin de shiyong!]" "[nianli xianshi]"; do
        if flat "$out" | grep -qF -- "$text"; then
          ok "$charset English page, $width columns, POSIX locale: shows $text"
        else
          bad "$charset English page, $width columns, POSIX locale: lacks $text"
        fi
      done
    else
      bad "$charset English page, $width columns, POSIX locale: man warns: $(cat "$out.err")"
    fi

    if render "$zh" "$out" "$width"; then
      ok "$charset Chinese page, $width columns: no warning"
      faults=$(typeset_faults "$out")
      if [ -z "$faults" ]; then
        ok "$charset Chinese page, $width columns: typeset as Chinese"
      else
        bad "$charset Chinese page, $width columns: typesetting faults:"
        printf '%s\n' "$faults"
      fi
      for text in "${texts[@]}"; do
        if grep -qF -- "$text" "$out"; then
          ok "$charset Chinese page, $width columns: shows $text whole"
        else
          bad "$charset Chinese page, $width columns: $text not whole"
        fi
      done
    else
      bad "$charset Chinese page, $width columns: man warns: $(cat "$out.err")"
    fi

    if render "$zh" "$out" "$width" ascii && flat "$out" | grep -qF "This page is written in Chinese"; then
      ok "$charset Chinese page, $width columns, POSIX locale: an English note, no warning"
    else
      bad "$charset Chinese page, $width columns, POSIX locale: no English note alone: $(cat "$out.err")"
    fi
  done
}

pages
summary manpages
