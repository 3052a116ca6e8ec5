#!/usr/bin/env bash
# What `cmake --install --strip` leaves, for the GBK program and for the
# UTF-8 one: the program in bin/, stripped, which runs from there, and its
# manual pages, English in share/man/man1/ and Chinese in
# share/man/zh_CN/man1/, gzipped, which man renders without a warning and
# which describe the program installed: the GBK one's tell of luit, the
# UTF-8 one's do not.
#
#   bash tests/install.sh [BUILD_DIR]
#
# Only the program is built, as the README's commands build it. BUILD_DIR
# (build-inst) gets the GBK build and, under stage/, its installed tree;
# BUILD_DIR-utf8 the same for the UTF-8 program.
set -uo pipefail
cd "$(dirname "$0")/.."
source tests/lib.sh
dir=${1:-build-inst}

# shows [-not] FILE WHAT TEXT...: each TEXT stands in FILE, or, with -not,
# none does.
shows() {
  local want=yes
  [ "$1" = -not ] && want=no && shift
  local file=$1 what=$2 has
  shift 2
  for text in "$@"; do
    grep -qF -- "$text" "$file" && has=yes || has=no
    if [ "$has" = "$want" ]; then
      ok "$what $([ "$has" = yes ] && echo shows || echo "has no") '$text'"
    else
      bad "$what $([ "$has" = yes ] && echo shows || echo lacks) '$text'"
    fi
  done
}

# check CHARSET BUILD_DIR: builds, installs and checks one program.
check() {
  local charset=$1 build=$2
  cmake -S . -B "$build" -G Ninja -DNIANLI_CHARSET="$charset" -DNIANLI_TESTS=OFF >/dev/null &&
    cmake --build "$build" -j2 --target nianli >/dev/null || { bad "$charset: the build failed"; return; }
  local prefix
  prefix=$(realpath "$build")/stage
  rm -rf "$prefix"
  cmake --install "$build" --prefix "$prefix" --strip >/dev/null || { bad "$charset: the install failed"; return; }

  local program=$prefix/bin/nianli
  if [ -x "$program" ]; then
    local status=0
    echo 5 | "$program" >"$build/run.out" || status=$?
    [ "$status" = 0 ] && ok "$charset bin/nianli: 5 leaves with status 0" || bad "$charset bin/nianli: status $status"
    if [ "$charset" = GBK ]; then
      [ "$(tail_hex "$build/run.out" 16)" = "$closing_gbk" ] && ok "GBK bin/nianli: GBK closing line" ||
        bad "GBK bin/nianli: does not end with the GBK closing line"
    else
      [ "$(tail -c 23 "$build/run.out")" = "$(printf '\n感谢您的使用！\n')" ] && ok "UTF-8 bin/nianli: UTF-8 closing line" ||
        bad "UTF-8 bin/nianli: does not end with the UTF-8 closing line"
    fi
    readelf -S "$program" | grep -q '\.symtab' && bad "$charset bin/nianli is not stripped" ||
      ok "$charset bin/nianli is stripped"
  else
    bad "$charset: no bin/nianli under $prefix"
  fi

  local en=$prefix/share/man/man1/nianli.1.gz zh=$prefix/share/man/zh_CN/man1/nianli.1.gz
  for page in "$en" "$zh"; do
    local what="$charset ${page#"$prefix"/}"
    if [ ! -f "$page" ]; then
      bad "$what: not installed"
    elif render "$page" "$build/page.txt"; then
      ok "$what renders without a warning"
      shows "$build/page.txt" "$what" "nianli $version" \
        "1 查询年历" "5 退出系统" 请输入正确数字 感谢您的使用！ -2147483648 "cannot write standard output" \
        "cannot read standard input: Is a directory" "tmux" "xterm -cjk_width"
      if [ "$charset" = GBK ]; then
        shows "$build/page.txt" "$what" "luit -encoding GBK nianli" "chcp 936" "x11-utils" "xfonts-encodings" \
          "iconv -f GBK -t UTF-8"
      else
        shows "$build/page.txt" "$what" "UTF-8" "-DNIANLI_CHARSET=UTF-8"
        shows -not "$build/page.txt" "$what" luit "chcp 936" "iconv -f GBK"
      fi
    else
      bad "$what: man warns: $(cat "$build/page.txt.err")"
    fi
  done
  render "$en" "$build/page.txt" && shows "$build/page.txt" "$charset English page" NAME SYNOPSIS "EXIT STATUS"
  render "$zh" "$build/page.txt" && shows "$build/page.txt" "$charset Chinese page" 名称 用法 退出状态 诊断

  # Where the Chinese locale exists, man finds the Chinese page by itself.
  if locale -a 2>/dev/null | grep -qiE '^zh_CN\.utf-?8$'; then
    LANG=zh_CN.UTF-8 LC_ALL= MANPATH=$prefix/share/man MANWIDTH=80 man nianli 2>"$build/zh.err" >"$build/zh.txt"
    [ ! -s "$build/zh.err" ] && grep -qF 退出状态 "$build/zh.txt" && ok "$charset: LANG=zh_CN.UTF-8 man nianli" ||
      bad "$charset: LANG=zh_CN.UTF-8 man nianli: $(cat "$build/zh.err")"
  else
    echo "--   no zh_CN.UTF-8 locale here: LANG=zh_CN.UTF-8 man nianli not tried"
  fi
}

check GBK "$dir"
check UTF-8 "$dir-utf8"
summary install
