#!/usr/bin/env bash
# What `cmake --install --strip` puts in place from a build's tree, and the
# manual pages as man shows them once installed:
#
#   - the program in bin/, stripped, which runs from there;
#   - the English page in share/man/man1/ and the Chinese one in
#     share/man/zh_CN/man1/, gzipped, read as a reader reads them: through
#     MANPATH by `man nianli` and `man -L zh_CN nianli` in C.UTF-8, by
#     `man nianli` in a zh_CN.UTF-8 locale, and by `man -l` of the installed
#     file, which for a file under .../zh_CN/man1/ loads groff's Chinese
#     macros as man does for an installed page; each 40, 80 and 100 columns
#     wide, where troff gives no warning;
#   - each page installed is its source (man/*.in) as the build writes it
#     for the program installed, GBK or UTF-8, and its version; man shows
#     every sentence of that source (a sentence that troff swallows, as
#     after a stray \", fails), and no minus sign (U+2212), which no one can
#     type to the program: every \- is the hyphen-minus;
#   - the two pages give the same examples (.EX), the same pieces in bold
#     (commands, dates typed, names) but for the sections they name, and
#     every run of ASCII in the Chinese page's text (a name, a number, a
#     message) stands in the English page's, all read from their sources;
#   - nothing set in bold (a command, a name), no line of an example, no
#     date, number with its unit or command bound with \~, and none of the
#     program's texts or interface labels (.nianli-text, .nianli-whole) is
#     broken across lines or has a space stretched;
#   - the Chinese page is typeset as Chinese: no space between two Chinese
#     characters or next to a full-width mark, none stretched, no closing
#     mark beginning a line and no opening one ending it, no number at the
#     end of a line whose next line begins with its unit (1 | 年), no line
#     of five characters or fewer left before one that begins with an
#     opening mark (a quoted text that did not fit after them); every
#     opening mark of its source stands as \:（\& (see the page's own
#     comments), because groff breaks after a bare one at some widths;
#   - in the POSIX locale man writes ASCII: the English page shows its
#     Chinese texts as pinyin in brackets, the Chinese page an English note
#     alone, and troff misses no glyph;
#   - in a zh_CN locale of any charset man shows the Chinese page, and where
#     LANG names a locale that was never made, man says so and shows the
#     English one, as the pages tell;
#   - man does not hang on either page at 20 or 30 columns, as groff 1.22
#     does on Chinese text followed by what cannot be broken.
#
#   bash tests/installed/installed.sh TREE WORK
#   bash tests/installed/installed.sh --installed PREFIX WORK
#
# TREE is a configured and built tree of the program, installed into
# WORK/stage. With --installed, PREFIX is a tree installed already (as in a
# chroot of another Debian release, which has no build); the same checks
# run on it. WORK holds the renders. NIANLI_CHARSET (GBK or UTF-8) and
# NIANLI_VERSION name the program installed. The part that needs zh_CN
# locales made with localedef runs last; where localedef or the locales'
# sources are missing it skips, saying so, unless a check failed before.
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
# shellcheck source=../lib/man.sh
source "$here/../lib/man.sh"
# shellcheck source=../lib/texts.sh
source "$here/../lib/texts.sh"
needs test man readelf gzip perl iconv timeout
mode=tree
if [ "${1:-}" = --installed ]; then
  mode=installed
  shift
fi
from=$1 work=$2 charset=${NIANLI_CHARSET:?} version=${NIANLI_VERSION:?}
widths=(40 80 100)
mkdir -p "$work"
work=$(realpath "$work")
if [ "$mode" = tree ]; then
  prefix=$work/stage
  rm -rf "$prefix"
  if ! cmake --install "$from" --prefix "$prefix" --strip >"$work/install.log" 2>&1; then
    bad "$charset: cmake --install failed: $(cat "$work/install.log")"
    summary installed
    exit
  fi
else
  prefix=$(realpath "$from")
fi
export MANPATH=$prefix/share/man
en=$prefix/share/man/man1/nianli.1.gz zh=$prefix/share/man/zh_CN/man1/nianli.1.gz

