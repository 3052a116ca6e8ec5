# shellcheck shell=bash
# render OUT WIDTH LOCALE MAN-ARGUMENT...: what man shows a reader whose
# terminal is WIDTH columns wide, in LOCALE, when run with MAN-ARGUMENTs
# (a page's name, -L zh_CN and a name, -l and a file), into OUT, formatting
# stripped; the pages are found through MANPATH and LOCALE through LOCPATH,
# as the caller sets them. False when man fails, writes anything on
# standard error (in OUT.err: with --warnings, every warning troff gives a
# page) or runs for more than two minutes, which only a hang takes: a page
# renders in a second. None of the caller's man settings (MANOPT, a pager)
# apply.
render() {
  local out=$1 width=$2 locale=$3 status=0
  shift 3
  env -u MANOPT -u MANROFFOPT -u MANSECT -u LANGUAGE LC_ALL="$locale" LANG="$locale" MANWIDTH="$width" \
    MAN_KEEP_FORMATTING='' MANPAGER=cat PAGER=cat timeout 120 man --warnings "$@" >"$out" 2>"$out.err" || status=$?
  if [ "$status" = 124 ]; then
    echo "man ran for two minutes and was stopped" >>"$out.err"
  elif [ "$status" != 0 ] && [ ! -s "$out.err" ]; then
    echo "man ended with status $status" >>"$out.err"
  fi
  [ "$status" = 0 ] && [ ! -s "$out.err" ]
}
