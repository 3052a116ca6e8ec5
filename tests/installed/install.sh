#!/usr/bin/env bash
# What `cmake --install --strip` leaves from a build's tree: the program in
# bin/, stripped, which runs from there, and its manual pages, English in
# share/man/man1/ and Chinese in share/man/zh_CN/man1/, gzipped, which man
# renders without a warning and which describe the program installed: the
# GBK one's tell of luit, the UTF-8 one's do not. The English page renders
# without a warning in the POSIX locale too, its Chinese texts standing as
# pinyin. manpages.sh checks the pages at other widths and the Chinese
# page's typesetting.
#
#   bash tests/release/install.sh TREE
#
# TREE is a configured and built tree of the program, whose charset is
# NIANLI_CHARSET (GBK when unset); it gets the installed tree in
# TREE/release/install/.
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../lib/report.sh
source "$here/../lib/report.sh"
# shellcheck source=../lib/man.sh
source "$here/../lib/man.sh"
# shellcheck source=../lib/texts.sh
source "$here/../lib/texts.sh"
needs release man
tree=$1 work=$2 charset=${NIANLI_CHARSET:-GBK} version=${NIANLI_VERSION:?}

# shows [-not] FILE WHAT TEXT...: each TEXT stands in FILE, or, with -not,
# none does; a text broken across two lines counts as standing there.
shows() {
  local want=yes
  if [ "$1" = -not ]; then
    want=no
    shift
  fi
  local file=$1 what=$2 has text flat
  shift 2
  flat=$(tr -s ' \n' '  ' <"$file")
  for text in "$@"; do
    if grep -qF -- "$text" <<<"$flat"; then has=yes; else has=no; fi
    if [ "$has" = "$want" ]; then
      if [ "$has" = yes ]; then ok "$what shows '$text'"; else ok "$what has no '$text'"; fi
    else
      if [ "$has" = yes ]; then bad "$what shows '$text'"; else bad "$what lacks '$text'"; fi
    fi
  done
}

build=$work
prefix=$(realpath -m "$build")/stage
mkdir -p "$build"
rm -rf "$prefix"
if ! cmake --install "$tree" --prefix "$prefix" --strip >/dev/null; then
  bad "$charset: the install failed"
  summary install
  exit
fi
installed() {

  local program=$prefix/bin/nianli
  if [ -x "$program" ]; then
    local status=0
    echo 5 | "$program" >"$build/run.out" || status=$?
    if [ "$status" = 0 ]; then
      ok "$charset bin/nianli: 5 leaves with status 0"
    else
      bad "$charset bin/nianli: status $status"
    fi
    if ends_with_closing "$build/run.out"; then
      ok "$charset bin/nianli: $charset closing line"
    else
      bad "$charset bin/nianli: does not end with the $charset closing line"
    fi
    if readelf -S "$program" | grep -q '\.symtab'; then
      bad "$charset bin/nianli is not stripped"
    else
      ok "$charset bin/nianli is stripped"
    fi
  else
    bad "$charset: no bin/nianli under $prefix"
  fi

  local en=$prefix/share/man/man1/nianli.1.gz zh=$prefix/share/man/zh_CN/man1/nianli.1.gz page
  for page in "$en" "$zh"; do
    local what="$charset ${page#"$prefix"/}"
    if [ ! -f "$page" ]; then
      bad "$what: not installed"
    elif render "$page" "$build/page.txt"; then
      ok "$what renders without a warning"
      # The facts both pages tell in the same words: the menu, the program's
      # texts, the holidays it does not know, dates typed with spaces, the
      # wrong number that keeps its line, years 0 and below, the signals.
      # The facts both pages tell in the same words: the menu, the program's
      # texts, the holidays it knows and those it does not, dates typed with
      # spaces, month 0, the wrong number that keeps its line, years 0 and
      # below, the signals, the streams, the terminals, Windows.
      shows "$build/page.txt" "$what" "nianli $version" \
        "1 查询年历" "5 退出系统" "$(text wrong)" "$(text closing)" "$(text no_holiday)" -2147483648 \
        "3 2024 2 10" "2019 10 1" "2019-10-1" "3 2019 0 31" "7 1 2020" "2019 4 31" "2019 13 1" "1 1 -1" \
        "4 0 12 31 1 1 1" -365 SIGPIPE SIGXFSZ "ulimit -f" "select(2)" nianli.exe "CR LF" 0x1A \
        "cannot write standard output: Broken pipe" "cannot write standard output: File too large" \
        "cannot read standard input: Is a directory" "No space left on device" \
        "Resource temporarily unavailable" tmux screen Konsole -cjk_width "cjkWidth: true" "Windows Terminal"
      shows -not "$build/page.txt" "$what" x11-utils xfonts-encodings
      if [ "$charset" = GBK ]; then
        shows "$build/page.txt" "$what" "luit -encoding GBK nianli" "apt-get install luit" "chcp 936" \
          "iconv -f GBK -t UTF-8" GCC MSVC Clang
      else
        shows "$build/page.txt" "$what" "UTF-8" "-DNIANLI_CHARSET=UTF-8" Clang
        shows -not "$build/page.txt" "$what" luit "chcp 936" "iconv -f GBK"
      fi
    else
      bad "$what: man warns: $(cat "$build/page.txt.err")"
    fi
  done
  if render "$en" "$build/page.txt"; then
    shows "$build/page.txt" "$charset English page" NAME SYNOPSIS DESCRIPTION INPUT "EXIT STATUS" DIAGNOSTICS \
      NOTES EXAMPLES "SEE ALSO" "first day" "days off" "Women's Day" "Spring Festival" "proleptic Gregorian" \
      "counts as January"
  fi
  if render "$zh" "$build/page.txt"; then
    shows "$build/page.txt" "$charset Chinese page" 名称 用法 描述 输入 退出状态 诊断 注意 示例 参见 节日当天 放假安排 \
      妇女节 春节 前推公历 "都按 1 月算" 相隔天数
  fi

  # In the POSIX locale man writes ASCII: the English page shows its Chinese
  # texts as pinyin, and troff misses no glyph.
  if LANG=C LC_ALL=C MANPATH=$prefix/share/man MANWIDTH=80 man nianli 2>"$build/c.err" >"$build/c.txt" &&
    [ ! -s "$build/c.err" ]; then
    ok "$charset: LANG=C man nianli renders without a warning"
    shows "$build/c.txt" "$charset: LANG=C man nianli" "NAME" "[chaxun nianli]" "[qing shuru zhengque shuzi]"
  else
    bad "$charset: LANG=C man nianli: $(cat "$build/c.err")"
  fi

  # In a Chinese locale man finds the Chinese page by itself; the locale is
  # made here, from the locales package's sources.
  local locales
  locales=$(mktemp -d)
  if localedef -i zh_CN -f UTF-8 "$locales/zh_CN.UTF-8" 2>"$build/localedef.err"; then
    LOCPATH=$locales LANG=zh_CN.UTF-8 LC_ALL='' MANPATH=$prefix/share/man MANWIDTH=80 man nianli \
      2>"$build/zh.err" >"$build/zh.txt"
    if [ ! -s "$build/zh.err" ] && grep -qF 退出状态 "$build/zh.txt"; then
      ok "$charset: LANG=zh_CN.UTF-8 man nianli shows the Chinese page"
    else
      bad "$charset: LANG=zh_CN.UTF-8 man nianli: $(cat "$build/zh.err")"
    fi
  else
    bad "$charset: localedef could not make zh_CN.UTF-8 (Debian: apt-get install locales): $(cat "$build/localedef.err")"
  fi
  rm -rf "$locales"
}

installed
summary install