# The program.
program=$prefix/bin/nianli
if [ -x "$program" ]; then
  status=0
  echo 5 | "$program" >"$work/run.out" || status=$?
  if [ "$status" = 0 ]; then
    ok "$charset bin/nianli: 5 leaves with status 0"
  else
    bad "$charset bin/nianli: status $status"
  fi
  if ends_with_closing "$work/run.out"; then
    ok "$charset bin/nianli: $charset closing line"
  else
    bad "$charset bin/nianli: does not end with the $charset closing line"
  fi
  if grep -q '\.symtab' <(readelf -S "$program"); then
    bad "$charset bin/nianli is not stripped"
  else
    ok "$charset bin/nianli is stripped"
  fi
else
  bad "$charset: no bin/nianli under $prefix"
fi

# flat FILE: FILE's text as one line, each line's indent gone, lines joined
# by a space, or by nothing where Chinese meets Chinese (a Chinese line
# break stands for no space); each run of spaces one space. A text broken
# across lines still matches. bare removes the spaces next to Chinese from
# its input, where a line break may have stood for one or for none.
flat() {
  perl -CSD -Mutf8 -e '
    my $cjk = qr/[\p{Han}\x{3000}-\x{303F}\x{FF00}-\x{FFEF}\x{201C}\x{201D}]/;
    my $all = "";
    while (<>) {
      chomp; s/^\s+//; s/\s+$//; next if $_ eq "";
      $all .= ($all eq "" || ($all =~ /$cjk$/ && /^$cjk/)) ? $_ : " $_";
    }
    $all =~ s/ +/ /g;
    print $all;
  ' "$1"
}
bare() {
  perl -CSD -Mutf8 -pe 's/ +(?=[\p{Han}\x{3000}-\x{303F}\x{FF00}-\x{FFEF}\x{201C}\x{201D}])//g; s/(?<=[\p{Han}\x{3000}-\x{303F}\x{FF00}-\x{FFEF}\x{201C}\x{201D}]) +//g'
}

# shows [-not] FILE WHAT TEXT...: each TEXT stands in FILE, or, with -not,
# none does; a text broken across lines counts as standing there.
shows() {
  local want=yes
  if [ "$1" = -not ]; then
    want=no
    shift
  fi
  local file=$1 what=$2 has text all
  shift 2
  all=$(flat "$file" | bare)
  for text in "$@"; do
    if grep -qF -- "$(bare <<<"$text")" <<<"$all"; then has=yes; else has=no; fi
    if [ "$has" = "$want" ]; then
      if [ "$has" = yes ]; then ok "$what shows '$text'"; else ok "$what has no '$text'"; fi
    else
      if [ "$has" = yes ]; then bad "$what shows '$text'"; else bad "$what lacks '$text'"; fi
    fi
  done
}

# whole_pieces PAGE: what must stand whole on one line of a rendered PAGE
# (gzipped source), one a line, as man shows it: what the source sets in
# bold (the argument of .B, the first of .BR, what stands between \fB and
# \fP), each line of its examples (.EX to .EE), each run that \~ binds (a
# date, a number and its unit, a command; each link a word of ASCII or one
# Chinese character), and each text of .nianli-text and .nianli-whole.
# Comments (the other charset's lines), what stands in a conditional block
# and what names a string are left out.
whole_pieces() {
  gzip -dc "$1" | perl -CSD -Mutf8 -ne '
    sub shown {
      my $s = shift;
      $s = $s =~ /^"(.*)"$/ ? $1 : join(" ", split(" ", $s));
      $s =~ s/\\([-~])/$1 eq "-" ? "-" : " "/ge;
      $s =~ s/\\e/\\/g;
      $s =~ s/\\[&%:c]//g;
      return $s;
    }
    chomp;
    next if /^\.\\"/;
    if (/\\\{\\$/) { $block = 1; next }
    if (/^\.\\\}/) { $block = 0; next }
    next if $block;
    if (/^\.nianli-(?:text|whole) \S+ (.+)$/) { print "$1\n"; next }
    next if /^\.(?:de|ds|nianli-)/ || /^\.\./;
    if (/^\.EX/) { $ex = 1; next }
    if (/^\.EE/) { $ex = 0; next }
    if ($ex) { print shown($_), "\n" if length; next }
    (my $plain = $_) =~ s/\\f[BIRP]|\\[:&]//g;
    my $link = qr/(?:[0-9A-Za-z_.:\/+=\x27]|\\-)+|\p{Han}/;
    print shown($1), "\n" while $plain =~ /((?:$link)(?:\\~(?:$link))+)/g;
    next if /\\\*/;
    print shown($1), "\n" if /^\.B (.+)$/;
    print shown($1), "\n" while /\\fB(.*?)\\f[PR]/g;
    print shown($1), "\n" if /^\.BR ("[^"]+"|\S+)/ && $1 !~ /^[(（]/;
  ' | sort -u
}

# broken FILE PIECES: each of the lines of PIECES that stands on no single
# line of the rendered FILE, and each date broken across two of its lines.
broken() {
  local piece
  while IFS= read -r piece; do
    grep -qF -- "$piece" "$1" || echo "  not whole on one line: $piece"
  done <"$2"
  perl -CSD -Mutf8 -ne '
    chomp;
    print "  a date broken: $last | $_\n" if defined $last && $last =~ /\d+ ?[年月]$/ && /^\s*\d+ ?[月日]/;
    $last = $_;
  ' "$1"
}

# typeset_faults FILE: the lines of a rendered Chinese page that break the
# rules above, each with its number and, for a split, the line before it.
# The page's first and last lines (its header and footer) are left out, and
# so is the gap between a tag and its paragraph on the tag's line.
typeset_faults() {
  perl -CSD -Mutf8 -e '
    my @lines = <>;
    chomp @lines;
    pop @lines while @lines && $lines[-1] eq "";
    my $mark = qr/[\x{3001}\x{3002}\x{FF0C}\x{FF1A}\x{FF1B}\x{FF1F}\x{FF01}\x{FF08}\x{FF09}\x{201C}\x{201D}\x{300A}\x{300B}]/;
    my $close = qr/[\x{3001}\x{3002}\x{FF0C}\x{FF1A}\x{FF1B}\x{FF1F}\x{FF01}\x{FF09}\x{201D}\x{300B}]/;
    my $open = qr/[\x{FF08}\x{201C}\x{300A}]/;
    my $unit = qr/[年月日天位列号次行个秒周倍种条项]/;
    my $last;
    for my $n (1 .. $#lines - 1) {
      local $_ = $lines[$n];
      next if $_ eq "";
      (my $text = $_) =~ s/^ {7}\S+ {2,}(?=\S)/       /;
      my @why;
      push @why, "a space next to a punctuation mark" if /\S +$mark/ || /$mark +\S/;
      push @why, "a space between two Chinese characters" if /\p{Han} +\p{Han}/;
      push @why, "a stretched space" if $text =~ /\S {2,}\S/;
      push @why, "a closing mark begins the line" if /^\s*$close/;
      push @why, "an opening mark ends the line" if /$open$/;
      push @why, "a number split from its unit" if defined $last && $last =~ /\d$/ && /^\s*$unit/;
      push @why, "a line of a few characters left before an opening mark" if /^\s*(\S{1,5})$/ && $1 !~ /$close$/ && $lines[$n + 1] =~ /^\s*$open/;
      print "  line ", $n + 1, ": ", join(", ", @why), ": ", (@why && $why[-1] =~ /split/ ? "$last | " : ""), "$_\n" if @why;
      $last = $_;
    }
  ' "$1"
}

# opening_faults PAGE: the lines of the gzipped Chinese page PAGE whose
# text has an opening mark not written \:（\&: a break before the mark and
# none after it. groff (1.22 and 1.23, with its Chinese macros) breaks after
# a bare opening mark that a Chinese character or another mark follows, and
# 1.22 hangs where what cannot be broken follows two Chinese characters.
opening_faults() {
  gzip -dc "$1" | perl -CSD -Mutf8 -ne '
    if (/^\.EX/) { $ex = 1 } elsif (/^\.EE/) { $ex = 0 }
    next if $ex || /^\.\\"/;
    (my $rest = $_) =~ s/\\:[\x{FF08}\x{201C}\x{300A}]\\&//g;
    print "  line $.: $_" if $rest =~ /[\x{FF08}\x{201C}\x{300A}]/;
  '
}

# Texts the program writes, which both pages quote on a UTF-8 terminal.
texts=()
for name in wrong closing no_holiday national_day; do texts+=("$(text "$name")"); done
leap=$(text leap)
texts+=("${leap//=/}")

# page_checks FILE WHAT PIECES CHINESE: the checks of every UTF-8 render
# FILE of a page; CHINESE is yes for the Chinese page.
page_checks() {
  local file=$1 what=$2 pieces=$3 chinese=$4 faults text
  if grep -q $'\u2212' "$file"; then
    bad "$what: a minus sign U+2212: $(grep -m1 $'\u2212' "$file")"
  else
    ok "$what: no minus sign U+2212"
  fi
  faults=$(broken "$file" "$pieces")
  if [ -z "$faults" ]; then
    ok "$what: $(wc -l <"$pieces") commands, names, examples, bound runs and texts whole, no date broken"
  else
    bad "$what: broken across lines:"
    printf '%s\n' "$faults"
  fi
  for text in "${texts[@]}"; do
    if grep -qF -- "$text" "$file"; then
      ok "$what: shows $text whole"
    else
      bad "$what: $text not whole"
    fi
  done
  if [ "$chinese" = yes ]; then
    faults=$(typeset_faults "$file")
    if [ -z "$faults" ]; then
      ok "$what: typeset as Chinese"
    else
      bad "$what: typesetting faults:"
      printf '%s\n' "$faults"
    fi
  fi
}

# parts PAGE: what the gzipped PAGE's source says, as a reader of man sees
# it, one part a line, each tagged: "S" and a sentence of its text, "X" a
# line of an example (.EX to .EE), "B" what it sets in bold (the arguments
# of .B, the bold ones of .BR and .RB, what stands between \fB and \fP), "H"
# a heading (.SH, .SS). Strings are put in (a .ds, a .nianli-text or
# .nianli-whole name, and the t- and q- strings of the Chinese page), and
# the escapes stand for what they show. Comments, definitions and what
# stands in a conditional block are left out.
parts() {
  gzip -dc "$1" | perl -CSD -Mutf8 -ne '
    BEGIN { our (%str, $block, $de, $ex, $text) = ((), 0, 0, 0, "") }
    sub shown {
      my $s = shift;
      $s =~ s/\\\*\[([^\]]+)\]/$str{$1} \/\/ ""/ge;
      $s =~ s/\\\(bu/\x{2022}/g;
      $s =~ s/\\\(em/\x{2014}/g;
      $s =~ s/\\\[u([0-9A-F]{4})\]/chr(hex($1))/ge;
      $s =~ s/\\f[BIRP]//g;
      $s =~ s/\\~/ /g;
      $s =~ s/\\-/-/g;
      $s =~ s/\\e/\\/g;
      $s =~ s/\\[&:c]//g;
      return $s;
    }
    sub args {
      my @a;
      push @a, defined $1 ? $1 =~ s/""/"/gr : $2 while $_[0] =~ /"((?:[^"]|"")*)"|(\S+)/g;
      return map { shown($_) } @a;
    }
    # The text so far, as sentences: each ends at a Chinese full stop,
    # semicolon or colon, or at an English one before a space.
    sub flush {
      $text =~ s/\\c$//;
      for (split /(?<=[\x{3002}\x{FF1B}\x{FF1A}])|(?<=[.;:])\s+/, $text) {
        s/^\s+|\s+$//g;
        print "S\t$_\n" if length;
      }
      $text = "";
    }
    # A line that ends in \c runs on into the next without a space.
    sub add { my $t = shift; $text .= ($text =~ s/\\c$// || $text eq "" ? "" : " ") . $t }
    chomp;
    next if /^[.\x27]\\"/;
    if ($de) { $de = 0 if /^\.\.$/; next }
    if (/^\.de /) { $de = 1; next }
    if (/\\\{\\$/) { $block = 1; next }
    if (/^\.\\\}/) { $block = 0; next }
    next if $block;
    if (/^\.(?:ds|nianli-text|nianli-whole) (\S+) (.*)$/) {
      my ($name, $words) = ($1, $2);
      $words =~ s/^"//;
      $str{$name} = $str{"t-$name"} = shown($words);
      $str{"q-$name"} = "\x{201C}" . shown($words) . "\x{201D}";
      next;
    }
    if (/^\.EX/) { flush(); $ex = 1; next }
    if (/^\.EE/) { $ex = 0; next }
    if ($ex) { print "X\t", shown($_), "\n" if length; next }
    if (/^\.(?:SH|SS) (.*)$/) { my $h = $1; flush(); print "H\t", join(" ", args($h)), "\n"; next }
    if (/^\.(B|BR|RB) (.*)$/) {
      my ($macro, $line) = ($1, $2);
      my @a = args($line);
      my $joined = $macro eq "B" ? join(" ", @a) : join("", @a);
      my @bold = $macro eq "B" ? ($joined) : grep { length } map { $a[$_] } grep { ($_ % 2 == 0) == ($macro eq "BR") } 0 .. $#a;
      print "B\t$_\n" for @bold;
      add($joined . ($line =~ /\\c$/ ? "\\c" : ""));
      next;
    }
    if (/^\.(?:PP|TP|IP|SH|SS|TH|nh|ad|nr|char|if|ie|el|mso|ex|\s|$)/) { flush() unless /^\.(?:nh|ad|nr|char|if|ie|el|mso)/; next }
    next if /^\./;
    print "B\t", shown($1), "\n" while /\\fB(.*?)\\f[PR]/g;
    add(shown($_) . (/\\c$/ ? "\\c" : ""));
    END { flush() }
  '
}

# unshown RENDER PARTS: each sentence of PARTS that the rendered RENDER does
# not show (white space aside, which the lines' breaks change).
unshown() {
  perl -CSD -Mutf8 -e '
    my ($render, $parts) = @ARGV;
    open my $r, "<", $render or die; my $all = join "", <$r>; $all =~ s/\s+//g;
    open my $p, "<", $parts or die;
    while (<$p>) {
      chomp;
      next unless s/^S\t//;
      (my $bare = $_) =~ s/\s+//g;
      print "  not shown: $_\n" if index($all, $bare) < 0;
    }
  ' "$1" "$2"
}

# unlike EN ZH: what the parts of the English page EN and the Chinese page
# ZH do not give alike: each example line, each piece in bold that is not a
# heading of its own page (a section named), of one page and not the other,
# and each run of ASCII in the Chinese page's sentences that stands nowhere
# in the English page's.
unlike() {
  perl -CSD -Mutf8 -e '
    my %of;
    for my $lang ("en", "zh") {
      open my $f, "<", shift @ARGV or die;
      my (%h, @b);
      while (<$f>) {
        chomp;
        my ($tag, $part) = split /\t/, $_, 2;
        $part =~ s/\s+/ /g;
        if ($tag eq "H") { $h{$part} = 1 }
        elsif ($tag eq "X") { $of{$lang}{"the example line \x27$part\x27"} = 1 }
        elsif ($tag eq "B") { push @b, $part }
        elsif ($tag eq "S") { $of{$lang}{text} .= " $part" }
      }
      $of{$lang}{"\x27$_\x27 in bold"} = 1 for grep { !$h{$_} } @b;
    }
    for my $key (sort keys %{$of{en}}) { print "  $key: in the English page only\n" unless $key eq "text" || $of{zh}{$key} }
    for my $key (sort keys %{$of{zh}}) { print "  $key: in the Chinese page only\n" unless $key eq "text" || $of{en}{$key} }
    my %seen;
    for my $run ($of{zh}{text} =~ /([\x21-\x7E](?:[\x20-\x7E]*[\x21-\x7E])?)/g) {
      $run =~ s/^[(),.;:]+|[(),.;:]+$//g;
      next if $run eq "" || $seen{$run}++;
      print "  \x27$run\x27: in the Chinese page, not in the English one\n" if index($of{en}{text}, $run) < 0;
    }
  ' "$1" "$2"
}

# The pages as man shows them through MANPATH in C.UTF-8, and by the
# installed files' paths.
for page in "$en" "$zh"; do
  if [ ! -f "$page" ]; then
    bad "$charset ${page#"$prefix"/}: not installed"
  fi
done
# The pages installed are their sources as the build writes them for this
# program: the lines of its charset kept, those of the other made comments,
# its version and charset put in.
if [ "$charset" = GBK ]; then own=GBK other=UTF8; else own=UTF8 other=GBK; fi
for page in "$en" "$zh"; do
  if [ "$page" = "$en" ]; then source=$here/../../man/nianli.1.in; else source=$here/../../man/nianli.zh_CN.1.in; fi
  if cmp -s <(gzip -dc "$page") <(sed -e "s/^@$own@//" -e "s/^@$other@/.\\\\\" /" \
    -e "s/@PROJECT_VERSION@/$version/g" -e "s/@NIANLI_CHARSET@/$charset/g" "$source"); then
    ok "$charset ${page#"$prefix"/}: man/${source##*/} written for the $charset program, version $version"
  else
    bad "$charset ${page#"$prefix"/}: not man/${source##*/} as written for the $charset program, version $version"
  fi
done
whole_pieces "$en" >"$work/en.pieces"
whole_pieces "$zh" >"$work/zh.pieces"
parts "$en" >"$work/en.parts"
parts "$zh" >"$work/zh.parts"
faults=$(unlike "$work/en.parts" "$work/zh.parts")
if [ -z "$faults" ]; then
  ok "$charset pages: the same examples, pieces in bold and names in both"
else
  bad "$charset pages: what the two pages do not give alike:"
  printf '%s\n' "$faults"
fi
for width in "${widths[@]}"; do
  for language in en zh; do
    if [ "$language" = en ]; then
      what="$charset English page, C.UTF-8, $width columns" args=(nianli) chinese=no
    else
      what="$charset Chinese page, C.UTF-8, $width columns" args=(-L zh_CN nianli) chinese=yes
    fi
    out=$work/$language.$width.txt
    if ! render "$out" "$width" C.UTF-8 "${args[@]}"; then
      bad "$what: man warns: $(cat "$out.err")"
      continue
    fi
    ok "$what: no warning"
    page_checks "$out" "$what" "$work/$language.pieces" "$chinese"
    shows "$out" "$what" "nianli $version"
    faults=$(unshown "$out" "$work/$language.parts")
    if [ -z "$faults" ]; then
      ok "$what: every sentence of the page's source shown"
    else
      bad "$what: sentences of the page's source not shown:"
      printf '%s\n' "$faults"
    fi
  done
done
for language in en zh; do
  if [ "$language" = en ]; then page=$en args=(nianli); else page=$zh args=(-L zh_CN nianli); fi
  what="$charset man -l ${page#"$prefix"/}"
  if render "$work/l.txt" 80 C.UTF-8 -l "$page"; then
    if cmp -s "$work/l.txt" "$work/$language.80.txt"; then
      ok "$what: as man shows the page installed"
    else
      bad "$what: not as man ${args[*]} shows it: $(diff "$work/$language.80.txt" "$work/l.txt" | head -5)"
    fi
  else
    bad "$what: man warns: $(cat "$work/l.txt.err")"
  fi
done
faults=$(opening_faults "$zh")
if [ -z "$faults" ]; then
  ok "$charset Chinese page: every opening mark written \\:（\\&"
else
  bad "$charset Chinese page: opening marks without a break before and none after:"
  printf '%s\n' "$faults"
fi

# In the POSIX locale man writes ASCII: the English page shows its Chinese
# texts as pinyin, the Chinese page an English note alone.
for width in "${widths[@]}"; do
  what="$charset English page, POSIX locale, $width columns"
  out=$work/en.c.$width.txt
  if ! render "$out" "$width" C nianli; then
    bad "$what: man warns: $(cat "$out.err")"
  else
    ok "$what: no warning"
    if LC_ALL=C grep -q '[^ -~]' "$out"; then
      bad "$what: characters that are not ASCII: $(LC_ALL=C grep -m1 '[^ -~]' "$out")"
    else
      ok "$what: ASCII only"
    fi
    shows "$out" "$what" NAME "[chaxun nianli]" "[qing shuru zhengque shuzi]" "[ganxie nin de shiyong!]" \
      "[nianli xianshi]"
  fi
  what="$charset Chinese page, POSIX locale, $width columns"
  out=$work/zh.c.$width.txt
  if render "$out" "$width" C -L zh_CN nianli && grep -qF "This page is written in Chinese" <<<"$(flat "$out")"; then
    ok "$what: an English note, no warning"
  else
    bad "$what: no English note alone: $(cat "$out.err")"
  fi
done

# man does not hang at a narrow terminal, and gives up no page there.
for width in 20 30; do
  for language in en zh; do
    if [ "$language" = en ]; then args=(nianli); else args=(-L zh_CN nianli); fi
    out=$work/narrow.txt
    render "$out" "$width" C.UTF-8 "${args[@]}"
    if grep -q 'stopped' "$out.err"; then
      bad "$charset man ${args[*]}, $width columns: hangs"
    elif ! grep -q 'nianli' "$out"; then
      bad "$charset man ${args[*]}, $width columns: no page: $(cat "$out.err")"
    else
      ok "$charset man ${args[*]}, $width columns: ends"
    fi
  done
done

# Where LANG names a locale that was never made, man says so and shows the
# English page.
mkdir -p "$work/no-locales"
out=$work/unmade.txt
LOCPATH=$work/no-locales render "$out" 80 zh_CN.UTF-8 nianli
if grep -qF "can't set the locale" "$out.err" && grep -q '^NAME' "$out"; then
  ok "$charset: man nianli where zh_CN.UTF-8 was never made says it can't set the locale, shows the English page"
else
  bad "$charset: man nianli where zh_CN.UTF-8 was never made: $(head -3 "$out.err") $(head -5 "$out")"
fi

# In a zh_CN locale man finds the Chinese page by itself: in zh_CN.UTF-8
# every check above, in zh_CN.GBK the page in the locale's charset (man
# goes by the locale's language, not its charset; GB18030's table would take
# localedef ten times as long to make). The locales are made here from the
# locales package's sources.
locales=$work/locales
rm -rf "$locales"
mkdir -p "$locales"
why=
if ! command -v localedef >/dev/null; then
  why="needs localedef (Debian: apt-get install libc-bin locales)"
else
  for charmap in UTF-8 GBK; do
    if ! localedef -i zh_CN -f "$charmap" "$locales/zh_CN.$charmap" >"$work/localedef.log" 2>&1; then
      why="needs the zh_CN locale's sources for localedef (Debian: apt-get install locales): $(tail -1 "$work/localedef.log")"
      break
    fi
  done
fi
if [ -n "$why" ]; then
  if [ "$failures" != 0 ]; then
    echo "not checked: man in zh_CN locales, which $why"
    summary installed
    exit
  fi
  skip "the zh_CN locale part $why"
fi
export LOCPATH=$locales
for width in "${widths[@]}"; do
  what="$charset man nianli, zh_CN.UTF-8, $width columns"
  out=$work/zh.utf8.$width.txt
  if ! render "$out" "$width" zh_CN.UTF-8 nianli; then
    bad "$what: man warns: $(cat "$out.err")"
    continue
  fi
  if grep -q '^退出状态' "$out"; then
    ok "$what: the Chinese page, no warning"
  else
    bad "$what: not the Chinese page: $(head -3 "$out")"
    continue
  fi
  page_checks "$out" "$what" "$work/zh.pieces" yes
done
what="$charset man nianli, zh_CN.GBK"
out=$work/zh.GBK.txt
if render "$out" 80 zh_CN.GBK nianli && grep -q '^退出状态' <(iconv -f GBK -t UTF-8 "$out"); then
  ok "$what: the Chinese page in GBK, no warning"
else
  bad "$what: not the Chinese page: $(cat "$out.err")"
fi
summary installed
